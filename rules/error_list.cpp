/*
 * Appends findings to an ErrorList as maps, with the document fields or, for free text, a
 * description; count grows by one with each append.
 */
#include "rules/error_list.h"

void addError(ErrorList& errors, const QString& code, int col, const QString& tipDoc,
              const QString& numDoc, const QString& codPais)
{
    QVariantMap finding;
    finding.insert(QStringLiteral("cod"), code);
    finding.insert(QStringLiteral("col"), col);
    finding.insert(QStringLiteral("tipDoc"), tipDoc);
    finding.insert(QStringLiteral("numDoc"), numDoc);
    finding.insert(QStringLiteral("codPais"), codPais);
    errors.findings.append(finding);
    ++errors.count;
}

void addDocError(ErrorList& errors, const QString& code, const QString& tipDoc,
                 const QString& numDoc, const QString& codPais)
{
    // Document findings use column 0, the line as a whole.
    addError(errors, code, 0, tipDoc, numDoc, codPais);
}

void addTextError(ErrorList& errors, const QString& text, int col)
{
    QVariantMap finding;
    // Free-text findings carry the integer code 666 instead of a text code, and no document
    // fields.
    finding.insert(QStringLiteral("cod"), 666);
    finding.insert(QStringLiteral("des"), text);
    finding.insert(QStringLiteral("col"), col);
    errors.findings.append(finding);
    ++errors.count;
}
