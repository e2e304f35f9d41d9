// The list window when the site answers with something other than the item's
// page: a paste adds nothing and says why in a box; an update run leaves the
// items as they were and says so once at its end, in a box after the Update
// command and in the status bar otherwise.
#include "ItemViewTestSupport.h"

#include "CSiteTable.h"

#include "CItemList.h"
#include "CommandIds.h"
#include "Fixtures.h"

#include <QApplication>
#include <QClipboard>

#include <filesystem>

namespace
{
using Blocking = CDemoSite::Blocking;

// The bracketed reason used where no HTTP status names the cause: the bot check, the challenge,
// the empty answer and the page of another item. Answers with status 403, 429 or 503 name that
// status instead.
const std::string general = "(it asked to check the browser, or it failed)";

class ItemViewBlockedSiteTest : public ItemViewTest
{
protected:
    // The order counts: the error page and the settings are in place before MakeView, and events
    // left over from making the view are handled before the test body starts.
    void SetUp() override
    {
        ItemViewTest::SetUp();
        // The clipboard is shared by the whole process, so text left there by an earlier test
        // would still be present.
        QGuiApplication::clipboard()->clear();
        // Without the shared fixtures the demo site keeps the error page body it has; the tests
        // still run, as they check the status and not the page text.
        if (SharedFixturesPresent())
            m_site.SetErrorPageBody(ReadFileBytes(
                SharedFixturePath("blocked/shokandon-sync_ebay_item_errorpage-2026.html")));
        StoreSettings([](CSettingsKey& key) { SetInt(key, "AutoPaste", 0); });
        MakeView();
        QCoreApplication::processEvents();
    }

    // A missing file reads as an empty string, so a comparison of before and after also notices a
    // file with content that was first written in between.
    std::string DataFile() const
    {
        const std::string& path = m_view->GetItemList().GetDataFilePath();
        return std::filesystem::exists(path) ? ReadFileBytes(path) : std::string();
    }

    std::string Listing(const std::string& title, CDemoSite::Layout layout)
    {
        CDemoSite::Item listing;
        listing.title = title;
        listing.layout = layout;
        return m_site.AddItem(CDemoSite::UnitedStates, listing);
    }

    // Three watched items, read while the site still answered.
    void WatchThree()
    {
        // One listing for each of three page layouts, so an update run later meets all three kinds
        // of item.
        for (const CDemoSite::Layout layout :
             {CDemoSite::Layout::Classic, CDemoSite::Layout::Modern, CDemoSite::Layout::Current})
        {
            QGuiApplication::clipboard()->setText(
                QString::fromStdString(Listing("Watched clock", layout)));
            View().PasteFromClipboard();
        }
        // A failed ASSERT returns from this helper only; the calling test would go on.
        ASSERT_EQ(View().GetItemList().GetCount(), 3u);
        ASSERT_TRUE(m_prompter->Texts().empty());
    }

    // One string per item, in list order, joining the three fields an update could change. They
    // are copies taken under the list's lock, so they can be compared after later runs.
    std::vector<std::string> Descriptions() const
    {
        std::vector<std::string> titles;
        std::lock_guard lock(m_view->GetItemList().Lock());
        for (const auto& item : m_view->GetItemList().Items())
            titles.push_back(item->m_strDescription + " " + item->m_strPrice + " " +
                             item->m_strEnds);
        return titles;
    }
};
} // namespace

