#pragma once
// An exact set of byte strings in memory, bounded by a budget of bytes: the
// keys themselves, one after another in one arena, and an open-addressing
// table (linear probing) of their places in it. Each slot holds a key's
// place and six bits of its hash, so that most probes never touch the
// arena; a repeat is found by comparing the bytes, never by the hash alone.
//
// The table is sized once from the budget (about one slot for every 19
// bytes, room for a million keys of 16 bytes in 24 MiB) and never rebuilt:
// a key costs one random access to the table, not one more at every growth.
// Its pages are zero until used, so a small file touches little of it. A
// key that does not fit (the arena or the table's load is full) is not
// added: add() says Full, and the set stays usable for look-ups. Budgets
// above 64 MiB count as 64 MiB. Used by one thread.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

class KeySet {
public:
    explicit KeySet(std::size_t budgetBytes);
    KeySet(const KeySet&) = delete;
    KeySet& operator=(const KeySet&) = delete;

    enum class Add {
        New,   // added
        Seen,  // held already
        Full,  // not held, and no room to add it: the caller keeps it elsewhere
    };
    Add add(const char* key, std::size_t size);
    bool contains(const char* key, std::size_t size) const;

    std::size_t size() const { return count_; }
    // Bytes the arena holds now plus the whole table.
    std::size_t bytesUsed() const { return arenaUsed_ + slotCount_ * sizeof(std::uint32_t); }

private:
    struct Free {
        void operator()(void* memory) const { std::free(memory); }
    };

    // The slot holding `key`, or the empty slot where it would go.
    std::size_t find(const char* key, std::size_t size, std::uint64_t hash, bool& found) const;
    bool sameKey(std::uint32_t slot, const char* key, std::size_t size) const;

    std::unique_ptr<char[]> arena_;  // [length as a varint][bytes], key after key; pages touched as used
    std::size_t arenaCapacity_ = 0;
    std::size_t arenaUsed_ = 0;
    std::unique_ptr<std::uint32_t[], Free> slots_;  // 0: empty; else hash bits and arena offset + 1
    std::size_t slotCount_ = 0;
    std::size_t maxCount_ = 0;
    std::size_t count_ = 0;
};
