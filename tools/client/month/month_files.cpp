/*
 * Turns the command line's paths into a list of files, finds each file's structure and orders the
 * files for validation. filesOfPaths expands folders and drops repeated files. recogniseFile then
 * tries three things in turn: a known code in the file name, the most common '|' count among the
 * first 300 lines, and, when several structures share that count, the caller's trial. clearWinner
 * judges the trial's counts per structure. sortForValidation orders the resulting MonthFile list,
 * and the recognition texts and keys say how each structure was found, for the terminal and for
 * month.json.
 */
#include "month/month_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "facts/structure_table.h"
#include "words/file_texts.h"

namespace {

class MonthText {
    Q_DECLARE_TR_FUNCTIONS(MonthText)
};

// The names of the month's own outputs, never taken for data.
bool isMonthOutput(const QString& fileName)
{
    // Compared with the bare file name and called only on entries found inside folders, so an
    // index.html given by itself as a file is still added.
    return fileName == QLatin1String("index.html") || fileName == QLatin1String("month.json");
}

// Of the trial's counts, the one structure with the fewest lines with
// findings, when no other has as few and it has fewer than all `lines`;
// empty otherwise.
QString clearWinner(const QMap<QString, int>& linesWithFindings, int lines)
{
    QString best;
    int fewest = INT_MAX;
    bool tie = false;
    for (auto it = linesWithFindings.cbegin(); it != linesWithFindings.cend(); ++it) {
        // A negative count is passed over, so a structure with such a count can never win.
        if (it.value() < 0)
            continue;
        // A strictly lower count clears any earlier tie: {A:3, B:3, C:1} gives C, while {A:3, B:3}
        // leaves tie set and gives empty.
        if (it.value() < fewest) {
            fewest = it.value(), best = it.key(), tie = false;
        } else if (it.value() == fewest) {
            tie = true;
        }
    }
    // There is also no winner when every count was negative (best stays empty) or when the fewest
    // is not below the lines tried: with 20 lines, {A:20, B:25} gives empty and {A:4, B:9} gives
    // A.
    return tie || best.isEmpty() || fewest >= lines ? QString() : best;
}

}  // namespace

QStringList filesOfPaths(const QStringList& paths, QStringList* missing)
{
    QStringList files;
    QSet<QString> seen;
    // Keyed on the absolute path, so a file reached both through its folder and by name, or named
    // twice, is listed once, at its first place.
    const auto add = [&](const QFileInfo& info) {
        const QString path = info.absoluteFilePath();
        if (!seen.contains(path))
            seen.insert(path), files.append(path);
    };
    for (const QString& path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const QDir folder(path);
            // QDir::Files without QDir::Hidden leaves out hidden files and subfolders, and
            // QDir::Name puts each folder's files in name order.
            for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
                if (!isMonthOutput(entry.fileName()))
                    add(entry);
            }
        } else if (info.isFile()) {
            add(info);
        } else {
            // missing must not be null whenever some path is neither a file nor a folder.
            missing->append(path);
        }
    }
    return files;
}

QString structureCodeInName(const QString& fileName)
{
    // The lookarounds keep six digits from being cut out of a longer number: "0111001" gives no
    // match.
    static const QRegularExpression sixDigits(QStringLiteral("(?<!\\d)(\\d{6})(?!\\d)"));
    QString found;
    for (const QRegularExpressionMatch& match : sixDigits.globalMatch(fileName)) {
        const QString code = match.captured(1);
        // Six digits that are not a known structure's code are passed over, so other numbers in
        // the name do not count.
        if (!structureFactsByCode(code))
            continue;
        // The same code twice is accepted; two different known codes make the name ambiguous and
        // give empty.
        if (!found.isEmpty() && found != code)
            return QString();
        found = code;
    }
    return found;
}

int commonColumnCount(const QString& path, int lines, QString* systemError)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (systemError)
            *systemError = file.errorString();
        return -1;
    }
    QMap<int, int> counts;
    // Blank lines still use up the `lines` budget, since `read` counts every line read.
    for (int read = 0; read < lines && !file.atEnd(); ++read) {
        const QByteArray line = file.readLine();
        // Lines are keyed by their number of '|' separators; a line with text but no '|' counts
        // under 0, so a majority of such lines also gives 0.
        if (!line.trimmed().isEmpty())
            ++counts[int(line.count('|'))];
    }
    int common = 0;
    int most = 0;
    // Strictly greater keeps the first of equal counts in the map's ascending key order: {5:10,
    // 6:10} gives 5.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most)
            most = it.value(), common = it.key();
    }
    return common;
}

QStringList structuresOfWidth(int columns)
{
    // A count of 0 or less is never looked up in the table.
    return columns > 0 ? structureCodesWithColumns(columns) : QStringList();
}

