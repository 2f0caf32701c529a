// Structure 011100: periods, one line per period event of a person. The pair
// of category (field 4) and register type (field 5) decides which type codes
// (field 8) and date combinations are allowed. The record is stored whatever
// was found, and the start date of a labour period (register type "1") is
// handed on, as carried state, to the checks of structure 013100.

#include <QDate>

#include "rules/date_checks.h"
#include "rules/identity_checks.h"
#include "rules/row_values.h"
#include "structures/structure.h"

namespace {

const int kCategoryColumn = 4;
const int kRegisterTypeColumn = 5;
const int kStartColumn = 6;
const int kEndColumn = 7;
const int kTypeColumn = 8;
const int kHealthProviderColumn = 9;

const QString kLabourPeriod = QStringLiteral("1");
// A start date written as this placeholder counts as no start date.
const QString kNoStartDate = QStringLiteral("01/01/1900");

// Minors' document type, refused for these categories.
const QString kMinorDocType = QStringLiteral("11");
const QStringList kCategoriesRefusingMinorDoc = {QStringLiteral("1"), QStringLiteral("2"),
                                                 QStringLiteral("4")};

const QStringList kKnownPairs = {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                                 QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("21"),
                                 QStringLiteral("41"), QStringLiteral("45"), QStringLiteral("51")};
// Pairs whose line gives exactly one of the two dates.
const QStringList kPairsWithOneDate = {QStringLiteral("11"), QStringLiteral("12"),
                                       QStringLiteral("13"), QStringLiteral("14"),
                                       QStringLiteral("21"), QStringLiteral("41"),
                                       QStringLiteral("45"), QStringLiteral("51")};

// Pair "11": the end reason of a worker's labour period.
const QStringList kWorkerEndReasonsRefused = {QStringLiteral("10"), QStringLiteral("16")};
const QStringList kPrivateEndReasonsRefused = {QStringLiteral("11"), QStringLiteral("12"),
                                               QStringLiteral("13")};
const QString kOtherEndReason = QStringLiteral("99");

// Pair "21": the end reason of a trainee's period.
const QStringList kTraineeEndReasons = {QStringLiteral("09"), QStringLiteral("10"),
                                        QStringLiteral("14"), QStringLiteral("16")};

// Pair "12": worker types.
const QStringList kPrivateWorkerTypes = {
    QStringLiteral("19"), QStringLiteral("20"), QStringLiteral("21"), QStringLiteral("22"),
    QStringLiteral("23"), QStringLiteral("27"), QStringLiteral("28"), QStringLiteral("29"),
    QStringLiteral("30"), QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("36"),
    QStringLiteral("37"), QStringLiteral("38"), QStringLiteral("39"), QStringLiteral("48"),
    QStringLiteral("56"), QStringLiteral("64"), QStringLiteral("65"), QStringLiteral("66"),
    QStringLiteral("71"), QStringLiteral("73"), QStringLiteral("76"), QStringLiteral("98")};
const QStringList kPublicWorkerTypes = {
    QStringLiteral("20"), QStringLiteral("27"), QStringLiteral("64"), QStringLiteral("65"),
    QStringLiteral("67"), QStringLiteral("77"), QStringLiteral("82"), QStringLiteral("83"),
    QStringLiteral("84"), QStringLiteral("85"), QStringLiteral("86"), QStringLiteral("87"),
    QStringLiteral("88"), QStringLiteral("89"), QStringLiteral("90"), QStringLiteral("91"),
    QStringLiteral("92"), QStringLiteral("93"), QStringLiteral("94"), QStringLiteral("96"),
    QStringLiteral("97"), QStringLiteral("98")};
// Worker types only a company (taxpayer number beginning with 20) may report.
const QStringList kCompanyWorkerTypes = {QStringLiteral("66"), QStringLiteral("73"),
                                         QStringLiteral("77")};
const int kCompanyRucPrefix = 20;
const QStringList kWorkerTypesRefusedForOtherEntities = {
    QStringLiteral("48"), QStringLiteral("66"), QStringLiteral("71"), QStringLiteral("73"),
    QStringLiteral("76"), QStringLiteral("88"), QStringLiteral("89")};
// Worker type of micro companies only.
const QString kMicroCompanyWorkerType = QStringLiteral("71");

// Pair "13": health regimes.
const QString kPrivateRefusedHealthRegime = QStringLiteral("20");
const QString kMicroCompanyHealthRegime = QStringLiteral("21");
const QString kRefusedHealthRegime = QStringLiteral("04");
// Regimes with a health provider (field 9).
const QStringList kRegimesWithHealthProvider = {QStringLiteral("01"), QStringLiteral("03")};
const QString kProviderWithCutOff = QStringLiteral("1");
const int kProviderCutOffDate = 20120801;

// Pair "14": pension regimes.
const QStringList kRefusedPensionRegimes = {QStringLiteral("12"), QStringLiteral("16")};
const QStringList kPrivateRefusedPensionRegimes = {QStringLiteral("03"), QStringLiteral("10"),
                                                   QStringLiteral("11"), QStringLiteral("12"),
                                                   QStringLiteral("13")};
const QStringList kPublicPensionRegimes = {
    QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("10"), QStringLiteral("11"),
    QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("21"), QStringLiteral("22"),
    QStringLiteral("23"), QStringLiteral("24"), QStringLiteral("25"), QStringLiteral("98"),
    QStringLiteral("99")};
// Regimes of the public sector only.
const QStringList kPublicOnlyPensionRegimes = {QStringLiteral("10"), QStringLiteral("11")};

// Pairs "15" and "45": yes/no indicators.
const QStringList kIndicatorValues = {QStringLiteral("1"), QStringLiteral("2")};

// Future dates accepted: a start date up to 30 days ahead, an end date up to 5.
const int kStartDaysAhead = 30;
const int kEndDaysAhead = 5;

// One record under check: its fields, dates and the employer it belongs to.
class PeriodCheck {
public:
    PeriodCheck(Findings& findings, const Fields& f, const RuleContext& context)
        : findings_(findings), f_(f), employer_(context.employer), catalogue_(context.catalogue),
          start_(f[kStartColumn] == kNoStartDate ? QString() : f[kStartColumn]),
          end_(f[kEndColumn]), type_(f[kTypeColumn]),
          pair_(f[kCategoryColumn] + f[kRegisterTypeColumn])
    {
    }

