#pragma once
// The request-and-reply protocol on 127.0.0.1:1978, written once for the
// service and ovanza-client: the command and status codes, the keys of the
// JSON replies, the reasons a run fails for, and the request texts. A
// request is "code|field|field..." sent without a line end; a reply is
// "status|code|data".

#include <QString>
#include <string_view>

namespace protocol {

// Commands; the requests of "110", "130" and "135" are built by
// facts/atomic_validation.h.
inline constexpr std::string_view kEmployer = "110";         // employer values
inline constexpr std::string_view kCancel = "120";           // number
inline constexpr std::string_view kValidation = "130";       // definition
inline constexpr std::string_view kBoundValidation = "135";  // employer values, definition
inline constexpr std::string_view kProgress = "140";         // number
inline constexpr std::string_view kSummary = "150";          // number
inline constexpr std::string_view kForget = "160";           // number
inline constexpr std::string_view kStop = "170";
inline constexpr std::string_view kReserved = "180";         // always refused
inline constexpr std::string_view kFailure = "190";          // number
inline constexpr std::string_view kCarriedDate = "195";      // number, process number

// Reply statuses.
inline constexpr std::string_view kOk = "00";
inline constexpr std::string_view kRefused = "94";
inline constexpr std::string_view kIncomplete = "95";
inline constexpr std::string_view kUnknownCommand = "96";
inline constexpr std::string_view kNotRegistered = "98";

// The refusals of "135" ("94|135|<code>").
// Another validation, waiting or running, holds the process number.
inline constexpr std::string_view kProcessNumberHeld = "910";
// The process number is not decimal digits, or it is too large (also "195").
inline constexpr std::string_view kProcessNumberInvalid = "911";
// "94|195|912": the validation's run has not begun, so it has taken no
// carried date yet; ask again once it runs.
inline constexpr std::string_view kRunNotBegun = "912";

// Keys of the JSON replies.
namespace key {
inline constexpr std::string_view kPercent = "avance";      // "140", "control" of "150"
inline constexpr std::string_view kLines = "nregistros";
inline constexpr std::string_view kErrors = "nerrores";
inline constexpr std::string_view kControl = "control";     // "150"
inline constexpr std::string_view kErrorEntries = "errores";
inline constexpr std::string_view kSummaryEntries = "resumen";
inline constexpr std::string_view kAttribute = "atrib";
inline constexpr std::string_view kValue = "valor";
// The summary's attribute for the check code of a run without error rows.
inline constexpr std::string_view kCheckCodeAttribute = "cod_hash";
inline constexpr std::string_view kReason = "motivo";       // "190"
inline constexpr std::string_view kDetail = "detalle";
inline constexpr std::string_view kVersion = "version";     // "110"
inline constexpr std::string_view kIpAddress = "ipAddress";
inline constexpr std::string_view kMacAddress = "macAddress";
// "195": the date a run compares 013100 affiliation dates with, exactly as
// the 011100 line that carried it holds it ("" when none), the validation
// whose run carried it ("" when none has since the service started) and
// when that run ended (local time, yyyy-MM-ddTHH:mm:ss; "" when none).
inline constexpr std::string_view kCarriedDateValue = "fecha";
inline constexpr std::string_view kCarriedFrom = "validacion";
inline constexpr std::string_view kCarriedAt = "hora";
}  // namespace key

// The time format of kCarriedAt, for QDateTime.
inline constexpr std::string_view kCarriedAtFormat = "yyyy-MM-dd'T'HH:mm:ss";

// The reasons of "190" ("motivo"): facts/failure_reasons.h.

// The code as a QString, for comparing with a parsed reply.
QString text(std::string_view code);
// "code|number": "120", "140", "150", "160", "190". The requests that carry
// employer values ("110", "130", "135") are built by facts/atomic_validation.h.
QString numberedRequest(std::string_view code, const QString& number);
// "195|number|processNumber": the carried date that validation `number`
// checks with, asked with the process number it was accepted with, so
// that only the client that started it reads it.
QString carriedDateRequest(const QString& number, int processNumber);

}  // namespace protocol
