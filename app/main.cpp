// OvanzaAccelerator: validates payroll-registry data files for the desktop
// client, which starts it with its installation directory and talks to it
// over TCP on 127.0.0.1:1978.

#include <QApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QSystemTrayIcon>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/dialog.h"
#include "app/startup.h"
#include "engine/index_files.h"
#include "facts/message_language.h"
#include "service/commands.h"
#include "service/diagnostics.h"
#include "service/platform.h"
#include "service/process_registry.h"

namespace {

const QString kTitle = QStringLiteral("OvanzaAccelerator");

// How long shutdown waits for request threads and running validations
// (which roll back at their next line) before the process ends anyway.
constexpr int kShutdownWaitMs = 30000;
// How long the process waits at its end for its last diagnostics to reach
// standard error; a reader that does not take them by then loses them.
constexpr int kDiagnosticsFlushMs = 2000;

// Hands the queued diagnostics to standard error however main ends.
class FlushDiagnosticsAtExit {
public:
    ~FlushDiagnosticsAtExit() { flushDiagnostics(kDiagnosticsFlushMs); }
};

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 2) {
        // Asked for by a person, not by the client: answered before
        // anything needs a display.
        if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
            std::fputs(qPrintable(usageText()), stdout);
            return 0;
        }
        if (std::strcmp(argv[1], "--version") == 0) {
            std::printf("OvanzaAccelerator %s\n", OVANZA_VERSION);
            return 0;
        }
        // For ovanza-service, which runs the service on the user's desktop
        // when it has a notification area and on a virtual display otherwise.
        if (std::strcmp(argv[1], "--has-notification-area") == 0) {
            if (!displayProblem().isEmpty())
                return 1;
            QApplication app(argc, argv);
            return QSystemTrayIcon::isSystemTrayAvailable() ? 0 : 1;
        }
        // A second instance says one line on stderr and nothing else (the
        // GUI library, once created, may already warn about the session),
        // and sends nothing to any client.
        const QString portTaken = portProblem();
        if (!portTaken.isEmpty()) {
            printLine(portTaken);
            return 0;
        }
    }
    // Without a display the GUI library would abort the process.
    const QString noDisplay = displayProblem();
    if (!noDisplay.isEmpty()) {
        if (argc != 2)
            printLine(argumentsProblem(argc - 1));
        printLine(noDisplay);
        return kExitNoDisplay;
    }

    // Diagnostics must never hold up the work, whoever reads them.
    installDiagnostics();
    const FlushDiagnosticsAtExit flushAtExit;
    // Idle connections and parallel validations each hold descriptors.
    raiseOpenFileLimit();
    QApplication app(argc, argv);
    {
        QMutexLocker locker(&ProcessRegistry::instance().lock());
        ProcessRegistry::instance().employer() = EmployerValues();
    }

    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        // The box for the client application, a line for a person at a terminal.
        showErrorBox(kTitle, QStringLiteral("Error, No se especifico ruta de la base de datos!"),
                     argumentsProblem(int(arguments.size()) - 1));
        return 0;
    }

    const QString path = catalogueDbPathFor(arguments.at(1));
    setCatalogueDbPath(path);
    qDebug().noquote() << "path Final: " + ('"' + path + '"');

    if (!openCatalogue(path)) {
        showErrorBox(kTitle, QStringLiteral("Error, no se pudo abrir la base de datos!"),
                     inMessageLanguage({QStringLiteral("OvanzaAccelerator: el inicio falló: la base de datos del "
                                                       "catálogo no se abre; termina cuando se cierra la ventana "
                                                       "de error"),
                                        QStringLiteral("OvanzaAccelerator: start-up failed: the catalogue database "
                                                       "does not open; it ends once the error box is closed")}));
        return 0;
    }
    // Index folders of an earlier service of this user that was killed.
    const int staleIndexes = removeStaleIndexFolders();
    if (staleIndexes > 0)
        qDebug().noquote() << "Stale index folders removed: " + QString::number(staleIndexes);
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        showErrorBox(kTitle, QStringLiteral("Error, no se pudo colocar la aplicación en la barra de tareas"),
                     inMessageLanguage({QStringLiteral("OvanzaAccelerator: la pantalla no tiene área de notificación "
                                                       "para su icono; inícielo en una sesión de escritorio, o con "
                                                       "ovanza-service start (en el código fuente: bash "
                                                       "scripts/service.sh start); termina cuando se cierra la "
                                                       "ventana de error"),
                                        QStringLiteral("OvanzaAccelerator: the display has no notification area for "
                                                       "its icon; start it in a desktop session, or with "
                                                       "ovanza-service start (in a source tree: bash "
                                                       "scripts/service.sh start); it ends once the error box is "
                                                       "closed")}));
        return 0;
    }
    QApplication::setQuitOnLastWindowClosed(false);

    auto window = std::make_unique<Dialog>();
    if (!window->listening()) {
        // The port was taken since start-up tried it: nothing is said to
        // the client, one line to whoever reads stderr, after the queued
        // diagnostics.
        flushDiagnostics(kDiagnosticsFlushMs);
        printLine(portTakenText(window->server()));
        std::_Exit(0);
    }
    window->hide();

    const int result = app.exec();

    // Running validations roll back at their next line; a thread still busy
    // after the wait must not be destroyed while it runs, so the process
    // then ends without destroying anything.
    if (!window->server().stopAndWait(kShutdownWaitMs)) {
        qDebug().noquote() << "Threads still running at shutdown; ending the process";
        flushDiagnostics(kDiagnosticsFlushMs);
        std::_Exit(result);
    }
    window.reset();
    removeIndexFolder();
    return result;
}
