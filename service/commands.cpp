#include "service/commands.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QMutexLocker>
#include <QNetworkInterface>
#include <limits>
#include <memory>
#include <optional>

#include "engine/progress.h"
#include "facts/atomic_validation.h"
#include "facts/protocol.h"
#include "engine/validator.h"
#include "service/process_registry.h"
#include "service/registry_run_control.h"
#include "catalogue/catalogue.h"

namespace {

QString dbPath;

const QString kDone = protocol::text(protocol::kOk);
const QString kRefused = protocol::text(protocol::kRefused);
const QString kMissing = protocol::text(protocol::kIncomplete);
const QString kUnknownNumber = protocol::text(protocol::kNotRegistered);

// The JSON object of "110": the version and, when the host has one, the
// first interface that is up, not loopback and has an address.
QJsonObject hostFacts()
{
    QJsonObject facts;
    facts.insert(protocol::text(protocol::key::kVersion), QStringLiteral("Win-1.0.0"));
    for (const QNetworkInterface& nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const auto entries = nic.addressEntries();
        if (entries.isEmpty())
            continue;
        facts.insert(protocol::text(protocol::key::kMacAddress), nic.hardwareAddress());
        facts.insert(protocol::text(protocol::key::kIpAddress), entries.first().ip().toString());
        break;
    }
    return facts;
}

// The reply of a command on a registered validation: "95" without a
// number, "98" for an unknown one, otherwise what `onEntry` returns (called
// with the registry lock held).
template <typename OnEntry>
QString withEntry(const QStringList& fields, OnEntry onEntry)
{
    if (fields.size() < 2)
        return makeReply(kMissing, fields.at(0));
    ProcessRegistry& registry = ProcessRegistry::instance();
    QMutexLocker locker(&registry.lock());
    if (!registry.contains(fields.at(1)))
        return makeReply(kUnknownNumber, fields.at(0));
    return onEntry(registry, fields.at(1));
}

Reply replyWith(const QString& text)
{
    return Reply{text, false};
}

// `object` as compact JSON in ASCII. Replies travel one byte per character:
// any character outside ASCII (a path, a system message, a date field as a
// data file held it) goes as a JSON escape, so that the object reads the
// same whatever the client decodes it as.
QString asciiJson(const QJsonObject& object)
{
    const QString json = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    QString ascii;
    for (const QChar c : json)
        ascii += c.unicode() < 0x80 ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    return ascii;
}

// The object of "195" for the carried state a run took.
QJsonObject carriedDateObject(const CarriedSnapshot& carried)
{
    const CarriedOrigin& origin = carried.origin;
    const QString at = origin.validationNumber.isEmpty()
                           ? QString()
                           : origin.carriedAt.toString(protocol::text(protocol::kCarriedAtFormat));
    return QJsonObject{{protocol::text(protocol::key::kCarriedDateValue), carried.state.lastPeriodStartDate},
                       {protocol::text(protocol::key::kCarriedFrom), origin.validationNumber},
                       {protocol::text(protocol::key::kCarriedAt), at}};
}

// A validation that has been set up and answered "00", waiting for its run.
// One dropped without running (cancelled while waiting, or the service
// stops) leaves the registry, as a cancelled one does; set-up keeps no file
// open.
class AcceptedValidation : public QueuedValidation {
public:
    AcceptedValidation(const QString& number, std::unique_ptr<Validator> validator)
        : number_(number), validator_(std::move(validator))
    {
    }

    ~AcceptedValidation() override
    {
        ProcessRegistry& registry = ProcessRegistry::instance();
        QMutexLocker locker(&registry.lock());
        registry.releaseProcessNumber(number_);
        if (validator_)
            registry.remove(number_);
    }

