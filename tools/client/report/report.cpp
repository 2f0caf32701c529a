/*
 * Folds a validation's findings into the report model and supplies the texts that every renderer
 * shares. RunReport::add takes findings in line order: it counts every row by (code, column),
 * counts a line once when its number changes, and keeps the first `keepListed` listed findings. It
 * remembers only the previous line (lastLine_ and placesOfLine_), so findings of one line must
 * arrive together. totals turns the counts into a list sorted by count. The other functions format
 * facts, codes and messages through Report::tr, so they follow the translation installed.
 */
#include "report/report.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>
#include <algorithm>

#include "facts/structure_table.h"
#include "report/structure_guess.h"
#include "words/listing.h"

namespace {

// Has no members; it only gives tr() the translation context "Report" for the texts of this file.
class Report {
    Q_DECLARE_TR_FUNCTIONS(Report)
};

// "RUC 20100066603, sector "Sector Privado", size "Micro empresa"".
QString employerText(const RunReport& report)
{
    return Report::tr("RUC %1, sector \"%2\", size \"%3\"").arg(report.ruc, report.sector, report.size);
}

}  // namespace

void RunReport::add(const ReportedFinding& f)
{
    // Counts every row, a twice-reported finding included, so this and codeCounts match the
    // database rows.
    ++storedFindings;
    ++codeCounts[{f.code, f.column}];
    // A new line number is the only sign of a new line; it relies on the findings arriving grouped
    // by line.
    if (f.line != lastLine_) {
        lastLine_ = f.line;
        placesOfLine_.clear();
        ++linesWithFindings;
        // Only lines within the trial range are kept here, so the list stays small and holds
        // exactly the lines the structure guess compares.
        if (f.line <= kTrialLines)
            firstLinesWithFindings.append(f.line);
    }
    // A finding the service reported twice is listed once.
    if (f.timesReported > 1) {
        const QPair<int, QString> place(f.column, f.code);
        if (placesOfLine_.contains(place))
            return;
        placesOfLine_.append(place);
    }
    // Counts every listed finding, including those past `keepListed` that are not kept.
    ++listedCount;
    if (firstListed.size() < keepListed)
        firstListed.append(f);
}

// QMap iterates in (code, column) order and stable_sort keeps that order among equal counts, which
// gives the tie rule: {("A",2):3, ("B",1):5, ("C",1):3} sorts as B, A, C.
QList<CodeTotal> RunReport::totals() const
{
    QList<CodeTotal> totals;
    for (auto it = codeCounts.cbegin(); it != codeCounts.cend(); ++it)
        totals.append({it.key().first, it.key().second, it.value()});
    std::stable_sort(totals.begin(), totals.end(),
                     [](const CodeTotal& a, const CodeTotal& b) { return a.count > b.count; });
    return totals;
}

QString documentOf(const StoredFinding& finding)
{
    QStringList parts;
    // Each part is trimmed and a blank one is dropped: " 01 ", "", "604" gives "01 604".
    for (const QString& part : {finding.documentType, finding.documentNumber, finding.country}) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts.join(QLatin1Char(' '));
}

QString shownCode(const QString& code)
{
    return code.isEmpty() ? Report::tr("(none)") : code;
}

QString codeWithTimes(const ReportedFinding& finding)
{
    const QString code = shownCode(finding.code);
    // U+00D7 is the multiplication sign: code "E1" reported twice gives "E1 ×2".
    return finding.timesReported > 1 ? QStringLiteral("%1 \u00D7%2").arg(code, QString::number(finding.timesReported))
                                     : code;
}

QJsonObject carriedDateJson(const CarriedDate& carried)
{
    // When the service did not tell, "date", "fromValidation" and "carriedAt" become JSON null;
    // when it told, a missing timestamp becomes "" instead.
    const bool told = carried.kind != CarriedDate::NotTold;
    const auto toldText = [told](const QString& text) { return told ? QJsonValue(text) : QJsonValue(); };
    const QString at = carried.carriedAt.isValid() ? carried.carriedAt.toString(Qt::ISODate) : QString();
    return QJsonObject{{QStringLiteral("date"), toldText(carried.date)},
                       {QStringLiteral("fromValidation"), toldText(carried.fromValidation)},
                       {QStringLiteral("carriedAt"), toldText(at)},
                       {QStringLiteral("fromFile"), carried.fromFile.isEmpty() ? QJsonValue() : QJsonValue(carried.fromFile)},
                       {QStringLiteral("compared"), comparesDates(carried)},
                       {QStringLiteral("explanation"), carriedDateText(carried)}};
}

QString reportTitle(const RunReport& report)
{
    return Report::tr("Validation %1 of %2").arg(report.validationNumber, report.dataFile);
}

QList<QPair<QString, QString>> reportFacts(const RunReport& report)
{
    QList<QPair<QString, QString>> facts;
    if (!report.encodingNote.isEmpty())
        facts.append({Report::tr("encoding"), report.encodingNote});
    if (report.fileChanged)
        facts.append({Report::tr("data file"), Report::tr("changed or removed during the validation: the values "
                                                          "found in it are not shown")});
    // A structure without a result table is shown by its code alone.
    const QString table = resultTableOf(report.structureCode);
    facts.append({Report::tr("structure"), table.isEmpty() ? report.structureCode
                                                           : QStringLiteral("%1 (%2)").arg(report.structureCode, table)});
    facts.append({Report::tr("employer"), employerText(report)});
    facts.append({Report::tr("process number"), QString::number(report.processNumber)});
    if (report.carriedDate)
        facts.append({Report::tr("affiliations"), carriedDateText(*report.carriedDate)});
    facts.append({Report::tr("lines read"), QString::number(report.lines)});
    QString errors = QString::number(report.errors);
    // The stored count is added only when the rows were read and it differs: 120 errors with 118
    // rows gives "120 (118 stored in the database)".
    if (report.rowsError.isEmpty() && report.errors != report.storedFindings)
        errors = Report::tr("%1 (%2 stored in the database)").arg(errors, QString::number(report.storedFindings));
    facts.append({Report::tr("errors found"), errors});
    // -1 is the value left when the run has no result table.
    facts.append({Report::tr("records stored"), report.storedRecords < 0 ? Report::tr("unknown (no result table)")
                                                                          : QString::number(report.storedRecords)});
    for (const QString& entry : report.summary)
        facts.append({Report::tr("summary"), entry});
    return facts;
}

QString columnText(int column)
{
    return Report::tr("col %1").arg(column);
}

QString rowsNotReadText(const QString& why)
{
    return Report::tr("The findings could not be read from the database: %1").arg(why);
}

QString noFindingsText()
{
    return Report::tr("No findings: every line was accepted.");
}

QString columnCountHintText(const QString& hint)
{
    return Report::tr("Most lines do not have the structure's column count: %1").arg(hint);
}

