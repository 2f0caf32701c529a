#pragma once
// An exact set of byte strings in memory, bounded by a budget of bytes: the
// keys themselves, one after another in one arena, and an open-addressing
// table (linear probing) of their places in it, with one byte of each key's
// hash beside it so that most probes never touch the arena. A repeat is
// found by comparing the bytes, never by the hash alone.
//
// The arena and the table together never hold more than the budget: a key
// that would take them past it is not added (add() says Full), and the set
// stays usable for look-ups. Used by one thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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
    // Bytes the arena and the table take now.
    std::size_t bytesUsed() const { return arenaUsed_ + slotCount_ * kSlotBytes; }

private:
    static constexpr std::size_t kSlotBytes = sizeof(std::uint32_t) + sizeof(std::uint8_t);

    // The slot holding `key`, or the empty slot where it would go.
    std::size_t find(const char* key, std::size_t size, std::uint64_t hash, bool& found) const;
    std::size_t home(std::uint64_t hash) const;
    bool sameKey(std::uint32_t place, const char* key, std::size_t size) const;
    // A table of `slots` slots holding every key of the arena again.
    void rebuild(std::size_t slots);

    std::size_t budget_;
    std::unique_ptr<char[]> arena_;   // [length as a varint][bytes], key after key; pages touched as used
    std::size_t arenaUsed_ = 0;
    std::vector<std::uint32_t> places_;  // arena offset + 1 of each slot's key; 0: empty
    std::vector<std::uint8_t> tags_;     // the top byte of each slot's key's hash
    std::size_t slotCount_ = 0;
    std::size_t count_ = 0;
};
