/*
 * Checks a structure definition before it is sent and collects problems, each with the key path it
 * concerns and a translated text. A Checker runs four checks in a fixed order: key names and value
 * types, the structure code and its rule name, the column count and each column object, and the
 * size of the resulting request. Catalogue facts, read from the database by readCatalogueFacts,
 * let it also check pattern numbers and code-list names; when the catalogue was not read those two
 * checks are skipped. Problems are only reported, and the definition is left unchanged.
 */
#include "input/definition_check.h"

#include <QCoreApplication>
#include <QJsonArray>

#include "rows/catalogue_texts.h"
#include "input/definition.h"
#include "facts/column_rule_facts.h"
#include "facts/length_spec.h"
#include "facts/line_codes.h"
#include "facts/setup_codes.h"
#include "facts/structure_table.h"
#include "words/listing.h"

namespace {

// Gives this file's messages a tr() context named DefinitionCheck.
class DefinitionCheck {
    Q_DECLARE_TR_FUNCTIONS(DefinitionCheck)
};

// The JSON kinds a key may hold; Number accepts any JSON number, integral or not.
enum class Type { Text, Number, Boolean, Array };

struct Key {
    const char* name;
    Type type;
};

// The top-level keys a definition may have, with the type each must hold; any other key is
// reported as unknown.
const Key kDefinitionKeys[] = {
    {"codigo", Type::Text}, {"path", Type::Text},       {"funcion", Type::Text},
    {"ncolumnas", Type::Number}, {"descripcion", Type::Text}, {"columnas", Type::Array},
};
// The keys a column object may have, with their types, checked the same way.
const Key kColumnKeys[] = {
    {"lo", Type::Text},    {"cv", Type::Text},    {"ob", Type::Boolean}, {"ie", Type::Boolean}, {"ac", Type::Boolean},
    {"co", Type::Boolean}, {"pt", Type::Text},    {"pr", Type::Text},    {"fu", Type::Text},
};

// Lists every known structure code, for the message about an unknown one.
QString structureCodes()
{
    QStringList codes;
    for (const StructureFacts& structure : allStructureFacts())
        codes.append(QLatin1String(structure.code));
    return codes.join(QStringLiteral(", "));
}

QString columnRuleNames()
{
    QStringList names;
    for (const ColumnRuleFacts& rule : allColumnRules())
        names.append(QLatin1String(rule.name));
    return names.join(QStringLiteral(", "));
}

// "0, N, &N, ... and N-M with N below M"
QString lengthFormsText()
{
    QStringList notations;
    for (LengthForm form : lengthForms())
        notations.append(QLatin1String(lengthFormNotation(form)));
    return DefinitionCheck::tr("%1 with N below M").arg(listed(notations));
}

bool hasType(const QJsonValue& value, Type type)
{
    switch (type) {
    case Type::Text:
        return value.isString();
    case Type::Number:
        return value.isDouble();
    case Type::Boolean:
        return value.isBool();
    case Type::Array:
        return value.isArray();
    }
    return false;
}

QString typeName(Type type)
{
    switch (type) {
    case Type::Text:
        return DefinitionCheck::tr("a text in quotes");
    case Type::Number:
        return DefinitionCheck::tr("a number without quotes");
    case Type::Boolean:
        return DefinitionCheck::tr("true or false without quotes");
    case Type::Array:
        return DefinitionCheck::tr("a list in brackets");
    }
    return QString();
}

// Renders the wrong value for a message: texts in quotes, numbers in shortest form (5.0 shows as
// 5), and lists or objects by kind only.
QString shown(const QJsonValue& value)
{
    if (value.isString())
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isNull())
        return QStringLiteral("null");
    return value.isArray() ? DefinitionCheck::tr("a list") : DefinitionCheck::tr("an object");
}

class Checker {
public:
    Checker(const CatalogueFacts& catalogue) : catalogue_(catalogue) {}

    // problems_ accumulates, so each run adds to what earlier calls found; checkDefinition builds
    // a fresh Checker for each definition.
    QList<DefinitionProblem> run(const QJsonObject& definition)
    {
        checkKeys(definition, kDefinitionKeys, QString());
        checkStructure(definition);
        checkColumns(definition);
        checkLength(definition);
        return problems_;
    }

private:
    void add(const QString& where, const QString& text) { problems_.append({where, text}); }

