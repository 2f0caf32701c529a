/*
 * Runs checks across a month's files. A first pass reads the kPersonalData file's people into a
 * set and, from kPeriods files, each person's latest period start. A second pass reads every other
 * file: it reports a person missing from personal data, at most once per file, and for
 * kAffiliations lines a date before that person's latest start. A person is the first three fields
 * joined by spaces. Findings go through Collector, which counts all of them and keeps the first
 * kListedCrossFindings. When a reference file is absent, the check it feeds is skipped and a note
 * says so.
 */
#include "month/cross_checks.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>

#include "facts/structure_table.h"

namespace {

// Holds no data; it only gives tr() a translation context.
class CrossText {
    Q_DECLARE_TR_FUNCTIONS(CrossText)
};

const QString kPersonalData = QStringLiteral("010400");
const QString kPeriods = QLatin1String(kCarryingStructure);
const QString kAffiliations = QLatin1String(kComparingStructure);

// dd/mm/yyyy as yyyymmdd; 0 for any other text.
int dateNumber(const QString& text)
{
    if (text.size() != 10 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/'))
        return 0;
    bool d = false, m = false, y = false;
    const int day = text.left(2).toInt(&d);
    const int month = text.mid(3, 2).toInt(&m);
    const int year = text.mid(6).toInt(&y);
    return d && m && y ? year * 10000 + month * 100 + day : 0;
}

// Calls `line` with each line's number and fields (the text between the
// bars, read as Latin-1; the first is fields[0]) of the file at `path`.
void eachLine(const QString& path, const std::function<void(int, const QStringList&)>& line)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Blank lines are skipped but still counted, so line numbers match the file. A file that
    // cannot be opened gives no lines.
    for (int number = 1; !file.atEnd(); ++number) {
        const QByteArray bytes = file.readLine();
        // trimmed() drops the line end and surrounding spaces before the split.
        const QString text = QString::fromLatin1(bytes).trimmed();
        if (!text.isEmpty())
            line(number, text.split(QLatin1Char('|')));
    }
}

QString personOf(const QStringList& fields)
{
    // With fewer than three fields the person is empty; the second pass skips such lines.
    if (fields.size() < 3)
        return QString();
    return QStringList{fields[0].trimmed(), fields[1].trimmed(), fields[2].trimmed()}.join(QLatin1Char(' '));
}

struct PeriodStart {
    int date = 0;
    QString text;
    QString file;
    int line = 0;
};

class Collector {
public:
    void add(const CrossFinding& finding)
    {
        ++checks.count;
        if (checks.listed.size() < kListedCrossFindings)
            checks.listed.append(finding);
    }
    CrossChecks checks;
};

}  // namespace

CrossChecks checkAcrossFiles(const QList<MonthFile>& files)
{
    Collector found;
    QSet<QString> people;                   // of the month's 010400
    QHash<QString, PeriodStart> latest;     // person -> latest period start in the month's 011100
    bool havePersonalData = false, havePeriods = false;
    for (const MonthFile& file : files) {
        if (file.structureCode == kPersonalData) {
            havePersonalData = true;
            eachLine(file.path, [&](int, const QStringList& f) { people.insert(personOf(f)); });
        } else if (file.structureCode == kPeriods) {
            havePeriods = true;
            eachLine(file.path, [&](int line, const QStringList& f) {
                const int date = dateNumber(f.value(5).trimmed());
                PeriodStart& start = latest[personOf(f)];
                // Strict > keeps the first line among equal dates. A line whose field six is not a
                // date still creates an entry through latest[], but with date 0, so that person is
                // never compared.
                if (date > start.date)
                    start = PeriodStart{date, f.value(5).trimmed(), file.path, line};
            });
        }
    }
    for (const MonthFile& file : files) {
        // The personal data file is the reference itself, so it is not checked against itself.
        if (file.structureCode == kPersonalData)
            continue;
        // Created anew for each file, so a person can be reported once in each file.
        QSet<QString> named;  // each person once a file
        eachLine(file.path, [&](int line, const QStringList& f) {
            const QString person = personOf(f);
            if (person.isEmpty())
                return;
            // Checked only when some personal data file exists; otherwise a note is added below.
            if (havePersonalData && !people.contains(person) && !named.contains(person)) {
                named.insert(person);
                found.add(CrossFinding{CrossFinding::NoPersonalData, file.path, line, person, {}, 0, {}, {}});
            }
            if (file.structureCode != kAffiliations)
                return;
            const PeriodStart start = latest.value(person);
            const int affiliation = dateNumber(f.value(5).trimmed());
            // Both dates must be real. An affiliation on the same day as the start is not
            // reported.
            if (start.date > 0 && affiliation > 0 && affiliation < start.date)
                found.add(CrossFinding{CrossFinding::AffiliationBeforePeriod, file.path, line, person, start.file,
                                       start.line, f.value(5).trimmed(), start.text});
        });
    }
    if (!havePersonalData)
        found.checks.notes.append(CrossText::tr("The month has no 010400 file (personal data): whether each person "
                                                "has personal data was not checked."));
    // The note is added only when there was a comparison to make, that is, when an affiliations
    // file exists.
    if (!havePeriods && std::any_of(files.cbegin(), files.cend(),
                                    [](const MonthFile& f) { return f.structureCode == kAffiliations; }))
        found.checks.notes.append(CrossText::tr("The month has no 011100 file (periods): the affiliation dates "
                                                "were not compared with the people's periods."));
    return found.checks;
}

QString crossFindingText(const CrossFinding& finding)
{
    // Messages name files without their folders.
    const QString file = QFileInfo(finding.file).fileName();
    if (finding.kind == CrossFinding::NoPersonalData)
        return CrossText::tr("%1 line %2: the person %3 is not in the month's 010400 file (personal data); add "
                             "their personal data, or correct the document on this line.")
            .arg(file, QString::number(finding.line), finding.person);
    return CrossText::tr("%1 line %2: the person %3 joined the union on %4, before the start of their own latest "
                         "period, %5, in %6 line %7; correct one of the two dates.")
        .arg(file, QString::number(finding.line), finding.person, finding.date, finding.otherDate,
             QFileInfo(finding.otherFile).fileName(), QString::number(finding.otherLine));
}

QString crossFindingKey(CrossFinding::Kind kind)
{
    // Any kind other than NoPersonalData maps to the affiliation key.
    return kind == CrossFinding::NoPersonalData ? QStringLiteral("person-without-personal-data")
                                                : QStringLiteral("affiliation-before-period");
}
