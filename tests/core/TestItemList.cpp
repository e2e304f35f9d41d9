/*
 * Checks how an item list stores, finds, orders, counts, queues and removes its items, and what it
 * tells the user when its data file is damaged or cannot be written. The fixture gives a test its
 * own home, a prompter that records messages, and a clock frozen at noon on 14 June 2009, which
 * decides the items that are already over. Items made by NewItem pass to a list that owns them. A
 * second list built in the same home plays the next start of the program: it shares nothing with
 * the first but the settings and the data file.
 */
#include "CArchive.h"
#include "CClock.h"
#include "CItem.h"
#include "CItemList.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "Fixtures.h"
#include "SettingsKeyAccess.h"

#include "CTempHome.h"

#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Each test has its own home: settings, data folder and prompter.
class ItemListTest : public ::testing::Test
{
protected:
    // The prompter and the clock are put in place before a test builds its list. ToUnixTime counts
    // seconds and the clock takes milliseconds; widening to 64 bits comes before the
    // multiplication because the product, over a million million, does not fit in 32 bits.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_prompter = std::make_shared<CScriptedPrompter>();
        CPrompter::Install(m_prompter);
        CClock::Freeze(static_cast<std::int64_t>(DateTime(2009, 6, 14, 12, 0, 0).ToUnixTime()) *
                       1000);
    }
    // The frozen clock is shared by the whole process, so without this a later test would still
    // see noon.
    void TearDown() override { CClock::UseSystem(); }

    std::string Home() const { return m_home.path().toStdString(); }

    // Returns a bare pointer that the caller must pass to a list's Add. The item number stays
    // unset here, so tests that need it rely on the list to work it out from the address.
    static CItem* NewItem(const std::string& url, const DateTime& end)
    {
        auto* item = new CItem;
        item->m_strUrl = url;
        item->m_dtEnd = end;
        return item;
    }

    CTempHome m_home;
    std::shared_ptr<CScriptedPrompter> m_prompter;
};

// Times on the day of the frozen clock: At(11) is an hour past, At(13) an hour ahead.
DateTime At(int hour, int minute = 0)
{
    return DateTime(2009, 6, 14, hour, minute, 0);
}
} // namespace

TEST_F(ItemListTest, DataFileLivesInTheDataFolderOrDataPath)
{
    {
        CItemList list;
        // With no DataPath in the settings the file goes under the home's data folder, in a
        // subfolder of its own.
        EXPECT_EQ(list.GetDataFilePath(), Home() + "/data/Lotwick/Lotwk.510");
        EXPECT_EQ(list.GetUserID(), "UserID");
    }
    {
        // Written where the list will look first: the machine-wide hive is
        // writable in the test's home.
        auto key = CreateSettingsKey();
        key->SetText("DataPath", Home() + "/elsewhere");
        key->SetText("UserID", "sniper");
        ASSERT_TRUE(key->Flush());
    }
    CItemList list;
    // DataPath stands for the whole folder: only the file name is added to it, without the Lotwick
    // subfolder of the default.
    EXPECT_EQ(list.GetDataFilePath(), Home() + "/elsewhere/Lotwk.510");
    EXPECT_EQ(list.GetUserID(), "sniper");
}

TEST_F(ItemListTest, ListSettingsAreSavedButDataPathNever)
{
    {
        CItemList list;
        list.SetUserID("me");
        // A plain field, so assigning it stores nothing by itself; the value reaches the settings
        // when the list is destroyed at the end of this scope.
        list.m_colors[CItemList::ExpiredColor] = 0x123456;
    }
    auto key = OpenSettingsKey();
    ASSERT_NE(key, nullptr);
    std::string userId;
    EXPECT_TRUE(key->QueryText("UserID", userId));
    EXPECT_EQ(userId, "me");
    // The colours are stored as one block of five 32-bit values. Only index 3 was changed above;
    // the values expected at 0, 1 and 4 are the defaults, which are written along with it.
    std::uint32_t colors[5] = {};
    EXPECT_TRUE(key->QueryBinary("Colors", colors, sizeof colors));
    EXPECT_EQ(colors[0], 0u);
    EXPECT_EQ(colors[1], 1u);
    EXPECT_EQ(colors[3], 0x123456u);
    EXPECT_EQ(colors[4], 0x606060u);
    // The list used its default folder, and must not leave that choice behind as if the user had
    // set it.
    EXPECT_EQ(key->QueryType("DataPath"), CSettingsKey::NoValue);
}

