/*
 * Builds request texts by joining codes and fields with "|": carriedDateRequest("7", 3) gives
 * "195|7|3".
 */
#include "facts/protocol.h"

namespace protocol {

QString text(std::string_view code)
{
    // The view's size is passed, so the code needs no terminating zero.
    return QString::fromLatin1(code.data(), qsizetype(code.size()));
}

QString numberedRequest(std::string_view code, const QString& number)
{
    return text(code) + QLatin1Char('|') + number;
}

QString carriedDateRequest(const QString& number, int processNumber)
{
    return numberedRequest(kCarriedDate, number) + QLatin1Char('|') + QString::number(processNumber);
}

}  // namespace protocol
