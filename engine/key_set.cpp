#include "engine/key_set.h"

#include <algorithm>
#include <cstring>
#if defined(_MSC_VER)
#include <xmmintrin.h>
#endif

namespace {

// A slot: six bits of the hash above 26 bits of arena offset + 1.
constexpr int kOffsetBits = 26;
constexpr std::uint32_t kOffsetMask = (std::uint32_t(1) << kOffsetBits) - 1;
constexpr std::size_t kMaxBudget = std::size_t(64) << 20;
// Bytes of budget per slot, and the share of slots that may be used (in 1/256ths).
constexpr std::size_t kBytesPerSlot = 16;
constexpr std::size_t kMaxLoad = 205;  // 0.8

std::uint64_t mix(std::uint64_t h)
{
    h ^= h >> 32;
    h *= 0xd6e8feb86659fd93ull;
    h ^= h >> 32;
    return h;
}

// A fast hash of the bytes, eight at a time.
std::uint64_t hashOf(const char* key, std::size_t size)
{
    std::uint64_t h = 0x9e3779b97f4a7c15ull ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, key + i, 8);
        h = (h ^ word) * 0x100000001b3ull + (h >> 29);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, key + i, size - i);
    h = (h ^ tail) * 0x9e3779b97f4a7c15ull;
    return mix(h);
}

std::size_t varintSize(std::size_t value)
{
    std::size_t bytes = 1;
    while (value >= 0x80) {
        value >>= 7;
        ++bytes;
    }
    return bytes;
}

// Reads a varint at `p`; returns the byte after it.
const char* readVarint(const char* p, std::size_t& value)
{
    value = 0;
    int shift = 0;
    for (;;) {
        const auto byte = static_cast<unsigned char>(*p++);
        value |= std::size_t(byte & 0x7f) << shift;
        if (byte < 0x80)
            return p;
        shift += 7;
    }
}

// Half-bytes of a packed key, at most.
constexpr std::size_t kMaxNibbles = 2 * KeySet::kMaxPackedBytes;
// The half-byte that comes before the two halves of a byte that is neither
// a digit nor a dash.
constexpr int kEscape = 15;

// The half-byte of a digit (0 to 9) or of the dash that joins a key's
// columns (10); -1 for any other byte.
int nibbleOf(char c)
{
    if (c == '-')
        return 10;
    const auto digit = static_cast<unsigned char>(c - '0');
    return digit <= 9 ? int(digit) : -1;
}

std::uint32_t tagOf(std::uint64_t hash)
{
    return std::uint32_t(hash >> (64 - (32 - kOffsetBits))) << kOffsetBits;
}

}  // namespace

KeySet::KeySet(std::size_t budgetBytes)
{
    const std::size_t budget = std::min(budgetBytes, kMaxBudget);
    const std::size_t slots = budget / kBytesPerSlot;
    if (slots < 4)
        return;  // no room for a table: every key is Full
    const std::size_t arenaCapacity = std::min<std::size_t>(budget - slots * sizeof(std::uint32_t), kOffsetMask - 1);
    // Zero pages that the system hands out as they are first used.
    memory_ = allocateTableMemory(slots * sizeof(std::uint32_t) + arenaCapacity);
    if (!memory_)
        return;
    slots_ = static_cast<std::uint32_t*>(memory_.get());
    arena_ = reinterpret_cast<char*>(slots_ + slots);
    slotCount_ = slots;
    maxCount_ = slots * kMaxLoad / 256;
    arenaCapacity_ = arenaCapacity;
}

