#pragma once
// Binds the rule names of a structure definition to functions: "fu" of a
// column names a ColumnRule, "funcion" of the definition a StructureRule.
// Both tables are fixed and read-only, so any thread may search them.

#include <QList>
#include <QString>
#include <QVariantMap>

#include "rules/error_list.h"

class ColumnDef;
class QSqlQuery;
struct EmployerValues;

// What a column rule receives: the column's value and the line's trimmed
// identity texts.
struct RuleInput {
    QString data;
    QString tipDoc;
    QString numDoc;
    QString codPais;
};

using ColumnRule = ErrorList (*)(const RuleInput& input);

// A structure rule checks one line that passed every column check. It gets
// the line's columns (values untrimmed, driver defaults applied), the record
// map ("numeroLinea", "tipDoc", "numDoc", "codPais"), the structure's
// prepared INSERT, which it binds and executes for a record it accepts, and
// the employer values that the validation copied when it started.
using StructureRule = ErrorList (*)(const QList<ColumnDef>& columns, const QVariantMap& record,
                                    QSqlQuery& insert, const EmployerValues& employer);

// One entry of a rule table: the name a definition uses, and the function
// (nullptr for a structure rule that is not built).
template <typename Function>
struct NamedRule {
    const char* name;
    Function function;
};

// The column rule registered under `name` (exact, case-sensitive), or nullptr.
ColumnRule findColumnRule(const QString& name);
// The structure rule registered under `name`, or nullptr (also for rules not built).
StructureRule findStructureRule(const QString& name);
