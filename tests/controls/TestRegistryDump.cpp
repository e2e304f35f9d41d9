/*
 * Checks the text that CRegistryDump writes, from single value lines up to files that hold a whole
 * key tree. A dump test first stores values through CSettingsKey, then dumps one hive below kMaker
 * into a temporary home, and only then reads the file back. Most results are compared byte for
 * byte with a literal, while the user hive test parses the dump with a small reader and compares
 * the values with those stored. The fixture installs a scripted prompter, so the message of a
 * failed dump can be read by the test.
 */
#include "CPrompter.h"
#include "CRegistryDump.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CTempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace
{
const std::string kMaker = "SOFTWARE\\Marrowfen Software";

// The bytes 0, 1, 2, ... as a value.
std::string Counting(std::size_t count)
{
    // The cast keeps the low eight bits, so the bytes would start again at 0 after 255; the tests
    // here ask for 46 at most.
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes.push_back(static_cast<char>(i));
    return bytes;
}

// The hex digits of Counting(count) from the first byte on, joined by ",".
std::string CountingHex(std::size_t from, std::size_t to)
{
    // The end is exclusive and no comma stands before the first byte or after the last, so that
    // pieces can be joined around a line continuation: CountingHex(20, 22) gives "14,15".
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = from; i < to; ++i)
    {
        if (i > from)
            text += ",";
        // High half first: byte 45 is 0x2d, which picks kDigits[2] and kDigits[13] and gives "2d".
        text += kDigits[(i >> 4) & 0x0f];
        text += kDigits[i & 0x0f];
    }
    return text;
}

// Googletest builds a new fixture object for each test, so no test sees the temporary home or the
// prompter messages of another.
class RegistryDumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // usable home.
        ASSERT_TRUE(m_home.isValid());
        CPrompter::Install(m_prompter);
    }

    std::string FilePath() const { return m_home.Path() + "/dump.reg"; }

    static std::string ReadAll(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        // A file that cannot be opened gives a text that no expected dump equals, so it is not
        // mistaken for an empty file.
        if (!file.open(QIODevice::ReadOnly))
            return "(missing)";
        return file.readAll().toStdString();
    }

    // The caller owns the key. Where the result is used as a temporary, the key object is gone at
    // the end of that statement, before the dump starts.
    static std::unique_ptr<CSettingsKey> MachineKey(const std::string& path)
    {
        return CSettingsKey::Create(CSettingsKey::MachineHive, path);
    }

    CTempHome m_home;
    // Ownership is shared: the fixture keeps its own pointer to the installed prompter, through
    // which the tests read the messages.
    std::shared_ptr<CScriptedPrompter> m_prompter = std::make_shared<CScriptedPrompter>();
};

TEST_F(RegistryDumpTest, ValueLines)
{
    struct Case
    {
        const char* what;
        std::string name;
        CSettingsKey::ValueType type;
        std::string bytes;
        std::string expected;
    };
    // Texts with a zero inside are built with an explicit length, because a conversion from a
    // plain literal stops at the first zero: "C:\\Data\0" is seven characters and the zero, hence
    // 8. The binary cases sit on both sides of each line limit. The first line takes 20 bytes and
    // the following ones 25, so 45 bytes fill two lines exactly, and the 46th, 0x2d, needs a
    // third. A line that is continued ends in a comma and a backslash, and the next begins with
    // two spaces.
    const Case cases[] = {
        {"text with its zero", "Path", CSettingsKey::TextValue, std::string("C:\\Data\0", 8),
         "\"Path\"=\"C:\\\\Data\"\r\n"},
        {"text ends at its first zero", "Two", CSettingsKey::TextValue,
         std::string("one\0two\0", 8), "\"Two\"=\"one\"\r\n"},
        {"quotes are escaped", "Q", CSettingsKey::TextValue, std::string("say \"hi\"\0", 9),
         "\"Q\"=\"say \\\"hi\\\"\"\r\n"},
        {"names are escaped too", "a\"b\\c", CSettingsKey::TextValue, std::string("x\0", 2),
         "\"a\\\"b\\\\c\"=\"x\"\r\n"},
        {"default value", "", CSettingsKey::TextValue, std::string("x\0", 2), "\"\"=\"x\"\r\n"},
        {"empty binary", "E", CSettingsKey::BinaryValue, "", "\"E\"=hex:\r\n"},
        {"one byte", "B", CSettingsKey::BinaryValue, "\xab", "\"B\"=hex:ab\r\n"},
        {"20 bytes fit one line", "B", CSettingsKey::BinaryValue, Counting(20),
         "\"B\"=hex:" + CountingHex(0, 20) + "\r\n"},
        {"21 bytes continue after the 20th", "B", CSettingsKey::BinaryValue, Counting(21),
         "\"B\"=hex:" + CountingHex(0, 20) + ",\\\r\n  14\r\n"},
        {"45 bytes: 20, then 25, no continuation at the end", "B", CSettingsKey::BinaryValue,
         Counting(45),
         "\"B\"=hex:" + CountingHex(0, 20) + ",\\\r\n  " + CountingHex(20, 45) + "\r\n"},
        {"46 bytes start a third line", "B", CSettingsKey::BinaryValue, Counting(46),
         "\"B\"=hex:" + CountingHex(0, 20) + ",\\\r\n  " + CountingHex(20, 45) + ",\\\r\n  2d\r\n"},
        {"a binary value is never text", "N", CSettingsKey::BinaryValue, std::string("A\0", 2),
         "\"N\"=hex:41,00\r\n"},
    };
    for (const Case& c : cases)
    {
        // The cases share one assertion, so the trace is what names the failing one.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CRegistryDump::FormatValue(c.name, c.type, c.bytes), c.expected);
    }
}

