#pragma once
// What the service loads from the catalogue database at start-up, as the
// queries it runs: ovanza-client runs the same ones to know which code
// lists and how many patterns a definition may name.

// The declaration rows of the groups whose code holds an "N", a "D" or an
// "S" (any case), by code; a group declared twice comes twice.
constexpr char kCatalogueGroupQuery[] =
    "select cod_grupo,des_param from parametro where ind_param='C' and "
    "(cod_grupo like '%N%' or cod_grupo like '%D%' or cod_grupo like '%S%') order by cod_grupo";
// The codes of one group, bound as its one parameter.
constexpr char kCatalogueCodesQuery[] = "select cod_param from parametro where cod_grupo = ? and ind_param = 'D'";
// The patterns; a definition's pattern number 1 is the first row.
constexpr char kCataloguePatternQuery[] = "select cod_patron,exp_patron from patron order by cod_patron";
