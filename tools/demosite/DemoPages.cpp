// Page templates of the demo site. Each national site gets the wording, the
// currency and the date order it used; each item page carries its fields in
// exactly one of the marker forms the program reads, in the order it reads
// them (title, end time, price, shipping, bidder, seller). The chrome around
// them avoids the marker words, so nothing else on a page can be taken for a
// field.

#include "DemoPages.h"

#include <algorithm>
#include <array>
#include <cinttypes>
#include <cstdio>
#include <string_view>

namespace demosite
{
namespace
{

using Kind = CDemoSite::Kind;
using Layout = CDemoSite::Layout;
using TitleForm = CDemoSite::TitleForm;

// What differs between the national sites on the pages built in this file. The strings are
// inserted as HTML, without escaping.
struct SiteStyle
{
    const char* name;     // in the program's site table
    const char* domain;   // the site's own domain, shown in page texts
    // Also used in the logo's alternative text, the home page title and the item page's summary.
    const char* brand;    // in front of ": " in classic titles
    // FormatMoney puts the digits directly after it, so any gap wanted before the amount has to be
    // part of this string.
    const char* currency; // in front of an amount
    const char* standardZone;
    const char* daylightZone;
    // Read by EndTimeText alone. TimePage picks its date order from the site number, and there
    // Canada prints the month first although this flag is false for it.
    bool monthFirst; // Jun-14-09 rather than 14-Jun-09
    // Printed just above the time on the time pages outside the United States.
    const char* timeBrand;
    const char* country;
    const char* location;
    const char* lang;
};

// Rows stand in the order of CDemoSite::Site, which Style() uses as the index. The pound sign is a
// character reference, so it reads the same under both charsets the pages declare.
constexpr std::array<SiteStyle, CDemoSite::siteCount> kStyles = {{
    {"United States", "ebay.com", "eBay", "US $", "PST", "PDT", true, "eBay", "United States",
     "Springfield, Ohio", "en_US"},
    {"Australia", "ebay.com.au", "eBay Australia", "AU $", "AEST", "AEDT", false,
     "eBay - Australia", "Australia", "Ballarat, VIC", "en_AU"},
    {"United Kingdom", "ebay.co.uk", "eBay.co.uk", "&#163;", "GMT", "BST", false, "eBay UK",
     "United Kingdom", "Harrogate, North Yorkshire", "en_GB"},
    {"Canada", "ebay.ca", "eBay Canada", "C $", "EST", "EDT", false, "eBay Canada", "Canada",
     "Kingston, Ontario", "en_CA"},
}};

// A site number out of range gets the United States row instead of an access outside the table.
const SiteStyle& Style(int site)
{
    return kStyles[static_cast<std::size_t>(site >= 0 && site < CDemoSite::siteCount ? site : 0)];
}

bool IsUkOrAu(int site)
{
    return site == CDemoSite::UnitedKingdom || site == CDemoSite::Australia;
}

std::string Number(std::uint64_t n)
{
    return std::to_string(n);
}

// Day of the month of the n-th (1-based) Sunday, or of the last one for n = 0.
int Sunday(int year, int month, int n)
{
    const int firstDow = DateTime(year, month, 1, 0, 0, 0).GetDayOfWeek(); // 1 = Sunday
    // Days from the 1st to the first Sunday, with the remainder turning 7 into 0 when the 1st is
    // itself a Sunday. June 2009 began on a Monday (2), so 1 + 6 gives the 7th; March 2009 began
    // on a Sunday (1), so 1 + 0 gives the 1st.
    const int first = 1 + (8 - firstDow) % 7;
    if (n > 0)
        return first + 7 * (n - 1);
    // For the last Sunday, steps on by weeks while the next one is still inside the month. March
    // 2009 goes 1, 8, 15, 22, 29 and stops, as 36 is beyond 31.
    int day = first;
    while (day + 7 <= DateTime::DaysInMonth(year, month))
        day += 7;
    return day;
}

// Decides from wall-clock time alone, with the changeover days worked out for the date's own year.
// Of the hour that repeats in autumn a wall-clock time cannot say which pass it belongs to; it
// counts as daylight time here.
bool IsDaylightTime(int site, const DateTime& t)
{
    const int y = t.GetYear();
    // A negative year is answered as standard time before it can be used to build the dates below.
    if (y < 0)
        return false;
    switch (site)
    {
    case CDemoSite::Australia:
        // The southern summer runs across New Year, so daylight time is the two ends of the year,
        // joined with "or". For 2009 that is before 5 April 03:00 and from 4 October 02:00.
        return t < DateTime(y, 4, Sunday(y, 4, 1), 3, 0, 0) ||
               t >= DateTime(y, 10, Sunday(y, 10, 1), 2, 0, 0);
    case CDemoSite::UnitedKingdom:
        // Last Sunday of March to last Sunday of October, one stretch in mid-year and so joined
        // with "and". For 2009: 29 March 01:00 to 25 October 02:00.
        return t >= DateTime(y, 3, Sunday(y, 3, 0), 1, 0, 0) &&
               t < DateTime(y, 10, Sunday(y, 10, 0), 2, 0, 0);
    default:
        // The United States and Canada share this rule, second Sunday of March to first Sunday of
        // November. For 2009: 8 March to 1 November, both at 02:00.
        return t >= DateTime(y, 3, Sunday(y, 3, 2), 2, 0, 0) &&
               t < DateTime(y, 11, Sunday(y, 11, 1), 2, 0, 0);
    }
}

// "Jun 14, 2009 19:30:00 PDT", as the time-left cells print the end.
std::string LongEndText(int site, const DateTime& t)
{
    // Month first on all four sites, whatever SiteStyle::monthFirst says. The classic box prints
    // ItemState::endText instead.
    return t.Format("%b %d, %Y %H:%M:%S ") + ZoneName(site, t);
}

const char* Charset(Layout layout)
{
    // This is just the name declared in the page head. No text is converted, so characters outside
    // ASCII have to be in that encoding already or be written as references.
    return layout == Layout::Modern ? "UTF-8" : "ISO-8859-1";
}

// Compact on purpose: no ": " in the style sheet, so a page head never
// offers the separator of the "eBay: " title form by accident.
constexpr std::string_view kStyleSheet =
    "body{margin:0;padding:0;font-family:Verdana,Arial,Helvetica,sans-serif;font-size:small;"
    "color:#000;background:#fff}\n"
    "a{color:#039}a:visited{color:#639}a:hover{color:#f60}\n"
    "table{font-size:small}img{border:0}\n"
    "#hdr{width:100%;border-bottom:2px solid #ccc;padding-bottom:4px}\n"
    "#hdr .logo{float:left;width:150px;height:62px}\n"
    "#hdr .links{float:right;text-align:right;font-size:x-small;padding-top:4px}\n"
    "#hdr .tabs{clear:both;background:#e6eaf5;border-top:1px solid #9cf;padding:3px 8px}\n"
    "#hdr .tabs a{font-weight:bold;margin-right:14px;text-decoration:none}\n"
    "#hdr form{display:inline;margin:0}\n"
    ".bc{font-size:x-small;padding:6px 8px;color:#666}\n"
    ".itemTitle{font-size:medium;font-weight:bold;margin:6px 0}\n"
    ".lbl{color:#666;white-space:nowrap;vertical-align:top;padding:3px 8px 3px 0}\n"
    ".vi-ibox{border:1px solid #ccc;padding:6px;width:100%}\n"
    ".vi-ibox td{padding:3px 6px 3px 0}\n"
    ".boxhdr{background:#e6eaf5;font-weight:bold;padding:3px 6px;border-bottom:1px solid #9cf}\n"
    ".sellerbox{border:1px solid #9cf;width:100%}\n"
    ".vi-is1-lblp,.vi-is1-lbl{color:#666;font-weight:normal;text-align:left;"
    "white-space:nowrap;vertical-align:top;padding:4px 10px 4px 0}\n"
    ".vi-is1-prcp{font-size:medium;font-weight:bold}\n"
    ".vi-is1-prcs{font-size:small;font-weight:bold;color:#5d5d5d}\n"
    ".vi-is1-solid{background:#f6f6f6}.vi-is1-solidBg{background:#f6f6f6}\n"
    ".vi-is1-tbll{padding-left:6px}.vi-is1-tblb{padding-right:6px}\n"
    ".vi-is1-clr{color:#333}.vi-is1-dt{white-space:nowrap}\n"
    ".vi-is1-hideElem{display:none}.vi-is1-showElem{display:inline}\n"
    ".vi-is1-tese{font-weight:bold;color:#333}\n"
    ".vi-is1-sh-srvcCost{font-weight:bold}\n"
    ".bn-b{display:inline-block;background:#fc0;border:1px solid #c90;padding:2px 10px}\n"
    ".bn-b input{background:transparent;border:0;font-weight:bold;cursor:pointer}\n"
    ".mbg{padding:4px 6px}.mbg-nw{font-weight:bold}.mbg-l{font-size:x-small}\n"
    ".vi-desc{border-top:2px solid #ccc;margin-top:12px;padding:8px}\n"
    ".vi-desc h2{font-size:medium;margin:0 0 6px 0}\n"
    ".sh-tbl{border-collapse:collapse;width:90%}\n"
    ".sh-tbl th{background:#eee;text-align:left;padding:3px 6px;border:1px solid #ddd}\n"
    ".sh-tbl td{padding:3px 6px;border:1px solid #ddd}\n"
    ".ftr{border-top:1px solid #ccc;margin-top:16px;padding:8px;font-size:x-small;color:#666;"
    "text-align:center}\n"
    ".ftr a{margin:0 4px}\n"
    ".srch td{border-bottom:1px solid #ddd;padding:6px}\n"
    ".srch .ttl{font-weight:bold}\n"
    ".tm{font-size:medium;font-weight:bold;margin:16px 0}\n";

// Writes the document up to the closing head tag; the caller goes on with the body. The title
// stands ahead of the long style sheet, so a reader that takes in only the start of a page still
// meets it.
void AppendHead(std::string& out, const std::string& title, const std::string& description,
                const char* charset)
{
    out += "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
           "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=";
    out += charset;
    out += "\"><title>";
    out += title;
    out += "</title>";
    // The short service pages pass an empty description and get no such tag.
    if (!description.empty())
    {
        out += "<meta name=\"description\" content=\"";
        out += description;
        out += "\">";
    }
    out += "<meta name=\"robots\" content=\"noindex\">\n<style type=\"text/css\">\n";
    out += kStyleSheet;
    out += "</style>\n</head>\n";
}

// The search box sends its text as "query" to /search/search.dll with GET, so a search typed into
// a demo page comes back to the same listener.
void AppendHeader(std::string& out, int site)
{
    const SiteStyle& s = Style(site);
    out += "<div id=\"hdr\"><div class=\"logo\"><a href=\"/\"><img src=\"/pics/logo_ebay.gif\" "
           "width=\"150\" height=\"62\" alt=\"";
    out += s.brand;
    out += "\"></a></div>\n<div class=\"links\"><a href=\"/\">home</a> | <a "
           "href=\"/ws/eBayISAPI.dll?SignIn\">sign in</a> | <a "
           "href=\"/ws/eBayISAPI.dll?RegisterEnterInfo\">register</a> | <a "
           "href=\"/ws/eBayISAPI.dll?SiteMap\">site map</a> | <a "
           "href=\"/ws/eBayISAPI.dll?EbayTime\">official time</a><br>\n"
           "<form action=\"/search/search.dll\" method=\"get\"><input type=\"text\" "
           "name=\"query\" size=\"28\" maxlength=\"300\"><input type=\"hidden\" name=\"ht\" "
           "value=\"1\"><input type=\"hidden\" name=\"sosortproperty\" value=\"1\"><input "
           "type=\"hidden\" name=\"from\" value=\"R10\"><input type=\"submit\" "
           "name=\"BasicSearch\" value=\"Search\"></form> <a "
           "href=\"/search/search.dll?AdvSearch\">Advanced Search</a></div>\n"
           "<div class=\"tabs\"><a href=\"/ws/eBayISAPI.dll?Browse\">Buy</a><a "
           "href=\"/ws/eBayISAPI.dll?SellHub\">Sell</a><a "
           "href=\"/ws/eBayISAPI.dll?MyeBay\">My eBay</a><a "
           "href=\"/ws/eBayISAPI.dll?Community\">Community</a><a "
           "href=\"/ws/eBayISAPI.dll?Help\">Help</a></div></div>\n";
}

void AppendFooter(std::string& out, int site)
{
    const SiteStyle& s = Style(site);
    out += "<div class=\"ftr\"><a href=\"/ws/eBayISAPI.dll?AboutEbay\">About eBay</a> | <a "
           "href=\"/ws/eBayISAPI.dll?Announcements\">Announcements</a> | <a "
           "href=\"/ws/eBayISAPI.dll?SecurityCenter\">Security Center</a> | <a "
           "href=\"/ws/eBayISAPI.dll?Policies\">Policies</a> | <a "
           "href=\"/ws/eBayISAPI.dll?SiteMap\">Site Map</a> | <a "
           "href=\"/ws/eBayISAPI.dll?Help\">Help</a><br>\nCopyright &copy; 1995-2009 eBay Inc. "
           "All Rights Reserved. Designated trademarks and brands are the property of their "
           "respective owners. Use of this Web site constitutes acceptance of the eBay User "
           "Agreement and Privacy Policy.<br>\nThis is the offline demonstration copy of ";
    out += s.domain;
    out += " served by Lotwick's demo site. Nothing here is for sale.</div>\n";
}

// Script of the kind that closed the site's pages: page configuration the
// browser-side widgets read. Only its size matters here.
void AppendTrailingScript(std::string& out, int site, std::uint64_t number, std::int64_t gmtMs,
                          int widgets)
{
    // One buffer serves every widget line. snprintf stops at 319 characters plus the terminator,
    // so a format that grew too long would lose its line end rather than write past the buffer.
    char line[320];
    out += "<script type=\"text/javascript\">\nvar pageName = \"View Item\";\nvar svrGMT = ";
    out += std::to_string(gmtMs);
    out += ";\nvar vi_cfg = {siteId:";
    // These are not the indexes of CDemoSite::Site: Australia is 1 there and 15 here, the United
    // Kingdom 2 and 3, Canada 3 and 2.
    out += std::to_string(site == CDemoSite::UnitedStates    ? 0
                          : site == CDemoSite::Australia     ? 15
                          : site == CDemoSite::UnitedKingdom ? 3
                                                             : 2);
    out += ",locale:\"";
    out += Style(site).lang;
    out += "\",itemId:\"";
    out += Number(number);
    out += "\",pageId:4340,isSignedIn:false};\n";
    // The widget count sets the length of the page's tail. The counter is worked into the ids so
    // that the lines differ: the first one has "v4-10", "w000" and "m1400.l2100", the next
    // "v4-11", "w001" and "m1403.l2101".
    for (int i = 0; i < widgets; ++i)
    {
        std::snprintf(line, sizeof line,
                      "_r.put('v4-%d', new vjo.darwin.pres.buying.cmp.Widget(\"v4-%d\", "
                      "{\"id\":\"w%03d\",\"item\":\"%" PRIu64
                      "\",\"lazy\":%s,\"slot\":%d,\"track\":\"p4340.m%d.l%d\"}));\n",
                      i + 10, i + 10, i, number, i % 3 == 0 ? "true" : "false", i % 7, 1400 + i * 3,
                      2100 + i);
        out += line;
    }
    out += "if(typeof(vjo)!='undefined'){vjo.dsf.ServiceEngine.init(_r);}\n</script>\n";
}

// Adds a script of the size asked for, built from a repeating pattern. Zero adds nothing at all,
// not even an empty script.
void AppendPadding(std::string& out, std::size_t bytes)
{
    if (bytes == 0)
        return;
    static constexpr std::string_view open = "<script type=\"text/javascript\">var _pad='";
    static constexpr std::string_view close = "';</script>\n";
    out += open;
    // The tags count towards the requested size. They take 53 bytes, so a request for 1000 leaves
    // 947 for the pattern.
    const std::size_t overhead = open.size() + close.size();
    // The sizes are unsigned, so subtracting without this test would wrap round to a huge number.
    // A request below the 53 bytes of the tags still writes those 53.
    const std::size_t fill = bytes > overhead ? bytes - overhead : 0;
    static constexpr std::string_view pattern = "0123456789abcdefABCDEF/+";
    for (std::size_t i = 0; i < fill; ++i)
        out += pattern[i % pattern.size()];
    out += close;
}

// Frames the item title and the end time in one of five forms. The end text arrives ready-made,
// zone name included, so this function does no date work.
std::string PageTitle(int site, const CDemoSite::Item& item, const std::string& endText)
{
    TitleForm form = item.titleForm;
    // Resolves Auto from layout and site: classic pages get the brand in front, modern United
    // States pages " - eBay ", other modern pages " on eBay ".
    if (form == TitleForm::Auto)
        form = item.layout == Layout::Classic    ? TitleForm::EbayColon
               : site == CDemoSite::UnitedStates ? TitleForm::DashEbay
                                                 : TitleForm::OnEbay;
    // The " - eBay (item" form gets one more space, so "end time" is followed by two spaces there
    // and by one in the other forms. A reader of the title has to accept both.
    const std::string tail = "(item " + Number(item.number) + " end time " +
                             (form == TitleForm::DashEbay ? " " : "") + endText + ")";
    switch (form)
    {
    case TitleForm::EbayColon:
        return std::string(Style(site).brand) + ": " + item.title + " " + tail;
    case TitleForm::DashItem:
        return item.title + " - " + tail;
    // Swaps the opening of the tail: substr(6) drops the six characters "(item ", and the new text
    // puts "(eBay item " in their place. Item 1 gives "Old clock - (eBay item 1 end time ...)".
    case TitleForm::DashEbayItem:
        return item.title + " - (eBay item " + tail.substr(6);
    case TitleForm::OnEbay:
        return item.title + " on eBay " + tail;
    // Both leave the switch for the return below. Auto was replaced above; naming it here keeps
    // the list of cases complete.
    case TitleForm::DashEbay:
    case TitleForm::Auto:
        break;
    }
    return item.title + " - eBay " + tail;
}

// A listing without a description of its own gets this stock text under its title. Changes to the
// wording must avoid the labels printed by the item boxes, such as "High bidder:" or "Current
// bid:", or the text could be read as a field.
std::string Description(const CDemoSite::Item& item)
{
    if (!item.description.empty())
        return "<p>" + item.description + "</p>\n";
    std::string out = "<p><b>" + item.title + "</b></p>\n";
    out += "<p>Offered here from a private collection. It has been stored indoors and is in "
           "good used condition for its age with light wear consistent with regular use. "
           "Please look closely at the photographs as they form part of the description; "
           "what you see is what you will receive.</p>\n"
           "<p>Measurements are approximate and given as height by width by depth. All "
           "original parts unless noted otherwise. No chips or cracks that we can find. It "
           "has not been cleaned or serviced so that the new owner can decide how to care for "
           "it.</p>\n"
           "<p><b>Payment</b><br>Payment is due within 7 days of the end of the listing. We "
           "accept PayPal and personal cheques (the item is sent once the cheque clears). "
           "Please wait for the invoice if you are buying more than one item so that we can "
           "combine the packing costs.</p>\n"
           "<p><b>Delivery</b><br>We pack every item with care in a sturdy box with plenty of "
           "padding and send it within two working days of cleared payment. Collection in "
           "person is welcome by arrangement. Insurance is included.</p>\n"
           "<p><b>Returns</b><br>If the item is not as described please contact us within 14 "
           "days of receipt and we will put it right. Please leave feedback once you have "
           "received your item and we will do the same for you. Thank you for looking and "
           "good luck!</p>\n";
    return out;
}

// Returns the opening tag alone; the caller adds the link text and the closing tag. The ID has to
// be in its escaped form, as ItemState::sellerLink and bidderLink carry it, because it becomes
// part of a query string.
std::string UserLink(const std::string& linkId, std::uint64_t number, bool requestedForm)
{
    if (requestedForm)
        return "<a href=\"/ws/eBayISAPI.dll?ViewFeedback2&amp;requested=" + linkId +
               "&amp;ftab=AllFeedback&amp;iid=" + Number(number) + "\">";
    return "<a href=\"/ws/eBayISAPI.dll?ViewFeedback&amp;userid=" + linkId +
           "&amp;iid=" + Number(number) + "&amp;ssPageName=VIP:feedback\">";
}

// Rows of the description, shipping and payment section that follow the
// seller box; worded without any field marker.
void AppendDetails(std::string& out, int site, const CDemoSite::Item& item,
                   const CDemoSite::ItemState& state)
{
    const SiteStyle& s = Style(site);
    out += "<div class=\"vi-desc\"><h2>Description</h2>\n<table width=\"100%\" border=\"0\" "
           "cellpadding=\"6\"><tr><td><font face=\"Arial\" size=\"3\">\n";
    out += Description(item);
    out += "</font></td></tr></table></div>\n";
    out += "<div class=\"vi-desc\"><h2>";
    out += IsUkOrAu(site) ? "Postage and payments" : "Shipping and payments";
    out += "</h2>\n<table class=\"sh-tbl\"><tr><th>Service</th><th>To</th><th>Cost</th><th>"
           "Estimated delivery</th></tr>\n";
    // A listing without shipping still fills its one table row, as collection in person with "Not
    // offered" for the cost.
    if (state.shipping.empty())
        out += "<tr><td>Collection in person</td><td>";
    else
        out += IsUkOrAu(site) ? "<tr><td>Standard Delivery</td><td>"
                              : "<tr><td>Standard Flat Rate</td><td>";
    out += s.country;
    out += "</td><td>";
    out += state.shipping.empty() ? "Not offered" : state.shipping;
    out += "</td><td>3 to 7 working days</td></tr>\n</table>\n"
           "<p>Item location ";
    out += s.location;
    out += ", ";
    out += s.country;
    out += ". Payment methods accepted PayPal, personal cheque, money order. Sales tax is "
           "not charged.</p>\n<p>Return policy: the seller accepts returns within 14 days; "
           "the buyer pays for return delivery.</p></div>\n";
}

void AppendSellerBox(std::string& out, int site, const CDemoSite::Item& item,
                     const CDemoSite::ItemState& state)
{
    // Of all combinations, modern United States pages alone have the "Meet the seller" heading.
    // The others say "Seller information".
    const bool meetTheSeller = item.layout == Layout::Modern && site == CDemoSite::UnitedStates;
    // Modern Canadian pages link to the seller with "requested=", the rest with "userid=".
    // BidderCell makes nearly the same choice, so a change here usually concerns it too.
    const bool requestedForm = item.layout == Layout::Modern && site == CDemoSite::Canada;
    out += "<table class=\"sellerbox\" cellpadding=\"0\" cellspacing=\"0\"><tr><td "
           "class=\"boxhdr\">";
    out += meetTheSeller ? "<h2 class=\"g-m0\">Meet the seller</h2>" : "<b>Seller information</b>";
    out += "</td></tr>\n<tr><td class=\"mbg\">";
    out += UserLink(state.sellerLink, state.number, requestedForm);
    out += "<span class=\"mbg-nw\">";
    // Printed after the link has been opened, so the readable ID is the link's text while the
    // escaped one sits in its address.
    out += state.seller;
    out += "</span></a> <span class=\"mbg-l\">( <a href=\"/ws/eBayISAPI.dll?ViewFeedback2&amp;"
           "ftab=AllFeedback\">1542</a> <img src=\"/pics/icon/iconTealStar_25x25.gif\" "
           "width=\"25\" height=\"25\" alt=\"Feedback score 1000 to 4999\"> )</span></td></tr>\n"
           "<tr><td class=\"mbg\">Feedback 99.8% positive<br>Member since 02-Mar-01 in ";
    out += Style(site).country;
    out += "</td></tr>\n<tr><td class=\"mbg\"><a href=\"/ws/eBayISAPI.dll?ShowCoreAsq&amp;iid=";
    out += Number(state.number);
    out += "\">Ask seller a question</a><br><a href=\"/ws/eBayISAPI.dll?ViewSellersOtherItems\">"
           "See other items</a><br><a href=\"/ws/eBayISAPI.dll?AddToFavorites\">Save this "
           "seller</a></td></tr></table>\n";
}

// Rows between the bidder and the seller box. They also keep the seller's
// link well beyond the reach of a bidder marker when the bidder is hidden.
void AppendLocationRows(std::string& out, int site, bool modern)
{
    const SiteStyle& s = Style(site);
    // The two layouts differ just in the cells around label and value, so the rows below are
    // written once and take their cell tags from this pair. Both halves must match: a header cell
    // opened here is closed by the other string.
    const char* lbl = modern ? "<tr><th class=\"vi-is1-lbl\">" : "<tr><td class=\"lbl\">";
    const char* endLbl = modern ? "</th><td class=\"vi-is1-clr\">" : "</td><td>";
    out += lbl;
    out += "Item location:";
    out += endLbl;
    out += s.location;
    out += "<br>";
    out += s.country;
    out += "</td></tr>\n";
    out += lbl;
    out += "Delivery:";
    out += endLbl;
    out += "Estimated between three and seven working days after cleared payment. The seller "
           "dispatches within two working days.</td></tr>\n";
    out += lbl;
    out += "Returns:";
    out += endLbl;
    out += "Returns accepted within 14 days of receipt. The buyer pays for return delivery. "
           "Refund given as money back.</td></tr>\n";
    out += lbl;
    out += "Payments:";
    out += endLbl;
    out += "PayPal, personal cheque, money order or bank transfer. <a "
           "href=\"/ws/eBayISAPI.dll?PaymentDetails\">See details</a></td></tr>\n";
    out += lbl;
    out += "Protection:";
    out += endLbl;
    out += "Covered by the purchase protection programme up to the full amount paid. <a "
           "href=\"/ws/eBayISAPI.dll?Protection\">Learn more</a></td></tr>\n";
}

// Modern pages have an image input and classic ones a link around the picture, both followed by
// the price in bold. Callers first check that state.buyItNow is not empty; otherwise the button
// would stand beside an empty price.
std::string BuyItNowButton(const CDemoSite::ItemState& state, bool modern)
{
    if (modern)
        return "<span class=\"bn-b psb-S\"><input type=\"image\" src=\"/pics/buttons/"
               "btnBuyItNow.gif\" value=\"Buy It Now\" alt=\"Buy It Now\" title=\"Buy It Now\" "
               "name=\"binButton\" id=\"but_v4-2\"></span>&nbsp;<b>" +
               state.buyItNow + "</b>";
    return "<a href=\"/ws/eBayISAPI.dll?BinConfirm&amp;item=" + Number(state.number) +
           "\"><img src=\"/pics/buttons/btnBuyItNow.gif\" width=\"83\" height=\"20\" "
           "border=\"0\" alt=\"Buy It Now\" align=\"absmiddle\"></a>&nbsp;<b>" +
           state.buyItNow + "</b>";
}

// A fixed-price listing has a buyer, open or ended. For an auction the label changes at the end,
// so a reader has to know both forms.
std::string BidderLabel(const CDemoSite::Item& item, const CDemoSite::ItemState& state)
{
    if (item.kind == Kind::FixedPrice)
        return "Buyer:";
    return state.ended ? "Winning bidder:" : "High bidder:";
}

// An auction shows the row from the first bid on, even when the bidder is private. A fixed-price
// listing shows it just when a buyer is known.
bool ShowsBidderRow(const CDemoSite::Item& item, const CDemoSite::ItemState& state)
{
    return item.kind == Kind::FixedPrice ? !state.bidder.empty() : state.bids > 0;
}

std::string BidderCell(int site, const CDemoSite::Item& item, const CDemoSite::ItemState& state)
{
    // Plain text with no link, so a hidden bidder leaves no user ID in the row.
    if (state.bidder.empty())
        return "User ID kept private";
    // The same "requested=" form as in the seller box, except that the buyer of a fixed-price
    // listing keeps "userid=".
    const bool requested =
        item.layout == Layout::Modern && site == CDemoSite::Canada && item.kind != Kind::FixedPrice;
    // The number in brackets is an invented feedback score that moves with the bids: three bids
    // give 12 + 21 = 33.
    return UserLink(state.bidderLink, state.number, requested) + state.bidder +
           "</a> ( <a href=\"/ws/eBayISAPI.dll?ViewFeedback2&amp;ftab=AllFeedback\">" +
           std::to_string(12 + state.bids * 7) + "</a> )";
}

std::string HistoryCell(const CDemoSite::Item& item, const CDemoSite::ItemState& state)
{
    // For a fixed-price listing the bidder field holds the buyer, so a name there counts as one
    // sale and an empty field as none.
    if (item.kind == Kind::FixedPrice)
        return state.bidder.empty() ? "0 sold" : "1 sold";
    return "<a href=\"/ws/eBayISAPI.dll?ViewBids&amp;item=" + Number(state.number) + "\">" +
           std::to_string(state.bids) + (state.bids == 1 ? " bid" : " bids") + "</a>";
}

// The item box of the table pages of about 2005-2007.
void AppendClassicBox(std::string& out, int site, const CDemoSite::Item& item,
                      const CDemoSite::ItemState& state)
{
    const SiteStyle& s = Style(site);
    // Australia's labels sit in spans, Canada prints the current bid plain.
    const bool spanLabels = site == CDemoSite::Australia;
    // Opens a table row and writes its label cell. The caller must follow with the value cell and
    // close the row, which is why each call is paired with an append.
    const auto row = [&](const std::string& label)
    {
        out += spanLabels ? "<tr><td class=\"lbl\"><span class=\"lbl\">" + label + "</span></td>"
                          : "<tr><td class=\"lbl\">" + label + "</td>";
    };
    out += "<table width=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td>"
           "<h1 class=\"itemTitle\">";
    out += item.title;
    out += "</h1></td><td align=\"right\" class=\"bc\">Item number: ";
    out += Number(state.number);
    out += "</td></tr></table>\n<table width=\"100%\" border=\"0\" cellpadding=\"0\" "
           "cellspacing=\"0\"><tr><td width=\"55%\" valign=\"top\"><table class=\"vi-ibox\">\n";

    row(state.priceLabel);
    // Depends on the label as well as the site: on the same Canadian page a starting bid or an end
    // price is still bold.
    if (site == CDemoSite::Canada && state.priceLabel == "Current bid:")
        out += "<td>" + state.price + "</td></tr>\n";
    else
        out += "<td><b>" + state.price + "</b></td></tr>\n";
    // The row has an empty label cell, so the button and its price line up under the amount
    // without a label of their own.
    if (!state.buyItNow.empty())
    {
        out += "<tr><td></td><td>";
        out += BuyItNowButton(state, false);
        out += "</td></tr>\n";
    }
    // An ended listing gives the bare end time. An open one gives the time left, with the end
    // after "(Ends " in the same cell.
    if (state.ended)
    {
        row("Ended:");
        out += "<td>" + state.endText + "</td></tr>\n";
    }
    else
    {
        row("Time left:");
        out += "<td><b>" + TimeLeftText(state.secondsLeft, Layout::Classic) + "</b><br>(Ends " +
               state.endText + ")</td></tr>\n";
    }
    row("History:");
    out += "<td>" + HistoryCell(item, state) + "</td></tr>\n";
    row("Ships to:");
    // This row is printed even without shipping and then says "Not offered". The cost row below it
    // is dropped in that case.
    out += std::string("<td>") + (state.shipping.empty() ? "Not offered" : "Worldwide") +
           "</td></tr>\n";
    if (!state.shipping.empty())
    {
        // British and Australian pages carry the amount in a span with an id, the other two in a
        // bold tag. The label differs too, "Postage:" against "Shipping costs:".
        if (IsUkOrAu(site))
        {
            row("Postage:");
            out += "<td><span id=\"fshippingCost\" class=\"showElem\">" + state.shipping +
                   "</span> Standard Delivery</td></tr>\n";
        }
        else
        {
            row("Shipping costs:");
            out += "<td><b>" + state.shipping +
                   "</b> - Standard Flat Rate Shipping Service<br>"
                   "(within " +
                   s.country + ")</td></tr>\n";
        }
    }
    if (ShowsBidderRow(item, state))
    {
        row(BidderLabel(item, state));
        out += "<td>" + BidderCell(site, item, state) + "</td></tr>\n";
    }
    // The location rows have to stay between the bidder row and the seller box. They provide the
    // distance that keeps a search for the bidder from running on into the seller's link.
    AppendLocationRows(out, site, false);
    out += "</table></td>\n<td width=\"45%\" valign=\"top\" style=\"padding-left:10px\">\n";
    AppendSellerBox(out, site, item, state);
    out += "</td></tr></table>\n";
}

// The item box of the vi-is1 pages of about 2008-2010.
void AppendModernBox(std::string& out, int site, const CDemoSite::Item& item,
                     const CDemoSite::ItemState& state)
{
    // The US and Canadian pages put the class first in the price span and
    // the label in a header cell; the British and Australian ones put the id
    // first and the label in a plain cell.
    const bool classFirst = !IsUkOrAu(site);
    // British and Australian pages add a bold tag inside the price span for these two labels. A
    // bid price there stays plain.
    const bool boldPrice =
        !classFirst && (state.priceLabel == "Price:" || state.priceLabel == "Sold for:");
    // The price row's label cell, whose tag follows the site. Like the lambda after it, it leaves
    // the row open for the caller to finish.
    const auto th = [&](const std::string& label)
    {
        out += classFirst ? "<tr><th class=\"vi-is1-lblp vi-is1-solidBg\">" + label + "</th>"
                          : "<tr><td class=\"vi-is1-lblp vi-is1-solidBg\">" + label + "</td>";
    };
    const auto plain = [&](const std::string& label)
    { out += "<tr><th class=\"vi-is1-lbl\">" + label + "</th>"; };
    // Shared by the postage row and the shipping row below, which come at different places in the
    // table. Keeping the tag in one string makes both carry the same marker.
    const std::string costSpan = "<span id=\"fshippingCost\" class=\"vi-is1-sh-srvcCost "
                                 "vi-is1-hideElem vi-is1-showElem\">";
    // Compares with the exact text the state prints for free shipping. It matters on the United
    // States and Canadian pages, where free shipping moves to a row of its own; elsewhere "FREE"
    // goes into the usual cost span.
    const bool free = state.shipping == "FREE";

    out += "<div class=\"vi-ih-header\"><h1 class=\"vi-is1-titleH1\">";
    out += item.title;
    out += "</h1></div>\n<table id=\"vi-tTbl\" width=\"100%\" border=\"0\" cellpadding=\"0\" "
           "cellspacing=\"0\"><tr><td class=\"ipics-cell\" width=\"310\" valign=\"top\"><div "
           "class=\"vi-ipic1\"><img src=\"/pics/item/";
    out += Number(state.number);
    out += "_1.jpg\" width=\"300\" height=\"225\" alt=\"Picture 1 of 3\"></div></td>\n"
           "<td valign=\"top\"><table class=\"vi-is1\" cellpadding=\"0\" cellspacing=\"0\" "
           "width=\"100%\">\n<tr><th class=\"vi-is1-lbl\">Item condition:</th><td "
           "class=\"vi-is1-clr\">Used</td></tr>\n";

    th(state.priceLabel);
    out += "<td class=\"vi-is1-solid vi-is1-tbll\"><span>";
    // Three forms of the price span: class first for the United States and Canada, id first with a
    // bold amount, and id first with a plain one. A reader that relies on the order of the
    // attributes meets both orders.
    if (classFirst)
        out += "<span class=\"vi-is1-prcp\" id=\"v4-33\">" + state.price + "</span>";
    else if (boldPrice)
        out += "<span id=\"v4-29\" class=\"vi-is1-prcp\"><b>" + state.price + "</b></span>";
    else
        out += "<span id=\"v4-27\" class=\"vi-is1-prcp\">" + state.price + "</span>";
    out += "</span></td><td class=\"vi-is1-solid vi-is1-tblb\">";
    // The cell around the button is written in either case, so the row keeps its number of columns
    // when there is no offer.
    if (!state.buyItNow.empty())
        out += BuyItNowButton(state, true);
    out += "</td></tr>\n";

    // The free-shipping note and the British postage row come before the
    // bidder; the US and Canadian cost row after it.
    if (classFirst && free)
    {
        plain("Shipping:");
        out += "<td class=\"vi-is1-clr\"><span class=\"vi-is1-tese\">FREE</span> Economy "
               "Shipping</td></tr>\n";
    }
    // Free postage takes this row as well, since the separate free-shipping note is limited to the
    // other two sites.
    if (!classFirst && !state.shipping.empty())
    {
        out += "<tr><td class=\"vi-is1-lbl\">Postage:</td><td class=\"vi-is1-clr\">" + costSpan +
               state.shipping + "</span> Standard Delivery</td></tr>\n";
    }

    // The end is formatted here from state.end, so it is month first, while the page title uses
    // state.endText in the site's own date order.
    if (state.ended)
    {
        plain("Ended:");
        out += "<td class=\"vi-is1-clr\"><span class=\"vi-is1-dt\">" +
               LongEndText(site, state.end) + "</span></td></tr>\n";
    }
    else
    {
        plain("Time left:");
        out += "<td class=\"vi-is1-clr\"><span class=\"vi-is1-dt\"><b>" +
               TimeLeftText(state.secondsLeft, Layout::Modern) + "</b> <span>(" +
               LongEndText(site, state.end) + ")</span></span></td></tr>\n";
    }
    plain("History:");
    out += "<td class=\"vi-is1-clr\">" + HistoryCell(item, state) + "</td></tr>\n";
    if (ShowsBidderRow(item, state))
    {
        plain(BidderLabel(item, state));
        out += "<td class=\"vi-is1-clr\">" + BidderCell(site, item, state) + "</td></tr>\n";
    }
    // Paid shipping only, placed after the bidder. Free shipping already has its row above, and
    // printing both would show the field twice.
    if (classFirst && !state.shipping.empty() && !free)
    {
        plain("Shipping:");
        out += "<td colspan=\"3\" class=\"vi-is1-clr\">" + costSpan + state.shipping +
               "</span> Standard Flat Rate Shipping Service</td></tr>\n";
    }
    AppendLocationRows(out, site, true);
    out += "</table></td></tr></table>\n";
    AppendSellerBox(out, site, item, state);
}

} // namespace

// Money is counted in whole cents, which avoids rounding here. On the United States site 123456
// gives "US $1,234.56" and -50 gives "-US $0.50", with the sign ahead of the currency.
std::string FormatMoney(int site, std::int64_t cents)
{
    std::string digits = std::to_string((cents < 0 ? -cents : cents) / 100);
    // Inserts commas from the right, three digits at a time. Working leftwards keeps the positions
    // still to come valid: 1234567 becomes 1234,567 and then 1,234,567. Up to three digits the
    // loop does not run.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    char fraction[4];
    // Two digits with a leading zero, so 5 cents print as ".05" and not as ".5". The sign is
    // removed first, because the remainder of a negative number would be negative too.
    std::snprintf(fraction, sizeof fraction, "%02d",
                  static_cast<int>((cents < 0 ? -cents : cents) % 100));
    return std::string(cents < 0 ? "-" : "") + Style(site).currency + digits + "." + fraction;
}

// The name depends on the date passed in, not on today: a listing seen in winter that ends in June
// shows the summer name.
std::string ZoneName(int site, const DateTime& t)
{
    const SiteStyle& s = Style(site);
    return IsDaylightTime(site, t) ? s.daylightZone : s.standardZone;
}

// The short form used in titles and classic pages. The same moment reads "Jun-14-09 19:30:00 PDT"
// on the United States site and "14-Jun-09 19:30:00 BST" on the British one.
std::string EndTimeText(int site, const DateTime& t)
{
    return t.Format(Style(site).monthFirst ? "%b-%d-%y %H:%M:%S " : "%d-%b-%y %H:%M:%S ") +
           ZoneName(site, t);
}

// Keeps letters, digits, underscore and hyphen and turns each other byte into a percent escape:
// "a.b" becomes "a%2Eb". The dot is escaped as well, although a URL would not need it.
std::string EscapeUserId(const std::string& id)
{
    std::string out;
    for (const char c : id)
    {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (plain)
        {
            out += c;
            continue;
        }
        // Room for the percent sign, two hex digits and the terminator.
        char escape[4];
        // The cast matters where char is signed: a byte above 127 would otherwise be passed as a
        // negative int and print eight hex digits, cut short by the buffer.
        std::snprintf(escape, sizeof escape, "%%%02X", static_cast<unsigned char>(c));
        out += escape;
    }
    return out;
}

// Turns a title into the readable part of an address. Runs of other characters become one hyphen,
// with none at either end: "AT&amp;T clock" gives "AT-T-clock".
std::string Slug(const std::string& title)
{
    std::string out;
    bool dash = false;
    // The limit is tested before a character is added, and a pending hyphen may come with it, so
    // the result has at most 61 characters.
    for (std::size_t i = 0; i < title.size() && out.size() < 60; ++i)
    {
        const char c = title[i];
        if (c == '&') // an entity is one gap in the slug
        {
            const std::size_t semi = title.find(';', i);
            // A semicolon counts as the end of an entity when it is at most seven places on.
            // Otherwise the ampersand is an ordinary gap, and the text after it is kept.
            if (semi != std::string::npos && semi - i <= 7)
                i = semi;
            dash = true;
            continue;
        }
        const bool keep =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!keep)
        {
            dash = true;
            continue;
        }
        // The hyphen is written just before the next kept character, not when the gap is met. This
        // is what merges neighbouring gaps and drops those at the start and the end.
        if (dash && !out.empty())
            out += '-';
        dash = false;
        out += c;
    }
    // A title without a single letter or digit would leave an empty path segment, so a fixed word
    // takes its place.
    return out.empty() ? "item" : out;
}

