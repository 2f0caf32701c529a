/*
 * Turns a failure reason sent by the service into translated words, and builds the messages for a
 * validation that failed or was cancelled. runFailureText looks the reason up in a fixed table of
 * reason constants and marked texts, and falls back to a text that quotes the unknown reason.
 * failedRunMessage places that text in its message. All texts are translated through Qt's tr in
 * the context "RunFailures".
 */
#include "words/run_failures.h"

#include <QCoreApplication>

#include "facts/failure_reasons.h"

namespace {

// The class exists only to give tr() the context "RunFailures" that the table's QT_TRANSLATE_NOOP
// marks name; renaming it would cut the table's texts off from their translations.
class RunFailures {
    Q_DECLARE_TR_FUNCTIONS(RunFailures)
};

struct ReasonText {
    const char* reason;
    const char* text;  // translated in the context "RunFailures"
};

// QT_TRANSLATE_NOOP only marks each text for extraction and leaves it in English; the translation
// happens when runFailureText passes it to tr.
const ReasonText kReasons[] = {
    {failure_reason::kDatabaseUnavailable, QT_TRANSLATE_NOOP("RunFailures", "the service cannot open the installation's database")},
    {failure_reason::kReadOnlyDatabase,
     QT_TRANSLATE_NOOP("RunFailures", "the database is read-only: its file or its folder may not be written")},
    {failure_reason::kDiskFull, QT_TRANSLATE_NOOP("RunFailures", "the disk that holds the database is full")},
    {failure_reason::kMissingTable,
     QT_TRANSLATE_NOOP("RunFailures", "the database lacks a table or a column that the results go into (is it the "
                                      "installation's database, with its schema?)")},
    {failure_reason::kCorruptDatabase, QT_TRANSLATE_NOOP("RunFailures", "the database file is damaged or is not a database")},
    {failure_reason::kDatabaseError, QT_TRANSLATE_NOOP("RunFailures", "reading or writing the database failed")},
    {failure_reason::kDatabaseMoved, QT_TRANSLATE_NOOP("RunFailures", "the database file was deleted or moved during the validation")},
    {failure_reason::kDatabaseLocked, QT_TRANSLATE_NOOP("RunFailures", "another program kept the database locked")},
    {failure_reason::kDataFileUnreadable,
     QT_TRANSLATE_NOOP("RunFailures", "the data file could not be read: it is no longer a regular file (it was "
                                      "replaced, for instance by a pipe) or no longer exists")},
    {failure_reason::kKeyIndexFailed,
     QT_TRANSLATE_NOOP("RunFailures", "the service could not write its key index: its temporary folder is full or "
                                      "may not be written")},
};

}  // namespace

QString runFailureText(const QString& reason)
{
    // A linear search by exact string match, where the first match wins, so a reason listed twice
    // would only ever give its first text.
    for (const ReasonText& entry : kReasons) {
        if (reason == QLatin1String(entry.reason))
            return RunFailures::tr(entry.text);
    }
    // An empty or unknown reason lands here: "xyz" gives the service ended it (reason "xyz").
    return RunFailures::tr("the service ended it (reason \"%1\")").arg(reason);
}

QString failedRunMessage(const QString& number, const QString& reason, const QString& detail)
{
    // An empty detail leaves out the parenthesis altogether rather than showing empty quotes.
    if (detail.isEmpty())
        return RunFailures::tr("validation %1 failed and kept none of its rows: %2").arg(number, runFailureText(reason));
    return RunFailures::tr("validation %1 failed and kept none of its rows: %2 (the service says: \"%3\")")
        .arg(number, runFailureText(reason), detail);
}

QString cancelledRunMessage(const QString& number)
{
    return RunFailures::tr("validation %1 is no longer registered: it was cancelled").arg(number);
}
