// scripts/demo.sh as a person runs it, on the tests' display: it validates
// the sample of every structure, none fails, and its summary and closing
// lines are in the person's language.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/service_harness.h"

// Runs the demo script under a Peruvian Spanish locale and checks its summary table against the
// demo definitions, the HTML report line and the closing note.
TEST(DemoScript, ValidatesEverySampleAndClosesInThePersonsLanguage)
{
    // The demo starts its own service, so no earlier service may still hold the port.
    ASSERT_TRUE(waitFor([] { return !portOpen(); }));
    QTemporaryDir folder;
    const QString install = folder.filePath(QStringLiteral("demo-install"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // OVANZA_BINARY_DIR and OVANZA_SOURCE_DIR are build-time macros that point the script at this
    // build and source tree.
    env.insert(QStringLiteral("OVANZA_BUILD_DIR"), QStringLiteral(OVANZA_BINARY_DIR));
    env.insert(QStringLiteral("OVANZA_DEMO_FOLDER"), install);
    env.insert(QStringLiteral("LANG"), QStringLiteral("es_PE.UTF-8"));
    // LC_ALL and LC_MESSAGES override LANG, so they are removed to let es_PE decide the language.
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    QProcess demo;
    demo.setProcessEnvironment(env);
    demo.setWorkingDirectory(QStringLiteral(OVANZA_SOURCE_DIR));
    demo.start(QStringLiteral("bash"), {QStringLiteral("scripts/demo.sh"), QStringLiteral("--on-display")});
    // Four minutes for the demo to validate every sample.
    ASSERT_TRUE(demo.waitForFinished(240000)) << "the demo did not end";
    const QString out = QString::fromUtf8(demo.readAllStandardOutput());
    const QString err = QString::fromUtf8(demo.readAllStandardError());
    EXPECT_EQ(demo.exitCode(), 0) << err.toStdString();
    EXPECT_FALSE(portOpen()) << "the demo stops the service";

    const QString reports = install + QStringLiteral("/reports");
    const QString summary = QStringLiteral("\nResumen de la demostración (informes y exportaciones CSV/JSON en ")
                            + reports + QStringLiteral("):\nestructura  líneas  hallazgos  guardados  resultado\n");
    // The header embeds the reports path, so finding it also checks where the reports went.
    const qsizetype start = out.indexOf(summary);
    ASSERT_GE(start, 0) << out.right(3000).toStdString();
    // The table is the text after the header up to the first blank line, one row per structure.
    const QStringList rows = out.mid(start + summary.size()).section(QStringLiteral("\n\n"), 0, 0).split('\n');
    // Expected codes are the definition file names sorted by name, without ".json": "010400.json"
    // gives "010400". Rows must follow that order.
    const QStringList codes = QDir(QStringLiteral(OVANZA_SOURCE_DIR "/demo/definitions"))
                                  .entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)
                                  .replaceInStrings(QStringLiteral(".json"), QString());
    ASSERT_EQ(rows.size(), codes.size()) << out.right(3000).toStdString();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Every sample holds planted mistakes: each has findings, none fails.
        EXPECT_TRUE(rows.at(i).startsWith(codes.at(i) + QLatin1Char(' '))) << rows.at(i).toStdString();
        EXPECT_TRUE(rows.at(i).endsWith(QStringLiteral("  con hallazgos"))) << rows.at(i).toStdString();
    }
    // The report for 010400 must be announced with its full path and must not be empty on disk.
    const QString html = reports + QStringLiteral("/010400.html");
    EXPECT_TRUE(out.contains(QStringLiteral("\nInforme HTML de la estructura 010400 (ábralo en un navegador): ") + html
                             + QLatin1Char('\n')));
    EXPECT_TRUE(QFile(html).size() > 0);
    EXPECT_TRUE(out.endsWith(QStringLiteral("La instalación de demostración lleva un catálogo de muestra, no el "
                                            "oficial: valide archivos reales con\n--install apuntando a su propia "
                                            "instalación (README: \"The demo installation carries a sample "
                                            "catalogue\").\n")))
        << out.right(600).toStdString();
    // An English heading would mean the script ignored LANG.
    EXPECT_FALSE(out.contains(QStringLiteral("Demo summary")));
}
