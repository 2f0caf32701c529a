/*
 * Maps the sector and company-size texts of "110" to their numbers and back through two static
 * tables, each searched linearly with exact comparison. A text that names nothing maps to
 * kNoSector or kOtherCompany, and these have no table entry, so they map back to an empty text: an
 * unknown text does not survive a round trip.
 */
#include "facts/employer.h"

const QList<SectorText>& sectorTexts()
{
    static const QList<SectorText> texts = {
        {"Sector Privado", kPrivateSector},
        {"Sector Publico", kPublicSector},
        {"Otras entidades", kOtherEntitiesSector},
    };
    return texts;
}

const QList<CompanySizeText>& companySizeTexts()
{
    static const QList<CompanySizeText> texts = {
        {"Micro empresa", kMicroCompany},
        {"Pequena empresa", kSmallCompany},
    };
    return texts;
}

EmployerSector sectorOfText(const QString& text)
{
    for (const SectorText& entry : sectorTexts()) {
        // Case and accents count: "sector privado" gives kNoSector.
        if (text == QLatin1String(entry.text))
            return entry.sector;
    }
    return kNoSector;
}

CompanySize companySizeOfText(const QString& text)
{
    for (const CompanySizeText& entry : companySizeTexts()) {
        if (text == QLatin1String(entry.text))
            return entry.size;
    }
    return kOtherCompany;
}

QString sectorText(EmployerSector sector)
{
    for (const SectorText& entry : sectorTexts()) {
        if (entry.sector == sector)
            return QLatin1String(entry.text);
    }
    return QString();
}

QString companySizeText(CompanySize size)
{
    for (const CompanySizeText& entry : companySizeTexts()) {
        if (entry.size == size)
            return QLatin1String(entry.text);
    }
    return QString();
}
