/*
 * Turns a failure of the client's own database access into one translated sentence.
 * databaseProblemText reduces the SQLite result code to a failure reason, whatHappened picks the
 * advice for that reason, and SQLite's own text, when there is any, is added after it in quotes.
 */
#include "words/database_texts.h"

#include <QCoreApplication>

#include "facts/failure_reasons.h"

namespace {

// Gives the tr() calls below the translation context DatabaseTexts.
class DatabaseTexts {
    Q_DECLARE_TR_FUNCTIONS(DatabaseTexts)
};

constexpr int kSqliteError = 1;  // SQLITE_ERROR: a statement the database cannot run

// What happened and what to do for a failure reason.
QString whatHappened(const QString& reason)
{
    namespace r = failure_reason;
    // Reasons are compared one at a time. A reason that matches none of the six, an unknown or
    // empty one included, gets the general advice at the end.
    if (reason == QLatin1String(r::kDatabaseLocked))
        return DatabaseTexts::tr("another program keeps the database locked (the client application, or a "
                                 "validation of another person that is still writing); wait until it has "
                                 "finished, or close it, and run the command again");
    if (reason == QLatin1String(r::kDatabaseUnavailable))
        return DatabaseTexts::tr("the database file cannot be opened; check that --install names the "
                                 "installation directory and that you may read its assets/data folder");
    if (reason == QLatin1String(r::kReadOnlyDatabase))
        return DatabaseTexts::tr("the database may not be written (its file or its folder is read-only for you); "
                                 "ask the installation's owner for access, or run the command as its user");
    if (reason == QLatin1String(r::kDiskFull))
        return DatabaseTexts::tr("the disk that holds the database is full; free some space and run the command "
                                 "again");
    if (reason == QLatin1String(r::kCorruptDatabase))
        return DatabaseTexts::tr("the database file is damaged or is not a database; restore it from a copy of "
                                 "the installation");
    if (reason == QLatin1String(r::kDatabaseMoved))
        return DatabaseTexts::tr("the database file was deleted or moved meanwhile; check the installation "
                                 "directory");
    return DatabaseTexts::tr("reading or writing the database failed; check the disk and run the command again");
}

}  // namespace

// Masking with 0xff keeps the primary code of an extended one, so 1 and 257 (1 plus 256) both
// count as SQLITE_ERROR. Every other code, 0 included, goes through
// failure_reason::forDatabaseCode and whatHappened.
QString databaseProblemText(int code, const QString& sqliteText)
{
    // A statement of the client's that the database cannot run names a table
    // or a column that its schema lacks.
    const QString what =
        (code & 0xff) == kSqliteError
            ? DatabaseTexts::tr("the database lacks a table or a column that the client reads; check that --install "
                                "names the installation whose database the service writes into")
            : whatHappened(QLatin1String(failure_reason::forDatabaseCode(code)));
    // SQLite's text is trimmed first. When only blanks are left, the sentence goes without the
    // bracket.
    if (sqliteText.trimmed().isEmpty())
        return what;
    return DatabaseTexts::tr("%1 (SQLite says: \"%2\")").arg(what, sqliteText.trimmed());
}
