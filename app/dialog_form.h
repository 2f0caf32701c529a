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
    QWidget* mainArea = nullptr;
    QVBoxLayout* mainLayout = nullptr;
    QHBoxLayout* pagesRow = nullptr;
    QListWidget* contentsWidget = nullptr;
    QStackedWidget* pagesWidget = nullptr;
    QWidget* monitorPage = nullptr;
    QWidget* monitorArea = nullptr;
    QVBoxLayout* monitorLayout = nullptr;
    QHBoxLayout* statusRow = nullptr;
    QLabel* statusLabel = nullptr;
    QLabel* statusValueLabel = nullptr;
    QTextEdit* log = nullptr;
    QWidget* configPage = nullptr;
    QWidget* settingsArea = nullptr;
    QVBoxLayout* settingsLayout = nullptr;
    QHBoxLayout* autoStartRow = nullptr;
    QLabel* autoStartLabel = nullptr;
    QCheckBox* checkBox = nullptr;
    QHBoxLayout* portRow = nullptr;
    QLabel* portLabel = nullptr;
    QSpinBox* spinBox = nullptr;
    QFrame* line = nullptr;
    QHBoxLayout* buttonsRow = nullptr;
    QLabel* buttonsSpacerLabel = nullptr;
    QPushButton* acceptButton = nullptr;
    QPushButton* closeButton = nullptr;

    // Builds every widget on `dialog` and sets the texts; page 0 is current.
    void setupUi(QDialog* dialog);
};