// Path and query relative to the host; the item's number must already be set. Current items ignore
// urlForm, as their address has a single form.
std::string ItemPath(const CDemoSite::Item& item)
{
    if (item.layout == Layout::Current)
        return CurrentItemPath(item);
    CDemoSite::UrlForm form = item.urlForm;
    if (form == CDemoSite::UrlForm::Auto)
        form =
            item.layout == Layout::Classic ? CDemoSite::UrlForm::Query : CDemoSite::UrlForm::Path;
    if (form == CDemoSite::UrlForm::Query)
        return "/ws/eBayISAPI.dll?ViewItem&item=" + Number(item.number);
    // The number sits between "QQitemZ" and "QQcmdZ", so title "Old clock" and number 1 give
    // "/Old-clock_W0QQitemZ1QQcmdZViewItem".
    return "/" + Slug(item.title) + "_W0QQitemZ" + Number(item.number) + "QQcmdZViewItem";
}

// Splits the seconds into days, hours, minutes and seconds and prints the larger units that
// matter. Expects a value of zero or more, which ItemState::secondsLeft provides by being 0 once
// the listing has ended.
std::string TimeLeftText(std::int64_t seconds, Layout layout)
{
    const std::int64_t days = seconds / 86400;
    const std::int64_t hours = seconds % 86400 / 3600;
    const std::int64_t minutes = seconds % 3600 / 60;
    const std::int64_t secs = seconds % 60;
    char text[64];
    if (layout == Layout::Modern)
    {
        // With a day or more left, minutes and seconds are dropped: 90061 seconds print as "1d
        // 01h". Below a day all three units appear, so 45 seconds read "0h 00m 45s".
        if (days > 0)
            std::snprintf(text, sizeof text, "%" PRId64 "d %02" PRId64 "h", days, hours);
        else
            std::snprintf(text, sizeof text, "%" PRId64 "h %02" PRId64 "m %02" PRId64 "s", hours,
                          minutes, secs);
        return text;
    }
    const auto unit = [](std::int64_t n, const char* one, const char* many)
    { return std::to_string(n) + " " + (n == 1 ? one : many); };
    // The classic form shows the two largest units, in words: 90061 seconds give "1 day 1 hour",
    // 3725 give "1 hour 2 mins" and 45 give "0 mins 45 secs".
    if (days > 0)
        return unit(days, "day", "days") + " " + unit(hours, "hour", "hours");
    if (hours > 0)
        return unit(hours, "hour", "hours") + " " + unit(minutes, "min", "mins");
    return unit(minutes, "min", "mins") + " " + unit(secs, "sec", "secs");
}