    void checkMinorDocument();
    bool checkPairKnown();
    void checkPairTree();
    void checkDatePresence();
    void checkHealthProvider();
    void checkStartDate();
    void checkEndDate();

    // The start date after the placeholder rule.
    const QString& start() const { return start_; }

private:
    void report(const QString& code, int column = kTypeColumn)
    {
        findings_.add(code, column, f_.identity());
    }
    int sector() const { return employer_.employerSector; }
    // Whether the employer's taxpayer number has a company's prefix.
    bool employerIsCompany() const
    {
        return employer_.employerRuc.left(2).toInt() == kCompanyRucPrefix;
    }

    void checkWorkerEnd();
    void checkTraineeEnd();
    void checkWorkerType();
    void checkHealthRegime();
    void checkPensionRegime();
    void checkHealthInsurance();
    void checkTraineeInsurance();
    // What the first steps of a pair do with a type given without any date.
    enum class WithoutDates { SkipType, CheckType };
    // The first steps of pairs "12" to "15": a type needs a start date, an
    // end date needs a start date. Returns whether the type is to be checked.
    bool typeNeedsChecking(const QString& code, const QString& endWithoutStartCode,
                           WithoutDates withoutDates = WithoutDates::SkipType);

    Findings& findings_;
    const Fields& f_;
    const EmployerValues& employer_;
    const Catalogue& catalogue_;
    const QString start_;
    const QString& end_;
    const QString& type_;
    const QString pair_;
};

void PeriodCheck::checkMinorDocument()
{
    if (inList(f_[kCategoryColumn], kCategoriesRefusingMinorDoc) && f_[1] == kMinorDocType)
        report(QStringLiteral("EPE1.1"), 1);
}

bool PeriodCheck::checkPairKnown()
{
    if (inList(pair_, kKnownPairs))
        return true;
    report(QStringLiteral("EPR1.14"), kRegisterTypeColumn);
    return false;
}

void PeriodCheck::checkPairTree()
{
    if (pair_ == QLatin1String("11"))
        checkWorkerEnd();
    else if (pair_ == QLatin1String("21"))
        checkTraineeEnd();
    else if (pair_ == QLatin1String("12"))
        checkWorkerType();
    else if (pair_ == QLatin1String("13"))
        checkHealthRegime();
    else if (pair_ == QLatin1String("14"))
        checkPensionRegime();
    else if (pair_ == QLatin1String("15"))
        checkHealthInsurance();
    else if (pair_ == QLatin1String("45"))
        checkTraineeInsurance();
    // "41" and "51" have no type checks.
}

void PeriodCheck::checkWorkerEnd()
{
    if (end_.isEmpty() || type_.isEmpty())
        return;
    if (!catalogue_.contains(QStringLiteral("N17"), type_))
        report(QStringLiteral("ETR1.9"));
    if (inList(type_, kWorkerEndReasonsRefused))
        report(QStringLiteral("ETR1.12"));
    if (sector() == kPrivateSector && inList(type_, kPrivateEndReasonsRefused))
        report(QStringLiteral("ETR1.10"));
    if (type_ == kOtherEndReason && start_.isEmpty())
        report(QStringLiteral("ETR1.20"), kStartColumn);
}

void PeriodCheck::checkTraineeEnd()
{
    if (end_.isEmpty())
        return;
    if (!inList(type_, kTraineeEndReasons))
        report(QStringLiteral("EPN1.8"));
}

bool PeriodCheck::typeNeedsChecking(const QString& code, const QString& endWithoutStartCode,
                                    WithoutDates withoutDates)
{
    if (type_.isEmpty()) {
        if (!start_.isEmpty())
            report(code);
        return false;
    }
    if (start_.isEmpty()) {
        if (!end_.isEmpty()) {
            report(endWithoutStartCode, kEndColumn);
            return false;
        }
        return withoutDates == WithoutDates::CheckType;
    }
    return true;
}

void PeriodCheck::checkWorkerType()
{
    // A worker type given without either date is still checked.
    if (!typeNeedsChecking(QStringLiteral("ETR2.1"), QStringLiteral("EPR1.44"),
                           WithoutDates::CheckType))
        return;
    if (!catalogue_.contains(QStringLiteral("N08"), type_)) {
        report(QStringLiteral("ETR2.1"));
        return;
    }
    switch (sector()) {
    case kPrivateSector:
        if (!inList(type_, kPrivateWorkerTypes))
            report(QStringLiteral("ETR2.3"));
        break;
    case kPublicSector:
        if (!inList(type_, kPublicWorkerTypes))
            report(QStringLiteral("ETR2.2"));
        break;
    default:
        break;
    }
    if (inList(type_, kCompanyWorkerTypes) && !employerIsCompany())
        report(QStringLiteral("ETR2.5"));
    if (sector() == kOtherEntitiesSector) {
        if (inList(type_, kWorkerTypesRefusedForOtherEntities))
            report(QStringLiteral("ETR2.25"));
    } else if (type_ == kMicroCompanyWorkerType && employer_.companySize != kMicroCompany) {
        report(QStringLiteral("ETR2.6"));
    }
}

void PeriodCheck::checkHealthRegime()
{
    if (!typeNeedsChecking(QStringLiteral("ETR15.1"), QStringLiteral("EPR1.45")))
        return;
    if (!catalogue_.contains(QStringLiteral("N32"), type_))
        report(QStringLiteral("ETR15.1"));
    if (sector() == kPrivateSector && type_ == kPrivateRefusedHealthRegime)
        report(QStringLiteral("ETR15.1"));
    if (type_ == kMicroCompanyHealthRegime && employer_.companySize != kMicroCompany)
        report(QStringLiteral("ETR15.1"));
    if (type_ == kRefusedHealthRegime)
        report(QStringLiteral("ETR15.34"));
}

void PeriodCheck::checkPensionRegime()
{
    if (!typeNeedsChecking(QStringLiteral("ETR16.1"), QStringLiteral("EPR1.46")))
        return;
    if (!catalogue_.contains(QStringLiteral("N11"), type_))
        report(QStringLiteral("ETR16.1"));
    if (inList(type_, kRefusedPensionRegimes))
        report(QStringLiteral("ETR16.5"));
    switch (sector()) {
    case kPrivateSector:
        if (inList(type_, kPrivateRefusedPensionRegimes))
            report(QStringLiteral("ETR16.27"));
        break;
    case kPublicSector:
        if (!inList(type_, kPublicPensionRegimes))
            report(QStringLiteral("ETR16.33"));
        break;
    case kOtherEntitiesSector:
        if (inList(type_, kPublicOnlyPensionRegimes))
            report(QStringLiteral("ETR16.1"));
        break;
    default:
        break;
    }
    if (inList(type_, kPublicOnlyPensionRegimes) && sector() != kPublicSector)
        report(QStringLiteral("ETR16.28"));
}

void PeriodCheck::checkHealthInsurance()
{
    if (!typeNeedsChecking(QStringLiteral("ETR17.4"), QStringLiteral("EPR1.47")))
        return;
    if (!inList(type_, kIndicatorValues))
        report(QStringLiteral("ETR17.4"));
}

void PeriodCheck::checkTraineeInsurance()
{
    if (type_.isEmpty()) {
        if (!start_.isEmpty())
            report(QStringLiteral("ETE4.1"));
    } else if (!inList(type_, kIndicatorValues)) {
        report(QStringLiteral("ETE4.1"));
    }
}

void PeriodCheck::checkDatePresence()
{
    if (!inList(pair_, kPairsWithOneDate))
        return;
    if (start_.isEmpty() && end_.isEmpty()) {
        report(QStringLiteral("EPR1.15"), kStartColumn);
    } else if (!start_.isEmpty() && !end_.isEmpty()) {
        report(QStringLiteral("EPR1.15"), kEndColumn);
        if (dateNumber(end_) < dateNumber(start_))
            report(QStringLiteral("EPR1.60"), 0);
    }
}

void PeriodCheck::checkHealthProvider()
{
    if (pair_ != QLatin1String("13"))
        return;
    const QString& provider = f_[kHealthProviderColumn];
    if (inList(type_, kRegimesWithHealthProvider)) {
        if (!catalogue_.contains(QStringLiteral("N14"), provider))
            report(QStringLiteral("ETR15.12"), kHealthProviderColumn);
        else if (provider == kProviderWithCutOff && dateNumber(start_) > kProviderCutOffDate)
            report(QStringLiteral("ETR15.33"), kHealthProviderColumn);
    } else if (!provider.isEmpty()) {
        report(QStringLiteral("ETR15.13"), kHealthProviderColumn);
    }
}

void PeriodCheck::checkStartDate()
{
    if (start_.isEmpty())
        return;
    if (!isValidDate(start_))
        report(QStringLiteral("011"), kStartColumn);
    else if (isLaterThanTodayPlus(start_, kStartDaysAhead))
        report(QStringLiteral("EPR1.56"), kStartColumn);
}

void PeriodCheck::checkEndDate()
{
    if (end_.isEmpty())
        return;
    if (!isValidDate(end_))
        report(QStringLiteral("EPR1.43"), kEndColumn);
    else if (isLaterThanTodayPlus(end_, kEndDaysAhead))
        report(QStringLiteral("EPR1.57"), kEndColumn);
}

// A date as yyyy-MM-dd for the result row; NULL when it is empty or not a
// valid date, by the same reading as the date checks.
RowValue storedDate(const QString& date)
{
    const QDate parsed = parseDate(date);
    if (!parsed.isValid())
        return RowValue::null();
    return parsed.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

RuleResult f011100(const Fields& f, const RuleContext& context)
{
    RuleResult result;
    Findings& findings = result.findings;
    PeriodCheck check(findings, f, context);
    checkIdentity(findings, f);
    if (f[kRegisterTypeColumn] == kLabourPeriod)
        result.lastPeriodStartDate = f[kStartColumn];
    check.checkMinorDocument();
    // Everything that depends on the pair needs a known pair.
    if (check.checkPairKnown()) {
        check.checkPairTree();
        check.checkDatePresence();
        check.checkHealthProvider();
    }
    check.checkStartDate();
    check.checkEndDate();

    result.row = Row{processNumberValue(context.employer), f[1], f[2], f[3], f[4], f[5],
                     storedDate(check.start()), storedDate(f[kEndColumn]), f[kTypeColumn],
                     f[kHealthProviderColumn], lineNumberValue(f)};
    return result;
}
