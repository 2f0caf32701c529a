<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CarriedDateWords</name>
    <message>
        <source>an unknown time</source>
        <translation>una hora desconocida</translation>
    </message>
    <message>
        <source>your file %1 (validation %2, %3)</source>
        <translation>su archivo %1 (validación %2, %3)</translation>
    </message>
    <message>
        <source>validation %1 (%2), which is not one of this command&apos;s files (another program or an earlier command asked for it)</source>
        <translation>la validación %1 (%2), que no es de ninguno de los archivos de esta orden (la pidió otro programa o una orden anterior)</translation>
    </message>
    <message>
        <source>your file %1 (validation %2)</source>
        <translation>su archivo %1 (validación %2)</translation>
    </message>
    <message>
        <source>the 011100 file of validation %1</source>
        <translation>el archivo 011100 de la validación %1</translation>
    </message>
    <message>
        <source>a date on or after %1, the start of the last period of register type 1 in %2</source>
        <translation>una fecha igual o posterior al %1, el inicio del último periodo de tipo de registro 1 en %2</translation>
    </message>
    <message>
        <source>not known: the service did not tell which date it compared them with</source>
        <translation>no se sabe: el servicio no dijo con qué fecha las comparó</translation>
    </message>
    <message>
        <source>not compared: no 011100 file had been validated since the service started, so there was no period start to compare them with</source>
        <translation>sin comparar: no se había validado ningún archivo 011100 desde que arrancó el servicio, así que no había inicio de periodo con el que compararlas</translation>
    </message>
    <message>
        <source>not compared: the latest 011100 file validated with a period of register type 1 gave &quot;%1&quot; as the start of its last one, which is no date; it was %2</source>
        <translation>sin comparar: el último archivo 011100 validado con un periodo de tipo de registro 1 dio &quot;%1&quot; como inicio del último, que no es una fecha; fue %2</translation>
    </message>
    <message>
        <source>compared with %1, the start of the last period of register type 1 in the latest 011100 file validated with one: %2</source>
        <translation>comparadas con %1, el inicio del último periodo de tipo de registro 1 del último archivo 011100 validado que tenía uno: %2</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>not remembered (default %1)</source>
        <translation>no guardado (por omisión %1)</translation>
    </message>
    <message>
        <source>not remembered (now %1: %2)</source>
        <translation>no guardada (ahora %1: %2)</translation>
    </message>
    <message>
        <source>%1 (but $OVANZA_INSTALL_DIR comes first and names %2)</source>
        <translation>%1 (pero $OVANZA_INSTALL_DIR va primero e indica %2)</translation>
    </message>
    <message>
        <source>no database at %1: give the installation directory of the client application (the one the service is started with)</source>
        <translation>no hay base de datos en %1: indique la carpeta de instalación de la aplicación cliente (con la que se inicia el servicio)</translation>
    </message>
    <message>
        <source>Remembered in %1:</source>
        <translation>Valores guardados en %1:</translation>
    </message>
    <message>
        <source>RUC</source>
        <translation>RUC</translation>
    </message>
    <message>
        <source>sector</source>
        <translation>sector</translation>
    </message>
    <message>
        <source>size</source>
        <translation>tamaño</translation>
    </message>
    <message>
        <source>installation</source>
        <translation>instalación</translation>
    </message>
    <message>
        <source>given with --install</source>
        <translation>indicada con --install</translation>
    </message>
    <message>
        <source>from $OVANZA_INSTALL_DIR</source>
        <translation>de $OVANZA_INSTALL_DIR</translation>
    </message>
    <message>
        <source>remembered; change it with &quot;ovanza-client config --install DIR&quot;</source>
        <translation>guardada; cámbiela con &quot;ovanza-client config --install CARPETA&quot;</translation>
    </message>
    <message>
        <source>the installation of the service that scripts/service.sh started</source>
        <translation>la instalación del servicio que inició scripts/service.sh</translation>
    </message>
    <message>
        <source>the current directory</source>
        <translation>la carpeta actual</translation>
    </message>
</context>
<context>
    <name>CrossText</name>
    <message>
        <source>The month has no 010400 file (personal data): whether each person has personal data was not checked.</source>
        <translation>El mes no tiene archivo 010400 (datos personales): no se revisó si cada persona tiene datos personales.</translation>
    </message>
    <message>
        <source>The month has no 011100 file (periods): the affiliation dates were not compared with the people&apos;s periods.</source>
        <translation>El mes no tiene archivo 011100 (periodos): las fechas de afiliación no se compararon con los periodos de las personas.</translation>
    </message>
    <message>
        <source>%1 line %2: the person %3 is not in the month&apos;s 010400 file (personal data); add their personal data, or correct the document on this line.</source>
        <translation>%1 línea %2: la persona %3 no está en el archivo 010400 del mes (datos personales); agregue sus datos personales o corrija el documento de esta línea.</translation>
    </message>
    <message>
        <source>%1 line %2: the person %3 joined the union on %4, before the start of their own latest period, %5, in %6 line %7; correct one of the two dates.</source>
        <translation>%1 línea %2: la persona %3 se afilió al sindicato el %4, antes del inicio de su propio último periodo, %5, en %6 línea %7; corrija una de las dos fechas.</translation>
    </message>
</context>
<context>
    <name>DatabaseTexts</name>
    <message>
        <source>another program keeps the database locked (the client application, or a validation of another person that is still writing); wait until it has finished, or close it, and run the command again</source>
        <translation>otro programa mantiene bloqueada la base de datos (la aplicación cliente, o una validación de otra persona que aún escribe); espere a que termine, o ciérrelo, y ejecute la orden de nuevo</translation>
    </message>
    <message>
        <source>the database file cannot be opened; check that --install names the installation directory and that you may read its assets/data folder</source>
        <translation>no se puede abrir el archivo de la base de datos; compruebe que --install indica la carpeta de instalación y que usted puede leer su carpeta assets/data</translation>
    </message>
    <message>
        <source>the database may not be written (its file or its folder is read-only for you); ask the installation&apos;s owner for access, or run the command as its user</source>
        <translation>no se puede escribir en la base de datos (su archivo o su carpeta son de solo lectura para usted); pida acceso al dueño de la instalación, o ejecute la orden como su usuario</translation>
    </message>
    <message>
        <source>the disk that holds the database is full; free some space and run the command again</source>
        <translation>el disco que guarda la base de datos está lleno; libere espacio y ejecute la orden de nuevo</translation>
    </message>
    <message>
        <source>the database file is damaged or is not a database; restore it from a copy of the installation</source>
        <translation>el archivo de la base de datos está dañado o no es una base de datos; restáurelo desde una copia de la instalación</translation>
    </message>
    <message>
        <source>the database file was deleted or moved meanwhile; check the installation directory</source>
        <translation>el archivo de la base de datos se borró o se movió entretanto; revise la carpeta de instalación</translation>
    </message>
    <message>
        <source>reading or writing the database failed; check the disk and run the command again</source>
        <translation>falló la lectura o la escritura de la base de datos; revise el disco y ejecute la orden de nuevo</translation>
    </message>
    <message>
        <source>the database lacks a table or a column that the client reads; check that --install names the installation whose database the service writes into</source>
        <translation>a la base de datos le falta una tabla o una columna que el cliente lee; compruebe que --install indica la instalación en cuya base de datos escribe el servicio</translation>
    </message>
    <message>
        <source>%1 (SQLite says: &quot;%2&quot;)</source>
        <translation>%1 (SQLite dice: &quot;%2&quot;)</translation>
    </message>
