// The saved search strings: their file, their order, Add and Delete, the
// search URL, and what closing the Search dialog writes.
#include "CSavedSearches.h"

#include "AsOrdinaryUser.h"
#include "CFileSizeLimit.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "CSiteTable.h"
#include "CTempHome.h"
#include "DataFolder.h"
#include "Fixtures.h"
#include "SettingsKeyAccess.h"

#include <QDir>
#include <QFileInfo>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The cast is unchecked, so the installed prompter has to be a CScriptedPrompter by the time a
// test calls this.
CScriptedPrompter& Prompter()
{
    return static_cast<CScriptedPrompter&>(*CPrompter::Current());
}

// Gives each test a temporary home of its own. The prompter is shared by the tests, so SetUp
// empties it; otherwise one test's messages would count in the next.
class SavedSearchesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        Prompter().Clear();
    }

    std::string Home() const { return m_home.Path(); }
    // A folder that does not exist at first. Tests that write the file by hand have to make it,
    // while those that go through Save leave that to the code.
    std::string FilePath() const { return CSavedSearches::FilePathIn(Home() + "/data"); }

    // Uses Insert, not Add: the strings go in as they are, with no spaces turned into plus signs
    // and with empty texts let through. Insert still puts them in sorted order, so the result need
    // not have the order given.
    static CSavedSearches Listed(const std::vector<std::string>& strings)
    {
        CSavedSearches searches;
        for (const std::string& s : strings)
            searches.Insert(s);
        return searches;
    }

    // A text as the archive writes it: a one-byte length below 255.
    static std::string ShortText(const std::string& text)
    {
        return std::string(1, static_cast<char>(text.size())) + text;
    }
    // Four bytes, lowest first, as the file has its count: Count(3) gives 03 00 00 00, and
    // Count(0x80000000) gives 00 00 00 80.
    static std::string Count(std::uint32_t n)
    {
        std::string bytes;
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
        return bytes;
    }

    // The key is flushed before the code under test opens the settings for itself. A failed ASSERT
    // leaves this helper but not the calling test.
    static void StoreText(const std::string& path, const std::string& name,
                          const std::string& value)
    {
        auto key = CreateSettingsKey(path);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->SetText(name, value));
        ASSERT_TRUE(key->Flush());
    }

    CTempHome m_home;
};

// What follows the host in a search address, without and with the descriptions searched. The %s
// marks the place of the search.
const char* const q1 = "/sch/i.html?_nkw=%s";
const char* const q2 = "/sch/i.html?_nkw=%s&LH_TitleDesc=1";

// Fills in the first %s and does not look at the result again, so a search that itself holds %s
// stays as it is. The pattern must contain one, or replace() throws.
std::string With(const char* pattern, const std::string& search)
{
    std::string url = pattern;
    return url.replace(url.find("%s"), 2, search);
}
} // namespace

TEST_F(SavedSearchesTest, FileLivesInTheDataFolder)
{
    EXPECT_EQ(CSavedSearches::FilePathIn("/srv/lotwick"), "/srv/lotwick/SearchStrings.lw5");
    // A closing slash on the folder must not be doubled.
    EXPECT_EQ(CSavedSearches::FilePathIn("/srv/lotwick/"), "/srv/lotwick/SearchStrings.lw5");

    EXPECT_EQ(CSavedSearches::DataFolder(), DefaultDataFolder());
    EXPECT_EQ(CSavedSearches::DataFolder(), Home() + "/data/Lotwick");
    // An empty value counts as no value: the default folder still applies.
    StoreText(programKeyPath, "DataPath", "");
    EXPECT_EQ(CSavedSearches::DataFolder(), DefaultDataFolder());
    // A configured folder is taken as it stands, without the Lotwick subfolder that the default
    // has.
    StoreText(programKeyPath, "DataPath", Home() + "/elsewhere");
    EXPECT_EQ(CSavedSearches::DataFolder(), Home() + "/elsewhere");
}