// Alpha's subkey Inner has to appear before its sibling Beta, and each section starts with an
// empty line, the first one after the REGEDIT4 line included.
TEST_F(RegistryDumpTest, KeyTreeDumpsDepthFirstWithValuesBeforeSubkeys)
{
    {
        auto root = MachineKey(kMaker);
        ASSERT_TRUE(root);
        root->SetBinary("Block20", Counting(20).data(), 20);
        root->SetBinary("Block45", Counting(45).data(), 45);
        root->SetText("DataPath", "C:\\Data");
    }
    {
        auto first = MachineKey(kMaker + "\\Alpha");
        first->SetText("Colour", "red");
        auto nested = MachineKey(kMaker + "\\Alpha\\Inner");
        // The number is stored as its raw memory, so the dump shows the bytes in machine order: on
        // a little-endian processor 0x01020304 becomes 04,03,02,01, which is what the expected
        // text holds.
        const std::uint32_t number = 0x01020304;
        nested->SetBinary("Number", &number, sizeof number);
        auto second = MachineKey(kMaker + "\\Beta");
        // An empty text keeps its pair of quotes in the dump, whereas an empty binary value ends
        // right after "hex:".
        second->SetText("Empty", "");
    }

    CRegistryDump dump;
    ASSERT_TRUE(dump.Dump(FilePath(), CSettingsKey::MachineHive, kMaker));
    const std::string expected = "REGEDIT4\r\n"
                                 "\r\n[SOFTWARE\\Marrowfen Software]\r\n"
                                 "\"Block20\"=hex:" +
                                 CountingHex(0, 20) +
                                 "\r\n"
                                 "\"Block45\"=hex:" +
                                 CountingHex(0, 20) + ",\\\r\n  " + CountingHex(20, 45) +
                                 "\r\n"
                                 "\"DataPath\"=\"C:\\\\Data\"\r\n"
                                 "\r\n[SOFTWARE\\Marrowfen Software\\Alpha]\r\n"
                                 "\"Colour\"=\"red\"\r\n"
                                 "\r\n[SOFTWARE\\Marrowfen Software\\Alpha\\Inner]\r\n"
                                 "\"Number\"=hex:04,03,02,01\r\n"
                                 "\r\n[SOFTWARE\\Marrowfen Software\\Beta]\r\n"
                                 "\"Empty\"=\"\"\r\n";
    EXPECT_EQ(ReadAll(FilePath()), expected);
    // A dump that succeeds asks and tells the user nothing.
    EXPECT_TRUE(m_prompter->Texts().empty());
}

TEST_F(RegistryDumpTest, MissingKeyGivesOnlyTheFirstLine)
{
    // The user's hive is not the one dumped.
    CSettingsKey::Create(CSettingsKey::UserHive, kMaker)->SetText("Mine", "x");
    CRegistryDump dump;
    // A key that does not exist counts as success: the file is still created, with the format line
    // and no section.
    ASSERT_TRUE(dump.Dump(FilePath(), CSettingsKey::MachineHive, kMaker));
    EXPECT_EQ(ReadAll(FilePath()), "REGEDIT4\r\n");
}

