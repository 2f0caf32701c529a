#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "engine/key_index.h"

namespace {

// Collects the warnings logged while it lives.
class WarningLog {
public:
    WarningLog() { previous_ = qInstallMessageHandler(&WarningLog::handle); }
    ~WarningLog() { qInstallMessageHandler(previous_); }
    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (type == QtWarningMsg)
            lines().append(text);
    }
    QtMessageHandler previous_ = nullptr;
};

class KeyIndexTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString indexPath() const { return dir_.filePath(QStringLiteral("1234567.idx")); }

    // Stores the single-byte form of `key`; true when it was new.
    static bool insert(KeyIndex& index, const QString& key) { return store(index, key) == KeyIndex::Insert::New; }
    static KeyIndex::Insert store(KeyIndex& index, const QString& key)
    {
        const QByteArray bytes = key.toLatin1();
        return index.insert(bytes.constData(), int(bytes.size()));
    }

    QTemporaryDir dir_;
};

TEST_F(KeyIndexTest, FileLivesFromOpenUntilCloseAndRemove)
{
    KeyIndex index;
    ASSERT_TRUE(index.open(indexPath()));
    EXPECT_TRUE(QFileInfo::exists(indexPath()));
    EXPECT_EQ(index.path(), indexPath());

    WarningLog log;
    WarningLog::lines().clear();
    EXPECT_TRUE(insert(index, "01-12345678-604"));
    EXPECT_TRUE(insert(index, "01-12345679-604"));
    EXPECT_TRUE(WarningLog::lines().isEmpty());
    EXPECT_EQ(store(index, "01-12345678-604"), KeyIndex::Insert::Seen);
    EXPECT_EQ(WarningLog::lines(), QStringList{"Llave ya existe"});
    EXPECT_EQ(store(index, "01-12345678-604"), KeyIndex::Insert::Seen);  // still a duplicate the third time

    index.closeAndRemove();
    EXPECT_FALSE(QFileInfo::exists(indexPath()));
    index.closeAndRemove();  // a missing file is no error
}

// The keys hold document numbers: nobody but the owner may read the file.
TEST_F(KeyIndexTest, FileIsReadableAndWritableByItsOwnerOnly)
{
    KeyIndex index;
    ASSERT_TRUE(index.open(indexPath()));
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                          | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions mode = QFile::permissions(indexPath());
    EXPECT_EQ(mode & owner, owner);
    EXPECT_EQ(mode & others, QFileDevice::Permissions());
    index.closeAndRemove();
}

TEST_F(KeyIndexTest, KeysCompareExactly)
{
    KeyIndex index;
    ASSERT_TRUE(index.open(indexPath()));
    for (const char* key : {"abc", "ABC", "abc ", " abc", "ab", "ab\xf1"})
        EXPECT_TRUE(insert(index, QString::fromLatin1(key))) << key;
    EXPECT_TRUE(insert(index, QString::fromLatin1("abn")));  // ñ and n are different bytes
    EXPECT_FALSE(insert(index, QString::fromLatin1("ab\xf1")));
    index.closeAndRemove();
}

// The index keeps the whole key, however long: keys that differ only after
// their 511th byte are different keys.
TEST_F(KeyIndexTest, LongKeysAreStoredWhole)
{
    const QString head(511, QLatin1Char('k'));
    const QStringList keys = {
        head + "-1",
        head + "-2",
        head + head + head + "-tail",
        QString(100000, QLatin1Char('x')) + "a",
        QString(100000, QLatin1Char('x')) + "b",
    };
    KeyIndex index;
    ASSERT_TRUE(index.open(indexPath()));
    for (const QString& key : keys)
        EXPECT_TRUE(insert(index, key)) << key.size();
    for (const QString& key : keys)
        EXPECT_FALSE(insert(index, key)) << key.size();
    EXPECT_TRUE(insert(index, head));  // a prefix of stored keys is a key of its own
    index.closeAndRemove();
}

struct StaleCase {
    const char* name;
    bool leftByEarlierIndex;  // otherwise a file that is no index at all
};

