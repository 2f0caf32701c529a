#pragma once
// The requests that name the employer and the validation a client asks
// for, and the codes with which the service answers the one that does both
// at once ("135"): the employer values and the process number bound to that
// one validation, whatever "110" other clients send meanwhile.
//
//   110|ruc|sector||size|processNumber              sets the service's employer values
//   130|<base64 of the definition>                 a validation with those values
//   135|ruc|sector||size|processNumber|<base64>    a validation with its own values
//
// "135" answers "00|135|<n>" (the validation number), "95|135" with fewer
// than seven fields, "94|135|911" for a process number that is not decimal
// digits or exceeds kMaxProcessNumber, "94|135|910" when a validation that
// is waiting or running holds that process number (nothing was accepted:
// draw another), "94|135|<900..909>" for the set-up codes of "130", and
// "94|135" when the queue of validations is full.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

#include "facts/protocol.h"

// The codes of these requests and of the refusals "910" and "911" are in
// facts/protocol.h.

// The largest process number: the rows carry it as a signed 32-bit integer.
inline constexpr qint64 kMaxProcessNumber = 2147483647;

// A process number as the service reads it: decimal digits only, leading
// zeros allowed, at most kMaxProcessNumber. Nothing for any other text.
std::optional<int> parseProcessNumber(QStringView text);

// The employer values a request carries, as texts (the sector and size
// texts of facts/employer.h, or any other text, which names neither).
struct EmployerFields {
    QString ruc;
    QString sector;
    QString size;
    int processNumber = 0;
};

// "110|ruc|sector||size|processNumber".
QByteArray employerRequest(const EmployerFields& employer);
// "130|" and the base64 text of `definitionJson`.
QByteArray validationRequest(const QByteArray& definitionJson);
// "135|ruc|sector||size|processNumber|" and the base64 text of `definitionJson`.
QByteArray boundValidationRequest(const EmployerFields& employer, const QByteArray& definitionJson);
