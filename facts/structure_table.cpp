/*
 * Builds the constant table of the data structures: each entry gives its code, rule name and
 * result table, a name in both languages, the names of its fields, how a repeated record is coded,
 * the Spanish and English name of each checked column, and which rule findings may land on which
 * column. buildTable runs once, on the first call to allStructureFacts, and the table is only read
 * after that; every lookup returns a pointer into it or a copy of one of its texts. Lookups scan
 * in table order and compare whole texts. DuplicateCodes gives a repeated record either one fixed
 * code or the code of the first listed text found inside its key.
 */
#include "facts/structure_table.h"

namespace {

// Fields 1 to 3 of every structure: the person's identity document.
QList<Words> identityAnd(const QList<Words>& columns)
{
    // Columns are numbered from 1 in this list's order, so the identity fields are columns 1 to 3
    // and the structure's own fields start at column 4; columnName reads column N at index N - 1.
    return QList<Words>{
               {"tipo de documento", "document type"},
               {"número de documento", "document number"},
               {"país emisor del documento", "country that issued the document"},
           }
        + columns;
}

// What the identity checks that open every rule report: a document type the
// structure does not accept, a number that does not suit its type (its
// length, or letters), a country that does not suit it.
QList<RuleFinding> identityAnd(const QList<RuleFinding>& findings)
{
    // These findings sit on columns 1 to 3; one column may carry several codes, as EPR1.36 beside
    // EPE1.2 on column 2. They are put in front of each structure's own findings.
    return QList<RuleFinding>{
               {"EPE1.1", 1}, {"EPE1.2", 2}, {"EPR1.36", 2}, {"EPE1.21", 3}, {"EPE1.7", 3},
           }
        + findings;
}

// The fourteen fields of a postal address of 010400.
QList<Words> addressColumns(int address)
{
    // %1 takes the address number, so address 1 and address 2 get separate names for the same
    // fourteen parts.
    const QString es = QStringLiteral("dirección %1: ").arg(address);
    const QString en = QStringLiteral("address %1: ").arg(address);
    const QList<Words> parts = {
        {"tipo de vía", "street type"},
        {"nombre de la vía", "street name"},
        {"número", "street number"},
        {"departamento", "flat number"},
        {"interior", "interior number"},
        {"manzana", "block"},
        {"lote", "lot"},
        {"kilómetro", "kilometre"},
        {"block (edificio)", "building"},
        {"etapa", "stage"},
        {"tipo de zona", "zone type"},
        {"nombre de la zona", "zone name"},
        {"referencia", "reference"},
        {"ubigeo (código de ubicación)", "location code (ubigeo)"},
    };
    // The part order is fixed and addressFindings depends on it: part 0, the street type, is at
    // `first` and part 13, the location code, at `first + 13`.
    QList<Words> columns;
    // Each part gets the prefix in its own language, giving names such as "dirección 1: tipo de
    // vía" and "address 1: street type".
    for (const Words& part : parts)
        columns.append({es + part.spanish, en + part.english});
    return columns;
}

// What the rule of 010400 reports on the columns of a postal address that
// starts at column `first`, but for its zone type, whose code differs
// between the two addresses.
QList<RuleFinding> addressFindings(int first)
{
    // The location code is the fourteenth part; address 1 of 010400 starts at column 13, so its
    // location is column 26, and address 2, starting at 27, has it at column 40.
    const int location = first + 13;
    // The offsets follow the part order of addressColumns: +2 street number, +5 block, +7
    // kilometre, +11 zone name, +12 reference. One code may stand on several columns, as EDR1.9
    // does on the street type and the street name.
    return {
        {"EPR1.37", location},     // location code outside list N28
        {"EDR1.9", first},         // street type outside list N05
        {"EDR1.9", first + 1},     // street name missing
        {"EPR1.36", first + 2},    // street number "SN"
        {"EDR1.7", first + 7},     // street number and kilometre
        {"EDR1.6", first + 12},    // "sn" without reference
        {"EDR1.5", first + 5},     // neither street nor block, kilometre or building
        {"EDR1.30", first + 2},    // street without number
        {"EDR1.8", first + 11},    // zone type without zone name
    };
}

// Appends one entry per structure in rising order of code; every lookup and
// structureCodesWithColumns see entries in this order.
QList<StructureFacts> buildTable()
{
    QList<StructureFacts> table;

    // The field names open with num_proceso, so the name at index N lines up with column N: index
    // 1, cod_tip_doc_ide, is column 1, the document type. The column words count 3 + 9 + 14 + 14 +
    // 1 = 41: the identity, nine personal fields, two addresses starting at columns 13 and 27, and
    // the current-home choice at 41. The zone type findings sit outside addressFindings, at 23 (13
    // + 10) and 37 (27 + 10), each with its own code.
    table.append({"010400", "f010400", "testructura_4", {"datos personales", "personal data"},
                  {"num_proceso", "cod_tip_doc_ide", "num_doc_ide", "cod_pais", "fec_naci", "nom_ape_mat",
                   "nom_ape_pat", "nom_nombre", "ind_sexo", "nacionalidad", "cod_ldn", "num_telf",
                   "des_corr_elect", "cod_tip_via1", "des_nom_via1", "num_via1", "num_dpto1", "num_interior1",
                   "des_mzn1", "num_lote1", "num_km1", "num_block1", "num_etapa1", "cod_tip_zona1",
                   "des_nom_zona1", "des_ref1", "cod_ubigeo1", "cod_tip_via2", "des_nom_via2", "num_via2",
                   "num_dpto2", "num_interior2", "des_mzn2", "num_lote2", "num_km2", "num_block2", "num_etapa2",
                   "cod_tip_zona2", "des_nom_zona2", "des_ref2", "cod_ubigeo2", "ind_domi_act", "numero_linea",
                   "mayor_edad"},
                  {"EPE1.12", {}},
                  identityAnd(QList<Words>{
                                  {"fecha de nacimiento", "date of birth"},
                                  {"apellido materno", "second surname (mother's)"},
                                  {"apellido paterno", "first surname (father's)"},
                                  {"nombres", "given names"},
                                  {"sexo", "sex"},
                                  {"nacionalidad", "nationality"},
                                  {"código de larga distancia", "telephone area code"},
                                  {"número de teléfono", "telephone number"},
                                  {"correo electrónico", "e-mail address"},
                              })
                      + addressColumns(1) + addressColumns(2)
                      + QList<Words>{{"dirección que es el domicilio actual (1 o 2)",
                                      "which address is the current home (1 or 2)"}},
                  identityAnd(QList<RuleFinding>{
                      {"EPE1.16", 9}, {"053", 9}, {"EPE1.8", 8}, {"EPE1.22", 1}, {"EPE1.17", 10},
                      {"EPE1.18", 11}, {"EPE1.25", 11}, {"EPE1.24", 11}, {"EPE1.19", 12}, {"EPE1.27", 12},
                      {"EPE1.26", 12}, {"EDR1.4", 0}, {"EDR1.2", 26}, {"EDR1.9", 23}, {"EDR1.8", 37},
                      {"006", 41}, {"EDR1.10", 41}, {"EDR1.26", 41}, {"EDR1.27", 41},
                  }) + addressFindings(13) + addressFindings(27)});

    // Because codeFor checks the fixed code before any key text, EPR1.10 is the duplicate code for
    // every key here. Columns 4 to 23 follow the identity; the findings that depend on the
    // employer's sector reuse columns 4, 6, 10 and 21, and 666, the free-text line code, stands on
    // column 8, the pension account code.
    table.append({"010500", "f010500", "testructura_5", {"datos laborales", "labour data"},
                  {"num_proceso", "cod_tip_doc_ide", "num_doc_ide", "cod_pais", "cod_reg_lab", "cod_niv_edu",
                   "cod_ocupacion", "ind_discapacidad", "cod_cuspp", "ind_sctr_pension", "cod_contrato",
                   "ind_reg_alt", "ind_jor_max", "ind_hor_noc", "ind_sindicalizado", "cod_per_remu", "monto_remu",
                   "cod_situ", "ind_rent_quinta", "ind_situ_especial", "cod_tip_pago", "cod_cat_ocup",
                   "ind_convenio", "num_ruc_cas", "numero_linea"},
                  {"EPR1.10", {}},
                  identityAnd(QList<Words>{
                      {"régimen laboral", "labour regime"},
                      {"nivel educativo", "education level"},
                      {"ocupación", "occupation"},
                      {"indicador de discapacidad", "disability indicator"},
                      {"código de cuenta de pensiones (CUSPP)", "pension account code (CUSPP)"},
                      {"indicador de SCTR pensión", "pension insurance (SCTR) indicator"},
                      {"tipo de contrato", "contract type"},
                      {"indicador de régimen alternativo", "alternative regime indicator"},
                      {"indicador de jornada máxima", "maximum working day indicator"},
                      {"indicador de horario nocturno", "night work indicator"},
                      {"indicador de sindicalizado", "union member indicator"},
                      {"periodicidad de la remuneración", "pay period"},
                      {"monto de la remuneración", "pay amount"},
                      {"situación del trabajador", "worker's situation"},
                      {"indicador de rentas de quinta categoría", "fifth-category income indicator"},
                      {"indicador de situación especial", "special situation indicator"},
                      {"tipo de pago", "payment type"},
                      {"categoría ocupacional", "occupational category"},
                      {"indicador de convenio", "agreement indicator"},
                      {"número de RUC", "taxpayer number (RUC)"},
                  }),
                  identityAnd(QList<RuleFinding>{
                      {"ETR3.1", 4}, {"ETR5.1", 5}, {"ETR12.1", 7}, {"ETR17.5", 9}, {"ETR7.1", 10},
                      {"ETR22.1", 17}, {"ETR19.1", 18}, {"ETR21.1", 19}, {"ETR20.1", 22}, {"ETR4.1", 21},
                      // by the employer's sector
                      {"ETR3.3", 4}, {"ETR6.3", 6}, {"ETR7.5", 10}, {"ETR4.5", 21},
                      {"ETR3.2", 4}, {"ETR6.2", 6}, {"ETR4.4", 21},
                      {"ETR3.4", 4}, {"ETR7.10", 10},
                      // a blank inside the pension account code, described in words
                      {"666", 8},
                  })});

    // Findings fall only on columns 4 and 5, pensioner type and pension regime; ruleMayReport
    // accepts each code only on the column it is listed with, so EPN2.1 on column 5 gives false.
    table.append({"010600", "f010600", "testructura_6", {"pensionistas", "pensioners"},
                  {"num_proceso", "cod_tip_doc_ide", "num_doc_ide", "cod_pais", "cod_tip_pen", "cod_reg_pen",
                   "cod_cuspp", "cod_tip_pago", "numero_linea"},
                  {"EPR1.11", {}},
                  identityAnd(QList<Words>{
                      {"tipo de pensionista", "pensioner type"},
                      {"régimen pensionario", "pension regime"},
                      {"código de cuenta de pensiones (CUSPP)", "pension account code (CUSPP)"},
                      {"tipo de pago", "payment type"},
                  }),
                  identityAnd(QList<RuleFinding>{
                      {"EPN2.1", 4}, {"EPN2.2", 4}, {"EPN2.3", 4}, {"EPN2.4", 4},
                      {"EPN3.5", 5}, {"EPN3.9", 5}, {"EPN3.6", 5}, {"EPN4.0", 5}, {"EPN3.3", 5},
                      {"EPN3.2", 5}, {"EPN3.1", 5}, {"EPN3.4", 5},
                  })});

    // Columns 5, 6, 7 and 10 each accept two codes, the one ending in .2 for modality 10 and the
    // one ending in .1 for every other modality; columns 8, 9 and 11 accept only their .1 code.
    table.append({"010900", "f010900", "testructura_9", {"personal en formación", "people in training"},
                  {"num_proceso", "cod_tip_doc_ide", "num_doc_ide", "cod_pais", "cod_tip_pfl", "cod_tip_medico",
                   "cod_niv_edu", "cod_ocupacion", "ind_madre_resp", "ind_discapacidad", "cod_centro_formacion",
                   "ind_hor_noc", "numero_linea"},
                  {"EPR1.12", {}},
                  identityAnd(QList<Words>{
                      {"modalidad formativa", "training modality"},
                      {"tipo de seguro médico", "medical cover type"},
                      {"nivel educativo", "education level"},
                      {"ocupación", "occupation"},
                      {"indicador de madre con responsabilidad familiar", "mother with family responsibilities indicator"},
                      {"indicador de discapacidad", "disability indicator"},
                      {"tipo de centro de formación", "training centre type"},
                      {"indicador de horario nocturno", "night hours indicator"},
                  }),
                  identityAnd(QList<RuleFinding>{
                      {"EPF1.2", 4},
                      // modality 10 leaves these empty
                      {"EPF2.2", 5}, {"EPF3.2", 6}, {"EPF4.2", 7}, {"EPF5.2", 10},
                      // every other modality: code lists
                      {"EPF2.1", 5}, {"EPF3.1", 6}, {"EPF4.1", 7}, {"EPF6.1", 8}, {"EPF7.1", 9},
                      {"EPF5.1", 10}, {"EPF8.1", 11},
                  })});

    // Five columns in all: the identity and columns 4 and 5. Both of this structure's own
    // findings, ETE1.3 and 023, land on column 4, the placing company's RUC.
    table.append({"011000", "f011000", "testructura_10",
                  {"personal de terceros (destacado por otras empresas)", "personnel placed by other companies"},
                  {"num_proceso", "cod_tip_doc_ide", "num_doc_ide", "cod_pais", "num_ruc_ter", "ind_sctr_pension",
                   "numero_linea"},
                  {"EPR1.13", {}},
                  identityAnd(QList<Words>{
                      {"RUC de la empresa que destaca al personal", "taxpayer number (RUC) of the placing company"},
                      {"indicador de SCTR pensión", "pension insurance (SCTR) indicator"},
                  }),
                  identityAnd(QList<RuleFinding>{{"ETE1.3", 4}, {"023", 4}})});

    // With no fixed code, a repeated record's code is that of the first of these texts found in
    // its key after the first character: for a key such as "A-1-2-", "-1-1-" is absent and "-1-2-"
    // lies at index 1, giving ETR2.19, while a key holding none of them gives an empty code.
    // Column 8, the type code, carries most of the worker, pensioner and insurance findings;
    // EPR1.60 on column 0 matches only a finding reported at column 0.
    table.append({"011100", "f011100", "testructura_11", {"periodos", "periods"},
                  {"num_proceso", "cod_tip_doc_ide", "num_doc_ide", "cod_pais", "cod_categoria", "cod_tip_reg",
                   "fec_ini_per", "fec_fin_per", "ind_tip_reg", "cod_eps", "numero_linea"},
                  {nullptr,
                   {{"-1-1-", "ETR1.14",
                     {"periodo laboral de un trabajador, categoría 1 y tipo de registro 1",
                      "a worker's labour period, category 1 and register type 1"}},
                    {"-1-2-", "ETR2.19",
                     {"tipo de trabajador, categoría 1 y tipo de registro 2",
                      "worker type, category 1 and register type 2"}},
                    {"-1-3-", "ETR15.28",
                     {"régimen de salud, categoría 1 y tipo de registro 3",
                      "health regime, category 1 and register type 3"}},
                    {"-1-4-", "ETR16.23",
                     {"régimen pensionario, categoría 1 y tipo de registro 4",
                      "pension regime, category 1 and register type 4"}},
                    {"-1-5-", "ETR17.18",
                     {"indicador de seguro, categoría 1 y tipo de registro 5",
                      "insurance indicator, category 1 and register type 5"}},
                    {"-2-1-", "EPN1.10",
                     {"periodo de un pensionista, categoría 2 y tipo de registro 1",
                      "a pensioner's period, category 2 and register type 1"}},
                    {"-4-1-", "ETE3.10",
                     {"periodo de personal en formación, categoría 4 y tipo de registro 1",
                      "a trainee's period, category 4 and register type 1"}},
                    {"-4-5-", "ETE4.14",
                     {"seguro de personal en formación, categoría 4 y tipo de registro 5",
                      "a trainee's insurance, category 4 and register type 5"}},
                    {"-5-1-", "EPF10.12",
                     {"periodo de personal de terceros, categoría 5 y tipo de registro 1",
                      "a placed worker's period, category 5 and register type 1"}}}},
                  identityAnd(QList<Words>{
                      {"categoría", "category"},
                      {"tipo de registro", "register type"},
                      {"fecha de inicio", "start date"},
                      {"fecha de fin", "end date"},
                      {"código del tipo (según la categoría y el tipo de registro)",
                       "type code (by the category and the register type)"},
                      {"entidad prestadora de salud (EPS)", "health provider (EPS)"},
                  }),
                  identityAnd(QList<RuleFinding>{
                      {"EPR1.14", 5},
                      // a worker's end reason
                      {"ETR1.9", 8}, {"ETR1.12", 8}, {"ETR1.10", 8}, {"ETR1.20", 6},
                      // a trainee's end reason
                      {"EPN1.8", 8},
                      // worker type
                      {"ETR2.1", 8}, {"EPR1.44", 7}, {"ETR2.3", 8}, {"ETR2.2", 8}, {"ETR2.5", 8},
                      {"ETR2.25", 8}, {"ETR2.6", 8},
                      // health regime
                      {"ETR15.1", 8}, {"EPR1.45", 7}, {"ETR15.34", 8},
                      // pension regime
                      {"ETR16.1", 8}, {"EPR1.46", 7}, {"ETR16.5", 8}, {"ETR16.27", 8}, {"ETR16.33", 8},
                      {"ETR16.28", 8},
                      // insurance indicators
                      {"ETR17.4", 8}, {"EPR1.47", 7}, {"ETE4.1", 8},
                      // the dates
                      {"EPR1.15", 6}, {"EPR1.15", 7}, {"EPR1.60", 0},
                      {"011", 6}, {"EPR1.56", 6}, {"EPR1.43", 7}, {"EPR1.57", 7},
                      // health provider
                      {"ETR15.12", 9}, {"ETR15.33", 9}, {"ETR15.13", 9},
                  })});

    // Only 023, on column 4 (the other company's RUC), is added to the identity findings; 011000
    // lists 023 on the same column.
    table.append({"011700", "f011700", "testructura_17",
                  {"trabajo en establecimientos de otras empresas", "work at other companies' establishments"},
                  {"num_proceso", "cod_tip_doc_ide", "num_doc_ide", "cod_pais", "num_ruc_ter", "cod_establ",
                   "numero_linea"},
                  {"ETR11.4", {}},
                  identityAnd(QList<Words>{
                      {"RUC de la otra empresa", "taxpayer number (RUC) of the other company"},
                      {"código de establecimiento", "establishment code"},
                  }),
                  identityAnd(QList<RuleFinding>{{"023", 4}})});

    // Keys are told apart by "-4-" and "-5-" alone, tried in that order, so a key holding both
    // after its first character gets ETE2.3.
    table.append({"012300", "f012300", "testructura_23", {"establecimientos", "establishments"},
                  {"num_proceso", "cod_tip_doc_ide", "num_doc_ide", "cod_pais", "cod_categoria", "cod_establ",
                   "numero_linea"},
                  {nullptr,
                   {{"-4-", "ETE2.3", {"categoría 4", "category 4"}},
                    {"-5-", "EPF9.3", {"categoría 5", "category 5"}}}},
                  identityAnd(QList<Words>{
                      {"categoría", "category"},
                      {"código de establecimiento", "establishment code"},
                  }),
                  identityAnd(QList<RuleFinding>{{"EPR1.37", 4}})});

    // ETR23.1 and ETR23.2 may each be reported on columns 6, 7 and 8, so ruleMayReport has to
    // match code and column together, not the code alone.
    table.append({"012900", "f012900", "testructura_29", {"educación superior", "higher education"},
                  {"num_proceso", "cod_tip_doc_ide", "num_doc_ide", "cod_pais", "cod_form_sup", "ind_EI_peru",
                   "cod_EI", "cod_carrera", "ano_egreso", "numero_linea"},
                  {"ETR23.11", {}},
                  identityAnd(QList<Words>{
                      {"forma de educación superior", "form of higher education"},
                      {"institución en el Perú (1) o en el extranjero (0)", "institution in Peru (1) or abroad (0)"},
                      {"código de la institución", "institution code"},
                      {"código de la carrera", "degree course code"},
                      {"año de egreso", "graduation year"},
                  }),
                  identityAnd(QList<RuleFinding>{
                      {"ETR23.1", 6}, {"ETR23.1", 7}, {"ETR23.1", 8},
                      {"ETR23.2", 6}, {"ETR23.2", 7}, {"ETR23.2", 8},
                      {"ETR23.3", 6}, {"ETR23.5", 8},
                  })});

    // EPR1.39 is also the line check's code for a value that does not fit its length text; here it
    // is listed as a rule finding on column 5, the account number, beside the ETR24 codes.
    table.append({"013000", "f013000", "testructura_30", {"cuentas bancarias", "bank accounts"},
                  {"num_proceso", "cod_tip_doc_ide", "num_doc_ide", "cod_pais", "cod_banco", "num_cta",
                   "numero_linea"},
                  {"ETR24.1", {}},
                  identityAnd(QList<Words>{
                      {"código del banco", "bank code"},
                      {"número de cuenta", "account number"},
                  }),
                  identityAnd(QList<RuleFinding>{
                      {"EPR1.39", 5}, {"ETR24.4", 5}, {"ETR24.5", 5}, {"ETR24.6", 5}, {"ETR24.7", 5},
                  })});

    // The last entry; its fixed duplicate code EPE1.1 is also the identity finding on column 1
    // that identityAnd adds, and the affiliation and disaffiliation dates are columns 6 and 7.
    table.append({"013100", "f013100", "testructura_31", {"afiliaciones sindicales", "union affiliations"},
                  {"num_proceso", "cod_tip_doc_ide", "num_doc_ide", "cod_pais", "cod_categoria", "cod_org_sind",
                   "fec_afilia", "fec_desafilia", "numero_linea"},
                  {"EPE1.1", {}},
                  identityAnd(QList<Words>{
                      {"categoría", "category"},
                      {"código de la organización sindical", "union organisation code"},
                      {"fecha de afiliación", "affiliation date"},
                      {"fecha de desafiliación", "disaffiliation date"},
                  }),
                  identityAnd(QList<RuleFinding>{
                      {"ETR25.2", 4}, {"ETR25.3", 5}, {"ETR25.4", 6}, {"ETR25.5", 7}, {"ETR25.8", 6},
                      {"ETR25.6", 7}, {"ETR25.7", 6},
                  })});

    // Stored in the const static of allStructureFacts, so no entry changes after this.
    return table;
}

// The structure whose `member` equals `text` exactly; none for an empty text.
const StructureFacts* findStructure(const QString& text, const char* StructureFacts::*member)
{
    // The check comes before the scan, so no entry is ever compared with an empty text.
    if (text.isEmpty())
        return nullptr;
    // Scans in table order and stops at the first whole-text match; the pointer refers into the
    // static table and stays valid for the rest of the program.
    for (const StructureFacts& structure : allStructureFacts()) {
        // `structure.*member` reads whichever char* field the caller named, code or ruleName, so
        // one loop serves both lookups.
        if (text == QLatin1String(structure.*member))
            return &structure;
    }
    return nullptr;
}

}  // namespace

