#pragma once
// Zeroed memory for a large table read and written at random places (the
// key set's slots and arena). Where the system allows it, the memory is
// backed by large pages, so that a random access costs one translation
// lookaside buffer entry per two megabytes instead of one per four
// kilobytes; elsewhere it is ordinary zeroed memory. Either way its pages
// are taken from the system as they are first touched. One implementation
// per platform (table_memory_posix.cpp, table_memory_windows.cpp).

#include <cstddef>
#include <memory>

struct TableMemoryRelease {
    std::size_t bytes = 0;
    void operator()(void* memory) const;
};
using TableMemory = std::unique_ptr<void, TableMemoryRelease>;

// `bytes` of zeroed memory, or an empty pointer when the system has none.
TableMemory allocateTableMemory(std::size_t bytes);