TEST_F(SavedSearchesTest, FileIsTheCountThenEachTextInListOrder)
{
    // Listed the wrong way round on purpose: the file must begin with Lamp. Its bytes are 02 00 00
    // 00, then 04 and Lamp, then 0A and old++radio.
    CSavedSearches searches = Listed({"old++radio", "Lamp"});
    ASSERT_TRUE(searches.Save(FilePath()));
    EXPECT_EQ(ReadFileBytes(FilePath()), Count(2) + ShortText("Lamp") + ShortText("old++radio"));

    // An empty list is still written, as a file of four zero bytes, so the strings of the earlier
    // save do not come back at the next load.
    ASSERT_TRUE(CSavedSearches().Save(FilePath()));
    EXPECT_EQ(ReadFileBytes(FilePath()), Count(0));
}

TEST_F(SavedSearchesTest, RoundTripKeepsEveryByte)
{
    // Windows-1252 letters, URL characters, a text long enough for the
    // three-byte length prefix, and an empty text.
    const std::vector<std::string> strings = {"caf\xE9+cr\xE8me",
                                              "a&b#c%d\"e'f",
                                              std::string(300, 'z'),
                                              "",
                                              "\x80uro+100%",
                                              "Tisch+\xC4"
                                              "ltere"};
    CSavedSearches saved = Listed(strings);
    ASSERT_TRUE(saved.Save(FilePath()));

    CSavedSearches loaded;
    ASSERT_TRUE(loaded.Load(FilePath()));
    // Compared with the saved list and not with the strings above, because inserting has sorted
    // them.
    EXPECT_EQ(loaded.Strings(), saved.Strings());
    // The empty text counts as an entry like the others and is not dropped on the way.
    EXPECT_EQ(loaded.Count(), 6);
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(SavedSearchesTest, MissingFileGivesAnEmptyListWithoutAWord)
{
    // The list starts with an entry so that the test can tell whether Load empties it even when
    // there is nothing to read.
    CSavedSearches searches = Listed({"left+over"});
    EXPECT_FALSE(searches.Load(FilePath()));
    EXPECT_TRUE(searches.Strings().empty());
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(SavedSearchesTest, LoadingSortsWithoutRegardToCase)
{
    ASSERT_TRUE(EnsureFolderOf(FilePath()));
    // Written by hand, since Save would have sorted the strings already. By plain byte order
    // Zither would come before accordion; without regard to case it goes last.
    WriteFileBytes(FilePath(), Count(5) + ShortText("banjo") + ShortText("Zither") +
                                   ShortText("Accordion") + ShortText("accordion") +
                                   ShortText("bagpipe"));
    CSavedSearches searches;
    ASSERT_TRUE(searches.Load(FilePath()));
    // Equal ignoring case: the order of the file.
    EXPECT_EQ(searches.Strings(),
              (std::vector<std::string>{"Accordion", "accordion", "bagpipe", "banjo", "Zither"}));
}

TEST_F(SavedSearchesTest, DamagedFileKeepsWhatWasReadAndSaysSo)
{
    ASSERT_TRUE(EnsureFolderOf(FilePath()));
    // Three promised, one and a half present.
    const std::string bytes = Count(3) + ShortText("lamp") +
                              "\x09"
                              "rad";
    WriteFileBytes(FilePath(), bytes);
    CSavedSearches searches;
    // Load returns true for a damaged file as well: false is what the missing file gives. The
    // second text promises nine bytes but has three, so it is left out altogether.
    ASSERT_TRUE(searches.Load(FilePath()));
    EXPECT_EQ(searches.Strings(), std::vector<std::string>{"lamp"});

    const auto texts = Prompter().Texts();
    ASSERT_EQ(texts.size(), 1u);
    // Checks just the beginning, as the reason in the brackets is left open. The texts after <<
    // show the whole message if a check fails.
    EXPECT_EQ(texts[0].rfind("The search file " + FilePath() + " is damaged (", 0), 0u) << texts[0];
    EXPECT_NE(texts[0].find("1 search was read from it."), std::string::npos) << texts[0];
    const std::string marker = "kept as ";
    const std::size_t at = texts[0].find(marker);
    ASSERT_NE(at, std::string::npos) << texts[0];
    // The path of the copy runs from behind the marker to the end of the message, less one
    // character for the closing full stop.
    const std::string kept =
        texts[0].substr(at + marker.size(), texts[0].size() - at - marker.size() - 1);
    // The copy holds the damaged file byte for byte, including the half text that could not be
    // read.
    EXPECT_EQ(ReadFileBytes(kept), bytes);
}

TEST_F(SavedSearchesTest, GarbledCountReadsNoFurtherThanTheFile)
{
    ASSERT_TRUE(EnsureFolderOf(FilePath()));
    // The largest positive 32-bit count, then two that are negative when read as signed. The first
    // promises over two billion texts, so reading has to stop at the end of the file and not trust
    // the number.
    for (const std::uint32_t count : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
    {
        // The prompter collects across the rounds, and each round must find exactly one message.
        Prompter().Clear();
        WriteFileBytes(FilePath(), Count(count) + ShortText("one"));
        CSavedSearches searches;
        ASSERT_TRUE(searches.Load(FilePath()));
        if (count < 0x80000000u)
        {
            EXPECT_EQ(searches.Strings(), std::vector<std::string>{"one"});
            EXPECT_EQ(Prompter().Texts().size(), 1u);
        }
        else
        {
            // A negative count reads nothing, and the text behind it is damage.
            EXPECT_TRUE(searches.Strings().empty());
            EXPECT_EQ(Prompter().Texts().size(), 1u);
        }
    }
}

TEST_F(SavedSearchesTest, AddTurnsSpacesIntoPlusAndRefusesDuplicatesOfAnyCase)
{
    // The list before is built with Insert, so it is taken literally; what was typed goes through
    // Add. The index is the place the new string gets in the sorted list, as with Lute between
    // banjo and zither at 1.
    struct Case
    {
        std::vector<std::string> before;
        std::string typed;
        int index; // -1: nothing added
        std::vector<std::string> after;
    };
    // Each space becomes one plus, also at the ends and in a row, so two spaces give two pluses.
    // The typed text is converted before it is compared, which is why LAMP SHADE meets lamp+shade.
    // \xC9 and \xE9 are one accented letter in capital and small form, so ignoring case reaches
    // beyond ASCII.
    const Case cases[] = {
        {{}, "old  radio  sets", 0, {"old++radio++sets"}},
        {{}, " lamp ", 0, {"+lamp+"}},
        {{}, " ", 0, {"+"}},
        {{}, "", -1, {}},
        {{"LAMP"}, "Lamp", -1, {"LAMP"}},
        {{"lamp+shade"}, "LAMP SHADE", -1, {"lamp+shade"}},
        {{"caf\xC9"}, "caf\xE9", -1, {"caf\xC9"}},
        // "Lamp shade" and "lamp+shade" differ only by the space: a duplicate.
        {{"lamp+shade"}, "Lamp shade", -1, {"lamp+shade"}},
        {{"banjo", "zither"}, "Lute", 1, {"banjo", "Lute", "zither"}},
        {{"banjo", "zither"}, "Accordion", 0, {"Accordion", "banjo", "zither"}},
        {{"banjo"}, "banjos", 1, {"banjo", "banjos"}},
        // Characters with a meaning in URLs are kept as typed.
        {{}, "a&b #c %20 \"d\" 'e'", 0, {"a&b+#c+%20+\"d\"+'e'"}},
    };
    for (const Case& c : cases)
    {
        CSavedSearches searches = Listed(c.before);
        EXPECT_EQ(searches.Add(c.typed), c.index) << c.typed;
        EXPECT_EQ(searches.Strings(), c.after) << c.typed;
    }
}

TEST_F(SavedSearchesTest, RemoveAtDropsOneEntryAndIgnoresBadIndexes)
{
    CSavedSearches searches = Listed({"a", "b", "c"});
    // Just below the range, just above it (3 is the count) and far outside: none of them may
    // change the list.
    for (int bad : {-1, 3, 100})
        searches.RemoveAt(bad);
    EXPECT_EQ(searches.Count(), 3);
    searches.RemoveAt(1);
    EXPECT_EQ(searches.Strings(), (std::vector<std::string>{"a", "c"}));
    // With b gone, c has moved up from index 2 to 1, and it is found in spite of the capital.
    EXPECT_EQ(searches.FindNoCase("C"), 1);
    EXPECT_EQ(searches.FindNoCase("b"), -1);
}

TEST_F(SavedSearchesTest, SearchUrlPutsTheFormEncodedStringIntoTheSitesTemplate)
{
    struct Case
    {
        int site;
        bool descriptions;
        std::string search;
        std::string url;
    };
    // The search is encoded first and put into the template afterwards: 50%s+off becomes
    // 50%25s+off, which has no %s left to fill. A plus stands for a space and passes through
    // unchanged, while a real space becomes a plus. The literal is broken after \xA3 because the 5
    // behind it would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {0, false, "lamp", "https://www.ebay.com" + With(q1, "lamp")},
        {0, true, "lamp", "https://www.ebay.com" + With(q2, "lamp")},
        {1, false, "old++radio", "https://www.ebay.com.au" + With(q1, "old++radio")},
        {2, true, "old++radio", "https://www.ebay.co.uk" + With(q2, "old++radio")},
        {3, false, "x", "https://www.ebay.ca" + With(q1, "x")},
        {3, true, "x", "https://www.ebay.ca" + With(q2, "x")},
        // Reserved characters, and a "%s" in the search is not filled in again.
        {0, false, "a&b#c%d\"e'f;$(g)=?/",
         "https://www.ebay.com" + With(q1, "a%26b%23c%25d%22e%27f%3B%24%28g%29%3D%3F%2F")},
        {0, false, "50%s+off", "https://www.ebay.com" + With(q1, "50%25s+off")},
        {0, false, "A-Z.a_z~0 9", "https://www.ebay.com" + With(q1, "A-Z.a_z~0+9")},
        // Windows-1252 bytes go as their UTF-8 form.
        {0, false,
         "caf\xE9+\xA3"
         "5+\x80+\x93q\x94",
         "https://www.ebay.com" + With(q1, "caf%C3%A9+%C2%A35+%E2%82%AC+%E2%80%9Cq%E2%80%9D")},
        {0, false, "", "https://www.ebay.com" + With(q1, "")},
        // A damaged site number is looked up as site 0.
        {7, false, "x", "https://www.ebay.com" + With(q1, "x")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSavedSearches::SearchUrl(c.site, c.search, c.descriptions), c.url)
            << c.site << " " << c.search;
}

TEST_F(SavedSearchesTest, SearchUrlUsesTheConfiguredHosts)
{
    StoreText(CSiteTable::hostsKeyPath, "Site2.DescSearch", "127.0.0.1:8081");
    StoreText(CSiteTable::hostsKeyPath, "Site2.Search", "127.0.0.1:8080");
    EXPECT_EQ(CSavedSearches::SearchUrl(2, "lamp", true),
              "http://127.0.0.1:8081" + With(q2, "lamp"));
    EXPECT_EQ(CSavedSearches::SearchUrl(2, "lamp", false),
              "http://127.0.0.1:8080" + With(q1, "lamp"));
}

TEST_F(SavedSearchesTest, SearchDescIsARawFourByteValue)
{
    // Nothing has been saved yet: a missing value reads as 0.
    EXPECT_EQ(CSavedSearches::LoadSearchDesc(), 0u);

    CSavedSearches searches = Listed({"lamp"});
    ASSERT_TRUE(searches.SaveOnClose(FilePath(), 1));
    auto key = OpenSettingsKey();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->QueryType("SearchDesc"), CSettingsKey::BinaryValue);
    std::string raw;
    ASSERT_TRUE(key->QueryRaw("SearchDesc", raw));
    // The length is given because the literal contains zero bytes; without it the string would end
    // after the first byte. The value has its lowest byte first.
    EXPECT_EQ(raw, std::string("\x01\0\0\0", 4));
    EXPECT_EQ(CSavedSearches::LoadSearchDesc(), 1u);

    // Saving 0 has to overwrite the 1 from before, not leave the old value standing.
    ASSERT_TRUE(searches.SaveOnClose(FilePath(), 0));
    EXPECT_EQ(CSavedSearches::LoadSearchDesc(), 0u);
    EXPECT_TRUE(Prompter().Texts().empty());
}

TEST_F(SavedSearchesTest, ClosingWritesTheFileBeforeTheFlag)
{
    // The data folder does not exist yet: it is made on the first save.
    CSavedSearches searches = Listed({"zither", "banjo"});
    // Both writes succeed here. That the file goes first shows in the next two tests, where one of
    // the writes fails.
    ASSERT_TRUE(searches.SaveOnClose(FilePath(), 1));
    CSavedSearches loaded;
    ASSERT_TRUE(loaded.Load(FilePath()));
    EXPECT_EQ(loaded.Strings(), (std::vector<std::string>{"banjo", "zither"}));
}

TEST_F(SavedSearchesTest, UnwritableFileSaysSoAndLeavesTheFlagUnsaved)
{
    // A folder that cannot be made even by the superuser: its path runs
    // through a plain file.
    WriteFileBytes(Home() + "/plain", "x");
    const std::string path = CSavedSearches::FilePathIn(Home() + "/plain/sub");
    CSavedSearches searches = Listed({"lamp"});
    EXPECT_FALSE(searches.SaveOnClose(path, 1));
    // Exactly one message: after the failed file, nothing about the settings may follow.
    EXPECT_EQ(Prompter().Texts(),
              std::vector<std::string>{"Unable to save searches.  " + path + " may be read only."});
    EXPECT_EQ(Prompter().Messages()[0].buttons, CPrompter::Ok);
    EXPECT_EQ(CSavedSearches::LoadSearchDesc(), 0u);
    auto key = OpenSettingsKey();
    // Either no settings key was made at all, or it lacks the value. Both mean that the flag was
    // not written, which LoadSearchDesc alone cannot tell from a saved 0.
    EXPECT_TRUE(key == nullptr || key->QueryType("SearchDesc") == CSettingsKey::NoValue);
}

TEST_F(SavedSearchesTest, UnwritableSettingsLoseOnlyTheFlag)
{
    // A plain file stands where both configuration folders would need their parent folder, so they
    // cannot be made even by the superuser. The data folder lies elsewhere in the home and can
    // still be written.
    const std::string blocker = Home() + "/blocker";
    WriteFileBytes(blocker, "x");
    setenv("XDG_CONFIG_HOME", (blocker + "/config").c_str(), 1);
    setenv("LOTWICK_MACHINE_CONFIG_DIR", (blocker + "/machine").c_str(), 1);

    CSavedSearches searches = Listed({"lamp"});
    // The result is false although the strings were saved: true means that both the file and the
    // flag were.
    EXPECT_FALSE(searches.SaveOnClose(FilePath(), 1));
    EXPECT_EQ(Prompter().Texts(),
              (std::vector<std::string>{"Unable to write configuration data to the Registry",
                                        "Unable to save registry settings"}));
    // Reading the list back shows that the file had been written before the settings failed.
    CSavedSearches loaded;
    ASSERT_TRUE(loaded.Load(FilePath()));
    EXPECT_EQ(loaded.Strings(), std::vector<std::string>{"lamp"});
}

// A count below the strings the file holds would lose the rest when the
// dialog closes: it is damage, reported with a kept copy.
TEST_F(SavedSearchesTest, CountBelowTheStringsIsDamage)
{
    ASSERT_TRUE(EnsureFolderOf(FilePath()));
    const std::string strings = ShortText("lamp") + ShortText("radio") + ShortText("valve");
    WriteFileBytes(FilePath(), Count(1) + strings);
    CSavedSearches searches;
    ASSERT_TRUE(searches.Load(FilePath()));
    // Load stops at the count. The two texts behind it are not added to the list; they survive in
    // the kept copy.
    EXPECT_EQ(searches.Strings(), std::vector<std::string>{"lamp"});
    const auto texts = Prompter().Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("bytes left after 1 counted search"), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find("has been kept as "), std::string::npos) << texts[0];
}

// A full disk part-way through the save: the message, the old list whole,
// nothing left beside it, and the flag not saved either.
TEST_F(SavedSearchesTest, FullDiskKeepsTheOldListAndSaysSo)
{
    CSavedSearches old;
    old.Add("lamp");
    ASSERT_TRUE(old.Save(FilePath()));
    const std::string before = ReadFileBytes(FilePath());

    CSavedSearches searches;
    // Each entry takes 76 or 77 bytes with its length byte, about 3000 in all. The limit of 512
    // below therefore strikes after some entries have been written, not at the first byte.
    for (int i = 0; i < 40; ++i)
        searches.Add("search number " + std::to_string(i) + std::string(60, 'x'));
    {
        // Confined to a block so that the limit covers the save and not the checks that follow.
        const CFileSizeLimit full(512);
        ASSERT_TRUE(full.IsActive());
        EXPECT_FALSE(searches.SaveOnClose(FilePath(), 1));
    }
    EXPECT_EQ(Prompter().Texts(), std::vector<std::string>{"Unable to save searches.  " +
                                                           FilePath() + " may be read only."});
    // The old list can only survive this if the new one is not written over it in place.
    EXPECT_EQ(ReadFileBytes(FilePath()), before);
    EXPECT_EQ(CSavedSearches::LoadSearchDesc(), 0u);
    const QDir folder(QFileInfo(QString::fromStdString(FilePath())).absolutePath());
    // The exact list of files also rules out a half-written file left in the folder under another
    // name.
    EXPECT_EQ(folder.entryList(QDir::Files), QStringList{QStringLiteral("SearchStrings.lw5")});
}

// Permissions hold only for a user who is not root: run as one.
TEST(SavedSearchesAsOrdinaryUser, ReadOnlyAndLinkedFiles)
{
    // The DISABLED_ prefix keeps the tests it marks out of an ordinary run; the filter names them
    // here so that they run as another user. This test has a suite name of its own because
    // GoogleTest does not allow TEST and TEST_F in the same suite.
    EXPECT_EQ(RunAsOrdinaryUser("SavedSearchesTest.DISABLED_*"), "");
}

TEST_F(SavedSearchesTest, DISABLED_ReadOnlyFileStaysAsItIsAndALinkIsSavedThrough)
{
    // The superuser may write to a file whatever its mode, so as root the save below would not be
    // refused.
    ASSERT_NE(::geteuid(), 0u);
    CSavedSearches old;
    old.Add("lamp");
    ASSERT_TRUE(old.Save(FilePath()));
    const std::string before = ReadFileBytes(FilePath());
    // Only the file is made read-only; its folder stays writable. A new file could therefore still
    // be put in its place, so the save has to respect the mode of the file itself.
    ASSERT_EQ(::chmod(FilePath().c_str(), 0444), 0);

    CSavedSearches searches;
    searches.Add("radio");
    EXPECT_FALSE(searches.SaveOnClose(FilePath(), 0));
    EXPECT_EQ(Prompter().Texts().size(), 1u);
    EXPECT_EQ(ReadFileBytes(FilePath()), before);
    struct stat info;
    ASSERT_EQ(::stat(FilePath().c_str(), &info), 0);
    // The mask leaves out the bits for the kind of file, so just the permissions are compared.
    EXPECT_EQ(info.st_mode & 0777, 0444u);

    // The same file behind a link, writable again: saved through the link.
    const std::string target = Home() + "/elsewhere.lw5";
    ASSERT_EQ(::chmod(FilePath().c_str(), 0600), 0);
    // Moves the file away with its contents and puts a link to it in the old place.
    ASSERT_EQ(std::rename(FilePath().c_str(), target.c_str()), 0);
    ASSERT_EQ(::symlink(target.c_str(), FilePath().c_str()), 0);
    ASSERT_TRUE(searches.Save(FilePath()));
    // lstat looks at the link itself, where stat would follow it to the file. The save must not
    // have replaced the link by a plain file.
    ASSERT_EQ(::lstat(FilePath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    CSavedSearches again;
    // Read from the target directly, which shows that the new list arrived there.
    ASSERT_TRUE(again.Load(target));
    EXPECT_EQ(again.Strings(), std::vector<std::string>{"radio"});
}
