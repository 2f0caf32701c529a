// ovanza-client's help for the person who mends a file, against the real
// service: every finding of every structure explained, located, its column
// named and what its field must hold said, a repeated record's earlier line
// found, a finding the service reports twice listed once, files of another
// structure, empty lines, lines without "|" and files that are no text
// recognised, UTF-8 files validated through a Latin-1 copy, definitions
// checked before they are sent, the summary in words, the HTML report in a
// real browser, and a validation that waits for another one saying so.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include "facts/structure_table.h"
#include "support/client_run.h"
#include "support/qt_printers.h"
#include "support/service_harness.h"
#include "support/test_db.h"

namespace {

// Values tried in every column of every sample line: empty, too long, a
// character no pattern takes, and the codes, dates and amounts that the
// structure rules single out.
const QStringList kTriedValues = {
    "",   QString(60, QLatin1Char('Z')), "#", "99", "0", "1", "2", "4", "5", "9", "10", "11", "14", "16", "25", "26",
    "71", "sn", "SN", "-1", "01/01/2099", "31/02/2020", "no tengo correo", "a@gob.pe", "20100066603",
};

// Reads a whole file. A file that cannot be opened gives an empty array, so a missing sample or
// export reads the same as an empty one and the checks that follow fail on counts, not on an
// error.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The sample file of a structure, then every sample line with each tried
// value in each column, then each line with a column missing and with
// text after its last bar.
QByteArray mutatedSample(const QString& structure)
{
    // A missing sample gives an empty array, so the file sent is empty too.
    const QByteArray sample = readBytes(QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/") + structure
                                        + QStringLiteral(".txt"));
    // The untouched sample comes first. Each mutated line keeps every other column of its source
    // line, so mutated lines that change only a column outside the key repeat a key already seen;
    // the structure test counts on at least one such repeat.
    QByteArray out = sample;
    for (const QByteArray& rawLine : sample.split('\n')) {
        // Trimming drops a trailing carriage return and spaces, so CRLF samples are split the same
        // way as LF ones.
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty())
            continue;
        QList<QByteArray> fields = line.split('|');
        // The line is assumed to end with a bar. For example "01|X|" splits into "01", "X" and "",
        // and only "01" and "X" are kept.
        fields.removeLast();  // the empty text after the last bar
        // The loop yields one line per column and tried value. kTriedValues holds 25 values, so a
        // five-column sample line gives 125 mutated lines.
        for (int c = 0; c < fields.size(); ++c) {
            for (const QString& value : kTriedValues) {
                QList<QByteArray> changed = fields;
                changed[c] = value.toLatin1();
                out += changed.join('|') + "|\n";
            }
        }
        // Dropping the first field leaves one column fewer, for example 4 instead of 5. This
        // provokes the column-count finding "001".
        out += fields.mid(1).join('|') + "|\n";
        // The "x" becomes a non-empty field after the last bar, so the line has one column more
        // than the structure.
        out += line + "x\n";
    }
    return out;
}

QJsonArray exportedFindings(const QString& jsonPath)
{
    // An unreadable or invalid export gives a null document. Its empty object has no "findings",
    // so the result is an empty array.
    return QJsonDocument::fromJson(readBytes(jsonPath)).object().value(QStringLiteral("findings")).toArray();
}

// The findings of an export with `code`.
QList<QJsonObject> withCode(const QJsonArray& findings, const QString& code)
{
    // The findings are kept in export order. An empty result means no finding carried the code.
    QList<QJsonObject> found;
    for (const QJsonValue& value : findings) {
        if (value.toObject().value(QStringLiteral("code")).toString() == code)
            found.append(value.toObject());
    }
    return found;
}

// How many rows of `table` carry a process number other than `processNumber`.
int otherProcessRows(TestInstall& install, const QString& table, int processNumber)
{
    // The table name is joined into the text. Only the process number is a bound value, and
    // callers here pass literal table names.
    QSqlQuery query(install.connection(QStringLiteral("check")));
    query.prepare(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE num_proceso <> ?"));
    query.addBindValue(processNumber);
    // A failed query gives -1 instead of 0, so a check that expects no other rows fails rather
    // than passing.
    return query.exec() && query.next() ? query.value(0).toInt() : -1;
}

// Each test gets its own install, a temporary directory for its data files, and a service started
// on that install. Members are built in the order declared and destroyed in reverse, so the
// service goes first; TearDown stops it even earlier.
class ClientFindings : public ::testing::Test {
protected:
    // A service that does not start stops the test here, and its log is printed.
    void SetUp() override { ASSERT_TRUE(service.start(install.dir())) << service.log().toStdString(); }
    void TearDown() override { service.stop(); }

    // Every data file of a test is written into the fixture's temporary directory, which is
    // removed with the fixture.
    QString file(const QString& name, const QByteArray& content) { return writeDataFile(files.path(), name, content); }

    QString definitionFile(const QString& name, const QJsonObject& definition)
    {
        // The definition is written as JSON text, the same way a person would hand a definition
        // file to the client.
        return file(name, QJsonDocument(definition).toJson());
    }

    ClientRun validate(const QString& path, const QStringList& extra,
                       const QProcessEnvironment& environment = QProcessEnvironment())
    {
        // Every run is the "validate" command on one file against this install, with the extra
        // options appended after the path.
        return runClient(QStringList{QStringLiteral("validate"), path} + extra, install.dir(), environment);
    }

    TestInstall install;
    QTemporaryDir files;
    ServiceUnderTest service;
};

// Each value of the 013000 definition's account column accepted as six
// characters of any kind, so that a text with an "Ñ" passes in Latin-1.
QJsonObject sixCharacterAccounts()
{
    // The demo definition is built with an empty path, and its "path" key is then removed, so the
    // written definition names no data file.
    QJsonObject definition = demoDefinition(QStringLiteral("013000"), QString());
    definition.remove(QStringLiteral("path"));
    QJsonArray columns = definition.value(QStringLiteral("columnas")).toArray();
    // Index 4 is the fifth column, the account column. Its "lo" becomes "6" and its "pt" is
    // emptied, which gives the six-characters-of-any-kind rule described above.
    QJsonObject account = columns.at(4).toObject();
    account.insert(QStringLiteral("lo"), QStringLiteral("6"));
    account.insert(QStringLiteral("pt"), QStringLiteral(""));
    columns.replace(4, account);
    definition.insert(QStringLiteral("columnas"), columns);
    return definition;
}

}  // namespace

