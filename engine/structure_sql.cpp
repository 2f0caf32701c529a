/*
 * Maps a structure code to the INSERT text of its result table, and supplies the INSERT for error
 * rows. Both are constant SQL, returned as QString to be prepared elsewhere. The codes sit in a
 * fixed table that is searched in order. A code absent from it yields an empty string rather than
 * an error, and the caller must treat that as no statement.
 */
#include "engine/structure_sql.h"

namespace {

// Pairs a six-digit structure code with its INSERT. Both pointers are string literals with static
// lifetime, so no entry owns or frees anything.
struct StructureStatement {
    const char* structureCode;
    const char* statement;
};

// Every statement lists num_proceso first. Most end with numero_linea, but 010400 puts mayor_edad
// after it. The 010600 entry uses positional ? markers, while the others name :param0 onward.
// SQLite numbers named parameters by first appearance, so binding by index 1..N reaches the same
// columns either way. Widths differ per entry, for example 44 parameters for 010400, 25 for 010500
// and 9 for 010600.
const StructureStatement kStatements[] = {
    {"010400",
     "INSERT INTO testructura_4 (num_proceso, cod_tip_doc_ide , num_doc_ide , cod_pais , fec_naci , nom_ape_mat , nom_ape_pat , nom_nombre , ind_sexo , nacionalidad, cod_ldn , num_telf , des_corr_elect , cod_tip_via1 , des_nom_via1 , num_via1 , num_dpto1 , num_interior1 , des_mzn1 , num_lote1 , num_km1 , num_block1 , num_etapa1 , cod_tip_zona1 , des_nom_zona1 , des_ref1 , cod_ubigeo1 , cod_tip_via2 , des_nom_via2 , num_via2 , num_dpto2 , num_interior2 , des_mzn2 , num_lote2 , num_km2 , num_block2 , num_etapa2 , cod_tip_zona2 , des_nom_zona2 , des_ref2 , cod_ubigeo2 , ind_domi_act, numero_linea, mayor_edad) VALUES (:param0, :param1, :param2, :param3, :param4, :param5, :param6, :param7, :param8, :param9, :param10,:param11, :param12, :param13, :param14, :param15, :param16, :param17, :param18, :param19, :param20,:param21, :param22, :param23, :param24, :param25, :param26, :param27, :param28, :param29, :param30,:param31, :param32, :param33, :param34, :param35, :param36, :param37, :param38, :param39, :param40, :param41, :param42, :param43)"},
    {"010500",
     "INSERT INTO testructura_5 (num_proceso, cod_tip_doc_ide , num_doc_ide , cod_pais , cod_reg_lab , cod_niv_edu , cod_ocupacion , ind_discapacidad , cod_cuspp , ind_sctr_pension , cod_contrato , ind_reg_alt , ind_jor_max , ind_hor_noc , ind_sindicalizado , cod_per_remu , monto_remu, cod_situ , ind_rent_quinta , ind_situ_especial , cod_tip_pago , cod_cat_ocup , ind_convenio , num_ruc_cas, numero_linea) VALUES (:param0, :param1, :param2, :param3, :param4, :param5, :param6, :param7, :param8, :param9, :param10,:param11, :param12, :param13, :param14, :param15, :param16, :param17, :param18, :param19, :param20,:param21, :param22, :param23, :param24)"},
    {"010600",
     "INSERT INTO testructura_6 (num_proceso, cod_tip_doc_ide , num_doc_ide , cod_pais , cod_tip_pen , cod_reg_pen , cod_cuspp , cod_tip_pago, numero_linea) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"},
    {"010900",
     "INSERT INTO testructura_9 (num_proceso, cod_tip_doc_ide , num_doc_ide , cod_pais , cod_tip_pfl , cod_tip_medico , cod_niv_edu , cod_ocupacion , ind_madre_resp , ind_discapacidad , cod_centro_formacion , ind_hor_noc, numero_linea) VALUES (:param0, :param1, :param2, :param3, :param4, :param5, :param6, :param7, :param8, :param9, :param10, :param11, :param12)"},
    {"011000",
     "INSERT INTO testructura_10 (num_proceso, cod_tip_doc_ide, num_doc_ide, cod_pais, num_ruc_ter, ind_sctr_pension,numero_linea) VALUES (:param0, :param1, :param2, :param3, :param4, :param5, :param6)"},
    {"011100",
     "INSERT INTO testructura_11 (num_proceso, cod_tip_doc_ide, num_doc_ide, cod_pais, cod_categoria, cod_tip_reg, fec_ini_per, fec_fin_per, ind_tip_reg, cod_eps, numero_linea) VALUES (:param0, :param1, :param2, :param3, :param4, :param5, :param6, :param7, :param8, :param9, :param10)"},
    {"011700",
     "INSERT INTO testructura_17 (num_proceso, cod_tip_doc_ide, num_doc_ide, cod_pais, num_ruc_ter, cod_establ, numero_linea) VALUES (:param0, :param1, :param2, :param3, :param4, :param5, :param6)"},
    {"012300",
     "INSERT INTO testructura_23 (num_proceso, cod_tip_doc_ide, num_doc_ide, cod_pais, cod_categoria, cod_establ, numero_linea) VALUES (:param0, :param1, :param2, :param3, :param4, :param5, :param6)"},
    {"012900",
     "INSERT INTO testructura_29 (num_proceso, cod_tip_doc_ide , num_doc_ide , cod_pais , cod_form_sup , ind_EI_peru , cod_EI , cod_carrera , ano_egreso , numero_linea) VALUES (:param0, :param1, :param2, :param3, :param4, :param5, :param6, :param7, :param8, :param9)"},
    {"013000",
     "INSERT INTO testructura_30 (num_proceso, cod_tip_doc_ide , num_doc_ide , cod_pais , cod_banco , num_cta , numero_linea) VALUES (:param0, :param1, :param2, :param3, :param4, :param5, :param6)"},
    {"013100",
     "INSERT INTO testructura_31 (num_proceso, cod_tip_doc_ide , num_doc_ide , cod_pais , cod_categoria , cod_org_sind , fec_afilia , fec_desafilia , numero_linea) VALUES (:param0, :param1, :param2, :param3, :param4, :param5, :param6, :param7, :param8)"},
};

}  // namespace

// The nine parameters follow the column order: cod_planilla, num_proceso, numero_linea,
// numero_columna, error_codigo, the free description, then the three document fields. A binder
// that works by position must keep to that order.
QString errorInsertText()
{
    // QStringLiteral builds the text at compile time, so each call returns it without converting
    // from a narrow string.
    return QStringLiteral(
        "INSERT INTO resumen_error (cod_planilla, num_proceso, numero_linea, numero_columna, error_codigo, error_descripcion_libre,tip_doc_prestador,num_doc_prestador,pais_emisor_doc) VALUES (:param0, :param1, :param2, :param3, :param4, :param5, :param6, :param7, :param8)");
}

// Compares exactly and case-sensitively against each code. For example, "010600" returns the
// testructura_6 INSERT, while "10600" or "010600 " (with a trailing space) matches nothing.
QString structureInsertText(const QString& structureCode)
{
    // Walks the eleven entries in order and returns the first match; no code appears twice, so
    // order does not change the result.
    for (const StructureStatement& entry : kStatements) {
        if (structureCode == QLatin1String(entry.structureCode))
            return QLatin1String(entry.statement);
    }
    // An unknown code ends here with a null QString, which isEmpty() reports as empty.
    return QString();
}
