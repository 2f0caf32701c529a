#pragma once
// The structure rules, one per record structure, each in its own file named
// by its structure code. All have the StructureRule signature.

#include "rules/rule_registry.h"

class QSqlQuery;

#define OVANZA_STRUCTURE_RULE(name)                                                   \
    ErrorList name(const QList<ColumnDef>& columns, const QVariantMap& record,       \
                   QSqlQuery& insert, const EmployerValues& employer)

OVANZA_STRUCTURE_RULE(f010400);
OVANZA_STRUCTURE_RULE(f010500);
OVANZA_STRUCTURE_RULE(f010600);
OVANZA_STRUCTURE_RULE(f010900);
OVANZA_STRUCTURE_RULE(f011000);
OVANZA_STRUCTURE_RULE(f011100);
OVANZA_STRUCTURE_RULE(f011700);
OVANZA_STRUCTURE_RULE(f012300);
OVANZA_STRUCTURE_RULE(f012900);
OVANZA_STRUCTURE_RULE(f013000);
OVANZA_STRUCTURE_RULE(f013100);

// The eleven names a structure definition can give in "funcion", in table order.
extern const NamedRule<StructureRule> kStructureRules[11];
