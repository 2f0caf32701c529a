/*
 * Turns a finding of the validation service into a Spanish or English explanation and an expected
 * value; a finding is given as its code, the file's structure code and the column. One table holds
 * every text; it is built on the first call of allFindingTexts and kept for the rest of the
 * program. findingTextOf picks the best row for a finding and remembers the answer per thread.
 * explanationOf fills that row's column marks with column names from the structure facts.
 * Repeated-key findings on column 0 bypass the table and get a sentence of their own. The
 * remaining functions give short bilingual phrases for line-level facts: column counts, repeated
 * lines, empty lines and missing separators.
 */
#include "words/explanations.h"

#include "facts/rule_parameters.h"

#include <QHash>

#include <QRegularExpression>

#include "facts/structure_table.h"

namespace {

// Each helper fills an Expected by position, as its parameters go: the kind, the catalogue group,
// the codes, the Spanish words, the English words and a minimum. Every field a helper does not
// take is left as an empty string or 0. fixed gives the kind Fixed with its own wording in both
// languages.
Expected fixed(const char* es, const char* en)
{
    return {ExpectedKind::Fixed, "", "", es, en, 0};
}

// A whole catalogue list, named by its group such as "N28" or "D03", with no codes picked out of
// it.
Expected codeList(const char* group)
{
    return {ExpectedKind::CodeList, group, "", "", "", 0};
}

// Only some codes of a group are accepted. `codes` is one string of codes separated by single
// spaces, as in "24 25 26" for group N08 in the 010600 rows.
Expected someCodes(const char* group, const char* codes)
{
    return {ExpectedKind::SomeCodes, group, codes, "", "", 0};
}

// A bare kind with no group, codes, words or minimum, such as FieldCount, RealDate or None; the
// table uses it where a row gives only the kind.
Expected of(ExpectedKind kind)
{
    return {kind, "", "", "", "", 0};
}

// Pairs the kind ColumnPatternElse with words in both languages. The table uses it for the
// document number, which takes no letters with some document types, and for the street number,
// which may be "sn".
Expected patternElse(const char* es, const char* en)
{
    return {ExpectedKind::ColumnPatternElse, "", "", es, en, 0};
}

// Pairs the kind CarriedPeriodStart with words in both languages. Only the ETR25.7 row of 013100
// uses it; that row's finding is compared with the period start carried from an 011100 run.
Expected carriedDateElse(const char* es, const char* en)
{
    return {ExpectedKind::CarriedPeriodStart, "", "", es, en, 0};
}

// A length kind with its minimum. Only the EPR1.39 row of 013000 uses it, with 6, the fewest
// characters its text allows an account number.
Expected lengthOfAtLeast(int minimum)
{
    return {ExpectedKind::ColumnLength, "", "", "", "", minimum};
}

// Shared Expected values, built once at namespace scope and reused by many rows: kEmpty for
// columns that must stay empty under a condition.
const Expected kEmpty = fixed("vacío", "empty");
// For the yes / no columns of list D03 in 010500 and 010900.
const Expected kYesNo = codeList("D03");

// The accepted document types of the identity checks.
constexpr char kDocumentTypes[] = "01 04 07 09 22 23 24";

// Builds the table in reading order. By position, each row gives the finding code, the structures
// it is written for (codes separated by spaces, empty for every structure), the columns it covers
// (0 for the whole line), the Spanish and English explanations, and the Expected value. A code may
// appear in several rows, and searchFindingText chooses among them. A new row for a code already
// present changes an existing finding's text only where it scores higher than the row that finding
// gets now; at an equal score, the earlier row keeps winning.
QList<FindingText> buildTable()
{
    // A row whose column list is `any` matches its code on every column. Every other row matches
    // only the numbers it lists.
    const QList<int> any = {kAnyColumn};
    // Texts hold marks that withColumnNames replaces: {c} is the finding's own column, {c-1} or
    // {c+2} a column counted from it, and {4} a fixed column. The Spanish and English texts of a
    // row use the same marks, and the Expected words of some rows hold marks too. Example: for
    // EPE1.18 of 010400 on column 11, "{c-1}" names column 10.
    return {
        // The line as a whole, every structure.
        {"001", "", {0},
         "La línea no tiene los campos que define la estructura: cada campo, también el último, termina en «|»; revise "
         "que no falten ni sobren campos o barras.",
         "The line does not have the fields the structure defines: every field, the last one too, ends with \"|\"; "
         "check for missing or extra fields or bars.",
         of(ExpectedKind::FieldCount)},
        {"EPR1.59", "", {0}, "La línea no termina en «|»: cierre también el último campo con una barra.",
         "The line does not end with \"|\": close the last field with a bar too.",
         fixed("«|» al final de la línea", "\"|\" at the end of the line")},
        {"EPR1.43", "", {0},
         "Una fecha de la línea no es válida: escriba una fecha que exista, en la forma dd/mm/aaaa.",
         "A date of the line is not valid: write a date that exists, as dd/mm/yyyy.", of(ExpectedKind::RealDate)},
        {"EPR1.40", "", {0}, "Un importe de la línea es negativo: la columna solo admite cero o más.",
         "An amount of the line is negative: the column only accepts zero or more.",
         fixed("cero o más", "zero or more")},
        {"666", "", {0}, "El servicio describe el problema con sus propias palabras: lea la descripción.",
         "The service describes the problem in its own words: read the description.", of(ExpectedKind::None)},

        // The checks of every column against its definition, every structure.
        {"EPR1.38", "", any, "La columna {c} es obligatoria y está vacía.", "The column {c} is required and is empty.",
         of(ExpectedKind::RequiredValue)},
        {"EPR1.39", "", any, "El valor de la columna {c} no tiene la longitud que admite: quite o complete caracteres.",
         "The value of the column {c} does not have the length it accepts: remove or add characters.",
         of(ExpectedKind::ColumnLength)},
        {"EPR1.36", "", any, "El valor de la columna {c} tiene caracteres que la columna no admite.",
         "The value of the column {c} has characters the column does not accept.", of(ExpectedKind::ColumnPattern)},
        {"EPR1.37", "", any, "El código de la columna {c} no está en su lista del catálogo.",
         "The code in the column {c} is not in its catalogue list.", of(ExpectedKind::ColumnCodeList)},

        // The person's identity document (columns 1 to 3), every structure.
        {"EPE1.1", "", {1}, "La columna {c} no tiene uno de los tipos que acepta esta estructura.",
         "The column {c} does not hold one of the types this structure accepts.",
         someCodes("N03", kDocumentTypes)},
        {"EPE1.1", "013100", {1},
         "La columna {c} no tiene uno de los tipos que acepta esta estructura (aquí también el 26).",
         "The column {c} does not hold one of the types this structure accepts (here 26 too).",
         someCodes("N03", "01 04 07 09 22 23 24 26")},
        {"EPE1.1", "011100", {1},
         "La columna {c} no se acepta: debe ser uno de los tipos de la estructura, y el 11 (partida de nacimiento, de "
         "menores) no va con las categorías 1, 2 y 4 de la columna {4}.",
         "The column {c} is not accepted: it must be one of the structure's types, and 11 (birth certificate, for "
         "minors) does not go with categories 1, 2 and 4 in the column {4}.",
         someCodes("N03", kDocumentTypes)},
        {"EPE1.1", "012300", {1},
         "La columna {c} no se acepta: debe ser uno de los tipos de la estructura, y el 11 (partida de nacimiento, de "
         "menores) no va con la categoría 4 de la columna {4}.",
         "The column {c} is not accepted: it must be one of the structure's types, and 11 (birth certificate, for "
         "minors) does not go with category 4 in the column {4}.",
         someCodes("N03", kDocumentTypes)},
        {"EPE1.2", "", {2},
         "La columna {c} no tiene la longitud que pide el tipo de documento (01: 8 caracteres; 04: hasta 11; 09: de 5 "
         "a 9; 22: hasta 9; 23: 9; 07, 11 y 24: hasta 15).",
         "The column {c} does not have the length its document type asks for (01: 8 characters; 04: up to 11; 09: 5 to "
         "9; 22: up to 9; 23: 9; 07, 11 and 24: up to 15).",
         of(ExpectedKind::DocumentNumberLength)},
        {"EPR1.36", "", {2},
         "La columna {c} tiene caracteres que no admite: su patrón, y con los tipos de documento 01, 04, 09, 22 y 23 "
         "el número no lleva letras.",
         "The column {c} has characters it does not accept: its pattern, and with document types 01, 04, 09, 22 and 23 "
         "the number has no letters.",
         patternElse("sin letras (tipos de documento 01, 04, 09, 22 y 23)",
                     "no letters (document types 01, 04, 09, 22 and 23)")},
        {"EPE1.21", "", {3}, "Con los tipos de documento 01, 04, 09, 22 y 23 la columna {c} debe ser 604 (Perú).",
         "With document types 01, 04, 09, 22 and 23 the column {c} must be 604 (Peru).", fixed("604", "604")},
        {"EPE1.7", "", {3}, "Un documento extranjero (tipos 07 y 24) no puede tener 604 ni 999 en la columna {c}.",
         "A foreign document (types 07 and 24) cannot have 604 or 999 in the column {c}.",
         fixed("el código de otro país, no 604 ni 999", "another country's code, not 604 or 999")},

        // 010400 personal data.
        {"EPE1.16", "010400", {9},
         "Con un documento extranjero (04, 07, 09, 22, 23, 24) la columna {c} es obligatoria y debe estar en la lista "
         "N04.",
         "With a foreign document (04, 07, 09, 22, 23, 24) the column {c} is required and must be in list N04.",
         codeList("N04")},
        {"053", "010400", {9}, "Un titular de DNI (tipo 01) es peruano: la columna {c} debe ser 9589 o quedar vacía.",
         "A DNI holder (type 01) is Peruvian: the column {c} must be 9589 or stay empty.",
         fixed("9589 (PERÚ) o vacío", "9589 (PERU) or empty")},
        {"EPE1.8", "010400", {8}, "La columna {c} no está en la lista D01 del catálogo.",
         "The column {c} is not in the catalogue's list D01.", codeList("D01")},
        {"EPE1.22", "010400", {1},
         "Según la columna {4} la persona es mayor de edad, pero la columna {c} es 11 (partida de nacimiento, "
         "documento de menores).",
         "By the column {4} the person is an adult, but the column {c} is 11 (birth certificate, the minors' "
         "document).",
         fixed("el documento de un adulto, no 11", "an adult's document, not 11")},
        {"EPE1.17", "010400", {10}, "La columna {c} no está en la lista N29.", "The column {c} is not in list N29.",
         codeList("N29")},
        {"EPE1.18", "010400", {11}, "La columna {c-1} tiene valor pero la columna {c} está vacía.",
         "The column {c-1} is given but the column {c} is empty.",
         fixed("el número de teléfono fijo", "the landline number")},
        {"EPE1.25", "010400", {11},
         "Un teléfono fijo tiene 7 dígitos con el código de larga distancia 1 (Lima) y 6 con los demás: la columna {c} "
         "no los tiene.",
         "A landline number has 7 digits with area code 1 (Lima) and 6 with the others: the column {c} does not.",
         of(ExpectedKind::LandlineDigits)},
        {"EPE1.24", "010400", {11},
         "Con la columna {c-1} vacía el número es un celular: la columna {c} debe tener 9 dígitos y empezar por 9.",
         "With the column {c-1} empty the number is a mobile number: the column {c} must have 9 digits beginning with "
         "9.",
         fixed("9 dígitos que empiezan por 9", "9 digits beginning with 9")},
        {"EPE1.19", "010400", {12}, "La columna {c} no tiene la forma de un correo (nombre@proveedor.dominio).",
         "The column {c} is not an e-mail address (name@provider.domain).",
         fixed("nombre@proveedor.dominio, con al menos 3 caracteres antes de la «@»",
               "name@provider.domain, with at least 3 characters before the \"@\"")},
        {"EPE1.27", "010400", {12},
         "La columna {c} no nombra un proveedor después de la «@» (pe, es, gov, com y gob no son proveedores).",
         "The column {c} names no provider after the \"@\" (pe, es, gov, com and gob are no providers).",
         fixed("un proveedor después de la «@», como en nombre@proveedor.com.pe",
               "a provider after the \"@\", as in name@provider.com.pe")},
        {"EPE1.26", "010400", {12}, "La columna {c} dice «no tengo correo»: si no hay correo, déjela vacía.",
         "The column {c} says \"no tengo correo\" (I have no e-mail): when there is none, leave it empty.",
         fixed("una dirección de correo, o vacío", "an e-mail address, or empty")},
        {"EDR1.4", "010400", {0},
         "Una dirección tiene ubigeo pero ni tipo de vía ni tipo de zona: indique al menos uno de los dos.",
         "An address has a location code but neither a street type nor a zone type: give at least one of them.",
         fixed("un tipo de vía o un tipo de zona junto al ubigeo",
               "a street type or a zone type beside the location code")},
        {"EDR1.2", "010400", {26},
         "Salvo con DNI (tipo 01), la dirección 1 es obligatoria: falta la columna {c}.",
         "Except with a DNI (type 01), address 1 is required: the column {c} is empty.",
         codeList("N28")},
        {"EPR1.37", "010400", {26, 40}, "La columna {c} no está en la lista N28 (ubigeo) del catálogo.",
         "The column {c} is not in the catalogue's list N28 (ubigeo).", codeList("N28")},
        {"EDR1.9", "010400", {13, 27}, "La columna {c} no está en la lista N05.", "The column {c} is not in list N05.",
         codeList("N05")},
        {"EDR1.9", "010400", {14, 28}, "La columna {c-1} tiene valor pero la columna {c} está vacía.",
         "The column {c-1} is given but the column {c} is empty.",
         fixed("el nombre de la vía", "the street's name")},
        {"EPR1.36", "010400", {15, 29},
         "La columna {c} tiene caracteres que no admite, o es «SN» en mayúsculas: una vía sin número se escribe «sn».",
         "The column {c} has characters it does not accept, or is \"SN\" in capitals: a street without number is "
         "written \"sn\".",
         patternElse("el número de la vía, o «sn» en minúsculas si no tiene",
                     "the street number, or \"sn\" in small letters when it has none")},
        {"EDR1.7", "010400", {20, 34},
         "La dirección tiene a la vez la columna {c-5} y la columna {c}: deje solo una de las dos.",
         "The address has both the column {c-5} and the column {c}: keep only one of them.",
         fixed("vacío cuando la columna {c-5} tiene valor", "empty when the column {c-5} is given")},
        {"EDR1.6", "010400", {25, 39}, "Una vía sin número («sn» en la columna {c-10}) necesita la columna {c}.",
         "A street without number (\"sn\" in the column {c-10}) needs the column {c}.",
         fixed("una referencia", "a reference")},
        {"EDR1.5", "010400", {18},
         "La dirección no tiene tipo de vía (la columna {c-5} está vacía): complete la columna {c}, {c+2} o {c+3}.",
         "The address has no street type (the column {c-5} is empty): fill in the column {c}, {c+2} or {c+3}.",
         fixed("{c}, {c+2} o {c+3}", "{c}, {c+2} or {c+3}")},
        {"EDR1.5", "010400", {32},
         "La dirección no tiene tipo de vía (la columna {c-5} está vacía) o su vía no tiene número («sn»): complete la "
         "columna {c}, {c+2} o {c+3}.",
         "The address has no street type (the column {c-5} is empty) or its street no number (\"sn\"): fill in the "
         "column {c}, {c+2} or {c+3}.",
         fixed("{c}, {c+2} o {c+3}", "{c}, {c+2} or {c+3}")},
        {"EDR1.30", "010400", {15, 29}, "La vía no tiene número: escriba el número en la columna {c}, o «sn».",
         "The street has no number: write it in the column {c}, or \"sn\".",
         fixed("el número de la vía, o «sn»", "the street number, or \"sn\"")},
        {"EDR1.9", "010400", {23}, "La columna {c} no está en la lista N06.", "The column {c} is not in list N06.",
         codeList("N06")},
        {"EDR1.8", "010400", {37}, "La columna {c} no está en la lista N06.", "The column {c} is not in list N06.",
         codeList("N06")},
        {"EDR1.8", "010400", {24, 38}, "La columna {c-1} tiene valor pero la columna {c} está vacía.",
         "The column {c-1} is given but the column {c} is empty.",
         fixed("el nombre de la zona", "the zone's name")},
        {"006", "010400", {41}, "La columna {c} no está en la lista D02.", "The column {c} is not in list D02.",
         codeList("D02")},
        {"EDR1.10", "010400", {41}, "Con las dos direcciones, la columna {c} debe ser 1 o 2.",
         "With both addresses, the column {c} must be 1 or 2.", fixed("1 o 2", "1 or 2")},
        {"EDR1.26", "010400", {41}, "Solo hay dirección 1: la columna {c} debe ser 1 o quedar vacía.",
         "Only address 1 is given: the column {c} must be 1 or stay empty.", fixed("1 o vacío", "1 or empty")},
        {"EDR1.27", "010400", {41}, "Solo hay dirección 2: la columna {c} debe ser 1 o 2, o quedar vacía.",
         "Only address 2 is given: the column {c} must be 1 or 2, or stay empty.",
         fixed("1, 2 o vacío", "1, 2 or empty")},

        // 010500 labour data.
        {"ETR3.1", "010500", {4}, "La columna {c} no está en la lista N33 del catálogo.",
         "The column {c} is not in the catalogue's list N33.", codeList("N33")},
        {"ETR5.1", "010500", {5}, "La columna {c} no está en la lista N09 del catálogo.",
         "The column {c} is not in the catalogue's list N09.", codeList("N09")},
        {"ETR12.1", "010500", {7}, "La columna {c} debe estar en la lista D03 (sí / no).",
         "The column {c} must be in list D03 (yes / no).", kYesNo},
        {"ETR17.5", "010500", {9}, "La columna {c} no está en la lista D11.", "The column {c} is not in list D11.",
         codeList("D11")},
        {"ETR7.1", "010500", {10}, "La columna {c} no está en la lista N12 del catálogo.",
         "The column {c} is not in the catalogue's list N12.", codeList("N12")},
        {"ETR22.1", "010500", {17}, "La columna {c} es obligatoria aquí y no puede ser 2 ni 3.",
         "The column {c} is required here and cannot be 2 or 3.",
         fixed("un código de situación que no sea 2 ni 3", "a situation code other than 2 and 3")},
        {"ETR19.1", "010500", {18}, "La columna {c} debe estar en la lista D03 (sí / no).",
         "The column {c} must be in list D03 (yes / no).", kYesNo},
        {"ETR21.1", "010500", {19}, "La columna {c} no está en la lista D05 (situación especial del trabajador).",
         "The column {c} is not in list D05 (the worker's special situation).", codeList("D05")},
        {"ETR20.1", "010500", {22},
         "La columna {c} no está en la lista N25 (convenios para evitar la doble tributación).",
         "The column {c} is not in list N25 (agreements to avoid double taxation).", codeList("N25")},
        {"ETR4.1", "010500", {21}, "La columna {c} no está en la lista N24 del catálogo.",
         "The column {c} is not in the catalogue's list N24.", codeList("N24")},
        {"ETR3.3", "010500", {4},
         "Un empleador del sector privado no puede declarar este régimen en la columna {c} con el tamaño de su empresa "
         "(micro: 01, 16, 18, 19, 20, 26, 99; pequeña: 01, 17, 18, 19, 20, 26, 99; otra: 01, 18, 19, 20, 21, 26, 99).",
         "A private-sector employer cannot report this regime in the column {c} with the size of its company (micro: "
         "01, 16, 18, 19, 20, 26, 99; small: 01, 17, 18, 19, 20, 26, 99; other: 01, 18, 19, 20, 21, 26, 99).",
         of(ExpectedKind::LabourRegimeOfSize)},
        {"ETR6.3", "010500", {6}, "En el sector privado, la columna {c} debe estar en la lista N30.",
         "In the private sector, the column {c} must be in list N30.", codeList("N30")},
        {"ETR7.5", "010500", {10}, "El sector privado no admite este tipo de contrato en la columna {c}.",
         "The private sector does not accept this contract type in the column {c}.",
         someCodes("N12", "01 02 03 04 05 06 07 08 09 10 11 12 13 18 19 20 21 99")},
        {"ETR4.5", "010500", {21}, "En el sector privado, la columna {c} debe ser 01, 02 o 03.",
         "In the private sector, the column {c} must be 01, 02 or 03.", someCodes("N24", "01 02 03")},
        {"ETR3.2", "010500", {4}, "El sector público no admite este régimen en la columna {c}.",
         "The public sector does not accept this regime in the column {c}.",
         someCodes("N33", "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 18 19 20 21 22 23 24 25 99")},
        {"ETR6.2", "010500", {6},
         "En el sector público y en otras entidades, la columna {c} debe estar en la lista N10.",
         "In the public sector and for other entities, the column {c} must be in list N10.", codeList("N10")},
        {"ETR4.4", "010500", {21}, "En el sector público, la columna {c} debe ser 11 a 14 o 21 a 24.",
         "In the public sector, the column {c} must be 11 to 14 or 21 to 24.",
         someCodes("N24", "11 12 13 14 21 22 23 24")},
        {"ETR3.4", "010500", {4}, "Otras entidades no pueden declarar este régimen en la columna {c}.",
         "Other entities cannot report this regime in the column {c}.",
         someCodes("N33", "01 02 03 04 05 06 07 08 11 14 15 18 19 20 21 22 23 24 25 99")},
        {"ETR7.10", "010500", {10},
         "Otras entidades no pueden declarar los tipos de contrato 24 y 25 en la columna {c}.",
         "Other entities cannot report contract types 24 and 25 in the column {c}.",
         fixed("un tipo de contrato que no sea 24 ni 25", "a contract type other than 24 and 25")},
        {"666", "010500", {8}, "La columna {c} tiene un espacio en blanco: escriba el código sin espacios.",
         "The column {c} holds a blank: write the code without blanks.",
         fixed("el código sin espacios", "the code without blanks")},

        // 010600 pensioners.
        {"EPN2.1", "010600", {4}, "La columna {c} debe ser 24, 25 o 26, o quedar vacía.",
         "The column {c} must be 24, 25 or 26, or stay empty.", someCodes("N08", "24 25 26")},
        {"EPN2.2", "010600", {4},
         "Solo un empleador cuyo RUC empieza por 20 (una empresa) declara pensionistas en la columna {c}.",
         "Only an employer whose RUC begins with 20 (a company) reports pensioners in the column {c}.",
         fixed("pensionistas de un empleador con RUC que empieza por 20",
               "pensioners of an employer whose RUC begins with 20")},
        {"EPN2.3", "010600", {4}, "El tipo 26 en la columna {c} solo lo declara el empleador con RUC 20101280561.",
         "Type 26 in the column {c} is reported only by the employer with RUC 20101280561.",
         fixed("24 o 25 (26 solo con el RUC 20101280561)", "24 or 25 (26 only with RUC 20101280561)")},
        {"EPN2.4", "010600", {4}, "El tipo 25 en la columna {c} solo lo declara el empleador con RUC 20254165035.",
         "Type 25 in the column {c} is reported only by the employer with RUC 20254165035.",
         fixed("24 o 26 (25 solo con el RUC 20254165035)", "24 or 26 (25 only with RUC 20254165035)")},
        {"EPN3.5", "010600", {5},
         "Los regímenes 02 y 16 en la columna {c} solo los declara el empleador con RUC 20254165035.",
         "Regimes 02 and 16 in the column {c} are reported only by the employer with RUC 20254165035.",
         fixed("un régimen que no sea 02 ni 16 (solo con el RUC 20254165035)",
               "a regime other than 02 and 16 (those only with RUC 20254165035)")},
        {"EPN3.9", "010600", {5}, "El régimen 14 (sin régimen pensionario) no se admite en la columna {c}.",
         "Regime 14 (no pension regime) is not accepted in the column {c}.",
         fixed("un régimen que no sea 14", "a regime other than 14")},
        {"EPN3.6", "010600", {5}, "Con el tipo de pensionista 26 en la columna {4}, la columna {c} debe ser 09.",
         "With pensioner type 26 in the column {4}, the column {c} must be 09.", someCodes("N11", "09")},
        {"EPN4.0", "010600", {5},
         "El tipo de pensionista 25 (en la columna {4}) y el régimen 16 (en la columna {c}) van siempre juntos.",
         "Pensioner type 25 (in the column {4}) and regime 16 (in the column {c}) always go together.",
         fixed("16 si la columna {4} es 25, y solo entonces", "16 when the column {4} is 25, and only then")},
        {"EPN3.3", "010600", {5}, "Los regímenes 21 a 25 (SPP) en la columna {c} son solo del sector privado.",
         "Regimes 21 to 25 (private pension system) in the column {c} belong to the private sector only.",
         fixed("un régimen que admita el sector del empleador", "a regime the employer's sector accepts")},
        {"EPN3.2", "010600", {5},
         "Un empleador del sector privado no puede declarar los regímenes 03, 10, 11, 13 y 16 en la columna {c}.",
         "A private-sector employer cannot report regimes 03, 10, 11, 13 and 16 in the column {c}.",
         fixed("un régimen que no sea 03, 10, 11, 13 ni 16", "a regime other than 03, 10, 11, 13 and 16")},
        {"EPN3.1", "010600", {5},
         "El sector del empleador no admite este régimen en la columna {c} (sector público: no 09; otras entidades: no "
         "10 ni 11).",
         "The employer's sector does not accept this regime in the column {c} (public sector: not 09; other entities: "
         "not 10 or 11).",
         fixed("un régimen que admita el sector del empleador", "a regime the employer's sector accepts")},
        {"EPN3.4", "010600", {5}, "Los regímenes 10 y 11 en la columna {c} son solo del sector público.",
         "Regimes 10 and 11 in the column {c} belong to the public sector only.",
         fixed("un régimen que no sea 10 ni 11", "a regime other than 10 and 11")},

        // 010900 people in training.
        {"EPF1.2", "010900", {4},
         "Un empleador del sector privado no puede declarar la modalidad 10 en la columna {c}.",
         "A private-sector employer cannot report modality 10 in the column {c}.",
         fixed("una modalidad que no sea 10", "a modality other than 10")},
        {"EPF2.2", "010900", {5}, "Con la modalidad 10 en la columna {4}, la columna {c} queda vacía.",
         "With modality 10 in the column {4}, the column {c} stays empty.", kEmpty},
        {"EPF3.2", "010900", {6}, "Con la modalidad 10 en la columna {4}, la columna {c} queda vacía.",
         "With modality 10 in the column {4}, the column {c} stays empty.", kEmpty},
        {"EPF4.2", "010900", {7}, "Con la modalidad 10 en la columna {4}, la columna {c} queda vacía.",
         "With modality 10 in the column {4}, the column {c} stays empty.", kEmpty},
        {"EPF5.2", "010900", {10}, "Con la modalidad 10 en la columna {4}, la columna {c} queda vacía.",
         "With modality 10 in the column {4}, the column {c} stays empty.", kEmpty},
        {"EPF2.1", "010900", {5}, "La columna {c} no está en la lista D06.", "The column {c} is not in list D06.",
         codeList("D06")},
        {"EPF3.1", "010900", {6}, "La columna {c} no está en la lista N09.", "The column {c} is not in list N09.",
         codeList("N09")},
        {"EPF4.1", "010900", {7}, "La columna {c} no está en la lista N10.", "The column {c} is not in list N10.",
         codeList("N10")},
        {"EPF6.1", "010900", {8}, "La columna {c} debe estar en la lista D03 (sí / no).",
         "The column {c} must be in list D03 (yes / no).", kYesNo},
        {"EPF7.1", "010900", {9}, "La columna {c} debe estar en la lista D03 (sí / no).",
         "The column {c} must be in list D03 (yes / no).", kYesNo},
        {"EPF5.1", "010900", {10}, "La columna {c} no está en la lista D07.", "The column {c} is not in list D07.",
         codeList("D07")},
        {"EPF8.1", "010900", {11}, "La columna {c} debe estar en la lista D03 (sí / no).",
         "The column {c} must be in list D03 (yes / no).", kYesNo},

        // 011000 and 011700: another company's taxpayer number.
        {"ETE1.3", "011000", {4},
         "La columna {c} tiene el RUC del propio empleador: escriba el de la empresa que destaca al personal.",
         "The column {c} holds the employer's own RUC: write the RUC of the company that places the staff.",
         fixed("el RUC de otra empresa", "another company's RUC")},
        {"023", "011000 011700", {4},
         "La columna {c} no es un RUC válido: 11 dígitos, prefijo 10, 15, 17 o 20 y dígito de control correcto.",
         "The column {c} is not a valid RUC: 11 digits, prefix 10, 15, 17 or 20 and a correct check digit.",
         fixed("un RUC: 11 dígitos, prefijo 10, 15, 17 o 20 y dígito de control correcto",
               "a RUC: 11 digits, prefix 10, 15, 17 or 20 and a correct check digit")},

        // 011100 periods: column 8 holds a code whose meaning the pair of
        // category (column 4) and register type (column 5) sets.
        {"EPR1.14", "011100", {5},
         "La columna {4} y la columna {c} no forman un par conocido: 11, 12, 13, 14, 15, 21, 41, 45 o 51.",
         "The column {4} and the column {c} are no known pair: 11, 12, 13, 14, 15, 21, 41, 45 or 51.",
         fixed("junto con la columna {4}, uno de los pares 11, 12, 13, 14, 15, 21, 41, 45 o 51",
               "together with the column {4}, one of the pairs 11, 12, 13, 14, 15, 21, 41, 45 or 51")},
        {"ETR1.9", "011100", {8},
         "Para el fin del periodo laboral de un trabajador (categoría 1, tipo de registro 1), la columna {c} es el "
         "motivo de fin y debe estar en la lista N17.",
         "For the end of a worker's labour period (category 1, register type 1), the column {c} is the end reason and "
         "must be in list N17.",
         codeList("N17")},
        {"ETR1.12", "011100", {8},
         "Los motivos de fin 10 y 16 en la columna {c} son de pensionistas: no se admiten para un trabajador.",
         "End reasons 10 and 16 in the column {c} belong to pensioners: they are not accepted for a worker.",
         fixed("un motivo de la lista N17 que no sea 10 ni 16", "an end reason of list N17 other than 10 and 16")},
        {"ETR1.10", "011100", {8},
         "Un empleador del sector privado no puede usar los motivos de fin 11, 12 y 13 en la columna {c}.",
         "A private-sector employer cannot use end reasons 11, 12 and 13 in the column {c}.",
         fixed("un motivo de la lista N17 que no sea 11, 12 ni 13",
               "an end reason of list N17 other than 11, 12 and 13")},
        {"ETR1.20", "011100", {6}, "El motivo de fin 99 en la columna {8} necesita la columna {c}.",
         "End reason 99 in the column {8} needs the column {c}.", fixed("una fecha dd/mm/aaaa", "a date dd/mm/yyyy")},
        {"EPN1.8", "011100", {8},
         "Para el fin del periodo de un pensionista (categoría 2, tipo de registro 1), la columna {c} debe ser 09, 10, "
         "14 o 16.",
         "For the end of a pensioner's period (category 2, register type 1), the column {c} must be 09, 10, 14 or 16.",
         someCodes("N17", "09 10 14 16")},
        {"ETR2.1", "011100", {8},
         "Para el tipo de trabajador (categoría 1, tipo de registro 2), la columna {c} es obligatoria junto a una "
         "fecha de inicio y debe estar en la lista N08.",
         "For the worker type (category 1, register type 2), the column {c} is required beside a start date and must "
         "be in list N08.",
         codeList("N08")},
        {"EPR1.44", "011100", {7},
         "Tipo de trabajador (categoría 1, tipo de registro 2): la columna {c} tiene valor pero la columna {c-1} está "
         "vacía.",
         "Worker type (category 1, register type 2): the column {c} is given but the column {c-1} is empty.",
         fixed("vacío mientras la columna {c-1} esté vacía", "empty while the column {c-1} is empty")},
        {"ETR2.3", "011100", {8}, "El sector privado no admite este tipo de trabajador en la columna {c}.",
         "The private sector does not accept this worker type in the column {c}.",
         someCodes("N08", "19 20 21 22 23 27 28 29 30 31 32 36 37 38 39 48 56 64 65 66 71 73 76 98")},
        {"ETR2.2", "011100", {8}, "El sector público no admite este tipo de trabajador en la columna {c}.",
         "The public sector does not accept this worker type in the column {c}.",
         someCodes("N08", "20 27 64 65 67 77 82 83 84 85 86 87 88 89 90 91 92 93 94 96 97 98")},
        {"ETR2.5", "011100", {8},
         "Los tipos de trabajador 66, 73 y 77 en la columna {c} los declara solo una empresa (RUC que empieza por 20).",
         "Worker types 66, 73 and 77 in the column {c} are reported by companies only (a RUC beginning with 20).",
         fixed("un tipo que no sea 66, 73 ni 77 (esos solo con RUC que empieza por 20)",
               "a type other than 66, 73 and 77 (those only with a RUC beginning with 20)")},
        {"ETR2.25", "011100", {8},
         "Otras entidades no pueden declarar los tipos de trabajador 48, 66, 71, 73, 76, 88 y 89 en la columna {c}.",
         "Other entities cannot report worker types 48, 66, 71, 73, 76, 88 and 89 in the column {c}.",
         fixed("un tipo que no sea 48, 66, 71, 73, 76, 88 ni 89", "a type other than 48, 66, 71, 73, 76, 88 and 89")},
        {"ETR2.6", "011100", {8}, "El tipo de trabajador 71 en la columna {c} es solo de microempresas.",
         "Worker type 71 in the column {c} belongs to micro companies only.",
         fixed("un tipo que no sea 71 (ese solo en microempresas)",
               "a type other than 71 (that one for micro companies only)")},
        {"ETR15.1", "011100", {8},
         "Para el régimen de salud (categoría 1, tipo de registro 3), la columna {c} es obligatoria junto a una fecha "
         "de inicio, debe estar en la lista N32 y admitirla el empleador (20 no en el sector privado; 21 solo en "
         "microempresas).",
         "For the health regime (category 1, register type 3), the column {c} is required beside a start date, must be "
         "in list N32 and be accepted for the employer (20 not in the private sector; 21 in micro companies only).",
         codeList("N32")},
        {"EPR1.45", "011100", {7},
         "Régimen de salud (categoría 1, tipo de registro 3): la columna {c} tiene valor pero la columna {c-1} está "
         "vacía.",
         "Health regime (category 1, register type 3): the column {c} is given but the column {c-1} is empty.",
         fixed("vacío mientras la columna {c-1} esté vacía", "empty while the column {c-1} is empty")},
        {"ETR15.34", "011100", {8}, "El régimen de salud 04 no se admite en la columna {c}.",
         "Health regime 04 is not accepted in the column {c}.",
         fixed("un régimen de la lista N32 que no sea 04", "a regime of list N32 other than 04")},
        {"ETR16.1", "011100", {8},
         "Para el régimen pensionario (categoría 1, tipo de registro 4), la columna {c} es obligatoria junto a una "
         "fecha de inicio y debe estar en la lista N11 (otras entidades: no 10 ni 11).",
         "For the pension regime (category 1, register type 4), the column {c} is required beside a start date and "
         "must be in list N11 (other entities: not 10 or 11).",
         codeList("N11")},
        {"EPR1.46", "011100", {7},
         "Régimen pensionario (categoría 1, tipo de registro 4): la columna {c} tiene valor pero la columna {c-1} está "
         "vacía.",
         "Pension regime (category 1, register type 4): the column {c} is given but the column {c-1} is empty.",
         fixed("vacío mientras la columna {c-1} esté vacía", "empty while the column {c-1} is empty")},
        {"ETR16.5", "011100", {8}, "Los regímenes pensionarios 12 y 16 no se admiten en la columna {c}.",
         "Pension regimes 12 and 16 are not accepted in the column {c}.",
         fixed("un régimen de la lista N11 que no sea 12 ni 16", "a regime of list N11 other than 12 and 16")},
        {"ETR16.27", "011100", {8},
         "Un empleador del sector privado no puede declarar los regímenes 03, 10, 11, 12 y 13 en la columna {c}.",
         "A private-sector employer cannot report regimes 03, 10, 11, 12 and 13 in the column {c}.",
         fixed("un régimen que no sea 03, 10, 11, 12 ni 13", "a regime other than 03, 10, 11, 12 and 13")},
        {"ETR16.33", "011100", {8}, "El sector público no admite este régimen pensionario en la columna {c}.",
         "The public sector does not accept this pension regime in the column {c}.",
         someCodes("N11", "02 03 10 11 13 14 21 22 23 24 25 98 99")},
        {"ETR16.28", "011100", {8}, "Los regímenes 10 y 11 en la columna {c} son solo del sector público.",
         "Regimes 10 and 11 in the column {c} belong to the public sector only.",
         fixed("un régimen que no sea 10 ni 11", "a regime other than 10 and 11")},
        {"ETR17.4", "011100", {8},
         "Para el seguro del trabajador (categoría 1, tipo de registro 5), la columna {c} debe ser 1 o 2, y es "
         "obligatoria junto a una fecha de inicio.",
         "For the worker's insurance (category 1, register type 5), the column {c} must be 1 or 2, and it is required "
         "beside a start date.",
         fixed("1 o 2", "1 or 2")},
        {"EPR1.47", "011100", {7},
         "Seguro del trabajador (categoría 1, tipo de registro 5): la columna {c} tiene valor pero la columna {c-1} "
         "está vacía.",
         "Worker's insurance (category 1, register type 5): the column {c} is given but the column {c-1} is empty.",
         fixed("vacío mientras la columna {c-1} esté vacía", "empty while the column {c-1} is empty")},
        {"ETE4.1", "011100", {8},
         "Para el seguro del personal en formación (categoría 4, tipo de registro 5), la columna {c} debe ser 1 o 2, y "
         "es obligatoria junto a una fecha de inicio.",
         "For a trainee's insurance (category 4, register type 5), the column {c} must be 1 or 2, and it is required "
         "beside a start date.",
         fixed("1 o 2", "1 or 2")},
        {"EPR1.15", "011100", {6},
         "Faltan las dos fechas: este tipo de registro lleva la columna {c} o la columna {c+1}, una de las dos.",
         "Both dates are missing: this register type carries the column {c} or the column {c+1}, one of the two.",
         fixed("una fecha dd/mm/aaaa, o la columna {c+1} en su lugar",
               "a date dd/mm/yyyy, or the column {c+1} instead")},
        {"EPR1.15", "011100", {7},
         "Hay las dos fechas: este tipo de registro lleva solo una, la columna {c-1} o la columna {c}.",
         "Both dates are given: this register type carries only one, the column {c-1} or the column {c}.",
         fixed("vacío cuando la columna {c-1} tiene valor", "empty when the column {c-1} is given")},
        {"EPR1.60", "011100", {0}, "La fecha de fin es anterior a la fecha de inicio.",
         "The end date is before the start date.",
         fixed("una fecha de fin posterior a la de inicio", "an end date after the start date")},
        {"011", "011100", {6}, "La columna {c} no es una fecha válida.", "The column {c} is not a valid date.",
         of(ExpectedKind::RealDate)},
        {"EPR1.56", "011100", {6}, "La columna {c} está más de 30 días en el futuro.",
         "The column {c} lies more than 30 days in the future.",
         fixed("una fecha hasta 30 días después de hoy", "a date up to 30 days after today")},
        {"EPR1.43", "011100", {7}, "La columna {c} no es una fecha válida.", "The column {c} is not a valid date.",
         of(ExpectedKind::RealDate)},
        {"EPR1.57", "011100", {7}, "La columna {c} está más de 5 días en el futuro.",
         "The column {c} lies more than 5 days in the future.",
         fixed("una fecha hasta 5 días después de hoy", "a date up to 5 days after today")},
        {"ETR15.12", "011100", {9},
         "Con los regímenes de salud 01 y 03, la columna {c} es obligatoria y debe estar en la lista N14.",
         "With health regimes 01 and 03, the column {c} is required and must be in list N14.", codeList("N14")},
        {"ETR15.33", "011100", {9},
         "La entidad 1 en la columna {c} solo se admite con la columna {6} hasta el 01/08/2012.",
         "Provider 1 in the column {c} is accepted only with the column {6} up to 01/08/2012.",
         fixed("otra entidad de la lista N14 (la 1 solo hasta el 01/08/2012)",
               "another provider of list N14 (1 only up to 01/08/2012)")},
        {"ETR15.13", "011100", {9}, "Solo los regímenes de salud 01 y 03 llevan la columna {c}: déjela vacía.",
         "Only health regimes 01 and 03 carry the column {c}: leave it empty.", kEmpty},

        // 012300 establishments.
        {"EPR1.37", "012300", {4}, "La columna {c} debe ser 4 o 5: esta estructura solo lleva esas categorías.",
         "The column {c} must be 4 or 5: this structure carries only those categories.", fixed("4 o 5", "4 or 5")},

        // 012900 higher education.
        {"ETR23.1", "012900", {6, 7, 8},
         "Con la institución en el extranjero (la columna {5} es 0), la columna {c} queda vacía.",
         "With the institution abroad (the column {5} is 0), the column {c} stays empty.", kEmpty},
        {"ETR23.2", "012900", {6, 7, 8},
         "Con la institución en el Perú (la columna {5} es 1), la columna {c} es obligatoria.",
         "With the institution in Peru (the column {5} is 1), the column {c} is required.",
         fixed("un valor", "a value")},
        {"ETR23.3", "012900", {6},
         "La columna {c} no está en la lista que corresponde a la columna {4} (11: lista D13; 13: lista D14; otra "
         "forma no tiene lista).",
         "The column {c} is not in the list that goes with the column {4} (11: list D13; 13: list D14; another form "
         "has no list).",
         of(ExpectedKind::InstitutionList)},
        {"ETR23.5", "012900", {8}, "La columna {c} debe estar entre 1950 y el año en curso.",
         "The column {c} must lie between 1950 and the current year.",
         fixed("un año desde 1950 hasta el actual", "a year from 1950 to the current one")},

        // 013000 bank accounts: every account finding is on column 5.
        {"EPR1.39", "013000", {5},
         "La columna {c} tiene menos de 6 caracteres o más de los que admite la columna.",
         "The column {c} has fewer than 6 characters or more than the column accepts.", lengthOfAtLeast(6)},
        {"ETR24.4", "013000", {5}, "La columna {c} es un solo carácter repetido.",
         "The column {c} is one character repeated.", fixed("el número de cuenta real", "the real account number")},
        {"ETR24.5", "013000", {5}, "La columna {c} contiene el número de documento de la persona.",
         "The column {c} contains the person's document number.",
         fixed("el número de cuenta, no el del documento", "the account number, not the document's")},
        {"ETR24.6", "013000", {5},
         "La columna {c} no tiene una longitud que use su banco (002: 13, 14 o 20; 003 y 020: 13 o 20; 009: 10, 14 o "
         "20; 011: 18 o 20; 018: 11 o 20; 038: 12 o 20).",
         "The column {c} does not have a length its bank uses (002: 13, 14 or 20; 003 and 020: 13 or 20; 009: 10, 14 "
         "or 20; 011: 18 or 20; 018: 11 or 20; 038: 12 or 20).",
         of(ExpectedKind::AccountLengthOfBank)},
        {"ETR24.7", "013000", {5},
         "La cuenta de 20 caracteres de la columna {c} no es un código interbancario (CCI) válido, que empieza por el "
         "código del banco (la columna {4}) y lleva dígitos de control correctos.",
         "The 20-character account in the column {c} is no valid interbank code (CCI), which begins with the bank code "
         "(the column {4}) and carries correct check digits.",
         fixed("un CCI de 20 dígitos que empieza por el código del banco, con dígitos de control correctos",
               "a 20-digit CCI beginning with the bank code, with correct check digits")},

        // 013100 union affiliations.
        {"ETR25.2", "013100", {4}, "La columna {c} debe ser 1.", "The column {c} must be 1.", fixed("1", "1")},
        {"ETR25.3", "013100", {5},
         "La columna {c} debe tener 8 caracteres y estar en la lista OS1 (un código de otra longitud se informa dos "
         "veces).",
         "The column {c} must have 8 characters and be in list OS1 (a code of another length is reported twice).",
         codeList("OS1")},
        {"ETR25.4", "013100", {6}, "Faltan las dos fechas: escriba al menos la columna {c} o la columna {c+1}.",
         "Both dates are missing: give at least the column {c} or the column {c+1}.",
         fixed("una fecha dd/mm/aaaa", "a date dd/mm/yyyy")},
        {"ETR25.5", "013100", {7}, "Faltan las dos fechas: escriba al menos la columna {c-1} o la columna {c}.",
         "Both dates are missing: give at least the column {c-1} or the column {c}.",
         fixed("una fecha dd/mm/aaaa", "a date dd/mm/yyyy")},
        {"ETR25.8", "013100", {6}, "La columna {c} está en el futuro.", "The column {c} lies in the future.",
         fixed("una fecha hasta hoy", "a date up to today")},
        {"ETR25.6", "013100", {7}, "La columna {c} es anterior a la columna {c-1}.",
         "The column {c} is before the column {c-1}.",
         fixed("una fecha real dd/mm/aaaa, igual o posterior a la columna {c-1}",
               "a real date dd/mm/yyyy, on or after the column {c-1}")},
        {"ETR25.7", "013100", {6},
         "La columna {c} es anterior al inicio del último periodo laboral validado (estructura 011100).",
         "The column {c} is earlier than the start of the latest labour period validated (structure 011100).",
         carriedDateElse("una fecha igual o posterior al inicio del último periodo laboral",
                         "a date on or after the start of the latest labour period")},
    };
}

}  // namespace

