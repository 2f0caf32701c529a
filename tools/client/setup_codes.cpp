#include "setup_codes.h"

namespace {

struct SetupCode {
    const char* code;
    const char* text;
};

const SetupCode kSetupCodes[] = {
    {"900", "the structure definition is not valid JSON"},
    {"901", "the structure definition has no structure code (\"codigo\")"},
    {"903", "the structure definition names no data file (\"path\")"},
    {"904", "the structure definition gives a column count (\"ncolumnas\") below 1"},
    {"905", "the number of column objects (\"columnas\") differs from the column count (\"ncolumnas\")"},
    {"906", "the service cannot open the data file for reading"},
    {"907", "the data file is empty"},
    {"908", "the service cannot create its key index file in its temporary directory"},
    {"909", "a column's length text (\"lo\") is not valid"},
};

}  // namespace

QString setupCodeText(const QString& code)
{
    for (const SetupCode& entry : kSetupCodes) {
        if (code == QLatin1String(entry.code))
            return QString::fromLatin1(entry.text);
    }
    return QStringLiteral("unknown set-up code \"%1\"").arg(code);
}