// Puts a Classic or Modern page together from the parts above, in a fixed order. The time now goes
// into the trailing script alone; the time left was already worked out in state.
std::string ItemPage(int site, const CDemoSite::Item& item, const CDemoSite::ItemState& state,
                     const DateTime& now)
{
    const SiteStyle& s = Style(site);
    std::string out;
    // An estimate that saves repeated growth of the string, padding included. A longer page still
    // works.
    out.reserve(48 * 1024 + item.paddingBytes);
    AppendHead(out, PageTitle(site, item, state.endText),
               std::string(s.brand) + " - find " + item.title +
                   " in the Clocks and Watches "
                   "category at " +
                   s.domain,
               Charset(item.layout));
    out += "<body>\n";
    AppendHeader(out, site);
    out += "<div class=\"bc\"><a href=\"/\">Back to home page</a> | Listed in category: <a "
           "href=\"/ws/eBayISAPI.dll?Browse&amp;cat=1\">Collectibles</a> &gt; <a "
           "href=\"/ws/eBayISAPI.dll?Browse&amp;cat=13850\">Clocks</a> &gt; <a "
           "href=\"/ws/eBayISAPI.dll?Browse&amp;cat=37912\">Mantel, Shelf</a></div>\n";
    // The padding goes after the head and before the item box. The title, with its end time,
    // therefore stays near the start while price, bidder and seller move back by this many bytes.
    AppendPadding(out, item.paddingBytes);
    // Whatever is not Classic gets the modern box here. Listings of the Current layout have a
    // builder of their own, CurrentItemPage.
    if (item.layout == Layout::Classic)
        AppendClassicBox(out, site, item, state);
    else
        AppendModernBox(out, site, item, state);
    AppendDetails(out, site, item, state);
    AppendFooter(out, site);
    const std::int64_t gmtMs = static_cast<std::int64_t>(now.ToUnixTime()) * 1000;
    // The modern page gets the longer script, 320 widget lines against 200. It follows the fields,
    // so it adds length without moving them.
    AppendTrailingScript(out, site, state.number, gmtMs, item.layout == Layout::Modern ? 320 : 200);
    out += "</body></html>\n";
    return out;
}

