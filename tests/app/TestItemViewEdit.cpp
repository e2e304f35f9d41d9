// Adding items to the list window by paste, by the clipboard watch and by
// hand; editing items and their notes; the three settings dialogs as the
// window fills and applies them.
#include "ItemViewTestSupport.h"

#include "CColorsDlg.h"
#include "CConfigureDlg.h"
#include "CCountdowns.h"
#include "CHttpSession.h"
#include "CItemDlg.h"
#include "CItemList.h"
#include "CItemModel.h"
#include "CListClock.h"
#include "CNotesDlg.h"
#include "CSoundsDlg.h"
#include "CommandIds.h"
#include "Fixtures.h"
#include "KivoDisplay.h"
#include "SettingsKeyAccess.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <mutex>

namespace
{
// Three different paths, so that the recorded sounds tell which way a paste went: a new item, a
// text that cannot be used, or an item already listed.
const char* const goodWav = "/sounds/good.wav";
const char* const badWav = "/sounds/bad.wav";
const char* const existWav = "/sounds/exist.wav";

// The offset is stored as the raw bytes of a double counted in days, so -3600 seconds is kept as
// -1/24. If the value cannot be read, the expectation fails and the result is 0.
double StoredOffsetSeconds()
{
    double days = 0;
    auto key = OpenSettingsKey();
    EXPECT_TRUE(key && key->QueryBinary("TimeOffset", &days, sizeof days));
    return days * 86400.0;
}

// With automatic paste on, the window pastes as part of this call. Tests that use it check the
// list and the sounds straight afterwards, without running events.
void SetClipboard(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}
} // namespace

// Fixture for tests that change the list or the settings through the user's own ways in: the
// clipboard, commands and dialogs. Dialogs are not shown; a runner set beforehand fills each one
// in and answers it.
class ItemViewEditTest : public ItemViewTest
{
protected:
    void SetUp() override
    {
        ItemViewTest::SetUp();
        // The clipboard outlives a single test, so text left by an earlier one could otherwise be
        // taken for this test's own.
        QGuiApplication::clipboard()->clear();
    }

    // The returning user of the other tests, with the three paste sounds and
    // without automatic paste unless a test turns it on.
    void MakeQuietView(bool autoPaste = false)
    {
        StoreSettings(
            [autoPaste](CSettingsKey& key)
            {
                key.SetText("PasteWAVGood", goodWav);
                key.SetText("PasteWAVBad", badWav);
                key.SetText("PasteWAVExist", existWav);
                SetInt(key, "AutoPaste", autoPaste ? 1 : 0);
            });
        MakeView();
        // Past the start, when the window begins to follow the clipboard.
        QCoreApplication::processEvents();
    }

    // Lists an item on the United States demo site and returns its address, for tests that need a
    // page that can be fetched but do not care what it says. Nothing is added to the window's own
    // list.
    std::string ListedUrl(const std::string& url)
    {
        CDemoSite::Item listing;
        listing.title = url;
        return m_site.AddItem(CDemoSite::UnitedStates, listing);
    }

    // The data file's bytes; empty while there is none.
    std::string DataFile() const
    {
        const std::string& path = View().GetItemList().GetDataFilePath();
        return std::filesystem::exists(path) ? ReadFileBytes(path) : std::string();
    }

    std::size_t Count() const { return View().GetItemList().GetCount(); }

    // Being const, it lets the const helpers above reach the view.
    CItemView& View() const { return *m_view; }

    // Runs the dialog of this class: change edits it, then OK (or Cancel).
    template <class Dialog> void Answer(const std::function<void(Dialog&)>& change, bool ok = true)
    {
        View().SetDialogRunner(
            [this, change, ok](QDialog& dialog)
            {
                auto* typed = qobject_cast<Dialog*>(&dialog);
                EXPECT_NE(typed, nullptr);
                if (!typed)
                    return int(QDialog::Rejected);
                ++m_dialogsRun;
                if (change)
                    change(*typed);
                if (!ok)
                    return int(QDialog::Rejected);
                // Goes through the dialog's own OK handler instead of returning Accepted, so that
                // the handler's work is done. The dialog's result then decides what the window
                // sees.
                typed->OnOK();
                return typed->result();
            });
    }

    void AnswerItemDialog(const std::function<void(CItemDlg&)>& fill, bool ok = true)
    {
        Answer<CItemDlg>(fill, ok);
    }

    // Counts dialogs of the expected class, cancelled ones included, so a test can tell that a
    // command really opened one.
    int m_dialogsRun = 0;
};

// ---- paste ------------------------------------------------------------------------