TEST_F(ItemListTest, EmptyListSavesAsFourZeroBytes)
{
    CItemList list;
    ASSERT_TRUE(list.Save());
    // The file starts with a 32-bit item count, and with no items nothing follows it.
    EXPECT_EQ(ReadFileBytes(list.GetDataFilePath()), std::string(4, '\0'));
    EXPECT_TRUE(m_prompter->Messages().empty());
}

TEST_F(ItemListTest, SaveAndLoadRoundTripRecomputesItemNumbers)
{
    {
        CItemList list;
        // The three addresses cover a plain item= parameter, the older form with QQ and Z in place
        // of & and =, and text without any number.
        list.Add(NewItem("http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=111", At(13)));
        list.Add(NewItem("http://cgi.ebay.com/x_W0QQitemZ222QQcmdZViewItem", At(14)));
        list.Add(NewItem("no number", At(15)));
        list.Items()[1]->m_strNotes = "bid late";
        ASSERT_TRUE(list.Save());
        const std::string bytes = ReadFileBytes(list.GetDataFilePath());
        // The count of three, low byte first.
        EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\x00\x00\x00", 4));
        // The first object carries its class, as in MFC archives: the new-class tag FFFF, schema
        // 1, name length 5, then the name, 2 + 2 + 2 + 5 = 11 bytes. The literal is split before
        // CItem because the C would otherwise be taken as another hex digit of \x00, and the
        // length is given because of the zero bytes.
        EXPECT_EQ(bytes.substr(4, 11), std::string("\xFF\xFF\x01\x00\x05\x00"
                                                   "CItem",
                                                   11));
    }
    CItemList list;
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(list.GetCount(), 3u);
    // Numbers are not part of the stored record, so these values show that Load derives them from
    // the addresses again; an address without a number gives 0.
    EXPECT_EQ(list.Items()[0]->m_dItemNumber, 111.0);
    EXPECT_EQ(list.Items()[1]->m_dItemNumber, 222.0);
    EXPECT_EQ(list.Items()[2]->m_dItemNumber, 0.0);
    EXPECT_EQ(list.Items()[1]->m_strNotes, "bid late");
    EXPECT_EQ(list.Items()[2]->m_dtEnd, At(15));
    EXPECT_TRUE(m_prompter->Messages().empty());
}

// A first start has no data file yet, so its absence counts as success and raises no message.
TEST_F(ItemListTest, MissingDataFileLoadsAnEmptyListSilently)
{
    CItemList list;
    EXPECT_TRUE(list.Load());
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_TRUE(m_prompter->Messages().empty());
}

// A damaged file keeps what was read, is kept as a copy, and the user is told.
TEST_F(ItemListTest, DamagedFileKeepsItemsReadAndACopy)
{
    std::string path;
    {
        CItemList list;
        list.Add(NewItem("http://a/?x&item=1", At(13)));
        list.Add(NewItem("http://a/?x&item=2", At(14)));
        ASSERT_TRUE(list.Save());
        path = list.GetDataFilePath();
    }
    std::string bytes = ReadFileBytes(path);
    // A record ends in three 32-bit marks, 12 bytes, so cutting 5 bytes leaves the second item
    // incomplete while the first stays whole. That is why one item is expected below.
    const std::string damaged = bytes.substr(0, bytes.size() - 5);
    WriteFileBytes(path, damaged);

    CItemList list;
    // Damage does not make Load fail: the list is usable with what was read, and the message alone
    // reports the loss.
    EXPECT_TRUE(list.Load());
    EXPECT_EQ(list.GetCount(), 1u);
    const auto texts = m_prompter->Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(path), std::string::npos) << texts[0];
    EXPECT_NE(texts[0].find(".damaged-"), std::string::npos) << texts[0];
    // Takes the copy's path out of the message: "kept as " is 8 characters long, and the path runs
    // from there up to the closing character, which is dropped where the copy is read.
    const std::string copy = texts[0].substr(texts[0].find("kept as ") + 8);
    EXPECT_EQ(ReadFileBytes(copy.substr(0, copy.size() - 1)), damaged);

    // Saving afterwards writes a sound file and leaves the copy alone.
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(ReadFileBytes(copy.substr(0, copy.size() - 1)), damaged);
}

