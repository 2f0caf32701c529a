// A month's files: which files a folder gives, each file's structure from
// its name, its column count or a trial, the order that keeps 011100 before
// 013100, the default reports folder, the month's exit status and the
// command lines a month refuses before anything is sent.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "cli/commands.h"
#include "month/month_files.h"
#include "month/cross_checks.h"
#include "month/month_report.h"
#include "words/language.h"

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A failed open is reported here, rather than showing up later as a puzzling mismatch against
    // an empty or missing file.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

// A code counts only when the name holds a run of exactly six digits, standing apart, that names a
// known structure. An eleven-digit RUC or seven digits are skipped, and 999999 gives nothing. Two
// different codes also give nothing, while the same code twice still counts.
TEST(MonthFiles, AStructureCodeInTheFileNameCountsWhenItIsSixDigitsOfItsOwn)
{
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"011100.txt", "011100"},
        {"planilla_013100_noviembre.txt", "013100"},
        {"20100066603_010400.txt", "010400"},  // a RUC's digits are no code
        {"0131001.txt", ""},                   // seven digits
        {"999999.txt", ""},                    // no structure
        {"010400-y-010500.txt", ""},           // two structures
        {"010400-010400.txt", "010400"},
        {"personas.txt", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(structureCodeInName(QLatin1String(c.name)), QLatin1String(c.code)) << c.name;
}

TEST(MonthFiles, AFolderGivesItsRegularFilesButHiddenOnesAndTheMonthsOwnOutputs)
{
    QTemporaryDir dir;
    // A hidden file, index.html and month.json are created beside the data files; filesOfPaths is
    // expected to leave all three out.
    for (const char* name : {"b.txt", "a.txt", ".hidden.txt", "index.html", "month.json"})
        writeFile(dir, QLatin1String(name), "x|\n");
    // A subfolder shows that only regular files are taken from a folder, with no descent into it.
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    QStringList missing;
    const QString a = dir.filePath(QStringLiteral("a.txt"));
    // The folder, a file already inside it and a path that does not exist are given together.
    // a.txt comes out once, before b.txt. The absent path goes to missing instead of failing the
    // call.
    const QStringList files = filesOfPaths({dir.path(), a, dir.filePath(QStringLiteral("gone.txt"))}, &missing);
    EXPECT_EQ(files, QStringList({a, dir.filePath(QStringLiteral("b.txt"))}));  // a.txt once
    EXPECT_EQ(missing, QStringList({dir.filePath(QStringLiteral("gone.txt"))}));
}

// The name decides first: planilla_011700.txt wins over its two-column content. Next comes the
// line width: 41 columns belong only to 010400. The trial runner is asked only when several
// structures share the width, as seven columns do for 010600 and 013100. Content with no matching
// width, or with no "|", is not recognised, and the problem says why.
TEST(MonthFiles, TheContentTellsTheStructureByItsWidthThenByTheTrial)
{
    QTemporaryDir dir;
    int trials = 0;
    QStringList triedCodes;
    // The trial's answer for the structures of one width: 013100 fits best.
    const TrialRunner trial = [&](const QString&, const QStringList& codes, int* linesTried, QString*) {
        ++trials;
        triedCodes = codes;
        *linesTried = 3;
        QMap<QString, int> lines;
        for (const QString& code : codes)
            lines.insert(code, code == QLatin1String("013100") ? 1 : 3);
        return lines;
    };
    // Each line is 41 fields ending in "|". The file holds two such lines and a trailing empty
    // line, which does not stop recognition by columns.
    const QByteArray wide = QByteArray("a|").repeated(41) + "\n";
    const struct {
        const char* name;
        QByteArray content;
        const char* code;
        Recognition recognition;
        const char* problem;
    } cases[] = {
        {"personas.txt", wide + wide + "\n", "010400", Recognition::Columns, ""},
        {"afiliaciones.txt", "1|2|3|4|5|6|7|\n1|2|3|4|5|6|7|\n1|2|3|\n", "013100", Recognition::Trial, ""},
        {"planilla_011700.txt", "1|2|\n", "011700", Recognition::FileName, ""},
        {"notas.txt", "a|b|\n", "", Recognition::NotRecognised, "its lines have 2 columns, and no structure has 2"},
        {"texto.txt", "sin separador\n\n", "", Recognition::NotRecognised, "it has no line with the separator \"|\""},
    };
    for (const auto& c : cases) {
        const MonthFile file = recogniseFile(writeFile(dir, QLatin1String(c.name), c.content), trial);
        EXPECT_EQ(file.structureCode, QLatin1String(c.code)) << c.name;
        EXPECT_EQ(file.recognition, c.recognition) << c.name;
        EXPECT_EQ(file.problem, QLatin1String(c.problem)) << c.name;
    }
    EXPECT_EQ(trials, 1);  // only the width that two structures share
    // Exactly the two seven-column structures are tried, which is why afiliaciones.txt is
    // recognised by trial.
    EXPECT_EQ(triedCodes, QStringList({"010600", "013100"}));
    // A file that cannot be read says why and what to do, the system's text
    // kept as the detail.
    const MonthFile gone = recogniseFile(dir.filePath(QStringLiteral("gone.txt")), trial);
    EXPECT_EQ(gone.recognition, Recognition::NotRecognised);
    // The start of the message is fixed; the system's own text varies by platform, so the match
    // stops at its opening quote.
    EXPECT_TRUE(gone.problem.startsWith(QStringLiteral("it cannot be read: it does not exist; check the name and the "
                                                       "folder (the system says: \"")))
        << gone.problem.toStdString();
}

