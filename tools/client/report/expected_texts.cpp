/*
 * Turns a finding into words saying what its field must hold, in English or Spanish. The words
 * come from the structure definition's columns, a catalogue of code lists and patterns, rule
 * parameters, and a few values from the finding's own line. forFinding finds the finding's entry
 * and which line column, if any, decides its text, then asks textFor, which either returns a
 * cached text or calls resolve to choose the wording by the entry's expected kind. Three caches
 * share the work: last_ for a run of identical findings, fixed_ for texts that depend only on code
 * and column, and byLine_ for texts that also depend on a deciding value.
 */
#include "report/expected_texts.h"

#include "facts/rule_parameters.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>

#include "words/pattern_words.h"

namespace {

bool spanish(Language language)
{
    return language == Language::Spanish;
}

// "1 character", "2 characters"
QString characters(int n, Language language)
{
    // Singular and plural forms, and digits and decimals follow the same pattern.
    if (spanish(language))
        return n == 1 ? QStringLiteral("1 carácter") : QStringLiteral("%1 caracteres").arg(n);
    return n == 1 ? QStringLiteral("1 character") : QStringLiteral("%1 characters").arg(n);
}

QString digits(int n, Language language)
{
    if (spanish(language))
        return n == 1 ? QStringLiteral("1 dígito") : QStringLiteral("%1 dígitos").arg(n);
    return n == 1 ? QStringLiteral("1 digit") : QStringLiteral("%1 digits").arg(n);
}

QString decimals(int n, Language language)
{
    if (spanish(language))
        return n == 1 ? QStringLiteral("1 decimal") : QStringLiteral("%1 decimales").arg(n);
    return n == 1 ? QStringLiteral("1 decimal") : QStringLiteral("%1 decimals").arg(n);
}

QString upTo(const QString& what, Language language)
{
    return (spanish(language) ? QStringLiteral("hasta %1") : QStringLiteral("up to %1")).arg(what);
}

QString both(const QString& first, const QString& second, Language language)
{
    return (spanish(language) ? QStringLiteral("%1 y %2") : QStringLiteral("%1 and %2")).arg(first, second);
}

// "01 DOC. NACIONAL DE IDENTIDAD (DNI); 04 ...; and 3 more"
QString namedCodes(const QList<QPair<QString, QString>>& codes, Language language)
{
    QStringList named;
    // Codes after the first kNamedCodes are only counted, and a code with an empty description is
    // shown alone.
    for (int i = 0; i < codes.size() && i < kNamedCodes; ++i) {
        const QString& description = codes.at(i).second;
        named.append(description.isEmpty() ? codes.at(i).first : codes.at(i).first + QLatin1Char(' ') + description);
    }
    QString text = named.join(QStringLiteral("; "));
    if (codes.size() > kNamedCodes)
        text += (spanish(language) ? QStringLiteral("; y %1 más") : QStringLiteral("; and %1 more"))
                    .arg(codes.size() - kNamedCodes);
    return text;
}

// The labour regimes a private employer may report, by its company size.
QStringList labourRegimesOfSize(CompanySize size)
{
    QStringList regimes;
    // The rule parameters hold plain byte strings, which are read here as Latin-1.
    for (const std::string_view regime : rule_parameters::labourRegimesOf(size))
        regimes.append(QString::fromLatin1(regime.data(), qsizetype(regime.size())));
    return regimes;
}

// The length text ("8", "&11", "5-9") of a document type's number; empty
// for a type without a length of its own.
QString documentNumberLengthText(int type)
{
    // The first rule for the type wins. Equal bounds give "8", a zero minimum gives "&11", and
    // other bounds give "5-9"; documentNumberLengthExpected passes these texts to
    // LengthSpec::parse.
    for (const rule_parameters::DocumentNumberLength& rule : rule_parameters::kDocumentNumberLengths) {
        if (rule.type != type)
            continue;
        if (rule.minLength == rule.maxLength)
            return QString::number(rule.maxLength);
        if (rule.minLength == 0)
            return QStringLiteral("&%1").arg(rule.maxLength);
        return QStringLiteral("%1-%2").arg(rule.minLength).arg(rule.maxLength);
    }
    return QString();
}

// "13 or 20", "10, 14 or 20"
QString alternatives(const QList<int>& numbers, Language language)
{
    QStringList texts;
    for (int n : numbers)
        texts.append(QString::number(n));
    // The last number is joined with "or" and the rest with commas: {10, 14, 20} gives "10, 14 or
    // 20".
    const QString last = texts.takeLast();
    return texts.join(QStringLiteral(", ")) + (spanish(language) ? QStringLiteral(" o ") : QStringLiteral(" or "))
        + last;
}

}  // namespace

