// What the site sends instead of an item page: the marks, each kind of
// answer as the fetch sees it over real HTTP, and the texts the user reads.
#include "CDemoSite.h"
#include "CItem.h"
#include "CPageRefusal.h"
#include "CScriptedPrompter.h"
#include "CSiteConnection.h"
#include "DemoPages.h"
#include "FetchPage.h"
#include "Fixtures.h"
#include "SiteAnswers.h"

#include "CTempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Blocking = CDemoSite::Blocking;
using Kind = CPageRefusal::Kind;

// Belongs to the shared fixtures, which may be absent: one test requires them, while the test over
// HTTP then keeps the demo site's own error page.
const std::string errorPageFixture = "blocked/shokandon-sync_ebay_item_errorpage-2026.html";

// The detail is left as it is by default; a test that needs one sets it afterwards. The address is
// the same for each refusal, as the messages for the user do not show it.
CPageRefusal Refused(Kind kind, long status)
{
    CPageRefusal r;
    r.kind = kind;
    r.status = status;
    r.url = "https://www.ebay.com/itm/1";
    return r;
}
} // namespace

TEST(SiteAnswersTest, TheMarksOfTheBrowserCheckAndTheErrorPage)
{
    // 70 KB of filler puts the text behind it beyond the stretch of the page in which a mark
    // counts.
    const std::string farDown(70 * 1024, 'x');
    // A title has to match as a whole, but the case of its tag and the spaces around the text do
    // not matter. An empty body has no mark either: it is the fetch, not MarkedKind, that reports
    // an empty page.
    const struct
    {
        std::string body;
        Kind kind;
    } cases[] = {
        {demosite::BotCheckPage(), Kind::BotCheck},
        {"<html><head><TITLE> Pardon Our Interruption... </TITLE></head></html>", Kind::BotCheck},
        {"<p>Checking your browser before you access eBay.</p>", Kind::BotCheck},
        {demosite::SiteErrorPage(), Kind::ErrorPage},
        {"<title>Error Page | eBay</title>", Kind::ErrorPage},
        // Items may be called anything; only the whole title is the mark.
        {"<title>Pardon Our Interruption: a novel | eBay</title>", Kind::None},
        {"<title>Error Page | eBay collectors' guide | eBay</title>", Kind::None},
        // The mark text in a seller's description far down a page.
        {"<title>Old clock</title>" + farDown + "Checking your browser before you access eBay.",
         Kind::None},
        {"<title>Old clock | eBay</title>", Kind::None},
        {"", Kind::None},
    };
    for (const auto& c : cases)
    {
        // Cuts the trace short, as one of the bodies is over 70 KB long.
        SCOPED_TRACE(c.body.substr(0, 80));
        EXPECT_EQ(MarkedKind(c.body), c.kind);
    }
}

TEST(SiteAnswersTest, TheSitesOwnErrorPageOf2026CarriesItsMark)
{
    REQUIRE_SHARED_FIXTURES();
    EXPECT_EQ(MarkedKind(ReadFileBytes(SharedFixturePath(errorPageFixture))), Kind::ErrorPage);
}