// With two lines tried, three answers leave the structure unset: a tie, every code failing on
// every line, or an empty answer. The problem then points to "--as CODE=FILE" for naming the
// structure by hand.
TEST(MonthFiles, ATrialWithoutOneClearlyFewerFindingsRecognisesNothing)
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, QStringLiteral("x.txt"), "1|2|3|4|5|6|7|\n1|2|3|4|5|6|7|\n");
    const struct {
        const char* name;
        QMap<QString, int> lines;
    } cases[] = {
        {"a tie", {{"010600", 1}, {"013100", 1}}},
        {"every line has findings as each", {{"010600", 2}, {"013100", 2}}},
        {"no trial ran", {}},
    };
    for (const auto& c : cases) {
        const MonthFile file = recogniseFile(path, [&](const QString&, const QStringList&, int* tried, QString*) {
            *tried = 2;
            return c.lines;
        });
        EXPECT_TRUE(file.structureCode.isEmpty()) << c.name;
        EXPECT_TRUE(file.problem.contains(QLatin1String("--as CODE=FILE"))) << c.name << file.problem.toStdString();
    }
}

// Recognised files run in code order, and files with the same code run by path (a.txt before
// b.txt). The unrecognised file, whose code is empty, goes last, although an empty string would
// sort first.
TEST(MonthFiles, FilesRunInStructureOrderSoThat011100Precedes013100)
{
    QList<MonthFile> files = {{"/m/z.txt", "013100", Recognition::Trial, {}},
                              {"/m/notes.txt", "", Recognition::NotRecognised, "why"},
                              {"/m/b.txt", "011100", Recognition::FileName, {}},
                              {"/m/a.txt", "011100", Recognition::FileName, {}},
                              {"/m/p.txt", "010400", Recognition::Columns, {}}};
    sortForValidation(&files);
    QStringList order;
    for (const MonthFile& file : files)
        order.append(file.path);
    EXPECT_EQ(order, QStringList({"/m/p.txt", "/m/a.txt", "/m/b.txt", "/m/z.txt", "/m/notes.txt"}));
}

// The reports go in a sibling of the first path, named with "-informes" in Spanish and "-reports"
// in English. A trailing slash is dropped first. For a file, the folder holding it is used, in
// cleaned form.
TEST(MonthFiles, TheReportsGoBesideTheFirstPathNamedInTheUsersLanguage)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("noviembre"));
    const QString month = dir.filePath(QStringLiteral("noviembre"));
    const QString file = writeFile(dir, QStringLiteral("011100.txt"), "");
    EXPECT_EQ(defaultOutDir({month + QLatin1Char('/')}, Language::Spanish), month + QStringLiteral("-informes"));
    EXPECT_EQ(defaultOutDir({month}, Language::English), month + QStringLiteral("-reports"));
    EXPECT_EQ(defaultOutDir({file}, Language::English), QDir::cleanPath(dir.path()) + QStringLiteral("-reports"));
}