QString lengthInWords(const LengthSpec& spec, Language language)
{
    const bool es = spanish(language);
    // Each length form has its own wording. Invalid gives an empty text, which lengthText and
    // requiredText treat as no length to show.
    switch (spec.form) {
    case LengthForm::Invalid:
        return QString();
    case LengthForm::Any:
        return es ? QStringLiteral("cualquier longitud") : QStringLiteral("any length");
    case LengthForm::Exact:
        return (es ? QStringLiteral("exactamente %1") : QStringLiteral("exactly %1"))
            .arg(characters(spec.len, language));
    case LengthForm::AtMost:
        return upTo(characters(spec.len, language), language);
    case LengthForm::DigitsAndDecimals:
        // Digits and decimals are combined, so len 8 and dec 2 read "8 digits and 2 decimals".
        return both(digits(spec.len, language), decimals(spec.dec, language), language);
    case LengthForm::AtMostDigitsAndDecimals:
        return both(upTo(digits(spec.len, language), language), decimals(spec.dec, language), language);
    case LengthForm::AtMostDigitsAtMostDecimals:
        return both(upTo(digits(spec.len, language), language), upTo(decimals(spec.dec, language), language), language);
    case LengthForm::DigitsAtMostDecimals:
        return both(digits(spec.len, language), upTo(decimals(spec.dec, language), language), language);
    case LengthForm::Range:
        return es ? QStringLiteral("de %1 a %2 caracteres").arg(spec.min).arg(spec.max)
                  : QStringLiteral("%1 to %2 characters").arg(spec.min).arg(spec.max);
    }
    return QString();
}

QString codeListInWords(const CatalogueTexts& catalogue, const QString& group, Language language)
{
    const auto list = catalogue.lists.constFind(group);
    // A missing group, or one with no codes, still yields a sentence that names the group, so the
    // reader sees which list the rule asks for.
    if (list == catalogue.lists.constEnd() || list->codes.isEmpty())
        return spanish(language) ? QStringLiteral("un código de la lista %1 (el catálogo no la tiene)").arg(group)
                                 : QStringLiteral("a code of list %1 (the catalogue has none)").arg(group);
    const QString name = list->name.isEmpty() ? group : QStringLiteral("%1 (%2)").arg(group, list->name);
    return (spanish(language) ? QStringLiteral("un código de la lista %1: %2")
                              : QStringLiteral("a code of list %1: %2"))
        .arg(name, namedCodes(list->codes, language));
}

QString someCodesInWords(const CatalogueTexts& catalogue, const QString& group, const QStringList& codes,
                         Language language)
{
    // value() gives an empty list for an unknown group, in which case every code is shown without
    // a description.
    const CodeList list = catalogue.lists.value(group);
    QList<QPair<QString, QString>> described;
    for (const QString& code : codes) {
        const auto found = std::find_if(list.codes.cbegin(), list.codes.cend(),
                                        [&code](const QPair<QString, QString>& entry) { return entry.first == code; });
        described.append({code, found == list.codes.cend() ? QString() : found->second});
    }
    // A single code is named directly, without the "one of the codes" lead.
    if (described.size() == 1)
        return namedCodes(described, language);
    return (spanish(language) ? QStringLiteral("uno de estos códigos: %1") : QStringLiteral("one of the codes: %1"))
        .arg(namedCodes(described, language));
}