class KeyIndexStaleFile : public KeyIndexTest, public ::testing::WithParamInterface<StaleCase> {};

// A file left at the same path by an earlier run is replaced: nothing in it
// counts as seen.
TEST_P(KeyIndexStaleFile, IsReplacedOnOpen)
{
    if (GetParam().leftByEarlierIndex) {
        KeyIndex earlier;
        ASSERT_TRUE(earlier.open(indexPath()));
        ASSERT_TRUE(insert(earlier, "01-12345678-604"));
        earlier.close();  // as after a crash: the file stays
    } else {
        QFile junk(indexPath());
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("01-12345678-604 is not a B-tree");
    }
    ASSERT_TRUE(QFileInfo::exists(indexPath()));

    KeyIndex index;
    ASSERT_TRUE(index.open(indexPath()));
    EXPECT_TRUE(insert(index, "01-12345678-604"));
    EXPECT_FALSE(insert(index, "01-12345678-604"));
    index.closeAndRemove();
    EXPECT_FALSE(QFileInfo::exists(indexPath()));
}

INSTANTIATE_TEST_SUITE_P(Files, KeyIndexStaleFile,
                         ::testing::Values(StaleCase{"LeftByEarlierIndex", true},
                                           StaleCase{"NotAnIndex", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyIndexTest, ReopeningStartsAFreshIndex)
{
    KeyIndex index;
    ASSERT_TRUE(index.open(indexPath()));
    ASSERT_TRUE(insert(index, "same"));
    const QString second = dir_.filePath(QStringLiteral("7654321.idx"));
    ASSERT_TRUE(index.open(second));
    EXPECT_TRUE(insert(index, "same"));
    index.closeAndRemove();
    EXPECT_FALSE(QFileInfo::exists(second));
    QFile::remove(indexPath());
}

TEST_F(KeyIndexTest, FileThatCannotBeCreatedFailsOpenAndEveryStore)
{
    const QString path = dir_.filePath(QStringLiteral("missing/dir/1.idx"));
    KeyIndex index;
    EXPECT_FALSE(index.open(path));
    EXPECT_FALSE(index.errorText().isEmpty());
    EXPECT_EQ(store(index, "01-12345678-604"), KeyIndex::Insert::Failed);
    index.closeAndRemove();
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Keys in memory up to a budget, then in the file: each key is new once and
// repeated after, whichever of the two holds it, and the same keys give the
// same answers with every budget.
TEST_F(KeyIndexTest, RepeatsAreFoundWhicheverStoreHoldsTheKey)
{
    QStringList keys;
    for (int i = 0; i < 300; ++i)
        keys << QStringLiteral("01-%1-604").arg(45000000 + i);
    keys << QString(300, QLatin1Char('k')) << QString(300, QLatin1Char('k')) + "x" << QString() << QString::fromLatin1("\xf1");
    // The keys, then again in reverse, then keys that differ by one byte.
    QStringList sequence = keys;
    for (auto it = keys.crbegin(); it != keys.crend(); ++it)
        sequence << *it;
    for (int i = 0; i < 300; i += 7)
        sequence << QStringLiteral("01-%1-605").arg(45000000 + i);

    std::vector<KeyIndex::Insert> expected;
    for (const std::size_t budget : {KeyIndex::kDefaultMemoryBytes, std::size_t(512), std::size_t(0)}) {
        KeyIndex index;
        index.setMemoryBudget(budget);
        ASSERT_TRUE(index.open(indexPath()));
        std::vector<KeyIndex::Insert> answers;
        for (const QString& key : sequence)
            answers.push_back(store(index, key));
        index.closeAndRemove();
        if (expected.empty()) {
            expected = answers;
            ASSERT_EQ(std::count(expected.begin(), expected.end(), KeyIndex::Insert::New),
                      keys.size() + (300 + 6) / 7);
            ASSERT_EQ(std::count(expected.begin(), expected.end(), KeyIndex::Insert::Seen), keys.size());
            continue;
        }
        EXPECT_TRUE(answers == expected) << "budget " << budget;
    }
}

}  // namespace
