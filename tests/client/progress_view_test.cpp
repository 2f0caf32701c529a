// The progress display while a validation waits behind another: the
// client takes a run that has read nothing for a while for a waiting one,
// says so once on a pipe, and goes back to the progress when lines come.

#include <QString>
#include <cstdio>
#include <gtest/gtest.h>

#include "render/progress_view.h"
#include "session/service_session.h"

namespace {

Progress progressOf(int percent, qint64 lines)
{
    Progress progress;
    progress.percent = percent;
    progress.lines = lines;
    return progress;
}

// What `view` wrote to its file so far.
QString written(std::FILE* file)
{
    std::rewind(file);
    QByteArray bytes;
    char buffer[256];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.append(buffer, qsizetype(n));
    return QString::fromUtf8(bytes);
}

}  // namespace

TEST(ProgressView, ARunThatReadsNothingAfterTheGraceIsWaiting)
{
    struct Case {
        const char* name;
        qint64 fileSize;
        Progress progress;
        qint64 elapsedMs;
        bool waiting;
    } cases[] = {
        {"nothing read after the grace", 100, progressOf(0, 0), 1500, true},
        {"nothing read yet, within the grace", 100, progressOf(0, 0), 500, false},
        {"lines read", 100, progressOf(0, 3), 1500, false},
        {"an empty file reads nothing", 0, progressOf(0, 0), 1500, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QueueWatch(c.fileSize, 1000).waiting(c.progress, c.elapsedMs), c.waiting) << c.name;
}

TEST(ProgressView, TheWaitingMessageIsSaidOnceThenTheProgressFollows)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        ProgressView view(file, false);
        view.showWaiting();
        view.showWaiting();
        view.show(progressOf(50, 10));
        view.finish();
    }
    const QString text = written(file);
    std::fclose(file);
    EXPECT_EQ(text.count(waitingText()), 1) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("waiting for another validation to finish\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(progressLine(progressOf(50, 10)))) << text.toStdString();
}
