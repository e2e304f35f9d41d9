#include "CSettingsKey.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const std::string keyPath = "SOFTWARE\\Marrowfen Software\\Lotwick\\5.0";

// Both hives live in a fresh temporary folder for each test.
class SettingsKeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must come first: without a valid folder the two paths below would point outside the
        // test's own space.
        ASSERT_TRUE(m_home.isValid());
        m_userDir = m_home.path().toStdString() + "/config";
        m_machineDir = m_home.path().toStdString() + "/machine";
        // The last argument overwrites an existing value, which matters because the environment
        // outlives each test while the folder does not.
        setenv("XDG_CONFIG_HOME", m_userDir.c_str(), 1);
        setenv("LOTWICK_MACHINE_CONFIG_DIR", m_machineDir.c_str(), 1);
    }

    QTemporaryDir m_home;
    std::string m_userDir;
    std::string m_machineDir;
};
} // namespace

TEST_F(SettingsKeyTest, HiveFiles)
{
    // The user hive sits in a vendor folder below the configuration folder, whereas the machine
    // hive lies directly in its own.
    EXPECT_EQ(CSettingsKey::HiveFile(CSettingsKey::UserHive),
              m_userDir + "/Marrowfen Software/registry.ini");
    EXPECT_EQ(CSettingsKey::HiveFile(CSettingsKey::MachineHive), m_machineDir + "/registry.ini");
}

TEST_F(SettingsKeyTest, MissingKeyDoesNotOpenAndCreateMakesIt)
{
    // Asking for full access does not create a missing key; that is left to Create.
    EXPECT_EQ(CSettingsKey::Open(CSettingsKey::UserHive, keyPath, true), nullptr);
    {
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, keyPath);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->SetText("UserID", "me"));
        // The inner block flushes and then drops the key, so the Open that follows has to find the
        // value in the file.
        ASSERT_TRUE(key->Flush());
    }
    auto key = CSettingsKey::Open(CSettingsKey::UserHive, keyPath, true);
    ASSERT_NE(key, nullptr);
    std::string text;
    EXPECT_TRUE(key->QueryText("UserID", text));
    EXPECT_EQ(text, "me");
    // Other keys of the hive are still missing.
    EXPECT_EQ(CSettingsKey::Open(CSettingsKey::UserHive, "SOFTWARE\\Other", false), nullptr);
}

TEST_F(SettingsKeyTest, BinaryValuesFillTheirWidthOnly)
{
    auto key = CSettingsKey::Create(CSettingsKey::UserHive, keyPath);
    ASSERT_NE(key, nullptr);
    // Three sizes are stored against a four-byte reader: shorter, longer and equal.
    const std::uint8_t two[2] = {0x11, 0x22};
    const std::uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    key->SetBinary("Short", two, sizeof two);
    key->SetBinary("Long", eight, sizeof eight);
    std::int32_t four = 0x7F;
    key->SetBinary("Exact", &four, sizeof four);
    ASSERT_TRUE(key->Flush());

    auto read = CSettingsKey::Open(CSettingsKey::UserHive, keyPath, false);
    ASSERT_NE(read, nullptr);
    std::uint32_t field = 0xAABBCCDD;
    EXPECT_TRUE(read->QueryBinary("Short", &field, sizeof field));
    // A short value replaces just the leading bytes. In little-endian memory the field is DD CC BB
    // AA; storing 11 22 over it gives 11 22 BB AA, which reads as 0xAABB2211.
    EXPECT_EQ(field, 0xAABB2211u);
    field = 0xAABBCCDD;
    // A value wider than the field is refused outright instead of being cut, so the old contents
    // stay whole. A missing value behaves the same way, which lets callers preset a default.
    EXPECT_FALSE(read->QueryBinary("Long", &field, sizeof field));
    EXPECT_EQ(field, 0xAABBCCDDu);
    EXPECT_FALSE(read->QueryBinary("Missing", &field, sizeof field));
    EXPECT_EQ(field, 0xAABBCCDDu);
    EXPECT_TRUE(read->QueryBinary("Exact", &field, sizeof field));
    EXPECT_EQ(field, 0x7Fu);
}

TEST_F(SettingsKeyTest, TextsMustFitTheBufferAndKeepTheirBytes)
{
    auto key = CSettingsKey::Create(CSettingsKey::UserHive, keyPath);
    ASSERT_NE(key, nullptr);
    key->SetText("Fits", std::string(511, 'a'));
    key->SetText("TooLong", std::string(512, 'b'));
    key->SetText("Pound", "\xA3"
                          "5 caf\xE9");
    key->SetText("Empty", "");
    ASSERT_TRUE(key->Flush());

    auto read = CSettingsKey::Open(CSettingsKey::UserHive, keyPath, false);
    std::string text = "default";
    EXPECT_TRUE(read->QueryText("Fits", text));
    EXPECT_EQ(text.size(), 511u);
    text = "default";
    EXPECT_FALSE(read->QueryText("TooLong", text));
    EXPECT_EQ(text, "default");
    EXPECT_TRUE(read->QueryText("Pound", text));
    EXPECT_EQ(text, "\xA3"
                    "5 caf\xE9");
    EXPECT_TRUE(read->QueryText("Empty", text));
    EXPECT_EQ(text, "");
    // A text read as raw bytes carries its terminating zero.
    std::string raw;
    EXPECT_TRUE(read->QueryRaw("Empty", raw));
    EXPECT_EQ(raw, std::string(1, '\0'));
}