// The table is built on the first call and never changed, so the pointers that findingTextOf hands
// out and caches stay valid for the rest of the program. C++ runs that first build once, even when
// several threads call at the same time.
const QList<FindingText>& allFindingTexts()
{
    static const QList<FindingText> table = buildTable();
    return table;
}

// Any language other than Spanish gets the English words. An empty wording in the chosen language
// comes back empty, with no fallback to the other language.
QString inLanguage(const Words& words, Language language)
{
    return language == Language::Spanish ? words.spanish : words.english;
}

namespace {

// Tells whether the row's structure list holds `structureCode` exactly. "011000 011700" names both
// 011000 and 011700, and extra spaces are skipped. A code that only starts the same way, such as
// "0110" for "011000", does not match.
bool namesStructure(const FindingText& entry, const QString& structureCode)
{
    return QString::fromLatin1(entry.structures).split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(structureCode);
}

}  // namespace

namespace {

// Scans every row and keeps the best one that has the code, is written for the structure or for
// every structure, and covers the column or any column; the result is null when none does. Example
// for EPR1.36: a 010400 finding on column 15 matches the general any-column row (score 0) and the
// 010400 row for columns 15 and 29 (score 3), which wins. The same finding on column 2 gets the
// general column 2 row (score 2), and on column 5 only the any-column row matches.
const FindingText* searchFindingText(const QString& code, const QString& structureCode, int column)
{
    // bestScore starts below the lowest score, 0, so the first matching row is always taken.
    const FindingText* best = nullptr;
    int bestScore = -1;
    for (const FindingText& entry : allFindingTexts()) {
        // Codes must match in full, as text, so "EPR1.4" would not match the row of "EPR1.43".
        if (code != QLatin1String(entry.code))
            continue;
        // An empty structure list marks a row for every structure. It is tested first, so
        // namesStructure splits the list only for rows that name structures.
        const bool everyStructure = entry.structures[0] == '\0';
        if (!everyStructure && !namesStructure(entry, structureCode))
            continue;
        // A row that lists kAnyColumn matches any column, even a column it also lists by number;
        // it then scores as an any-column row.
        const bool anyColumn = entry.columns.contains(kAnyColumn);
        if (!anyColumn && !entry.columns.contains(column))
            continue;
        // A structure's own entry before the entry of every structure; an
        // entry written for the column before one for any column.
        const int score = (anyColumn ? 0 : 2) + (everyStructure ? 0 : 1);
        // Scores run from 0 to 3. The column weighs 2 and the structure 1, so a general row
        // written for the column beats a structure's own any-column row. The comparison is
        // strictly greater, so at an equal score the row earlier in the table stays chosen.
        if (score > bestScore) {
            best = &entry;
            bestScore = score;
        }
    }
    // Example: EPE1.1 of 013100 on column 1 returns the 013100 row (score 3), not the general
    // column 1 row (score 2).
    return best;
}

}  // namespace