// The limit itself still fits and one character more does not. The overlong name is not merely
// skipped: the subkey after it is missing from the dump as well. The names A, L..., M... and Z are
// in the same order alphabetically and by creation, so Z comes after the overlong one either way.
TEST_F(RegistryDumpTest, OverlongSubkeyNameEndsTheEnumeration)
{
    const std::string longName(CRegistryDump::subkeyNameLimit + 1, 'M');
    const std::string fitting(CRegistryDump::subkeyNameLimit, 'L');
    MachineKey(kMaker + "\\A")->SetText("v", "a");
    MachineKey(kMaker + "\\" + fitting)->SetText("v", "l");
    MachineKey(kMaker + "\\" + longName)->SetText("v", "m");
    MachineKey(kMaker + "\\Z")->SetText("v", "z");

    CRegistryDump dump;
    ASSERT_TRUE(dump.Dump(FilePath(), CSettingsKey::MachineHive, kMaker));
    const std::string text = ReadAll(FilePath());
    EXPECT_NE(text.find("[SOFTWARE\\Marrowfen Software\\A]"), std::string::npos);
    // The closing bracket in the search text proves that the name was written to its last
    // character.
    EXPECT_NE(text.find("\\" + fitting + "]"), std::string::npos);
    EXPECT_EQ(text.find(longName), std::string::npos);
    EXPECT_EQ(text.find("\\Z]"), std::string::npos);
}

TEST_F(RegistryDumpTest, UnwritableFileIsReportedAndNothingIsWritten)
{
    MachineKey(kMaker)->SetText("v", "x");
    // A folder of that name cannot be opened as a file, whoever runs the test.
    const std::string folder = m_home.Path() + "/taken.reg";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    const std::string missingParent = m_home.Path() + "/no/such/folder/dump.reg";
    for (const std::string& path : {folder, missingParent})
    {
        SCOPED_TRACE(path);
        // The prompter outlives one turn of the loop, so without this the second path would find
        // two messages.
        m_prompter->Clear();
        CRegistryDump dump;
        EXPECT_FALSE(dump.Dump(path, CSettingsKey::MachineHive, kMaker));
        // Fatal on purpose, since the next lines index the first message.
        ASSERT_EQ(m_prompter->Messages().size(), 1u);
        EXPECT_EQ(m_prompter->Messages()[0].text,
                  "Unable to open " + path + ".  File may be read only.");
        EXPECT_EQ(m_prompter->Messages()[0].buttons, CPrompter::Ok);
    }
    // The failed attempts leave the disk as it was: the folder is not replaced by a file, and the
    // missing parent folders are not created for the other path.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(missingParent)));
}

} // namespace

namespace
{
// A REGEDIT4 reader written from the format, not from the writer: sections
// "[path]", then "name"=value lines, where a value is a quoted text (with
// \\ and \" escapes) or hex: bytes, continued over lines that end in a
// backslash.
struct DumpedValue
{
    std::string name;
    // Keeps a text apart from a binary value with the same bytes, so that a dump using the wrong
    // form fails the comparison.
    bool text;
    std::string bytes;
};
using DumpedKeys = std::vector<std::pair<std::string, std::vector<DumpedValue>>>;

// Reads a quoted string at pos; pos ends up after the closing quote.
bool ReadQuoted(const std::string& line, std::size_t& pos, std::string& out)
{
    // Expects pos on the opening quote and leaves out untouched when it is not there. After a
    // later failure out can hold part of the text.
    if (pos >= line.size() || line[pos] != '"')
        return false;
    out.clear();
    for (++pos; pos < line.size(); ++pos)
    {
        if (line[pos] == '"')
        {
            ++pos;
            return true;
        }
        // Steps over the backslash and lets the common line below add the character behind it, so
        // a\"b is read as a"b. An escape of anything but a backslash or a quote makes the whole
        // read fail.
        if (line[pos] == '\\')
        {
            if (++pos >= line.size() || (line[pos] != '\\' && line[pos] != '"'))
                return false;
        }
        out += line[pos];
    }
    return false;
}

// Appends to keys and gives up at the first line that breaks the format, so after false keys may
// hold the sections read so far.
bool ReadRegedit4(const std::string& file, DumpedKeys& keys)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < file.size(); start = end + 2)
    {
        end = file.find("\r\n", start);
        if (end == std::string::npos)
            return false; // every line ends in CR LF
        lines.push_back(file.substr(start, end - start));
    }
    if (lines.empty() || lines[0] != "REGEDIT4")
        return false;
    for (std::size_t i = 1; i < lines.size(); ++i)
    {
        std::string line = lines[i];
        if (line.empty())
            continue;
        if (line.front() == '[')
        {
            // A lone "[" fails here, since its last character is not "]", so the line has at least
            // two characters when size() - 2 is computed below.
            if (line.back() != ']')
                return false;
            keys.emplace_back(line.substr(1, line.size() - 2), std::vector<DumpedValue>());
            continue;
        }
        if (keys.empty())
            return false;
        DumpedValue value;
        std::size_t pos = 0;
        // The length is tested before the character is read, and the increment leaves pos on the
        // first character of the value.
        if (!ReadQuoted(line, pos, value.name) || pos >= line.size() || line[pos++] != '=')
            return false;
        if (pos < line.size() && line[pos] == '"')
        {
            value.text = true;
            if (!ReadQuoted(line, pos, value.bytes) || pos != line.size())
                return false;
        }
        else
        {
            value.text = false;
            if (line.compare(pos, 4, "hex:") != 0)
                return false;
            std::string hex = line.substr(pos + 4);
            // Removing the backslash leaves the comma in front of it, so the pieces join without
            // further care: "13,\" and "  14" become "13,14". The index i moves on here too, which
            // keeps the outer loop from reading a continuation line as a value of its own.
            while (!hex.empty() && hex.back() == '\\')
            {
                hex.pop_back();
                if (++i >= lines.size() || lines[i].compare(0, 2, "  ") != 0)
                    return false;
                hex += lines[i].substr(2);
            }
            // Each byte takes three places, two digits and a comma, except that the last has no
            // comma to check. For "04,03" the loop stops at 0 and 3. An empty text gives no bytes,
            // and a single leftover digit is an error.
            for (std::size_t at = 0; at < hex.size(); at += 3)
            {
                if (hex.size() - at < 2 || (at + 2 < hex.size() && hex[at + 2] != ','))
                    return false;
                value.bytes += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
            }
        }
        keys.back().second.push_back(value);
    }
    return true;
}
} // namespace

