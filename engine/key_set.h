#pragma once
// An exact set of byte strings in memory, bounded by a budget of bytes: the
// keys themselves, one after another in one arena, and an open-addressing
// table (linear probing) of their places in it. Each slot holds a key's
// place and six bits of its hash, so that most probes never touch the
// arena; a repeat is found by comparing the bytes, never by the hash alone.
//
// A key's digits and dashes (most of a key: document types, numbers and
// codes, joined by dashes) are kept two to a byte, any other byte in a byte
// and a half, unless that leaves the key no shorter. The table is sized once
// from the budget (one slot for every 16 bytes: room for about 1,050,000
// keys of digits and dashes of up to 26 characters, 925,000 of 28 with two
// letters, or 920,000 of 16 letters, in 20 MiB) and never rebuilt:
// a key costs one random access to the table, not one more at every growth.
// Its pages are zero until used, so a small file touches little of it. A
// key that does not fit (the arena or the table's load is full) is not
// added: add() says Full, and the set stays usable for look-ups. Budgets
// above 64 MiB count as 64 MiB. Used by one thread.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/table_memory.h"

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
    // A hint that `key` comes soon: starts loading its first slot, so that a
    // caller that knows its next keys hides the table's memory latency behind
    // the work before them. Changes nothing in the set.
    void prefetch(const char* key, std::size_t size) const;

    std::size_t size() const { return count_; }
    // Bytes the arena holds now plus the whole table.
    std::size_t bytesUsed() const { return arenaUsed_ + slotCount_ * sizeof(std::uint32_t); }

    // Keys are packed into at most this many bytes.
    static constexpr std::size_t kMaxPackedBytes = 64;

private:
    // A key as the arena keeps it: after its header (its length in bytes,
    // doubled, or in half-bytes, doubled, plus one, when packed), its bytes
    // or its packed half-bytes.
    struct Stored {
        Stored(const char* key, std::size_t size);
        std::size_t header = 0;
        const char* bytes = nullptr;
        std::size_t size = 0;
        char packed[kMaxPackedBytes];
    };

    std::size_t firstSlot(std::uint64_t hash) const;
    // The slot holding `key`, or the empty slot where it would go.
    std::size_t find(const Stored& key, std::uint64_t hash, bool& found) const;
    bool sameKey(std::uint32_t slot, const Stored& key) const;

    // Both in one piece of table memory: the slots, then the arena.
    TableMemory memory_;
    char* arena_ = nullptr;  // [header as a varint][bytes], key after key; pages touched as used
    std::size_t arenaCapacity_ = 0;
    std::size_t arenaUsed_ = 0;
    std::uint32_t* slots_ = nullptr;  // 0: empty; else hash bits and arena offset + 1
    std::size_t slotCount_ = 0;
    std::size_t maxCount_ = 0;
    std::size_t count_ = 0;
};
