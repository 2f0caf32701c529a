/*
 * Builds a Catalogue from three queries (group names, each group's codes, then patterns) and keeps
 * one process-wide copy that setServiceCatalogue replaces and serviceCatalogue returns by
 * reference. Callers set it before reading, and a reference taken earlier sees later replacements.
 */
#include "catalogue/catalogue.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "facts/catalogue_queries.h"

namespace {

Catalogue serviceWide;

}  // namespace

QString Catalogue::patternAt(int number) const
{
    // Patterns are numbered from 1, so number 1 reads index 0; zero, negative or past-the-end
    // numbers give a null string.
    if (number < 1 || number > patterns_.size())
        return QString();
    return patterns_.at(number - 1);
}

void Catalogue::addCodes(const QString& group, const QStringList& codes)
{
    QSet<QString>& set = groups_[group];
    for (const QString& code : codes)
        set.insert(code);
    GroupCodes& codesByName = byName_[group];
    codesByName.texts = set;
    // The Latin-1 set is rebuilt from the whole merged set on every call. Codes that do not
    // survive the Latin-1 round trip stay only in texts.
    codesByName.latin1.clear();
    for (const QString& code : set) {
        const QByteArray latin1 = code.toLatin1();
        if (QString::fromLatin1(latin1) == code)
            codesByName.latin1.insert(latin1);
    }
}

Catalogue loadCatalogue(QSqlDatabase& db)
{
    Catalogue catalogue;
    QSqlQuery groupQuery(db);
    if (!groupQuery.exec(QLatin1String(kCatalogueGroupQuery))) {
        qDebug().noquote() << "Error DB: " + groupQuery.lastError().text();
        // A failed group query returns the empty catalogue, without patterns either.
        return catalogue;
    }
    QStringList groupCodes;
    while (groupQuery.next())
        groupCodes.append(groupQuery.value(0).toString());

    for (const QString& group : groupCodes) {
        qDebug().noquote() << "Grupo:" << ('"' + group + '"');
        QSqlQuery codesQuery(db);
        codesQuery.prepare(QLatin1String(kCatalogueCodesQuery));
        codesQuery.addBindValue(group);
        // A group whose code query fails is skipped and gets no entry at all.
        if (!codesQuery.exec())
            continue;
        QStringList codes;
        while (codesQuery.next())
            codes.append(codesQuery.value(0).toString());
        const QString joined = codes.join(QLatin1Char(','));
        qDebug().noquote() << "insert:" << ('"' + group + '"') << "-" << ('"' + joined + '"');
        // Codes travel joined by "," and are split again, so a code that
        // holds a comma becomes two codes and a group without codes holds "".
        catalogue.addCodes(group, joined.split(QLatin1Char(',')));
    }

    QSqlQuery patternQuery(db);
    // A failed pattern query leaves patterns empty but keeps the groups already loaded.
    if (patternQuery.exec(QLatin1String(kCataloguePatternQuery))) {
        while (patternQuery.next())
            catalogue.addPattern(patternQuery.value(1).toString());
    }
    return catalogue;
}

const Catalogue& serviceCatalogue()
{
    return serviceWide;
}

void setServiceCatalogue(const Catalogue& catalogue)
{
    serviceWide = catalogue;
}