// An empty number is allowed and gives a sentence without one.
std::string ItemNotFoundPage(int site, const std::string& number)
{
    std::string out;
    AppendHead(out, "eBay - Invalid Item", "", "ISO-8859-1");
    out += "<body>\n";
    AppendHeader(out, site);
    out += "<table width=\"100%\" cellpadding=\"8\"><tr><td><img "
           "src=\"/pics/icon/iconError_32x32.gif\" width=\"32\" height=\"32\" alt=\"Error\">"
           "</td><td><h1 class=\"itemTitle\">Invalid Item</h1>\n<p>The listing ";
    out += number.empty() ? std::string("you requested") : "number " + number;
    out += " is invalid. It has either ended more than 90 days ago or was removed by the seller "
           "or by the site. Please check the number and try again.</p>\n<p><a "
           "href=\"/\">Go to the home page</a> or search for a similar listing with the box "
           "above.</p></td></tr></table>\n";
    AppendFooter(out, site);
    out += "</body></html>\n";
    return out;
}

// Builds the time page, or one of its faulty variants. First the time text is made according to
// the fault, then the site's frame around it. Gone has no effect on the text here.
std::string TimePage(int site, const DateTime& now, CDemoSite::TimePageFault fault)
{
    using Fault = CDemoSite::TimePageFault;
    const SiteStyle& s = Style(site);
    // Month first for the United States and Canada, as in "Sunday, June 14, 2009 19:30:00 ". The
    // others put the day first. Each pattern ends in a space for the zone name added below.
    const char* datePattern = site == CDemoSite::UnitedStates || site == CDemoSite::Canada
                                  ? "%A, %B %d, %Y %H:%M:%S "
                                  : "%A, %#d %B %Y %H:%M:%S ";
    std::string time;
    switch (fault)
    {
    case Fault::NoSeparator:
        // The same fields without commas, so the page keeps its marker but offers no ", " after
        // it.
        time = now.Format(site == CDemoSite::UnitedStates || site == CDemoSite::Canada
                              ? "%A %B %d %Y %H:%M:%S "
                              : "%A %#d %B %Y %H:%M:%S ");
        break;
    case Fault::Unparsable:
        // Keeps the weekday and its comma, so a reader finds the separator and then fails at the
        // date itself: "Sunday, time not available ".
        time = now.Format("%A, ") + "time not available ";
        break;
    default:
        time = now.Format(datePattern);
        break;
    }
    // The zone is added in every case, so even the text that is no date ends in a zone name.
    time += ZoneName(site, now);

    // Nothing after the time text holds a comma followed by a space, so a
    // page without the separator lacks it everywhere.
    std::string out;
    AppendHead(out, "eBay Official Time", "", "ISO-8859-1");
    out += "<body>\n";
    AppendHeader(out, site);
    out += "<table width=\"100%\" cellpadding=\"8\"><tr><td>\n<h1 class=\"itemTitle\">eBay "
           "Official Time</h1>\n";
    if (site == CDemoSite::UnitedStates)
    {
        // The replacement wording avoids "is now:", and the time text is left out altogether.
        if (fault == Fault::MissingMarker)
            out += "<p>The official eBay Time cannot be shown right now.</p>\n<p class=\"tm\">"
                   "Please try again in a few minutes.</p>\n";
        else
            out += "<p>The official eBay Time is now:</p>\n<p><b>" + time +
                   "</b></p>\n<p>Pacific " + (IsDaylightTime(site, now) ? "Daylight" : "Standard") +
                   " Time</p>\n";
    }
    else
    {
        // In this fault the page still shows the time and looks the same in a browser. The tags
        // are in lower case and the size has no quotes, so a search for the exact marker text
        // finds nothing.
        if (fault == Fault::MissingMarker)
            out += std::string("<b>") + s.timeBrand + "</b><br><font size=2>" + time + "</font>\n";
        else
            out +=
                std::string("<B>") + s.timeBrand + "</B><BR><font size=\"2\">" + time + "</font>\n";
    }
    out += "<p>All listings on the site end by this clock. Your computer's clock may differ "
           "from it by a few seconds or minutes. Refresh this page to see the time again.</p>\n"
           "</td></tr></table>\n";
    AppendFooter(out, site);
    out += "</body></html>\n";
    return out;
}

