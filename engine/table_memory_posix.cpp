#include "engine/table_memory.h"

#include <QtGlobal>

#ifndef Q_OS_WIN

#include <sys/mman.h>

TableMemory allocateTableMemory(std::size_t bytes)
{
    if (bytes == 0)
        return TableMemory(nullptr, TableMemoryRelease{0});
    // An anonymous mapping is zero and takes pages only as they are touched.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return TableMemory(nullptr, TableMemoryRelease{0});
#ifdef MADV_HUGEPAGE
    // A hint: where transparent huge pages are off, nothing changes.
    madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return TableMemory(memory, TableMemoryRelease{bytes});
}

void TableMemoryRelease::operator()(void* memory) const
{
    if (memory)
        munmap(memory, bytes);
}

#endif