    template <size_t N>
    void checkKeys(const QJsonObject& object, const Key (&keys)[N], const QString& prefix)
    {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const Key* key = nullptr;
            for (const Key& candidate : keys) {
                if (it.key() == QLatin1String(candidate.name))
                    key = &candidate;
            }
            // An unknown key gets no type check; a known key of the wrong type gets one problem
            // naming the expected form and the value found.
            if (!key) {
                QStringList names;
                for (const Key& candidate : keys)
                    names.append(QLatin1String(candidate.name));
                add(prefix + it.key(), DefinitionCheck::tr("unknown key, which the service ignores; the keys are %1")
                                           .arg(names.join(QStringLiteral(", "))));
            } else if (!hasType(it.value(), key->type)) {
                add(prefix + it.key(), DefinitionCheck::tr("must be %1, not %2").arg(typeName(key->type), shown(it.value())));
            }
        }
    }

    void checkStructure(const QJsonObject& definition)
    {
        const QJsonValue code = definition.value(QStringLiteral("codigo"));
        // The structure is only looked up for a text code, so a code of another type is reported
        // once, by checkKeys, and not again here.
        const StructureFacts* structure = code.isString() ? structureFactsByCode(code.toString()) : nullptr;
        if (code.isUndefined() || code.toString().isEmpty()) {
            // A code of another type also has an empty toString(), so this test keeps it from
            // being reported as missing as well.
            if (code.isUndefined() || code.isString())
                add(QStringLiteral("codigo"), DefinitionCheck::tr("the structure code is missing (the service refuses "
                                                             "the definition with set-up code %1)")
                                                  .arg(setupCodeText(SetupCode::NoStructureCode)));
        } else if (code.isString() && !structure) {
            add(QStringLiteral("codigo"), DefinitionCheck::tr("\"%1\" is not one of the structures: %2")
                                              .arg(code.toString(), structureCodes()));
        }
        const QJsonValue rule = definition.value(QStringLiteral("funcion"));
        if (!rule.isUndefined() && !rule.isString())
            return;  // reported as a wrong type
        const QString name = rule.toString();
        // Empty when the structure is unknown, and the hints that would name the expected rule are
        // then left out.
        const QString expected = structure ? QLatin1String(structure->ruleName) : QString();
        if (name.isEmpty()) {
            add(QStringLiteral("funcion"),
                DefinitionCheck::tr("no structure rule: the service would check the columns only and store no record%1")
                    .arg(structure ? DefinitionCheck::tr(" (give \"%1\")").arg(expected) : QString()));
        } else if (!structureFactsByRuleName(name)) {
            add(QStringLiteral("funcion"), DefinitionCheck::tr("\"%1\" is no structure rule, so no record would be checked "
                                                          "or stored; the rules are \"f\" and the structure code%2")
                                               .arg(name, structure ? DefinitionCheck::tr(", here \"%1\"").arg(expected)
                                                                    : QString()));
        } else if (structure && name != expected) {
            add(QStringLiteral("funcion"), DefinitionCheck::tr("\"%1\" is the rule of another structure; structure %2 "
                                                          "has the rule \"%3\"")
                                               .arg(name, code.toString(), expected));
        }
    }

    void checkColumns(const QJsonObject& definition)
    {
        const QJsonValue countValue = definition.value(QStringLiteral("ncolumnas"));
        const QJsonValue columnsValue = definition.value(QStringLiteral("columnas"));
        // toArray() gives an empty array when "columnas" is missing or not a list, so the count is
        // then compared with 0.
        const QJsonArray columns = columnsValue.toArray();
        if (countValue.isUndefined())
            add(QStringLiteral("ncolumnas"), DefinitionCheck::tr("the column count is missing (the service refuses the "
                                                            "definition with set-up code %1)")
                                                 .arg(setupCodeText(SetupCode::ColumnCountBelowOne)));
        else if (countValue.isDouble() && countValue.toDouble() < 1)
            add(QStringLiteral("ncolumnas"), DefinitionCheck::tr("the column count must be 1 or more"));
        else if (countValue.isDouble() && countValue.toDouble() != double(columns.size()))
            add(QStringLiteral("ncolumnas"), DefinitionCheck::tr("says %1 columns but \"columnas\" holds %2 column objects")
                                                 .arg(countValue.toDouble())
                                                 .arg(columns.size()));
        if (columnsValue.isUndefined())
            add(QStringLiteral("columnas"), DefinitionCheck::tr("the column objects are missing"));
        for (int i = 0; i < columns.size(); ++i) {
            // Places are numbered from 1, like the columns of the data file.
            const QString where = QStringLiteral("columnas[%1]").arg(i + 1);
            if (!columns.at(i).isObject()) {
                add(where, DefinitionCheck::tr("must be an object in braces, not %1").arg(shown(columns.at(i))));
                continue;
            }
            checkColumn(columns.at(i).toObject(), where + QLatin1Char('.'));
        }
    }

    void checkColumn(const QJsonObject& column, const QString& prefix)
    {
        checkKeys(column, kColumnKeys, prefix);
        const QJsonValue lo = column.value(QStringLiteral("lo"));
        // A lo of another type is left to checkKeys; only a text is parsed.
        if (lo.isUndefined())
            add(prefix + QStringLiteral("lo"), DefinitionCheck::tr("the length text is missing (the service refuses the "
                                                              "definition with set-up code %1)")
                                                   .arg(setupCodeText(SetupCode::InvalidLengthText)));
        else if (lo.isString() && !LengthSpec().parse(lo.toString()))
            add(prefix + QStringLiteral("lo"),
                DefinitionCheck::tr("\"%1\" is no length text the service reads (set-up code %2); the forms are %3")
                    .arg(lo.toString(), setupCodeText(SetupCode::InvalidLengthText), lengthFormsText()));

        const QString rule = column.value(QStringLiteral("fu")).toString();
        // A missing or empty fu means no rule and is allowed.
        if (!rule.isEmpty() && !columnRuleNamed(rule))
            add(prefix + QStringLiteral("fu"), DefinitionCheck::tr("\"%1\" is no column rule, so the column would go "
                                                              "unchecked; the rules are %2")
                                                   .arg(rule, columnRuleNames()));
        // The pattern and code-list checks need the catalogue's contents, so they are skipped when
        // it was not read.
        if (!catalogue_.read)
            return;
        const QString pattern = column.value(QStringLiteral("pt")).toString();
        if (!pattern.isEmpty()) {
            bool number = false;
            // pt is a position in the catalogue's pattern list counted from 1: with 12 patterns,
            // "0", "13" and "x" are reported and "12" passes.
            const int position = pattern.toInt(&number);
            if (!number || position < 1 || position > catalogue_.patternCount)
                add(prefix + QStringLiteral("pt"), DefinitionCheck::tr("\"%1\" is outside the catalogue's pattern list "
                                                                  "(1 to %2), so no pattern would be checked")
                                                       .arg(pattern, QString::number(catalogue_.patternCount)));
        }
        const QString group = column.value(QStringLiteral("pr")).toString();
        if (!group.isEmpty() && !catalogue_.groups.contains(group))
            add(prefix + QStringLiteral("pr"), DefinitionCheck::tr("the catalogue holds no code list \"%1\", so every "
                                                              "value would be refused (%2)")
                                                   .arg(group, QLatin1String(lineCodeText(LineCode::NotInCodeList))));
    }

    void checkLength(const QJsonObject& definition)
    {
        // The size is measured on the full request text after default column keys are dropped; the
        // problem has an empty place, so problemLine prints its text alone.
        const int bytes = validationRequest(definition).size();
        if (bytes > kMaxRequestBytes)
            add(QString(), DefinitionCheck::tr("the request would be %1 bytes long, more than the %2 the service reads "
                                          "in one piece: shorten the data file's path or the definition")
                               .arg(bytes)
                               .arg(kMaxRequestBytes));
    }

    const CatalogueFacts& catalogue_;
    QList<DefinitionProblem> problems_;
};

}  // namespace

// Keeps only what the check needs from the catalogue: whether it was read, the names of its code
// lists and the number of its patterns.
CatalogueFacts readCatalogueFacts(const QString& dbPath)
{
    const CatalogueTexts texts = readCatalogueTexts(dbPath);
    CatalogueFacts facts;
    facts.read = texts.read;
    facts.error = texts.error;
    for (auto it = texts.lists.cbegin(); it != texts.lists.cend(); ++it)
        facts.groups.insert(it.key());
    facts.patternCount = int(texts.patterns.size());
    return facts;
}

QList<DefinitionProblem> checkDefinition(const QJsonObject& definition, const CatalogueFacts& catalogue)
{
    return Checker(catalogue).run(definition);
}

QString problemLine(const DefinitionProblem& problem)
{
    // Gives, for example, "columnas[2].lo: ..." for a column problem and the bare text when the
    // place is empty.
    return problem.where.isEmpty() ? problem.text : problem.where + QStringLiteral(": ") + problem.text;
}