// The settings of an ordinary user are in the user's hive: the dump is of
// that hive, and every value, quotes and backslashes included, reads back as
// it was stored.
TEST_F(RegistryDumpTest, UserHiveDumpReadsBackValueForValue)
{
    const std::string program = kMaker + "\\Lotwick\\5.0";
    const std::uint32_t number = 0x01020304;
    const std::string binary45 = Counting(45);
    {
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, program);
        ASSERT_TRUE(key);
        // The final backslash matters: written without its escape it would turn the closing quote
        // into part of the text.
        key->SetText("DataPath", "C:\\Data\\");
        key->SetText("Quote", "say \"hi\" \\\"twice\\\"");
        key->SetText("name \"with\" quotes\\and\\slashes", "x");
        // The literal is split because a hex escape takes every hex digit that follows, and the 5
        // would become part of it.
        key->SetText("Pound", "\xA3"
                              "5");
        key->SetBinary("AutoTime", &number, sizeof number);
        key->SetBinary("Colors", binary45.data(), binary45.size());
        key->SetBinary("Empty", "", 0);
        ASSERT_TRUE(key->Flush());
        auto hosts = CSettingsKey::Create(CSettingsKey::UserHive, program + "\\Hosts");
        hosts->SetText("Site0.Main", "127.0.0.1:8080");
        ASSERT_TRUE(hosts->Flush());
    }
    // This test stores nothing in the machine hive, so the user's hive is the one chosen.
    ASSERT_EQ(CRegistryDump::HiveOf(kMaker), CSettingsKey::UserHive);

    CRegistryDump dump;
    ASSERT_TRUE(dump.Dump(FilePath(), CRegistryDump::HiveOf(kMaker), kMaker));
    DumpedKeys keys;
    ASSERT_TRUE(ReadRegedit4(ReadAll(FilePath()), keys)) << ReadAll(FilePath());

    // Sorting the values into maps makes the comparison independent of the order in which the dump
    // lists them.
    std::map<std::string, std::map<std::string, std::pair<bool, std::string>>> read;
    for (const auto& [path, values] : keys)
        for (const DumpedValue& v : values)
            read[path][v.name] = {v.text, v.bytes};
    // If the section is missing, the lookup adds an empty map and the comparison fails with a
    // readable difference. The reference stays valid when the Hosts lookup further down adds an
    // entry, as std::map does not move its elements.
    const auto& values = read[program];
    const std::map<std::string, std::pair<bool, std::string>> expected = {
        {"DataPath", {true, "C:\\Data\\"}},
        {"Quote", {true, "say \"hi\" \\\"twice\\\""}},
        {"name \"with\" quotes\\and\\slashes", {true, "x"}},
        {"Pound",
         {true, "\xA3"
                "5"}},
        {"AutoTime", {false, std::string("\x04\x03\x02\x01", 4)}},
        {"Colors", {false, binary45}},
        {"Empty", {false, ""}},
    };
    // Comparing whole maps also catches a value in the dump that was never stored. The texts are
    // expected without a closing zero.
    EXPECT_EQ(values, expected);
    EXPECT_EQ(read[program + "\\Hosts"]["Site0.Main"],
              std::make_pair(true, std::string("127.0.0.1:8080")));
}

// The counterpart of the check in the user hive test: the same call gives the other hive once the
// settings are found in the machine's.
TEST_F(RegistryDumpTest, MachineHiveIsDumpedWhenItHoldsTheSettingsAndMayBeWritten)
{
    MachineKey(kMaker + "\\Lotwick\\5.0")->SetText("v", "machine");
    EXPECT_EQ(CRegistryDump::HiveOf(kMaker), CSettingsKey::MachineHive);
}