TEST_F(ClientFindings, EveryFindingOfEveryStructureIsExplainedAndLocated)
{
    // Every structure with the default employer (private, micro), and the
    // structures whose rules depend on the employer with the other ones.
    struct Validation {
        QString structure;
        QStringList employer;
    };
    // The list holds one run per known structure with no employer options, then two more runs for
    // each of the four employer-dependent structures.
    QList<Validation> validations;
    for (const StructureFacts& structure : allStructureFacts())
        validations.append({QLatin1String(structure.code), {}});
    for (const char* structure : {"010500", "010600", "010900", "011100"}) {
        validations.append({QLatin1String(structure), {"--sector", "Sector Publico", "--ruc", "10456789019"}});
        validations.append({QLatin1String(structure), {"--sector", "Otras entidades", "--size", "Pequena empresa",
                                                       "--ruc", "20254165035"}});
    }
    QSet<QString> seen;
    for (int i = 0; i < validations.size(); ++i) {
        const QString& structure = validations.at(i).structure;
        SCOPED_TRACE(structure.toStdString() + " " + validations.at(i).employer.join(' ').toStdString());
        // Runs alternate languages by position: even indices run in Spanish and odd ones in
        // English. Column names are compared against the name in the run's language.
        const bool spanish = i % 2 == 0;
        // The export is named after the structure, so the two extra employer runs of a structure
        // overwrite its earlier export before reading it.
        const QString json = files.filePath(structure + QStringLiteral(".json"));
        const ClientRun run =
            validate(file(structure + QStringLiteral(".txt"), mutatedSample(structure)),
                     QStringList{"--structure", structure, "--json", json, "--lang", spanish ? "es" : "en", "--show", "0"}
                         + validations.at(i).employer);
        // Exit code 1 is what a run with findings gives. Only the last 3000 characters of the
        // output are printed, to keep failures readable.
        ASSERT_EQ(run.exitCode, 1) << run.out.right(3000).toStdString() << run.err.toStdString();
        const QJsonArray findings = exportedFindings(json);
        // Each sample line alone yields 125 or more mutated lines, so fewer than 101 findings
        // would mean lines went unchecked.
        ASSERT_GT(findings.size(), 100);
        const StructureFacts* facts = structureFactsByCode(structure);
        int repeatedKeys = 0;
        for (const QJsonValue& value : findings) {
            const QJsonObject f = value.toObject();
            const QString code = f.value("code").toString();
            const int column = f.value("column").toInt();
            const std::string where = "code \"" + code.toStdString() + "\" on column " + std::to_string(column)
                                      + " of line " + std::to_string(f.value("line").toInt());
            seen.insert(code);
            const QString explanation = f.value("explanation").toString();
            EXPECT_FALSE(explanation.isEmpty()) << where << " has no explanation";
            // A finding on a column must point its value at that same column. Findings on column
            // 0, which are about the whole line, may still name a column through valueColumn.
            if (column > 0)
                EXPECT_EQ(f.value("valueColumn").toInt(), column) << where;
            // The column it is about, by its name in the structure.
            const int valueColumn = f.value("valueColumn").toInt();
            // The column name is looked up in the structure's facts for the value's column. The
            // lookup result is dereferenced, so every value column reported must exist in the
            // facts.
            if (valueColumn > 0)
                EXPECT_EQ(f.value("columnName").toString(),
                          spanish ? facts->columnName(valueColumn)->spanish : facts->columnName(valueColumn)->english)
                    << where;
            // A column-count finding shows the count first, for example "41 columns, the structure
            // has 5".
            if (code == QLatin1String("001"))
                EXPECT_TRUE(f.value("value").toString().contains(QRegularExpression("^\\d+ column"))) << where;
            // Repeated keys are recognised by the explanation's words in the run's language, not
            // by code.
            if (explanation.contains(spanish ? QStringLiteral("repite la clave") : QStringLiteral("repeats the key"))) {
                // The client finds the earlier line with the key as the service built it.
                ++repeatedKeys;
                const int repeats = f.value("repeatsLine").toInt();
                EXPECT_GT(repeats, 0) << where << " " << f.value("value").toString().toStdString();
                EXPECT_LT(repeats, f.value("line").toInt()) << where;
            } else if (code != QLatin1String("666") || column > 0) {
                EXPECT_FALSE(f.value("expected").toString().isEmpty()) << where << " does not say what is expected";
            }
        }
        EXPECT_GT(repeatedKeys, 0);
    }
    // These codes must each appear in at least one run. Runs that provoke none of them are not
    // failures by themselves.
    for (const char* code : {"001", "EPR1.59", "EPR1.38", "EPR1.39", "EPR1.36", "EPR1.37", "EPE1.1", "EPE1.2"})
        EXPECT_TRUE(seen.contains(QLatin1String(code))) << code;
    // The number of distinct codes goes into the test's XML report as a property.
    RecordProperty("distinct_codes_provoked", int(seen.size()));
}

