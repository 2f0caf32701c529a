#include "structures/structure.h"

#include "structures/descriptors.h"

QString DuplicateCodes::codeFor(const QString& key) const
{
    if (fixedCode)
        return QLatin1String(fixedCode);
    for (const ByText& entry : byKeyText) {
        // Searched from the key's start; a text whose first occurrence is
        // at the very first character counts as not found.
        if (key.indexOf(QLatin1String(entry.text)) > 0)
            return QLatin1String(entry.code);
    }
    return QString();
}

QString Structure::insertStatement(int rows) const
{
    QStringList placeholders;
    for (qsizetype i = 0; i < columns.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    const QString row = QLatin1Char('(') + placeholders.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList values;
    for (int r = 0; r < rows; ++r)
        values.append(row);
    return QStringLiteral("INSERT INTO ") + QLatin1String(table) + QStringLiteral(" (")
        + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ") + values.join(QStringLiteral(", "));
}

const QList<const Structure*>& allStructures()
{
    // Addresses only: the descriptors may not be initialised yet when this
    // list is built during another unit's static initialisation.
    static const QList<const Structure*> structures = {
        &kStructure010400, &kStructure010500, &kStructure010600, &kStructure010900,
        &kStructure011000, &kStructure011100, &kStructure011700, &kStructure012300,
        &kStructure012900, &kStructure013000, &kStructure013100,
    };
    return structures;
}

namespace {

// The structure whose `name` member equals `text` exactly; none for an empty text.
const Structure* findStructure(const QString& text, const char* Structure::*name)
{
    if (text.isEmpty())
        return nullptr;
    for (const Structure* structure : allStructures()) {
        if (text == QLatin1String(structure->*name))
            return structure;
    }
    return nullptr;
}

}  // namespace

const Structure* structureByCode(const QString& code)
{
    return findStructure(code, &Structure::code);
}

const Structure* structureByRuleName(const QString& ruleName)
{
    return findStructure(ruleName, &Structure::ruleName);
}