ExpectedTexts::ExpectedTexts(const QString& structureCode, const QJsonObject& definition,
                             const CatalogueTexts& catalogue, CompanySize companySize, Language language,
                             const std::optional<CarriedDate>& carried)
    : structureCode_(structureCode),
      fieldCount_(definition.value(QStringLiteral("ncolumnas")).toInt()),
      catalogue_(catalogue),
      companySize_(companySize),
      language_(language),
      carried_(carried)
{
    // The "columnas" array is taken in column order, so columns_[0] holds column 1. "lo" is the
    // length text, "pt" a pattern name looked up in the catalogue, and "pr" the code-list group.
    for (const QJsonValue& value : definition.value(QStringLiteral("columnas")).toArray()) {
        const QJsonObject object = value.toObject();
        Column column;
        column.length.parse(object.value(QStringLiteral("lo")).toString());
        column.pattern = catalogue.pattern(object.value(QStringLiteral("pt")).toString());
        column.group = object.value(QStringLiteral("pr")).toString();
        // The pattern is anchored, so valueFitsPattern accepts only a value that matches in full,
        // not one that merely contains a match.
        if (!column.pattern.isEmpty())
            column.wholeValue.setPattern(QRegularExpression::anchoredPattern(column.pattern));
        columns_.append(column);
    }
}

ExpectedTexts::Column ExpectedTexts::columnAt(int column) const
{
    // A column number outside 1..columns_.size() gives an empty Column, so the texts built from it
    // come out empty.
    return column >= 1 && column <= columns_.size() ? columns_.at(column - 1) : Column();
}

QString ExpectedTexts::forFinding(const QString& code, int column, const QStringList& fields)
{
    // A code with no text entry for this structure and column gets no expected text.
    const FindingText* entry = findingTextOf(code, structureCode_, column);
    if (!entry)
        return QString();
    // The column of the line whose value decides the text, for the kinds
    // that look at the line: the finding's own value, the document type,
    // the area code, the bank or the form of education.
    int deciding = 0;
    // Any other kind leaves deciding at 0, so its text depends only on code and column and can be
    // kept for good in fixed_.
    switch (entry->expected.kind) {
    case ExpectedKind::ColumnPatternElse: deciding = column; break;
    case ExpectedKind::DocumentNumberLength: deciding = 1; break;
    case ExpectedKind::LandlineDigits: deciding = 10; break;
    case ExpectedKind::AccountLengthOfBank:
    case ExpectedKind::InstitutionList: deciding = 4; break;
    default: break;
    }
    // Findings come in runs of the same code, column and deciding value.
    const QString decidingValue = deciding == 0 ? QString() : fields.value(deciding - 1);
    // Consecutive findings with the same code, column and deciding value reuse the last text
    // without a map lookup.
    if (last_.text && column == last_.column && code == last_.code && decidingValue == last_.decidingValue)
        return *last_.text;
    last_.code = code;
    last_.column = column;
    last_.decidingValue = decidingValue;
    // last_.text is cleared before resolving, so last_ never pairs the new key with the previous
    // text.
    last_.text.reset();
    const QString text = textFor(*entry, code, column, deciding, fields);
    last_.text = text;
    return text;
}

QString ExpectedTexts::textFor(const FindingText& entry, const QString& code, int column, int deciding,
                               const QStringList& fields)
{
    // Texts that no line value decides are stored in fixed_ once per code and column and are never
    // evicted.
    if (deciding == 0) {
        const QPair<QString, int> key(code, column);
        auto known = fixed_.constFind(key);
        if (known == fixed_.constEnd())
            known = fixed_.insert(key, resolve(entry.expected, column, fields));
        return *known;
    }
    // Line-decided texts are keyed by code, column and the raw deciding value; code E31 on column
    // 5 with 11 in the deciding field gives "E31|5|11".
    const QString key = QStringLiteral("%1|%2|%3").arg(code).arg(column).arg(fields.value(deciding - 1));
    const auto known = byLine_.constFind(key);
    if (known != byLine_.constEnd())
        return *known;
    const QString text = resolve(entry.expected, column, fields);
    // Once kRememberedLineTexts entries are stored, further texts are computed each time and not
    // added, which bounds the size of the cache.
    if (byLine_.size() < kRememberedLineTexts)
        byLine_.insert(key, text);
    return text;
}