    void run() override
    {
        qDebug().noquote() << "Validator::run";
        RegistryRunControl control(ProcessRegistry::instance(), number_);
        validator_->run(control, catalogueDbPath());
        validator_.reset();
    }

private:
    QString number_;
    std::unique_ptr<Validator> validator_;
};

// The employer values of a "110" or "135" request (fields 1 to 5), or
// nothing when its process number is not one the rows can carry.
std::optional<EmployerValues> employerValuesOf(const QStringList& fields)
{
    const std::optional<int> processNumber = parseProcessNumber(fields.at(5));
    if (!processNumber)
        return std::nullopt;
    EmployerValues values;
    values.employerRuc = fields.at(1);
    values.employerSector = sectorOfText(fields.at(2));
    values.companySize = companySizeOfText(fields.at(4));
    values.processNumber = *processNumber;
    return values;
}

// Accepts a validation of `definition`: a place in the queue, a number, the
// employer values (`bound`, or those "110" set last, copied now) and the
// process number it holds until it ends, then set-up and the queue. "135"
// (`bound`) is refused when a validation that has not ended holds its
// process number.
Reply acceptValidation(const QString& code, const QString& definition, const std::optional<EmployerValues>& bound)
{
    ValidationQueue& queue = acceptedValidations();
    if (!queue.reservePlace()) {
        qDebug().noquote() << "Too many validations waiting; the request is refused";
        return replyWith(makeReply(kRefused, code));
    }

    ProcessRegistry& registry = ProcessRegistry::instance();
    QString number;
    EmployerValues employer;
    {
        QMutexLocker locker(&registry.lock());
        employer = bound ? *bound : registry.employer();
        if (bound && registry.processNumberHeld(employer.processNumber)) {
            locker.unlock();
            queue.releasePlace();
            return replyWith(
                makeReply(kRefused, code, protocol::text(protocol::kProcessNumberHeld)));
        }
        number = registry.nextValidationNumber();
        ProcessStatus status;
        status.processNumber = employer.processNumber;
        registry.store(number, status);
        registry.holdProcessNumber(number, employer.processNumber);
    }
    qDebug().noquote() << "Validator::create , " + ('"' + number + '"');
    qDebug().noquote() << "Validator::base64 , " + ('"' + definition + '"');

    auto validator = std::make_unique<Validator>(definition, number);
    if (!validator->init(employer, serviceCatalogue())) {
        qDebug().noquote() << "No se pudo parsear la trama";
        {
            QMutexLocker locker(&registry.lock());
            registry.remove(number);
            registry.releaseProcessNumber(number);
        }
        queue.releasePlace();
        qWarning().noquote() << validator->setupError();
        return replyWith(makeReply(kRefused, code, validator->setupError()));
    }
    qDebug().noquote() << "Validator::paso init";
    queue.enqueue(number, std::make_unique<AcceptedValidation>(number, std::move(validator)));
    return replyWith(makeReply(kDone, code, number));
}

}  // namespace

ValidationQueue& acceptedValidations()
{
    static ValidationQueue queue(kMaxAcceptedValidations);
    return queue;
}

void setCatalogueDbPath(const QString& path)
{
    dbPath = path;
}

const QString& catalogueDbPath()
{
    return dbPath;
}

Reply setEmployer(const QStringList& fields)
{
    // Nothing is stored from a request that is cut short or whose process
    // number the rows could not carry as written.
    if (fields.size() < 6)
        return replyWith(makeReply(kMissing, fields.at(0)));
    const std::optional<EmployerValues> values = employerValuesOf(fields);
    if (!values)
        return replyWith(makeReply(kRefused, fields.at(0)));

    QJsonObject facts = hostFacts();
    {
        ProcessRegistry& registry = ProcessRegistry::instance();
        QMutexLocker locker(&registry.lock());
        registry.employer() = *values;
    }
    qDebug().noquote() << "RUC: " + ('"' + values->employerRuc + '"') + " process: "
                              + QString::number(values->processNumber);
    const QByteArray json = QJsonDocument(facts).toJson(QJsonDocument::Compact);
    return replyWith(makeReply(kDone, fields.at(0), QString::fromLatin1(json.constData())));
}

Reply cancelValidation(const QStringList& fields)
{
    bool registered = false;
    const QString reply = withEntry(fields, [&](ProcessRegistry& registry, const QString& number) {
        registry.requestCancel(number);
        registered = true;
        return makeReply(kDone, fields.at(0));
    });
    // A validation still waiting for its run leaves the queue at once; a
    // running one stops at its next block.
    if (registered)
        acceptedValidations().dropWaiting(fields.at(1));
    return replyWith(reply);
}

