#include "engine/table_memory.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#include <windows.h>

// Large pages need a privilege that a user's programs rarely hold: the
// table takes ordinary pages, reserved and committed at once but given
// memory only as they are touched, and zero.
TableMemory allocateTableMemory(std::size_t bytes)
{
    if (bytes == 0)
        return TableMemory(nullptr, TableMemoryRelease{0});
    void* memory = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    return TableMemory(memory, TableMemoryRelease{memory ? bytes : 0});
}

void TableMemoryRelease::operator()(void* memory) const
{
    if (memory)
        VirtualFree(memory, 0, MEM_RELEASE);
}

#endif
