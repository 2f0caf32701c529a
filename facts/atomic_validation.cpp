/*
 * Builds the request texts of "110", "130" and "135", and reads a process number with a bounded
 * check.
 */
#include "facts/atomic_validation.h"

namespace {

// "ruc|sector||size|processNumber": the employer fields of "110" and "135".
QByteArray employerFields(const EmployerFields& employer)
{
    // For ruc "20100", sector "Sector Privado", size "Micro empresa" and 42 this gives
    // "20100|Sector Privado||Micro empresa|42", the empty field between sector and size included.
    return employer.ruc.toLatin1() + '|' + employer.sector.toLatin1() + "||" + employer.size.toLatin1() + '|'
         + QByteArray::number(employer.processNumber);
}

}  // namespace

std::optional<int> parseProcessNumber(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // The bound is tested after each digit, so the qint64 never overflows: "0042" gives 42,
        // while "2147483648" fails at its last digit.
        value = value * 10 + (c.unicode() - '0');
        if (value > kMaxProcessNumber)
            return std::nullopt;
    }
    return int(value);
}

QByteArray employerRequest(const EmployerFields& employer)
{
    return QByteArray(protocol::kEmployer.data(), qsizetype(protocol::kEmployer.size())) + '|' + employerFields(employer);
}

QByteArray validationRequest(const QByteArray& definitionJson)
{
    // Base64 never contains '|', so the definition cannot split the request's fields.
    return QByteArray(protocol::kValidation.data(), qsizetype(protocol::kValidation.size())) + '|' + definitionJson.toBase64();
}

QByteArray boundValidationRequest(const EmployerFields& employer, const QByteArray& definitionJson)
{
    return QByteArray(protocol::kBoundValidation.data(), qsizetype(protocol::kBoundValidation.size())) + '|' + employerFields(employer) + '|'
         + definitionJson.toBase64();
}
