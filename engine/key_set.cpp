#include "engine/key_set.h"

#include <algorithm>
#include <cstring>

namespace {

// Slots are added once the table is this full (in 1/256ths) and grow by half.
constexpr std::size_t kMaxLoad = 205;  // 0.8
constexpr std::size_t kFirstSlots = 4096;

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

std::uint8_t tagOf(std::uint64_t hash)
{
    return std::uint8_t(hash >> 56);
}

}  // namespace

KeySet::KeySet(std::size_t budgetBytes) : budget_(budgetBytes)
{
    // Offsets in the table are 32-bit.
    if (budget_ > 0xffffffffu)
        budget_ = 0xffffffffu;
    // A small budget starts with a small table (tests use one to fill it).
    const std::size_t slots = std::min(kFirstSlots, budget_ / 32);
    if (slots >= 4) {
        arena_.reset(new char[budget_ - slots * kSlotBytes]);
        places_.assign(slots, 0);
        tags_.assign(slots, 0);
        slotCount_ = slots;
    }
}

std::size_t KeySet::home(std::uint64_t hash) const
{
    // The low 32 bits scaled to the table: any table size works.
    return std::size_t((std::uint64_t(std::uint32_t(hash)) * slotCount_) >> 32);
}

bool KeySet::sameKey(std::uint32_t place, const char* key, std::size_t size) const
{
    std::size_t stored = 0;
    const char* bytes = readVarint(arena_.get() + place - 1, stored);
    return stored == size && std::memcmp(bytes, key, size) == 0;
}

std::size_t KeySet::find(const char* key, std::size_t size, std::uint64_t hash, bool& found) const
{
    const std::uint8_t tag = tagOf(hash);
    std::size_t slot = home(hash);
    for (;;) {
        const std::uint32_t place = places_[slot];
        if (place == 0) {
            found = false;
            return slot;
        }
        if (tags_[slot] == tag && sameKey(place, key, size)) {
            found = true;
            return slot;
        }
        if (++slot == slotCount_)
            slot = 0;
    }
}

bool KeySet::contains(const char* key, std::size_t size) const
{
    if (count_ == 0)
        return false;
    bool found = false;
    find(key, size, hashOf(key, size), found);
    return found;
}

KeySet::Add KeySet::add(const char* key, std::size_t size)
{
    if (slotCount_ == 0)
        return Add::Full;
    const std::uint64_t hash = hashOf(key, size);
    bool found = false;
    std::size_t slot = find(key, size, hash, found);
    if (found)
        return Add::Seen;

    const std::size_t entryBytes = varintSize(size) + size;
    std::size_t slots = slotCount_;
    if ((count_ + 1) * 256 > slotCount_ * kMaxLoad)
        slots = slotCount_ + slotCount_ / 2;
    if (arenaUsed_ + entryBytes + slots * kSlotBytes > budget_)
        return Add::Full;
    if (slots != slotCount_) {
        rebuild(slots);
        slot = find(key, size, hash, found);
    }

    char* entry = arena_.get() + arenaUsed_;
    std::size_t length = size;
    while (length >= 0x80) {
        *entry++ = char(0x80 | (length & 0x7f));
        length >>= 7;
    }
    *entry++ = char(length);
    std::memcpy(entry, key, size);
    places_[slot] = std::uint32_t(arenaUsed_ + 1);
    tags_[slot] = tagOf(hash);
    arenaUsed_ += entryBytes;
    ++count_;
    return Add::New;
}

void KeySet::rebuild(std::size_t slots)
{
    // The old table goes first, so that the two are never held at once; the
    // keys are read back from the arena in the order they came.
    std::vector<std::uint32_t>().swap(places_);
    std::vector<std::uint8_t>().swap(tags_);
    places_.assign(slots, 0);
    tags_.assign(slots, 0);
    slotCount_ = slots;
    const char* arena = arena_.get();
    std::size_t offset = 0;
    while (offset < arenaUsed_) {
        std::size_t size = 0;
        const char* bytes = readVarint(arena + offset, size);
        const std::uint64_t hash = hashOf(bytes, size);
        std::size_t slot = home(hash);
        while (places_[slot] != 0)
            if (++slot == slotCount_)
                slot = 0;
        places_[slot] = std::uint32_t(offset + 1);
        tags_[slot] = tagOf(hash);
        offset = std::size_t(bytes - arena) + size;
    }
}
