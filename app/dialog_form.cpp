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

QSpacerItem* horizontalSpacer()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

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
    dialog->setMinimumSize(560, 380);
    dialog->setMaximumSize(560, 380);
    dialog->setModal(false);
    dialog->setContextMenuPolicy(Qt::NoContextMenu);
    dialog->setWindowTitle(QStringLiteral("OvanzaAccelerator"));

    verticalLayoutWidget = new QWidget(dialog);
    verticalLayoutWidget->setObjectName(QStringLiteral("verticalLayoutWidget"));
    verticalLayoutWidget->setGeometry(10, 10, 550, 370);
    verticalLayout = new QVBoxLayout(verticalLayoutWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(11, 11, 11, 11);
    verticalLayout->setSizeConstraint(QLayout::SetMaximumSize);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    horizontalLayout_7 = new QHBoxLayout();
    horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
    horizontalLayout_7->setSpacing(6);
    contentsWidget = new QListWidget(verticalLayoutWidget);
    contentsWidget->setObjectName(QStringLiteral("contentsWidget"));
    horizontalLayout_7->addWidget(contentsWidget);

    pagesWidget = new QStackedWidget(verticalLayoutWidget);
    pagesWidget->setObjectName(QStringLiteral("pagesWidget"));

    monitorPage = new QWidget();
    monitorPage->setObjectName(QStringLiteral("monitorPage"));
    verticalLayoutWidget_2 = new QWidget(monitorPage);
    verticalLayoutWidget_2->setObjectName(QStringLiteral("verticalLayoutWidget_2"));
    verticalLayoutWidget_2->setGeometry(0, 10, 370, 310);
    verticalLayout_2 = pageLayout(verticalLayoutWidget_2);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(6);
    label = new QLabel(QStringLiteral("Estado : "), verticalLayoutWidget_2);
    label->setObjectName(QStringLiteral("label"));
    label_2 = new QLabel(QStringLiteral("Activo"), verticalLayoutWidget_2);
    label_2->setObjectName(QStringLiteral("label_2"));
    horizontalLayout_2->addWidget(label);
    horizontalLayout_2->addWidget(label_2);
    horizontalLayout_2->addItem(horizontalSpacer());
    verticalLayout_2->addLayout(horizontalLayout_2);
    log = new QTextEdit(verticalLayoutWidget_2);
    log->setObjectName(QStringLiteral("log"));
    verticalLayout_2->addWidget(log);
    pagesWidget->addWidget(monitorPage);

    configPage = new QWidget();
    configPage->setObjectName(QStringLiteral("configPage"));
    verticalLayoutWidget_3 = new QWidget(configPage);
    verticalLayoutWidget_3->setObjectName(QStringLiteral("verticalLayoutWidget_3"));
    verticalLayoutWidget_3->setGeometry(0, 10, 370, 310);
    verticalLayout_3 = pageLayout(verticalLayoutWidget_3);
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    horizontalLayout_4 = new QHBoxLayout();
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(6);
    label_4 = new QLabel(QStringLiteral("¿ Esta seguro que desea modificar este parametro ?"),
                         verticalLayoutWidget_3);
    label_4->setObjectName(QStringLiteral("label_4"));
    checkBox = new QCheckBox(QStringLiteral("SI"), verticalLayoutWidget_3);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    horizontalLayout_4->addWidget(label_4);
    horizontalLayout_4->addWidget(checkBox);
    horizontalLayout_4->addItem(horizontalSpacer());
    verticalLayout_3->addLayout(horizontalLayout_4);
    horizontalLayout_3 = new QHBoxLayout();
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(6);
    label_3 = new QLabel(QStringLiteral("Puerto: "), verticalLayoutWidget_3);
    label_3->setObjectName(QStringLiteral("label_3"));
    spinBox = new QSpinBox(verticalLayoutWidget_3);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    spinBox->setFixedWidth(80);
    spinBox->setRange(1024, 65000);
    spinBox->setValue(1977);
    horizontalLayout_3->addWidget(label_3);
    horizontalLayout_3->addWidget(spinBox);
    horizontalLayout_3->addItem(horizontalSpacer());
    verticalLayout_3->addLayout(horizontalLayout_3);
    verticalLayout_3->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    pagesWidget->addWidget(configPage);
    horizontalLayout_7->addWidget(pagesWidget);
    verticalLayout->addLayout(horizontalLayout_7);

    line = new QFrame(verticalLayoutWidget);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(line);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(6);
    label_5 = new QLabel(QStringLiteral("Version: 1.0"), verticalLayoutWidget);
    label_5->setObjectName(QStringLiteral("label_5"));
    acceptButton = new QPushButton(QStringLiteral("Aceptar"), verticalLayoutWidget);
    acceptButton->setObjectName(QStringLiteral("acceptButton"));
    closeButton = new QPushButton(QStringLiteral("Cerrar"), verticalLayoutWidget);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setDefault(true);
    horizontalLayout->addWidget(label_5);
    horizontalLayout->addItem(horizontalSpacer());
    horizontalLayout->addWidget(acceptButton);
    horizontalLayout->addWidget(closeButton);
    verticalLayout->addLayout(horizontalLayout);

    pagesWidget->setCurrentIndex(0);
}
