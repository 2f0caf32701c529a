#pragma once
// What the field of a finding must hold, in words: derived from the
// definition and the catalogue that the validation used (a column's
// length text, pattern and code list), from the table of explanations (what
// a structure rule demands), and for a few rules from the finding's own line
// (the document type, the bank, the area code).

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <optional>
#include <QStringList>

#include "rows/catalogue_texts.h"
#include "words/carried_date.h"
#include "words/explanations.h"
#include "facts/employer.h"
#include "facts/length_spec.h"

// A length text in words: "exactly 2 characters", "up to 15 characters",
// "8 digits and 2 decimals", "3 to 10 characters"; empty for a text that
// is no length.
QString lengthInWords(const LengthSpec& spec, Language language);

// At most this many codes of a list are named; the rest are counted.
constexpr int kNamedCodes = 12;

// "a code of list N33 (Régimen laboral): 01 PRIVADO GENERAL; ...; and 11
// more": the list's codes with their descriptions.
QString codeListInWords(const CatalogueTexts& catalogue, const QString& group, Language language);
// "one of the codes: 01 DOC. NACIONAL DE IDENTIDAD (DNI); 04 ...": `codes`,
// each with its description in list `group` when the list holds it.
QString someCodesInWords(const CatalogueTexts& catalogue, const QString& group, const QStringList& codes,
                         Language language);

class ExpectedTexts {
public:
    // `carried`: the date the run compared 013100 affiliation dates with,
    // when the service told it.
    ExpectedTexts(const QString& structureCode, const QJsonObject& definition, const CatalogueTexts& catalogue,
                  CompanySize companySize, Language language,
                  const std::optional<CarriedDate>& carried = std::nullopt);

    // What the field of a finding with `code` on `column` must hold; `fields`
    // are its line's fields (the text between the bars). Empty when there
    // is nothing brief to say.
    QString forFinding(const QString& code, int column, const QStringList& fields);

private:
    struct Column {
        LengthSpec length;
        QString pattern;  // the catalogue's pattern named by "pt"
        QRegularExpression wholeValue;  // the pattern, matching a whole value
        QString group;    // "pr"
    };

    // The text of `entry`, remembered by code and column, or with the
    // deciding column's value when `deciding` is not 0.
    QString textFor(const FindingText& entry, const QString& code, int column, int deciding,
                    const QStringList& fields);
    QString resolve(const Expected& expected, int column, const QStringList& fields) const;
    // The entry's own words, with the column names put in.
    QString fixedWords(const Expected& expected, int column) const;
    // The codes of the column's group ("pr"); empty without one.
    QString columnCodeListText(int column) const;
    QString lengthText(int column, int minimum) const;
    QString patternText(int column) const;
    QString requiredText(int column) const;
    bool valueFitsPattern(int column, const QString& value) const;
    Column columnAt(int column) const;

    QString structureCode_;
    QList<Column> columns_;
    int fieldCount_ = 0;
    const CatalogueTexts& catalogue_;
    CompanySize companySize_;
    Language language_;
    std::optional<CarriedDate> carried_;
    // Texts that depend on the code and column only, and (a bounded number
    // of) those that depend on one value of the line too.
    static constexpr int kRememberedLineTexts = 10000;
    QHash<QPair<QString, int>, QString> fixed_;
    QHash<QString, QString> byLine_;
    // The text of the last finding, for the next one of the same run.
    struct LastText {
        QString code;
        int column = 0;
        QString decidingValue;
        std::optional<QString> text;
    };
    LastText last_;
};
