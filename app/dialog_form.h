#pragma once
// The widgets of the tray window's hidden dialog: a list of two pages on the
// left ("Monitor", "Configuración"), the pages on the right, a version line
// and two buttons. Nothing here is live: the settings page has no effect.

class QDialog;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTextEdit;
class QVBoxLayout;
class QWidget;

struct DialogForm {
    QWidget* verticalLayoutWidget = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout_7 = nullptr;
    QListWidget* contentsWidget = nullptr;
    QStackedWidget* pagesWidget = nullptr;
    QWidget* monitorPage = nullptr;
    QWidget* verticalLayoutWidget_2 = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QTextEdit* log = nullptr;
    QWidget* configPage = nullptr;
    QWidget* verticalLayoutWidget_3 = nullptr;
    QVBoxLayout* verticalLayout_3 = nullptr;
    QHBoxLayout* horizontalLayout_4 = nullptr;
    QLabel* label_4 = nullptr;
    QCheckBox* checkBox = nullptr;
    QHBoxLayout* horizontalLayout_3 = nullptr;
    QLabel* label_3 = nullptr;
    QSpinBox* spinBox = nullptr;
    QFrame* line = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label_5 = nullptr;
    QPushButton* acceptButton = nullptr;
    QPushButton* closeButton = nullptr;

    // Builds every widget on `dialog` and sets the texts; page 0 is current.
    void setupUi(QDialog* dialog);
};
