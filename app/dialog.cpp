/*
 * Builds the tray window. The constructor starts the listener first and, only if it binds, fills
 * the form, wires both buttons to close, fills the page list and shows the tray icon. Rows of the
 * list select pages of the stack by index. Closing the window while the icon shows only hides it.
 */
#include "app/dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

Dialog::Dialog() : QDialog(nullptr)
{
    listening_ = server_.start();
    // The form and tray then stay unbuilt and their pointers stay null, which is why closeEvent
    // tests trayIcon_.
    if (!listening_)
        return;  // start-up ends the process at once
    form_.setupUi(this);
    connect(form_.closeButton, &QPushButton::clicked, this, &QDialog::close);
    connect(form_.acceptButton, &QPushButton::clicked, this, &QDialog::close);
    setUpContents();
    setUpTray();
}

Dialog::~Dialog() = default;

void Dialog::setUpContents()
{
    QListWidget* contents = form_.contentsWidget;
    contents->setViewMode(QListView::IconMode);
    contents->setIconSize(QSize(96, 84));
    contents->setMovement(QListView::Static);
    contents->setMaximumWidth(128);
    contents->setSpacing(12);
    const struct {
        const char* icon;
        QString text;
    } pages[] = {{":/images/update.png", QStringLiteral("Monitor")},
                 {":/images/config.png", QStringLiteral("Configuración")}};
    // Row order must match the order in which setupUi adds the pages (monitor 0, settings 1),
    // since changePage maps a row straight to a page index.
    for (const auto& page : pages) {
        auto* item = new QListWidgetItem(contents);
        item->setIcon(QIcon(QLatin1String(page.icon)));
        item->setText(page.text);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    connect(contents, &QListWidget::currentItemChanged, this, &Dialog::changePage);
    // The signal is connected first, so selecting row 0 already runs changePage.
    contents->setCurrentRow(0);
}

void Dialog::setUpTray()
{
    hideAction_ = new QAction(QStringLiteral("&Ocultar"), this);
    connect(hideAction_, &QAction::triggered, this, &QWidget::hide);
    showAction_ = new QAction(QStringLiteral("&Mostrar"), this);
    connect(showAction_, &QAction::triggered, this, &QWidget::showNormal);
    quitAction_ = new QAction(QStringLiteral("&Salir"), this);
    connect(quitAction_, &QAction::triggered, qApp, &QCoreApplication::quit);
    // Both start disabled, so as built here only the quit entry of the menu can be chosen.
    hideAction_->setEnabled(false);
    showAction_->setEnabled(false);

    trayMenu_ = new QMenu(this);
    trayMenu_->addAction(hideAction_);
    trayMenu_->addAction(showAction_);
    trayMenu_->addSeparator();
    trayMenu_->addAction(quitAction_);

    trayIcon_ = new QSystemTrayIcon(this);
    trayIcon_->setContextMenu(trayMenu_);
    connect(trayIcon_, &QSystemTrayIcon::activated, this, &Dialog::iconActivated);

    const QIcon icon(QStringLiteral(":/images/Restart16.png"));
    trayIcon_->setIcon(icon);
    trayIcon_->setToolTip(QStringLiteral("OvanzaAcelerador"));
    setWindowIcon(icon);
    trayIcon_->show();
}

void Dialog::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    Q_UNUSED(reason);  // activating the icon does nothing
}

void Dialog::changePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    // current is null when the selection clears; previous then keeps the last page shown.
    QListWidgetItem* item = current ? current : previous;
    form_.pagesWidget->setCurrentIndex(form_.contentsWidget->row(item));
}

void Dialog::closeEvent(QCloseEvent* event)
{
    // Otherwise the event stays accepted and the window closes normally.
    if (trayIcon_ && trayIcon_->isVisible()) {
        hide();
        event->ignore();
    }
}