TEST_F(ClientFindings, AFileOfAnotherStructureIsNamed)
{
    // The 41-column 010400 sample is sent as 013000, which has 5 columns, so every line fails its
    // column count.
    const ClientRun run = validate(QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/010400.txt"),
                                   {"--structure", "013000", "--show", "1"});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Most lines do not have the structure's column count: 41 columns, "
                                                "the structure has 5; structures with 41 columns: 010400")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("\\n\\s+1\\s+0\\s+001\\s+41 columns, the structure has 5"))))
        << run.out.toStdString();
}

TEST_F(ClientFindings, Utf8FilesAreValidatedThroughALatin1Copy)
{
    const QString definition = definitionFile(QStringLiteral("accounts.json"), sixCharacterAccounts());
    const QByteArray lines = "01|45678912|604|999|ESPA\xC3\x91" "A|\n"  // six characters, seven bytes
                             "01|45678913|604|999|12|\n";               // too short: EPR1.39 on line 2
    struct Case {
        const char* name;
        QByteArray content;
        QStringList options;
        QList<int> findingLines;  // lines of the EPR1.39 findings
        const char* notice;       // what the client says of the encoding; null when the file is sent as it is
        QStringList accounts;     // the stored six-character accounts
    } cases[] = {
        {"UTF-8", lines, {}, {2}, "The file is UTF-8", {"ESPA\u00D1A"}},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + lines, {}, {2}, "The file is UTF-8", {"ESPA\u00D1A"}},
        {"UTF-8 sent as it is", lines, {"--encoding", "latin1"}, {1, 2}, nullptr, {}},
        {"UTF-8 with a Latin-1 line", lines + "01|45678914|604|999|MU\xD1OZA|\n", {}, {2},
         "The file mixes encodings: its lines are UTF-8 except 1 in Latin-1 (lines 3)", {"ESPA\u00D1A", "MU\u00D1OZA"}},
        {"typographic apostrophe replaced", lines + "01|45678914|604|999|D\xE2\x80\x99" "ARCY|\n",
         {"--replace-typographic"}, {2}, "Typographic characters replaced by their plain forms (--replace-typographic): 1.",
         {"D'ARCY", "ESPA\u00D1A"}},
    };
    // Each case writes its content to the same data and export file names, overwriting the
    // previous case's files.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir clientTemp;
        QProcessEnvironment environment;
        // The client's temporary directory is pointed at a directory of its own per case. This
        // lets the check below expect it empty once the run ends.
        environment.insert(QStringLiteral("TMPDIR"), clientTemp.path());
        const QString json = files.filePath(QStringLiteral("utf8.json"));
        const ClientRun run = validate(file(QStringLiteral("utf8.txt"), c.content),
                                       QStringList{"--definition", definition, "--json", json, "--keep-rows"} + c.options,
                                       environment);
        EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
        // A case with no notice sends the bytes unconverted. Its output must not mention UTF-8 at
        // all.
        if (c.notice)
            EXPECT_TRUE(run.out.contains(QLatin1String(c.notice))) << run.out.toStdString();
        else
            EXPECT_FALSE(run.out.contains(QStringLiteral("UTF-8"))) << run.out.toStdString();
        QList<int> findingLines;
        for (const QJsonValue& f : exportedFindings(json)) {
            EXPECT_EQ(f.toObject().value("code").toString(), QStringLiteral("EPR1.39"));
            findingLines.append(f.toObject().value("line").toInt());
        }
        EXPECT_EQ(findingLines, c.findingLines);
        EXPECT_TRUE(QDir(clientTemp.path()).isEmpty()) << "the Latin-1 copy was left behind";
        // The unconverted case is not checked for stored rows.
        if (!c.notice)
            continue;
        // The stored records hold the characters of the file, the document type without the BOM.
        const int processNumber = validationNumbersOf(run.out).second;
        QSqlQuery row(install.connection(QStringLiteral("check")));
        // Ordering by account makes the expected lists sorted: "D'ARCY" before "ESPAÑA" before
        // "MUÑOZA".
        row.prepare(QStringLiteral("SELECT cod_tip_doc_ide, num_cta FROM testructura_30 WHERE num_proceso = ? "
                                   "ORDER BY num_cta"));
        row.addBindValue(QString::number(processNumber));
        ASSERT_TRUE(row.exec());
        QStringList accounts;
        while (row.next()) {
            EXPECT_EQ(row.value(0).toString(), QStringLiteral("01"));
            accounts.append(row.value(1).toString());
        }
        EXPECT_EQ(accounts, c.accounts);
    }

    // Every character without a Latin-1 form is named in one run; the
    // apostrophe only when it is not replaced.
    const QString omega = file(QStringLiteral("omega.txt"), "01|45678912|604|999|ESPA\xC3\x91" "A|\n"
                                                          "01|45678913|604|999|AB\xCE\xA9xyz|\n"
                                                          "01|45678914|604|999|D\xE2\x80\x99" "AR\xCE\xA9|\n");
    const char* omegaOnLine2 = "line 2, column 5 (character 23): \"\xCE\xA9\" (U+03A9) has no Latin-1 form";
    const char* apostropheOnLine3 = "line 3, column 5 (character 22): \"\xE2\x80\x99\" (U+2019) has no Latin-1 form";
    const char* omegaOnLine3 = "line 3, column 5 (character 25)";
    // Without replacement three characters are named. With it the apostrophe is replaced, leaving
    // two.
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "replacing" : "not replacing");
        const ClientRun stopped = validate(omega, replacing ? QStringList{"--definition", definition, "--replace-typographic"}
                                                            : QStringList{"--definition", definition});
        // Exit code 2 means the run stopped before validating, so "Validating" never appears.
        EXPECT_EQ(stopped.exitCode, 2);
        EXPECT_TRUE(stopped.err.contains(QStringLiteral("and %1 characters have no Latin-1 form").arg(replacing ? 2 : 3)))
            << stopped.err.toStdString();
        EXPECT_TRUE(stopped.err.contains(QString::fromUtf8(omegaOnLine2))) << stopped.err.toStdString();
        EXPECT_TRUE(stopped.err.contains(QString::fromUtf8(omegaOnLine3))) << stopped.err.toStdString();
        EXPECT_EQ(stopped.err.contains(QString::fromUtf8(apostropheOnLine3)), !replacing) << stopped.err.toStdString();
        EXPECT_FALSE(stopped.out.contains(QStringLiteral("Validating")));
    }
}

