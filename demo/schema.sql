-- The client's catalogue database: the tables the service reads at start-up
-- (parametro, patron) and the tables every validation writes into.

CREATE TABLE parametro (
    cod_grupo TEXT NOT NULL,
    ind_param TEXT NOT NULL,
    cod_param TEXT,
    des_param TEXT
);

CREATE TABLE patron (
    cod_patron INTEGER PRIMARY KEY,
    exp_patron TEXT NOT NULL
);

CREATE TABLE resumen_error (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    cod_planilla TEXT,
    num_proceso INTEGER,
    numero_linea INTEGER,
    numero_columna INTEGER,
    error_codigo TEXT,
    error_descripcion_libre TEXT,
    tip_doc_prestador TEXT,
    num_doc_prestador TEXT,
    pais_emisor_doc TEXT
);
CREATE INDEX resumen_error_proceso ON resumen_error (num_proceso);

CREATE TABLE testructura_4 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    num_proceso INTEGER,
    cod_tip_doc_ide TEXT,
    num_doc_ide TEXT,
    cod_pais TEXT,
    fec_naci TEXT,
    nom_ape_mat TEXT,
    nom_ape_pat TEXT,
    nom_nombre TEXT,
    ind_sexo TEXT,
    nacionalidad TEXT,
    cod_ldn TEXT,
    num_telf TEXT,
    des_corr_elect TEXT,
    cod_tip_via1 TEXT,
    des_nom_via1 TEXT,
    num_via1 TEXT,
    num_dpto1 TEXT,
    num_interior1 TEXT,
    des_mzn1 TEXT,
    num_lote1 TEXT,
    num_km1 TEXT,
    num_block1 TEXT,
    num_etapa1 TEXT,
    cod_tip_zona1 TEXT,
    des_nom_zona1 TEXT,
    des_ref1 TEXT,
    cod_ubigeo1 TEXT,
    cod_tip_via2 TEXT,
    des_nom_via2 TEXT,
    num_via2 TEXT,
    num_dpto2 TEXT,
    num_interior2 TEXT,
    des_mzn2 TEXT,
    num_lote2 TEXT,
    num_km2 TEXT,
    num_block2 TEXT,
    num_etapa2 TEXT,
    cod_tip_zona2 TEXT,
    des_nom_zona2 TEXT,
    des_ref2 TEXT,
    cod_ubigeo2 TEXT,
    ind_domi_act TEXT,
    numero_linea INTEGER,
    mayor_edad TEXT
);
CREATE INDEX testructura_4_proceso ON testructura_4 (num_proceso);

CREATE TABLE testructura_5 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    num_proceso INTEGER,
    cod_tip_doc_ide TEXT,
    num_doc_ide TEXT,
    cod_pais TEXT,
    cod_reg_lab TEXT,
    cod_niv_edu TEXT,
    cod_ocupacion TEXT,
    ind_discapacidad TEXT,
    cod_cuspp TEXT,
    ind_sctr_pension TEXT,
    cod_contrato TEXT,
    ind_reg_alt TEXT,
    ind_jor_max TEXT,
    ind_hor_noc TEXT,
    ind_sindicalizado TEXT,
    cod_per_remu TEXT,
    monto_remu REAL,
    cod_situ TEXT,
    ind_rent_quinta TEXT,
    ind_situ_especial TEXT,
    cod_tip_pago TEXT,
    cod_cat_ocup TEXT,
    ind_convenio TEXT,
    num_ruc_cas TEXT,
    numero_linea INTEGER
);
CREATE INDEX testructura_5_proceso ON testructura_5 (num_proceso);

CREATE TABLE testructura_6 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    num_proceso INTEGER,
    cod_tip_doc_ide TEXT,
    num_doc_ide TEXT,
    cod_pais TEXT,
    cod_tip_pen TEXT,
    cod_reg_pen TEXT,
    cod_cuspp TEXT,
    cod_tip_pago TEXT,
    numero_linea INTEGER
);
CREATE INDEX testructura_6_proceso ON testructura_6 (num_proceso);

CREATE TABLE testructura_9 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    num_proceso INTEGER,
    cod_tip_doc_ide TEXT,
    num_doc_ide TEXT,
    cod_pais TEXT,
    cod_tip_pfl TEXT,
    cod_tip_medico TEXT,
    cod_niv_edu TEXT,
    cod_ocupacion TEXT,
    ind_madre_resp TEXT,
    ind_discapacidad TEXT,
    cod_centro_formacion TEXT,
    ind_hor_noc TEXT,
    numero_linea INTEGER
);
CREATE INDEX testructura_9_proceso ON testructura_9 (num_proceso);

CREATE TABLE testructura_10 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    num_proceso INTEGER,
    cod_tip_doc_ide TEXT,
    num_doc_ide TEXT,
    cod_pais TEXT,
    num_ruc_ter TEXT,
    ind_sctr_pension TEXT,
    numero_linea INTEGER
);
CREATE INDEX testructura_10_proceso ON testructura_10 (num_proceso);

CREATE TABLE testructura_11 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    num_proceso INTEGER,
    cod_tip_doc_ide TEXT,
    num_doc_ide TEXT,
    cod_pais TEXT,
    cod_categoria TEXT,
    cod_tip_reg TEXT,
    fec_ini_per TEXT,
    fec_fin_per TEXT,
    ind_tip_reg TEXT,
    cod_eps TEXT,
    numero_linea INTEGER
);
CREATE INDEX testructura_11_proceso ON testructura_11 (num_proceso);

CREATE TABLE testructura_17 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    num_proceso INTEGER,
    cod_tip_doc_ide TEXT,
    num_doc_ide TEXT,
    cod_pais TEXT,
    num_ruc_ter TEXT,
    cod_establ TEXT,
    numero_linea INTEGER
);
CREATE INDEX testructura_17_proceso ON testructura_17 (num_proceso);

CREATE TABLE testructura_23 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    num_proceso INTEGER,
    cod_tip_doc_ide TEXT,
    num_doc_ide TEXT,
    cod_pais TEXT,
    cod_categoria TEXT,
    cod_establ TEXT,
    numero_linea INTEGER
);
CREATE INDEX testructura_23_proceso ON testructura_23 (num_proceso);

CREATE TABLE testructura_29 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    num_proceso INTEGER,
    cod_tip_doc_ide TEXT,
    num_doc_ide TEXT,
    cod_pais TEXT,
    cod_form_sup TEXT,
    ind_EI_peru TEXT,
    cod_EI TEXT,
    cod_carrera TEXT,
    ano_egreso TEXT,
    numero_linea INTEGER
);
CREATE INDEX testructura_29_proceso ON testructura_29 (num_proceso);

CREATE TABLE testructura_30 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    num_proceso INTEGER,
    cod_tip_doc_ide TEXT,
    num_doc_ide TEXT,
    cod_pais TEXT,
    cod_banco TEXT,
    num_cta TEXT,
    numero_linea INTEGER
);
CREATE INDEX testructura_30_proceso ON testructura_30 (num_proceso);

CREATE TABLE testructura_31 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    num_proceso INTEGER,
    cod_tip_doc_ide TEXT,
    num_doc_ide TEXT,
    cod_pais TEXT,
    cod_categoria TEXT,
    cod_org_sind TEXT,
    fec_afilia TEXT,
    fec_desafilia TEXT,
    numero_linea INTEGER
);
CREATE INDEX testructura_31_proceso ON testructura_31 (num_proceso);
