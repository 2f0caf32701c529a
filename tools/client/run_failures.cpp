/*
 * Turns the failure reason the service reports for a validation into a sentence in Spanish or
 * English. It also builds the messages the client shows for a failed or a cancelled validation.
 * Reasons are looked up in a fixed table. An unknown reason still gets a message, which quotes the
 * reason as it was received. failedRunMessage puts that sentence after the validation number and
 * adds the service's own detail when there is one.
 */
#include "run_failures.h"

namespace {

// One reason key as the service sends it, with its text in each language as a UTF-8 literal.
struct ReasonText {
    const char* reason;
    const char* es;
    const char* en;
};

// The Spanish texts contain accented letters, so each text is read with fromUtf8 rather than as
// Latin-1.
const ReasonText kReasons[] = {
    {"base_no_disponible", "el servicio no puede abrir la base de datos de la instalación",
     "the service cannot open the installation's database"},
    {"base_solo_lectura",
     "la base de datos es de solo lectura: no se puede escribir en su archivo o en su carpeta",
     "the database is read-only: its file or its folder may not be written"},
    {"disco_lleno", "el disco que guarda la base de datos está lleno", "the disk that holds the database is full"},
    {"tabla_faltante",
     "a la base de datos le falta una tabla o una columna en la que van los resultados (¿es la base de la "
     "instalación, con su esquema?)",
     "the database lacks a table or a column that the results go into (is it the installation's database, with "
     "its schema?)"},
    {"base_danada", "el archivo de la base de datos está dañado o no es una base de datos",
     "the database file is damaged or is not a database"},
    {"error_de_base", "falló la lectura o la escritura de la base de datos", "reading or writing the database failed"},
    {"base_movida", "el archivo de la base de datos se borró o se movió durante la validación",
     "the database file was deleted or moved during the validation"},
    {"base_bloqueada", "otro programa mantuvo bloqueada la base de datos",
     "another program kept the database locked"},
    {"archivo_no_legible",
     "no se pudo leer el archivo de datos: ya no es un archivo normal (fue reemplazado, por ejemplo por una "
     "tubería) o ya no existe",
     "the data file could not be read: it is no longer a regular file (it was replaced, for instance by a pipe) "
     "or no longer exists"},
    {"indice_de_claves",
     "el servicio no pudo escribir su índice de claves: su carpeta temporal está llena o no se puede escribir",
     "the service could not write its key index: its temporary folder is full or may not be written"},
};

}  // namespace

QString runFailureText(const QString& reason, Language language)
{
    // The search is linear over the table, and the first entry whose key equals the reason exactly
    // wins.
    for (const ReasonText& entry : kReasons) {
        if (reason == QLatin1String(entry.reason))
            return QString::fromUtf8(language == Language::Spanish ? entry.es : entry.en);
    }
    // For example, the reason "x" in English gives: the service ended it (reason "x").
    return language == Language::Spanish ? QStringLiteral("el servicio la terminó (motivo \"%1\")").arg(reason)
                                         : QStringLiteral("the service ended it (reason \"%1\")").arg(reason);
}

QString failedRunMessage(const QString& number, const QString& reason, const QString& detail, Language language)
{
    const bool spanish = language == Language::Spanish;
    // The two-argument arg fills %1 and %2 in a single pass, so a % sign inside the reason text is
    // not taken as a placeholder.
    QString message = (spanish ? QStringLiteral("la validación %1 falló y no guardó ninguna de sus filas: %2")
                               : QStringLiteral("validation %1 failed and kept none of its rows: %2"))
                          .arg(number, runFailureText(reason, language));
    // When the detail is empty, the message ends with the reason text.
    if (!detail.isEmpty())
        message += (spanish ? QStringLiteral(" (el servicio dice: \"%1\")") : QStringLiteral(" (the service says: \"%1\")"))
                       .arg(detail);
    return message;
}

QString cancelledRunMessage(const QString& number, Language language)
{
    return language == Language::Spanish
               ? QStringLiteral("la validación %1 ya no está registrada: fue cancelada").arg(number)
               : QStringLiteral("validation %1 is no longer registered: it was cancelled").arg(number);
}