MonthFile recogniseFile(const QString& path, const TrialRunner& trial)
{
    MonthFile file;
    file.path = path;
    // The name is tried first and needs no reading of the file; recognition stays NotRecognised on
    // every return that sets problem.
    file.structureCode = structureCodeInName(QFileInfo(path).fileName());
    if (!file.structureCode.isEmpty()) {
        file.recognition = Recognition::FileName;
        return file;
    }
    constexpr int kLinesLookedAt = 300;
    QString systemError;
    // Only a read failure gives -1 and fills systemError.
    const int columns = commonColumnCount(path, kLinesLookedAt, &systemError);
    if (columns < 0) {
        file.problem = MonthText::tr("it cannot be read: %1").arg(fileProblemText(path, systemError, false));
        return file;
    }
    if (columns == 0) {
        file.problem = MonthText::tr("it has no line with the separator \"|\"");
        return file;
    }
    const QStringList candidates = structuresOfWidth(columns);
    if (candidates.isEmpty()) {
        file.problem = MonthText::tr("its lines have %1 columns, and no structure has %1").arg(columns);
        return file;
    }
    // A single structure with this count settles it without a trial.
    if (candidates.size() == 1) {
        file.structureCode = candidates.first();
        file.recognition = Recognition::Columns;
        return file;
    }
    QString failure;
    int linesTried = 0;
    const QMap<QString, int> trialLines = trial(path, candidates, &linesTried, &failure);
    // The trial runs only for several candidates; linesTried bounds clearWinner, so a structure
    // with findings on every tried line cannot win.
    const QString winner = clearWinner(trialLines, linesTried);
    if (!winner.isEmpty()) {
        file.structureCode = winner;
        file.recognition = Recognition::Trial;
        return file;
    }
    QStringList tried;
    // Lists each structure's count as "N as CODE", in the map's key order, for the message below.
    for (auto it = trialLines.cbegin(); it != trialLines.cend(); ++it)
        tried.append(MonthText::tr("%1 as %2").arg(QString::number(it.value()), it.key()));
    // A non-empty failure from the trial takes the place of the counts in the message.
    file.problem = failure.isEmpty()
                       ? MonthText::tr("its lines have %1 columns, as %2 have, and none of these fits its first lines "
                                       "better (of its first %3 lines, %4 have findings); name its structure with "
                                       "--as CODE=FILE")
                             .arg(QString::number(columns), candidates.join(QStringLiteral(", ")),
                                  QString::number(linesTried), tried.join(QStringLiteral(", ")))
                       : MonthText::tr("its lines have %1 columns, as %2 have, and the trial among them failed: %3")
                             .arg(QString::number(columns), candidates.join(QStringLiteral(", ")), failure);
    return file;
}

void sortForValidation(QList<MonthFile>* files)
{
    // stable_sort keeps the given order of files that compare equal.
    std::stable_sort(files->begin(), files->end(), [](const MonthFile& a, const MonthFile& b) {
        const bool aKnown = !a.structureCode.isEmpty();
        const bool bKnown = !b.structureCode.isEmpty();
        // Recognised files come first, whatever their codes.
        if (aKnown != bKnown)
            return aKnown;
        // Codes are six digits, so string order is numeric order: 011100 sorts before 013100.
        if (a.structureCode != b.structureCode)
            return a.structureCode < b.structureCode;
        return a.path < b.path;
    });
}

QString defaultOutDir(const QStringList& paths, Language language)
{
    const QString suffix = language == Language::Spanish ? QStringLiteral("-informes") : QStringLiteral("-reports");
    // QList::value gives an empty path when paths is empty.
    const QFileInfo first(paths.value(0));
    // For a file, its folder is used, so "/data/nov/a.txt" gives "/data/nov-reports", the same as
    // the folder "/data/nov" itself gives.
    const QFileInfo folder = first.isDir() ? first : QFileInfo(first.absolutePath());
    const QString name = QDir::cleanPath(folder.absoluteFilePath());
    return name + suffix;
}

QString recognitionText(Recognition recognition)
{
    switch (recognition) {
    // Forced and Named come from options, and their texts name those options as typed.
    case Recognition::Forced:
        return MonthText::tr("--structure");
    case Recognition::Named:
        return MonthText::tr("--as");
    case Recognition::FileName:
        return MonthText::tr("file name");
    case Recognition::Columns:
        return MonthText::tr("column count");
    case Recognition::Trial:
        return MonthText::tr("trial of its first lines");
    // NotRecognised, and any value outside the enum, fall through to the text after the switch.
    case Recognition::NotRecognised:
        break;
    }
    return MonthText::tr("not recognised");
}

QString recognitionKey(Recognition recognition)
{
    // These keys go into month.json's "recognisedBy" untranslated, unlike recognitionText.
    switch (recognition) {
    case Recognition::Forced:
        return QStringLiteral("option");
    case Recognition::Named:
        return QStringLiteral("per-file");
    case Recognition::FileName:
        return QStringLiteral("name");
    case Recognition::Columns:
        return QStringLiteral("columns");
    case Recognition::Trial:
        return QStringLiteral("trial");
    case Recognition::NotRecognised:
        break;
    }
    return QStringLiteral("none");
}
