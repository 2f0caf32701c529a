#include "catalogue/catalogue.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

Catalogue serviceWide;

const char kGroupQuery[] =
    "select cod_grupo,des_param from parametro where ind_param='C' and "
    "(cod_grupo like '%N%' or cod_grupo like '%D%' or cod_grupo like '%S%') order by cod_grupo";
const char kCodesQuery[] = "select cod_param from parametro where cod_grupo = ? and ind_param = 'D'";
const char kPatternQuery[] = "select cod_patron,exp_patron from patron order by cod_patron";

}  // namespace

QString Catalogue::patternAt(int number) const
{
    if (number < 1 || number > patterns_.size())
        return QString();
    return patterns_.at(number - 1);
}

void Catalogue::addCodes(const QString& group, const QStringList& codes)
{
    QSet<QString>& set = groups_[group];
    for (const QString& code : codes)
        set.insert(code);
}

Catalogue loadCatalogue(QSqlDatabase& db)
{
    Catalogue catalogue;
    QSqlQuery groupQuery(db);
    if (!groupQuery.exec(QLatin1String(kGroupQuery))) {
        qDebug().noquote() << "Error DB: " + groupQuery.lastError().text();
        return catalogue;
    }
    QStringList groupCodes;
    while (groupQuery.next())
        groupCodes.append(groupQuery.value(0).toString());

    for (const QString& group : groupCodes) {
        qDebug().noquote() << "Grupo:" << ('"' + group + '"');
        QSqlQuery codesQuery(db);
        codesQuery.prepare(QLatin1String(kCodesQuery));
        codesQuery.addBindValue(group);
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
    if (patternQuery.exec(QLatin1String(kPatternQuery))) {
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