// Lists the items in the order the caller gives them. Link texts go in unchanged, as titles are
// kept as HTML; an empty list leaves an empty table.
std::string HomePage(int site, const std::vector<ItemLink>& items)
{
    const SiteStyle& s = Style(site);
    std::string out;
    AppendHead(out, std::string(s.brand) + " - Welcome to " + s.domain,
               "Buy and sell electronics, cars, clothing, collectibles and more", "ISO-8859-1");
    out += "<body>\n";
    AppendHeader(out, site);
    out += "<table width=\"100%\" cellpadding=\"8\"><tr><td>\n<h1 class=\"itemTitle\">Welcome "
           "to ";
    out += s.domain;
    out += "</h1>\n<p>This is Lotwick's demonstration copy of the ";
    out += s.name;
    out += " site. Copy the address of a listing below into Lotwick to watch it.</p>\n"
           "<table class=\"srch\" width=\"100%\" cellspacing=\"0\">\n";
    for (const ItemLink& link : items)
        out += "<tr><td class=\"ttl\"><a href=\"" + link.url + "\">" + link.title +
               "</a></td><td>" + link.price + "</td><td>" + link.timeLeft + "</td></tr>\n";
    out += "</table>\n<p><a href=\"/ws/eBayISAPI.dll?EbayTime\">eBay official time</a></p>\n"
           "</td></tr></table>\n";
    AppendFooter(out, site);
    out += "</body></html>\n";
    return out;
}