// The status is 0 when no file has findings and 1 when some do. It is 2 when any file was not
// recognised or not validated, which outranks findings. A cross-file finding raises a clean month
// to 1 but leaves 2 as it is.
TEST(MonthReport, TheExitStatusIsTheMonthsWorst)
{
    const auto entry = [](FileOutcome outcome) {
        MonthEntry e;
        e.outcome = outcome;
        return e;
    };
    const struct {
        const char* name;
        QList<MonthEntry> entries;
        int status;
    } cases[] = {
        {"all clean", {entry(FileOutcome::NoFindings), entry(FileOutcome::NoFindings)}, 0},
        {"findings", {entry(FileOutcome::NoFindings), entry(FileOutcome::Findings)}, 1},
        {"one not recognised", {entry(FileOutcome::Findings), entry(FileOutcome::NotRecognised)}, 2},
        {"one not validated", {entry(FileOutcome::NotValidated), entry(FileOutcome::NoFindings)}, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(monthExitStatus(c.entries, CrossChecks()), c.status) << c.name;
    CrossChecks across;
    across.count = 1;
    EXPECT_EQ(monthExitStatus({entry(FileOutcome::NoFindings)}, across), 1);
    EXPECT_EQ(monthExitStatus({entry(FileOutcome::NotValidated)}, across), 2);
}

TEST(MonthCrossChecks, APersonWithoutPersonalDataAndAnAffiliationBeforeTheirOwnPeriodAreFound)
{
    QTemporaryDir dir;
    const QString people = writeFile(dir, QStringLiteral("people.txt"), "01|11111111|604|x|\n04|000222333|604|x|\n");
    // Two periods of 11111111, the latest starting 01/03/2023; one of 22222222.
    const QString periods = writeFile(dir, QStringLiteral("periods.txt"),
                                      "01|11111111|604|1|1|01/03/2020||||\n"
                                      "01|11111111|604|1|1|01/03/2023||||\n"
                                      "04|000222333|604|1|1|01/01/2024||||\n");
    const QString unions = writeFile(dir, QStringLiteral("unions.txt"),
                                     "01|11111111|604|1|20100001|15/03/2022||\n"   // before 01/03/2023
                                     "01|11111111|604|1|20100001|01/03/2023||\n"   // the same day: fine
                                     "\n"
                                     "01|99999999|604|1|20100001|15/03/2019||\n"   // no personal data, no period
                                     "01|99999999|604|1|20100002|15/03/2019||\n"); // named once a file
    const QList<MonthFile> files = {{people, "010400", Recognition::FileName, {}},
                                    {periods, "011100", Recognition::FileName, {}},
                                    {unions, "013100", Recognition::FileName, {}}};
    const CrossChecks across = checkAcrossFiles(files);
    // Two findings: the empty line adds none, and 99999999's two lines give a single finding, at
    // its first line, 4.
    ASSERT_EQ(across.count, 2);
    EXPECT_TRUE(across.notes.isEmpty());
    const CrossFinding& before = across.listed[0];
    EXPECT_EQ(before.kind, CrossFinding::AffiliationBeforePeriod);
    EXPECT_EQ(before.file, unions);
    EXPECT_EQ(before.line, 1);
    EXPECT_EQ(before.otherFile, periods);
    EXPECT_EQ(before.otherLine, 2);
    // The text starts with the file name, not the full path, and the line, then names both dates
    // and the other file's line.
    EXPECT_EQ(crossFindingText(before), QStringLiteral("unions.txt line 1: the person 01 11111111 604 joined the union "
                                                       "on 15/03/2022, before the start of their own latest period, "
                                                       "01/03/2023, in periods.txt line 2; correct one of the two "
                                                       "dates."));
    const CrossFinding& nobody = across.listed[1];
    EXPECT_EQ(nobody.kind, CrossFinding::NoPersonalData);
    EXPECT_EQ(nobody.line, 4);
    EXPECT_EQ(nobody.person, QStringLiteral("01 99999999 604"));

    // Without the reference files the checks are left out, and said so.
    const CrossChecks alone = checkAcrossFiles({files[2]});
    EXPECT_EQ(alone.count, 0);
    // Given only the affiliations file, no check runs and two notes say so.
    EXPECT_EQ(alone.notes.size(), 2);
}

// Each row is refused with kExitProblem before any request. The folder rows add an option meant
// for one file, an unknown or too-short structure, or a missing path. LANG=C keeps messages in
// English, and XDG_CONFIG_HOME points the settings into the temporary folder, away from the user's
// own.
TEST(MonthCommandLine, AMonthRefusesOneFilesOptionsBeforeAnythingIsSent)
{
    QTemporaryDir dir;
    const QString data = writeFile(dir, QStringLiteral("011100.txt"), "1|\n");
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    const QList<QStringList> cases = {
        {"validate", dir.path(), "--csv", dir.filePath("x.csv")},
        {"validate", dir.path(), "--definition", dir.filePath("d.json")},
        {"validate", dir.path(), "--as", "999999=" + data},
        {"validate", dir.path(), "--structure", "12"},
        {"validate", dir.path(), dir.filePath("missing.txt")},
        {"validate", data, "--structure", "011100", "--out", dir.path()},
    };
    for (const QStringList& arguments : cases) {
        EXPECT_EQ(runCommandLine(arguments, environment), kExitProblem) << arguments.join(' ').toStdString();
        // Nothing was written: no reports folder beside the month.
        EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("-reports"))) << arguments.join(' ').toStdString();
    }
}

}  // namespace
