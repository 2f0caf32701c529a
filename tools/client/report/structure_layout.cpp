/*
 * Turns a structure definition into the layout a person reads, one column per entry of its
 * "columnas" array, numbered from 1 by position. Names and the records text come from the
 * structure table when the code is known and stay empty otherwise. Length words appear only when
 * "lo" parses. Code list names and patterns come from the catalogue, and a pattern is looked up
 * only when the catalogue was read.
 */
#include "report/structure_layout.h"

#include <QJsonArray>

#include "facts/length_spec.h"
#include "facts/structure_table.h"
#include "report/expected_texts.h"
#include "words/explanations.h"
#include "words/pattern_words.h"

StructureLayout structureLayout(const QString& structureCode, const QJsonObject& definition,
                                const CatalogueTexts& catalogue, Language language)
{
    StructureLayout layout;
    layout.structureCode = structureCode;
    const StructureFacts* facts = structureFactsByCode(structureCode);
    if (facts)
        layout.records = inLanguage(facts->records, language);
    const QJsonArray columns = definition.value(QStringLiteral("columnas")).toArray();
    for (int i = 0; i < columns.size(); ++i) {
        const QJsonObject column = columns.at(i).toObject();
        LayoutColumn shown;
        shown.number = i + 1;
        const Words* name = facts ? facts->columnName(shown.number) : nullptr;
        shown.name = name ? inLanguage(*name, language) : QString();
        shown.length = column.value(QStringLiteral("lo")).toString();
        LengthSpec length;
        // When "lo" does not parse, the text is kept as written and lengthWords stays empty.
        if (length.parse(shown.length))
            shown.lengthWords = lengthInWords(length, language);
        shown.required = column.value(QStringLiteral("ob")).toBool();
        shown.codeList = column.value(QStringLiteral("pr")).toString().trimmed();
        if (!shown.codeList.isEmpty())
            shown.codeListName = catalogue.lists.value(shown.codeList).name;
        // An unread catalogue leaves the pattern empty, and so also its words.
        if (catalogue.read)
            shown.pattern = catalogue.pattern(column.value(QStringLiteral("pt")).toString());
        if (!shown.pattern.isEmpty())
            shown.patternWords = patternInWords(shown.pattern, language);
        layout.columns.append(shown);
    }
    return layout;
}
