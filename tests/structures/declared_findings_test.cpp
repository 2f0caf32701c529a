// Every structure rule reports only the (code, column) pairs that the facts
// table declares for it, which is what ovanza-client explains: each rule
// runs over its demo sample lines with every field changed in turn to
// values that trip its checks (edge values, other lines' values, catalogue
// codes, dates around today) and over random combinations of such changes,
// for every sector, size and a few special employers. The declarations
// must also all be reached: a declared pair that no input produces is a
// stale declaration, or a gap in the inputs below.

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "rules/today.h"
#include "support/rule_test_helpers.h"
#include "support/structure_run.h"
#include "support/test_db.h"

namespace {

using CodeAndColumn = QPair<QString, int>;

const QDate kToday(2024, 6, 15);

QString dayText(int daysFromToday)
{
    return kToday.addDays(daysFromToday).toString(QStringLiteral("dd/MM/yyyy"));
}

// Values that sit on the edges of the rules' checks, tried in every column.
QStringList edgeValues()
{
    QStringList values = {
        "", " ", "x", "ABC", "abc1", "0", "1", "2", "3", "4", "5", "9", "01", "02", "03", "04", "05", "06",
        "07", "09", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24",
        "25", "26", "27", "48", "66", "71", "73", "77", "88", "99", "010", "SN", "sn", "-1", "-0.01",
        "1500.50", "01/01/1900", "31/02/2020", "2023-12-31", "01/01/2000", "01/08/2012", "02/08/2012",
        "1949", "1950", "2005", "2099", "604", "0604", "999", "076", "9589", "9013", "12345", "123456",
        "1234567", "12345678", "123456789", "4567891", "45678912", "987654321", "887654321", "A1234567",
        "20100066603", "20101280561", "20254165035", "10456789012", "20100543215", "20100543216",
        "no tengo correo", "notengocorreo@gmail.com", "ab@gmail.com", "juan.perez@gmail.com",
        "juan.perez@gob.pe", "juan@pe.com", "JUAN.PEREZ@GMAIL.COM", "juan.perez@gmail", "20100001",
        "2010000", "111111111111", "45678912345", "0021234567890", "00212345678901",
        "01812355412345678907", "01812345678901234567", "00212345678901234567", "011123456789012345",
        "0111234567890123", "02012345678901234567",
    };
    for (int days : {-1, 0, 1, 4, 6, 29, 31, 400, -6600, -7000})
        values.append(dayText(days));
    values.append(rucWithCheckDigit(QStringLiteral("2010005432")));
    values.append(withWrongCheckDigit(rucWithCheckDigit(QStringLiteral("2010005432"))));
    values.append(rucWithCheckDigit(QStringLiteral("1045678901")));
    return values;
}

// The codes of every catalogue group: the values a code-list check accepts.
QStringList catalogueCodes()
{
    QSet<QString> codes;
    const ParameterGroups& groups = demoCatalogue().groups();
    for (auto it = groups.cbegin(); it != groups.cend(); ++it)
        codes.unite(*it);
    QStringList list = codes.values();
    list.sort();
    return list;
}

// The demo sample's lines, each with exactly `count` fields.
QList<QStringList> sampleLines(const QString& code, int count)
{
    QList<QStringList> lines;
    QFile file(QStringLiteral(OVANZA_SOURCE_DIR "/demo/samples/") + code + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    while (!file.atEnd()) {
        QString line = QString::fromLatin1(file.readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        QStringList fields = line.split(QLatin1Char('|'));
        while (fields.size() < count)
            fields.append(QString());
        lines.append(fields.mid(0, count));
    }
    return lines;
}

QList<EmployerValues> employers()
{
    QList<EmployerValues> list;
    for (const char* ruc : {"20100066603", "10456789012", "20101280561", "20254165035"}) {
        for (int sector = kNoSector; sector <= kOtherEntitiesSector; ++sector) {
            for (int size = kOtherCompany; size <= kSmallCompany; ++size) {
                EmployerValues employer;
                employer.employerRuc = QLatin1String(ruc);
                employer.employerSector = sector;
                employer.companySize = size;
                employer.processNumber = 7;
                list.append(employer);
            }
        }
    }
    return list;
}

// The demo catalogue with every edge value added to every group, so that
// the checks behind a code-list test are reached too.
Catalogue permissiveCatalogue()
{
    Catalogue catalogue = demoCatalogue();
    const QStringList groups = catalogue.groups().keys();
    for (const QString& group : groups)
        catalogue.addCodes(group, edgeValues());
    return catalogue;
}

// One input of a structure rule: the line's fields and the employer.
struct Input {
    QStringList fields;
    int employer = 0;
};

// Runs the rule of one structure on inputs, each against the demo catalogue
// and the permissive one and with and without a carried period start, and
// collects the (code, column) pairs it reports.
class Exerciser {
public:
    explicit Exerciser(const Structure& structure)
        : structure_(structure), employers_(employers()), catalogues_{demoCatalogue(), permissiveCatalogue()}
    {
        carried_[1].lastPeriodStartDate = QStringLiteral("01/01/2021");
    }

    int employerCount() const { return int(employers_.size()); }

    // Whether the input reported a pair that no input before it reported.
    bool run(const Input& input)
    {
        bool found = false;
        for (const Catalogue& catalogue : catalogues_) {
            for (const CarriedState& carried : carried_) {
                const RuleResult result = structure_.rule(
                    Fields(input.fields, 3), RuleContext{employers_.at(input.employer), catalogue, carried});
                for (const Finding& finding : result.findings) {
                    const CodeAndColumn pair(finding.code, finding.column);
                    if (!reported_.contains(pair)) {
                        reported_.insert(pair, input.fields.join(QLatin1Char('|')));
                        found = true;
                    }
                }
            }
        }
        return found;
    }

    // Every pair reported, with the first line that gave it.
    const QHash<CodeAndColumn, QString>& reported() const { return reported_; }

private:
    const Structure& structure_;
    const QList<EmployerValues> employers_;
    const Catalogue catalogues_[2];
    CarriedState carried_[2];
    QHash<CodeAndColumn, QString> reported_;
};

std::vector<const char*> allStructureCodes()
{
    std::vector<const char*> codes;
    for (const StructureFacts& structure : allStructureFacts())
        codes.push_back(structure.code);
    return codes;
}

class DeclaredFindings : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { setTodayForTesting(kToday); }
    void TearDown() override { setTodayForTesting(QDate()); }
};

TEST_P(DeclaredFindings, TheRuleReportsExactlyWhatTheFactsDeclare)
{
    const Structure& structure = structureOf(GetParam());
    const StructureFacts& facts = *structure.facts;
    const int count = facts.columnCount();
    const QList<QStringList> lines = sampleLines(QLatin1String(facts.code), count);
    ASSERT_FALSE(lines.isEmpty());

    // Per column: the values of every sample line in it, and the edge values.
    QList<QStringList> pools(count);
    for (int c = 0; c < count; ++c) {
        for (const QStringList& line : lines)
            pools[c].append(line.at(c));
        pools[c] += edgeValues();
        pools[c].removeDuplicates();
    }
    const QStringList anyColumn = catalogueCodes() + edgeValues();

    // Inputs that reported something new are kept and changed further, one
    // field or the employer at a time, so that checks behind other checks
    // are reached step by step.
    Exerciser exerciser(structure);
    QList<Input> kept;
    for (const QStringList& line : lines)
        kept.append(Input{line, 0});
    for (qsizetype k = 0; k < kept.size(); ++k) {
        const Input base = kept.at(k);
        for (int c = 0; c < count; ++c) {
            for (const QString& value : pools.at(c)) {
                Input input = base;
                input.fields[c] = value;
                if (exerciser.run(input))
                    kept.append(input);
            }
        }
        for (int employer = 0; employer < exerciser.employerCount(); ++employer) {
            Input input = base;
            input.employer = employer;
            if (exerciser.run(input))
                kept.append(input);
        }
    }
    // Then several fields and the employer changed at once, at random.
    std::mt19937 random(1978);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    for (int i = 0; i < 20000; ++i) {
        Input input = kept.at(pick(int(kept.size())));
        for (int changes = 1 + pick(4); changes > 0; --changes) {
            const int c = pick(count);
            input.fields[c] = pick(3) == 0 ? anyColumn.at(pick(int(anyColumn.size())))
                                           : pools.at(c).at(pick(int(pools.at(c).size())));
        }
        input.employer = pick(exerciser.employerCount());
        exerciser.run(input);
    }

    QStringList undeclared;
    for (auto it = exerciser.reported().cbegin(); it != exerciser.reported().cend(); ++it) {
        if (!facts.ruleMayReport(it.key().first, it.key().second))
            undeclared.append(QStringLiteral("%1@%2 (line %3)").arg(it.key().first).arg(it.key().second).arg(it.value()));
    }
    EXPECT_TRUE(undeclared.isEmpty()) << "reported but not declared:\n  " << undeclared.join(QStringLiteral("\n  ")).toStdString();

    QStringList unreached;
    for (const RuleFinding& finding : facts.ruleFindings) {
        if (!exerciser.reported().contains(CodeAndColumn(QLatin1String(finding.code), finding.column)))
            unreached.append(QStringLiteral("%1@%2").arg(QLatin1String(finding.code)).arg(finding.column));
    }
    EXPECT_TRUE(unreached.isEmpty()) << "declared but never reported: " << unreached.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Structures, DeclaredFindings, ::testing::ValuesIn(allStructureCodes()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