// Keeps two caches per thread, and threads do not share them. The first is the last call's
// arguments, answered with no lookup when all three repeat. The second is a hash of every triple
// asked before. Null answers are stored too, so a code with no row is searched only once per
// thread.
const FindingText* findingTextOf(const QString& code, const QString& structureCode, int column)
{
    // A run asks for the same few codes over and over: the table is searched
    // once for each.
    thread_local QString lastCode;
    // thread_local gives each thread its own copies of these variables. Before the first lookup,
    // last is null and lastColumn is -1.
    thread_local QString lastStructure;
    thread_local int lastColumn = -1;
    thread_local const FindingText* last = nullptr;
    if (column == lastColumn && code == lastCode && structureCode == lastStructure)
        return last;
    thread_local QHash<QString, const FindingText*> known;
    // The three parts are joined with the '\x1f' character between them. Code "EPE1.1", structure
    // "011100" and column 1 give one key, and any other split of the same characters gives a
    // different key, as long as no code or structure holds that character.
    const QString key = code + QLatin1Char('\x1f') + structureCode + QLatin1Char('\x1f') + QString::number(column);
    auto it = known.constFind(key);
    // On a miss, the table is searched once and the answer, null included, is stored under the
    // key. Either way, `it` then points at the stored answer.
    if (it == known.constEnd())
        it = known.insert(key, searchFindingText(code, structureCode, column));
    // These stored arguments and their answer feed the shortcut at the top on the next call.
    lastCode = code;
    lastStructure = structureCode;
    lastColumn = column;
    last = *it;
    return last;
}