KeySet::Stored::Stored(const char* key, std::size_t size)
    : header(size << 1), bytes(key), size(size)
{
    // Half-bytes, the first in a byte's high half: a digit or a dash in one,
    // any other byte in three (kEscape, then its own two halves); an odd
    // last one leaves a zero low half. The header counts the half-bytes, so
    // it gives the stored size, and as they decode from the left in one way
    // only, two keys never pack alike. A key that packs no shorter, or into
    // more than kMaxPackedBytes, stays as it is, its header counting its
    // bytes; the header's low bit tells the two forms apart.
    std::size_t nibbles = 0;
    const auto put = [&](int nibble) {
        if (nibbles == kMaxNibbles)
            return false;
        if (nibbles % 2 == 0)
            packed[nibbles / 2] = char(nibble << 4);
        else
            packed[nibbles / 2] = char(packed[nibbles / 2] | nibble);
        ++nibbles;
        return true;
    };
    for (std::size_t i = 0; i < size; ++i) {
        const int nibble = nibbleOf(key[i]);
        // The usual case first: two digits or dashes make a whole byte.
        if (nibble >= 0 && nibbles % 2 == 0 && i + 1 < size && nibbles + 2 <= kMaxNibbles) {
            const int next = nibbleOf(key[i + 1]);
            if (next >= 0) {
                packed[nibbles / 2] = char((nibble << 4) | next);
                nibbles += 2;
                ++i;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(key[i]);
        const bool fits = nibble >= 0 ? put(nibble) : put(kEscape) && put(byte >> 4) && put(byte & 0x0f);
        if (!fits)
            return;
    }
    const std::size_t packedSize = (nibbles + 1) / 2;
    if (packedSize >= size)
        return;
    header = (nibbles << 1) | 1;
    bytes = packed;
    this->size = packedSize;
}

bool KeySet::sameKey(std::uint32_t slot, const Stored& key) const
{
    std::size_t header = 0;
    const char* bytes = readVarint(arena_ + (slot & kOffsetMask) - 1, header);
    return header == key.header && std::memcmp(bytes, key.bytes, key.size) == 0;
}

std::size_t KeySet::firstSlot(std::uint64_t hash) const
{
    // The low 32 bits scaled to the table: any table size works.
    return std::size_t((std::uint64_t(std::uint32_t(hash)) * slotCount_) >> 32);
}

void KeySet::prefetch(const char* key, std::size_t size) const
{
    if (slotCount_ == 0)
        return;
    const std::uint32_t* slot = slots_ + firstSlot(hashOf(key, size));
#if defined(_MSC_VER)
    _mm_prefetch(reinterpret_cast<const char*>(slot), _MM_HINT_T0);
#else
    __builtin_prefetch(slot);
#endif
}

std::size_t KeySet::find(const Stored& key, std::uint64_t hash, bool& found) const
{
    const std::uint32_t tag = tagOf(hash);
    std::size_t index = firstSlot(hash);
    for (;;) {
        const std::uint32_t slot = slots_[index];
        if (slot == 0) {
            found = false;
            return index;
        }
        if ((slot & ~kOffsetMask) == tag && sameKey(slot, key)) {
            found = true;
            return index;
        }
        if (++index == slotCount_)
            index = 0;
    }
}

bool KeySet::contains(const char* key, std::size_t size) const
{
    if (count_ == 0)
        return false;
    bool found = false;
    find(Stored(key, size), hashOf(key, size), found);
    return found;
}

KeySet::Add KeySet::add(const char* key, std::size_t size)
{
    if (slotCount_ == 0)
        return Add::Full;
    const std::uint64_t hash = hashOf(key, size);
    const Stored stored(key, size);
    bool found = false;
    const std::size_t index = find(stored, hash, found);
    if (found)
        return Add::Seen;
    const std::size_t entryBytes = varintSize(stored.header) + stored.size;
    if (count_ == maxCount_ || arenaUsed_ + entryBytes > arenaCapacity_)
        return Add::Full;

    char* entry = arena_ + arenaUsed_;
    std::size_t header = stored.header;
    while (header >= 0x80) {
        *entry++ = char(0x80 | (header & 0x7f));
        header >>= 7;
    }
    *entry++ = char(header);
    std::memcpy(entry, stored.bytes, stored.size);
    slots_[index] = tagOf(hash) | std::uint32_t(arenaUsed_ + 1);
    arenaUsed_ += entryBytes;
    ++count_;
    return Add::New;
}