Reply startValidation(const QStringList& fields)
{
    qDebug().noquote() << "LibroThread::txn130";
    if (fields.size() < 2)
        return replyWith(makeReply(kMissing, fields.at(0)));
    return acceptValidation(fields.at(0), fields.at(1), std::nullopt);
}

Reply startBoundValidation(const QStringList& fields)
{
    if (fields.size() < 7)
        return replyWith(makeReply(kMissing, fields.at(0)));
    const std::optional<EmployerValues> employer = employerValuesOf(fields);
    if (!employer)
        return replyWith(makeReply(kRefused, fields.at(0), protocol::text(protocol::kProcessNumberInvalid)));
    qDebug().noquote() << "RUC: " + ('"' + employer->employerRuc + '"') + " process: "
                              + QString::number(employer->processNumber) + " (this validation only)";
    return acceptValidation(fields.at(0), fields.at(6), employer);
}

Reply reportProgress(const QStringList& fields)
{
    return replyWith(withEntry(fields, [&](ProcessRegistry& registry, const QString& number) {
        return makeReply(kDone, fields.at(0), progressJson(registry.entry(number)));
    }));
}

Reply reportSummary(const QStringList& fields)
{
    ProcessStatus copy;
    const QString refused = withEntry(fields, [&](ProcessRegistry& registry, const QString& number) {
        copy = registry.entry(number);
        return QString();
    });
    if (!refused.isEmpty())
        return replyWith(refused);
    return replyWith(makeReply(kDone, fields.at(0), summaryJson(copy)));
}

Reply forgetValidation(const QStringList& fields)
{
    return replyWith(withEntry(fields, [&](ProcessRegistry& registry, const QString& number) {
        registry.remove(number);
        return makeReply(kDone, fields.at(0));
    }));
}

Reply stopService(const QStringList& fields)
{
    return Reply{makeReply(kDone, fields.at(0)), true};
}

Reply refuseReserved(const QStringList& fields)
{
    if (fields.size() < 2)
        return replyWith(makeReply(kMissing, fields.at(0)));
    return replyWith(makeReply(kRefused, fields.at(0)));
}

Reply reportFailure(const QStringList& fields)
{
    if (fields.size() < 2)
        return replyWith(makeReply(kMissing, fields.at(0)));
    RunFailure failure;
    {
        ProcessRegistry& registry = ProcessRegistry::instance();
        QMutexLocker locker(&registry.lock());
        failure = registry.failure(fields.at(1));
    }
    if (!failure.failed())
        return replyWith(makeReply(kUnknownNumber, fields.at(0)));
    const QJsonObject object{{protocol::text(protocol::key::kReason), failure.reason},
                             {protocol::text(protocol::key::kDetail), failure.detail}};
    return replyWith(makeReply(kDone, fields.at(0), asciiJson(object)));
}

Reply reportCarriedDate(const QStringList& fields)
{
    if (fields.size() < 3)
        return replyWith(makeReply(kMissing, fields.at(0)));
    const std::optional<int> processNumber = parseProcessNumber(fields.at(2));
    if (!processNumber)
        return replyWith(makeReply(kRefused, fields.at(0), protocol::text(protocol::kProcessNumberInvalid)));
    std::optional<CarriedSnapshot> carried;
    bool owned = false;
    {
        ProcessRegistry& registry = ProcessRegistry::instance();
        QMutexLocker locker(&registry.lock());
        if (registry.contains(fields.at(1))) {
            const ProcessStatus entry = registry.entry(fields.at(1));
            owned = entry.processNumber == *processNumber;
            carried = entry.carried;
        }
    }
    // Another process number is answered as an unknown validation, so that
    // no client learns anything of another's run.
    if (!owned)
        return replyWith(makeReply(kUnknownNumber, fields.at(0)));
    if (!carried)
        return replyWith(makeReply(kRefused, fields.at(0), protocol::text(protocol::kRunNotBegun)));
    return replyWith(makeReply(kDone, fields.at(0), asciiJson(carriedDateObject(*carried))));
}
