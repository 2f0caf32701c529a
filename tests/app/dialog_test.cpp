// The tray window: its icon and menu, the hidden dialog's pages, and that
// only "&Salir" ends the event loop. Needs a display with a tray host and
// port 1978 (the dialog starts the listener).

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

#include "app/dialog.h"

namespace {

// The dialog binds port 1978; a service left by an earlier test may still be
// ending there.
bool portFreeWithin(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), 1978);
        // A connect that fails or times out within 500 ms counts as the port being free.
        if (!probe.waitForConnected(500))
            return true;
        // Something accepted: drop it and, unless the deadline has passed, try again after 100 ms;
        // the deadline is checked after a probe, so even a zero timeout probes once.
        probe.abort();
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
}

class TrayWindow : public ::testing::Test {
protected:
    // Each test builds its own Dialog, which binds 1978, so each first waits up to 30 seconds for
    // an earlier listener to go away.
    void SetUp() override { ASSERT_TRUE(portFreeWithin(30000)); }
};

QSystemTrayIcon* trayIconOf(Dialog& dialog)
{
    return dialog.findChild<QSystemTrayIcon*>();
}

}  // namespace

TEST_F(TrayWindow, IconMenuOffersOnlyQuit)
{
    // Without a tray host there is no icon or menu to inspect, so the test stops here instead of
    // failing on later checks.
    ASSERT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());
    Dialog dialog;
    ASSERT_TRUE(dialog.listening());
    QSystemTrayIcon* icon = trayIconOf(dialog);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->toolTip(), QStringLiteral("OvanzaAcelerador"));
    EXPECT_FALSE(icon->icon().isNull());

    const QList<QAction*> actions = icon->contextMenu()->actions();
    // Order matters: two disabled entries, a separator, then quit, which QuitEntryEndsTheEventLoop
    // reaches as the menu's last action.
    ASSERT_EQ(actions.size(), 4);
    struct Entry {
        const char* text;
        bool separator;
        bool enabled;
    } expected[] = {{"&Ocultar", false, false}, {"&Mostrar", false, false}, {"", true, true}, {"&Salir", false, true}};
    for (int i = 0; i < 4; ++i) {
        // The index after each check names the failing entry in the message.
        EXPECT_EQ(actions.at(i)->text(), QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(actions.at(i)->isSeparator(), expected[i].separator) << i;
        EXPECT_EQ(actions.at(i)->isEnabled(), expected[i].enabled) << i;
    }
}

TEST_F(TrayWindow, DialogHoldsTwoPagesAndClosingOnlyHidesIt)
{
    Dialog dialog;
    ASSERT_TRUE(dialog.listening());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("OvanzaAccelerator"));
    EXPECT_EQ(dialog.minimumSize(), QSize(560, 380));
    EXPECT_EQ(dialog.maximumSize(), QSize(560, 380));

    auto* contents = dialog.findChild<QListWidget*>(QStringLiteral("contentsWidget"));
    auto* pages = dialog.findChild<QStackedWidget*>(QStringLiteral("pagesWidget"));
    ASSERT_TRUE(contents && pages);
    ASSERT_EQ(contents->count(), 2);
    EXPECT_EQ(contents->item(0)->text(), QStringLiteral("Monitor"));
    EXPECT_EQ(contents->item(1)->text(), QStringLiteral("Configuración"));
    EXPECT_EQ(pages->currentIndex(), 0);
    // Choosing the second list row must switch the stacked pages, keeping list and pages in step.
    contents->setCurrentRow(1);
    EXPECT_EQ(pages->currentIndex(), 1);

    // The port field is decoration: the listener stays on 1978.
    auto* port = dialog.findChild<QSpinBox*>(QStringLiteral("spinBox"));
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->value(), 1977);
    port->setValue(2000);
    EXPECT_EQ(dialog.server().serverPort(), 1978);

    dialog.show();
    EXPECT_FALSE(dialog.close());  // refused: the window only hides
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(TrayWindow, QuitEntryEndsTheEventLoop)
{
    Dialog dialog;
    ASSERT_TRUE(dialog.listening());
    QAction* quit = trayIconOf(dialog)->contextMenu()->actions().last();
    // Both timers fire only once exec runs; the quit is queued first, so a working quit makes exec
    // return 0 long before the 20-second fallback would return 1.
    QTimer::singleShot(0, quit, &QAction::trigger);
    QTimer::singleShot(20000, [] { QCoreApplication::exit(1); });  // never reached when quit works
    EXPECT_EQ(QApplication::exec(), 0);
}

int main(int argc, char** argv)
{
    // One QApplication serves every test and exists before gtest reads the arguments, since Dialog
    // and the tray icon need it.
    QApplication app(argc, argv);
    // Otherwise hiding the dialog could end the loop, and the quit test could not tell its own
    // action apart.
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