// An archive may refer back to an object it already holds. Accepting that here would put one item
// into the list twice, and two owners would delete it twice, so the reference has to be treated as
// damage.
TEST_F(ItemListTest, RepeatedObjectInFileIsDamageNotADoubleOwner)
{
    std::string path;
    {
        CItemList list;
        list.Add(NewItem("http://a/?x&item=1", At(13)));
        ASSERT_TRUE(list.Save());
        path = list.GetDataFilePath();
    }
    std::string bytes = ReadFileBytes(path);
    // The count is stored low byte first, so changing byte 0 turns 1 into 2.
    bytes[0] = 2;                        // claims two items ...
    // Archive indexes start at 1 and the class takes the first, so the first item has index 2.
    bytes += std::string("\x02\x00", 2); // ... the second a reference to the first
    WriteFileBytes(path, bytes);

    CItemList list;
    EXPECT_TRUE(list.Load());
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(m_prompter->Messages().size(), 1u);
}

TEST_F(ItemListTest, UnwritableFolderShowsTheSaveMessageAndKeepsTheOldFile)
{
    CItemList list;
    list.Add(NewItem("http://a/?x&item=1", At(13)));
    ASSERT_TRUE(list.Save());
    const std::string before = ReadFileBytes(list.GetDataFilePath());

    // A folder that cannot be written even by the superuser: the data path
    // runs through a plain file.
    WriteFileBytes(Home() + "/plain", "x");
    {
        auto key = CreateSettingsKey();
        key->SetText("DataPath", Home() + "/plain/sub");
        ASSERT_TRUE(key->Flush());
    }
    // Built after the new DataPath was flushed, so it takes the blocked folder, while the earlier
    // list still names the old file. The last check relies on that difference.
    CItemList blocked;
    blocked.Add(NewItem("http://a/?x&item=2", At(13)));
    EXPECT_FALSE(blocked.Save());
    EXPECT_EQ(m_prompter->Texts(),
              std::vector<std::string>{"Unable to save items.  Lotwk.510 may be read only."});
    EXPECT_EQ(ReadFileBytes(list.GetDataFilePath()), before);
}

