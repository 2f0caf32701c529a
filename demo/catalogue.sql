-- The demo installation's catalogue: a SAMPLE catalogue, not the official one.
-- Its code lists (parameter groups) are modelled on the code tables of the
-- Peruvian payroll registry: a share of their codes, each with a short
-- description, enough for the demo files and the tests. A real installation
-- carries the client's own catalogue: validate real files against it.
--
-- A group is declared by one 'C' row (des_param: the list's name) and holds
-- one 'D' row per code (des_param: what the code means). The service loads
-- the groups whose code holds an N, a D or an S.
--
-- Text is UTF-8, as SQLite stores it. Data files are Latin-1, one byte per
-- character, and the service compares characters, so a pattern's Ñ matches a
-- data file's Ñ. No text or comment here holds a semicolon: the tests split
-- the script into statements at every one.

BEGIN;

-- Document types (column 1 of every structure). The structure rules hold their own lists of
-- accepted types, the group gives their names.
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N03', 'C', NULL, 'Tipo de documento de identidad'),
    ('N03', 'D', '01', 'DOC. NACIONAL DE IDENTIDAD (DNI)'),
    ('N03', 'D', '04', 'CARNÉ DE EXTRANJERÍA'),
    ('N03', 'D', '06', 'REG. ÚNICO DE CONTRIBUYENTES (RUC)'),
    ('N03', 'D', '07', 'PASAPORTE'),
    ('N03', 'D', '09', 'CARNÉ DE SOLICITANTE DE REFUGIO'),
    ('N03', 'D', '11', 'PARTIDA DE NACIMIENTO - IDENTIDAD'),
    ('N03', 'D', '22', 'CARNÉ DE IDENTIDAD - RELACIONES EXTERIORES'),
    ('N03', 'D', '23', 'PERMISO TEMPORAL DE PERMANENCIA (PTP)'),
    ('N03', 'D', '24', 'DOCUMENTO DE IDENTIDAD EXTRANJERO'),
    ('N03', 'D', '26', 'CARNÉ DE PERMISO TEMPORAL DE PERMANENCIA (CPP)');

-- Nationalities (010400 column 9). 9589 is Peru.
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N04', 'C', NULL, 'Nacionalidad'),
    ('N04', 'D', '9589', 'PERÚ'),
    ('N04', 'D', '9013', 'AFGANISTÁN'),
    ('N04', 'D', '9023', 'ALEMANIA'),
    ('N04', 'D', '9063', 'ARGENTINA'),
    ('N04', 'D', '9069', 'AUSTRALIA'),
    ('N04', 'D', '9072', 'AUSTRIA'),
    ('N04', 'D', '9087', 'BÉLGICA'),
    ('N04', 'D', '9097', 'BOLIVIA'),
    ('N04', 'D', '9105', 'BRASIL'),
    ('N04', 'D', '9149', 'CANADÁ'),
    ('N04', 'D', '9169', 'COLOMBIA'),
    ('N04', 'D', '9190', 'COREA (SUR)'),
    ('N04', 'D', '9196', 'COSTA RICA'),
    ('N04', 'D', '9199', 'CUBA'),
    ('N04', 'D', '9211', 'CHILE'),
    ('N04', 'D', '9215', 'CHINA'),
    ('N04', 'D', '9239', 'ECUADOR'),
    ('N04', 'D', '9242', 'EL SALVADOR'),
    ('N04', 'D', '9245', 'ESPAÑA'),
    ('N04', 'D', '9249', 'ESTADOS UNIDOS'),
    ('N04', 'D', '9275', 'FRANCIA'),
    ('N04', 'D', '9317', 'GUATEMALA'),
    ('N04', 'D', '9341', 'HAITÍ'),
    ('N04', 'D', '9345', 'HONDURAS'),
    ('N04', 'D', '9361', 'INDIA'),
    ('N04', 'D', '9386', 'ITALIA'),
    ('N04', 'D', '9399', 'JAPÓN'),
    ('N04', 'D', '9493', 'MÉXICO'),
    ('N04', 'D', '9521', 'NICARAGUA'),
    ('N04', 'D', '9573', 'PAÍSES BAJOS'),
    ('N04', 'D', '9580', 'PANAMÁ'),
    ('N04', 'D', '9586', 'PARAGUAY'),
    ('N04', 'D', '9607', 'PORTUGAL'),
    ('N04', 'D', '9628', 'REINO UNIDO'),
    ('N04', 'D', '9647', 'REPÚBLICA DOMINICANA'),
    ('N04', 'D', '9676', 'RUSIA'),
    ('N04', 'D', '9767', 'SUIZA'),
    ('N04', 'D', '9845', 'URUGUAY'),
    ('N04', 'D', '9850', 'VENEZUELA');

-- Sex (010400 column 8).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('D01', 'C', NULL, 'Sexo'),
    ('D01', 'D', '1', 'MASCULINO'),
    ('D01', 'D', '2', 'FEMENINO');

-- Long-distance area codes (010400 column 10): 1 takes a 7-digit number, the others 6 digits.
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N29', 'C', NULL, 'Código de larga distancia nacional'),
    ('N29', 'D', '1', 'LIMA Y CALLAO'),
    ('N29', 'D', '41', 'AMAZONAS'),
    ('N29', 'D', '42', 'SAN MARTÍN'),
    ('N29', 'D', '43', 'ÁNCASH'),
    ('N29', 'D', '44', 'LA LIBERTAD'),
    ('N29', 'D', '51', 'PUNO'),
    ('N29', 'D', '52', 'TACNA'),
    ('N29', 'D', '53', 'MOQUEGUA'),
    ('N29', 'D', '54', 'AREQUIPA'),
    ('N29', 'D', '56', 'ICA'),
    ('N29', 'D', '61', 'UCAYALI'),
    ('N29', 'D', '62', 'HUÁNUCO'),
    ('N29', 'D', '63', 'PASCO'),
    ('N29', 'D', '64', 'JUNÍN'),
    ('N29', 'D', '65', 'LORETO'),
    ('N29', 'D', '66', 'AYACUCHO'),
    ('N29', 'D', '67', 'HUANCAVELICA'),
    ('N29', 'D', '72', 'TUMBES'),
    ('N29', 'D', '73', 'PIURA'),
    ('N29', 'D', '74', 'LAMBAYEQUE'),
    ('N29', 'D', '76', 'CAJAMARCA'),
    ('N29', 'D', '82', 'MADRE DE DIOS'),
    ('N29', 'D', '83', 'APURÍMAC'),
    ('N29', 'D', '84', 'CUSCO');

-- Location codes (010400 columns 26 and 40): the districts of Lima and Callao and the capital
-- district of every other department.
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N28', 'C', NULL, 'Ubigeo (departamento - provincia - distrito)'),
    ('N28', 'D', '150101', 'LIMA - LIMA - LIMA'),
    ('N28', 'D', '150102', 'LIMA - LIMA - ANCÓN'),
    ('N28', 'D', '150103', 'LIMA - LIMA - ATE'),
    ('N28', 'D', '150104', 'LIMA - LIMA - BARRANCO'),
    ('N28', 'D', '150105', 'LIMA - LIMA - BREÑA'),
    ('N28', 'D', '150106', 'LIMA - LIMA - CARABAYLLO'),
    ('N28', 'D', '150107', 'LIMA - LIMA - CHACLACAYO'),
    ('N28', 'D', '150108', 'LIMA - LIMA - CHORRILLOS'),
    ('N28', 'D', '150109', 'LIMA - LIMA - CIENEGUILLA'),
    ('N28', 'D', '150110', 'LIMA - LIMA - COMAS'),
    ('N28', 'D', '150111', 'LIMA - LIMA - EL AGUSTINO'),
    ('N28', 'D', '150112', 'LIMA - LIMA - INDEPENDENCIA'),
    ('N28', 'D', '150113', 'LIMA - LIMA - JESÚS MARÍA'),
    ('N28', 'D', '150114', 'LIMA - LIMA - LA MOLINA'),
    ('N28', 'D', '150115', 'LIMA - LIMA - LA VICTORIA'),
    ('N28', 'D', '150116', 'LIMA - LIMA - LINCE'),
    ('N28', 'D', '150117', 'LIMA - LIMA - LOS OLIVOS'),
    ('N28', 'D', '150118', 'LIMA - LIMA - LURIGANCHO'),
    ('N28', 'D', '150119', 'LIMA - LIMA - LURÍN'),
    ('N28', 'D', '150120', 'LIMA - LIMA - MAGDALENA DEL MAR'),
    ('N28', 'D', '150121', 'LIMA - LIMA - PUEBLO LIBRE'),
    ('N28', 'D', '150122', 'LIMA - LIMA - MIRAFLORES'),
    ('N28', 'D', '150123', 'LIMA - LIMA - PACHACÁMAC'),
    ('N28', 'D', '150124', 'LIMA - LIMA - PUCUSANA'),
    ('N28', 'D', '150125', 'LIMA - LIMA - PUENTE PIEDRA'),
    ('N28', 'D', '150126', 'LIMA - LIMA - PUNTA HERMOSA'),
    ('N28', 'D', '150127', 'LIMA - LIMA - PUNTA NEGRA'),
    ('N28', 'D', '150128', 'LIMA - LIMA - RÍMAC'),
    ('N28', 'D', '150129', 'LIMA - LIMA - SAN BARTOLO'),
    ('N28', 'D', '150130', 'LIMA - LIMA - SAN BORJA'),
    ('N28', 'D', '150131', 'LIMA - LIMA - SAN ISIDRO'),
    ('N28', 'D', '150132', 'LIMA - LIMA - SAN JUAN DE LURIGANCHO'),
    ('N28', 'D', '150133', 'LIMA - LIMA - SAN JUAN DE MIRAFLORES'),
    ('N28', 'D', '150134', 'LIMA - LIMA - SAN LUIS'),
    ('N28', 'D', '150135', 'LIMA - LIMA - SAN MARTÍN DE PORRES'),
    ('N28', 'D', '150136', 'LIMA - LIMA - SAN MIGUEL'),
    ('N28', 'D', '150137', 'LIMA - LIMA - SANTA ANITA'),
    ('N28', 'D', '150138', 'LIMA - LIMA - SANTA MARÍA DEL MAR'),
    ('N28', 'D', '150139', 'LIMA - LIMA - SANTA ROSA'),
    ('N28', 'D', '150140', 'LIMA - LIMA - SANTIAGO DE SURCO'),
    ('N28', 'D', '150141', 'LIMA - LIMA - SURQUILLO'),
    ('N28', 'D', '150142', 'LIMA - LIMA - VILLA EL SALVADOR'),
    ('N28', 'D', '150143', 'LIMA - LIMA - VILLA MARÍA DEL TRIUNFO'),
    ('N28', 'D', '070101', 'CALLAO - CALLAO - CALLAO'),
    ('N28', 'D', '070102', 'CALLAO - CALLAO - BELLAVISTA'),
    ('N28', 'D', '070103', 'CALLAO - CALLAO - CARMEN DE LA LEGUA REYNOSO'),
    ('N28', 'D', '070104', 'CALLAO - CALLAO - LA PERLA'),
    ('N28', 'D', '070105', 'CALLAO - CALLAO - LA PUNTA'),
    ('N28', 'D', '070106', 'CALLAO - CALLAO - VENTANILLA'),
    ('N28', 'D', '070107', 'CALLAO - CALLAO - MI PERÚ'),
    ('N28', 'D', '010101', 'AMAZONAS - CHACHAPOYAS - CHACHAPOYAS'),
    ('N28', 'D', '020101', 'ÁNCASH - HUARAZ - HUARAZ'),
    ('N28', 'D', '030101', 'APURÍMAC - ABANCAY - ABANCAY'),
    ('N28', 'D', '040101', 'AREQUIPA - AREQUIPA - AREQUIPA'),
    ('N28', 'D', '050101', 'AYACUCHO - HUAMANGA - AYACUCHO'),
    ('N28', 'D', '060101', 'CAJAMARCA - CAJAMARCA - CAJAMARCA'),
    ('N28', 'D', '080101', 'CUSCO - CUSCO - CUSCO'),
    ('N28', 'D', '090101', 'HUANCAVELICA - HUANCAVELICA - HUANCAVELICA'),
    ('N28', 'D', '100101', 'HUÁNUCO - HUÁNUCO - HUÁNUCO'),
    ('N28', 'D', '110101', 'ICA - ICA - ICA'),
    ('N28', 'D', '120101', 'JUNÍN - HUANCAYO - HUANCAYO'),
    ('N28', 'D', '130101', 'LA LIBERTAD - TRUJILLO - TRUJILLO'),
    ('N28', 'D', '140101', 'LAMBAYEQUE - CHICLAYO - CHICLAYO'),
    ('N28', 'D', '160101', 'LORETO - MAYNAS - IQUITOS'),
    ('N28', 'D', '170101', 'MADRE DE DIOS - TAMBOPATA - TAMBOPATA'),
    ('N28', 'D', '180101', 'MOQUEGUA - MARISCAL NIETO - MOQUEGUA'),
    ('N28', 'D', '190101', 'PASCO - PASCO - CHAUPIMARCA'),
    ('N28', 'D', '200101', 'PIURA - PIURA - PIURA'),
    ('N28', 'D', '210101', 'PUNO - PUNO - PUNO'),
    ('N28', 'D', '220101', 'SAN MARTÍN - MOYOBAMBA - MOYOBAMBA'),
    ('N28', 'D', '230101', 'TACNA - TACNA - TACNA'),
    ('N28', 'D', '240101', 'TUMBES - TUMBES - TUMBES'),
    ('N28', 'D', '250101', 'UCAYALI - CORONEL PORTILLO - CALLERÍA');

-- Street types (010400 columns 13 and 27).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N05', 'C', NULL, 'Tipo de vía'),
    ('N05', 'D', '01', 'AVENIDA'),
    ('N05', 'D', '02', 'JIRÓN'),
    ('N05', 'D', '03', 'CALLE'),
    ('N05', 'D', '04', 'PASAJE'),
    ('N05', 'D', '05', 'ALAMEDA'),
    ('N05', 'D', '06', 'MALECÓN'),
    ('N05', 'D', '07', 'ÓVALO'),
    ('N05', 'D', '08', 'PARQUE'),
    ('N05', 'D', '09', 'PLAZA'),
    ('N05', 'D', '10', 'CARRETERA'),
    ('N05', 'D', '11', 'BLOCK'),
    ('N05', 'D', '12', 'PROLONGACIÓN'),
    ('N05', 'D', '13', 'PASEO'),
    ('N05', 'D', '14', 'PLAZUELA'),
    ('N05', 'D', '15', 'PORTAL'),
    ('N05', 'D', '16', 'CAMINO AFIRMADO'),
    ('N05', 'D', '17', 'TROCHA'),
    ('N05', 'D', '99', 'OTROS');

-- Zone types (010400 columns 23 and 37).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N06', 'C', NULL, 'Tipo de zona'),
    ('N06', 'D', '01', 'URBANIZACIÓN'),
    ('N06', 'D', '02', 'PUEBLO JOVEN'),
    ('N06', 'D', '03', 'UNIDAD VECINAL'),
    ('N06', 'D', '04', 'CONJUNTO HABITACIONAL'),
    ('N06', 'D', '05', 'ASENTAMIENTO HUMANO'),
    ('N06', 'D', '06', 'COOPERATIVA'),
    ('N06', 'D', '07', 'RESIDENCIAL'),
    ('N06', 'D', '08', 'ZONA INDUSTRIAL'),
    ('N06', 'D', '09', 'GRUPO'),
    ('N06', 'D', '10', 'CASERÍO'),
    ('N06', 'D', '11', 'FUNDO'),
    ('N06', 'D', '99', 'OTROS');

-- Which address is the current domicile (010400 column 41).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('D02', 'C', NULL, 'Dirección del domicilio actual'),
    ('D02', 'D', '1', 'PRIMERA DIRECCIÓN'),
    ('D02', 'D', '2', 'SEGUNDA DIRECCIÓN');

-- Labour regimes (010500 column 4). The sector rules of 010500 accept some of them only for
-- private, public or other employers, and 16 or 17 only for micro or small companies.
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N33', 'C', NULL, 'Régimen laboral'),
    ('N33', 'D', '01', 'PRIVADO GENERAL - D.LEG. N.° 728'),
    ('N33', 'D', '02', 'PÚBLICO GENERAL - D.LEG. N.° 276'),
    ('N33', 'D', '03', 'PROFESORADO - LEY N.° 24029'),
    ('N33', 'D', '04', 'DOCENTES UNIVERSITARIOS - LEY N.° 23733'),
    ('N33', 'D', '05', 'PROFESIONALES DE LA SALUD - LEY N.° 23536'),
    ('N33', 'D', '06', 'TÉCNICOS Y AUXILIARES ASISTENCIALES DE SALUD'),
    ('N33', 'D', '07', 'CARRERA JUDICIAL - LEY N.° 29277'),
    ('N33', 'D', '08', 'SERVICIO DIPLOMÁTICO - LEY N.° 28091'),
    ('N33', 'D', '09', 'FUERZAS ARMADAS'),
    ('N33', 'D', '10', 'POLICÍA NACIONAL DEL PERÚ'),
    ('N33', 'D', '11', 'CARRERA FISCAL - D.LEG. N.° 052'),
    ('N33', 'D', '12', 'SERVIDORES PENITENCIARIOS'),
    ('N33', 'D', '13', 'GERENTES PÚBLICOS - D.LEG. N.° 1024'),
    ('N33', 'D', '14', 'SERVICIO CIVIL - LEY N.° 30057'),
    ('N33', 'D', '16', 'MICROEMPRESA - D.LEG. N.° 1086'),
    ('N33', 'D', '17', 'PEQUEÑA EMPRESA - D.LEG. N.° 1086'),
    ('N33', 'D', '18', 'AGRARIO - LEY N.° 27360'),
    ('N33', 'D', '19', 'ACUICULTURA - LEY N.° 27460'),
    ('N33', 'D', '20', 'CONSTRUCCIÓN CIVIL'),
    ('N33', 'D', '21', 'MINERO'),
    ('N33', 'D', '26', 'PORTUARIO - LEY N.° 27866'),
    ('N33', 'D', '99', 'OTROS NO PREVISTOS');

-- Education levels (010500 column 5, 010900 column 6, 012900 column 4, where 11 and 13 select
-- the institutions of groups D13 and D14).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N09', 'C', NULL, 'Situación educativa'),
    ('N09', 'D', '01', 'SIN EDUCACIÓN FORMAL'),
    ('N09', 'D', '02', 'EDUCACIÓN ESPECIAL INCOMPLETA'),
    ('N09', 'D', '03', 'EDUCACIÓN ESPECIAL COMPLETA'),
    ('N09', 'D', '04', 'EDUCACIÓN PRIMARIA INCOMPLETA'),
    ('N09', 'D', '05', 'EDUCACIÓN PRIMARIA COMPLETA'),
    ('N09', 'D', '06', 'EDUCACIÓN SECUNDARIA INCOMPLETA'),
    ('N09', 'D', '07', 'EDUCACIÓN SECUNDARIA COMPLETA'),
    ('N09', 'D', '08', 'EDUCACIÓN TÉCNICA INCOMPLETA'),
    ('N09', 'D', '09', 'EDUCACIÓN TÉCNICA COMPLETA'),
    ('N09', 'D', '10', 'EDUCACIÓN SUPERIOR (INSTITUTO SUPERIOR) INCOMPLETA'),
    ('N09', 'D', '11', 'EDUCACIÓN SUPERIOR (INSTITUTO SUPERIOR) COMPLETA'),
    ('N09', 'D', '12', 'EDUCACIÓN UNIVERSITARIA INCOMPLETA'),
    ('N09', 'D', '13', 'EDUCACIÓN UNIVERSITARIA COMPLETA'),
    ('N09', 'D', '14', 'GRADO DE BACHILLER'),
    ('N09', 'D', '15', 'TITULADO'),
    ('N09', 'D', '16', 'ESTUDIOS DE MAESTRÍA INCOMPLETA'),
    ('N09', 'D', '17', 'ESTUDIOS DE MAESTRÍA COMPLETA'),
    ('N09', 'D', '18', 'GRADO DE MAESTRÍA'),
    ('N09', 'D', '19', 'ESTUDIOS DE DOCTORADO INCOMPLETO'),
    ('N09', 'D', '20', 'ESTUDIOS DE DOCTORADO COMPLETO'),
    ('N09', 'D', '21', 'GRADO DE DOCTOR');

-- Yes and no (the indicators of 010500, 010900 and 012900).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('D03', 'C', NULL, 'Indicador sí / no'),
    ('D03', 'D', '0', 'NO'),
    ('D03', 'D', '1', 'SÍ');

-- Who covers the supplementary risk insurance for pensions (010500 column 9, 011000 column 5).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('D11', 'C', NULL, 'SCTR pensión'),
    ('D11', 'D', '1', 'ONP'),
    ('D11', 'D', '2', 'COMPAÑÍA DE SEGUROS PRIVADA');

-- Contract types (010500 column 10).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N12', 'C', NULL, 'Tipo de contrato de trabajo'),
    ('N12', 'D', '01', 'A PLAZO INDETERMINADO'),
    ('N12', 'D', '02', 'A TIEMPO PARCIAL'),
    ('N12', 'D', '03', 'POR INICIO O INCREMENTO DE ACTIVIDAD'),
    ('N12', 'D', '04', 'POR NECESIDADES DEL MERCADO'),
    ('N12', 'D', '05', 'POR RECONVERSIÓN EMPRESARIAL'),
    ('N12', 'D', '06', 'OCASIONAL'),
    ('N12', 'D', '07', 'DE SUPLENCIA'),
    ('N12', 'D', '08', 'DE EMERGENCIA'),
    ('N12', 'D', '09', 'PARA OBRA DETERMINADA O SERVICIO ESPECÍFICO'),
    ('N12', 'D', '10', 'INTERMITENTE'),
    ('N12', 'D', '11', 'DE TEMPORADA'),
    ('N12', 'D', '12', 'DE EXPORTACIÓN NO TRADICIONAL - D.LEY N.° 22342'),
    ('N12', 'D', '13', 'DE EXTRANJERO - D.LEG. N.° 689'),
    ('N12', 'D', '14', 'ADMINISTRATIVO DE SERVICIOS - D.LEG. N.° 1057'),
    ('N12', 'D', '99', 'OTROS NO PREVISTOS');

-- Pay periods (010500 column 15).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('D04', 'C', NULL, 'Periodicidad de la remuneración'),
    ('D04', 'D', '1', 'MENSUAL'),
    ('D04', 'D', '2', 'QUINCENAL'),
    ('D04', 'D', '3', 'SEMANAL'),
    ('D04', 'D', '4', 'DIARIA'),
    ('D04', 'D', '5', 'OTROS');

-- Special situation of the worker (010500 column 19).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('D05', 'C', NULL, 'Situación especial del trabajador'),
    ('D05', 'D', '0', 'NINGUNA'),
    ('D05', 'D', '1', 'TRABAJADOR DE DIRECCIÓN'),
    ('D05', 'D', '2', 'TRABAJADOR DE CONFIANZA');

-- How the pay is paid (010500 column 20, 010600 column 7).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('D08', 'C', NULL, 'Tipo de pago'),
    ('D08', 'D', '1', 'EFECTIVO'),
    ('D08', 'D', '2', 'DEPÓSITO EN CUENTA'),
    ('D08', 'D', '3', 'OTROS');

-- Double-taxation agreements (010500 column 22).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N25', 'C', NULL, 'Convenio para evitar la doble tributación'),
    ('N25', 'D', '1', 'CANADÁ'),
    ('N25', 'D', '2', 'CHILE'),
    ('N25', 'D', '3', 'COMUNIDAD ANDINA (CAN)'),
    ('N25', 'D', '4', 'BRASIL'),
    ('N25', 'D', '5', 'MÉXICO'),
    ('N25', 'D', '6', 'COREA DEL SUR'),
    ('N25', 'D', '7', 'SUIZA'),
    ('N25', 'D', '8', 'PORTUGAL');

-- Occupational categories (010500 column 21): 01 to 03 for private employers, the others for
-- public ones.
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N24', 'C', NULL, 'Categoría ocupacional'),
    ('N24', 'D', '01', 'EJECUTIVO'),
    ('N24', 'D', '02', 'OBRERO'),
    ('N24', 'D', '03', 'EMPLEADO'),
    ('N24', 'D', '11', 'FUNCIONARIO PÚBLICO'),
    ('N24', 'D', '12', 'EMPLEADO DE CONFIANZA'),
    ('N24', 'D', '13', 'SERVIDOR PÚBLICO - DIRECTIVO SUPERIOR'),
    ('N24', 'D', '14', 'SERVIDOR PÚBLICO - EJECUTIVO'),
    ('N24', 'D', '21', 'SERVIDOR PÚBLICO - ESPECIALISTA'),
    ('N24', 'D', '22', 'SERVIDOR PÚBLICO - DE APOYO');

-- Occupations of private employers (010500 column 6): the four digits of the occupation group
-- and two of the occupation.
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N30', 'C', NULL, 'Ocupación - sector privado'),
    ('N30', 'D', '112001', 'GERENTE GENERAL'),
    ('N30', 'D', '121101', 'GERENTE DE FINANZAS'),
    ('N30', 'D', '121201', 'GERENTE DE RECURSOS HUMANOS'),
    ('N30', 'D', '122101', 'GERENTE DE VENTAS Y COMERCIALIZACIÓN'),
    ('N30', 'D', '132101', 'GERENTE DE PRODUCCIÓN'),
    ('N30', 'D', '214201', 'INGENIERO CIVIL'),
    ('N30', 'D', '214401', 'INGENIERO MECÁNICO'),
    ('N30', 'D', '221101', 'MÉDICO GENERAL'),
    ('N30', 'D', '222101', 'ENFERMERO'),
    ('N30', 'D', '241101', 'CONTADOR'),
    ('N30', 'D', '251201', 'DESARROLLADOR DE SOFTWARE'),
    ('N30', 'D', '311201', 'TÉCNICO EN CONSTRUCCIÓN CIVIL'),
    ('N30', 'D', '331301', 'TÉCNICO CONTABLE'),
    ('N30', 'D', '411001', 'OFICINISTA'),
    ('N30', 'D', '421101', 'CAJERO DE BANCO'),
    ('N30', 'D', '422201', 'OPERADOR DE CENTRO DE LLAMADAS'),
    ('N30', 'D', '512001', 'COCINERO'),
    ('N30', 'D', '522301', 'VENDEDOR DE TIENDA'),
    ('N30', 'D', '541401', 'VIGILANTE'),
    ('N30', 'D', '711201', 'ALBAÑIL'),
    ('N30', 'D', '741101', 'ELECTRICISTA DE OBRAS'),
    ('N30', 'D', '832201', 'CONDUCTOR DE AUTOMÓVIL'),
    ('N30', 'D', '833201', 'CONDUCTOR DE CAMIÓN PESADO'),
    ('N30', 'D', '911201', 'PERSONAL DE LIMPIEZA'),
    ('N30', 'D', '921101', 'PEÓN AGRÍCOLA'),
    ('N30', 'D', '931301', 'PEÓN DE LA CONSTRUCCIÓN');

-- Occupation groups of public employers and other entities (010500 column 6) and of people in
-- training (010900 column 7).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N10', 'C', NULL, 'Ocupación - sector público y personal en formación'),
    ('N10', 'D', '01', 'DIRECTIVOS Y FUNCIONARIOS'),
    ('N10', 'D', '02', 'PROFESIONALES CIENTÍFICOS E INTELECTUALES'),
    ('N10', 'D', '03', 'TÉCNICOS Y PROFESIONALES DE NIVEL MEDIO'),
    ('N10', 'D', '04', 'PERSONAL DE APOYO ADMINISTRATIVO'),
    ('N10', 'D', '05', 'TRABAJADORES DE LOS SERVICIOS Y VENDEDORES'),
    ('N10', 'D', '06', 'AGRICULTORES Y TRABAJADORES AGROPECUARIOS'),
    ('N10', 'D', '07', 'OFICIALES, OPERARIOS Y ARTESANOS'),
    ('N10', 'D', '08', 'OPERADORES DE INSTALACIONES Y MÁQUINAS'),
    ('N10', 'D', '09', 'OCUPACIONES ELEMENTALES'),
    ('N10', 'D', '10', 'OCUPACIONES MILITARES');

-- Why a period ended (011100 register type 1 with an end date). 10 and 16 end pensions, 11 to 13
-- only public servants' periods.
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N17', 'C', NULL, 'Motivo de fin del periodo'),
    ('N17', 'D', '01', 'RENUNCIA'),
    ('N17', 'D', '02', 'RENUNCIA CON INCENTIVOS'),
    ('N17', 'D', '03', 'DESPIDO O DESTITUCIÓN'),
    ('N17', 'D', '04', 'CESE COLECTIVO'),
    ('N17', 'D', '05', 'JUBILACIÓN'),
    ('N17', 'D', '06', 'INVALIDEZ ABSOLUTA PERMANENTE'),
    ('N17', 'D', '07', 'TERMINACIÓN DE LA OBRA O SERVICIO O VENCIMIENTO DEL PLAZO'),
    ('N17', 'D', '08', 'MUTUO DISENSO'),
    ('N17', 'D', '09', 'FALLECIMIENTO'),
    ('N17', 'D', '10', 'SUSPENSIÓN DE LA PENSIÓN'),
    ('N17', 'D', '11', 'REASIGNACIÓN DE SERVIDOR PÚBLICO'),
    ('N17', 'D', '12', 'PERMUTA DE SERVIDOR PÚBLICO'),
    ('N17', 'D', '13', 'TRANSFERENCIA DE SERVIDOR PÚBLICO'),
    ('N17', 'D', '14', 'BAJA POR SUCESIÓN EN LA POSICIÓN DEL EMPLEADOR'),
    ('N17', 'D', '15', 'EXTINCIÓN O LIQUIDACIÓN DEL EMPLEADOR'),
    ('N17', 'D', '16', 'OTROS MOTIVOS DE CADUCIDAD DE LA PENSIÓN'),
    ('N17', 'D', '17', 'NO SE INICIÓ LA RELACIÓN LABORAL');

-- Worker types (011100 register type 2). The period rules accept some only for private or public
-- employers, 71 only for micro companies, 66, 73 and 77 only for companies (RUC 20...).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N08', 'C', NULL, 'Tipo de trabajador, pensionista o prestador de servicios'),
    ('N08', 'D', '19', 'EJECUTIVO'),
    ('N08', 'D', '20', 'OBRERO'),
    ('N08', 'D', '21', 'EMPLEADO'),
    ('N08', 'D', '22', 'TRABAJADOR PORTUARIO'),
    ('N08', 'D', '23', 'PRACTICANTE SENATI'),
    ('N08', 'D', '24', 'PENSIONISTA O CESANTE'),
    ('N08', 'D', '26', 'PENSIONISTA - LEY N.° 28320'),
    ('N08', 'D', '27', 'CONSTRUCCIÓN CIVIL'),
    ('N08', 'D', '28', 'PILOTO Y COPILOTO DE AVIACIÓN COMERCIAL'),
    ('N08', 'D', '29', 'MARÍTIMO, FLUVIAL O LACUSTRE'),
    ('N08', 'D', '30', 'PERIODISTA'),
    ('N08', 'D', '31', 'TRABAJADOR DE LA INDUSTRIA DEL CUERO'),
    ('N08', 'D', '32', 'MINERO DE MINA DE SOCAVÓN'),
    ('N08', 'D', '36', 'MINERO DE TAJO ABIERTO'),
    ('N08', 'D', '37', 'MINERO DE PLANTA DE BENEFICIO O REFINERÍA'),
    ('N08', 'D', '56', 'ARTISTA - LEY N.° 28131'),
    ('N08', 'D', '64', 'AGRARIO DEPENDIENTE - LEY N.° 27360'),
    ('N08', 'D', '65', 'TRABAJADOR DE LA ACTIVIDAD ACUÍCOLA - LEY N.° 27460'),
    ('N08', 'D', '67', 'RÉGIMEN ESPECIAL - D.LEG. N.° 1057 (CAS)'),
    ('N08', 'D', '82', 'FUNCIONARIO PÚBLICO'),
    ('N08', 'D', '83', 'EMPLEADO DE CONFIANZA'),
    ('N08', 'D', '84', 'SERVIDOR PÚBLICO - DIRECTIVO SUPERIOR'),
    ('N08', 'D', '85', 'SERVIDOR PÚBLICO - EJECUTIVO'),
    ('N08', 'D', '86', 'SERVIDOR PÚBLICO - ESPECIALISTA'),
    ('N08', 'D', '87', 'SERVIDOR PÚBLICO - DE APOYO'),
    ('N08', 'D', '98', 'PERSONA QUE PERCIBE RENTAS DE CUARTA Y QUINTA CATEGORÍA');

-- Health regimes (011100 register type 3). 01 and 03 name a health provider of group N14, 20 is
-- for public employers, 21 for micro companies.
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N32', 'C', NULL, 'Régimen de aseguramiento de salud'),
    ('N32', 'D', '00', 'ESSALUD REGULAR (EXCLUSIVAMENTE)'),
    ('N32', 'D', '01', 'ESSALUD REGULAR Y EPS/SERVICIOS PROPIOS'),
    ('N32', 'D', '02', 'ESSALUD TRABAJADORES PESQUEROS'),
    ('N32', 'D', '03', 'ESSALUD TRABAJADORES PESQUEROS Y EPS/SERVICIOS PROPIOS'),
    ('N32', 'D', '04', 'ESSALUD AGRARIO / ACUÍCOLA'),
    ('N32', 'D', '20', 'SANIDAD DE LAS FUERZAS ARMADAS Y POLICIALES'),
    ('N32', 'D', '21', 'SIS - MICROEMPRESA');

-- Health providers of regimes 01 and 03 (011100 column 9).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N14', 'C', NULL, 'Entidad prestadora de salud (EPS) / servicios propios'),
    ('N14', 'D', '1', 'SERVICIOS PROPIOS DEL EMPLEADOR'),
    ('N14', 'D', '2', 'RÍMAC S.A. EPS'),
    ('N14', 'D', '3', 'PACÍFICO S.A. EPS'),
    ('N14', 'D', '4', 'MAPFRE PERÚ S.A. EPS'),
    ('N14', 'D', '5', 'SANITAS PERÚ S.A. EPS');

-- Pension regimes (011100 register type 4, 010600 column 5). 21 to 25 are the private pension
-- funds (SPP). The pensioner and period rules restrict several codes by sector and employer.
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('N11', 'C', NULL, 'Régimen pensionario'),
    ('N11', 'D', '02', 'D.LEY N.° 19990 - SISTEMA NACIONAL DE PENSIONES - ONP'),
    ('N11', 'D', '03', 'OTROS REGÍMENES DEL SECTOR PÚBLICO'),
    ('N11', 'D', '09', 'CAJA DE BENEFICIOS Y SEGURIDAD SOCIAL DEL PESCADOR'),
    ('N11', 'D', '10', 'CAJA DE PENSIONES MILITAR'),
    ('N11', 'D', '11', 'CAJA DE PENSIONES POLICIAL'),
    ('N11', 'D', '12', 'D.LEY N.° 20530 - RÉGIMEN DE PENSIONES DEL ESTADO'),
    ('N11', 'D', '13', 'OTROS REGÍMENES PENSIONARIOS'),
    ('N11', 'D', '14', 'SIN RÉGIMEN PENSIONARIO'),
    ('N11', 'D', '16', 'RÉGIMEN ESPECIAL DE PENSIONES'),
    ('N11', 'D', '21', 'SPP INTEGRA'),
    ('N11', 'D', '22', 'SPP HORIZONTE'),
    ('N11', 'D', '23', 'SPP PROFUTURO'),
    ('N11', 'D', '24', 'SPP PRIMA'),
    ('N11', 'D', '25', 'SPP HABITAT');

-- Medical cover of people in training (010900 column 5).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('D06', 'C', NULL, 'Seguro médico del personal en formación'),
    ('D06', 'D', '1', 'ESSALUD'),
    ('D06', 'D', '2', 'SEGURO PRIVADO');

-- Training-centre types (010900 column 10).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('D07', 'C', NULL, 'Tipo de centro de formación profesional'),
    ('D07', 'D', '1', 'UNIVERSIDAD'),
    ('D07', 'D', '2', 'INSTITUTO O ESCUELA DE EDUCACIÓN SUPERIOR'),
    ('D07', 'D', '3', 'CENTRO DE FORMACIÓN PROFESIONAL');

-- Higher-education institutes (012900 column 6 when column 4 is 11).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('D13', 'C', NULL, 'Instituto o escuela de educación superior'),
    ('D13', 'D', '110001', 'INSTITUTO DE EDUCACIÓN SUPERIOR TECNOLÓGICO PÚBLICO JOSÉ PARDO'),
    ('D13', 'D', '110002', 'TECSUP'),
    ('D13', 'D', '110003', 'INSTITUTO DE EDUCACIÓN SUPERIOR IDAT'),
    ('D13', 'D', '110004', 'INSTITUTO DE EDUCACIÓN SUPERIOR CIBERTEC'),
    ('D13', 'D', '110005', 'ESCUELA NACIONAL SUPERIOR AUTÓNOMA DE BELLAS ARTES DEL PERÚ'),
    ('D13', 'D', '110006', 'INSTITUTO DE EDUCACIÓN SUPERIOR PEDAGÓGICO PÚBLICO MONTERRICO');

-- Universities (012900 column 6 when column 4 is 13).
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('D14', 'C', NULL, 'Universidad'),
    ('D14', 'D', '130001', 'UNIVERSIDAD NACIONAL MAYOR DE SAN MARCOS'),
    ('D14', 'D', '130002', 'PONTIFICIA UNIVERSIDAD CATÓLICA DEL PERÚ'),
    ('D14', 'D', '130003', 'UNIVERSIDAD NACIONAL DE INGENIERÍA'),
    ('D14', 'D', '130004', 'UNIVERSIDAD NACIONAL DE SAN AGUSTÍN DE AREQUIPA'),
    ('D14', 'D', '130005', 'UNIVERSIDAD NACIONAL DE TRUJILLO'),
    ('D14', 'D', '130006', 'UNIVERSIDAD NACIONAL DE SAN ANTONIO ABAD DEL CUSCO'),
    ('D14', 'D', '130007', 'UNIVERSIDAD NACIONAL AGRARIA LA MOLINA'),
    ('D14', 'D', '130008', 'UNIVERSIDAD DE LIMA'),
    ('D14', 'D', '130009', 'UNIVERSIDAD DEL PACÍFICO'),
    ('D14', 'D', '130010', 'UNIVERSIDAD PERUANA CAYETANO HEREDIA');

-- Union organisations (013100 column 5): eight-character codes.
INSERT INTO parametro (cod_grupo, ind_param, cod_param, des_param) VALUES
    ('OS1', 'C', NULL, 'Organización sindical'),
    ('OS1', 'D', '20100001', 'SINDICATO DE TRABAJADORES OBREROS DE LA EMPRESA'),
    ('OS1', 'D', '20100002', 'SINDICATO DE EMPLEADOS DE LA EMPRESA'),
    ('OS1', 'D', '20100003', 'FEDERACIÓN DE TRABAJADORES EN CONSTRUCCIÓN CIVIL DEL PERÚ'),
    ('OS1', 'D', '20100004', 'SINDICATO UNIFICADO DE TRABAJADORES MINEROS');

-- Patterns, selected by position (1 = lowest code) in a column's "pt". Each
-- must match the whole value.
-- 1: digits only: codes, telephone numbers, document numbers of the DNI kind
INSERT INTO patron (cod_patron, exp_patron) VALUES (1, '[0-9]+');
-- 2: letters and digits without blanks: document numbers, pension-account codes
INSERT INTO patron (cod_patron, exp_patron) VALUES (2, '[A-Za-z0-9]+');
-- 3: a date dd/mm/yyyy
INSERT INTO patron (cod_patron, exp_patron) VALUES (3, '[0-9]{2}/[0-9]{2}/[0-9]{4}');
-- 4: an amount: digits, an optional sign and decimals after a point
INSERT INTO patron (cod_patron, exp_patron) VALUES (4, '[-+]?[0-9]+(\.[0-9]+)?');
-- 5: a person's names and surnames: a letter first (Ñ, accented and other Latin-1 letters, either
-- case), then letters, blanks, apostrophes (' or ´), hyphens and dots
INSERT INTO patron (cod_patron, exp_patron) VALUES (5, '[A-Za-zÀ-ÖØ-öø-ÿ][A-Za-zÀ-ÖØ-öø-ÿ .''´-]*');
-- 6: a year yyyy
INSERT INTO patron (cod_patron, exp_patron) VALUES (6, '[0-9]{4}');
-- 7: address text (street, zone, reference): a letter or digit first, then letters, digits, blanks
-- and . , ' ´ " # ° º ª / ( ) -
INSERT INTO patron (cod_patron, exp_patron) VALUES (7, '[A-Za-zÀ-ÖØ-öø-ÿ0-9][A-Za-zÀ-ÖØ-öø-ÿ0-9 .,''´"#°ºª/()-]*');
-- 8: address parts (flat, interior, block, lot, building, stage): letters, digits and hyphens
INSERT INTO patron (cod_patron, exp_patron) VALUES (8, '[A-Za-zÀ-ÖØ-öø-ÿ0-9-]+');
COMMIT;
