// A file or database the client cannot use is said as what happened and what
// to do, in the person's language, with the system's or SQLite's own text
// kept as the detail. The failures are real ones, so that the words follow
// the texts the system and SQLite actually give.

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "in_language.h"
#include "rows/run_rows.h"
#include "words/file_texts.h"

namespace {

// Tests the texts the client shows when a file or its SQLite database cannot be used. For files
// these come from cannotReadFileText and cannotWriteFileText, and for the database from the error
// strings of countStoredRecords and removeRunRows. Each failure is made for real, such as a
// missing path, a folder opened as a file, an overlong name, a write to /dev/full, a file that is
// no database and a database held locked. The system's or SQLite's own text is then passed in or
// caught. The checks cover the start of the English message, a Spanish fragment produced through
// inSpanish, and the original text kept as a quoted detail.
struct FileFailure {
    QString path;
    QString systemText;  // QFileDevice::errorString of the failed call
};

// The open must fail. The errorString read right after that failed open is the system text the
// client would show.
FileFailure failToOpen(const QString& path, QIODevice::OpenMode mode)
{
    QFile file(path);
    EXPECT_FALSE(file.open(mode)) << path.toStdString();
    return {path, file.errorString()};
}

}  // namespace

TEST(SystemErrorTexts, AFileThatCannotBeReadOrWrittenIsSaidWithWhatToDo)
{
    QTemporaryDir dir;
    // A real folder, so that the "a folder" case has a directory to open as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    // A real file, so that "plain.txt/report.csv" fails because a part of its path is a file.
    QFile plain(dir.filePath(QStringLiteral("plain.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    struct Case {
        const char* name;
        // Each failure is a function, so it happens inside the loop under its SCOPED_TRACE. An
        // EXPECT that fails inside failToOpen is then reported with the case name.
        std::function<FileFailure()> fail;
        bool writing;
        const char* english;
        const char* spanish;
    } cases[] = {
        {"missing file",
         [&] { return failToOpen(dir.filePath(QStringLiteral("absent.txt")), QIODevice::ReadOnly); }, false,
         "it does not exist; check the name and the folder", "no existe; revise el nombre y la carpeta"},
        {"missing folder",
         [&] { return failToOpen(dir.filePath(QStringLiteral("absent/report.csv")), QIODevice::WriteOnly); }, true,
         "its folder does not exist; create the folder or choose another one", "su carpeta no existe"},
        {"a file in the path",
         [&] { return failToOpen(dir.filePath(QStringLiteral("plain.txt/report.csv")), QIODevice::WriteOnly); },
         true, "a part of its path is a file, not a folder", "una parte de su ruta es un archivo"},
        {"a folder",
         [&] { return failToOpen(dir.filePath(QStringLiteral("folder")), QIODevice::ReadOnly); }, false,
         "it is a folder, not a file", "es una carpeta, no un archivo"},
        {"a name too long",
         [&] { return failToOpen(dir.filePath(QString(300, QLatin1Char('n'))), QIODevice::ReadOnly); }, false,
         "its name or path is too long", "su nombre o su ruta es demasiado largo"},
        {"a full disk",
         [] {
             // Every write to /dev/full fails with "no space left". Unbuffered makes write()
             // itself return -1, instead of the failure waiting for a later flush.
             QFile full(QStringLiteral("/dev/full"));
             EXPECT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
             EXPECT_EQ(full.write(QByteArray(4096, 'x')), -1);
             return FileFailure{full.fileName(), full.errorString()};
         },
         true, "the disk is full", "el disco está lleno"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileFailure failure = c.fail();
        ASSERT_FALSE(failure.systemText.isEmpty());
        // A lambda, so that the same message can be built again under inSpanish, from which the
        // test expects the Spanish text.
        const auto said = [&] {
            return c.writing ? cannotWriteFileText(failure.path, failure.systemText)
                             : cannotReadFileText(failure.path, failure.systemText);
        };
        const QString english = said();
        // The English form is "cannot read <path>: <meaning>" or "cannot write <path>: <meaning>".
        // It ends with the system's text quoted.
        EXPECT_TRUE(english.startsWith((c.writing ? QStringLiteral("cannot write ") : QStringLiteral("cannot read "))
                                       + failure.path + QStringLiteral(": ") + QLatin1String(c.english)))
            << english.toStdString();
        EXPECT_TRUE(english.endsWith(QStringLiteral("(the system says: \"") + failure.systemText + QStringLiteral("\")")))
            << english.toStdString();
        const QString spanish = inSpanish(said);
        // Spanish is checked only for a fragment of the meaning and the quoted ending.
        EXPECT_TRUE(spanish.contains(QString::fromUtf8(c.spanish))) << spanish.toStdString();
        EXPECT_TRUE(spanish.endsWith(QStringLiteral("(el sistema dice: \"") + failure.systemText + QStringLiteral("\")")))
            << spanish.toStdString();
    }
    // A system text the client does not know is still shown, as the detail.
    EXPECT_EQ(cannotReadFileText(QStringLiteral("f.txt"), QStringLiteral("Stale file handle x")),
              QStringLiteral("cannot read f.txt: the system refused to read it (the system says: \"Stale file handle "
                             "x\")"));
}

namespace {

// A database file made by `statements` (an empty file when there are none)
// in a folder of its own.
class DatabaseFile {
public:
    // dir_ is declared before path_, so the temporary folder already exists when dir_.filePath
    // builds the path in the initializer.
    explicit DatabaseFile(const QStringList& statements) : path_(dir_.filePath(QStringLiteral("ovanza.db3")))
    {
        // A named connection keeps the default connection untouched. The inner block destroys db
        // and query before removeDatabase, which Qt expects of a connection being removed.
        const QString name = QStringLiteral("system-error-texts");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path_);
            EXPECT_TRUE(db.open());
            QSqlQuery query(db);
            for (const QString& statement : statements)
                EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    const QString& path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

// The table has num_proceso, the column the count reads. A database with it fails only because of
// its lock, not because of a missing column.
const QString kResultTable = QStringLiteral("CREATE TABLE testructura_30 (num_proceso)");

}  // namespace

TEST(SystemErrorTexts, TheInstallationsDatabaseFailingTheClientIsSaidWithWhatToDo)
{
    // The table exists but lacks num_proceso, which gives "no such column: num_proceso".
    const DatabaseFile withoutColumn({QStringLiteral("CREATE TABLE testructura_30 (otra)")});
    // SQLite creates an empty file here, and the block below overwrites it with 4096 'x' bytes, so
    // SQLite finds it is no database.
    DatabaseFile notADatabase({});
    {
        QFile file(notADatabase.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    const DatabaseFile locked({kResultTable, QStringLiteral("CREATE TABLE resumen_error (cod_planilla, num_proceso)")});
    // A second connection takes a write lock with BEGIN IMMEDIATE and keeps it through the loop,
    // so the removal run in the "locked" case meets "database is locked".
    QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
    holder.setDatabaseName(locked.path());
    ASSERT_TRUE(holder.open());
    QSqlQuery hold(holder);
    ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));

    // Builds, for each path, a function that expects countStoredRecords to return -1 and hands
    // back the error text it filled in.
    const auto counted = [](const QString& path) {
        return [path] {
            QString error;
            EXPECT_EQ(countStoredRecords(path, QStringLiteral("013000"), 7, &error), -1);
            return error;
        };
    };
    struct Case {
        const char* name;
        std::function<QString()> error;
        const char* english;
        const char* spanish;
        const char* sqlite;
    } cases[] = {
        {"no database file", counted(QDir::temp().filePath(QStringLiteral("ovanza-absent/ovanza.db3"))),
         "the database file cannot be opened; check that --install names the installation directory",
         "no se puede abrir el archivo de la base de datos", "unable to open database file"},
        {"no column", counted(withoutColumn.path()),
         "the database lacks a table or a column that the client reads", "a la base de datos le falta una tabla",
         "no such column: num_proceso"},
        {"no database", counted(notADatabase.path()), "the database file is damaged or is not a database",
         "el archivo de la base de datos está dañado o no es una base de datos", "file is not a database"},
        {"locked",
         [&] { return removeRunRows(locked.path(), QStringLiteral("013000"), 7, nullptr, 100).error; },
         "another program keeps the database locked", "otro programa mantiene bloqueada la base de datos",
         "database is locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString english = c.error();
        EXPECT_TRUE(english.startsWith(QLatin1String(c.english))) << english.toStdString();
        EXPECT_TRUE(english.contains(QStringLiteral("(SQLite says: \"") + QLatin1String(c.sqlite)))
            << english.toStdString();
        const QString spanish = inSpanish(c.error);
        EXPECT_TRUE(spanish.startsWith(QString::fromUtf8(c.spanish))) << spanish.toStdString();
        EXPECT_TRUE(spanish.contains(QStringLiteral("(SQLite dice: \"") + QLatin1String(c.sqlite)))
            << spanish.toStdString();
    }
    // The lock is released and the connection closed before the DatabaseFile objects and their
    // folders are destroyed at the end of scope.
    hold.exec(QStringLiteral("ROLLBACK"));
    holder.close();
}
