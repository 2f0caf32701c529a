/*
 * Builds the 64 placeholder names on the first call and returns references to them after that.
 */
#include "rules/sql_params.h"

#include <array>

namespace {

constexpr int kNames = 64;

std::array<QString, kNames> buildNames()
{
    std::array<QString, kNames> names;
    for (int i = 0; i < kNames; ++i)
        names[i] = QStringLiteral(":param") + QString::number(i);
    return names;
}

}  // namespace

const QString& paramName(int i)
{
    static const std::array<QString, kNames> names = buildNames();  // thread-safe initialisation
    // at() throws std::out_of_range for i outside 0 to 63.
    return names.at(size_t(i));
}