// Two layouts times seven ways of blocking give fourteen pastes, and the item count has to stay at
// 0 through all of them.
TEST_F(ItemViewBlockedSiteTest, APasteTheSiteAnswersWithoutTheItemsPageAddsNothingAndSaysWhy)
{
    const struct
    {
        Blocking mode;
        std::string why;
    } cases[] = {
        {Blocking::BotCheck, general},
        {Blocking::Challenge, general},
        {Blocking::ErrorPage, "(HTTP status 403)"},
        {Blocking::TooManyRequests, "(HTTP status 429)"},
        {Blocking::Unavailable, "(HTTP status 503)"},
        {Blocking::Empty, general},
        {Blocking::OtherItem, general},
    };
    const std::string before = DataFile();
    for (const CDemoSite::Layout layout : {CDemoSite::Layout::Modern, CDemoSite::Layout::Current})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(CDemoSite::BlockingName(c.mode));
            m_site.SetBlocking(CDemoSite::allSites, c.mode);
            // The boxes are compared as a whole list below, so the one from the round before has
            // to go first.
            m_prompter->Clear();
            const std::string url = Listing("Pasted clock", layout);
            QGuiApplication::clipboard()->setText(QString::fromStdString(url));
            View().PasteFromClipboard();
            // Today's address is named in the form it would have been kept in.
            EXPECT_EQ(m_prompter->Texts(),
                      std::vector<std::string>{"The site did not send the item page " + c.why +
                                               "; " + CSiteTable::StoredItemUrl(url) +
                                               " was not added."});
            EXPECT_EQ(View().GetItemList().GetCount(), 0u);
            EXPECT_EQ(DataFile(), before);
            // The reason for a refused paste goes into the box alone; the last status text is an
            // empty one.
            EXPECT_EQ(m_frame.statusTexts.back(), QString());
        }

    // A listing that is gone is read as before.
    m_site.SetBlocking(CDemoSite::allSites, Blocking::Gone);
    m_prompter->Clear();
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(Listing("Gone clock", CDemoSite::Layout::Current)));
    View().PasteFromClipboard();
    EXPECT_TRUE(m_prompter->Texts().empty());
    // This paste does add an item, so "gone" counts as an answer about the item and not as a
    // refusal.
    ASSERT_EQ(View().GetItemList().GetCount(), 1u);
    EXPECT_EQ(View().GetItemList().Items()[0]->m_strDescription, "Item no longer available.");
}

TEST_F(ItemViewBlockedSiteTest, ABackgroundRunSaysSoOnceInTheStatusBar)
{
    WatchThree();
    const std::vector<std::string> before = Descriptions();
    m_site.SetBlocking(CDemoSite::allSites, Blocking::BotCheck);
    // Texts from the three pastes are dropped, so the count below covers this run alone.
    m_frame.statusTexts.clear();
    EXPECT_TRUE(View().OnCommand(ID_ITEM_UPDATE5));
    View().WaitForUpdates();
    // Waiting for the worker is not enough: events it has queued for this thread are handled here,
    // before the results are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(Descriptions(), before);
    EXPECT_TRUE(m_prompter->Texts().empty());
    const QString text = QString::fromStdString("The site did not send the item pages " + general +
                                                ": 3 items were left as they were.");
    ASSERT_FALSE(m_frame.statusTexts.empty());
    EXPECT_EQ(m_frame.statusTexts.back(), text);
    // Three items were refused, yet the text appears once: the run collects its refusals and
    // reports them together at the end.
    EXPECT_EQ(std::count(m_frame.statusTexts.begin(), m_frame.statusTexts.end(), text), 1);

    // One item, one status.
    m_site.SetBlocking(CDemoSite::allSites, Blocking::Unavailable);
    // A limit of one item gives the singular wording, "page" and "1 item was", where the run above
    // gave "pages" and "3 items were".
    View().UpdateOpenItems(1);
    View().WaitForUpdates();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_frame.statusTexts.back(),
              QStringLiteral(
                  "The site did not send the item page (HTTP status 503): 1 item was left as it "
                  "was."));
    EXPECT_EQ(Descriptions(), before);
    EXPECT_TRUE(m_prompter->Texts().empty());
}

TEST_F(ItemViewBlockedSiteTest, TheUpdateCommandShowsItInABox)
{
    WatchThree();
    const std::vector<std::string> before = Descriptions();
    m_site.SetBlocking(CDemoSite::allSites, Blocking::ErrorPage);
    // The pasted items must be listed as rows before SelectRows can pick them by number.
    View().RebuildList();
    SelectRows({0, 1, 2});
    EXPECT_TRUE(View().OnCommand(ID_ITEM_UPDATE));
    View().WaitForUpdates();
    QCoreApplication::processEvents();
    // Comparing the whole list of texts also proves that the three refusals made one box and not
    // three.
    EXPECT_EQ(m_prompter->Texts(),
              std::vector<std::string>{"The site did not send the item pages (HTTP status 403): "
                                       "3 items were left as they were."});
    EXPECT_EQ(Descriptions(), before);

    // The next run that meets no refusal says nothing, and reads the items.
    m_prompter->Clear();
    // The refusals of the last run must not carry over into this one, or a box would appear here
    // too.
    m_site.SetBlocking(CDemoSite::allSites, Blocking::None);
    SelectRows({0});
    EXPECT_TRUE(View().OnCommand(ID_ITEM_UPDATE));
    View().WaitForUpdates();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_prompter->Texts().empty());
}
