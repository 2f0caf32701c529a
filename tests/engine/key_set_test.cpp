// The exact in-memory key set: repeats found by their bytes, a budget that
// is never passed, and a table that keeps every key it took.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/key_set.h"

namespace {

KeySet::Add add(KeySet& set, const std::string& key)
{
    return set.add(key.data(), key.size());
}

// Keys of many lengths, the empty one, bytes of every value, and keys one
// byte apart: a set that compared hashes or prefixes would merge some.
std::vector<std::string> tricksyKeys()
{
    std::vector<std::string> keys = {"", "a", "A", "a ", " a", "ab", std::string("a\0b", 3), std::string("a\0c", 3),
                                     "\xf1", "n", std::string(127, 'x'), std::string(128, 'x'),
                                     std::string(129, 'x'), std::string(20000, 'y') + "1", std::string(20000, 'y') + "2"};
    for (int i = 0; i < 256; ++i)
        keys.push_back("01-" + std::to_string(10000000 + i) + "-604" + char(i));
    // Keys of digits and dashes only, kept two to a byte: lengths odd and
    // even, leading and trailing zeros (an odd key's last half-byte is a
    // zero too), the longest packed key and the first one too long to pack,
    // and keys of the same length with another byte.
    for (const char* digits : {"0", "00", "000", "1", "01", "10", "100", "0100", "1000", "-", "--", "0-", "-0", "0-0",
                               "00-", "0a", "a0", "0:", "/0", ".0", "0,"})
        keys.push_back(digits);
    keys.push_back(std::string(2 * KeySet::kMaxPackedBytes - 1, '9'));
    keys.push_back(std::string(2 * KeySet::kMaxPackedBytes, '9'));
    keys.push_back(std::string(2 * KeySet::kMaxPackedBytes + 1, '9'));
    keys.push_back(std::string(2 * KeySet::kMaxPackedBytes, '9') + "0");
    // Keys with other bytes among the digits, each packed in a byte and a
    // half: a letter where a digit was, letters and bytes whose halves look
    // like digits, a dash or the escape, keys one half-byte apart (an odd
    // count leaves a zero half: "A", above, and "A0"), keys of one length
    // packed into more half-bytes the more letters they hold, keys where the
    // letters make packing no shorter, and the longest that packs.
    for (const char* mixed : {"07-AB1000003-076", "07-AC1000003-076", "07-aB1000003-076", "07-AB1000003-07", "A0",
                              "A00", "0A", "00A", "AA", "AAA", "A0A", "0A0", "\x0f", "\xf0", "\xff", "\x0a", "0\x0a",
                              "\x0f" "0", "\x0f" "00", "\xf0" "0", "9\xf", "\x1f", "\x1a\xaf",
                              "12345678", "1234567A", "123456AB", "12345ABC"})
        keys.push_back(mixed);
    keys.push_back(std::string(2 * KeySet::kMaxPackedBytes - 3, '1') + "A");  // 128 half-bytes: packed
    keys.push_back(std::string(2 * KeySet::kMaxPackedBytes - 2, '1') + "A");  // 129: kept as it is
    return keys;
}

TEST(KeySet, EveryKeyIsNewOnceThenSeen)
{
    KeySet set(std::size_t(1) << 20);
    const std::vector<std::string> keys = tricksyKeys();
    for (const std::string& key : keys)
        EXPECT_EQ(add(set, key), KeySet::Add::New) << key.size();
    for (const std::string& key : keys) {
        EXPECT_EQ(add(set, key), KeySet::Add::Seen) << key.size();
        EXPECT_TRUE(set.contains(key.data(), key.size()));
    }
    EXPECT_EQ(set.size(), keys.size());
    EXPECT_FALSE(set.contains("a\0d", 3));
    EXPECT_FALSE(set.contains("01-10000000-604", 15));  // a prefix of a held key
}

// Many keys in a large table: every one is found again, and none is taken
// for another.
TEST(KeySet, KeepsEveryKeyOfALargeTable)
{
    KeySet set(std::size_t(8) << 20);
    constexpr int kKeys = 200000;
    for (int i = 0; i < kKeys; ++i)
        ASSERT_EQ(add(set, std::to_string(i * 7919)), KeySet::Add::New) << i;
    for (int i = 0; i < kKeys; ++i)
        ASSERT_EQ(add(set, std::to_string(i * 7919)), KeySet::Add::Seen) << i;
    EXPECT_FALSE(set.contains("1", 1));
    EXPECT_EQ(set.size(), std::size_t(kKeys));
}

struct BudgetCase {
    const char* name;
    std::size_t budget;
};

class KeySetBudget : public ::testing::TestWithParam<BudgetCase> {};

// Once a key does not fit, add() says Full and holds nothing more, yet every
// key it held is still found; the bytes used never pass the budget.
TEST_P(KeySetBudget, FillsUpToTheBudgetAndNoFurther)
{
    const std::size_t budget = GetParam().budget;
    KeySet set(budget);
    std::vector<std::string> held;
    std::string refused;
    for (int i = 0; i < 1000000 && refused.empty(); ++i) {
        const std::string key = "01-" + std::to_string(40000000 + i) + "-604";
        const KeySet::Add added = add(set, key);
        ASSERT_LE(set.bytesUsed(), budget);
        if (added == KeySet::Add::Full)
            refused = key;
        else
            held.push_back(key);
    }
    ASSERT_FALSE(refused.empty()) << "the budget was never reached";
    EXPECT_FALSE(set.contains(refused.data(), refused.size()));
    EXPECT_EQ(add(set, refused), KeySet::Add::Full);  // still no room
    EXPECT_EQ(set.size(), held.size());
    for (const std::string& key : held)
        ASSERT_EQ(add(set, key), KeySet::Add::Seen) << key;
    // At least half the keys the budget holds at 24 bytes a key (its 15
    // bytes, its length, and its slot at the table's load).
    if (budget >= 4096) {
        EXPECT_GT(held.size(), budget / (16 + 1 + 7) / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Budgets, KeySetBudget,
                         ::testing::Values(BudgetCase{"Tiny", 256}, BudgetCase{"Small", 64 * 1024},
                                           BudgetCase{"FourMiB", std::size_t(4) << 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys of digits and dashes take about half the room of other keys of
// their length in the arena, a letter among them a byte and a half, a key of
// letters its own length; all are told apart as exactly.
TEST(KeySet, KeysOfDigitsTakeHalfTheRoom)
{
    const auto arenaBytesOf = [](char separator) {
        KeySet set(std::size_t(1) << 20);
        const std::size_t empty = set.bytesUsed();  // the table alone
        for (int i = 0; i < 1000; ++i) {
            std::string key = "01-" + std::to_string(400000000000 + i) + "-604";  // 19 characters
            key[2] = separator;
            EXPECT_EQ(add(set, key), KeySet::Add::New) << key;
            EXPECT_EQ(add(set, key), KeySet::Add::Seen) << key;
        }
        return set.bytesUsed() - empty;
    };
    EXPECT_EQ(arenaBytesOf('A'), 1000u * (1 + 11));  // 18 half-bytes and 3 for the letter
    EXPECT_EQ(arenaBytesOf('-'), 1000u * (1 + 10));
    KeySet letters(std::size_t(1) << 20);
    const std::size_t empty = letters.bytesUsed();
    EXPECT_EQ(add(letters, "ABCDEFGHIJKLMNOPQRS"), KeySet::Add::New);
    EXPECT_EQ(letters.bytesUsed() - empty, 1u + 19);
}

TEST(KeySet, NoBudgetHoldsNothing)
{
    KeySet set(0);
    EXPECT_EQ(set.add("a", 1), KeySet::Add::Full);
    EXPECT_FALSE(set.contains("a", 1));
    EXPECT_EQ(set.bytesUsed(), 0u);
}

}  // namespace
