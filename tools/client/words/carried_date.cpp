/*
 * Builds the words for the date an 013100 validation compared affiliation dates with, all from one
 * CarriedDate. carriedDateText gives the full sentence for each kind and onOrAfterCarriedDateText
 * the short requirement. Both go through comparesDates, so a date is stated as compared only when
 * it was carried and is a real dd/mm/yyyy date. originText and shortOriginText name the 011100
 * validation the date came from, and name its file only when this command validated it.
 */
#include "words/carried_date.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>

namespace {

// Gives the tr() calls below the translation context CarriedDateWords.
class CarriedDateWords {
    Q_DECLARE_TR_FUNCTIONS(CarriedDateWords)
};

// An invalid time, such as a default QDateTime, reads "an unknown time", so the sentence never has
// an empty place.
QString timeText(const QDateTime& at)
{
    return at.isValid() ? at.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : CarriedDateWords::tr("an unknown time");
}

// Which 011100 validation carried the date, in full.
QString originText(const CarriedDate& carried)
{
    // An empty fromFile means the validation was none of this command's files, so the wording
    // names no file.
    if (!carried.fromFile.isEmpty())
        return CarriedDateWords::tr("your file %1 (validation %2, %3)")
            .arg(carried.fromFile, carried.fromValidation, timeText(carried.carriedAt));
    return CarriedDateWords::tr("validation %1 (%2), which is not one of this command's files (another program "
                                "or an earlier command asked for it)")
        .arg(carried.fromValidation, timeText(carried.carriedAt));
}

// The same, short.
QString shortOriginText(const CarriedDate& carried)
{
    // Keeps only the file's name, so "/data/011100.txt" becomes "011100.txt".
    if (!carried.fromFile.isEmpty())
        return CarriedDateWords::tr("your file %1 (validation %2)")
            .arg(QFileInfo(carried.fromFile).fileName(), carried.fromValidation);
    return CarriedDateWords::tr("the 011100 file of validation %1").arg(carried.fromValidation);
}

}  // namespace

bool comparesDates(const CarriedDate& carried)
{
    // In Qt's format MM is the month, so "05/01/2026" is valid. "31/02/2026" or any other text is
    // not, and such a carried value gets the not-compared sentence in carriedDateText.
    return carried.kind == CarriedDate::Carried
           && QDate::fromString(carried.date, QStringLiteral("dd/MM/yyyy")).isValid();
}

QString carriedDateText(const CarriedDate& carried)
{
    switch (carried.kind) {
    case CarriedDate::NotTold:
        return CarriedDateWords::tr("not known: the service did not tell which date it compared them with");
    case CarriedDate::NoneCarried:
        return CarriedDateWords::tr("not compared: no 011100 file had been validated since the service started, so "
                                    "there was no period start to compare them with");
    case CarriedDate::Carried:
        break;
    }
    if (!comparesDates(carried))
        return CarriedDateWords::tr("not compared: the latest 011100 file validated with a period of register type 1 "
                                    "gave \"%1\" as the start of its last one, which is no date; it was %2")
            .arg(carried.date, originText(carried));
    return CarriedDateWords::tr("compared with %1, the start of the last period of register type 1 in the latest "
                                "011100 file validated with one: %2")
        .arg(carried.date, originText(carried));
}

QString onOrAfterCarriedDateText(const CarriedDate& carried)
{
    if (!comparesDates(carried))
        return QString();
    return CarriedDateWords::tr("a date on or after %1, the start of the last period of register type 1 in %2")
        .arg(carried.date, shortOriginText(carried));
}