TEST_F(ItemViewEditTest, PastingTextThatIsNoItemUrlOnlySoundsBad)
{
    MakeQuietView();
    const std::string before = DataFile();
    // Three ways to miss: no address at all, an item address on a foreign host, and the right host
    // with a scheme that is not for web pages.
    for (const std::string& text :
         {std::string("hello"),
          std::string("http://www.example.com/ws/eBayISAPI.dll?ViewItem&item=1"),
          "ftp://" + m_site.Host(0) + "/x"})
    {
        SetClipboard(text);
        View().OnCommand(ID_EDIT_PASTE);
    }
    EXPECT_EQ(m_sounds->Paths(), (std::vector<std::string>{badWav, badWav, badWav}));
    EXPECT_EQ(Count(), 0u);
    // Comparing the bytes shows that a refused paste did not write a changed data file either.
    EXPECT_EQ(DataFile(), before);

    // Empty or blank text does nothing at all; Paste is unavailable then.
    m_sounds->Clear();
    QGuiApplication::clipboard()->clear();
    QCoreApplication::processEvents();
    CCommandTarget::State state;
    ASSERT_TRUE(View().QueryCommand(ID_EDIT_PASTE, state));
    EXPECT_FALSE(state.enabled);
    // Blank text is not the same as bad text: not even the bad sound is expected. The method is
    // called directly, so the check does not depend on the command being available.
    SetClipboard("  \r\n");
    View().PasteFromClipboard();
    EXPECT_TRUE(m_sounds->Paths().empty());
    EXPECT_TRUE(m_prompter->Texts().empty());
}

TEST_F(ItemViewEditTest, PastingANewItemUrlFetchesItAndSelectsIt)
{
    MakeQuietView();
    // A second item makes the selection check below mean something: only the added row may be
    // selected, not whichever row there is.
    AddItem("Already here", 3600);
    Refresh();
    std::uint64_t number = 0;
    CDemoSite::Item listing;
    listing.title = "Carriage clock";
    listing.endsInSeconds = 7200;
    const std::string url = m_site.AddItem(CDemoSite::UnitedStates, listing, &number);

    // Copied with the line end a browser's address bar may add.
    SetClipboard(url + "\n");
    CCommandTarget::State state;
    ASSERT_TRUE(View().QueryCommand(ID_EDIT_PASTE, state));
    EXPECT_TRUE(state.enabled);
    View().OnCommand(ID_EDIT_PASTE);

    // Compares the whole request list, so it also shows that only one sound was asked for and that
    // it was asked for with CutOff.
    EXPECT_EQ(m_sounds->Requests(),
              (std::vector<CRecordingSoundPlayer::Request>{{goodWav, CSoundPlayer::CutOff}}));
    EXPECT_EQ(m_site.ItemRequestCount(CDemoSite::UnitedStates, number), 1);
    ASSERT_EQ(Count(), 2u);
    CItem* added = View().GetItemList().FindByUrl(url);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->m_strUrl, url);
    EXPECT_EQ(added->m_strDescription, "Carriage clock");
    EXPECT_EQ(added->m_strTimeLeft, "2h 0m 0s");
    EXPECT_FALSE(added->m_strEnds.empty());
    EXPECT_EQ(View().SelectedItems(), std::vector<CItem*>{added});
    EXPECT_EQ(View().FindRow(added) >= 0, true);
    // "Adding: ..." while the page was fetched, then nothing.
    ASSERT_GE(m_frame.statusTexts.size(), 2u);
    // The last text is the empty one that clears the status line, so the message with the address
    // is the one before it.
    EXPECT_EQ(m_frame.statusTexts[m_frame.statusTexts.size() - 2],
              QStringLiteral("Adding: ") + QString::fromStdString(url));
    EXPECT_EQ(m_frame.statusTexts.back(), QString());
    // Saved: a new window reads it back.
    DestroyView();
    MakeView();
    // The address is looked up in a list read from the data file, which shows that the paste saved
    // the item without a separate command.
    EXPECT_NE(View().GetItemList().FindByUrl(url), nullptr);
}

