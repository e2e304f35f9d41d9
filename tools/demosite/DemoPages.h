#pragma once

#include "CDemoSite.h"

#include <cstdint>
#include <string>
#include <vector>

// The pages of the demo site, built from resolved item states. Nothing here
// keeps state or reads the clock.
namespace demosite
{

// "US $1,250.00", "&#163;3.50", "AU $9.95", "C $12.50".
std::string FormatMoney(int site, std::int64_t cents);
// Time zone name of a site-local wall-clock time: PST/PDT, AEST/AEDT,
// GMT/BST, EST/EDT by each country's daylight saving rules of 2009.
std::string ZoneName(int site, const DateTime& t);
// The end time as item pages print it: "Jun-14-09 19:30:00 PDT" on the US
// site, "14-Jun-09 19:30:00 BST" on the others.
std::string EndTimeText(int site, const DateTime& t);
// A user ID as the site put it into links: every character other than a
// letter, a digit, '_' and '-' as %XX.
std::string EscapeUserId(const std::string& id);
// "Old-clock-oak" for the path form of item URLs.
std::string Slug(const std::string& title);
std::string ItemPath(const CDemoSite::Item& item);

struct ItemLink
{
    std::string url;
    std::string title;
    std::string price;
    std::string timeLeft;
};

std::string ItemPage(int site, const CDemoSite::Item& item, const CDemoSite::ItemState& state,
                     const DateTime& now);
std::string ItemNotFoundPage(int site, const std::string& number);
// A page of the current layout (DemoCurrentPage.cpp): the end time lies in
// its script data as an instant, the site time of state.end minus the
// site's clock skew.
std::string CurrentItemPath(const CDemoSite::Item& item);
std::string CurrentItemPage(int site, const CDemoSite::Item& item,
                            const CDemoSite::ItemState& state, int skewSeconds);
std::string TimePage(int site, const DateTime& now, CDemoSite::TimePageFault fault);
std::string HomePage(int site, const std::vector<ItemLink>& items);
std::string SearchPage(int site, const std::string& query, bool titlesAndDescriptions,
                       const std::vector<ItemLink>& results);
// A plain page for the site's other commands (bidding, feedback, ...).
std::string NotInDemoPage(int site, const std::string& what);
std::string ErrorPage(int site, int status);
// What the site sends instead of an item page when it checks for a browser,
// and its own error page, with the marks the real ones carry.
std::string BotCheckPage();
std::string SiteErrorPage();
// A body of exactly bytes bytes: an HTML page whose filler starts early.
std::string HugePageChunk(std::size_t totalBytes, std::size_t offset, std::size_t length);
// "2d 05h" or "1 day 18 hours", by layout.
std::string TimeLeftText(std::int64_t seconds, CDemoSite::Layout layout);

// The program's PAD file (version CDemoSite::padVersion) and its download
// page, their links on the site at baseUrl ("http://127.0.0.1:port").
std::string PadFile(const std::string& baseUrl);
std::string DownloadPage(const std::string& baseUrl);

// The ready-made listings of a site.
std::vector<CDemoSite::Item> SampleItems(int site);

} // namespace demosite