TEST(SiteAnswersTest, TheTextsOfARunAndOfAPaste)
{
    // The wording used when there is no single error status to name.
    const std::string general = "(it asked to check the browser, or it failed)";
    // The status is named when the refusals are error pages or error statuses and agree on one
    // number: three with 403 give HTTP status 403. With 429 and 503 together, or with a browser
    // check among them, the general wording takes its place. One refusal gives the singular text,
    // several the plural, and none no text at all.
    const struct
    {
        std::vector<CPageRefusal> refusals;
        std::string text;
    } cases[] = {
        {{}, ""},
        {{Refused(Kind::ErrorStatus, 503)},
         "The site did not send the item page (HTTP status 503): 1 item was left as it was."},
        {{Refused(Kind::BotCheck, 200)},
         "The site did not send the item page " + general + ": 1 item was left as it was."},
        {{Refused(Kind::EmptyPage, 200)},
         "The site did not send the item page " + general + ": 1 item was left as it was."},
        {{Refused(Kind::ErrorPage, 403), Refused(Kind::ErrorStatus, 403),
          Refused(Kind::ErrorPage, 403)},
         "The site did not send the item pages (HTTP status 403): 3 items were left as they "
         "were."},
        {{Refused(Kind::ErrorStatus, 429), Refused(Kind::ErrorStatus, 503)},
         "The site did not send the item pages " + general + ": 2 items were left as they were."},
        // A browser check among them, even one sent with an error status.
        {{Refused(Kind::ErrorStatus, 403), Refused(Kind::BotCheck, 403)},
         "The site did not send the item pages " + general + ": 2 items were left as they were."},
        {{Refused(Kind::OtherItem, 200), Refused(Kind::OtherItem, 200)},
         "The site did not send the item pages " + general + ": 2 items were left as they were."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RefusedRunMessage(c.refusals), c.text);

    // The pasted address holds a %s and must come out unchanged, so it may not end up being filled
    // in as part of a message pattern.
    const std::string pasted = "https://www.ebay.com/itm/1?q=%s";
    EXPECT_EQ(RefusedPasteMessage(Refused(Kind::ErrorPage, 403), pasted),
              "The site did not send the item page (HTTP status 403); " + pasted +
                  " was not added.");
    // The last of these has an error status, yet the general wording is used: that it is a browser
    // check outweighs its 403.
    for (const CPageRefusal& r : {Refused(Kind::BotCheckAddress, 200),
                                  Refused(Kind::EmptyPage, 200), Refused(Kind::BotCheck, 403)})
        EXPECT_EQ(RefusedPasteMessage(r, pasted), "The site did not send the item page " + general +
                                                      "; " + pasted + " was not added.");

    // Describe names what the user's messages leave out: the refused address, the status even when
    // it is 200, and in brackets the detail, here the address redirected to.
    CPageRefusal challenge = Refused(Kind::BotCheckAddress, 200);
    challenge.detail = "https://www.ebay.com/splashui/challenge?ap=1";
    EXPECT_EQ(challenge.Describe(),
              "https://www.ebay.com/itm/1: HTTP status 200, a redirect to the site's browser "
              "check (https://www.ebay.com/splashui/challenge?ap=1)");
}

// Every kind of answer over real HTTP, for an item of each layout: what the
// fetch returns, and what the connection makes of the page it returned.
TEST(SiteAnswersTest, EachKindOfAnswerAsTheFetchAndTheConnectionSeeIt)
{
    // Comes before the site, whose host settings are written further down, so that they go into
    // this temporary home.
    const CTempHome home;
    auto prompter = std::make_shared<CScriptedPrompter>();
    CPrompter::Install(prompter);
    CDemoSite site;
    CDemoSite::Options options;
    options.sampleItems = false;
    ASSERT_TRUE(site.Start(options));
    ASSERT_TRUE(site.WriteHostSettings());
    // With the shared fixtures present, the stored error page is served, so its mark is tested
    // over HTTP as well.
    if (SharedFixturesPresent())
        site.SetErrorPageBody(ReadFileBytes(SharedFixturePath(errorPageFixture)));

    const struct
    {
        Blocking mode;
        Kind kind; // None: a page comes back
        // Checked for refusals only; the 0 in the last two rows is not compared with anything.
        long status;
    } cases[] = {
        {Blocking::BotCheck, Kind::BotCheck, 200},
        {Blocking::Challenge, Kind::BotCheckAddress, 200},
        {Blocking::ErrorPage, Kind::ErrorPage, 403},
        {Blocking::TooManyRequests, Kind::ErrorStatus, 429},
        {Blocking::Unavailable, Kind::ErrorStatus, 503},
        {Blocking::Empty, Kind::EmptyPage, 200},
        {Blocking::OtherItem, Kind::None, 0},
        {Blocking::Gone, Kind::None, 0},
    };
    for (const CDemoSite::Layout layout :
         {CDemoSite::Layout::Classic, CDemoSite::Layout::Modern, CDemoSite::Layout::Current})
    {
        CDemoSite::Item listing;
        listing.title = "Brass lamp";
        listing.layout = layout;
        // Each layout has an item and an address of its own, and each kind of answer is then tried
        // on that same address.
        const std::string url = site.AddItem(CDemoSite::UnitedStates, listing);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(CDemoSite::BlockingName(c.mode)) + " " + url);
            site.SetBlocking(CDemoSite::allSites, c.mode);
            CPageRefusal refusal;
            std::unique_ptr<char[]> page = FetchPage(url, &refusal);
            EXPECT_EQ(refusal.kind, c.kind);
            if (c.kind != Kind::None)
            {
                // A refusal and a page exclude each other: whoever gets a null page finds the
                // reason in the refusal.
                EXPECT_EQ(page, nullptr);
                EXPECT_EQ(refusal.status, c.status);
                EXPECT_EQ(refusal.url, url);
                if (c.kind == Kind::BotCheckAddress)
                {
                    // The detail must begin with the address of the check. The comparison stops at
                    // the http of the ru parameter, as what follows is different for each item.
                    EXPECT_EQ(refusal.detail.find(site.BaseUrl(0) +
                                                  "/splashui/challenge?ap=1&appName=orch&ru=http"),
                              0u)
                        << refusal.detail;
                }
                continue;
            }
            // For another item's page and for a listing that is gone, the fetch sees nothing
            // wrong. Telling them from the item's own page is left to ReadItemPage, which is why
            // both come this far.
            ASSERT_NE(page, nullptr);
            CItem item;
            item.m_strUrl = url;
            // Has to follow the setting of the address. The item's number must be known before
            // ReadItemPage, which checks the page against it.
            item.ComputeItemNumber();
            // A value that no page contains, so it shows afterwards whether the reading has
            // touched the item.
            item.m_strDescription = "earlier";
            CPageRefusal read;
            const bool isItsPage = CSiteConnection().ReadItemPage(item, page.get(), "UserID", read);
            if (c.mode == Blocking::OtherItem)
            {
                EXPECT_FALSE(isItsPage);
                EXPECT_EQ(read.kind, Kind::OtherItem);
                EXPECT_EQ(item.m_strDescription, "earlier");
            }
            else
            {
                // Gone: the listing's page is gone, and says so.
                EXPECT_TRUE(isItsPage);
                EXPECT_EQ(item.m_strDescription, "Item no longer available.");
            }
        }
        // Answering again, the site sends the item's own page.
        site.SetBlocking(CDemoSite::allSites, Blocking::None);
        // The same address works again right after the refusals: none of them may have a lasting
        // effect on it.
        CPageRefusal refusal;
        std::unique_ptr<char[]> page = FetchPage(url, &refusal);
        ASSERT_NE(page, nullptr);
        CItem item;
        item.m_strUrl = url;
        item.ComputeItemNumber();
        EXPECT_TRUE(CSiteConnection().ReadItemPage(item, page.get(), "UserID", refusal));
        EXPECT_EQ(item.m_strDescription, "Brass lamp");
    }
    // Neither the fetch nor the reading speaks to the user. They hand back refusals, and the
    // wording is done elsewhere, as with RefusedRunMessage above.
    EXPECT_TRUE(prompter->Messages().empty());
    site.Stop();
}