TEST_F(ItemViewEditTest, PastingTodaysItemAddressReadsItsPageInTheSitesClock)
{
    // The site's clock runs 90 s ahead: the page's end instant counts down
    // in that clock, as the classic end times do.
    m_site.SetClockSkew(CDemoSite::allSites, 90);
    MakeQuietView();
    ASSERT_EQ(View().GetTimeOffset().GetTotalSeconds(), 90.0);
    std::uint64_t number = 0;
    CDemoSite::Item listing;
    listing.title = "Lantern clock";
    listing.layout = CDemoSite::Layout::Current;
    listing.bids = 2;
    listing.endsInSeconds = 7200;
    const std::string url = m_site.AddItem(CDemoSite::UnitedKingdom, listing, &number);
    ASSERT_NE(url.find("/itm/Lantern-clock/"), std::string::npos);

    // The query and the fragment must not keep the address from being recognised. The item number,
    // taken from the path, is what identifies the listing.
    SetClipboard(url + "?hash=item1f#desc");
    View().PasteFromClipboard();
    EXPECT_EQ(m_sounds->Paths(), std::vector<std::string>{goodWav});
    ASSERT_EQ(Count(), 1u);
    CItem* added = View().GetItemList().Items().front().get();
    EXPECT_EQ(added->m_dItemNumber, static_cast<double>(number));
    EXPECT_EQ(added->m_strDescription, "Lantern clock");
    // The expected text is the site's price with its first six characters replaced by the single
    // byte A3, the pound sign in Latin-1.
    EXPECT_EQ(added->m_strPrice,
              m_site.GetItemState(CDemoSite::UnitedKingdom, number).price.replace(0, 6, "\xA3"));
    // Exactly 7200 seconds, although the two clocks differ by 90: the end and the present are both
    // taken in the site's clock, so the skew cancels out.
    EXPECT_EQ(added->m_strTimeLeft, "2h 0m 0s");
    EXPECT_EQ(added->m_strBidder, "");
    EXPECT_TRUE(m_prompter->Texts().empty());

    // The same listing by its bare secure address is the watched item: it is
    // found, not fetched again.
    SetClipboard("HTTPS://" + m_site.Host(CDemoSite::UnitedKingdom) + "/itm/" +
                 std::to_string(number));
    View().PasteFromClipboard();
    EXPECT_EQ(m_sounds->Paths(), (std::vector<std::string>{goodWav, existWav}));
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(m_site.ItemRequestCount(CDemoSite::UnitedKingdom, number), 1);
}

TEST_F(ItemViewEditTest, PastingAWatchedItemSelectsItsRow)
{
    MakeQuietView();
    std::uint64_t number = 0;
    CDemoSite::Item listing;
    listing.title = "Pocket watch";
    const std::string url = m_site.AddItem(CDemoSite::UnitedStates, listing, &number);
    // Added by hand with the address of a real listing, so the site has not been asked for this
    // page yet. A request count of 0 at the end then shows that the paste did not fetch it.
    auto* item = new CItem;
    item->m_strUrl = url;
    item->m_strDescription = "Pocket watch";
    item->m_dtEnd = DateTime::Now() + DateTimeSpan(1, 0, 0, 0);
    View().GetItemList().Add(item);
    AddItem("Other", 60);
    Refresh();
    // Selects the row that is not the watched item, whichever way the list is sorted. If the item
    // were selected already, the check after the paste would prove nothing.
    SelectRows({View().FindRow(item) == 0 ? 1 : 0});

    // The same item number behind other parameters.
    SetClipboard("http://" + m_site.Host(0) +
                 "/ws/eBayISAPI.dll?ViewItem&ssPageName=X&item=" + std::to_string(number));
    View().PasteFromClipboard();
    EXPECT_EQ(m_sounds->Paths(), std::vector<std::string>{existWav});
    EXPECT_EQ(View().SelectedItems(), std::vector<CItem*>{item});
    EXPECT_EQ(Count(), 2u);
    EXPECT_EQ(m_site.ItemRequestCount(CDemoSite::UnitedStates, number), 0);
    EXPECT_TRUE(m_prompter->Texts().empty());
}

TEST_F(ItemViewEditTest, AFailedFetchLeavesTheListAsItWas)
{
    MakeQuietView();
    const std::string before = DataFile();
    SetClipboard("http://" + m_site.Host(0) + "/bad/reset");
    View().PasteFromClipboard();
    // The good sound comes before the fetch; the fetch tells what failed.
    EXPECT_EQ(m_sounds->Paths(), std::vector<std::string>{goodWav});
    EXPECT_EQ(m_prompter->Texts().size(), 1u);
    EXPECT_EQ(Count(), 0u);
    // Nothing is added before the page has been read, so a failed fetch has nothing to take back
    // and the file keeps its bytes.
    EXPECT_EQ(DataFile(), before);
    EXPECT_EQ(m_frame.statusTexts.back(), QString());

    // A URL of 10,000 characters is fetched like any other; the server
    // answers 414 (address too long), which is no page of the item: nothing
    // is added and the box names the status and the whole address.
    m_prompter->Clear();
    const std::string longUrl =
        "http://" + m_site.Host(0) + "/ws/eBayISAPI.dll?ViewItem&item=" + std::string(10000, '9');
    SetClipboard(longUrl);
    View().PasteFromClipboard();
    EXPECT_EQ(Count(), 0u);
    EXPECT_EQ(DataFile(), before);
    EXPECT_EQ(m_prompter->Texts(),
              std::vector<std::string>{"The site did not send the item page (HTTP status 414); " +
                                       longUrl + " was not added."});
}