// Shows results the caller has already chosen; the query and the scope are just repeated in the
// heading. The ids on the heading parts let a reader pick out the query and the scope.
std::string SearchPage(int site, const std::string& query, bool titlesAndDescriptions,
                       const std::vector<ItemLink>& results)
{
    std::string shown;
    for (const char c : query) // the query is echoed, so it must not add markup
    {
        // Works character by character from the original text, so the ampersands of the entities
        // it writes are not escaped a second time: "5 < 6" becomes "5 &lt; 6".
        if (c == '<')
            shown += "&lt;";
        else if (c == '>')
            shown += "&gt;";
        else if (c == '&')
            shown += "&amp;";
        else if (c == '"')
            shown += "&quot;";
        else
            shown += c;
    }
    std::string out;
    AppendHead(out, "eBay Search: " + shown, "", "ISO-8859-1");
    out += "<body>\n";
    AppendHeader(out, site);
    out += "<table width=\"100%\" cellpadding=\"8\"><tr><td>\n<h1 class=\"itemTitle\" "
           "id=\"srchHdr\">";
    out += std::to_string(results.size());
    out += results.size() == 1 ? " result" : " results";
    out += " found for <b id=\"srchQuery\">" + shown + "</b> in ";
    out += titlesAndDescriptions ? "<span id=\"srchScope\">titles and descriptions</span>"
                                 : "<span id=\"srchScope\">titles</span>";
    out += "</h1>\n<table class=\"srch\" width=\"100%\" cellspacing=\"0\">\n";
    for (const ItemLink& link : results)
        out += "<tr><td class=\"ttl\"><a href=\"" + link.url + "\">" + link.title +
               "</a></td><td>" + link.price + "</td><td>" + link.timeLeft + "</td></tr>\n";
    // An empty result is still an ordinary page, with 0 in the heading and this row in place of
    // listings.
    if (results.empty())
        out += "<tr><td>No listings match. Try fewer words or check the spelling.</td></tr>\n";
    out += "</table>\n</td></tr></table>\n";
    AppendFooter(out, site);
    out += "</body></html>\n";
    return out;
}