// Gets its result in three steps: the fixed code when one is set, else the code of the first
// listed text found in the key, else an empty string.
QString DuplicateCodes::codeFor(const QString& key) const
{
    // A non-null fixed code wins even when byKeyText also has entries.
    if (fixedCode)
        return QLatin1String(fixedCode);
    for (const ByText& entry : byKeyText) {
        // Searched from the key's start; a text whose first occurrence is
        // at the very first character counts as not found.
        if (key.indexOf(QLatin1String(entry.text)) > 0)
            return QLatin1String(entry.code);
    }
    // Also the result when byKeyText is empty and no fixed code is set.
    return QString();
}

// Every code a repeated record of this structure can get: the fixed code alone, or the code of
// each key text in table order, with any repeats kept; empty when there is neither.
QStringList DuplicateCodes::codes() const
{
    if (fixedCode)
        return {QLatin1String(fixedCode)};
    QStringList all;
    for (const ByText& entry : byKeyText)
        all.append(QLatin1String(entry.code));
    return all;
}

// Column numbers start at 1, so column 1 is columns.at(0); 0, negative numbers and anything past
// columnCount() give nullptr, so column 0 of a whole-line finding has no name.
const Words* StructureFacts::columnName(int column) const
{
    return column >= 1 && column <= columnCount() ? &columns.at(column - 1) : nullptr;
}

