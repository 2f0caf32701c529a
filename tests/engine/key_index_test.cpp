#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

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

    // Sets the key to `key` and stores it.
    static bool insert(KeyIndex& index, const QString& key)
    {
        index.reset();
        index.appendKeyPart(key);
        return index.insertKey();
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
    EXPECT_FALSE(insert(index, "01-12345678-604"));
    EXPECT_EQ(WarningLog::lines(), QStringList{"Llave ya existe"});
    EXPECT_FALSE(insert(index, "01-12345678-604"));  // still a duplicate the third time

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

TEST_F(KeyIndexTest, EmptyKeyIsNeverADuplicate)
{
    KeyIndex index;
    ASSERT_TRUE(index.open(indexPath()));
    index.reset();
    EXPECT_TRUE(index.insertKey());
    EXPECT_TRUE(index.insertKey());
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

TEST_F(KeyIndexTest, ReopeningStartsAFreshIndexAndKey)
{
    KeyIndex index;
    ASSERT_TRUE(index.open(indexPath()));
    ASSERT_TRUE(insert(index, "same"));
    index.appendKeyPart("left over");
    const QString second = dir_.filePath(QStringLiteral("7654321.idx"));
    ASSERT_TRUE(index.open(second));
    EXPECT_TRUE(index.key().isEmpty());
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
    EXPECT_FALSE(insert(index, "01-12345678-604"));  // reported as a duplicate
    index.closeAndRemove();
    EXPECT_FALSE(QFileInfo::exists(path));
}

struct KeyPartsCase {
    const char* name;
    QStringList parts;
    QString key;
};

const KeyPartsCase kKeyPartsCases[] = {
    {"NoParts", {}, ""},
    {"OnePart", {"01"}, "01"},
    {"ThreePartsInOrder", {"one", "two", "three"}, "one-two-three"},
    {"ValuesGoInUntrimmed", {" 01", "2 "}, " 01-2 "},
    {"EmptyFirstPartAddsNothing", {"", "two"}, "two"},
    {"EmptyLaterPartAddsTheSeparator", {"one", ""}, "one-"},
};

class KeyIndexKeyParts : public ::testing::TestWithParam<KeyPartsCase> {};

TEST_P(KeyIndexKeyParts, JoinsWithDashes)
{
    KeyIndex index;
    for (const QString& part : GetParam().parts)
        index.appendKeyPart(part);
    EXPECT_EQ(index.key(), GetParam().key);
    index.reset();
    EXPECT_TRUE(index.key().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Parts, KeyIndexKeyParts, ::testing::ValuesIn(kKeyPartsCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CodeCase {
    const char* name;
    const char* structure;
    const char* key;
    const char* code;
};

const CodeCase kCodeCases[] = {
    {"PersonalData", "010400", "01-12345678", "EPE1.12"},
    {"LabourData", "010500", "01-12345678", "EPR1.10"},
    {"Pensioners", "010600", "01-12345678", "EPR1.11"},
    {"Training", "010900", "01-12345678", "EPR1.12"},
    {"PlacedPersonnel", "011000", "01-12345678", "EPR1.13"},
    {"OtherEstablishments", "011700", "01-12345678", "ETR11.4"},
    {"HigherEducation", "012900", "01-12345678", "ETR23.11"},
    {"BankAccountsWhateverTheKey", "013000", "-4-", "ETR24.1"},
    {"UnionAffiliations", "013100", "01-12345678", "EPE1.1"},
    {"UnknownStructure", "999999", "01-1-1-", ""},
    {"EmptyStructure", "", "01-4-", ""},

    {"Establishments4", "012300", "01-12345678-604-4-0001", "ETE2.3"},
    {"Establishments5", "012300", "01-12345678-604-5-0001", "EPF9.3"},
    {"Establishments4TriedBefore5", "012300", "01-1-5-0-4-1", "ETE2.3"},
    {"EstablishmentsNeither", "012300", "01-12345678-604-3-0001", ""},
    {"EstablishmentsBlanksCount", "012300", "01-1- 4-", ""},
    {"EstablishmentsTextAtTheVeryStartDoesNotCount", "012300", "-4-0001", ""},
    {"EstablishmentsFirstHitAtTheStartHidesLaterOnes", "012300", "-4-1-4-", ""},
    {"EstablishmentsNextTextAfterAStartHit", "012300", "-4-1-5-", "EPF9.3"},
    {"EstablishmentsTextAtSecondCharacter", "012300", "0-4-", "ETE2.3"},

    {"Periods11", "011100", "01-123-604-1-1-01/01/2020", "ETR1.14"},
    {"Periods12", "011100", "01-123-604-1-2-01/01/2020", "ETR2.19"},
    {"Periods13", "011100", "01-123-604-1-3-01/01/2020", "ETR15.28"},
    {"Periods14", "011100", "01-123-604-1-4-01/01/2020", "ETR16.23"},
    {"Periods15", "011100", "01-123-604-1-5-01/01/2020", "ETR17.18"},
    {"Periods21", "011100", "01-123-604-2-1-01/01/2020", "EPN1.10"},
    {"Periods41", "011100", "01-123-604-4-1-01/01/2020", "ETE3.10"},
    {"Periods45", "011100", "01-123-604-4-5-01/01/2020", "ETE4.14"},
    {"Periods51", "011100", "01-123-604-5-1-01/01/2020", "EPF10.12"},
    {"PeriodsOrderDecidesNotPosition", "011100", "01-5-1-1-1-", "ETR1.14"},
    {"PeriodsOtherCombination", "011100", "01-123-604-3-1-01/01/2020", ""},
    {"PeriodsTextAtTheVeryStartDoesNotCount", "011100", "-1-1-2020", ""},
    {"PeriodsOverlappingTexts", "011100", "01-2-1-1-", "ETR1.14"},
    {"PeriodsTextsBelongToTheirStructure", "011100", "01-4-", ""},
};

class DuplicateCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(DuplicateCode, DependsOnStructureAndKey)
{
    const CodeCase& c = GetParam();
    EXPECT_EQ(duplicateCode(QString::fromLatin1(c.structure), QString::fromLatin1(c.key)),
              QString::fromLatin1(c.code));
}

INSTANTIATE_TEST_SUITE_P(Structures, DuplicateCode, ::testing::ValuesIn(kCodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
