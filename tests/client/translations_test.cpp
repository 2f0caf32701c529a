// The Spanish translation of the client's texts is complete: lupdate, run
// over the sources as a developer runs it, finds no text without its
// Spanish, and every translation keeps the placeholders of its text.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Runs lupdate over the client's sources into a copy of the committed Spanish .ts file, then reads
// every message of the result with QXmlStreamReader. Each message must have a finished, non-empty
// translation that uses the same %N placeholders as its source. The number of messages must also
// equal the committed file's, so any text added or removed without updating that file makes the
// test fail. Message holds one entry's context, source, translation and whether it is marked
// unfinished or vanished.
struct Message {
    QString context;
    QString source;
    QString translation;
    bool unfinished = false;
};

// Makes a single pass over start elements. A <name> sets the context for the messages after it,
// each <message> opens a new entry, and the <source> and <translation> that follow fill in the
// last entry. So each source and translation must come after a message element.
QList<Message> messagesOf(const QString& tsPath)
{
    QFile file(tsPath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << tsPath.toStdString();
    QXmlStreamReader xml(&file);
    QList<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            messages.append(Message{context, {}, {}, false});
        } else if (xml.name() == QLatin1String("source")) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // A "vanished" translation counts as unfinished, so it fails the test just like one
            // never translated.
            messages.last().unfinished = xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished")
                                      || xml.attributes().value(QLatin1String("type")) == QLatin1String("vanished");
            messages.last().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

QSet<QString> placeholders(const QString& text)
{
    // Matches Qt's %1, %2 and so on. The results are compared as sets, so order and repeats do not
    // matter: "%1 of %2" matches "%2 de %1".
    static const QRegularExpression placeholder(QStringLiteral("%\\d+"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
        found.insert(m.captured());
    return found;
}

TEST(Translations, EverySpanishTextIsThereWithThePlaceholdersOfItsSource)
{
    const QString committed = QStringLiteral(OVANZA_SOURCE_DIR "/tools/client/translations/ovanza-client_es.ts");
    QTemporaryDir dir;
    const QString ts = dir.filePath(QStringLiteral("ovanza-client_es.ts"));
    // lupdate works on a copy, so the committed file stays as it is and can be compared at the
    // end.
    ASSERT_TRUE(QFile::copy(committed, ts));
    QProcess lupdate;
    // -locations none keeps source line numbers out of the file, and -no-obsolete drops texts that
    // are no longer in the sources.
    lupdate.start(QStringLiteral(OVANZA_LUPDATE), {"-silent", "-locations", "none", "-no-obsolete",
                                                   QStringLiteral(OVANZA_SOURCE_DIR "/tools/client"), "-ts", ts});
    ASSERT_TRUE(lupdate.waitForFinished(60000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const QList<Message> messages = messagesOf(ts);
    // More than 100 messages are required, so an empty or wrongly parsed file cannot pass with an
    // empty loop.
    ASSERT_GT(messages.size(), 100);
    for (const Message& m : messages) {
        const std::string where = (m.context + QStringLiteral(": ") + m.source).toStdString();
        EXPECT_FALSE(m.unfinished || m.translation.isEmpty())
            << "no Spanish for " << where << " (build the target ovanza-client-lupdate and translate it)";
        // Checked even when the translation is missing, so both failures show for the same text.
        EXPECT_EQ(placeholders(m.translation), placeholders(m.source)) << where;
    }
    // What lupdate found is what the program carries.
    EXPECT_EQ(messages.size(), messagesOf(committed).size()) << "the committed translation file is out of date";
}

}  // namespace