// The given text serves as the page title and as the heading.
std::string NotInDemoPage(int site, const std::string& what)
{
    std::string out;
    AppendHead(out, "eBay - " + what, "", "ISO-8859-1");
    out += "<body>\n";
    AppendHeader(out, site);
    out += "<table width=\"100%\" cellpadding=\"8\"><tr><td><h1 class=\"itemTitle\">" + what +
           "</h1>\n<p>This part of the site is not available in the demo. <a href=\"/\">Back to "
           "the home page</a></p></td></tr></table>\n";
    AppendFooter(out, site);
    out += "</body></html>\n";
    return out;
}

// Chooses wording and prints the number; sending that status is up to the caller. 404 gets the
// text about a missing page, and other values share the text about a temporary failure.
std::string ErrorPage(int site, int status)
{
    const bool notFound = status == 404;
    std::string out;
    AppendHead(out, notFound ? "eBay - Page Not Found" : "eBay - Error", "", "ISO-8859-1");
    out += "<body>\n";
    AppendHeader(out, site);
    out += "<table width=\"100%\" cellpadding=\"8\"><tr><td><h1 class=\"itemTitle\">";
    out += notFound ? "The page you requested could not be found"
                    : "We are sorry - the site is temporarily unavailable";
    out += "</h1>\n<p>";
    out += notFound ? "Please check the address and try again."
                    : "Our engineers are working on it. Please try again in a few minutes.";
    out += " (Error " + std::to_string(status) + ")</p></td></tr></table>\n";
    AppendFooter(out, site);
    out += "</body></html>\n";
    return out;
}

