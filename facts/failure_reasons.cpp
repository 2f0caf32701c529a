/*
 * Turns an SQLite result code into the fixed reason text reported to the client.
 */
#include "facts/failure_reasons.h"

#include <sqlite3.h>

namespace failure_reason {

const char* forDatabaseCode(int code)
{
    // Tested before masking, because its primary code is SQLITE_READONLY and would otherwise give
    // kReadOnlyDatabase.
    if (code == SQLITE_READONLY_DBMOVED)
        return kDatabaseMoved;  // the file was deleted or renamed
    // The low byte is the primary code, so for example an extended I/O error lands in the default
    // case as kDatabaseError.
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return kReadOnlyDatabase;
    case SQLITE_FULL:
        return kDiskFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return kCorruptDatabase;
    case SQLITE_CANTOPEN:
        return kDatabaseUnavailable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return kDatabaseLocked;
    default:
        return kDatabaseError;
    }
}

}  // namespace failure_reason