// Column 0 stands for the whole line and needs no lookup. Any other column takes the structure's
// own name for it. With an unknown structure code, or a column the structure has no name for,
// column 7 falls back to "columna 7" or "column 7".
QString columnNameOf(const QString& structureCode, int column, Language language)
{
    if (column == 0)
        return language == Language::Spanish ? QStringLiteral("toda la línea") : QStringLiteral("the whole line");
    // structureFactsByCode may give null; the name lookup is then skipped and the fallback used.
    const StructureFacts* structure = structureFactsByCode(structureCode);
    const Words* name = structure ? structure->columnName(column) : nullptr;
    if (name)
        return inLanguage(*name, language);
    return language == Language::Spanish ? QStringLiteral("columna %1").arg(column)
                                         : QStringLiteral("column %1").arg(column);
}

QString withColumnNames(const QString& text, const QString& structureCode, int column, Language language)
{
    // The pattern catches {c} alone, {c} with a signed offset such as {c-5} or {c+2}, and a bare
    // number such as {4}. Braces around anything else, such as "{x}" or "{c 1}", stay in the text
    // as written. The pattern is built once, as a function-local static.
    static const QRegularExpression mark(QStringLiteral("\\{(c([+-]\\d+)?|\\d+)\\}"));
    QString result;
    qsizetype done = 0;
    for (auto it = mark.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString what = match.captured(1);
        // For {c} the offset group is empty and toInt gives 0, so the mark names the finding's own
        // column. "{c+3}" on column 18 names 21, and "{c-10}" on column 25 names 15. A bare "{4}"
        // names column 4, whatever the finding's column.
        const int named = what.startsWith(QLatin1Char('c')) ? column + match.captured(2).toInt() : what.toInt();
        const QString name = columnNameOf(structureCode, named, language);
        // Copies the text between the previous mark and this one unchanged; `done` then moves past
        // the mark. The text after the last mark is added at the return, so a text with no marks
        // comes back as it was.
        result += text.mid(done, match.capturedStart() - done);
        // Names go in «» in Spanish and in straight double quotes in English, as the table's own
        // texts quote words. Column 0 becomes «toda la línea» or "the whole line".
        result += language == Language::Spanish ? QStringLiteral("«%1»").arg(name) : QStringLiteral("\"%1\"").arg(name);
        done = match.capturedEnd();
    }
    return result + text.mid(done);
}

