#pragma once
// The parameters of the structure rules that a person must be told about,
// written once as plain data (no Qt, so the service's byte-view checks can
// read them as well as the client's texts): which document types the
// identity checks accept and how long each type's number is, the account
// lengths of the banks, the labour regimes a private employer may report by
// company size, and what the record key of each structure holds.

#include <string_view>

#include "facts/employer.h"

namespace rule_parameters {

// The document types that every structure's identity check accepts.
inline constexpr std::string_view kCommonDocumentTypes[] = {"01", "04", "07", "09", "22", "23", "24"};

// How a document type constrains the length of its number (type 06, the
// RUC, is checked apart). A minimum of 0 means "up to the maximum".
struct DocumentNumberLength {
    int type;
    int minLength;
    int maxLength;
    bool testsLetters;  // the number may hold only digits
};
// In the order the checks try them.
inline constexpr DocumentNumberLength kDocumentNumberLengths[] = {
    {1, 8, 8, true},   {4, 0, 11, true},  {9, 5, 9, true},   {22, 0, 9, true},
    {23, 9, 9, true},  {11, 0, 15, false}, {7, 0, 15, false}, {24, 0, 15, false},
};

// The account number lengths that a bank uses.
struct BankAccountLengths {
    std::string_view bank;
    int lengths[3];
    int count;
};
inline constexpr BankAccountLengths kBankAccountLengths[] = {
    {"020", {13, 20}, 2}, {"011", {18, 20}, 2}, {"018", {11, 20}, 2},     {"009", {10, 14, 20}, 3},
    {"038", {12, 20}, 2}, {"003", {13, 20}, 2}, {"002", {13, 14, 20}, 3},
};

// The labour regimes a private employer may report, by its company size.
inline constexpr std::string_view kMicroCompanyRegimes[] = {"01", "16", "18", "19", "20", "26", "99"};
inline constexpr std::string_view kSmallCompanyRegimes[] = {"01", "17", "18", "19", "20", "26", "99"};
inline constexpr std::string_view kOtherCompanyRegimes[] = {"01", "18", "19", "20", "21", "26", "99"};

// A list of codes as a view over one of the arrays above.
struct CodeList {
    const std::string_view* first;
    const std::string_view* last;
    const std::string_view* begin() const { return first; }
    const std::string_view* end() const { return last; }
};

// The regimes of `size`.
constexpr CodeList labourRegimesOf(CompanySize size)
{
    switch (size) {
    case kMicroCompany:
        return {std::begin(kMicroCompanyRegimes), std::end(kMicroCompanyRegimes)};
    case kSmallCompany:
        return {std::begin(kSmallCompanyRegimes), std::end(kSmallCompanyRegimes)};
    default:
        return {std::begin(kOtherCompanyRegimes), std::end(kOtherCompanyRegimes)};
    }
}

// What the record key of a structure holds, in words, for the sentence on
// a repeated record (UTF-8). The structures whose duplicate code depends on
// the key name their kinds of record in the structure table instead.
struct RecordKeyWords {
    std::string_view structure;
    std::string_view es;
    std::string_view en;
};
inline constexpr RecordKeyWords kRecordKeyWords[] = {
    {"010400", "tipo, número y país del documento", "document type, number and country"},
    {"010500", "documento de la persona", "the person's document"},
    {"010600", "documento de la persona", "the person's document"},
    {"010900", "documento de la persona", "the person's document"},
    {"011000", "documento de la persona y RUC de la empresa", "the person's document and the company's RUC"},
    {"011700", "documento de la persona y establecimiento", "the person's document and the establishment"},
    {"012900", "documento de la persona", "the person's document"},
    {"013000", "documento de la persona", "the person's document"},
    {"013100", "documento de la persona y organización sindical", "the person's document and the union"},
};

}  // namespace rule_parameters
