/*
 * Builds the whole widget tree of the tray dialog in code. The window has a fixed size of 560 by
 * 380 and holds one area, whose vertical layout stacks three things: a row with the page list and
 * the page stack, a sunken line, and a row with the version label and two buttons. Each page holds
 * an area of fixed geometry, laid out by pageLayout, and horizontalSpacer pushes the widgets of
 * each row apart. The DialogForm fields keep a pointer to every widget and layout so Dialog can
 * wire and fill them after setupUi; ownership lies with the Qt parents and layouts, not with the
 * struct.
 */
#include "app/dialog_form.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// An item that absorbs spare width. Appended last, it leaves a row's widgets at the left; placed
// between widgets, it sends the later ones to the right edge.
QSpacerItem* horizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Vertical layout installed on holder, ending with no margins, so the rows of a page start at the
// area's own edge.
QVBoxLayout* pageLayout(QWidget* holder)
{
    auto* layout = new QVBoxLayout(holder);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

}  // namespace

void DialogForm::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("Dialog"));
    dialog->resize(560, 380);
    // Minimum and maximum equal the size, so the window cannot be resized and the fixed geometries
    // below always fit it.
    dialog->setMinimumSize(560, 380);
    dialog->setMaximumSize(560, 380);
    dialog->setModal(false);
    dialog->setContextMenuPolicy(Qt::NoContextMenu);
    dialog->setWindowTitle(QStringLiteral("OvanzaAccelerator"));

    mainArea = new QWidget(dialog);
    mainArea->setObjectName(QStringLiteral("mainArea"));
    // Placed by geometry, not by a layout of the dialog: 10 + 550 = 560 and 10 + 370 = 380 end
    // exactly at the fixed window edges.
    mainArea->setGeometry(10, 10, 550, 370);
    mainLayout = new QVBoxLayout(mainArea);
    mainLayout->setObjectName(QStringLiteral("mainLayout"));
    mainLayout->setSpacing(6);
    mainLayout->setContentsMargins(11, 11, 11, 11);
    mainLayout->setSizeConstraint(QLayout::SetMaximumSize);
    mainLayout->setContentsMargins(0, 0, 0, 0);

    pagesRow = new QHBoxLayout();
    pagesRow->setObjectName(QStringLiteral("pagesRow"));
    pagesRow->setSpacing(6);
    contentsWidget = new QListWidget(mainArea);
    contentsWidget->setObjectName(QStringLiteral("contentsWidget"));
    pagesRow->addWidget(contentsWidget);

    pagesWidget = new QStackedWidget(mainArea);
    pagesWidget->setObjectName(QStringLiteral("pagesWidget"));

    // Created without a parent; addWidget on the stack below reparents it and makes it page 0.
    monitorPage = new QWidget();
    monitorPage->setObjectName(QStringLiteral("monitorPage"));
    monitorArea = new QWidget(monitorPage);
    monitorArea->setObjectName(QStringLiteral("monitorArea"));
    // The area sits inside the page at a fixed geometry; only the contents of the area are laid
    // out.
    monitorArea->setGeometry(0, 10, 370, 310);
    monitorLayout = pageLayout(monitorArea);
    monitorLayout->setObjectName(QStringLiteral("monitorLayout"));
    statusRow = new QHBoxLayout();
    statusRow->setObjectName(QStringLiteral("statusRow"));
    statusRow->setSpacing(6);
    statusLabel = new QLabel(QStringLiteral("Estado : "), monitorArea);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusValueLabel = new QLabel(QStringLiteral("Activo"), monitorArea);
    statusValueLabel->setObjectName(QStringLiteral("statusValueLabel"));
    statusRow->addWidget(statusLabel);
    statusRow->addWidget(statusValueLabel);
    statusRow->addItem(horizontalSpacer());
    monitorLayout->addLayout(statusRow);
    log = new QTextEdit(monitorArea);
    log->setObjectName(QStringLiteral("log"));
    monitorLayout->addWidget(log);
    pagesWidget->addWidget(monitorPage);

    configPage = new QWidget();
    configPage->setObjectName(QStringLiteral("configPage"));
    settingsArea = new QWidget(configPage);
    settingsArea->setObjectName(QStringLiteral("settingsArea"));
    settingsArea->setGeometry(0, 10, 370, 310);
    settingsLayout = pageLayout(settingsArea);
    settingsLayout->setObjectName(QStringLiteral("settingsLayout"));
    autoStartRow = new QHBoxLayout();
    autoStartRow->setObjectName(QStringLiteral("autoStartRow"));
    autoStartRow->setSpacing(6);
    autoStartLabel = new QLabel(QStringLiteral("¿ Esta seguro que desea modificar este parametro ?"),
                         settingsArea);
    autoStartLabel->setObjectName(QStringLiteral("autoStartLabel"));
    checkBox = new QCheckBox(QStringLiteral("SI"), settingsArea);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    autoStartRow->addWidget(autoStartLabel);
    autoStartRow->addWidget(checkBox);
    autoStartRow->addItem(horizontalSpacer());
    settingsLayout->addLayout(autoStartRow);
    portRow = new QHBoxLayout();
    portRow->setObjectName(QStringLiteral("portRow"));
    portRow->setSpacing(6);
    portLabel = new QLabel(QStringLiteral("Puerto: "), settingsArea);
    portLabel->setObjectName(QStringLiteral("portLabel"));
    spinBox = new QSpinBox(settingsArea);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    spinBox->setFixedWidth(80);
    // The range is set before the value because setValue clamps to the current range, and the
    // default range would cut 1977 down.
    spinBox->setRange(1024, 65000);
    spinBox->setValue(1977);
    portRow->addWidget(portLabel);
    portRow->addWidget(spinBox);
    portRow->addItem(horizontalSpacer());
    settingsLayout->addLayout(portRow);
    // Expands vertically and pushes both rows to the top of the page.
    settingsLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Index 1, after the monitor page, matching row 1 of the contents list.
    pagesWidget->addWidget(configPage);
    pagesRow->addWidget(pagesWidget);
    mainLayout->addLayout(pagesRow);

    line = new QFrame(mainArea);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    mainLayout->addWidget(line);

    buttonsRow = new QHBoxLayout();
    buttonsRow->setObjectName(QStringLiteral("buttonsRow"));
    buttonsRow->setSpacing(6);
    buttonsSpacerLabel = new QLabel(QStringLiteral("Version: 1.0"), mainArea);
    buttonsSpacerLabel->setObjectName(QStringLiteral("buttonsSpacerLabel"));
    acceptButton = new QPushButton(QStringLiteral("Aceptar"), mainArea);
    acceptButton->setObjectName(QStringLiteral("acceptButton"));
    closeButton = new QPushButton(QStringLiteral("Cerrar"), mainArea);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    // The default button is the one that Enter presses in the dialog.
    closeButton->setDefault(true);
    buttonsRow->addWidget(buttonsSpacerLabel);
    buttonsRow->addItem(horizontalSpacer());
    buttonsRow->addWidget(acceptButton);
    buttonsRow->addWidget(closeButton);
    mainLayout->addLayout(buttonsRow);

    // Page 0 shows until the list selection in Dialog changes it.
    pagesWidget->setCurrentIndex(0);
}
