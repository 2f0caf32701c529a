#pragma once
// The result of every column rule and structure rule.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// Findings in the order they were added. A coded finding is a map with
// "cod" (QString), "col" (int), "tipDoc", "numDoc", "codPais" (QString);
// a free-text finding is {"cod": 666, "des": text, "col": col}.
// Copies share their data (Qt's implicit sharing).
struct ErrorList {
    QVariantList findings;
    QVariantList attributes;  // summary attributes {"atrib", "valor"}
    int count = 0;

    bool hasErrors() const { return count > 0; }
    bool hasAttributes() const { return !attributes.isEmpty(); }
};

// Appends a coded finding reported on column `col` (1-based; 0 = the line).
void addError(ErrorList& errors, const QString& code, int col, const QString& tipDoc,
              const QString& numDoc, const QString& codPais);
// addError with column 0.
void addDocError(ErrorList& errors, const QString& code, const QString& tipDoc,
                 const QString& numDoc, const QString& codPais);
// Appends a free-text finding with code 666.
void addTextError(ErrorList& errors, const QString& text, int col);
