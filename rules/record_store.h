#pragma once
// Storing an accepted record through a structure's prepared INSERT.

#include <QSqlQuery>
#include <QVariantList>

#include "rules/error_list.h"

// Binds `values` to the statement's parameters by position (works for named
// and positional placeholders) and executes it. A failed execution adds a
// free-text finding with the database's error text on column 0.
void storeRecord(ErrorList& errors, QSqlQuery& insert, const QVariantList& values);
