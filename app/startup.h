#pragma once
// Start-up steps of the service: the catalogue path, opening the catalogue,
// and the error boxes.

#include <QString>

// The catalogue database path: the installation directory with the fixed
// suffix appended as plain text (nothing added or removed).
QString catalogueDbPathFor(const QString& installDir);

// Opens the catalogue at `path` as the default connection, loads the code
// lists and patterns, and closes the connection again. On failure shows the
// driver's error in a box and returns false.
bool openCatalogue(const QString& path);

// Writes `line` on standard error at once (not through the diagnostics,
// which may be dropped), so that whoever started the service learns that it
// will not serve without waiting for the box; then shows a modal critical
// box with one OK button and no parent. Every such line begins with
// "OvanzaAccelerator: ".
void showErrorBox(const QString& title, const QString& text, const QString& line);

// One line for a person at a terminal, on standard error, at once.
void printLine(const QString& line);

class QTcpServer;

// The exit status when there is no display to run on.
constexpr int kExitNoDisplay = 1;

// The text of --help: what the service is, how it is started, and where to
// read more; ends with a line end. It and every line for a person at a
// terminal below are in Spanish when the locale of messages is Spanish,
// else in English (facts/message_language.h); the boxes' texts are the
// client application's and stay as they are.
QString usageText();

// Why the service cannot reach a display, or empty when it can (or when a
// platform other than X11 is chosen through QT_QPA_PLATFORM). Checked
// before the application object exists, which would abort without one.
QString displayProblem();

// The line for a listener that could not bind 127.0.0.1:1978: another
// program listens there, or the listener's own error.
QString portTakenText(const QTcpServer& server);

// Whether another program already listens on 127.0.0.1:1978, asked by
// connecting to it (for at most kPortProbeMs) and hanging up: then the line
// of portTakenText for a port in use; empty otherwise. Start-up asks before
// it logs anything, so that a second instance says one line and nothing
// else; the listener itself binds the port later, as before.
constexpr int kPortProbeMs = 2000;
QString portProblem();

// The line for a command line without exactly one argument after the
// program name (`count` arguments): what is missing, and where to read more.
QString argumentsProblem(int count);
