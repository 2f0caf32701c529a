#pragma once
// Binding values to prepared statements by placeholder name.
//
// Qt's bind-by-position builds a placeholder name with QString::arg on every
// call; binding by name looks the placeholder up instead. The names
// ":param0" .. ":param63" are built once per process.

#include <QString>

// ":param<i>" for 0 <= i < 64.
const QString& paramName(int i);