namespace {

// What the key of a repeated record of `structure` holds, when its
// duplicate code is `code`; empty when nothing says.
Words recordKeyOf(const StructureFacts& structure, const QString& code)
{
    // Wording for this duplicate code comes first; of several entries with the same code, the
    // first one is used.
    for (const DuplicateCodes::ByText& entry : structure.duplicates.byKeyText) {
        if (code == QLatin1String(entry.code))
            return entry.record;
    }
    // Otherwise the structure's general record-key words from rule_parameters apply, matched by
    // structure code alone, whatever the code. They are UTF-8 string views, so the size is passed
    // to fromUtf8 instead of relying on a terminating zero.
    for (const rule_parameters::RecordKeyWords& key : rule_parameters::kRecordKeyWords) {
        if (key.structure == std::string_view(structure.code))
            return Words{QString::fromUtf8(key.es.data(), qsizetype(key.es.size())),
                         QString::fromUtf8(key.en.data(), qsizetype(key.en.size()))};
    }
    // Empty Words, so repeatedKeyText falls back to its sentence without a key.
    return Words();
}

// With an empty code, an unknown structure, or no key words in the chosen language, the sentence
// names no key. Otherwise the key's words go in the brackets. These sentences are written here,
// not in the table, because explanationOf answers repeated-key findings before it reaches
// findingTextOf.
QString repeatedKeyText(const QString& code, const QString& structureCode, Language language)
{
    const StructureFacts* structure = structureFactsByCode(structureCode);
    // The key words are looked up only when the structure is known and the code is not empty.
    // Otherwise key stays empty and the keyless sentence follows.
    const QString key = structure && !code.isEmpty() ? inLanguage(recordKeyOf(*structure, code), language) : QString();
    if (key.isEmpty())
        return language == Language::Spanish
                   ? QStringLiteral("El registro repite la clave de una línea anterior del archivo (el servicio no da "
                                    "código a esta repetición): deje una sola línea por registro.")
                   : QStringLiteral("The record repeats the key of an earlier line of the file (the service gives "
                                    "this repetition no code): keep one line per record.");
    return language == Language::Spanish
               ? QStringLiteral("El registro repite la clave (%1) de una línea anterior del archivo: deje una sola "
                                "línea por registro.")
                     .arg(key)
               : QStringLiteral("The record repeats the key (%1) of an earlier line of the file: keep one line per "
                                "record.")
                     .arg(key);
}

}  // namespace