TEST_F(ItemViewEditTest, AutoPasteFollowsTheClipboardButNotWhatItHeldAtStart)
{
    const std::string first = ListedUrl("First");
    const std::string second = ListedUrl("Second");
    // Set before the window exists: a usable address, so only the rule about the clipboard's
    // content at the start keeps it out of the list.
    SetClipboard(first);
    MakeQuietView(true);
    EXPECT_EQ(Count(), 0u);
    EXPECT_TRUE(m_sounds->Paths().empty());

    // Copied again, the same URL is added; so is another.
    SetClipboard(first);
    EXPECT_EQ(Count(), 1u);
    SetClipboard(second);
    EXPECT_EQ(Count(), 2u);
    SetClipboard("not a url");
    EXPECT_EQ(Count(), 2u);
    EXPECT_EQ(m_sounds->Paths(), (std::vector<std::string>{goodWav, goodWav, badWav}));
    DestroyView();

    // Turned off, the clipboard is left alone.
    m_sounds->Clear();
    MakeQuietView(false);
    SetClipboard(ListedUrl("Third"));
    // Both items come back from the data file when the window is made again, so a count of 2 means
    // that the third address was not added.
    EXPECT_EQ(Count(), 2u);
    EXPECT_TRUE(m_sounds->Paths().empty());
}

TEST_F(ItemViewEditTest, TheFormsPeopleCopyAreOneItemOnTheSitesOwnHostName)
{
    // The United Kingdom's items live on a host name of their own, reached
    // on loopback through the session's resolve list.
    MakeQuietView();
    const std::string port = std::to_string(m_site.Port(CDemoSite::UnitedKingdom));
    {
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, CDemoSite::hostsKey);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->SetText("Site2.Current", "http://www.lotwick.test:" + port));
        ASSERT_TRUE(key->Flush());
    }
    // Each entry is host, port and address. It sends the made-up host name to the demo server on
    // this machine, so no name lookup is needed.
    CHttpSession::SetResolveList({"www.lotwick.test:" + port + ":127.0.0.1"});
    std::uint64_t number = 0;
    CDemoSite::Item listing;
    listing.title = "Carriage clock";
    listing.layout = CDemoSite::Layout::Current;
    m_site.AddItem(CDemoSite::UnitedKingdom, listing, &number);
    const std::string n = std::to_string(number);

    // Several difficulties in one text: words around the address, no scheme, the mobile host, a
    // title in the path, and a slash and full stop at the end.
    SetClipboard("Look what I found: m.lotwick.test:" + port + "/itm/Carriage-clock/" + n + "/.");
    View().PasteFromClipboard();
    // The list belongs to the session class and not to this window, so it is emptied before any
    // later test can inherit it. The remaining pastes need no connection, because they find the
    // item already listed.
    CHttpSession::SetResolveList({});
    ASSERT_EQ(Count(), 1u);
    CItem* added = View().GetItemList().Items().front().get();
    // The stored address is not the pasted one: the host becomes the site's www name, the title is
    // dropped and the scheme is filled in. Different spellings of one listing therefore meet in
    // the same item.
    EXPECT_EQ(added->m_strUrl, "http://www.lotwick.test:" + port + "/itm/" + n);
    EXPECT_EQ(added->m_strDescription, "Carriage clock");
    EXPECT_EQ(m_site.ItemRequestCount(CDemoSite::UnitedKingdom, number), 1);

    // Every other form finds it.
    for (const std::string& form : {"https://lotwick.test:" + port + "/itm/" + n,
                                    "www.lotwick.test.:" + port + "/itm/x/" + n + "?hash=1"})
    {
        SetClipboard(form);
        View().PasteFromClipboard();
    }
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(m_sounds->Paths(), (std::vector<std::string>{goodWav, existWav, existWav}));
    EXPECT_TRUE(m_prompter->Texts().empty());
}