</context>
<context>
    <name>Definition</name>
    <message>
        <source>cannot read the structure definition %1: %2</source>
        <translation>no se puede leer la definición de estructura %1: %2</translation>
    </message>
    <message>
        <source>the structure definition %1 is not valid JSON: %2 at offset %3</source>
        <translation>la definición de estructura %1 no es JSON válido: %2 en la posición %3</translation>
    </message>
    <message>
        <source>the structure definition %1 is not a JSON object</source>
        <translation>la definición de estructura %1 no es un objeto JSON</translation>
    </message>
</context>
<context>
    <name>DefinitionCheck</name>
    <message>
        <source>%1 with N below M</source>
        <translation>%1, con N menor que M</translation>
    </message>
    <message>
        <source>a text in quotes</source>
        <translation>un texto entre comillas</translation>
    </message>
    <message>
        <source>a number without quotes</source>
        <translation>un número sin comillas</translation>
    </message>
    <message>
        <source>true or false without quotes</source>
        <translation>true o false sin comillas</translation>
    </message>
    <message>
        <source>a list in brackets</source>
        <translation>una lista entre corchetes</translation>
    </message>
    <message>
        <source>a list</source>
        <translation>una lista</translation>
    </message>
    <message>
        <source>an object</source>
        <translation>un objeto</translation>
    </message>
    <message>
        <source>unknown key, which the service ignores; the keys are %1</source>
        <translation>clave desconocida, que el servicio ignora; las claves son %1</translation>
    </message>
    <message>
        <source>must be %1, not %2</source>
        <translation>debe ser %1, no %2</translation>
    </message>
    <message>
        <source>the structure code is missing (the service refuses the definition with set-up code %1)</source>
        <translation>falta el código de estructura (el servicio rechaza la definición con el código de preparación %1)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not one of the structures: %2</source>
        <translation>&quot;%1&quot; no es una de las estructuras: %2</translation>
    </message>
    <message>
        <source>no structure rule: the service would check the columns only and store no record%1</source>
        <translation>sin regla de estructura: el servicio solo revisaría las columnas y no guardaría ningún registro%1</translation>
    </message>
    <message>
        <source> (give &quot;%1&quot;)</source>
        <translation> (indique &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no structure rule, so no record would be checked or stored; the rules are &quot;f&quot; and the structure code%2</source>
        <translation>&quot;%1&quot; no es una regla de estructura, así que ningún registro se revisaría ni se guardaría; las reglas son &quot;f&quot; y el código de la estructura%2</translation>
    </message>
    <message>
        <source>, here &quot;%1&quot;</source>
        <translation>, aquí &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the rule of another structure; structure %2 has the rule &quot;%3&quot;</source>
        <translation>&quot;%1&quot; es la regla de otra estructura; la estructura %2 tiene la regla &quot;%3&quot;</translation>
    </message>
    <message>
        <source>the column count is missing (the service refuses the definition with set-up code %1)</source>
        <translation>falta el número de columnas (el servicio rechaza la definición con el código de preparación %1)</translation>
    </message>
    <message>
        <source>the column count must be 1 or more</source>
        <translation>el número de columnas debe ser 1 o más</translation>
    </message>
    <message>
        <source>says %1 columns but &quot;columnas&quot; holds %2 column objects</source>
        <translation>dice %1 columnas pero &quot;columnas&quot; tiene %2 objetos de columna</translation>
    </message>
    <message>
        <source>the column objects are missing</source>
        <translation>faltan los objetos de columna</translation>
    </message>
    <message>
        <source>must be an object in braces, not %1</source>
        <translation>debe ser un objeto entre llaves, no %1</translation>
    </message>
    <message>
        <source>the length text is missing (the service refuses the definition with set-up code %1)</source>
        <translation>falta el texto de longitud (el servicio rechaza la definición con el código de preparación %1)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no length text the service reads (set-up code %2); the forms are %3</source>
        <translation>&quot;%1&quot; no es un texto de longitud que el servicio lea (código de preparación %2); las formas son %3</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no column rule, so the column would go unchecked; the rules are %2</source>
        <translation>&quot;%1&quot; no es una regla de columna, así que la columna quedaría sin revisar; las reglas son %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is outside the catalogue&apos;s pattern list (1 to %2), so no pattern would be checked</source>
        <translation>&quot;%1&quot; está fuera de la lista de patrones del catálogo (1 a %2), así que no se revisaría ningún patrón</translation>
    </message>
    <message>
        <source>the catalogue holds no code list &quot;%1&quot;, so every value would be refused (%2)</source>
        <translation>el catálogo no tiene la lista de códigos &quot;%1&quot;, así que se rechazaría todo valor (%2)</translation>
    </message>
    <message>
        <source>the request would be %1 bytes long, more than the %2 the service reads in one piece: shorten the data file&apos;s path or the definition</source>
        <translation>el pedido tendría %1 bytes, más de los %2 que el servicio lee de una vez: acorte la ruta del archivo de datos o la definición</translation>
    </message>
</context>
<context>
    <name>Encoding</name>
    <message>
        <source>line %1, column %2 (character %3)</source>
        <translation>la línea %1, columna %2 (carácter %3)</translation>
    </message>
    <message>
        <source>%1: the bytes there are not UTF-8</source>
        <translation>%1: los bytes de ese lugar no son UTF-8</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; (U+%3) has no Latin-1 form</source>
        <translation>%1: &quot;%2&quot; (U+%3) no tiene forma en Latin-1</translation>
    </message>
</context>
<context>
    <name>FileTexts</name>
    <message>
        <source>cannot read %1: %2</source>
        <translation>no se puede leer %1: %2</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>no se puede escribir %1: %2</translation>
    </message>
    <message>
        <source>its folder does not exist; create the folder or choose another one</source>
        <translation>su carpeta no existe; cree la carpeta o elija otra</translation>
    </message>
    <message>
        <source>it does not exist; check the name and the folder</source>
        <translation>no existe; revise el nombre y la carpeta</translation>
    </message>
    <message>
        <source>a part of its path is a file, not a folder; check the path</source>
        <translation>una parte de su ruta es un archivo, no una carpeta; revise la ruta</translation>
    </message>
    <message>
        <source>a folder has that name; choose another name</source>
        <translation>una carpeta tiene ese nombre; elija otro nombre</translation>
    </message>
    <message>
        <source>it is a folder, not a file; name a file in it</source>
        <translation>es una carpeta, no un archivo; indique un archivo dentro de ella</translation>
    </message>
    <message>
        <source>you may not write there; choose a folder of your own, or ask the folder&apos;s owner for access</source>
        <translation>usted no puede escribir ahí; elija una carpeta propia, o pida acceso al dueño de la carpeta</translation>
    </message>
    <message>
        <source>you may not read it; ask its owner for access, or copy it to a folder of your own</source>
        <translation>usted no puede leerlo; pida acceso a su dueño, o cópielo a una carpeta propia</translation>
    </message>
    <message>
        <source>the disk may only be read; choose a folder on another disk</source>
        <translation>el disco es de solo lectura; elija una carpeta en otro disco</translation>
    </message>
    <message>
        <source>the disk is full (or your share of it is used up); free some space, or choose a folder on another disk</source>
        <translation>el disco está lleno (o se agotó su cuota en él); libere espacio, o elija una carpeta en otro disco</translation>
    </message>
    <message>
        <source>too many files are open at once; close some programs and run the command again</source>
        <translation>hay demasiados archivos abiertos a la vez; cierre algunos programas y ejecute la orden de nuevo</translation>
    </message>
    <message>
        <source>the disk failed to read or write it; check the disk, or copy the file to another one</source>
        <translation>el disco no pudo leerlo o escribirlo; revise el disco, o copie el archivo a otro</translation>
    </message>
    <message>
        <source>its name or path is too long; choose a shorter one</source>
        <translation>su nombre o su ruta es demasiado largo; elija uno más corto</translation>
    </message>
    <message>
        <source>another program is using it; close that program and run the command again</source>
        <translation>otro programa lo está usando; cierre ese programa y ejecute la orden de nuevo</translation>
    </message>
    <message>
        <source>the system refused to write it</source>
        <translation>el sistema no permitió escribirlo</translation>
    </message>
    <message>
        <source>the system refused to read it</source>
        <translation>el sistema no permitió leerlo</translation>
    </message>
    <message>
        <source>%1 (the system says: &quot;%2&quot;)</source>
        <translation>%1 (el sistema dice: &quot;%2&quot;)</translation>
    </message>
</context>
<context>
    <name>HtmlReport</name>
    <message>
        <source>All %1 findings.</source>
        <translation>Los %1 hallazgos.</translation>
    </message>
    <message>
        <source>The first %1 of %2 findings.</source>
        <translation>Los primeros %1 de %2 hallazgos.</translation>
    </message>
    <message>
        <source>Findings by code and column</source>
        <translation>Hallazgos por código y columna</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Hallazgos</translation>
    </message>
    <message>
        <source>line text</source>
        <translation>texto de la línea</translation>
    </message>
    <message>
        <source>explanation</source>
        <translation>explicación</translation>
    </message>
</context>
<context>
    <name>Layout</name>
    <message>
        <source>no structure has the code &quot;%1&quot;</source>
        <translation>ninguna estructura tiene el código &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The code lists&apos; names and the patterns come from the installation&apos;s catalogue, which was not found at %1 (give --install DIR).</source>
        <translation>Los nombres de las listas de códigos y los patrones vienen del catálogo de la instalación, que no se encontró en %1 (indique --install CARPETA).</translation>
    </message>
</context>
<context>
    <name>LayoutText</name>
    <message>
        <source>Structure %1 (%2): %3 columns
</source>
        <translation>Estructura %1 (%2): %3 columnas
</translation>
    </message>
    <message>
        <source>length &quot;%1&quot;</source>
        <translation>longitud &quot;%1&quot;</translation>
    </message>
    <message>
        <source>required</source>
        <translation>obligatoria</translation>
    </message>
    <message>
        <source>optional</source>
        <translation>opcional</translation>
    </message>
    <message>
        <source>code list %1</source>
        <translation>lista de códigos %1</translation>
    </message>
</context>
<context>
    <name>Listing</name>
    <message>
        <source>and</source>
        <translation>y</translation>
    </message>
    <message>
        <source>or</source>
        <translation>o</translation>
    </message>
</context>
<context>
    <name>Month</name>
    <message>
        <source>--csv, --json and --html name one file&apos;s reports; a month&apos;s reports go into --out DIR</source>
        <translation>--csv, --json y --html nombran los informes de un archivo; los informes de un mes van a --out CARPETA</translation>
    </message>
    <message>
        <source>--definition names one file&apos;s structure; validate a month&apos;s files with the installation&apos;s definitions</source>
        <translation>--definition nombra la estructura de un archivo; valide los archivos de un mes con las definiciones de la instalación</translation>
    </message>
    <message>
        <source>no structure has the code &quot;%1&quot;</source>
        <translation>ninguna estructura tiene el código &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--as takes CODE=FILE with a structure code, not &quot;%1&quot;</source>
        <translation>--as acepta CÓDIGO=ARCHIVO con un código de estructura, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>no such file or folder: %1</source>
        <translation>no existe el archivo o la carpeta: %1</translation>
    </message>
    <message>
        <source>no file to validate in %1</source>
        <translation>no hay ningún archivo que validar en %1</translation>
    </message>
    <message>
        <source>the folder %1 cannot be created</source>
        <translation>no se puede crear la carpeta %1</translation>
    </message>
    <message>
        <source>Files to validate: %1</source>
        <translation>Archivos que validar: %1</translation>
    </message>
    <message>
        <source>file %1 of %2</source>
        <translation>archivo %1 de %2</translation>
    </message>
    <message>
        <source>The month&apos;s reports are in %1 (index.html, month.json)</source>
        <translation>Los informes del mes están en %1 (index.html, month.json)</translation>
    </message>
</context>
<context>
    <name>MonthText</name>
    <message>
        <source>it has no line with the separator &quot;|&quot;</source>
        <translation>no tiene ninguna línea con el separador &quot;|&quot;</translation>
    </message>
    <message>
        <source>its lines have %1 columns, and no structure has %1</source>
        <translation>sus líneas tienen %1 columnas, y ninguna estructura tiene %1</translation>
    </message>
    <message>
        <source>%1 as %2</source>
        <translation>%1 como %2</translation>
    </message>
    <message>
        <source>its lines have %1 columns, as %2 have, and none of these fits its first lines better (of its first %3 lines, %4 have findings); name its structure with --as CODE=FILE</source>
        <translation>sus líneas tienen %1 columnas, como %2, y ninguna de ellas se ajusta mejor a sus primeras líneas (de sus primeras %3 líneas, %4 tienen hallazgos); indique su estructura con --as CÓDIGO=ARCHIVO</translation>
    </message>
    <message>
        <source>its lines have %1 columns, as %2 have, and the trial among them failed: %3</source>
        <translation>sus líneas tienen %1 columnas, como %2, y la prueba entre ellas falló: %3</translation>
    </message>
    <message>
        <source>--structure</source>
        <translation>--structure</translation>
    </message>
    <message>
        <source>--as</source>
        <translation>--as</translation>
    </message>
    <message>
        <source>file name</source>
        <translation>nombre del archivo</translation>
    </message>
    <message>
        <source>column count</source>
        <translation>número de columnas</translation>
    </message>
    <message>
        <source>trial of its first lines</source>
        <translation>prueba de sus primeras líneas</translation>
    </message>
    <message>
        <source>not recognised</source>
        <translation>no reconocido</translation>
    </message>
    <message>
        <source>file</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>structure</source>
        <translation>estructura</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>líneas</translation>
    </message>
    <message>
        <source>findings</source>
        <translation>hallazgos</translation>
    </message>
    <message>
        <source>records</source>
        <translation>registros</translation>
    </message>
    <message>
        <source>outcome</source>
        <translation>resultado</translation>
    </message>
    <message>
        <source>Findings by file and code</source>
        <translation>Hallazgos por archivo y código</translation>
    </message>
    <message>
        <source>No findings in any file.</source>
        <translation>Ningún archivo tiene hallazgos.</translation>
    </message>
    <message>
        <source>Checks across the month&apos;s files: %1 findings</source>
        <translation>Revisiones entre los archivos del mes: %1 hallazgos</translation>
    </message>
    <message>
        <source>  ... and %1 more (index.html and month.json list the first %2)</source>
        <translation>  ... y %1 más (index.html y month.json listan los primeros %2)</translation>
    </message>
    <message>
        <source>no findings</source>
        <translation>sin hallazgos</translation>
    </message>
    <message>
        <source>not validated</source>
        <translation>no validado</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>interrumpido</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>The month&apos;s files</source>
        <translation>Los archivos del mes</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>no se puede leer: %1</translation>
    </message>
    <message>
        <source>%1: affiliation dates %2</source>
        <translation>%1: fechas de afiliación %2</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>opción desconocida &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 needs a value (%2)</source>
        <translation>%1 necesita un valor (%2)</translation>
    </message>
    <message>
        <source>%1 (remembered in %2; set another with &quot;ovanza-client config %3&quot;)</source>
        <translation>%1 (guardado en %2; guarde otro con &quot;ovanza-client config %3&quot;)</translation>
    </message>
    <message>
        <source>the service does not know the sector &quot;%1&quot;; it accepts %2</source>
        <translation>el servicio no conoce el sector &quot;%1&quot;; acepta %2</translation>
    </message>
    <message>
        <source>the service does not know the size &quot;%1&quot;; it accepts %2</source>
        <translation>el servicio no conoce el tamaño &quot;%1&quot;; acepta %2</translation>
    </message>
    <message>
        <source>&quot;&quot; (neither micro nor small)</source>
        <translation>&quot;&quot; (ni micro ni pequeña)</translation>
    </message>
    <message>
        <source>the RUC &quot;%1&quot; has %2 characters; a RUC has 11 digits</source>
        <translation>el RUC &quot;%1&quot; tiene %2 caracteres; un RUC tiene 11 dígitos</translation>
    </message>
    <message>
        <source>the RUC &quot;%1&quot; holds a character that is no digit; a RUC has 11 digits</source>
        <translation>el RUC &quot;%1&quot; tiene un carácter que no es un dígito; un RUC tiene 11 dígitos</translation>
    </message>
    <message>
        <source>the RUC &quot;%1&quot; is not valid: its last digit is not the check digit of the first ten; look for a typing error</source>
        <translation>el RUC &quot;%1&quot; no es válido: su último dígito no es el dígito de control de los diez primeros; busque un error de tipeo</translation>
    </message>
    <message>
        <source>the RUC &quot;%1&quot; begins with %2; a RUC begins with %3</source>
        <translation>el RUC &quot;%1&quot; empieza con %2; un RUC empieza con %3</translation>
    </message>
    <message>
        <source>Usage: ovanza-client COMMAND [OPTIONS]
  validate FILE --structure CODE   validate a data file with the running service
  check-definition FILE            check a structure definition
  config                           show or remember the employer values and the installation
  env, status N, cancel N, stop    employer values, a validation&apos;s progress, cancel, stop
See &quot;ovanza-client --help&quot; for every option.
</source>
        <translation>Uso: ovanza-client COMANDO [OPCIONES]
  validate ARCHIVO --structure CÓDIGO   valida un archivo de datos con el servicio en ejecución
  check-definition ARCHIVO              revisa una definición de estructura
  config                                muestra o guarda los datos del empleador y la instalación
  env, status N, cancel N, stop         datos del empleador, avance de una validación, cancelar, detener
Vea &quot;ovanza-client --help&quot; para todas las opciones.
</translation>
    </message>
    <message>
        <source>See &quot;ovanza-client --help&quot;.</source>
        <translation>Vea &quot;ovanza-client --help&quot;.</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>comando desconocido &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 takes no argument</source>
        <translation>%1 no lleva argumentos</translation>
    </message>
    <message>
        <source>%1 takes one argument, %2</source>
        <translation>%1 lleva un argumento, %2</translation>
    </message>
    <message>
        <source>--lang takes es or en, not &quot;%1&quot;</source>
        <translation>--lang acepta es o en, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--csv-separator takes &quot;,&quot; or &quot;;&quot;, not &quot;%1&quot;</source>
        <translation>--csv-separator acepta &quot;,&quot; o &quot;;&quot;, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--encoding takes auto, latin1 or utf-8, not &quot;%1&quot;</source>
        <translation>--encoding acepta auto, latin1 o utf-8, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--process takes a whole number from 0 to 2147483647, not &quot;%1&quot;</source>
        <translation>--process acepta un número entero de 0 a 2147483647, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--show takes a number of findings, not &quot;%1&quot;</source>
        <translation>--show acepta un número de hallazgos, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>validate needs --structure CODE (or --definition JSON)</source>
        <translation>validate necesita --structure CÓDIGO (o --definition JSON)</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ARCHIVO</translation>
    </message>
    <message>
        <source>CODE</source>
        <translation>CÓDIGO</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXTO</translation>
    </message>
    <message>
        <source>DIR</source>
        <translation>CARPETA</translation>
    </message>
    <message>
        <source>MODE</source>
        <translation>MODO</translation>
    </message>
    <message>
        <source>config and env remember the RUC, sector and size (config also --install) in
the user&apos;s settings; &quot;ovanza-client config&quot; shows them and where they are kept,
--reset forgets them.

Exit status: 0 no findings, 1 findings, 2 usage or service problem (a month:
a file not recognised or not validated),
130 interrupted (the validation was cancelled). check-definition: 0 no
problem, 1 problems found, 2 the definition cannot be read.
</source>
        <translation>config y env guardan el RUC, el sector y el tamaño (config también --install) en
la configuración del usuario; &quot;ovanza-client config&quot; los muestra y dice dónde
están, --reset los olvida.

Estado de salida: 0 sin hallazgos, 1 con hallazgos, 2 problema de uso o del
servicio (en un mes: un archivo no reconocido o no validado),
130 interrumpido (la validación se canceló). check-definition: 0 sin
problemas, 1 con problemas, 2 no se puede leer la definición.
</translation>
    </message>
    <message>
        <source>CODE=FILE</source>
        <translation>CÓDIGO=ARCHIVO</translation>
    </message>
    <message>
        <source>--out and --as are for several files or a folder; one file&apos;s reports are named with --html, --csv and --json</source>
        <translation>--out y --as son para varios archivos o una carpeta; los informes de un archivo se nombran con --html, --csv y --json</translation>
    </message>
    <message>
        <source>Usage:
  ovanza-client validate FILE --structure CODE [--definition JSON]
                [--ruc R --sector TEXT --size TEXT] [--install DIR] [--demo DIR]
                [--csv FILE] [--csv-separator C] [--json FILE] [--html FILE]
                [--show N] [--encoding auto|latin1|utf-8] [--lang es|en]
                [--keep-rows] [--force] [--split] [--replace-typographic]
  ovanza-client validate PATH... [--structure CODE] [--as CODE=FILE] [--out DIR]
                [the options above but --definition, --csv, --json, --html]
                             validate a month&apos;s files: several files, folders
  ovanza-client check-definition FILE [--structure CODE] [--install DIR]
                             check a structure definition without validating
  ovanza-client layout CODE [--json [FILE]] [--install DIR] [--lang es|en]
                             the structure&apos;s columns: name, length, required,
                             code list, pattern; --json alone writes JSON to the output
  ovanza-client config [--ruc R --sector TEXT --size TEXT --install DIR] [--reset]
                             remember the values given for the following runs;
                             without options show what is remembered
  ovanza-client env [--ruc R --sector TEXT --size TEXT]
                             remember the employer values for the following
                             validations, show them and whether the service runs
  ovanza-client status N     progress and summary of validation N
  ovanza-client cancel N     cancel validation N
  ovanza-client stop         stop the service and wait until it has ended
  ovanza-client --version    the client&apos;s version
  ovanza-client --help       this text
</source>
        <translation>Uso:
  ovanza-client validate ARCHIVO --structure CÓDIGO [--definition JSON]
                [--ruc R --sector TEXTO --size TEXTO] [--install CARPETA] [--demo CARPETA]
                [--csv ARCHIVO] [--csv-separator C] [--json ARCHIVO] [--html ARCHIVO]
                [--show N] [--encoding auto|latin1|utf-8] [--lang es|en]
                [--keep-rows] [--force] [--split] [--replace-typographic]
  ovanza-client validate RUTA... [--structure CÓDIGO] [--as CÓDIGO=ARCHIVO] [--out CARPETA]
                [las opciones de arriba salvo --definition, --csv, --json, --html]
                             valida los archivos de un mes: varios archivos, carpetas
  ovanza-client check-definition ARCHIVO [--structure CÓDIGO] [--install CARPETA]
                             revisa una definición de estructura sin validar
  ovanza-client layout CÓDIGO [--json [ARCHIVO]] [--install CARPETA] [--lang es|en]
                             las columnas de la estructura: nombre, longitud,
                             obligatoria, lista de códigos, patrón; --json solo
                             escribe JSON en la salida
  ovanza-client config [--ruc R --sector TEXTO --size TEXTO --install CARPETA] [--reset]
                             guarda los valores indicados para las siguientes ejecuciones;
                             sin opciones muestra lo guardado
  ovanza-client env [--ruc R --sector TEXTO --size TEXTO]
                             guarda los datos del empleador para las siguientes
                             validaciones, los muestra y dice si el servicio funciona
  ovanza-client status N     avance y resumen de la validación N
  ovanza-client cancel N     cancela la validación N
  ovanza-client stop         detiene el servicio y espera a que termine
  ovanza-client --version    la versión del cliente
  ovanza-client --help       este texto
</translation>
    </message>
    <message>
        <source>validate sends FILE to the service on 127.0.0.1:%1, follows its progress,
prints the findings that the service wrote into the installation&apos;s database
and then removes the run&apos;s rows from the database.
  --structure CODE   structure code, such as 010400 (optional with --definition)
  --definition JSON  structure definition to use instead of the demo one
  --demo DIR         folder with definitions/&lt;CODE&gt;.json
                     (default $OVANZA_DEMO_DIR, else share/ovanza beside the program)
  --install DIR      installation directory the service was started with; its
                     database is DIR/%2 (default $OVANZA_INSTALL_DIR, else the
                     remembered one, else the one of the service that
                     scripts/service.sh started, else the current directory)
  --ruc, --sector, --size  employer values (default the remembered ones,
                     else %3, &quot;%4&quot;, &quot;%5&quot;)
                     sectors: %6
                     sizes: %7, &quot;&quot; (neither micro nor small)
  --csv FILE, --json FILE  export every finding with its explanation
  --csv-separator C  &quot;,&quot; or &quot;;&quot; (default &quot;;&quot; with a Spanish locale, else &quot;,&quot;);
                     a &quot;;&quot; file begins with a UTF-8 byte-order mark, for spreadsheets
  --html FILE        write a report to open in a browser (works offline)
  --show N           list at most N findings in the report (default 20)
  --encoding MODE    auto (default): a file written in UTF-8 is converted to
                     Latin-1, the service&apos;s encoding, before it is sent;
                     latin1: send the file as it is; utf-8: always convert;
                     a UTF-8 file&apos;s Latin-1 lines are converted each from its own
  --replace-typographic  in a converted file, replace typographic quotes by &apos; and &quot;,
                     dashes by - and the ellipsis by ..., and say how many
  --lang es|en       language of the messages and explanations (default Spanish
                     when the locale, LC_ALL, LC_MESSAGES or LANG, is Spanish)
  --keep-rows        leave the run&apos;s rows in the database
  --force            validate even when the definition check finds problems
  --split            write NAME.invalid.EXT with the lines that have findings
                     and NAME.valid.EXT with the others, byte for byte, beside
                     the reports (else beside FILE); the exports give each
                     finding&apos;s line in the .invalid file (invalid_line)

validate with several files or a folder (its regular files, not hidden ones)
recognises each file&apos;s structure: a structure code in its name, else the
column count of its lines, else a trial of its first lines as each structure
of that width; a file not recognised is listed with the reason and skipped.
The files run in structure order (011100 before 013100, which is compared
with the latest period start of the 011100 validated last), with one
progress line and one table at the end; the exit status is the month&apos;s.
  --structure CODE   validate every file as structure CODE
  --as CODE=FILE     validate FILE as structure CODE (repeatable)
  --out DIR          the folder for each file&apos;s HTML, CSV and JSON report,
                     index.html and month.json (default beside the first
                     path: FOLDER-reports, or FOLDER-informes in Spanish)
</source>
        <translation>validate envía ARCHIVO al servicio en 127.0.0.1:%1, sigue su avance, muestra
los hallazgos que el servicio escribió en la base de datos de la instalación
y luego quita de la base de datos las filas de esa validación.
  --structure CÓDIGO  código de estructura, como 010400 (opcional con --definition)
  --definition JSON  definición de estructura que se usa en vez de la de demostración
  --demo CARPETA     carpeta con definitions/&lt;CÓDIGO&gt;.json
                     (por omisión $OVANZA_DEMO_DIR, si no share/ovanza junto al programa)
  --install CARPETA  carpeta de instalación con la que se inició el servicio; su
                     base de datos es CARPETA/%2 (por omisión $OVANZA_INSTALL_DIR, si no
                     la guardada, si no la del servicio que inició
                     scripts/service.sh, si no la carpeta actual)
  --ruc, --sector, --size  datos del empleador (por omisión los guardados,
                     si no %3, &quot;%4&quot;, &quot;%5&quot;)
                     sectores: %6
                     tamaños: %7, &quot;&quot; (ni micro ni pequeña)
  --csv ARCHIVO, --json ARCHIVO  exporta cada hallazgo con su explicación
  --csv-separator C  &quot;,&quot; o &quot;;&quot; (por omisión &quot;;&quot; con una configuración regional en
                     español, si no &quot;,&quot;); un archivo con &quot;;&quot; empieza con la marca de
                     orden de bytes de UTF-8, para las hojas de cálculo
  --html ARCHIVO     escribe un informe para abrir en un navegador (funciona sin conexión)
  --show N           lista como máximo N hallazgos en el informe (por omisión 20)
  --encoding MODO    auto (por omisión): un archivo escrito en UTF-8 se convierte a
                     Latin-1, la codificación del servicio, antes de enviarlo;
                     latin1: envía el archivo tal cual; utf-8: convierte siempre;
                     las líneas Latin-1 de un archivo UTF-8 se convierten cada una
                     desde la suya
  --replace-typographic  en un archivo convertido, reemplaza las comillas
                     tipográficas por &apos; y &quot;, las rayas por - y los puntos
                     suspensivos por ..., y dice cuántos reemplazos hizo
  --lang es|en       idioma de los mensajes y las explicaciones (por omisión español
                     cuando la configuración regional, LC_ALL, LC_MESSAGES o LANG, es
                     española)
  --keep-rows        deja en la base de datos las filas de la validación
  --force            valida aunque la revisión de la definición halle problemas
  --split            escribe NOMBRE.invalid.EXT con las líneas que tienen hallazgos
                     y NOMBRE.valid.EXT con las demás, byte a byte, junto a los
                     informes (si no, junto a ARCHIVO); las exportaciones dan la
                     línea de cada hallazgo en el archivo .invalid (invalid_line)

validate con varios archivos o una carpeta (sus archivos normales, no los ocultos)
reconoce la estructura de cada archivo: un código de estructura en su nombre, si
no el número de columnas de sus líneas, si no una prueba de sus primeras líneas
como cada estructura de ese ancho; un archivo no reconocido se lista con el
motivo y se omite. Los archivos van en el orden de las estructuras (011100 antes
de 013100, que se compara con el último inicio de período del 011100 validado
por última vez), con una línea de avance y una tabla al final; el estado de
salida es el del mes.
  --structure CÓDIGO  valida cada archivo como la estructura CÓDIGO
  --as CÓDIGO=ARCHIVO  valida ARCHIVO como la estructura CÓDIGO (se puede repetir)
  --out CARPETA      la carpeta de los informes HTML, CSV y JSON de cada archivo,
                     index.html y month.json (por omisión junto a la primera
                     ruta: CARPETA-informes, o CARPETA-reports en inglés)
</translation>
    </message>
</context>
<context>
    <name>ProgressText</name>
    <message>
        <source>[%1%2] %3%  lines %4  errors %5</source>
        <translation>[%1%2] %3%  líneas %4  errores %5</translation>
    </message>
    <message>
        <source>progress %1% lines %2 errors %3</source>
        <translation>avance %1% líneas %2 errores %3</translation>
    </message>
    <message>
        <source>waiting for another validation to finish</source>
        <translation>esperando que termine otra validación</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>col %1 %2</source>
        <translation>col %1 %2</translation>
    </message>
    <message>
        <source>RUC %1, sector &quot;%2&quot;, size &quot;%3&quot;</source>
        <translation>RUC %1, sector &quot;%2&quot;, tamaño &quot;%3&quot;</translation>
    </message>
    <message>
        <source>expected: %1</source>
        <translation>se espera: %1</translation>
    </message>
    <message>
        <source>line</source>
        <translation>línea</translation>
    </message>
    <message>
        <source>column</source>
        <translation>columna</translation>
    </message>
    <message>
        <source>code</source>
        <translation>código</translation>
    </message>
    <message>
        <source>value</source>
        <translation>valor</translation>
    </message>
    <message>
        <source>document</source>
        <translation>documento</translation>
    </message>
    <message>
        <source>description</source>
        <translation>descripción</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(ninguno)</translation>
    </message>
    <message>
        <source>Validation %1 of %2</source>
        <translation>Validación %1 de %2</translation>
    </message>
    <message>
        <source>encoding</source>
        <translation>codificación</translation>
    </message>
    <message>
        <source>structure</source>
        <translation>estructura</translation>
    </message>
    <message>
        <source>employer</source>
        <translation>empleador</translation>
    </message>
    <message>
        <source>process number</source>
        <translation>número de proceso</translation>
    </message>
    <message>
        <source>lines read</source>
        <translation>líneas leídas</translation>
    </message>
    <message>
        <source>%1 (%2 stored in the database)</source>
        <translation>%1 (%2 guardados en la base de datos)</translation>
    </message>
    <message>
        <source>errors found</source>
        <translation>errores hallados</translation>
    </message>
    <message>
        <source>records stored</source>
        <translation>registros guardados</translation>
    </message>
    <message>
        <source>unknown (no result table)</source>
        <translation>desconocido (sin tabla de resultados)</translation>
    </message>
    <message>
        <source>summary</source>
        <translation>resumen</translation>
    </message>
    <message>
        <source>col %1</source>
        <translation>col %1</translation>
    </message>
    <message>
        <source>No findings: every line was accepted.</source>
        <translation>Sin hallazgos: se aceptaron todas las líneas.</translation>
    </message>
    <message>
        <source>Most lines do not have the structure&apos;s column count: %1</source>
        <translation>La mayoría de las líneas no tiene el número de columnas de la estructura: %1</translation>
    </message>
    <message>
        <source>The findings could not be read from the database: %1</source>
        <translation>No se pudieron leer los hallazgos de la base de datos: %1</translation>
    </message>
    <message>
        <source>Errors by code and column:</source>
        <translation>Errores por código y columna:</translation>
    </message>
    <message>
        <source>Findings:</source>
        <translation>Hallazgos:</translation>
    </message>
    <message>
        <source>First %1 of %2 findings:</source>
        <translation>Primeros %1 de %2 hallazgos:</translation>
    </message>
    <message>
        <source>data file</source>
        <translation>archivo de datos</translation>
    </message>
    <message>
        <source>changed or removed during the validation: the values found in it are not shown</source>
        <translation>cambió o se quitó durante la validación: no se muestran los valores hallados en él</translation>
    </message>
    <message>
        <source>affiliations</source>
        <translation>afiliaciones</translation>
    </message>
</context>
<context>
    <name>RunFailures</name>
    <message>
        <source>the service cannot open the installation&apos;s database</source>
        <translation>el servicio no puede abrir la base de datos de la instalación</translation>
    </message>
    <message>
        <source>the database is read-only: its file or its folder may not be written</source>
        <translation>la base de datos es de solo lectura: no se puede escribir en su archivo o en su carpeta</translation>
    </message>
    <message>
        <source>the disk that holds the database is full</source>
        <translation>el disco que guarda la base de datos está lleno</translation>
    </message>
    <message>
        <source>the database lacks a table or a column that the results go into (is it the installation&apos;s database, with its schema?)</source>
        <translation>a la base de datos le falta una tabla o una columna en la que van los resultados (¿es la base de la instalación, con su esquema?)</translation>
    </message>
    <message>
        <source>the database file is damaged or is not a database</source>
        <translation>el archivo de la base de datos está dañado o no es una base de datos</translation>
    </message>
    <message>
        <source>reading or writing the database failed</source>
        <translation>falló la lectura o la escritura de la base de datos</translation>
    </message>
    <message>
        <source>the database file was deleted or moved during the validation</source>
        <translation>el archivo de la base de datos se borró o se movió durante la validación</translation>
    </message>
    <message>
        <source>another program kept the database locked</source>
        <translation>otro programa mantuvo bloqueada la base de datos</translation>
    </message>
    <message>
        <source>the data file could not be read: it is no longer a regular file (it was replaced, for instance by a pipe) or no longer exists</source>
        <translation>no se pudo leer el archivo de datos: ya no es un archivo normal (fue reemplazado, por ejemplo por una tubería) o ya no existe</translation>
    </message>
    <message>
        <source>the service could not write its key index: its temporary folder is full or may not be written</source>
        <translation>el servicio no pudo escribir su índice de claves: su carpeta temporal está llena o no se puede escribir</translation>
    </message>
    <message>
        <source>the service ended it (reason &quot;%1&quot;)</source>
        <translation>el servicio la terminó (motivo &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>validation %1 failed and kept none of its rows: %2</source>
        <translation>la validación %1 falló y no guardó ninguna de sus filas: %2</translation>
    </message>
    <message>
        <source>validation %1 failed and kept none of its rows: %2 (the service says: &quot;%3&quot;)</source>
        <translation>la validación %1 falló y no guardó ninguna de sus filas: %2 (el servicio dice: &quot;%3&quot;)</translation>
    </message>
    <message>
        <source>validation %1 is no longer registered: it was cancelled</source>
        <translation>la validación %1 ya no está registrada: fue cancelada</translation>
    </message>
</context>
<context>
    <name>ServiceCommands</name>
    <message>
        <source>validation %1 is not registered</source>
        <translation>la validación %1 no está registrada</translation>
    </message>
    <message>
        <source>Validation %1: finished</source>
        <translation>Validación %1: terminada</translation>
    </message>
    <message>
        <source>Validation %1: running</source>
        <translation>Validación %1: en curso</translation>
    </message>
    <message>
        <source>progress</source>
        <translation>avance</translation>
    </message>
    <message>
        <source>Cancel requested for validation %1.</source>
        <translation>Se pidió cancelar la validación %1.</translation>
    </message>
    <message>
        <source>Remembered for the following validations (in %1).</source>
        <translation>Guardados para las siguientes validaciones (en %1).</translation>
    </message>
    <message>
        <source>the service (process %1) was asked to stop but has not ended after %2 seconds; see its log, or end the process</source>
        <translation>se pidió al servicio (proceso %1) que se detenga pero no ha terminado después de %2 segundos; vea su registro, o termine el proceso</translation>
    </message>
    <message>
        <source>the service was asked to stop but still accepts connections after %1 seconds</source>
        <translation>se pidió al servicio que se detenga pero aún acepta conexiones después de %1 segundos</translation>
    </message>
    <message>
        <source>Waiting for the service to end (running validations are rolled back first).</source>
        <translation>Esperando que el servicio termine (primero se revierten las validaciones en curso).</translation>
    </message>
    <message>
        <source>The service has stopped.</source>
        <translation>El servicio se detuvo.</translation>
    </message>
    <message>
        <source>Employer values set: RUC %1, sector &quot;%2&quot;, size &quot;%3&quot; (each validation carries them itself; the service&apos;s own values are left as they are)</source>
        <translation>Datos del empleador fijados: RUC %1, sector &quot;%2&quot;, tamaño &quot;%3&quot; (cada validación los lleva consigo; los valores propios del servicio no cambian)</translation>
    </message>
    <message>
        <source>--process is not used: each validation draws a process number of its own</source>
        <translation>--process no se usa: cada validación sortea su propio número de proceso</translation>
    </message>
    <message>
        <source>service</source>
        <translation>servicio</translation>
    </message>
    <message>
        <source>running on 127.0.0.1:%1</source>
        <translation>en ejecución en 127.0.0.1:%1</translation>
    </message>
    <message>
        <source>not running</source>
        <translation>no está en ejecución</translation>
    </message>
</context>
<context>
    <name>ServiceLink</name>
    <message>
        <source>the validation service is not running: nothing accepts connections on 127.0.0.1:%1</source>
        <translation>el servicio de validación no está en ejecución: nada acepta conexiones en 127.0.0.1:%1</translation>
    </message>
    <message>
        <source>unexpected reply &quot;%1&quot;</source>
        <translation>respuesta inesperada &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>cannot write the settings %1</source>
        <translation>no se puede escribir la configuración %1</translation>
    </message>
</context>
<context>
    <name>StructureGuessText</name>
    <message>
        <source>the service refused the validation: &quot;%1&quot;</source>
        <translation>el servicio rechazó la validación: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>interrumpida</translation>
    </message>
    <message>
        <source>it took too long and was cancelled</source>
        <translation>tardó demasiado y se canceló</translation>
    </message>
    <message>
        <source>its rows (process number %1) could not be deleted: %2</source>
        <translation>no se pudieron borrar sus filas (número de proceso %1): %2</translation>
    </message>
    <message>
        <source>the trial as %1 failed: %2</source>
        <translation>la prueba como %1 falló: %2</translation>
    </message>
</context>
<context>
    <name>TextFileCheck</name>
    <message>
        <source>it holds NUL bytes (the first at byte %1)</source>
        <translation>contiene bytes NUL (el primero en el byte %1)</translation>
    </message>
    <message>
        <source>%1 of its first %2 bytes are control characters</source>
        <translation>%1 de sus primeros %2 bytes son caracteres de control</translation>
    </message>
    <message>
        <source>%1 is not a text file: %2. The service validates text files, one record per line with fields separated by &quot;|&quot;; save a spreadsheet as text (not as .xlsx or .ods), and unpack a compressed file first</source>
        <translation>%1 no es un archivo de texto: %2. El servicio valida archivos de texto, un registro por línea con los campos separados por &quot;|&quot;; guarde una hoja de cálculo como texto (no como .xlsx u .ods) y descomprima primero un archivo comprimido</translation>
    </message>
</context>
<context>
    <name>Validate</name>
    <message>
        <source>no structure definition for %1: %2 does not exist (give --definition JSON, or the demo folder with --demo DIR or OVANZA_DEMO_DIR)</source>
        <translation>no hay definición de estructura para %1: %2 no existe (indique --definition JSON, o la carpeta de demostración con --demo CARPETA u OVANZA_DEMO_DIR)</translation>
    </message>
    <message>
        <source>the definition %1 is for structure %2, not %3</source>
        <translation>la definición %1 es para la estructura %2, no %3</translation>
    </message>
    <message>
        <source>no database at %1 (%2): give the installation directory that the service was started with (--install DIR, OVANZA_INSTALL_DIR, or once with &quot;ovanza-client config --install DIR&quot;)</source>
        <translation>no hay base de datos en %1 (%2): indique la carpeta de instalación con la que se inició el servicio (--install CARPETA, OVANZA_INSTALL_DIR, o una vez con &quot;ovanza-client config --install CARPETA&quot;)</translation>
    </message>
    <message>
        <source>UTF-8 with BOM, converted to Latin-1 for the service (line numbers unchanged)</source>
        <translation>UTF-8 con BOM, convertido a Latin-1 para el servicio (los números de línea no cambian)</translation>
    </message>
    <message>
        <source>UTF-8, converted to Latin-1 for the service (line numbers unchanged)</source>
        <translation>UTF-8, convertido a Latin-1 para el servicio (los números de línea no cambian)</translation>
    </message>
    <message>
        <source>The file is UTF-8 with BOM: validating a Latin-1 copy of it, as the service reads Latin-1 (line numbers stay the same; --encoding latin1 sends the file unchanged).</source>
        <translation>El archivo está en UTF-8 con BOM: se valida una copia en Latin-1, pues el servicio lee Latin-1 (los números de línea no cambian; --encoding latin1 envía el archivo sin cambios).</translation>
    </message>
    <message>
        <source>The file is UTF-8: validating a Latin-1 copy of it, as the service reads Latin-1 (line numbers stay the same; --encoding latin1 sends the file unchanged).</source>
        <translation>El archivo está en UTF-8: se valida una copia en Latin-1, pues el servicio lee Latin-1 (los números de línea no cambian; --encoding latin1 envía el archivo sin cambios).</translation>
    </message>
    <message>
        <source>definition %1: %2</source>
        <translation>definición %1: %2</translation>
    </message>
    <message>
        <source>sending the definition all the same (--force)</source>
        <translation>se envía la definición de todos modos (--force)</translation>
    </message>
    <message>
        <source>the service would misread this definition, so the validation was not started: mend it (see &quot;ovanza-client check-definition&quot;) or give --force</source>
        <translation>el servicio leería mal esta definición, así que no se inició la validación: corríjala (vea &quot;ovanza-client check-definition&quot;) o indique --force</translation>
    </message>
    <message>
        <source>the file does not exist: %1</source>
        <translation>el archivo no existe: %1</translation>
    </message>
    <message>
        <source>the service refused the validation (set-up code %1): %2</source>
        <translation>el servicio rechazó la validación (código de preparación %1): %2</translation>
    </message>
    <message>
        <source>The run&apos;s rows stay in the database (--keep-rows): process number %1.</source>
        <translation>Las filas de esta validación quedan en la base de datos (--keep-rows): número de proceso %1.</translation>
    </message>
    <message>
        <source>the run&apos;s rows could not be removed from the database and stay there (process number %1): %2</source>
        <translation>no se pudieron quitar de la base de datos las filas de esta validación y quedan allí (número de proceso %1): %2</translation>
    </message>
    <message>
        <source>The run&apos;s rows were removed from the database (%1 of resumen_error, %2 of %3); --keep-rows keeps them.</source>
        <translation>Se quitaron de la base de datos las filas de esta validación (%1 de resumen_error, %2 de %3); --keep-rows las conserva.</translation>
    </message>
    <message>
        <source>no result table</source>
        <translation>ninguna tabla de resultados</translation>
    </message>
    <message>
        <source>Interrupted: cancelling validation %1</source>
        <translation>Interrumpido: se cancela la validación %1</translation>
    </message>
    <message>
        <source>Validation %1 cancelled; none of its rows were kept.</source>
        <translation>Validación %1 cancelada; no se guardó ninguna de sus filas.</translation>
    </message>
    <message>
        <source>Validation %1 had already finished.</source>
        <translation>La validación %1 ya había terminado.</translation>
    </message>
    <message>
        <source>validation %1 did not end after the cancel request</source>
        <translation>la validación %1 no terminó después del pedido de cancelación</translation>
    </message>
    <message>
        <source>HTML report written to %1</source>
        <translation>Informe HTML escrito en %1</translation>
    </message>
    <message>
        <source>Findings written to %1</source>
        <translation>Hallazgos escritos en %1</translation>
    </message>
    <message>
        <source>the validation request is %1 bytes long, more than the %2 the service reads: shorten the file&apos;s path or the definition</source>
        <translation>el pedido de validación tiene %1 bytes, más de los %2 que el servicio lee: acorte la ruta del archivo o la definición</translation>
    </message>
    <message>
        <source>Validating %1 as structure %2: validation %3, process number %4</source>
        <translation>Validando %1 como estructura %2: validación %3, número de proceso %4</translation>
    </message>
    <message>
        <source>the service stopped during validation %1</source>
        <translation>el servicio se detuvo durante la validación %1</translation>
    </message>
    <message>
        <source>the run&apos;s rows stay in the database (process number %1), as the report or an export is incomplete</source>
        <translation>las filas de esta validación quedan en la base de datos (número de proceso %1), pues el informe o una exportación está incompleto</translation>
    </message>
    <message>
        <source>no database at %1</source>
        <translation>no hay base de datos en %1</translation>
    </message>
    <message>
        <source>the code lists (&quot;pr&quot;) and patterns (&quot;pt&quot;) were not checked: %1 (give --install DIR)</source>
        <translation>no se revisaron las listas de códigos (&quot;pr&quot;) ni los patrones (&quot;pt&quot;): %1 (indique --install CARPETA)</translation>
    </message>
    <message>
        <source>no problems found</source>
        <translation>no se hallaron problemas</translation>
    </message>
    <message>
        <source>1 problem found</source>
        <translation>se halló 1 problema</translation>
    </message>
    <message>
        <source>%1 problems found</source>
        <translation>se hallaron %1 problemas</translation>
    </message>
    <message>
        <source>the service refused the validation: 10,000 validations are waiting or running</source>
        <translation>el servicio rechazó la validación: hay 10.000 validaciones en espera o en curso</translation>
    </message>
    <message>
        <source>no process number unused in the database was found</source>
        <translation>no se halló un número de proceso sin usar en la base de datos</translation>
    </message>
    <message>
        <source>the run&apos;s rows stay in the database (process number %1): %2</source>
        <translation>las filas de esta validación quedan en la base de datos (número de proceso %1): %2</translation>
    </message>
    <message>
        <source>the database holds %1 rows of resumen_error and %2 of the result table with this number, not the %3 and %4 the run left, so they are not the run&apos;s alone</source>
        <translation>la base de datos tiene %1 filas de resumen_error y %2 de la tabla de resultados con este número, no las %3 y %4 que dejó la validación, así que no son solo suyas</translation>
    </message>
    <message>
        <source>interrupted before the report and exports were written</source>
        <translation>interrumpido antes de escribir el informe y las exportaciones</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>the file may not be written</source>
        <translation>el archivo no se puede escribir</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>la carpeta %1 no existe</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 no es una carpeta</translation>
    </message>
    <message>
        <source>the folder %1 may not be written</source>
        <translation>la carpeta %1 no se puede escribir</translation>
    </message>
    <message>
        <source>an export file could not be created</source>
        <translation>no se pudo crear un archivo de exportación</translation>
    </message>
    <message>
        <source>Lines with findings written to %1, the others to %2</source>
        <translation>Líneas con hallazgos escritas en %1, las demás en %2</translation>
    </message>
    <message>
        <source>the file is UTF-8 but the service reads Latin-1, and %1 characters have no Latin-1 form (the first %2 are listed); replace them (--replace-typographic replaces typographic quotes and dashes), or give --encoding latin1 to send the file unchanged</source>
        <translation>el archivo está en UTF-8 pero el servicio lee Latin-1, y %1 caracteres no tienen forma en Latin-1 (se listan los primeros %2); reemplácelos (--replace-typographic reemplaza las comillas y rayas tipográficas), o indique --encoding latin1 para enviar el archivo sin cambios</translation>
    </message>
    <message>
        <source>UTF-8 with Latin-1 lines, each line converted from its own encoding for the service (line numbers unchanged)</source>
        <translation>UTF-8 con líneas en Latin-1, cada línea convertida desde su propia codificación para el servicio (números de línea sin cambios)</translation>
    </message>
    <message>
        <source>The file mixes encodings: its lines are UTF-8 except %1 in Latin-1 (lines %2); each line was converted from its own encoding to Latin-1, as the service reads Latin-1 (line numbers stay the same).</source>
        <translation>El archivo mezcla codificaciones: sus líneas están en UTF-8 salvo %1 en Latin-1 (líneas %2); cada línea se convirtió desde su propia codificación a Latin-1, pues el servicio lee Latin-1 (los números de línea no cambian).</translation>
    </message>
    <message>
        <source>Typographic characters replaced by their plain forms (--replace-typographic): %1.</source>
        <translation>Caracteres tipográficos reemplazados por sus formas simples (--replace-typographic): %1.</translation>
    </message>
    <message>
        <source>cannot create a temporary file in %1: %2</source>
        <translation>no se puede crear un archivo temporal en %1: %2</translation>
    </message>
</context>
</TS>
