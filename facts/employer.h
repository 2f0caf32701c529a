#pragma once
// The employer values that command "110" carries as texts, and the numbers
// the rules compare: the sector and the company size.

#include <QList>
#include <QString>

enum EmployerSector : int {
    kNoSector = 0,  // any text that names no sector
    kPrivateSector = 1,
    kPublicSector = 2,
    kOtherEntitiesSector = 3,
};

enum CompanySize : int {
    kOtherCompany = 0,  // any text that names no size: neither micro nor small
    kMicroCompany = 1,
    kSmallCompany = 2,
};

struct SectorText {
    const char* text;  // as "110" writes it, compared exactly
    EmployerSector sector;
};

struct CompanySizeText {
    const char* text;
    CompanySize size;
};

// The texts the service knows, in the order above.
const QList<SectorText>& sectorTexts();
const QList<CompanySizeText>& companySizeTexts();

// The sector of a "110" text; kNoSector for any text not in sectorTexts().
EmployerSector sectorOfText(const QString& text);
// The size of a "110" text; kOtherCompany for any text not in companySizeTexts().
CompanySize companySizeOfText(const QString& text);
// The text of a sector or size; empty for kNoSector and kOtherCompany.
QString sectorText(EmployerSector sector);
QString companySizeText(CompanySize size);
