/*
 * Start-up checks and messages for the service: where the catalogue lives, opening it once to load
 * the catalogue, whether a display and the port can be had, and the lines and boxes that report
 * failures. Every line meant for a person goes to standard error through printLine, flushed at
 * once, and showErrorBox prints that line before blocking on its box. The display and port probes
 * open a connection and hang up rather than holding anything. inMessageLanguage picks each message
 * text from a Spanish and an English form.
 */
#include "app/startup.h"

#include <QDebug>
#include <QLocalSocket>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>
#include <cstdlib>

#include "catalogue/catalogue.h"
#include "facts/installation.h"
#include "facts/message_language.h"
#include "facts/service_limits.h"

QString catalogueDbPathFor(const QString& installDir)
{
    return databasePathIn(installDir);
}

void printLine(const QString& line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
    // main can end through std::_Exit, which does not flush stdio, so the line is pushed out here.
    std::fflush(stderr);
}

void showErrorBox(const QString& title, const QString& text, const QString& line)
{
    // Printed first, since exec blocks until the OK button of the box is pressed.
    printLine(line);
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
    box.exec();
}

namespace {

// SQLite opens a file without reading it. The first read tells whether it
// is a database at all: a file whose header is overwritten or whose schema
// is damaged cannot be read, and is refused as a file that does not open
// would be. Empty when the database reads (with or without its tables).
QString unreadableDatabaseError(QSqlDatabase& db)
{
    constexpr int kCorrupt = 11;   // SQLITE_CORRUPT
    constexpr int kNotADb = 26;    // SQLITE_NOTADB
    QSqlQuery probe(db);
    if (probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
        return QString();
    const QSqlError error = probe.lastError();
    // SQLite's extended result codes keep the primary code in the low 8 bits; an extended corrupt
    // code of 267, for example, gives 267 & 0xff = 11.
    const int primary = error.nativeErrorCode().toInt() & 0xff;
    // Any other failing code yields empty, so the database is then treated as readable.
    return primary == kCorrupt || primary == kNotADb ? error.text() : QString();
}

}  // namespace

bool openCatalogue(const QString& path)
{
    qDebug().noquote() << "Abriendo DB";
    bool opened = false;
    {
        // No connection name is given, so this is the default connection that removeDatabase
        // releases below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(path);
        opened = db.open();
        // A failed open reports the driver's error. An open that succeeded is probed with a first
        // read, and an empty result from that probe keeps opened true.
        QString error = opened ? unreadableDatabaseError(db) : db.lastError().text();
        if (!error.isEmpty())
            opened = false;
        if (opened) {
            // The catalogue is loaded while the connection is still open, since it is closed
            // before returning.
            setServiceCatalogue(loadCatalogue(db));
        } else {
            qDebug().noquote() << "Error DB :" << error;
            // The box blocks here until it is closed; main then shows a second box of its own
            // before returning.
            showErrorBox(QStringLiteral("OvanzaAccelerator2"), error,
                         inMessageLanguage({QStringLiteral("OvanzaAccelerator: la base de datos del catálogo "
                                                           "\"%1\" no se abre: %2; lo muestra en una ventana de "
                                                           "error y termina cuando se cierra la ventana"),
                                            QStringLiteral("OvanzaAccelerator: the catalogue database \"%1\" does "
                                                           "not open: %2; it shows this in an error box and ends "
                                                           "once the box is closed")})
                             .arg(path, error));
        }
        qDebug().noquote() << "Cerrando DB";
        db.close();
    }
    // Called after the scope ends so that no QSqlDatabase handle still refers to the connection,
    // which Qt would otherwise report as still in use.
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    return opened;
}

QString usageText()
{
    // Both forms end with a line end, since main prints this text with fputs, which adds none.
    return inMessageLanguage(
        {QStringLiteral(
             "Uso: ovanza-accelerator CARPETA_DE_INSTALACIÓN\n"
             "     ovanza-accelerator --help | --version | --has-notification-area\n"
             "\n"
             "OvanzaAccelerator valida archivos de datos del registro de planillas para la\n"
             "aplicación de escritorio. Abre la base de datos del catálogo\n"
             "CARPETA_DE_INSTALACIÓN/assets/data/ovanza.db3, pone un icono en el área de\n"
             "notificación y atiende pedidos en 127.0.0.1:1978 hasta que se le detiene (la\n"
             "orden 170, o \"Salir\" en el menú del icono). Necesita un escritorio con área de\n"
             "notificación; en una máquina sin él, ovanza-service start (en el código fuente:\n"
             "bash scripts/service.sh start) lo ejecuta en una pantalla virtual privada, con\n"
             "su registro en un archivo. ovanza-client habla con él. --has-notification-area\n"
             "termina con estado 0 cuando la pantalla tiene área de notificación, si no 1.\n"),
         QStringLiteral(
             "Usage: ovanza-accelerator INSTALL_DIR\n"
             "       ovanza-accelerator --help | --version | --has-notification-area\n"
             "\n"
             "OvanzaAccelerator validates payroll-registry data files for the desktop client.\n"
             "It opens the catalogue database INSTALL_DIR/assets/data/ovanza.db3, puts an icon\n"
             "in the notification area and answers requests on 127.0.0.1:1978 until it is\n"
             "stopped (command 170, or \"Salir\" in the icon's menu). It needs a desktop with\n"
             "a notification area; on a machine without one, ovanza-service start (in a source\n"
             "tree: bash scripts/service.sh start) runs it on a private virtual display with its\n"
             "log in a file. ovanza-client talks to it. --has-notification-area ends with\n"
             "status 0 when the display has a notification area, else 1.\n")});
}

QString displayProblem()
{
#ifdef Q_OS_UNIX
    // Any other platform chosen through QT_QPA_PLATFORM is not probed and passes.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return QString();
    const QString display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    const QString advice = inMessageLanguage(
        {QStringLiteral("; inícielo en una sesión de escritorio, o en una pantalla virtual con ovanza-service "
                        "start (en el código fuente: bash scripts/service.sh start)"),
         QStringLiteral("; start it in a desktop session, or on a virtual display with ovanza-service start "
                        "(in a source tree: bash scripts/service.sh start)")});
    // An unset or empty DISPLAY is reported without any probe, with the same advice appended as
    // for an unreachable display.
    if (display.isEmpty())
        return inMessageLanguage({QStringLiteral("OvanzaAccelerator: no hay pantalla donde mostrar su icono del "
                                                 "área de notificación (DISPLAY no está definida)"),
                                  QStringLiteral("OvanzaAccelerator: no display to show its notification-area "
                                                 "icon on (DISPLAY is not set)")})
             + advice;
    // DISPLAY is [host]:number[.screen]; without a host the X server listens
    // on a local socket, else on TCP port 6000 + number.
    const int colon = display.lastIndexOf(QLatin1Char(':'));
    const QString host = colon < 0 ? QString() : display.left(colon);
    // Worked cases: ":0" gives no host and number 0, so the socket /tmp/.X11-unix/X0 is tried;
    // "localhost:10.0" gives host localhost and TCP port 6010; with no colon the whole value is
    // parsed, and a non-number gives 0.
    const int number = display.mid(colon + 1).section(QLatin1Char('.'), 0, 0).toInt();
    bool reached = false;
    // A host of "unix" also names the local socket.
    if (host.isEmpty() || host == QLatin1String("unix")) {
        QLocalSocket socket;
        socket.connectToServer(QStringLiteral("/tmp/.X11-unix/X%1").arg(number));
        // Each probe waits at most 2000 ms, so a display that does not answer delays start-up by
        // about two seconds.
        reached = socket.waitForConnected(2000);
    } else {
        QTcpSocket socket;
        socket.connectToHost(host, quint16(6000 + number));
        reached = socket.waitForConnected(2000);
    }
    if (!reached)
        return inMessageLanguage({QStringLiteral("OvanzaAccelerator: no se puede llegar a la pantalla \"%1\" "
                                                 "para mostrar su icono del área de notificación"),
                                  QStringLiteral("OvanzaAccelerator: cannot reach the display \"%1\" to show its "
                                                 "notification-area icon on")})
                   .arg(display)
             + advice;
#endif
    // On non-Unix systems nothing is checked, and the result is empty.
    return QString();
}

namespace {

QString addressInUseText()
{
    return inMessageLanguage({QStringLiteral("OvanzaAccelerator: otro programa escucha en 127.0.0.1:1978 "
                                             "(¿otro OvanzaAccelerator?); este termina"),
                              QStringLiteral("OvanzaAccelerator: another program listens on 127.0.0.1:1978 "
                                             "(another OvanzaAccelerator?); this one ends")});
}

}  // namespace

QString portTakenText(const QTcpServer& server)
{
    // This is the same text that portProblem gives, so a second instance prints the same line
    // whichever check finds the port in use.
    if (server.serverError() == QAbstractSocket::AddressInUseError)
        return addressInUseText();
    // The system's own text, kept as the detail.
    return inMessageLanguage({QStringLiteral("OvanzaAccelerator: no puede escuchar en 127.0.0.1:1978 (el sistema "
                                             "dice: \"%1\"); este termina"),
                              QStringLiteral("OvanzaAccelerator: cannot listen on 127.0.0.1:1978 (the system says: "
                                             "\"%1\"); this one ends")})
        .arg(server.errorString());
}

QString portProblem()
{
    // A connection, not a listener of its own: a listener would take the
    // connections that clients make meanwhile and reset them when it let
    // the port go, so that a client could find the port open and then be
    // refused. Any other reason the port cannot be bound is found when the
    // service's own listener binds it.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, kServicePort);
    const bool answered = probe.waitForConnected(kPortProbeMs);
    // abort closes at once and discards anything pending, so the probe never sends data or waits
    // for any.
    probe.abort();
    return answered ? addressInUseText() : QString();
}

QString argumentsProblem(int count)
{
    const QString advice = inMessageLanguage(
        {QStringLiteral("; inícielo así: ovanza-accelerator CARPETA_DE_INSTALACIÓN (vea --help)"),
         QStringLiteral("; start it as: ovanza-accelerator INSTALL_DIR (see --help)")});
    // The callers in main pass only counts other than 1, so the plural wording never meets a count
    // of one. A count of 0 gets its own missing-directory line, and a count of 3, for example,
    // reads "3 arguments given".
    if (count == 0)
        return inMessageLanguage({QStringLiteral("OvanzaAccelerator: falta la carpeta de instalación"),
                                  QStringLiteral("OvanzaAccelerator: the installation directory is missing")})
             + advice;
    return inMessageLanguage({QStringLiteral("OvanzaAccelerator: se dieron %1 argumentos, pero lleva uno, la "
                                             "carpeta de instalación"),
                              QStringLiteral("OvanzaAccelerator: %1 arguments given, but it takes one, the "
                                             "installation directory")})
               .arg(count)
         + advice;
}
