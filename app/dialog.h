#pragma once
// The tray window: a notification-area icon whose menu can end the service,
// and the hidden dialog behind it, which owns the listener.

#include <QDialog>
#include <QSystemTrayIcon>

#include "app/dialog_form.h"
#include "service/tcp_server.h"

class QAction;
class QListWidgetItem;
class QMenu;

class Dialog : public QDialog {
    Q_OBJECT
public:
    // Builds the window, starts listening on 127.0.0.1:1978 and shows the
    // tray icon. listening() tells whether the port could be bound.
    Dialog();
    ~Dialog() override;

    bool listening() const { return listening_; }
    TcpServer& server() { return server_; }

public slots:
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    void changePage(QListWidgetItem* current, QListWidgetItem* previous);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpContents();
    void setUpTray();

    TcpServer server_;
    DialogForm form_;
    bool listening_ = false;
    QAction* hideAction_ = nullptr;
    QAction* showAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QSystemTrayIcon* trayIcon_ = nullptr;
    QMenu* trayMenu_ = nullptr;
};