// Repeated-key findings are checked before the table. A code that the structure lists among its
// duplicate codes therefore gets the repeated-key sentence on column 0, even if a table row has
// that code. Otherwise the result is the best row's text, with its column marks filled for the
// finding's column. It is empty when no row matches.
QString explanationOf(const QString& code, const QString& structureCode, int column, Language language)
{
    if (isRepeatedKeyFinding(code, structureCode, column))
        return repeatedKeyText(code, structureCode, language);
    const FindingText* entry = findingTextOf(code, structureCode, column);
    if (!entry)
        return QString();
    // Table texts are UTF-8 literals holding «», accents and ñ, so they go through fromUtf8 before
    // their marks are filled.
    return withColumnNames(QString::fromUtf8(language == Language::Spanish ? entry->es : entry->en), structureCode,
                           column, language);
}

// Only findings on column 0 can be repeated keys. An empty code counts as one before the structure
// is looked up, so it holds even for a structure code with no facts. A code that is not empty must
// be among the structure's duplicate codes. Example: an empty code on column 0 gives true, and the
// same on column 3 gives false.
bool isRepeatedKeyFinding(const QString& code, const QString& structureCode, int column)
{
    if (column != 0)
        return false;
    // A key whose text selects no code is reported with an empty one.
    if (code.isEmpty())
        return true;
    // An unknown structure code gives false for any code that is not empty.
    const StructureFacts* structure = structureFactsByCode(structureCode);
    return structure && structure->duplicates.codes().contains(code);
}

