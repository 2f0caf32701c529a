// A result table that refuses the record (here a trigger; in the field a
// constraint of the client's schema), for a record of every structure: the
// line gets its rule's findings and one free-text finding with the
// database's reason, no row is stored, and the run goes on to its end.

#include <QSqlQuery>
#include <gtest/gtest.h>

#include "support/engine_run.h"

namespace {

// One record that a result table refuses: the structure code, the table that the trigger guards,
// the line's fields, the employer's RUC and sector (empty for most cases), and the message that
// the trigger raises.
struct RefusedCase {
    const char* name;
    const char* structureCode;
    const char* table;
    QStringList fields;
    const char* employerRuc;
    const char* sector;
    const char* message;
    QStringList findings;  // "code@column", in order
};

// Gives `count` empty fields, used to pad long lines such as the personal-data one (15 fields, 10
// blanks, "150101", 14 blanks and "1", so 41 fields).
QStringList blanks(int count)
{
    return QStringList(count, QString());
}

// The two 012900 cases differ only in the last field: "2001" gets just "666@0", while "1949" also
// gets "ETR23.5@8".
const RefusedCase kCases[] = {
    {"PersonalData", "010400", "testructura_4",
     QStringList{"01", "45678912", "604", "25/12/1980", "QUISPE", "MAMANI", "ROSA", "2", "9589", "", "987654321",
                 "rosa.quispe@gmail.com", "01", "AV LOS OLIVOS", "123"}
         + blanks(10) + QStringList{"150101"} + blanks(14) + QStringList{"1"},
     "", "", "personal data refused", {"666@0"}},
    {"LabourDataStoredWithItsFinding", "010500", "testructura_5",
     {"01", "45678912", "604", "01", "05", "241101", "0", "578941RQMAA3", "1", "01", "0", "0", "0", "0", "1",
      "1500.50", "2", "0", "1", "1", "01", "1", ""},
     "", "", "labour data refused", {"ETR22.1@17", "666@0"}},
    {"Pensioners", "010600", "testructura_6", {"01", "12345678", "604", "", "09", "123456ABCDE1", "1"},
     "20100070970", "Sector Privado", "pensioners refused", {"666@0"}},
    {"Trainees", "010900", "testructura_9", {"01", "12345678", "604", "01", "2", "05", "03", "0", "1", "1", "0"},
     "", "", "trainees refused", {"666@0"}},
    {"PlacedPersonnel", "011000", "testructura_10", {"01", "12345678", "604", "20100543215", "1"}, "20600123450",
     "", "placed personnel refused", {"666@0"}},
    {"PeriodStoredWithItsFinding", "011100", "testructura_11", {"01", "45678912", "604", "1", "1", "", "", "", ""},
     "", "", "period refused", {"EPR1.15@6", "666@0"}},
    {"OtherCompany", "011700", "testructura_17", {"01", "12345678", "604", "20100543215", "0001"}, "", "",
     "other company refused", {"666@0"}},
    {"Establishment", "012300", "testructura_23", {"01", "12345678", "604", "4", "0001"}, "", "",
     "establishment link refused", {"666@0"}},
    {"HigherEducation", "012900", "testructura_29", {"01", "12345678", "604", "11", "1", "110001", "000123", "2001"},
     "", "", "higher education refused", {"666@0"}},
    {"HigherEducationYearOutOfRange", "012900", "testructura_29",
     {"01", "12345678", "604", "11", "1", "110001", "000123", "1949"}, "", "", "higher education refused",
     {"ETR23.5@8", "666@0"}},
    {"BankAccount", "013000", "testructura_30", {"01", "44556677", "604", "011", "011123456789012345"}, "", "",
     "accounts refused", {"666@0"}},
    {"UnionAffiliation", "013100", "testructura_31", {"01", "12345678", "604", "1", "20100001", "01/03/2020", ""},
     "", "", "affiliations refused", {"666@0"}},
};

}  // namespace

TEST(RefusedRecord, TheLineGetsTheDatabasesReasonAndNoRowIsStored)
{
    // A single installation serves every case, so the triggers and the stored rows of earlier
    // cases stay in place for later ones.
    EngineRun run;
    // Every trigger is created before any run starts. IF NOT EXISTS is needed because
    // testructura_29 appears in two cases, and a second reject_testructura_29 would otherwise fail
    // to be created.
    for (const RefusedCase& c : kCases) {
        QSqlQuery trigger(run.install.connection(QStringLiteral("setup")));
        ASSERT_TRUE(trigger.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS reject_%1 BEFORE INSERT ON %1 "
                                                "BEGIN SELECT RAISE(ABORT, '%2'); END")
                                     .arg(QLatin1String(c.table), QLatin1String(c.message))));
    }
    // Pre-incremented, so the first case runs as process 901. Each case's findings are then read
    // back by its own number.
    int processNumber = 900;
    for (const RefusedCase& c : kCases) {
        EmployerValues employer = employerWithProcess(++processNumber);
        employer.employerRuc = QLatin1String(c.employerRuc);
        employer.employerSector = sectorOfText(QLatin1String(c.sector));
        // Columns that accept anything: only the structure rule judges the line.
        QJsonArray columns;
        // There is one permissive column per field, so a 7-field line gets 7 columns.
        for (int i = 0; i < c.fields.size(); ++i)
            columns.append(column(QStringLiteral("0")));
        // The fields are joined with '|' and end with '|' and a newline, so {"01","12345678"}
        // becomes "01|12345678|\n".
        const QString path =
            run.dataFile((c.fields.join(QLatin1Char('|')) + QLatin1Char('|')).toLatin1() + '\n', QLatin1String(c.name));
        RecordingRunControl control;
        ASSERT_TRUE(run.validate(definition(QLatin1String(c.structureCode), path, columns,
                                            QLatin1Char('f') + QLatin1String(c.structureCode)),
                                 employer, control))
            << c.name;
        // The refused insert must not end the run: it still ends as Finished, not Failed.
        EXPECT_EQ(control.end(), RecordingRunControl::End::Finished) << c.name;
        // The count of findings covers the rule's findings plus the "666", so it is 2 for the
        // labour-data and period cases.
        EXPECT_EQ(control.finalStatus().nerrores, c.findings.size()) << c.name;

        QSqlQuery query(run.install.connection());
        // Ordered by id, so the list is compared in the order the findings were written.
        query.prepare(QStringLiteral("SELECT error_codigo, numero_columna, error_descripcion_libre FROM resumen_error "
                                     "WHERE num_proceso = ? ORDER BY id"));
        query.addBindValue(QString::number(processNumber));
        ASSERT_TRUE(query.exec());
        QStringList findings;
        QString reason;
        while (query.next()) {
            // Each finding is built as "code@column", for example "666@0".
            findings.append(query.value(0).toString() + QLatin1Char('@') + query.value(1).toString());
            // Only the free text of the "666" row is kept. If there were several such rows, the
            // last one read would win.
            if (query.value(0).toString() == QLatin1String("666"))
                reason = query.value(2).toString();
        }
        EXPECT_EQ(findings, c.findings) << c.name;
        // The stored reason is the trigger's message followed by " Unable to fetch row".
        EXPECT_EQ(reason, QLatin1String(c.message) + QStringLiteral(" Unable to fetch row")) << c.name;
        QSqlQuery rows(run.install.connection());
        // This counts the whole table, not just this process, so it only holds because every
        // insert into these tables is refused.
        ASSERT_TRUE(rows.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.table))) && rows.next());
        EXPECT_EQ(rows.value(0).toInt(), 0) << c.name;
    }
}