// True only when one finding has both this code and this column; a known code on another column
// gives false.
bool StructureFacts::ruleMayReport(const QString& code, int column) const
{
    for (const RuleFinding& finding : ruleFindings) {
        if (finding.column == column && code == QLatin1String(finding.code))
            return true;
    }
    return false;
}

// buildTable runs on the first call; C++ initialises the local static once even when several
// threads call at the same time, and every later call returns the same list.
const QList<StructureFacts>& allStructureFacts()
{
    static const QList<StructureFacts> table = buildTable();
    return table;
}

// Looks up a structure code such as "010400"; gives nullptr for an unknown or empty code.
const StructureFacts* structureFactsByCode(const QString& code)
{
    return findStructure(code, &StructureFacts::code);
}

// The same lookup, but by the ruleName field; the text must match the whole field.
const StructureFacts* structureFactsByRuleName(const QString& ruleName)
{
    return findStructure(ruleName, &StructureFacts::ruleName);
}

// An empty result means no structure has this code.
QString resultTableOf(const QString& code)
{
    const StructureFacts* structure = structureFactsByCode(code);
    return structure ? QLatin1String(structure->resultTable) : QString();
}

// Collects every structure whose columnCount() equals `count`, in table order; several may share a
// count, and a count that no structure has gives an empty list.
QStringList structureCodesWithColumns(int count)
{
    QStringList codes;
    for (const StructureFacts& structure : allStructureFacts()) {
        if (structure.columnCount() == count)
            codes.append(QLatin1String(structure.code));
    }
    return codes;
}