TEST_F(ItemViewEditTest, ARefusedAddressOnTheSiteIsNamedOnlyWhenPastedByHand)
{
    // Automatic paste is on, so each text goes through both ways in: the copy itself and then the
    // Paste command.
    MakeQuietView(true);
    // The demo site's hosts take any path as a classic item page; today's
    // host of the United States is a name of its own here.
    {
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, CDemoSite::hostsKey);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->SetText("Site0.Current", "https://www.lotwick.test"));
        ASSERT_TRUE(key->Flush());
    }
    const std::string site = m_site.BaseUrl(CDemoSite::UnitedStates);
    const std::string search = "https://m.lotwick.test/sch/i.html?_nkw=brass+lamp";
    const struct
    {
        std::string text;
        bool named;
    } cases[] = {
        {"Have a look: " + search + ".", true},
        {"Two: " + site + "/itm/1 " + site + "/itm/2", true},
        {"https://example.com/itm/1", false},
        {"just words", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Copied: the clipboard watch pastes it and only sounds.
        m_prompter->Clear();
        m_sounds->Clear();
        // The watch pastes during this call. It may sound but not put up a box, since the user may
        // be copying for some other program.
        SetClipboard(c.text);
        EXPECT_EQ(m_sounds->Paths(), std::vector<std::string>{badWav});
        EXPECT_TRUE(m_prompter->Texts().empty());
        // Pasted by the Paste command (Ctrl+V): said, with the address.
        m_sounds->Clear();
        EXPECT_TRUE(View().OnCommand(ID_EDIT_PASTE));
        EXPECT_EQ(m_sounds->Paths(), std::vector<std::string>{badWav});
        if (c.named)
        {
            // For two addresses the message names the first. For the search it names the address
            // without the sentence's closing full stop.
            const std::string word = c.text.rfind("Two", 0) == 0 ? site + "/itm/1" : search;
            EXPECT_EQ(m_prompter->Texts(),
                      std::vector<std::string>{
                          "This address is not an item page Lotwick can watch: " + word});
        }
        else
        {
            EXPECT_TRUE(m_prompter->Texts().empty());
        }
    }
    EXPECT_EQ(Count(), 0u);
}

// ---- add, edit, notes -------------------------------------------------------------

TEST_F(ItemViewEditTest, AddAppendsTheTypedItemWithoutFetchingIt)
{
    MakeQuietView();
    const DateTime opened = DateTime::Now();
    AnswerItemDialog(
        [](CItemDlg& dialog)
        {
            // The host ends in .invalid, which never resolves, so an attempt to fetch the page
            // would fail. That no message appears at the end agrees with none being made.
            dialog.UrlEdit()->setText(
                QStringLiteral("http://example.invalid/ws/eBayISAPI.dll?ViewItem&item=4242"));
            dialog.DescriptionEdit()->setText(QStringLiteral("Typed in"));
            dialog.PriceEdit()->setText(QStringLiteral("$5.00"));
            dialog.MyItemBox()->setChecked(true);
        });
    // Moves the clock between the reading of opened and the command, so the expected end is opened
    // plus 5 seconds. The dialog's end field is left alone and keeps its starting value.
    CClock::Advance(5000);
    View().OnCommand(ID_ITEM_ADD);
    EXPECT_EQ(m_dialogsRun, 1);
    ASSERT_EQ(Count(), 1u);
    CItem* item = View().GetItemList().Items().front().get();
    EXPECT_EQ(item->m_strDescription, "Typed in");
    EXPECT_EQ(item->m_strPrice, "$5.00");
    EXPECT_EQ(item->m_bMyItem, 1);
    // The number is not typed anywhere; it is taken from the item parameter of the typed address.
    EXPECT_EQ(item->m_dItemNumber, 4242.0);
    // The moment the dialog opened, not the moment it closed.
    EXPECT_EQ(item->m_dtEnd, opened + DateTimeSpan(0, 0, 0, 5));
    EXPECT_EQ(View().SelectedItems(), std::vector<CItem*>{item});
    EXPECT_TRUE(m_prompter->Texts().empty());

    // The same URL again: the message, the first one selected, nothing added.
    SelectRows({});
    View().OnCommand(ID_ITEM_ADD);
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{"You are already watching this item."});
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(View().SelectedItems(), std::vector<CItem*>{item});
}

// Items are compared by address and both of these have an empty one, so the second counts as a
// duplicate whatever its description says.
TEST_F(ItemViewEditTest, TwoItemsWithoutUrlAreTheSameItem)
{
    MakeQuietView();
    AnswerItemDialog([](CItemDlg& dialog)
                     { dialog.DescriptionEdit()->setText(QStringLiteral("No URL")); });
    View().AddItem();
    ASSERT_EQ(Count(), 1u);
    View().AddItem();
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{"You are already watching this item."});
    EXPECT_EQ(m_prompter->Messages().back().icon, CPrompter::NoIcon);
}

TEST_F(ItemViewEditTest, CancelChangesAndSavesNothing)
{
    MakeQuietView();
    CItem* item = AddItem("Original", 3600);
    item->m_strNotes = "old notes";
    // Saved here so that the file already holds the old notes. The comparison at the end would
    // otherwise start from an outdated file.
    ASSERT_TRUE(View().GetItemList().Save());
    Refresh();
    const std::string before = DataFile();

    AnswerItemDialog([](CItemDlg& dialog)
                     { dialog.DescriptionEdit()->setText(QStringLiteral("Changed")); },
                     false);
    View().AddItem();
    SelectRows({0});
    View().OnCommand(ID_ITEM_EDIT);
    // Two, for the add and the edit. The notes dialog has a runner of its own below, which does
    // not count.
    EXPECT_EQ(m_dialogsRun, 2);
    View().SetDialogRunner(
        [](QDialog& dialog)
        {
            // The text is changed before the dialog is rejected, so the test fails if the notes
            // are taken over without an OK.
            qobject_cast<CNotesDlg*>(&dialog)->NotesEdit()->setPlainText(QStringLiteral("new"));
            return int(QDialog::Rejected);
        });
    View().OnCommand(ID_ITEM_NOTES);

    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(item->m_strDescription, "Original");
    EXPECT_EQ(item->m_strNotes, "old notes");
    EXPECT_EQ(DataFile(), before);
}

