#pragma once
// The date that a 013100 validation compared its affiliation dates with
// ("ETR25.7"): the start of the last period of register type "1" that the
// 011100 run before it carried, as the service tells it ("195"), and where
// it came from, in words. The same 013100 file gets other findings after
// another 011100 file, so a report says which one it was compared with.

#include <QDateTime>
#include <QString>

struct CarriedDate {
    enum Kind {
        Carried,      // a 011100 run carried `date`
        NoneCarried,  // no 011100 run has carried a date since the service started
        NotTold       // the service did not tell (it does not know "195", or no longer holds the validation)
    };
    Kind kind = NotTold;
    QString date;            // as the 011100 line held it (dd/mm/yyyy, or any text)
    QString fromValidation;  // the validation whose run carried it
    QDateTime carriedAt;     // when that run ended
    QString fromFile;        // that validation's file when this command validated it; empty otherwise
};

// Whether the service compared affiliation dates with `carried`: a date
// was carried and it is a real dd/mm/yyyy date.
bool comparesDates(const CarriedDate& carried);

// What became of a run's affiliation dates, for the report's facts:
// "compared with 05/01/2026, the start of the last period of register type
// 1 in the latest 011100 file validated with one: your file
// /data/011100.txt (validation 12, 17/12/2026 14:03)"; "not compared: " and why; or "not
// known: " as the service did not tell.
QString carriedDateText(const CarriedDate& carried);

// What an affiliation date compared with `carried` must be: "a date on or
// after 05/01/2026, the start of the last period of register type 1 in
// your file 011100.txt (validation 12)". Empty when no date was compared or
// the service did not tell.
QString onOrAfterCarriedDateText(const CarriedDate& carried);
