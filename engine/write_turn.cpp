/*
 * One process-wide mutex, built on first call, shared by every run.
 */
#include "engine/write_turn.h"

QMutex& databaseWriteTurn()
{
    static QMutex turn;
    return turn;
}