TEST_F(ItemViewEditTest, EditAndNotesSaveWhatWasTyped)
{
    MakeQuietView();
    CItem* item = AddItem("Original", 3600);
    Refresh();
    SelectRows({0});
    AnswerItemDialog(
        [](CItemDlg& dialog)
        {
            dialog.DescriptionEdit()->setText(QStringLiteral("Edited"));
            dialog.DontUpdateBox()->setChecked(true);
        });
    View().OnCommand(ID_ITEM_EDIT);
    EXPECT_EQ(item->m_strDescription, "Edited");
    EXPECT_EQ(item->m_bDontUpdate, 1);
    // Asks the model as well as the item, so a cell text that was not brought up to date after the
    // edit would show.
    EXPECT_EQ(View().Model()->CellText(*item, CItemView::ColDescription), QStringLiteral("Edited"));

    View().SetDialogRunner(
        [](QDialog& dialog)
        {
            auto* notes = qobject_cast<CNotesDlg*>(&dialog);
            EXPECT_NE(notes, nullptr);
            notes->NotesEdit()->setPlainText(QStringLiteral("Bid at the last minute"));
            notes->OnOK();
            return notes->result();
        });
    // The rebuild after the edit took the selection with it.
    SelectRows({0});
    View().OnCommand(ID_ITEM_NOTES);
    EXPECT_EQ(item->m_strNotes, "Bid at the last minute");

    // Both were saved.
    DestroyView();
    MakeView();
    // Stops the test when the item was not read back, as the next line takes the first element
    // without looking.
    ASSERT_EQ(View().GetItemList().GetCount(), 1u);
    const CItem& read = *View().GetItemList().Items().front();
    EXPECT_EQ(read.m_strDescription, "Edited");
    EXPECT_EQ(read.m_strNotes, "Bid at the last minute");
}

// ---- settings dialogs -------------------------------------------------------------

using ItemViewSettingsTest = ItemViewEditTest;

TEST_F(ItemViewSettingsTest, ConfigureWithoutChangesSettlesAStoredDigitHeight)
{
    // 65 is none of the heights the dialog offers. The window uses it as stored, but the dialog
    // can only show one of its own buttons, here the one for 80, and OK then stores that height.
    StoreSettings([](CSettingsKey& key) { SetInt(key, "DigitHeight", 65); });
    MakeView();
    EXPECT_EQ(View().Countdowns().LargeTimeBar()->m_nDigitHeight, 65);
    bool mediumShown = false;
    Answer<CConfigureDlg>([&](CConfigureDlg& dialog)
                          { mediumShown = dialog.DigitButton(1)->isChecked(); });
    View().OnCommand(ID_TOOLS_CONFIGURE);
    EXPECT_EQ(m_dialogsRun, 1);
    EXPECT_TRUE(mediumShown);
    EXPECT_EQ(View().GetSettings().m_nDigitHeight, 80);
    EXPECT_EQ(View().Countdowns().LargeTimeBar()->m_nDigitHeight, 80);
    EXPECT_EQ(View().Countdowns().LargeTimeBar()->m_nDigitWidth, 48);
}