// Example: 12 and 14 give "12 columns, the structure has 14" in English and "12 columnas, la
// estructura tiene 14" in Spanish.
QString columnCountText(int found, int expected, Language language)
{
    return language == Language::Spanish
               ? QStringLiteral("%1 columnas, la estructura tiene %2").arg(found).arg(expected)
               : QStringLiteral("%1 columns, the structure has %2").arg(found).arg(expected);
}

// An empty list reads "no structure has 9 columns" for 9. Otherwise the codes are joined with ", "
// in the order given, as in "structures with 9 columns: A, B".
QString structuresWithColumnsText(int count, const QStringList& structures, Language language)
{
    if (structures.isEmpty())
        return language == Language::Spanish ? QStringLiteral("ninguna estructura tiene %1 columnas").arg(count)
                                             : QStringLiteral("no structure has %1 columns").arg(count);
    return language == Language::Spanish
               ? QStringLiteral("estructuras con %1 columnas: %2").arg(count).arg(structures.join(QStringLiteral(", ")))
               : QStringLiteral("structures with %1 columns: %2").arg(count).arg(structures.join(QStringLiteral(", ")));
}

// The bare word for a record key, in the chosen language.
QString recordKeyText(Language language)
{
    return language == Language::Spanish ? QStringLiteral("clave") : QStringLiteral("key");
}