// A save that would write the bytes the file already holds writes nothing;
// any change to the list, or to the file by anybody else, is written.
TEST_F(ItemListTest, ASaveOfAnUnchangedListLeavesItsFileAlone)
{
    // The inode tells whether a save wrote: a save that writes puts a new file in place of the old
    // one, so the number changes, while a skipped save leaves it. Zero means the file is missing.
    const auto inodeOf = [](const std::string& path)
    {
        struct stat info = {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    CItemList list;
    CItem* item = NewItem("http://a/?x&item=1", At(13));
    list.Add(item);
    ASSERT_TRUE(list.Save());
    const std::string path = list.GetDataFilePath();
    const std::string first = ReadFileBytes(path);
    const ino_t written = inodeOf(path);
    ASSERT_NE(written, ino_t{0});

    ASSERT_TRUE(list.Save());
    EXPECT_EQ(inodeOf(path), written);

    // A change of the list.
    {
        // Item fields are changed under the list's lock, the same one an update run and the window
        // use to read them.
        std::lock_guard lock(list.Lock());
        item->m_strPrice = "$2.00";
    }
    ASSERT_TRUE(list.Save());
    EXPECT_NE(inodeOf(path), written);
    const std::string second = ReadFileBytes(path);
    EXPECT_NE(second, first);

    // Another list wrote the file, it was cut short in place, or removed:
    // this list's items are written again each time.
    {
        CItemList other;
        other.Add(NewItem("http://a/?x&item=2", At(14)));
        ASSERT_TRUE(other.Save());
    }
    // The items have not changed since the last save, but the file has. Comparing only with what
    // this list last wrote would skip the save and leave the other list's item in the file.
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(ReadFileBytes(path), second);
    WriteFileBytes(path, second.substr(0, second.size() - 1));
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(ReadFileBytes(path), second);
    ASSERT_EQ(std::remove(path.c_str()), 0);
    ASSERT_TRUE(list.Save());
    EXPECT_EQ(ReadFileBytes(path), second);
    EXPECT_TRUE(m_prompter->Texts().empty());
}

TEST_F(ItemListTest, FindByUrl)
{
    CItemList list;
    list.Add(NewItem("http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=123&rd=1", At(13)));
    list.Add(NewItem("http://cgi.ebay.com/no-number-a", At(13)));
    CItem* first = list.Items()[0].get();
    CItem* second = list.Items()[1].get();

    // When the address holds an item number, the number alone decides: another host and other
    // parameters still lead to the item.
    EXPECT_EQ(list.FindByUrl("http://other/?ViewItem&item=123&ssPageName=X"), first);
    EXPECT_EQ(list.FindByUrl("http://cgi.ebay.com/no-number-a"), second);
    // Without a number the whole text must match, including its case, as the next check shows.
    EXPECT_EQ(list.FindByUrl("http://cgi.ebay.com/no-number-b"), nullptr);
    EXPECT_EQ(list.FindByUrl("HTTP://cgi.ebay.com/no-number-a"), nullptr);
    EXPECT_EQ(list.FindByUrl("http://x/?ViewItem&item=124"), nullptr);
}

TEST_F(ItemListTest, FindByUrlFindsAnItemWhateverFormOfItsAddressIsPasted)
{
    CItemList list;
    list.Add(NewItem("https://www.ebay.com/itm/Brass-lamp/304733347369?hash=item46f3", At(13)));
    list.Add(NewItem("http://cgi.ebay.co.uk/ws/eBayISAPI.dll?ViewItem&item=110012345678", At(13)));
    CItem* current = list.Items()[0].get();
    CItem* classic = list.Items()[1].get();

    // The list holds the /itm/ form and is asked with the classic one; both give 304733347369.
    // Numbers of this size exceed 32 bits but are exact in the double that holds them.
    EXPECT_EQ(list.FindByUrl("http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=304733347369"),
              current);
    // Upper-case scheme and host, no title part and a fragment at the end make no difference to
    // the number.
    EXPECT_EQ(list.FindByUrl("HTTPS://WWW.EBAY.COM/itm/304733347369#desc"), current);
    EXPECT_EQ(list.FindByUrl("https://www.ebay.co.uk/itm/110012345678"), classic);
    EXPECT_EQ(list.FindByUrl("https://www.ebay.co.uk/itm/Lamp/110012345678?_trksid=p1"), classic);
    // One less in the last digit is another item, so a number kept with too little precision would
    // fail here.
    EXPECT_EQ(list.FindByUrl("https://www.ebay.com/itm/304733347368"), nullptr);
}

// The ended count is kept as items join, leave and are recomputed through
// the list, and always equals a count of the items' own ended states.
TEST_F(ItemListTest, TheEndedCountFollowsTheItems)
{
    CItemList list;
    // Counts afresh from the items, to compare with the total the list keeps.
    const auto counted = [&list]
    {
        int ended = 0;
        for (const auto& item : list.Items())
            ended += item->IsEnded() ? 1 : 0;
        return ended;
    };
    CItem* over = NewItem("over", At(11));
    // Works out the ended state before the item joins, so Add has to take it into the count by
    // itself.
    over->UpdateTimeLeft(DateTimeSpan());
    list.Add(over); // already ended when it joins
    CItem* soon = NewItem("soon", At(12, 30));
    list.Add(soon);
    list.Add(NewItem("later", At(15)));
    EXPECT_EQ(list.CountEnded(), 1);

    // A full recount must start from the present states, not add the ended item a second time.
    list.RecomputeAll(DateTimeSpan());
    EXPECT_EQ(list.CountEnded(), 1);
    // Half an hour on, the second ends; moved on again, it is open again.
    const DateTime now = DateTime::Now();
    // The time passed in is 12:31 and the item ends at 12:30, so it goes from open to ended and
    // the count from 1 to 2.
    list.UpdateTimeLeft(*soon, DateTimeSpan(), now + DateTimeSpan(0, 0, 31, 0));
    EXPECT_EQ(list.CountEnded(), 2);
    // The same call again changes no state, so the count must stay at 2; only a transition may
    // move it.
    list.UpdateTimeLeft(*soon, DateTimeSpan(), now + DateTimeSpan(0, 0, 31, 0));
    EXPECT_EQ(list.CountEnded(), 2);
    // Setting the field does not touch the count. The following UpdateTimeLeft sees 16:00 against
    // 12:31, reopens the item and takes it off the count.
    soon->m_dtEnd = At(16);
    list.UpdateTimeLeft(*soon, DateTimeSpan(), now + DateTimeSpan(0, 0, 31, 0));
    EXPECT_EQ(list.CountEnded(), 1);
    EXPECT_EQ(list.CountEnded(), counted());

    list.Remove(over);
    EXPECT_EQ(list.CountEnded(), 0);
    list.RemoveAll();
    EXPECT_EQ(list.CountEnded(), 0);
    list.Add(NewItem("again", At(9)));
    list.RecomputeAll(DateTimeSpan());
    EXPECT_EQ(list.CountEnded(), 1);
    EXPECT_EQ(list.CountEnded(), counted());
}

TEST_F(ItemListTest, NextToEndCountEndedAndSort)
{
    CItemList list;
    EXPECT_EQ(list.NextToEnd(), nullptr);
    list.Add(NewItem("a", At(15)));
    list.Add(NewItem("b", At(11))); // already over
    list.Add(NewItem("c", At(13)));
    list.Add(NewItem("d", At(13)));
    list.Add(NewItem("e", DateTime(2009, 6, 14, 12, 0, 0)));
    // Only the status changes; the stored number for 12:00 stays, and the sort below still uses
    // it.
    list.Items()[4]->m_dtEnd.SetStatus(DateTime::invalid);
    list.RecomputeAll(DateTimeSpan());

    // b is past its end, and e has no valid end time, which counts as ended.
    EXPECT_EQ(list.CountEnded(), 2);
    // Equal end times resolve to the item added first.
    EXPECT_EQ(list.NextToEnd(), list.Items()[2].get());

    // The vector starts with an entry in it, to show that the sort replaces the contents: had it
    // added to them, the text would have six letters.
    std::vector<CItem*> sorted{list.Items()[0].get()};
    list.SortByEndTime(sorted);
    std::string order;
    for (const CItem* item : sorted)
        order += item->m_strUrl;
    // Stored numbers decide, whatever the status; ties keep list order.
    EXPECT_EQ(order, "becda");
}

TEST_F(ItemListTest, SortIsStableOverManyEqualEndTimesAndPutsNoNumberLast)
{
    CItemList list;
    // Few distinct end times over many items, so most neighbours tie.
    std::uint32_t seed = 7;
    for (int i = 0; i < 3000; ++i)
    {
        // Unsigned arithmetic wraps on overflow, so the sequence is the same on each run. The
        // remainder by 7 below gives end hours from 10 to 16.
        seed = seed * 1103515245u + 12345u;
        list.Add(NewItem(std::to_string(i), At(10 + static_cast<int>((seed >> 16) % 7))));
    }
    // NaN compares false with everything, so a plain less-than would give the sort no consistent
    // order. Such items go to the end, in list order: 5 before 17.
    list.Items()[5]->m_dtEnd.m_dt = std::nan("");
    list.Items()[17]->m_dtEnd.m_dt = std::nan("");
    list.Items()[40]->m_dtEnd.SetStatus(DateTime::invalid); // its number still counts

    std::vector<CItem*> sorted;
    list.SortByEndTime(sorted);
    ASSERT_EQ(sorted.size(), 3000u);
    EXPECT_EQ(sorted[2998]->m_strUrl, "5");
    EXPECT_EQ(sorted[2999]->m_strUrl, "17");
    // Stops before the two NaN entries, for which neither comparison could hold. Each address is
    // the item's index in the list, so comparing the numbers checks that ties kept list order.
    for (std::size_t i = 1; i + 2 < sorted.size(); ++i)
    {
        const double a = sorted[i - 1]->m_dtEnd.m_dt;
        const double b = sorted[i]->m_dtEnd.m_dt;
        ASSERT_TRUE(a < b ||
                    (a == b && std::stoi(sorted[i - 1]->m_strUrl) < std::stoi(sorted[i]->m_strUrl)))
            << "at " << i;
    }
}

TEST_F(ItemListTest, ItemsWithoutAnEndDateAreOpenNeverNextAndSortLastInListOrder)
{
    CItemList list;
    list.Add(NewItem("n1", At(9)));
    // The item was given 9:00, which is past, yet without an end date it must count as open.
    list.Items()[0]->SetNoEnd();
    list.Add(NewItem("a", At(15)));
    list.Add(NewItem("n2", At(9)));
    list.Items()[2]->SetNoEnd();
    list.Add(NewItem("x", At(13)));
    list.Items()[3]->m_dtEnd.m_dt = std::nan("");
    list.Items()[3]->m_dtEnd.SetStatus(DateTime::invalid);
    list.Add(NewItem("b", At(11))); // already over
    list.RecomputeAll(DateTimeSpan());

    EXPECT_EQ(list.CountEnded(), 2); // b and x
    // b and x count as ended and the others have no end date, which leaves a.
    EXPECT_EQ(list.NextToEnd(), list.Items()[1].get());
    std::vector<CItem*> sorted;
    list.SortByEndTime(sorted);
    std::string order;
    for (const CItem* item : sorted)
        order += item->m_strUrl + " ";
    // Real end times come first, 11:00 then 15:00, then the item with no usable number, and last
    // those without an end date.
    EXPECT_EQ(order, "b a x n1 n2 ");

    // Only items without an end date: nothing is next to end.
    CItemList onlyOpen;
    onlyOpen.Add(NewItem("n", At(9)));
    onlyOpen.Items()[0]->SetNoEnd();
    onlyOpen.RecomputeAll(DateTimeSpan());
    EXPECT_EQ(onlyOpen.CountEnded(), 0);
    EXPECT_EQ(onlyOpen.NextToEnd(), nullptr);
}

TEST_F(ItemListTest, NoEndDateSurvivesTheDataFileAsANullEndTime)
{
    {
        CItemList list;
        list.Add(NewItem("https://www.ebay.com/itm/226771798286", At(9)));
        list.Items()[0]->SetNoEnd();
        list.Items()[0]->m_strBuyItNow = "EUR 3,500.00";
        list.Add(NewItem("classic", At(9)));
        // A counterpart to the item above: an invalid end time has to come back as ended, a null
        // one as open, so the stored status must keep them apart.
        list.Items()[1]->m_dtEnd.SetStatus(DateTime::invalid);
        ASSERT_TRUE(list.Save());
        // The record keeps its layout: status 2 and the double 0.0.
        const std::string bytes = ReadFileBytes(list.GetDataFilePath());
        // Four bytes of status and eight of the double, 12 in all; the length is passed because
        // the text contains zero bytes.
        const std::string nullEnd("\x02\0\0\0\0\0\0\0\0\0\0\0", 12);
        EXPECT_NE(bytes.find(nullEnd), std::string::npos);
    }
    CItemList list;
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(list.GetCount(), 2u);
    list.RecomputeAll(DateTimeSpan());
    const CItem& open = *list.Items()[0];
    EXPECT_TRUE(open.HasNoEnd());
    EXPECT_EQ(open.m_dtEnd.m_dt, 0.0);
    EXPECT_FALSE(open.IsEnded());
    EXPECT_EQ(open.m_strEnds, "Good 'Til Cancelled");
    EXPECT_TRUE(list.Items()[1]->IsEnded());
    // The first item is open but has no end, the second has ended, so there is no candidate.
    EXPECT_EQ(list.NextToEnd(), nullptr);
}

TEST_F(ItemListTest, RemovingManyTakesThemOffTheQueueAndSavesOnce)
{
    CItemList list;
    for (int i = 1; i <= 5; ++i)
        list.Add(NewItem("http://a/?x&item=" + std::to_string(i), At(13)));
    std::vector<CItem*> all;
    for (const auto& item : list.Items())
        all.push_back(item.get());
    for (CItem* item : all)
        list.Enqueue(item);

    CItem stranger;
    list.Remove(std::vector<CItem*>{&stranger});
    // Nothing has saved this list yet, so a missing file shows that removing an unknown item wrote
    // nothing.
    EXPECT_FALSE(::access(list.GetDataFilePath().c_str(), F_OK) == 0);

    // Mixes an unknown item and a repeated one into the request. Three distinct items leave, so
    // two of five remain, in their old order, in both list and queue.
    list.Remove(std::vector<CItem*>{all[0], all[2], &stranger, all[4], all[2]});
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.Items()[0].get(), all[1]);
    EXPECT_EQ(list.Items()[1].get(), all[3]);
    EXPECT_EQ(list.QueueLength(), 2u);
    // A removed item may be queued again once it is back in a list; the
    // ones left are still known to be queued.
    list.Enqueue(all[1]);
    EXPECT_EQ(list.QueueLength(), 2u);

    CItemList loaded;
    // No Save was called here, so finding two items shows that Remove stored the list itself.
    loaded.Load();
    EXPECT_EQ(loaded.GetCount(), 2u);
}

TEST_F(ItemListTest, RemoveTakesTheItemOffTheQueueAndSavesOnlyWhenListed)
{
    CItemList list;
    list.Add(NewItem("http://a/?x&item=1", At(13)));
    list.Add(NewItem("http://a/?x&item=2", At(14)));
    CItem* first = list.Items()[0].get();
    list.Enqueue(first);
    // Queued twice but held once: with the second item the length is 2, not 3.
    list.Enqueue(first);
    list.Enqueue(list.Items()[1].get());
    EXPECT_EQ(list.QueueLength(), 2u);

    CItem stranger;
    list.Remove(&stranger);
    EXPECT_FALSE(::access(list.GetDataFilePath().c_str(), F_OK) == 0);

    list.Remove(first);
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.QueueLength(), 1u);
    EXPECT_TRUE(::access(list.GetDataFilePath().c_str(), F_OK) == 0);
}

TEST_F(ItemListTest, DontUpdateItemsAreNeverQueued)
{
    CItemList list;
    list.Add(NewItem("http://a/?x&item=1", At(13)));
    // Enqueue itself turns such an item away, so callers need not check the mark first.
    list.Items()[0]->m_bDontUpdate = 1;
    list.Enqueue(list.Items()[0].get());
    EXPECT_EQ(list.QueueLength(), 0u);
}

TEST_F(ItemListTest, ClearMyItemFlagsAndEndTexts)
{
    CItemList list;
    list.Add(NewItem("a", At(19, 30)));
    list.Items()[0]->m_bMyItem = 1;
    list.ClearMyItemFlags();
    EXPECT_EQ(list.Items()[0]->m_bMyItem, 0);
    // The offset is subtracted from the end time: 19:30 less one hour is 18:30, shown on a 12-hour
    // clock.
    list.RefreshEndTexts(DateTimeSpan(0, 1, 0, 0));
    EXPECT_EQ(list.Items()[0]->m_strEnds, "Sun, Jun 14 06:30:00 PM");
}
