#include "structures/structure.h"

// The one list of structures. Each line binds the facts of a structure code
// (facts/structure_table.cpp) to its rule, the function f<code> defined in
// structures/f<code>.cpp. Adding a structure adds its line here.
#define OVANZA_STRUCTURES(STRUCTURE) \
    STRUCTURE(010400)                \
    STRUCTURE(010500)                \
    STRUCTURE(010600)                \
    STRUCTURE(010900)                \
    STRUCTURE(011000)                \
    STRUCTURE(011100)                \
    STRUCTURE(011700)                \
    STRUCTURE(012300)                \
    STRUCTURE(012900)                \
    STRUCTURE(013000)                \
    STRUCTURE(013100)

#define OVANZA_DECLARE_RULE(code) RuleResult f##code(const Fields& f, const RuleContext& context);
OVANZA_STRUCTURES(OVANZA_DECLARE_RULE)
#undef OVANZA_DECLARE_RULE

namespace {

// The structure of `code`, whose facts must be in the table.
Structure bind(const char* code, StructureRule rule)
{
    const StructureFacts* facts = structureFactsByCode(QLatin1String(code));
    if (!facts)
        qFatal("structure %s is bound to a rule but has no facts", code);
    return Structure{facts, rule};
}

// The structure whose facts give `text` as `member`; none for an empty text.
const Structure* findStructure(const QString& text, const char* StructureFacts::*member)
{
    if (text.isEmpty())
        return nullptr;
    for (const Structure& structure : allStructures()) {
        if (text == QLatin1String(structure.facts->*member))
            return &structure;
    }
    return nullptr;
}

}  // namespace

QString Structure::insertStatement(int rows) const
{
    const QStringList& columns = facts->storedColumns;
    QStringList placeholders;
    for (qsizetype i = 0; i < columns.size(); ++i)
        placeholders.append(QStringLiteral("?"));
    const QString row = QLatin1Char('(') + placeholders.join(QStringLiteral(", ")) + QLatin1Char(')');
    QStringList values;
    for (int r = 0; r < rows; ++r)
        values.append(row);
    return QStringLiteral("INSERT INTO ") + QLatin1String(facts->resultTable) + QStringLiteral(" (")
        + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ") + values.join(QStringLiteral(", "));
}

const QList<Structure>& allStructures()
{
    static const QList<Structure> structures = {
#define OVANZA_BIND(code) bind(#code, f##code),
        OVANZA_STRUCTURES(OVANZA_BIND)
#undef OVANZA_BIND
    };
    return structures;
}

const Structure* structureByCode(const QString& code)
{
    return findStructure(code, &StructureFacts::code);
}

const Structure* structureByRuleName(const QString& ruleName)
{
    return findStructure(ruleName, &StructureFacts::ruleName);
}