TEST_F(ClientFindings, DefinitionProblemsStopTheValidationUnlessForced)
{
    QJsonObject typo = demoDefinition(QStringLiteral("013000"), QString());
    // "f01300" is one character short of the rule name that the forced run later suggests.
    typo.insert(QStringLiteral("funcion"), QStringLiteral("f01300"));
    QJsonArray columns = typo.value(QStringLiteral("columnas")).toArray();
    QJsonObject first = columns.at(0).toObject();
    // The flag is stored as the text "true", not a JSON boolean, which gives the second definition
    // problem.
    first.insert(QStringLiteral("ob"), QStringLiteral("true"));
    columns.replace(0, first);
    typo.insert(QStringLiteral("columnas"), columns);
    const QString bad = definitionFile(QStringLiteral("typo.json"), typo);
    const QString data = file(QStringLiteral("data.txt"), "01|45678912|604|011|011123456789012345|\n");

    const ClientRun stopped = validate(data, {"--definition", bad});
    EXPECT_EQ(stopped.exitCode, 2);
    EXPECT_TRUE(stopped.err.contains(QStringLiteral("funcion: \"f01300\" is no structure rule"))) << stopped.err.toStdString();
    // The problem names the first column as columnas[1], while the code changed index 0.
    EXPECT_TRUE(stopped.err.contains(QStringLiteral("columnas[1].ob: must be true or false without quotes, not \"true\"")));
    EXPECT_FALSE(stopped.out.contains(QStringLiteral("Validating")));

    // Forcing sends the faulty definition anyway. Its line is checked only column by column, finds
    // nothing, and the run exits 0.
    const ClientRun forced = validate(data, {"--definition", bad, "--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_TRUE(forced.out.contains(QStringLiteral("Validating")));
    // Without its rule the line was only checked column by column: the
    // report says that no record was stored and why, in either language.
    EXPECT_FALSE(forced.out.contains(QStringLiteral("every line was accepted"))) << forced.out.toStdString();
    EXPECT_TRUE(forced.out.contains(QStringLiteral("records stored  0")));
    EXPECT_TRUE(forced.out.contains(QStringLiteral("No record was stored: \"f01300\" is no structure rule, so the "
                                                   "service only checked the lines column by column. Give \"f013000\" "
                                                   "in \"funcion\".")))
        << forced.out.toStdString();
    const ClientRun spanish = validate(data, {"--definition", bad, "--force", "--lang", "es"});
    EXPECT_TRUE(spanish.out.contains(QString::fromUtf8("No se guardó ningún registro: «f01300» no es una regla de "
                                                       "estructura")))
        << spanish.out.toStdString();

    // check-definition's exit codes: 1 with problems, 0 with none, 2 when the file cannot be read.
    struct Case {
        QString definition;
        int exitCode;
        const char* words;
    } checks[] = {
        {bad, 1, "2 problems found"},
        {QStringLiteral(OVANZA_SOURCE_DIR "/demo/definitions/013000.json"), 0, "no problems found"},
        {files.filePath(QStringLiteral("missing.json")), 2, "cannot read"},
    };
    for (const Case& c : checks) {
        const ClientRun run = runClient({QStringLiteral("check-definition"), c.definition}, install.dir());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.words;
        // The words are searched in both streams, since a message may go to either one.
        EXPECT_TRUE((run.out + run.err).contains(QLatin1String(c.words))) << run.out.toStdString() << run.err.toStdString();
    }
}

TEST_F(ClientFindings, TheHtmlReportShowsChartAndFindingsInABrowserInEitherLanguage)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    // The test cannot run without a browser; the message names the script that installs it.
    ASSERT_FALSE(chromium.isEmpty()) << "chromium is missing: scripts/setup.sh installs it";
    const QString data = file(QStringLiteral("data.txt"), "01|45678912|604|011|011123456789012345|\n"
                                                          "01|45678915|604|011|12345|\n"
                                                          "01|45678912|604|011|011123456789012345|\n"
                                                          "01|4567891|604|002|0021234567890|\n"
                                                          "01|4567892|604|002|0021234567890|\n"
                                                          "01|45678913|604|\n");
    struct Case {
        const char* lang;
        QStringList shown;  // in the page the browser built
    } cases[] = {
        {"en",
         {"<h2>Findings by code and column</h2>", "<th>line text</th>", "<th>employer</th>",
          "<td>RUC 20100066603, sector \"Sector Privado\", size \"Micro empresa\"</td>",
          "<th>records stored</th>", "3 columns, the structure has 5", "<div class=\"name\">account number</div>",
          "<div class=\"expected\">expected: 6 to 20 characters</div>",
          "<div class=\"expected\">expected: exactly 8 characters (document type 01)</div>",
          "<div class=\"repeats\">repeats line 1</div>", "All 5 findings."}},
        {"es",
         {"<h2>Hallazgos por código y columna</h2>", "<th>texto de la línea</th>", "<th>empleador</th>",
          "<td>RUC 20100066603, sector \"Sector Privado\", tamaño \"Micro empresa\"</td>",
          "<th>registros guardados</th>", "3 columnas, la estructura tiene 5",
          "<div class=\"name\">número de cuenta</div>", "<div class=\"expected\">se espera: de 6 a 20 caracteres</div>",
          "Los 5 hallazgos."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const QString html = files.filePath(QStringLiteral("report-%1.html").arg(QLatin1String(c.lang)));
        const QString json = files.filePath(QStringLiteral("report.json"));
        const ClientRun run = validate(data, {"--structure", "013000", "--html", html, "--json", json, "--lang", c.lang});
        ASSERT_EQ(run.exitCode, 1) << run.err.toStdString();
        const QJsonArray findings = exportedFindings(json);
        QSet<QString> codes;
        int onColumns = 0;
        for (const QJsonValue& f : findings) {
            codes.insert(f.toObject().value("code").toString() + QLatin1Char('@')
                         + QString::number(f.toObject().value("column").toInt()));
            // Each finding with a value column gets one highlighted value in the page, so this
            // count must match the marks in the DOM.
            onColumns += f.toObject().value("valueColumn").toInt() > 0 ? 1 : 0;
        }
        // The two document-number findings share one code and column, so 5 findings give 4
        // distinct code-and-column pairs.
        ASSERT_EQ(codes.size(), 4);  // EPR1.39@5, ETR24.1@0, EPE1.2@2, 001@0

        // Each browser run gets a fresh profile directory, so no state carries over between runs.
        QTemporaryDir profile;
        const QStringList flags = {"--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                                   "--user-data-dir=" + profile.path()};
        QProcess browser;
        // "--dump-dom" prints the page after its scripts ran, so the counts below check what the
        // script built, not the file's raw text.
        browser.start(chromium, flags + QStringList{"--dump-dom", QUrl::fromLocalFile(html).toString()});
        ASSERT_TRUE(browser.waitForFinished(90000));
        const QString dom = QString::fromUtf8(browser.readAllStandardOutput());
        // Counted in what the page's own script built.
        EXPECT_EQ(dom.count(QStringLiteral("<div class=\"bar\">")), codes.size()) << dom.left(2000).toStdString();
        EXPECT_EQ(dom.count(QStringLiteral("<tr class=\"finding\">")), findings.size());
        EXPECT_EQ(dom.count(QStringLiteral("<mark>")), onColumns);
        EXPECT_TRUE(dom.contains(QStringLiteral("<mark>12345</mark>")));
        // Each finding names its column and says what the field must hold, in the page's language.
        for (const QString& shown : c.shown)
            EXPECT_TRUE(dom.contains(shown)) << shown.toStdString() << "\n" << dom.toStdString();
        // Only the English page is also rendered to a picture.
        if (QLatin1String(c.lang) != QLatin1String("en"))
            continue;

        // A picture for people to look at, kept in the build tree.
        const QString shots = QStringLiteral(OVANZA_BINARY_DIR "/test-artifacts");
        QDir().mkpath(shots);
        const QString shot = shots + QStringLiteral("/html-report.png");
        // An old picture is removed first, so the size check sees only this run's file.
        QFile::remove(shot);
        QTemporaryDir profile2;
        QProcess painter;
        // Dropping the last flag removes the first profile's "--user-data-dir"; a fresh profile
        // takes its place.
        painter.start(chromium, flags.mid(0, flags.size() - 1)
                                    + QStringList{"--user-data-dir=" + profile2.path(), "--window-size=1200,800",
                                                  "--screenshot=" + shot, QUrl::fromLocalFile(html).toString()});
        ASSERT_TRUE(painter.waitForFinished(90000));
        // More than 1000 bytes is taken as a picture that was actually painted.
        EXPECT_GT(QFileInfo(shot).size(), 1000);
    }
}

TEST_F(ClientFindings, EachFindingNamesItsColumnAndSaysWhatItsFieldMustHold)
{
    // Labour data: the special situation (column 19) checked against list
    // D05 by the rule, a contract type on column 10, a short pay period.
    const QByteArray sample = readBytes(QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/010500.txt"));
    // Only the sample's first line is used. A trailing empty field from the final bar stays after
    // the split, so the rejoined line still ends with a bar.
    QList<QByteArray> fields = sample.split('\n').first().split('|');
    // Index 18 is column 19 and index 1 is column 2, since the fields count from zero.
    fields[18] = "7";       // column 19: no code of D05
    fields[1] = "4567891";  // column 2: seven characters for a DNI
    const QByteArray line = fields.join('|') + "\n";
    struct Case {
        const char* lang;
        QStringList shown;  // in the report
        const char* csvHeaderEnd;
    } cases[] = {
        {"en",
         {"The column \"special situation indicator\" is not in list D05 (the worker's special situation).",
          "special situation indicator - expected: a code of list D05 (Situación especial del trabajador): 0 NINGUNA; "
          "1 TRABAJADOR DE DIRECCIÓN; 2 TRABAJADOR DE CONFIANZA",
          "document number - expected: exactly 8 characters (document type 01)"},
         "column_name,expected,times_reported,repeats_line"},
        {"es",
         {"La columna «indicador de situación especial» no está en la lista D05 (situación especial del trabajador).",
          "indicador de situación especial - se espera: un código de la lista D05 (Situación especial del "
          "trabajador): 0 NINGUNA; 1 TRABAJADOR DE DIRECCIÓN; 2 TRABAJADOR DE CONFIANZA",
          "número de documento - se espera: exactamente 8 caracteres (tipo de documento 01)"},
         "column_name,expected,times_reported,repeats_line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        const QString csv = files.filePath(QStringLiteral("labour.csv"));
        const ClientRun run = validate(file(QStringLiteral("labour.txt"), line),
                                       {"--structure", "010500", "--lang", c.lang, "--csv", csv});
        ASSERT_EQ(run.exitCode, 1) << run.err.toStdString();
        for (const QString& shown : c.shown)
            EXPECT_TRUE(run.out.contains(shown)) << shown.toStdString() << "\n" << run.out.toStdString();
        // Dropping empty parts removes the line after the last newline. A header plus the two
        // findings gives at least 3 rows.
        const QStringList rows = QString::fromUtf8(readBytes(csv)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GE(rows.size(), 3);
        // The header's last columns are the same in both languages.
        EXPECT_TRUE(rows.first().endsWith(QLatin1String(c.csvHeaderEnd))) << rows.first().toStdString();
    }
}

TEST_F(ClientFindings, AFindingTheServiceReportsTwiceIsListedOnce)
{
    struct Case {
        const char* structure;
        QByteArray line;
        const char* code;
        int column;
    } cases[] = {
        // An organisation code of seven characters fails its length and its list.
        {"013100", "01|45678912|604|1|2010000|01/01/2020||\n", "ETR25.3", 5},
        // Document type 11 with category 4: not accepted, and not with category 4.
        {"012300", "11|45678912|604|4|0001|\n", "EPE1.1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.structure);
        const QString json = files.filePath(QStringLiteral("twice.json"));
        const QString html = files.filePath(QStringLiteral("twice.html"));
        const ClientRun run = validate(file(QStringLiteral("twice.txt"), c.line),
                                       {"--structure", c.structure, "--json", json, "--html", html});
        ASSERT_EQ(run.exitCode, 1) << run.err.toStdString();
        // The mark is the code followed by a space, a multiplication sign and 2.
        const QString marked = QLatin1String(c.code) + QStringLiteral(" \u00D72");
        EXPECT_EQ(run.out.count(marked), 1) << run.out.toStdString();
        // Both rows still count in the error total, even though the list shows one.
        EXPECT_TRUE(run.out.contains(QStringLiteral("errors found    2"))) << run.out.toStdString();
        // The exports keep both rows the service wrote, each saying so.
        const QList<QJsonObject> rows = withCode(exportedFindings(json), QLatin1String(c.code));
        ASSERT_EQ(rows.size(), 2);
        for (const QJsonObject& row : rows) {
            EXPECT_EQ(row.value("column").toInt(), c.column);
            EXPECT_EQ(row.value("timesReported").toInt(), 2);
        }
        const QByteArray page = readBytes(html);
        // The page's data must carry the twice-reported finding once.
        EXPECT_EQ(page.count("\"timesReported\":2"), 1) << "the page lists it once";
    }
}

TEST_F(ClientFindings, EmptyLinesAndLinesWithoutBarsSayWhatTheyAre)
{
    const QString json = files.filePath(QStringLiteral("odd.json"));
    const QByteArray lines = "01|45678912|604|011|011123456789012345|\n"
                             "\n"
                             "01;45678913;604;011;011123456789012346\n"
                             "01\t45678914\t604\t011\t011123456789012347\n";
    const ClientRun english = validate(file(QStringLiteral("odd.txt"), lines),
                                       {"--structure", "013000", "--json", json, "--lang", "en"});
    ASSERT_EQ(english.exitCode, 1) << english.err.toStdString();
    const QJsonArray findings = exportedFindings(json);
    // The clean first line adds no finding, so exactly three are expected.
    ASSERT_EQ(findings.size(), 3);
    EXPECT_EQ(findings.at(0).toObject().value("value").toString(), QStringLiteral("empty line"));
    EXPECT_TRUE(findings.at(0).toObject().value("explanation").toString().startsWith(QStringLiteral("The line is empty")));
    EXPECT_EQ(findings.at(1).toObject().value("value").toString(), QStringLiteral("no \"|\", separated by \";\""));
    EXPECT_TRUE(findings.at(1).toObject().value("explanation").toString().contains(
        QStringLiteral("No field separator \"|\" was found in the line; its fields seem separated by \";\"")));
    EXPECT_EQ(findings.at(2).toObject().value("value").toString(), QStringLiteral("no \"|\", separated by tabs"));
    // Most lines with text have no "|": the hint says so instead of naming
    // structures of no columns.
    EXPECT_TRUE(english.out.contains(QStringLiteral("Most lines do not have the structure's column count: No field "
                                                    "separator \"|\" was found in the line")))
        << english.out.toStdString();

    const ClientRun spanish = validate(file(QStringLiteral("odd.txt"), lines), {"--structure", "013000", "--lang", "es"});
    EXPECT_TRUE(spanish.out.contains(QString::fromUtf8("línea vacía"))) << spanish.out.toStdString();
    EXPECT_TRUE(spanish.out.contains(QString::fromUtf8("sin «|», separada por «;»"))) << spanish.out.toStdString();
}

TEST_F(ClientFindings, AFileThatIsNoTextIsRefusedBeforeItIsSent)
{
    // The length is given explicitly, so the embedded zero bytes are kept instead of ending the
    // array at the first one.
    QByteArray zip("PK\x03\x04\x14\x00\x06\x00", 8);
    // The first appended byte is 0, since 0 times 37 is 0, so the file surely holds a NUL beyond
    // the header.
    for (int i = 0; i < 64; ++i)
        zip.append(char(i * 37));
    const ClientRun run = validate(file(QStringLiteral("planilla.xlsx"), zip), {"--structure", "013000"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("planilla.xlsx is not a text file: it holds NUL bytes")))
        << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("Validating")));
    // A refused file must leave no summary rows behind.
    EXPECT_EQ(storedRowsOf(install.dbPath(), 0, QStringLiteral("resumen_error")), 0);
}

TEST_F(ClientFindings, AFileOfAnotherStructureOfTheSameWidthIsNamedAndItsTrialsLeaveNoRows)
{
    // Forty clean lines of work at other companies' establishments (011700),
    // five columns like the bank accounts (013000) they are sent as.
    QByteArray lines;
    for (int i = 0; i < 40; ++i)
        lines += QStringLiteral("01|%1|604|20100543215|%2|\n").arg(45678000 + i).arg(i % 9 + 1, 4, 10, QLatin1Char('0')).toLatin1();
    const QString path = file(QStringLiteral("establecimientos.txt"), lines);
    struct Case {
        const char* lang;
        const char* hint;
    } cases[] = {
        {"en", "Most lines have findings: the file seems to be structure 011700 (work at other companies' "
               "establishments), not 013000. Of its first 40 lines, 40 have findings as 013000 and 0 as 011700. "
               "Validate it with --structure 011700."},
        {"es", "Casi todas las líneas tienen hallazgos: el archivo parece de la estructura 011700 (trabajo en "
               "establecimientos de otras empresas), no de la 013000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        // The hint is expected in the run's own output, with the run still exiting 1 for its
        // findings.
        const ClientRun run = validate(path, {"--structure", "013000", "--lang", c.lang, "--show", "1"});
        ASSERT_EQ(run.exitCode, 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.hint))) << run.out.toStdString();
        // The trial validations add nothing to the error stream.
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        // Only the run's own rows stay: the trials' rows were deleted.
        const int processNumber = validationNumbersOf(run.out).second;
        // Every listed table must hold rows of this run's process number only, so rows left by the
        // trials would show up here.
        for (const char* table : {"resumen_error", "testructura_10", "testructura_17", "testructura_23", "testructura_30"})
            EXPECT_EQ(otherProcessRows(install, QLatin1String(table), processNumber), 0) << table;
        QSqlQuery own(install.connection(QStringLiteral("own")));
        // The first case's summary rows are removed. Otherwise they would count as another
        // process's rows in the second case.
        own.exec(QStringLiteral("DELETE FROM resumen_error"));
    }
    // The service kept nothing of the trials in its registry either.
    EXPECT_TRUE(ask(QStringLiteral("140|2")).startsWith(QStringLiteral("98|140")));

    // Without the other structures' definitions at hand nothing is tried.
    QTemporaryDir noDemo;
    // An empty demo directory leaves the client no other definitions to try, so the run keeps its
    // findings but gives no structure hint.
    const ClientRun bare = validate(path, {"--definition", OVANZA_SOURCE_DIR "/demo/definitions/013000.json", "--demo",
                                           noDemo.path()});
    EXPECT_EQ(bare.exitCode, 1) << bare.err.toStdString();
    EXPECT_TRUE(bare.err.isEmpty()) << bare.err.toStdString();
    EXPECT_FALSE(bare.out.contains(QStringLiteral("seems to be structure"))) << bare.out.toStdString();
}

TEST_F(ClientFindings, TheSummaryShowsWhatMeansSomethingInWords)
{
    // The Spanish labour sample has findings, so the run exits 1 and still prints its report.
    const ClientRun labour = validate(QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/010500.txt"),
                                      {"--structure", "010500", "--lang", "es", "--show", "0"});
    EXPECT_EQ(labour.exitCode, 1) << labour.err.toStdString();
    // The accumulated pay amount's total is zero (the service sums nothing
    // into it): it says nothing, so the report leaves it and the summary out.
    EXPECT_FALSE(labour.out.contains(QStringLiteral("  resumen "))) << labour.out.toStdString();
    EXPECT_FALSE(labour.out.contains(QStringLiteral("0.000"))) << labour.out.toStdString();
    // A clean single line must exit 0, and its report must show neither the hash column nor a
    // summary.
    const ClientRun clean = validate(file(QStringLiteral("clean.txt"), "01|45678912|604|011|011123456789012345|\n"),
                                     {"--structure", "013000"});
    EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
    EXPECT_FALSE(clean.out.contains(QStringLiteral("cod_hash"))) << clean.out.toStdString();
    EXPECT_FALSE(clean.out.contains(QStringLiteral("summary")));
}

// A validation that cannot write yet says so while it waits, in the
// person's language: queued behind another validation that holds the
// service's write turn, or itself waiting for another program that holds
// the database's write lock (the client application writing, say).
TEST_F(ClientFindings, AValidationWaitingBehindAnotherWriterSaysSo)
{
    struct Case {
        const char* name;
        bool behindAnotherValidation;  // else behind the other program alone
        const char* locale;
        const char* waiting;
        const char* clean;
    } cases[] = {
        {"queued", true, "C", "waiting for another validation to finish", "No findings: every line was accepted."},
        {"locked", false, "es_PE.UTF-8", "esperando que termine otra validación",
         "Sin hallazgos: se aceptaron todas las líneas."},
    };
    // The number is incremented before use, so the first validation is set up with 424243.
    int processNumber = 424242;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another program holds the database's write lock for as long as
        // this case needs: the first validation, if any, keeps the service's
        // write turn waiting for it.
        OtherWriter holder(install);
        ASSERT_TRUE(holder.begin());
        int running = 0;
        // In the queued case a validation started through the service holds the write turn. The
        // client is then queued behind it rather than behind the lock.
        if (c.behindAnotherValidation) {
            const QString firstPath = file(QStringLiteral("first.txt"), "01|45678913|604|011|011123456789012346|\n");
            service.setEmployer(QStringLiteral("20100066603"), QStringLiteral("Sector Privado"),
                                QStringLiteral("Micro empresa"), ++processNumber);
            running = service.startValidation(demoDefinition(QStringLiteral("013000"), firstPath));
            ASSERT_GT(running, 0);
            // The client starts only once the service has the database open, so it cannot slip in
            // first.
            ASSERT_TRUE(waitFor([&] { return service.holdsOpen(install.dbPath()); }));
        }

        QProcessEnvironment locale;
        // The locale chooses the client's language: "C" gives English and "es_PE.UTF-8" gives
        // Spanish.
        locale.insert(QStringLiteral("LANG"), QLatin1String(c.locale));
        const ClientEnvironment environment(locale);
        QProcess client;
        client.setProcessEnvironment(environment.environment());
        client.start(QStringLiteral(OVANZA_CLIENT_BINARY),
                     {"validate", file(QStringLiteral("small.txt"), "01|45678912|604|011|011123456789012345|\n"),
                      "--structure", "013000", "--install", install.dir()});
        QString out;
        // Output is gathered while polling for up to 20 seconds. Polling stops early if the client
        // ends, so a client that never waits does not hold the test.
        const bool said = waitFor(
            [&] {
                out += QString::fromUtf8(client.readAllStandardOutput());
                return out.contains(QString::fromUtf8(c.waiting)) || client.state() == QProcess::NotRunning;
            },
            20000);
        // The first validation exists only in the queued case.
        if (running > 0)
            ask(QStringLiteral("120|%1").arg(running));  // let the small one through
        // The lock is released only after the waiting message was looked for. Releasing it earlier
        // could let the client finish without ever waiting.
        ASSERT_TRUE(holder.commit());
        EXPECT_TRUE(said && out.contains(QString::fromUtf8(c.waiting))) << out.toStdString();
        // A client that already ended is not waited for; otherwise it has up to 60 seconds.
        ASSERT_TRUE(client.state() == QProcess::NotRunning || client.waitForFinished(60000));
        out += QString::fromUtf8(client.readAllStandardOutput());
        // Once released, the small clean line must validate with exit code 0 and the clean message
        // in the run's language.
        EXPECT_EQ(client.exitCode(), 0) << out.toStdString() << client.readAllStandardError().toStdString();
        EXPECT_TRUE(out.contains(QString::fromUtf8(c.clean))) << out.toStdString();
    }
}