TEST_F(SettingsKeyTest, TypesEnumerationAndDeletion)
{
    {
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, keyPath);
        const double offset = 0.5;
        key->SetBinary("TimeOffset", &offset, sizeof offset);
        key->SetText("UserID", "me");
        // The subkey is written through its own key object, yet must show up under its parent's
        // SubkeyNames and not among its values.
        auto hosts = CSettingsKey::Create(CSettingsKey::UserHive, keyPath + "\\Hosts");
        hosts->SetText("Site0.Item", "127.0.0.1:8080");
        ASSERT_TRUE(hosts->Flush());
        ASSERT_TRUE(key->Flush());
    }
    auto key = CSettingsKey::Create(CSettingsKey::UserHive, keyPath);
    EXPECT_EQ(key->QueryType("TimeOffset"), CSettingsKey::BinaryValue);
    EXPECT_EQ(key->QueryType("UserID"), CSettingsKey::TextValue);
    EXPECT_EQ(key->QueryType("Nothing"), CSettingsKey::NoValue);
    EXPECT_EQ(key->ValueNames(), (std::vector<std::string>{"TimeOffset", "UserID"}));
    EXPECT_EQ(key->SubkeyNames(), std::vector<std::string>{"Hosts"});

    EXPECT_TRUE(key->DeleteValue("UserID"));
    // The second call finds nothing left to delete and reports that with false.
    EXPECT_FALSE(key->DeleteValue("UserID"));
    ASSERT_TRUE(key->Flush());
    // The open key is let go before its subkey is deleted through the static call, and the parent
    // is then opened afresh to see the result.
    key.reset();
    EXPECT_TRUE(CSettingsKey::DeleteKey(CSettingsKey::UserHive, keyPath + "\\Hosts"));
    auto again = CSettingsKey::Open(CSettingsKey::UserHive, keyPath, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ValueNames(), std::vector<std::string>{"TimeOffset"});
    EXPECT_TRUE(again->SubkeyNames().empty());
}

// The machine-wide hive counts as opened with full access only when this
// process may write its file.
TEST_F(SettingsKeyTest, MachineHiveThatCannotBeWritten)
{
    // A folder that cannot exist, because a plain file stands in its path.
    const std::string blocker = m_home.path().toStdString() + "/blocker";
    // The temporary stream closes at the end of this statement, so the plain file exists before
    // the path through it is used. Unlike file permissions, this obstacle also stops the
    // superuser.
    std::ofstream(blocker) << "x";
    const std::string dir = blocker + "/machine";
    setenv("LOTWICK_MACHINE_CONFIG_DIR", dir.c_str(), 1);
    EXPECT_FALSE(CSettingsKey::HiveWritable(CSettingsKey::MachineHive));
    EXPECT_EQ(CSettingsKey::Create(CSettingsKey::MachineHive, keyPath), nullptr);
    EXPECT_EQ(CSettingsKey::Open(CSettingsKey::MachineHive, keyPath, true), nullptr);
}

TEST_F(SettingsKeyTest, ReadOnlyMachineHiveOpensOnlyWithoutFullAccess)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the superuser";
    {
        auto key = CSettingsKey::Create(CSettingsKey::MachineHive, keyPath);
        ASSERT_NE(key, nullptr);
        key->SetText("UserID", "admin");
        ASSERT_TRUE(key->Flush());
    }
    const std::string file = CSettingsKey::HiveFile(CSettingsKey::MachineHive);
    // The file was created normally and loses its write permission only now. From here full access
    // and Create must fail, while reading still works.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_EQ(CSettingsKey::Open(CSettingsKey::MachineHive, keyPath, true), nullptr);
    EXPECT_NE(CSettingsKey::Open(CSettingsKey::MachineHive, keyPath, false), nullptr);
    EXPECT_EQ(CSettingsKey::Create(CSettingsKey::MachineHive, keyPath), nullptr);
}

TEST_F(SettingsKeyTest, GarbageOrEmptyFileGivesNoValues)
{
    // The folders are made by hand, outermost first, since mkdir creates one level at a time and
    // no key has been flushed here to create them.
    const std::string dir = m_userDir + "/Marrowfen Software";
    ::mkdir(m_userDir.c_str(), 0700);
    ::mkdir(dir.c_str(), 0700);
    const std::string file = dir + "/registry.ini";
    // The cases are an empty file, binary noise, and a section header with no closing bracket
    // followed by a name with no value. The noise starts with a zero byte, so its length of 12 is
    // given explicitly; otherwise the string would end up empty.
    for (const std::string& contents :
         {std::string(), std::string("\x00\xFF\xFE[[[=\n==]\x01", 12),
          std::string("[SOFTWARE\\Marrowfen Software\\Lotwick\\5.0\nUserID")})
    {
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        }
        // Either outcome of Open is accepted. If a key does come back, it must not invent a value
        // or disturb the default.
        auto key = CSettingsKey::Open(CSettingsKey::UserHive, keyPath, true);
        if (key)
        {
            std::string text = "default";
            EXPECT_FALSE(key->QueryText("UserID", text));
            EXPECT_EQ(text, "default");
        }
    }
}