namespace {

// A field of the line by its column number, without surrounding blanks.
QString fieldOf(const QStringList& fields, int column)
{
    // value() yields an empty string past the end of the line, and trimming keeps it empty.
    return fields.value(column - 1).trimmed();
}

// The length of the document number that the document type in column 1 asks for.
QString documentNumberLengthExpected(const QStringList& fields, Language language)
{
    // A type that is not a number gives 0 through toInt, and a type with no length rule gives an
    // empty text.
    const QString text = documentNumberLengthText(fieldOf(fields, 1).toInt());
    if (text.isEmpty())
        return QString();
    LengthSpec length;
    length.parse(text);
    return (spanish(language) ? QStringLiteral("%1 (tipo de documento %2)") : QStringLiteral("%1 (document type %2)"))
        .arg(lengthInWords(length, language), fieldOf(fields, 1));
}

// The digits of a landline number after the area code in column 10.
QString landlineDigitsExpected(const QStringList& fields, Language language)
{
    const QString area = fieldOf(fields, 10);
    // Area code "1" asks for 7 digits and any other area code for 6, so "1" reads "7 digits (area
    // code 1)".
    return (spanish(language) ? QStringLiteral("%1 (código de larga distancia %2)")
                              : QStringLiteral("%1 (area code %2)"))
        .arg(digits(area == QLatin1String("1") ? 7 : 6, language), area);
}

// The account lengths of the bank in column 4.
QString accountLengthExpected(const QStringList& fields, Language language)
{
    // The bank field is compared untrimmed, unlike the fieldOf lookups, and a bank with no
    // matching entry gives an empty text.
    const QString bank = fields.value(3);
    for (const rule_parameters::BankAccountLengths& entry : rule_parameters::kBankAccountLengths) {
        if (bank == QLatin1String(entry.bank.data(), qsizetype(entry.bank.size())))
            return (spanish(language) ? QStringLiteral("%1 caracteres (banco %2)")
                                      : QStringLiteral("%1 characters (bank %2)"))
                .arg(alternatives(QList<int>(entry.lengths, entry.lengths + entry.count), language), bank);
    }
    return QString();
}

// The institutions of the form of education in column 4.
QString institutionListExpected(const CatalogueTexts& catalogue, const QStringList& fields, Language language)
{
    const int form = fieldOf(fields, 4).toInt();
    // Form 11 uses list D13 and form 13 uses list D14; any other form gets a sentence saying it
    // has no list.
    if (form == 11 || form == 13)
        return codeListInWords(catalogue, form == 11 ? QStringLiteral("D13") : QStringLiteral("D14"), language);
    return spanish(language)
               ? QStringLiteral("ninguna institución: la forma de educación %1 no tiene lista (11: lista D13; 13: "
                                "lista D14)")
                     .arg(fieldOf(fields, 4))
               : QStringLiteral("no institution: education form %1 has no list (11: list D13; 13: list D14)")
                     .arg(fieldOf(fields, 4));
}

}  // namespace

QString ExpectedTexts::resolve(const Expected& expected, int column, const QStringList& fields) const
{
    switch (expected.kind) {
    case ExpectedKind::None:
        return QString();
    case ExpectedKind::Fixed:
        return fixedWords(expected, column);
    case ExpectedKind::CodeList:
        return codeListInWords(catalogue_, QLatin1String(expected.group), language_);
    case ExpectedKind::SomeCodes:
        // The codes are one space-separated Latin-1 text, split with empty parts skipped.
        return someCodesInWords(catalogue_, QLatin1String(expected.group),
                                QString::fromLatin1(expected.codes).split(QLatin1Char(' '), Qt::SkipEmptyParts),
                                language_);
    case ExpectedKind::ColumnLength:
        return lengthText(column, expected.minimum);
    case ExpectedKind::ColumnPattern:
        return patternText(column);
    case ExpectedKind::ColumnPatternElse:
        // When the field's own value fits the column pattern, or the column has no pattern, the
        // entry's fixed words are used; otherwise the pattern is described.
        return valueFitsPattern(column, fields.value(column - 1)) ? fixedWords(expected, column) : patternText(column);
    case ExpectedKind::ColumnCodeList:
        return columnCodeListText(column);
    case ExpectedKind::RequiredValue:
        return requiredText(column);
    case ExpectedKind::RealDate:
        return spanish(language_) ? QStringLiteral("una fecha real, dd/mm/aaaa") : QStringLiteral("a real date, dd/mm/yyyy");
    case ExpectedKind::FieldCount:
        // fieldCount_ comes from "ncolumnas" and is 0 when the definition lacks it.
        return spanish(language_) ? QStringLiteral("%1 campos, cada uno terminado en «|»").arg(fieldCount_)
                                  : QStringLiteral("%1 fields, each ending with \"|\"").arg(fieldCount_);
    case ExpectedKind::DocumentNumberLength:
        return documentNumberLengthExpected(fields, language_);
    case ExpectedKind::LandlineDigits:
        return landlineDigitsExpected(fields, language_);
    case ExpectedKind::AccountLengthOfBank:
        return accountLengthExpected(fields, language_);
    case ExpectedKind::LabourRegimeOfSize:
        // The regimes come from the company size given at construction and are described from
        // catalogue list N33.
        return someCodesInWords(catalogue_, QStringLiteral("N33"), labourRegimesOfSize(companySize_), language_);
    case ExpectedKind::InstitutionList:
        return institutionListExpected(catalogue_, fields, language_);
    case ExpectedKind::CarriedPeriodStart: {
        // Without a carried date, or when its text is empty, the entry's fixed words are shown
        // instead.
        const QString onOrAfter = carried_ ? onOrAfterCarriedDateText(*carried_) : QString();
        return onOrAfter.isEmpty() ? fixedWords(expected, column) : onOrAfter;
    }
    }
    return QString();
}