QString repeatsLineText(int line, Language language)
{
    return language == Language::Spanish ? QStringLiteral("repite la línea %1").arg(line)
                                         : QStringLiteral("repeats line %1").arg(line);
}

QString emptyLineText(Language language)
{
    return language == Language::Spanish
               ? QStringLiteral("La línea está vacía: quítela del archivo o escriba sus campos, cada uno terminado en "
                                "«|».")
               : QStringLiteral("The line is empty: remove it from the file or write its fields, each ending with "
                                "\"|\".");
}

namespace {

// ";" in quotes, or "tabs".
QString separatorName(QChar separator, Language language)
{
    // A tab is named by a word instead of being quoted. Any other character, such as ';', is shown
    // quoted as «;» in Spanish or ";" in English.
    const bool spanish = language == Language::Spanish;
    if (separator == QLatin1Char('\t'))
        return spanish ? QStringLiteral("tabuladores") : QStringLiteral("tabs");
    return (spanish ? QStringLiteral("«%1»") : QStringLiteral("\"%1\"")).arg(separator);
}

}  // namespace

// With a null separator, the text only tells how to write the fields. With any other character, it
// names that character as the one the fields seem separated by. Example: ';' in English gives "No
// field separator "|" was found in the line; its fields seem separated by ";": save the file with
// "|" as the separator, also at the end of every line."
QString noSeparatorText(QChar separator, Language language)
{
    const bool spanish = language == Language::Spanish;
    const QString text = spanish ? QStringLiteral("No se encontró el separador de campos «|» en la línea")
                                 : QStringLiteral("No field separator \"|\" was found in the line");
    if (separator.isNull())
        return text + (spanish ? QStringLiteral(": separe los campos con «|» y termine cada uno con «|».")
                               : QStringLiteral(": separate the fields with \"|\" and end each one with \"|\"."));
    // .arg applies only to the appended sentence in brackets, before it is joined to the first
    // part.
    return text + (spanish ? QStringLiteral("; sus campos parecen separados por %1: guarde el archivo con «|» como "
                                            "separador, también al final de cada línea.")
                           : QStringLiteral("; its fields seem separated by %1: save the file with \"|\" as the "
                                            "separator, also at the end of every line."))
                      .arg(separatorName(separator, language));
}

// The empty line's short phrase, beside the full sentence of emptyLineText.
QString emptyLineValue(Language language)
{
    return language == Language::Spanish ? QStringLiteral("línea vacía") : QStringLiteral("empty line");
}

// Short form of noSeparatorText. A null separator gives "no "|"" alone, and a tab gives "no "|",
// separated by tabs".
QString noSeparatorValue(QChar separator, Language language)
{
    const bool spanish = language == Language::Spanish;
    const QString none = spanish ? QStringLiteral("sin «|»") : QStringLiteral("no \"|\"");
    if (separator.isNull())
        return none;
    return none + (spanish ? QStringLiteral(", separada por %1") : QStringLiteral(", separated by %1"))
                      .arg(separatorName(separator, language));
}