TEST_F(ItemViewSettingsTest, ConfigureAppliesWhatWasChosen)
{
    StoreSettings();
    MakeView();
    CItem* mine = AddItem("Mine", 3600);
    mine->m_bMyItem = 1;
    Refresh();
    Answer<CConfigureDlg>(
        [](CConfigureDlg& dialog)
        {
            dialog.UserIdEdit()->setText(QStringLiteral("new_user"));
            dialog.DigitButton(3)->setChecked(true);
            // Uses click because that is what emits the button's clicked signal; setChecked would
            // only emit toggled. The alarm is off at first, so one click turns it on.
            dialog.AlarmBox()->click();
            dialog.AutoPasteBox()->setChecked(false);
            // Hide the Seller column.
            dialog.ColumnList()->item(CItemView::ColSeller)->setSelected(false);
        });
    View().Configure();
    EXPECT_EQ(View().GetItemList().GetUserID(), "new_user");
    // A new user ID clears the mark, since it was set for the former user.
    EXPECT_EQ(mine->m_bMyItem, 0);
    EXPECT_EQ(View().GetSettings().m_nDigitHeight, 140);
    EXPECT_EQ(View().Countdowns().LargeTimeBar()->m_nDigitHeight, 140);
    EXPECT_EQ(View().GetSettings().m_bUseAlarm, 1);
    EXPECT_EQ(View().GetSettings().m_bAutoPaste, 0);
    EXPECT_EQ(View().GetColumnWidth(CItemView::ColSeller), 0);
    EXPECT_GT(View().GetColumnWidth(CItemView::ColBidder), 0);
    // Can be compared exactly because the test's clock does not run by itself. OK makes the next
    // automatic update due at once.
    EXPECT_EQ(View().Clock().GetNextAutoUpdate(), DateTime::Now());

    // The same user ID again leaves the marks alone; Cancel changes nothing.
    mine->m_bMyItem = 1;
    Answer<CConfigureDlg>({});
    View().Configure();
    EXPECT_EQ(mine->m_bMyItem, 1);
    Answer<CConfigureDlg>([](CConfigureDlg& dialog)
                          { dialog.UserIdEdit()->setText(QStringLiteral("someone_else")); },
                          false);
    View().Configure();
    EXPECT_EQ(View().GetItemList().GetUserID(), "new_user");
    EXPECT_EQ(mine->m_bMyItem, 1);
}

// Configure opens on the settings as they stand, with the table's defaults
// for those never stored, and OK without changes keeps every one of them.
TEST_F(ItemViewSettingsTest, ConfigureOpensOnTheSettingsAndOkKeepsThem)
{
    StoreSettings(); // stores UpdateEndedOnStart 0, leaves AutoPaste at its default
    MakeView();
    // A copy and not a reference: the dialog's OK changes the settings in place, and a reference
    // would then compare them with themselves.
    const CProgramSettings before = View().GetSettings();
    ASSERT_EQ(before.m_bAutoPaste, CProgramSettings().m_bAutoPaste);
    ASSERT_EQ(before.m_bUpdateEndedOnStart, 0);
    // Both flags start at the opposite of what is expected, so they can only come out right if the
    // dialog really ran and set them.
    bool autoPasteShown = false;
    bool updateEndedShown = true;
    Answer<CConfigureDlg>(
        [&](CConfigureDlg& dialog)
        {
            autoPasteShown = dialog.AutoPasteBox()->isChecked();
            updateEndedShown = dialog.UpdateEndedBox()->isChecked();
        });
    View().Configure();
    EXPECT_EQ(m_dialogsRun, 1);
    EXPECT_TRUE(autoPasteShown);
    EXPECT_FALSE(updateEndedShown);
    const CProgramSettings& after = View().GetSettings();
    EXPECT_EQ(after.m_bAutoPaste, before.m_bAutoPaste);
    EXPECT_EQ(after.m_bUpdateEndedOnStart, before.m_bUpdateEndedOnStart);
    EXPECT_EQ(after.m_bUpdateOpenOnStart, before.m_bUpdateOpenOnStart);
    EXPECT_EQ(after.m_bUpdateEndedItem, before.m_bUpdateEndedItem);
    EXPECT_EQ(after.m_bMinimizeToTimer, before.m_bMinimizeToTimer);
    EXPECT_EQ(after.m_bDesktopNotifications, before.m_bDesktopNotifications);
    EXPECT_EQ(after.m_bTrayIcon, before.m_bTrayIcon);
    EXPECT_EQ(after.m_bAutoUpdate, before.m_bAutoUpdate);
    EXPECT_EQ(after.m_nAutoCount, before.m_nAutoCount);
    EXPECT_EQ(after.m_nAutoTime, before.m_nAutoTime);
    EXPECT_EQ(after.m_bUseAlarm, before.m_bUseAlarm);
    EXPECT_EQ(after.m_dAlarmTime, before.m_dAlarmTime);
    EXPECT_EQ(after.m_strAlarmWAV, before.m_strAlarmWAV);
    EXPECT_EQ(after.m_nDigitHeight, before.m_nDigitHeight);
    EXPECT_EQ(after.m_nSite, before.m_nSite);
}

