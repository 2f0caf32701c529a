/*
 * Returns one list of all nine line codes, built on first use and then shared by every caller.
 */
#include "facts/line_codes.h"

const QList<LineCode>& allLineCodes()
{
    static const QList<LineCode> codes = {
        LineCode::WrongColumnCount, LineCode::NoClosingBar,  LineCode::RequiredValueMissing,
        LineCode::WrongLength,      LineCode::PatternMismatch, LineCode::NotInCodeList,
        LineCode::InvalidDate,      LineCode::NegativeNumber, LineCode::FreeText,
    };
    return codes;
}