// Returns one piece of a page of totalBytes without building the whole. Each byte depends on its
// position and the total alone, so pieces asked for one after another join without a seam,
// whatever their lengths. At or beyond the end the result is empty.
std::string HugePageChunk(std::size_t totalBytes, std::size_t offset, std::size_t length)
{
    static constexpr std::string_view head =
        "<html><head><title>eBay - Listings archive</title></head><body>\n";
    static constexpr std::string_view tail = "</body></html>\n";
    static constexpr std::string_view line =
        "<!-- archive row: listing data kept for the history of the category ............ -->\n";
    std::string out;
    out.reserve(length);
    // Stops at the end of the page, so the last piece may be shorter than length.
    for (std::size_t i = offset; i < offset + length && i < totalBytes; ++i)
    {
        // The head comes first, the last 15 bytes are the closing tags, and repeated comment lines
        // fill the space between. For 1000 bytes the closing tags start at 985. If head and tail
        // do not both fit, the tail is left out and the page is simply cut off.
        if (i < head.size())
            out += head[i];
        else if (totalBytes >= head.size() + tail.size() && i >= totalBytes - tail.size())
            out += tail[i - (totalBytes - tail.size())];
        else
            out += line[(i - head.size()) % line.size()];
    }
    return out;
}

// The same for every site, and without the usual header, footer and style sheet. It carries no
// item field, so a reader has to recognise the page by its own text.
std::string BotCheckPage()
{
    return "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Pardon Our "
           "Interruption...</title></head><body><div id=\"root\"><h1>Pardon Our Interruption..."
           "</h1><p>Checking your browser before you access eBay.</p><p>Your browser will "
           "redirect to your requested content shortly.</p></div></body></html>\n";
}

// Unlike ErrorPage, it depends on neither site nor status and names no error number.
std::string SiteErrorPage()
{
    return "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"UTF-8\"><title>Error Page | "
           "eBay</title></head><body><main><p>SORRY</p><p>Something went wrong on our end</p>"
           "<p>Please go back and try again or go to eBay Homepage.</p></main></body></html>\n";
}

} // namespace demosite
