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

QString Structure::insertStatement() const
{
    QStringList placeholders;
    for (qsizetype i = 0; i < columns.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    return QStringLiteral("INSERT INTO ") + QLatin1String(table) + QStringLiteral(" (")
        + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
        + placeholders.join(QStringLiteral(", ")) + QLatin1Char(')');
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

const Structure* structureByCode(const QString& code)
{
    if (code.isEmpty())
        return nullptr;
    for (const Structure* structure : allStructures()) {
        if (code == QLatin1String(structure->code))
            return structure;
    }
    return nullptr;
}

const Structure* structureByRuleName(const QString& ruleName)
{
    if (ruleName.isEmpty())
        return nullptr;
    for (const Structure* structure : allStructures()) {
        if (ruleName == QLatin1String(structure->ruleName))
            return structure;
    }
    return nullptr;
}
