#pragma once
// The texts of an installation's catalogue that a person needs to read a
// finding: the patterns, and the code lists with their names and the
// description of every code (des_param), as the service loads them.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct CodeList {
    QString name;                            // the list's own description, such as "Régimen laboral"
    QList<QPair<QString, QString>> codes;    // code and description, in code order
};

struct CatalogueTexts {
    bool read = false;
    QString error;                  // why the database could not be read
    QStringList patterns;           // a definition's pattern number 1 is the first
    QHash<QString, CodeList> lists; // by group code; only the lists the service loads

    // The pattern of a definition's "pt" text ("1" is the first); empty
    // when the text names none.
    QString pattern(const QString& number) const;
};

// Reads the patterns and the code lists from the catalogue database at
// `dbPath`, read only, with the queries the service runs at start-up.
CatalogueTexts readCatalogueTexts(const QString& dbPath);