TEST_F(ItemViewSettingsTest, ChangingTheSiteSynchronisesAgain)
{
    m_site.SetClockSkew(CDemoSite::UnitedKingdom, 42);
    StoreSettings();
    MakeView();
    EXPECT_EQ(View().GetTimeSync().GetSite(), CDemoSite::UnitedStates);
    Answer<CConfigureDlg>(
        [](CConfigureDlg& dialog)
        {
            // An offset picked in the same dialog is replaced by the new site's.
            dialog.SetTimePicker(
                [](double* value, int, int)
                {
                    *value = -3600;
                    return 1;
                });
            dialog.OnBrowseOffset();
            QComboBox* sites = dialog.SiteCombo();
            sites->setCurrentIndex(sites->findText(QStringLiteral("United Kingdom")));
        });
    View().Configure();
    EXPECT_EQ(View().GetTimeSync().GetSite(), CDemoSite::UnitedKingdom);
    EXPECT_EQ(View().GetSettings().m_nSite, CDemoSite::UnitedKingdom);
    EXPECT_NEAR(View().GetTimeOffset().GetTotalSeconds(), 42.0, 1.0);
    // Exactly one request for the time shows that the new offset came from the new site and that
    // it was asked only once.
    EXPECT_EQ(m_site.RequestCount(CDemoSite::UnitedKingdom, CDemoSite::timePath), 1);

    // The offset alone is kept as picked.
    Answer<CConfigureDlg>(
        [](CConfigureDlg& dialog)
        {
            dialog.SetTimePicker(
                [](double* value, int, int)
                {
                    *value = -3600;
                    return 1;
                });
            dialog.OnBrowseOffset();
        });
    View().Configure();
    // The site is the same as before this time, so no new time is fetched that would replace the
    // picked offset.
    EXPECT_DOUBLE_EQ(View().GetTimeOffset().GetTotalSeconds(), -3600.0);
    DestroyView();
    // Read only after the window is gone, when the offset must have been stored. The detour
    // through days, -3600 / 86400 and back, can round, so the comparison allows for that.
    EXPECT_DOUBLE_EQ(StoredOffsetSeconds(), -3600.0);
}

TEST_F(ItemViewSettingsTest, FontAndColorsApplyToTheList)
{
    StoreSettings();
    MakeView();
    Answer<CColorsDlg>(
        [](CColorsDlg& dialog)
        {
            dialog.SetColorPicker(
                [](std::uint32_t* color)
                {
                    *color = 0x00203040; // RGB(0x40, 0x30, 0x20)
                    return 1;
                });
            dialog.OnBackground();
            dialog.SetFontPicker(
                [](LogFont* font, int, int)
                {
                    // A negative height gives the size of the characters in pixels, so -20 becomes
                    // a pixel size of 20 in the list's font.
                    font->height = -20;
                    return 1;
                });
            dialog.OnFont();
            // The number of the button is the value stored under ShortChannel.
            dialog.ShortButton(2)->setChecked(true);
        });
    View().OnCommand(ID_TOOLS_FONT_COLORS);
    const CItemList& list = View().GetItemList();
    EXPECT_EQ(list.m_colors[CItemList::BackgroundColor], 0x00203040u);
    EXPECT_EQ(list.m_colors[CItemList::ShortChannel], 2u);
    EXPECT_EQ(View().GetSettings().m_lfFont.height, -20);
    EXPECT_EQ(View().ListControl()->font().pixelSize(), 20);
    EXPECT_EQ(View().ListControl()->viewport()->palette().color(QPalette::Base),
              QColor(0x40, 0x30, 0x20));

    // Cancel leaves everything as it was.
    Answer<CColorsDlg>(
        [](CColorsDlg& dialog)
        {
            dialog.SetColorPicker(
                [](std::uint32_t* color)
                {
                    *color = 0x00FFFFFF;
                    return 1;
                });
            dialog.OnBackground();
        },
        false);
    View().FontAndColors();
    // White was picked in the dialog before Cancel, so the old value shows that a picked colour
    // stays in the dialog until OK.
    EXPECT_EQ(list.m_colors[CItemList::BackgroundColor], 0x00203040u);
}

TEST_F(ItemViewSettingsTest, SoundsAreTakenOnOkOnly)
{
    MakeQuietView();
    Answer<CSoundsDlg>(
        [](CSoundsDlg& dialog)
        { dialog.Edit(CSoundsDlg::BadField)->setText(QStringLiteral("/x/bad.wav")); },
        false);
    View().OnCommand(ID_TOOLS_SOUNDS);
    // The field was changed before Cancel, and the setting still holds the path from the start.
    EXPECT_EQ(View().GetSettings().m_strPasteWAVBad, badWav);
    Answer<CSoundsDlg>(
        [](CSoundsDlg& dialog)
        { dialog.Edit(CSoundsDlg::BadField)->setText(QStringLiteral("/x/bad.wav")); });
    View().OnCommand(ID_TOOLS_SOUNDS);
    EXPECT_EQ(View().GetSettings().m_strPasteWAVBad, "/x/bad.wav");
    EXPECT_EQ(View().GetSettings().m_strPasteWAVGood, goodWav);
    // Automatic paste is off in this window, so copying does nothing by itself. The one recorded
    // sound comes from the paste below and shows that the new path is used without a restart.
    SetClipboard("nonsense");
    View().PasteFromClipboard();
    EXPECT_EQ(m_sounds->Paths(), std::vector<std::string>{"/x/bad.wav"});
}
