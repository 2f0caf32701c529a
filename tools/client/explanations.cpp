/*
 * Turns a finding of the service, given by its code, its structure code and its column, into one
 * sentence in Spanish or English for the user. A fixed table holds these explanations, and
 * findExplanation picks the entry that fits the code, structure and column most closely.
 * explanationOf first asks isRepeatedKeyFinding, because repeated records are described from the
 * structure facts and from kRecordKeys rather than from the table. A few small helpers build the
 * column-count texts and the key label in the chosen language. The table text is UTF-8 and is
 * turned into QString with QString::fromUtf8 when it is used.
 */
#include "explanations.h"

#include "facts/structure_table.h"

namespace {

// One explanation. `structure` empty: any structure; `column` -1: any
// column. The most specific entry that fits a finding wins.
struct Explanation {
    // The service's finding code, compared exactly and case-sensitively with the code of a
    // finding.
    const char* code;
    // A structure code such as "010400", or "" for any structure. Only the first character is
    // tested to tell the two apart.
    const char* structure;
    // A column number compared with the column passed to explanationOf, or kAny for any column.
    int column;
    // Spanish sentence, in UTF-8.
    const char* es;
    // English sentence with the same content.
    const char* en;
};

// Marks an entry that fits every column. An entry with a real number fits only that column.
constexpr int kAny = -1;

// What the record key of a structure with one duplicate code holds, for the
// sentence on a repeated record. The structures whose code depends on the
// key name their kinds of record in the facts table.
struct RecordKey {
    // Structure code this key description belongs to.
    const char* structure;
    // Spanish description of what the key holds, in UTF-8.
    const char* es;
    // English description of what the key holds.
    const char* en;
};

// Used only when the structure facts give no key text for the duplicate code. A structure that has
// no entry here, such as 011100 or 012300, then gets the generic sentence without a key.
const RecordKey kRecordKeys[] = {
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

// Several entries may share a code, for example EPR1.39 for every structure and EPR1.39 for
// structure 013000 column 5. Only the fitting entry with the highest score is used. Entries with
// equal scores are decided by table order.
const Explanation kExplanations[] = {
    // The line as a whole.
    {"001", "", kAny,
     "La línea no tiene el número de columnas que define la estructura: cada campo, también el último, "
     "termina en «|»; revise que no falten ni sobren campos o barras.",
     "The line does not have the number of columns the structure defines: every field, the last one too, "
     "ends with \"|\"; check for missing or extra fields or bars."},
    {"EPR1.59", "", kAny, "La línea no termina en «|»: cierre también el último campo con una barra.",
     "The line does not end with \"|\": close the last field with a bar too."},

    // Column checks of every structure.
    {"EPR1.38", "", kAny, "Falta un valor obligatorio: la estructura exige esta columna y está vacía.",
     "A required value is missing: the structure requires this column and it is empty."},
    {"EPR1.39", "", kAny,
     "El valor no tiene la longitud que la estructura define para esta columna (su texto de longitud "
     "«lo»): quite o complete caracteres.",
     "The value does not have the length the structure defines for this column (its \"lo\" length text): "
     "remove or add characters."},
    {"EPR1.39", "013000", 5,
     "El número de cuenta no tiene la longitud permitida: tiene menos de 6 caracteres o más de los que "
     "admite la columna.",
     "The account number does not have an accepted length: it has fewer than 6 characters or more than "
     "the column allows."},
    {"EPR1.36", "", kAny,
     "El valor tiene caracteres que la columna no admite (no sigue su patrón «pt»; un número de "
     "documento de los tipos 01, 04, 09, 22 y 23 no lleva letras).",
     "The value has characters the column does not allow (it does not follow its \"pt\" pattern; a "
     "document number of types 01, 04, 09, 22 and 23 has no letters)."},
    {"EPR1.36", "010400", kAny,
     "El valor tiene caracteres que la columna no admite (su patrón «pt», letras en un número de "
     "documento, o un número de vía «SN» en mayúsculas: una vía sin número se escribe «sn»).",
     "The value has characters the column does not allow (its \"pt\" pattern, letters in a document "
     "number, or a street number \"SN\" in capitals: a street without number is written \"sn\")."},
    {"EPR1.37", "", kAny,
     "El código no está en la lista de códigos del catálogo que la columna exige (su grupo «pr»).",
     "The code is not in the catalogue's code list that the column requires (its \"pr\" group)."},
    {"EPR1.37", "010400", kAny,
     "El código no está en su lista del catálogo (el grupo «pr» de la columna; el ubigeo de una "
     "dirección, en la lista N28).",
     "The code is not in its catalogue list (the column's \"pr\" group; an address's location code, "
     "in list N28)."},
    {"EPR1.37", "012300", kAny,
     "El código no está en su lista del catálogo; la categoría (columna 4) debe ser «4» o «5».",
     "The code is not in its catalogue list; the category (column 4) must be \"4\" or \"5\"."},
    {"EPR1.43", "", kAny, "La fecha no es válida: escriba una fecha que exista, en la forma dd/mm/aaaa.",
     "The date is not valid: write a date that exists, as dd/mm/yyyy."},
    {"EPR1.40", "", kAny, "El importe es negativo: la columna solo admite cero o más.",
     "The amount is negative: the column only accepts zero or more."},

    {"666", "", kAny, "El servicio describe el problema con sus propias palabras: lea la descripción.",
     "The service describes the problem in its own words: read the description."},

    // Identity of the person (fields 1 to 3), every structure.
    {"EPE1.1", "", kAny,
     "El tipo de documento no es uno de los que acepta la estructura: 01, 04, 07, 09, 22, 23 o 24.",
     "The document type is not one the structure accepts: 01, 04, 07, 09, 22, 23 or 24."},
    {"EPE1.1", "013100", 1,
     "El tipo de documento no es uno de los que acepta la estructura: 01, 04, 07, 09, 22, 23, 24 o 26.",
     "The document type is not one the structure accepts: 01, 04, 07, 09, 22, 23, 24 or 26."},
    {"EPE1.1", "011100", 1,
     "El tipo de documento no se acepta: debe ser 01, 04, 07, 09, 22, 23 o 24, y el 11 (menores) no "
     "va con las categorías 1, 2 y 4.",
     "The document type is not accepted: it must be 01, 04, 07, 09, 22, 23 or 24, and type 11 (minors) "
     "does not go with categories 1, 2 and 4."},
    {"EPE1.1", "012300", 1,
     "El tipo de documento no se acepta: debe ser 01, 04, 07, 09, 22, 23 o 24, y el 11 (menores) no "
     "va con la categoría 4.",
     "The document type is not accepted: it must be 01, 04, 07, 09, 22, 23 or 24, and type 11 (minors) "
     "does not go with category 4."},
    {"EPE1.2", "", kAny,
     "El número de documento no tiene la longitud de su tipo (01: 8 caracteres; 04: hasta 11; 09: de 5 "
     "a 9; 22: hasta 9; 23: 9; 07, 11 y 24: hasta 15).",
     "The document number does not have the length of its type (01: 8 characters; 04: up to 11; 09: 5 "
     "to 9; 22: up to 9; 23: 9; 07, 11 and 24: up to 15)."},
    {"ETR18.2", "", kAny,
     "El RUC del documento (tipo 06) no es válido: 11 dígitos, prefijo 10, 15, 17 o 20 y dígito de "
     "control correcto.",
     "The RUC given as document (type 06) is not valid: 11 digits, prefix 10, 15, 17 or 20 and a correct "
     "check digit."},
    {"EPE1.21", "", kAny, "Con los tipos de documento 01, 04, 09, 22 y 23 el país emisor debe ser 604 (Perú).",
     "With document types 01, 04, 09, 22 and 23 the issuing country must be 604 (Peru)."},
    {"EPE1.7", "", kAny, "Un documento extranjero (tipos 07 y 24) no puede tener como país emisor 604 ni 999.",
     "A foreign document (types 07 and 24) cannot have 604 or 999 as its issuing country."},

    // 010400 personal data.
    {"EPE1.16", "", kAny,
     "Con un documento extranjero (04, 07, 09, 22, 23, 24) la nacionalidad es obligatoria y debe estar "
     "en la lista N04.",
     "With a foreign document (04, 07, 09, 22, 23, 24) the nationality is required and must be in list "
     "N04."},
    {"053", "", kAny, "Un titular de DNI (tipo 01) tiene nacionalidad peruana: escriba 9589 o deje la columna vacía.",
     "A DNI holder (type 01) is Peruvian: write 9589 or leave the column empty."},
    {"EPE1.8", "", kAny, "El sexo no está en la lista D01 del catálogo.",
     "The sex is not in the catalogue's list D01."},
    {"EPE1.22", "", kAny,
     "La persona es mayor de edad según su fecha de nacimiento pero tiene el documento de menores (tipo 11).",
     "By the birth date the person is an adult but holds the minors' document (type 11)."},
    {"EPE1.17", "", kAny, "El código de larga distancia no está en la lista N29.",
     "The area code is not in list N29."},
    {"EPE1.18", "", kAny, "Hay código de larga distancia pero falta el número de teléfono.",
     "An area code is given but the telephone number is missing."},
    {"EPE1.25", "", kAny,
     "El teléfono fijo no tiene la longitud de su zona: 7 dígitos con el código 1 (Lima), 6 con los demás.",
     "The landline number does not have its area's length: 7 digits with area code 1 (Lima), 6 with the "
     "others."},
    {"EPE1.24", "", kAny, "Sin código de larga distancia el teléfono es un celular: 9 dígitos que empiezan por 9.",
     "Without an area code the number is a mobile number: 9 digits beginning with 9."},
    {"EPE1.19", "", kAny, "El correo electrónico no tiene una forma válida (nombre@proveedor.dominio).",
     "The e-mail address is not valid (name@provider.domain)."},
    {"EPE1.27", "", kAny,
     "El correo no nombra un proveedor después de la «@» (pe, es, gov, com y gob no son proveedores).",
     "The e-mail address names no provider after the \"@\" (pe, es, gov, com and gob are no providers)."},
    {"EPE1.26", "", kAny, "El correo dice «no tengo correo»: si no hay correo, deje la columna vacía.",
     "The e-mail says \"no tengo correo\": when there is no e-mail, leave the column empty."},
    {"EDR1.4", "", kAny, "La dirección tiene ubigeo pero ni tipo de vía ni tipo de zona.",
     "The address has a location code but neither a street type nor a zone type."},
    {"EDR1.7", "", kAny, "La dirección tiene a la vez número de vía y kilómetro: deje solo uno.",
     "The address has both a street number and a kilometre: keep only one."},
    {"EDR1.6", "", kAny, "Una vía sin número («sn») necesita una referencia.",
     "A street without number (\"sn\") needs a reference."},
    {"EDR1.5", "", kAny,
     "La dirección necesita manzana, kilómetro o edificio (no tiene vía, o en la segunda dirección la "
     "vía no tiene número).",
     "The address needs a block, kilometre or building (it has no street, or in the second address the "
     "street has no number)."},
    {"EDR1.30", "", kAny, "La vía no tiene número: escriba el número o «sn».",
     "The street has no number: write the number or \"sn\"."},
    {"EDR1.9", "", kAny,
     "El tipo de vía no está en la lista N05 o falta el nombre de la vía (en la primera dirección, también "
     "un tipo de zona fuera de la lista N06).",
     "The street type is not in list N05 or the street name is missing (in the first address, also a zone "
     "type outside list N06)."},
    {"EDR1.8", "", kAny,
     "Falta el nombre de la zona, o el tipo de zona de la segunda dirección no está en la lista N06.",
     "The zone name is missing, or the second address's zone type is not in list N06."},
    {"EDR1.2", "", kAny, "Salvo con DNI, la primera dirección es obligatoria (su ubigeo falta).",
     "Except with a DNI, the first address is required (its location code is missing)."},
    {"006", "", kAny, "El indicador de domicilio no está en la lista D02.",
     "The domicile indicator is not in list D02."},
    {"EDR1.10", "", kAny, "Con las dos direcciones, el indicador de domicilio debe ser 1 o 2.",
     "With both addresses, the domicile indicator must be 1 or 2."},
    {"EDR1.26", "", kAny, "Solo hay primera dirección: el indicador de domicilio debe ser 1.",
     "Only the first address is given: the domicile indicator must be 1."},
    {"EDR1.27", "", kAny, "Solo hay segunda dirección: el indicador de domicilio debe ser 1 o 2.",
     "Only the second address is given: the domicile indicator must be 1 or 2."},

    // 010500 labour data.
    {"ETR3.1", "", kAny, "El régimen laboral no está en la lista N33.", "The labour regime is not in list N33."},
    {"ETR5.1", "", kAny, "El nivel educativo no está en la lista N09.", "The education level is not in list N09."},
    {"ETR12.1", "", kAny, "El indicador de la columna 7 debe estar en la lista D03 (sí/no).",
     "The indicator of column 7 must be in list D03 (yes/no)."},
    {"ETR17.5", "", kAny, "El valor de la columna 9 no está en la lista D11.", "The value of column 9 is not in list D11."},
    {"ETR7.1", "", kAny, "El tipo de contrato no está en la lista N12.", "The contract type is not in list N12."},
    {"ETR22.1", "", kAny,
     "La situación del trabajador es obligatoria y no puede ser 2 ni 3 en esta estructura.",
     "The worker's situation is required and cannot be 2 or 3 in this structure."},
    {"ETR19.1", "", kAny, "El indicador de la columna 18 debe estar en la lista D03 (sí/no).",
     "The indicator of column 18 must be in list D03 (yes/no)."},
    {"ETR21.1", "", kAny, "La periodicidad de la remuneración no está en la lista D05.",
     "The pay period is not in list D05."},
    {"ETR20.1", "", kAny, "El tipo de pago no está en la lista N25.", "The payment type is not in list N25."},
    {"ETR4.1", "", kAny, "La categoría ocupacional no está en la lista N24.",
     "The occupational category is not in list N24."},
    {"ETR3.3", "", kAny,
     "El régimen laboral no se admite para un empleador privado de este tamaño (micro: 01, 16, 18, 19, 20, "
     "26, 99; pequeña: 01, 17, 18, 19, 20, 26, 99).",
     "The labour regime is not accepted for a private employer of this size (micro: 01, 16, 18, 19, 20, "
     "26, 99; small: 01, 17, 18, 19, 20, 26, 99)."},
    {"ETR6.3", "", kAny, "La ocupación no está en la lista N30 del sector privado.",
     "The occupation is not in the private sector's list N30."},
    {"ETR7.5", "", kAny, "El tipo de contrato no se admite en el sector privado.",
     "The contract type is not accepted in the private sector."},
    {"ETR4.5", "", kAny, "En el sector privado la categoría ocupacional debe ser 01, 02 o 03.",
     "In the private sector the occupational category must be 01, 02 or 03."},
    {"ETR3.2", "", kAny, "El régimen laboral no se admite en el sector público.",
     "The labour regime is not accepted in the public sector."},
    {"ETR6.2", "", kAny, "La ocupación no está en la lista N10 (sector público y otras entidades).",
     "The occupation is not in list N10 (public sector and other entities)."},
    {"ETR4.4", "", kAny, "En el sector público la categoría ocupacional debe ser 11-14 o 21-24.",
     "In the public sector the occupational category must be 11-14 or 21-24."},
    {"ETR3.4", "", kAny, "El régimen laboral no se admite para otras entidades.",
     "The labour regime is not accepted for other entities."},
    {"ETR7.10", "", kAny, "Otras entidades no pueden declarar los tipos de contrato 24 y 25.",
     "Other entities cannot report contract types 24 and 25."},

    // 010600 pensioners.
    {"EPN2.1", "", kAny, "El tipo de pensionista debe ser 24, 25 o 26.", "The pensioner type must be 24, 25 or 26."},
    {"EPN2.2", "", kAny, "Solo una empresa (RUC del empleador que empieza por 20) declara pensionistas.",
     "Only a company (an employer RUC beginning with 20) reports pensioners."},
    {"EPN2.3", "", kAny, "El tipo de pensionista 26 solo lo declara el empleador 20101280561.",
     "Pensioner type 26 is reported by employer 20101280561 only."},
    {"EPN2.4", "", kAny, "El tipo de pensionista 25 solo lo declara el empleador 20254165035.",
     "Pensioner type 25 is reported by employer 20254165035 only."},
    {"EPN3.5", "", kAny, "Los regímenes pensionarios 02 y 16 solo los declara el empleador 20254165035.",
     "Pension regimes 02 and 16 are reported by employer 20254165035 only."},
    {"EPN3.9", "", kAny, "El régimen pensionario 14 está cerrado: no se admite.",
     "Pension regime 14 is closed: it is not accepted."},
    {"EPN3.6", "", kAny, "El tipo de pensionista 26 va con el régimen pensionario 09.",
     "Pensioner type 26 goes with pension regime 09."},
    {"EPN4.0", "", kAny, "El tipo de pensionista 25 y el régimen pensionario 16 van siempre juntos.",
     "Pensioner type 25 and pension regime 16 always go together."},
    {"EPN3.3", "", kAny, "Los regímenes pensionarios 21 a 25 son solo del sector privado.",
     "Pension regimes 21 to 25 belong to the private sector only."},
    {"EPN3.2", "", kAny, "Un empleador privado no puede declarar los regímenes pensionarios 03, 10, 11, 13 y 16.",
     "A private employer cannot report pension regimes 03, 10, 11, 13 and 16."},
    {"EPN3.1", "", kAny,
     "El régimen pensionario no se admite para el sector del empleador (público: no 09; otras entidades: "
     "no 10 ni 11).",
     "The pension regime is not accepted for the employer's sector (public: not 09; other entities: not 10 "
     "or 11)."},
    {"EPN3.4", "", kAny, "Los regímenes pensionarios 10 y 11 son solo del sector público.",
     "Pension regimes 10 and 11 belong to the public sector only."},

    // 010900 people in training.
    {"EPF1.2", "", kAny, "Un empleador privado no puede declarar la modalidad formativa 10.",
     "A private employer cannot report training modality 10."},
    {"EPF2.2", "", kAny, "Con la modalidad 10 la columna 5 (seguro médico) va vacía.",
     "With modality 10, column 5 (medical cover) stays empty."},
    {"EPF3.2", "", kAny, "Con la modalidad 10 la columna 6 (nivel educativo) va vacía.",
     "With modality 10, column 6 (education level) stays empty."},
    {"EPF4.2", "", kAny, "Con la modalidad 10 la columna 7 (ocupación) va vacía.",
     "With modality 10, column 7 (occupation) stays empty."},
    {"EPF5.2", "", kAny, "Con la modalidad 10 la columna 10 (tipo de centro) va vacía.",
     "With modality 10, column 10 (type of centre) stays empty."},
    {"EPF2.1", "", kAny, "El seguro médico no está en la lista D06.", "The medical cover is not in list D06."},
    {"EPF3.1", "", kAny, "El nivel educativo no está en la lista N09.", "The education level is not in list N09."},
    {"EPF4.1", "", kAny, "La ocupación no está en la lista N10.", "The occupation is not in list N10."},
    {"EPF6.1", "", kAny, "El indicador de la columna 8 debe estar en la lista D03 (sí/no).",
     "The indicator of column 8 must be in list D03 (yes/no)."},
    {"EPF7.1", "", kAny, "El indicador de la columna 9 debe estar en la lista D03 (sí/no).",
     "The indicator of column 9 must be in list D03 (yes/no)."},
    {"EPF5.1", "", kAny, "El tipo de centro de formación no está en la lista D07.",
     "The type of training centre is not in list D07."},
    {"EPF8.1", "", kAny, "El indicador de la columna 11 debe estar en la lista D03 (sí/no).",
     "The indicator of column 11 must be in list D03 (yes/no)."},

    // 011000 and 011700: another company's taxpayer number.
    {"ETE1.3", "", kAny, "El RUC de la empresa que destaca al personal es el del propio empleador.",
     "The RUC of the company that places the staff is the employer's own."},
    {"023", "", kAny,
     "El RUC de la empresa no es válido: 11 dígitos, prefijo 10, 15, 17 o 20 y dígito de control correcto.",
     "The company's RUC is not valid: 11 digits, prefix 10, 15, 17 or 20 and a correct check digit."},

    // 011100 periods.
    {"EPR1.14", "", kAny,
     "La categoría (columna 4) y el tipo de registro (columna 5) no forman un par conocido: 11, 12, 13, 14, "
     "15, 21, 41, 45 o 51.",
     "The category (column 4) and register type (column 5) are no known pair: 11, 12, 13, 14, 15, 21, 41, "
     "45 or 51."},
    {"ETR1.9", "", kAny, "El motivo de fin del periodo laboral no está en la lista N17.",
     "The end reason of the labour period is not in list N17."},
    {"ETR1.12", "", kAny, "Los motivos de fin 10 y 16 no se admiten para un trabajador.",
     "End reasons 10 and 16 are not accepted for a worker."},
    {"ETR1.10", "", kAny, "Un empleador privado no puede usar los motivos de fin 11, 12 y 13.",
     "A private employer cannot use end reasons 11, 12 and 13."},
    {"ETR1.20", "", kAny, "El motivo de fin 99 necesita una fecha de inicio.", "End reason 99 needs a start date."},
    {"EPN1.8", "", kAny, "El motivo de fin del periodo de formación debe ser 09, 10, 14 o 16.",
     "The end reason of a training period must be 09, 10, 14 or 16."},
    {"ETR2.1", "", kAny, "Falta el tipo de trabajador junto a una fecha de inicio, o no está en la lista N08.",
     "The worker type is missing beside a start date, or it is not in list N08."},
    {"EPR1.44", "", kAny, "Hay fecha de fin del tipo de trabajador sin fecha de inicio.",
     "The worker type has an end date without a start date."},
    {"ETR2.3", "", kAny, "El tipo de trabajador no se admite en el sector privado.",
     "The worker type is not accepted in the private sector."},
    {"ETR2.2", "", kAny, "El tipo de trabajador no se admite en el sector público.",
     "The worker type is not accepted in the public sector."},
    {"ETR2.5", "", kAny, "Los tipos de trabajador 66, 73 y 77 solo los declara una empresa (RUC que empieza por 20).",
     "Worker types 66, 73 and 77 are reported by companies only (a RUC beginning with 20)."},
    {"ETR2.25", "", kAny, "Otras entidades no pueden declarar los tipos de trabajador 48, 66, 71, 73, 76, 88 y 89.",
     "Other entities cannot report worker types 48, 66, 71, 73, 76, 88 and 89."},
    {"ETR2.6", "", kAny, "El tipo de trabajador 71 es solo de microempresas.",
     "Worker type 71 belongs to micro companies only."},
    {"ETR15.1", "", kAny,
     "El régimen de salud falta junto a una fecha de inicio, no está en la lista N32 o no lo admite el "
     "empleador (20 no en el sector privado; 21 solo en microempresas).",
     "The health regime is missing beside a start date, is not in list N32 or is not accepted for the "
     "employer (20 not in the private sector; 21 in micro companies only)."},
    {"EPR1.45", "", kAny, "Hay fecha de fin del régimen de salud sin fecha de inicio.",
     "The health regime has an end date without a start date."},
    {"ETR15.34", "", kAny, "El régimen de salud 04 no se admite.", "Health regime 04 is not accepted."},
    {"ETR16.1", "", kAny,
     "El régimen pensionario falta junto a una fecha de inicio, no está en la lista N11, o es 10 u 11 "
     "para otras entidades.",
     "The pension regime is missing beside a start date, is not in list N11, or is 10 or 11 for other "
     "entities."},
    {"EPR1.46", "", kAny, "Hay fecha de fin del régimen pensionario sin fecha de inicio.",
     "The pension regime has an end date without a start date."},
    {"ETR16.5", "", kAny, "Los regímenes pensionarios 12 y 16 no se admiten.", "Pension regimes 12 and 16 are not accepted."},
    {"ETR16.27", "", kAny, "Un empleador privado no puede declarar los regímenes pensionarios 03, 10, 11, 12 y 13.",
     "A private employer cannot report pension regimes 03, 10, 11, 12 and 13."},
    {"ETR16.33", "", kAny, "El régimen pensionario no se admite en el sector público.",
     "The pension regime is not accepted in the public sector."},
    {"ETR16.28", "", kAny, "Los regímenes pensionarios 10 y 11 son solo del sector público.",
     "Pension regimes 10 and 11 belong to the public sector only."},
    {"ETR17.4", "", kAny, "El indicador debe ser 1 o 2, y es obligatorio junto a una fecha de inicio.",
     "The indicator must be 1 or 2, and it is required beside a start date."},
    {"EPR1.47", "", kAny, "Hay fecha de fin del indicador sin fecha de inicio.",
     "The indicator has an end date without a start date."},
    {"ETE4.1", "", kAny, "El indicador del personal en formación debe ser 1 o 2, y es obligatorio junto a una fecha de inicio.",
     "The trainee's indicator must be 1 or 2, and it is required beside a start date."},
    {"EPR1.15", "", kAny, "Este tipo de registro lleva una sola de las dos fechas: la de inicio o la de fin.",
     "This register type carries exactly one of the two dates: the start or the end date."},
    {"EPR1.60", "", kAny, "La fecha de fin es anterior a la fecha de inicio.", "The end date is before the start date."},
    {"ETR15.12", "", kAny,
     "Con los regímenes de salud 01 y 03 la entidad prestadora de salud es obligatoria y debe estar en la "
     "lista N14.",
     "With health regimes 01 and 03 the health provider is required and must be in list N14."},
    {"ETR15.33", "", kAny, "La entidad prestadora 1 solo se admite con una fecha de inicio hasta el 01/08/2012.",
     "Health provider 1 is accepted only with a start date up to 01/08/2012."},
    {"ETR15.13", "", kAny, "Solo los regímenes de salud 01 y 03 llevan entidad prestadora de salud: deje la columna vacía.",
     "Only health regimes 01 and 03 carry a health provider: leave the column empty."},
    {"011", "", kAny, "La fecha de inicio no es una fecha válida (dd/mm/aaaa).",
     "The start date is not a valid date (dd/mm/yyyy)."},
    {"EPR1.56", "", kAny, "La fecha de inicio está más de 30 días en el futuro.",
     "The start date lies more than 30 days in the future."},
    {"EPR1.57", "", kAny, "La fecha de fin está más de 5 días en el futuro.",
     "The end date lies more than 5 days in the future."},

    // 012900 higher education.
    {"ETR23.1", "", kAny,
     "Con la institución en el extranjero (columna 5 = 0) la institución, la carrera y el año de egreso "
     "van vacíos.",
     "With the institution abroad (column 5 = 0) the institution, career and graduation year stay empty."},
    {"ETR23.2", "", kAny,
     "Con la institución en el Perú (columna 5 = 1) la institución, la carrera y el año de egreso son "
     "obligatorios.",
     "With the institution in Peru (column 5 = 1) the institution, career and graduation year are required."},
    {"ETR23.3", "", kAny,
     "La institución no está en la lista de su forma de educación (11: lista D13; 13: lista D14).",
     "The institution is not in the list of its education form (11: list D13; 13: list D14)."},
    {"ETR23.5", "", kAny, "El año de egreso debe estar entre 1950 y el año en curso.",
     "The graduation year must lie between 1950 and the current year."},

    // 013000 bank accounts.
    {"ETR24.4", "", kAny, "El número de cuenta es un solo carácter repetido.",
     "The account number is one character repeated."},
    {"ETR24.5", "", kAny, "El número de cuenta contiene el número de documento de la persona.",
     "The account number contains the person's document number."},
    {"ETR24.6", "", kAny,
     "La cuenta no tiene una longitud que use su banco (002: 13, 14 o 20; 003, 020: 13 o 20; 009: 10, 14 o "
     "20; 011: 18 o 20; 018: 11 o 20; 038: 12 o 20).",
     "The account does not have a length its bank uses (002: 13, 14 or 20; 003, 020: 13 or 20; 009: 10, 14 "
     "or 20; 011: 18 or 20; 018: 11 or 20; 038: 12 or 20)."},
    {"ETR24.7", "", kAny,
     "La cuenta de 20 caracteres no es un código interbancario válido: empieza por el código del banco y "
     "lleva dígitos de control correctos.",
     "The 20-character account is no valid interbank code: it begins with the bank's code and carries "
     "correct check digits."},

    // 013100 union affiliations.
    {"ETR25.2", "", kAny, "La categoría de la afiliación debe ser 1.", "The affiliation's category must be 1."},
    {"ETR25.3", "", kAny, "El código de la organización sindical debe tener 8 caracteres y estar en la lista OS1.",
     "The union's code must have 8 characters and be in list OS1."},
    {"ETR25.4", "", kAny, "Faltan las dos fechas: escriba al menos la fecha de afiliación o la de desafiliación.",
     "Both dates are missing: give at least the affiliation or the disaffiliation date."},
    {"ETR25.5", "", kAny, "Faltan las dos fechas: escriba al menos la fecha de afiliación o la de desafiliación.",
     "Both dates are missing: give at least the affiliation or the disaffiliation date."},
    {"ETR25.8", "", kAny, "La fecha de afiliación está en el futuro.", "The affiliation date lies in the future."},
    {"ETR25.6", "", kAny, "La fecha de desafiliación es anterior a la de afiliación.",
     "The disaffiliation date is before the affiliation date."},
    {"ETR25.7", "", kAny,
     "La afiliación es anterior al inicio del último periodo laboral validado (estructura 011100).",
     "The affiliation is earlier than the start of the latest labour period validated (structure 011100)."},
};

// Scans the whole table and scores each fitting entry: 2 for a named structure and 1 for a named
// column, so a structure match outranks a column match. For example, "EPE1.1" for structure
// "013100" and column 1 fits the general entry (score 0) and the 013100 column 1 entry (score 3),
// and the second is chosen. For column 2 of 013100 only the general entry fits. The result is
// nullptr when no entry has the code.
const Explanation* findExplanation(const QString& code, const QString& structureCode, int column)
{
    const Explanation* best = nullptr;
    int bestScore = -1;
    for (const Explanation& entry : kExplanations) {
        if (code != QLatin1String(entry.code))
            continue;
        // An empty structure string stands for any structure.
        const bool anyStructure = entry.structure[0] == '\0';
        if (!anyStructure && structureCode != QLatin1String(entry.structure))
            continue;
        // With kAny any column fits, including 0.
        if (entry.column != kAny && entry.column != column)
            continue;
        // Scores range from 0 (general entry) to 3 (entry for this structure and this column).
        const int score = (anyStructure ? 0 : 2) + (entry.column == kAny ? 0 : 1);
        // The strict comparison keeps the first entry among equal scores.
        if (score > bestScore) {
            best = &entry;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

namespace {

// Any language other than Spanish gets the English words.
QString inLanguage(const Words& words, Language language)
{
    return language == Language::Spanish ? words.spanish : words.english;
}

// What the key of a repeated record of `structure` holds, when its
// duplicate code is `code`; empty when nothing says.
Words recordKeyOf(const StructureFacts& structure, const QString& code)
{
    // Structures whose duplicate code depends on the key name a kind of record for each code in
    // the facts table. Those are tried first, so the code picks the description.
    for (const DuplicateCodes::ByText& entry : structure.duplicates.byKeyText) {
        if (code == QLatin1String(entry.code))
            return entry.record;
    }
    // The fallback looks only at the structure and does not check the code, so every duplicate
    // code of that structure gets the same description.
    for (const RecordKey& key : kRecordKeys) {
        if (QLatin1String(key.structure) == QLatin1String(structure.code))
            return Words{QString::fromUtf8(key.es), QString::fromUtf8(key.en)};
    }
    // Empty words make repeatedKeyText fall back to its sentence without a key.
    return Words();
}

// Builds the sentence for a repeated record. It names the key when one is known, and otherwise
// uses the generic sentence that says the service gave the repetition no code.
QString repeatedKeyText(const QString& code, const QString& structureCode, Language language)
{
    const StructureFacts* structure = structureFactsByCode(structureCode);
    // An unknown structure, an empty code, or words empty in the chosen language all leave the key
    // empty.
    const QString key = structure && !code.isEmpty() ? inLanguage(recordKeyOf(*structure, code), language) : QString();
    if (key.isEmpty())
        return language == Language::Spanish
                   ? QStringLiteral("El registro repite la clave de una línea anterior del archivo (el servicio no da "
                                    "código a esta repetición): deje una sola línea por registro.")
                   : QStringLiteral("The record repeats the key of an earlier line of the file (the service gives "
                                    "this repetition no code): keep one line per record.");
    // For structure 010500 in English this gives "The record repeats the key (the person's
    // document) of an earlier line of the file: keep one line per record."
    return language == Language::Spanish
               ? QStringLiteral("El registro repite la clave (%1) de una línea anterior del archivo: deje una sola "
                                "línea por registro.")
                     .arg(key)
               : QStringLiteral("The record repeats the key (%1) of an earlier line of the file: keep one line per "
                                "record.")
                     .arg(key);
}

}  // namespace

// The repeated-key check runs first, because those findings must get the key sentence even where
// the table holds an entry with the same code. The result is an empty string when nothing fits,
// and what happens then is up to the caller.
QString explanationOf(const QString& code, const QString& structureCode, int column, Language language)
{
    if (isRepeatedKeyFinding(code, structureCode, column))
        return repeatedKeyText(code, structureCode, language);
    const Explanation* entry = findExplanation(code, structureCode, column);
    if (!entry)
        return QString();
    // The table literals hold accented characters, so they are read as UTF-8.
    return QString::fromUtf8(language == Language::Spanish ? entry->es : entry->en);
}

// A repeated key is reported on column 0 only, so any other column returns false.
bool isRepeatedKeyFinding(const QString& code, const QString& structureCode, int column)
{
    if (column != 0)
        return false;
    // A key whose text selects no code is reported with an empty one.
    if (code.isEmpty())
        return true;
    // Otherwise the code must be one of the duplicate codes of a structure found in the facts. An
    // unknown structure code gives false.
    const StructureFacts* structure = structureFactsByCode(structureCode);
    return structure && structure->duplicates.codes().contains(code);
}

// For example, found 5 and expected 7 gives "5 columns, the structure has 7", or the same in
// Spanish.
QString columnCountText(int found, int expected, Language language)
{
    return language == Language::Spanish
               ? QStringLiteral("%1 columnas, la estructura tiene %2").arg(found).arg(expected)
               : QStringLiteral("%1 columns, the structure has %2").arg(found).arg(expected);
}

// Names the structures that have `count` columns, for example "structures with 12 columns: 010400,
// 011100". With an empty list it says that no structure has that many columns.
QString structuresWithColumnsText(int count, const QStringList& structures, Language language)
{
    if (structures.isEmpty())
        return language == Language::Spanish ? QStringLiteral("ninguna estructura tiene %1 columnas").arg(count)
                                             : QStringLiteral("no structure has %1 columns").arg(count);
    return language == Language::Spanish
               ? QStringLiteral("estructuras con %1 columnas: %2").arg(count).arg(structures.join(QStringLiteral(", ")))
               : QStringLiteral("structures with %1 columns: %2").arg(count).arg(structures.join(QStringLiteral(", ")));
}

// The word for a record key in the chosen language.
QString recordKeyText(Language language)
{
    return language == Language::Spanish ? QStringLiteral("clave") : QStringLiteral("key");
}
