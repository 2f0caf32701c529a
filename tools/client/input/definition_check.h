#pragma once
// Checks a structure definition before it is sent: the service takes what
// it can read from a definition and quietly ignores or misreads the rest
// (an unknown key, a text where a boolean belongs, a rule name with a
// typo), so a definition with a problem validates without the checks it
// was meant to have.

#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

// What the installation's catalogue offers a definition: the code-list
// groups the service loads and the number of patterns.
struct CatalogueFacts {
    bool read = false;    // false: the database could not be read
    QString error;        // why not
    QSet<QString> groups;
    int patternCount = 0;
};

// Reads the groups and patterns that the service loads at start-up from
// the catalogue database at `dbPath`, read only.
CatalogueFacts readCatalogueFacts(const QString& dbPath);

struct DefinitionProblem {
    QString where;  // "funcion", "columnas[3].pt" (columns counted from 1)
    QString text;   // what is wrong, in one sentence
};

// Every problem of `definition`: unknown keys, values of the wrong JSON
// type, a structure code that is none of the eleven, a structure rule
// ("funcion") that is not the structure's, a column count that differs
// from the column objects, a length text the service refuses, an unknown
// column rule, a pattern number outside the catalogue's list, a group the
// catalogue does not hold, and a request longer than the service reads.
// Without a readable catalogue the pattern and group checks are left out.
QList<DefinitionProblem> checkDefinition(const QJsonObject& definition, const CatalogueFacts& catalogue);

// "columnas[3].pt: ..." for a message.
QString problemLine(const DefinitionProblem& problem);
