#include "service/protocol.h"

#include <QByteArrayView>
#include <QJsonDocument>
#include <QStringList>

#include "facts/protocol.h"
#include "service/commands.h"

namespace {

// The forms of the arguments, given what follows "code|" so far.

// The first argument: up to the next bar, when one follows.
QByteArrayView firstArgument(QByteArrayView arguments, bool& ended)
{
    const qsizetype bar = arguments.indexOf('|');
    ended = bar >= 0;
    return ended ? arguments.first(bar) : arguments;
}

// "130": the base64 definition decodes to a whole JSON object or array.
bool hasWholeDefinition(QByteArrayView arguments)
{
    bool ended = false;
    const QByteArrayView base64 = firstArgument(arguments, ended);
    if (ended)
        return true;
    const QByteArray json = QByteArray::fromBase64(base64.toByteArray());
    const QByteArray trimmed = json.trimmed();
    if (!trimmed.endsWith('}') && !trimmed.endsWith(']'))
        return false;
    QJsonParseError error;
    QJsonDocument::fromJson(json, &error);
    return error.error == QJsonParseError::NoError;
}

// Whatever follows the first `count` fields; false when they have not all
// arrived yet.
bool skipFields(QByteArrayView& arguments, int count)
{
    for (int field = 0; field < count; ++field) {
        const qsizetype bar = arguments.indexOf('|');
        if (bar < 0)
            return false;
        arguments = arguments.sliced(bar + 1);
    }
    return true;
}

// "135": the employer fields, then a definition as "130" takes it.
bool hasFieldsAndWholeDefinition(QByteArrayView arguments)
{
    return skipFields(arguments, 5) && hasWholeDefinition(arguments);
}

// "110": its sixth field, the process number, ended by a bar. Digits
// alone may be the first of a longer number, still on their way, so they
// wait for the end of the stream or the quiet time.
bool hasEndedSixthField(QByteArrayView arguments)
{
    return skipFields(arguments, 5);
}

// "120", "140", "150", "160", "190": a validation number ended by a bar,
// for the same reason.
bool hasEndedNumber(QByteArrayView arguments)
{
    return skipFields(arguments, 1);
}

// "195": a validation number and a process number, the second ended by a
// bar, for the same reason.
bool hasEndedSecondNumber(QByteArrayView arguments)
{
    return skipFields(arguments, 2);
}

// "170", "180": answered the same whatever follows.
bool anyArguments(QByteArrayView)
{
    return true;
}

struct Command {
    std::string_view code;
    Reply (*handler)(const QStringList& fields);
    bool (*isWhole)(QByteArrayView arguments);
    bool answeredWithoutArguments;  // whole as the code alone
};

const Command kCommands[] = {
    {protocol::kEmployer, setEmployer, hasEndedSixthField, false},
    {protocol::kCancel, cancelValidation, hasEndedNumber, false},
    {protocol::kValidation, startValidation, hasWholeDefinition, false},
    {protocol::kBoundValidation, startBoundValidation, hasFieldsAndWholeDefinition, false},
    {protocol::kProgress, reportProgress, hasEndedNumber, false},
    {protocol::kSummary, reportSummary, hasEndedNumber, false},
    {protocol::kForget, forgetValidation, hasEndedNumber, false},
    {protocol::kStop, stopService, anyArguments, true},
    {protocol::kReserved, refuseReserved, anyArguments, false},
    {protocol::kFailure, reportFailure, hasEndedNumber, false},
    {protocol::kCarriedDate, reportCarriedDate, hasEndedSecondNumber, false},
};

}  // namespace

Reply dispatchRequest(const QString& request)
{
    const int visible = request.trimmed().size();
    if (visible == 0)
        return Reply();
    if (visible <= 2)
        return Reply{makeReply(protocol::text(protocol::kUnknownCommand)), false};
    const QStringList fields = request.split(QLatin1Char('|'));
    for (const Command& command : kCommands) {
        if (fields.at(0) == QLatin1String(command.code.data(), qsizetype(command.code.size())))
            return command.handler(fields);
    }
    return Reply{makeReply(protocol::text(protocol::kUnknownCommand)), false};
}

bool isWholeRequest(const QByteArray& received)
{
    if (received.contains('\0'))
        return true;
    const qsizetype bar = received.indexOf('|');
    const QByteArrayView code = QByteArrayView(received).first(bar < 0 ? received.size() : bar);
    for (const Command& command : kCommands) {
        const QByteArrayView known(command.code.data(), qsizetype(command.code.size()));
        if (bar < 0 && known.startsWith(code))
            // The code so far, or the whole code still waiting for its bar.
            return code == known && command.answeredWithoutArguments;
        if (bar >= 0 && code == known)
            return command.isWhole(QByteArrayView(received).sliced(bar + 1));
    }
    // No command's code: answered "96" (or, white space only, not at all).
    return true;
}