// A classic address whose answer is a page of today's layout: the page's
// canonical link names the item it is, quoted or not.
TEST(SiteAnswersTest, AClassicAddressAnsweredWithAnotherItemsPageIsRefused)
{
    const CTempHome home;
    // The numbers are compared without regard to leading zeros, so 04711 is item 4711, and a title
    // in the path or a closing slash changes nothing. The order of the attributes does not matter,
    // but the word has to stand in a link tag: the one in the script is ignored.
    const struct
    {
        std::string link;
        bool itsPage;
    } cases[] = {
        {"<link rel=\"canonical\" href=\"https://www.ebay.com/itm/Lamp/4711\" />", true},
        {"<link rel=canonical href=https://www.ebay.com/itm/4711>", true},
        {"<link rel=canonical href=https://www.ebay.com/itm/04711/>", true},
        {"<link rel=\"canonical\" href=\"https://www.ebay.com/itm/Lamp/4712\" />", false},
        {"<link rel=canonical href=https://www.ebay.com/itm/4712>", false},
        {"<link href='https://www.ebay.com/itm/4712' rel='canonical'>", false},
        {"<link rel=canonical href=https://www.ebay.com/itm/4712/>", false},
        // Not an item page's link: nothing to compare.
        {"<link rel=canonical href=https://www.ebay.com/p/4712>", true},
        {"<script>var canonical = 'https://www.ebay.com/itm/4712';</script>", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.link);
        CItem item;
        item.m_strUrl = "http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=4711";
        item.ComputeItemNumber();
        item.m_strDescription = "earlier";
        // The title names item 4711 in each case, so a refusal can come from the canonical link
        // alone.
        const std::string page = "<html><head>" + c.link +
                                 "<title>Brass lamp - eBay (item 4711 end time Jun-14-09 "
                                 "19:30:00 PDT)</title></head></html>";
        CPageRefusal refusal;
        EXPECT_EQ(CSiteConnection().ReadItemPage(item, page.c_str(), "UserID", refusal), c.itsPage);
        EXPECT_EQ(refusal.kind, c.itsPage ? Kind::None : Kind::OtherItem);
        // A refused page must leave the item as it was, although the title on it could have been
        // read.
        EXPECT_EQ(item.m_strDescription, c.itsPage ? "Brass lamp" : "earlier");
        if (!c.itsPage)
        {
            // The detail names the item that the page belongs to, while the address is the one
            // that was asked for.
            EXPECT_EQ(refusal.detail, "item 4712");
            EXPECT_EQ(refusal.url, item.m_strUrl);
        }
    }
    // Wherever the link stands: after any length of text full of near misses
    // (the page is looked through sixteen bytes at a time), and up to the
    // page's last byte.
    const std::string nearMisses = "canonica canonicacanonicl <cl> canonica";
    const std::string title =
        "<title>Brass lamp - eBay (item 4711 end time Jun-14-09 19:30:00 PDT)</title>";
    const std::string link = "<link rel=canonical href=https://www.ebay.com/itm/4712>";
    // Moving the link on by one byte forty times puts it at each possible position within a block
    // of sixteen, more than twice over. The lengths after it end the page right at the link, just
    // before and after a full block, and further on.
    for (std::size_t before = 0; before < 40; ++before)
        for (const std::size_t after : {0, 1, 7, 15, 16, 17, 40})
        {
            std::string filler;
            // The text of near misses has 39 characters, so one round is enough for the longest
            // filler, and none is needed for an empty one. The resize then cuts it to the exact
            // length.
            while (filler.size() < before)
                filler += nearMisses;
            filler.resize(before);
            // With nothing after it, the link's closing bracket is the last byte before the
            // terminating zero, and the search must still find the link without reading past the
            // end.
            const std::string page = title + filler + link + std::string(after, ' ');
            SCOPED_TRACE(std::to_string(before) + " before, " + std::to_string(after) + " after");
            CItem item;
            item.m_strUrl = "http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=4711";
            item.ComputeItemNumber();
            CPageRefusal refusal;
            EXPECT_FALSE(CSiteConnection().ReadItemPage(item, page.c_str(), "UserID", refusal));
            // The detail is checked too, as the refusal has to come from this link and name its
            // number in full.
            EXPECT_EQ(refusal.detail, "item 4712");
        }
}
