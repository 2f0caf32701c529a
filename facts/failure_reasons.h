#pragma once
// Why a run ended without keeping any of its rows when nobody asked it to
// stop: the database, the disk or the data file failed it. The reason is a
// short fixed text ("motivo" of "190") that the client puts into words; the
// detail ("detalle") is the database's or the system's own text.

#include <string_view>

namespace failure_reason {
// The database cannot be opened (missing, not a file SQLite can open).
inline constexpr char kDatabaseUnavailable[] = "base_no_disponible";
// The database file or its folder may not be written.
inline constexpr char kReadOnlyDatabase[] = "base_solo_lectura";
// The disk that holds the database is full.
inline constexpr char kDiskFull[] = "disco_lleno";
// A result table or the error table, or one of their columns, is missing.
inline constexpr char kMissingTable[] = "tabla_faltante";
// The database file is damaged or no database.
inline constexpr char kCorruptDatabase[] = "base_danada";
// Reading or writing the database failed (I/O error, out of memory, ...).
inline constexpr char kDatabaseError[] = "error_de_base";
// The database was deleted or moved while the run wrote into it.
inline constexpr char kDatabaseMoved[] = "base_movida";
// Another program kept the database locked.
inline constexpr char kDatabaseLocked[] = "base_bloqueada";
// The data file is no longer a regular file, or cannot be opened or read.
inline constexpr char kDataFileUnreadable[] = "archivo_no_legible";
// The key index could not be written (its temporary folder is full).
inline constexpr char kKeyIndexFailed[] = "indice_de_claves";

// Every reason, for the tables that must name each one.
inline constexpr std::string_view kAll[] = {kDatabaseUnavailable, kReadOnlyDatabase, kDiskFull,     kMissingTable,
                                            kCorruptDatabase,     kDatabaseError,    kDatabaseMoved, kDatabaseLocked,
                                            kDataFileUnreadable,  kKeyIndexFailed};

// The reason for SQLite result code `code` (primary or extended) that is not
// about the values of one row: the database moved, read-only, full, damaged,
// not to be opened, locked, else kDatabaseError.
const char* forDatabaseCode(int code);
}  // namespace failure_reason