QString ExpectedTexts::fixedWords(const Expected& expected, int column) const
{
    // The entry carries both languages as UTF-8, and the chosen one goes through withColumnNames
    // with this structure and column.
    return withColumnNames(QString::fromUtf8(spanish(language_) ? expected.es : expected.en), structureCode_, column,
                           language_);
}

QString ExpectedTexts::columnCodeListText(int column) const
{
    const QString group = columnAt(column).group;
    return group.isEmpty() ? QString() : codeListInWords(catalogue_, group, language_);
}

QString ExpectedTexts::lengthText(int column, int minimum) const
{
    const LengthSpec& length = columnAt(column).length;
    // Without a minimum, the column's own length is described as it is.
    if (minimum <= 0)
        return lengthInWords(length, language_);
    // A rule that demands a minimum on top of the column's length text.
    LengthSpec combined;
    // An upper bound above the minimum becomes a range. "up to 11" with minimum 8 gives the text
    // "8-11", and a range 5-20 with minimum 8 gives "8-20".
    if (length.form == LengthForm::AtMost && length.len > minimum)
        combined.parse(QStringLiteral("%1-%2").arg(minimum).arg(length.len));
    else if (length.form == LengthForm::Range && length.max > minimum)
        combined.parse(QStringLiteral("%1-%2").arg(std::max(minimum, length.min)).arg(length.max));
    // When neither case produced a parsed length, the minimum is stated before the column's
    // length. For example, "up to 6" with minimum 8 reads "at least 8 characters; up to 6
    // characters".
    if (combined.form != LengthForm::Invalid)
        return lengthInWords(combined, language_);
    const QString atLeast = (spanish(language_) ? QStringLiteral("al menos %1") : QStringLiteral("at least %1"))
                                .arg(characters(minimum, language_));
    const QString words = lengthInWords(length, language_);
    return words.isEmpty() ? atLeast : atLeast + QStringLiteral("; ") + words;
}

QString ExpectedTexts::patternText(int column) const
{
    const QString pattern = columnAt(column).pattern;
    return pattern.isEmpty() ? QString() : patternInWords(pattern, language_);
}

QString ExpectedTexts::requiredText(int column) const
{
    QStringList parts;
    // Any-length columns add no length part, so their text is "a value (required)" plus any
    // pattern.
    const QString length = columnAt(column).length.form == LengthForm::Any ? QString() : lengthText(column, 0);
    if (!length.isEmpty())
        parts.append(length);
    const QString pattern = patternText(column);
    if (!pattern.isEmpty())
        parts.append(pattern);
    const QString value
        = spanish(language_) ? QStringLiteral("un valor (obligatorio)") : QStringLiteral("a value (required)");
    return parts.isEmpty() ? value : value + QStringLiteral(": ") + parts.join(QStringLiteral("; "));
}

bool ExpectedTexts::valueFitsPattern(int column, const QString& value) const
{
    const Column& definition = columns_.value(column - 1);
    // A column with no pattern, or a number outside the columns, accepts every value; otherwise
    // the untrimmed value is matched against the anchored pattern.
    return definition.pattern.isEmpty() || definition.wholeValue.match(value).hasMatch();
}
