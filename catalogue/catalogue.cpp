#include "catalogue/catalogue.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

ParameterGroups groups;
QStringList patterns;

const char kGroupQuery[] =
    "select cod_grupo,des_param from parametro where ind_param='C' and "
    "(cod_grupo like '%N%' or cod_grupo like '%D%' or cod_grupo like '%S%') order by cod_grupo";
const char kCodesQuery[] = "select cod_param from parametro where cod_grupo = ? and ind_param = 'D'";
const char kPatternQuery[] = "select cod_patron,exp_patron from patron order by cod_patron";

void insertGroup(const QString& group, const QString& joinedCodes)
{
    qDebug().noquote() << "insert:" << ('"' + group + '"') << "-" << ('"' + joinedCodes + '"');
    QSet<QString> codes = groups.value(group);
    for (const QString& code : joinedCodes.split(QLatin1Char(',')))
        codes.insert(code);
    groups.insert(group, codes);
}

}  // namespace

void loadCatalogue(QSqlDatabase& db)
{
    QSqlQuery groupQuery(db);
    if (!groupQuery.exec(QLatin1String(kGroupQuery))) {
        qDebug().noquote() << "Error DB: " + groupQuery.lastError().text();
        return;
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
        insertGroup(group, codes.join(QLatin1Char(',')));
    }

    QSqlQuery patternQuery(db);
    if (patternQuery.exec(QLatin1String(kPatternQuery))) {
        while (patternQuery.next())
            patterns.append(patternQuery.value(1).toString());
    }
}

void clearCatalogue()
{
    groups.clear();
    patterns.clear();
}

const ParameterGroups& parameterGroups()
{
    return groups;
}

const QStringList& patternList()
{
    return patterns;
}

QString patternAt(int number)
{
    if (number < 1 || number > patterns.size())
        return QString();
    return patterns.at(number - 1);
}

bool groupContains(const QString& group, const QString& value)
{
    const ParameterGroups& all = groups;
    const auto it = all.constFind(group);
    return it != all.constEnd() && it->contains(value);
}

bool groupContainsOrEmpty(const QString& group, const QString& value)
{
    return value.isEmpty() || groupContains(group, value);
}
