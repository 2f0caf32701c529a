// The CSV export for programs (commas) and for spreadsheets of a Spanish
// locale (semicolons and a UTF-8 byte-order mark); the keys stay the same.

#include <gtest/gtest.h>

#include "render/export.h"

namespace {

// The explanation holds a semicolon and the value a comma, so each format must quote exactly the
// field that contains its own separator.
QList<ReportedFinding> oneFinding()
{
    ReportedFinding finding;
    finding.line = 3;
    finding.column = 5;
    finding.code = QStringLiteral("EPR1.39");
    finding.documentType = QStringLiteral("01");
    finding.documentNumber = QStringLiteral("45678915");
    finding.country = QStringLiteral("604");
    finding.explanation = QStringLiteral("Número de cuenta; revise su longitud");
    finding.valueColumn = 5;
    finding.value = QStringLiteral("12,345");
    finding.columnName = QStringLiteral("account number");
    return {finding};
}

TEST(CsvFormat, TheSeparatorQuotesItsOwnFieldsAndTheSemicolonFileCarriesAMark)
{
    // "%1" is replaced by each case's separator, giving fourteen header columns.
    const QByteArray header = "line%1column%1code%1description%1document_type%1document_number%1country%1"
                              "explanation%1value_column%1value%1column_name%1expected%1times_reported%1repeats_line\n";
    struct Case {
        char separator;
        QByteArray expected;
    } cases[] = {
        {',', QByteArray(header).replace("%1", ",")
                  + "3,5,EPR1.39,,01,45678915,604,Número de cuenta; revise su longitud,5,\"12,345\",account number,,1,\n"},
        {';', "\xEF\xBB\xBF" + QByteArray(header).replace("%1", ";")
                  + "3;5;EPR1.39;;01;45678915;604;\"Número de cuenta; revise su longitud\";5;12,345;account number;;1;\n"},
    };
    // In both expected rows description and expected are empty and times_reported is 1; only the
    // separator, the quoted field and the leading mark differ.
    for (const Case& c : cases)
        EXPECT_EQ(findingsCsv(oneFinding(), csvFormatFor(QLatin1Char(c.separator))), c.expected) << c.separator;
}

}  // namespace
