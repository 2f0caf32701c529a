// How "stop" finds the service's process and tells when it has ended: the
// process that listens on a loopback port, and a child process before and
// after it ends.

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/platform.h"

TEST(ClientPlatform, TheListeningProcessIsFoundByItsPort)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_LINUX)
    GTEST_SKIP() << "the listening process is only looked up on Linux and Windows";
#endif
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    EXPECT_EQ(listeningProcessId(server.serverPort()), QCoreApplication::applicationPid());
    const quint16 port = server.serverPort();
    server.close();
    EXPECT_EQ(listeningProcessId(port), 0);
}

TEST(ClientPlatform, AProcessHasEndedOnceItExits)
{
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(child.waitForStarted(10000));
    EXPECT_FALSE(processEnded(child.processId()));
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_TRUE(processEnded(child.processId()));
}

#ifdef Q_OS_LINUX
// A child that has exited but that its parent has not collected yet (a
// zombie) has ended: a service started in the background and orphaned
// stays one on a system whose first process does not collect it.
TEST(ClientPlatform, AnUncollectedChildHasEnded)
{
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0)
        _exit(0);
    // The child exits at once; it stays uncollected until waitpid below.
    bool ended = false;
    for (int i = 0; i < 1000 && !ended; ++i) {
        ended = processEnded(pid);
        if (!ended)
            usleep(10000);
    }
    EXPECT_TRUE(ended);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
}
#endif
