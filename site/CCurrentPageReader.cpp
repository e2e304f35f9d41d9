#include "CCurrentPageReader.h"

#include "CItem.h"
#include "Cp1252.h"
#include "ItemUrl.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <vector>

namespace
{

using Json = nlohmann::json;

// The summary panels around the listing's own title, price, timer, shipping
// and seller. The recommendation carousels lie outside them.
constexpr const char* listingPanelIds[] = {"LeftSummaryPanel", "RightSummaryPanel", "mainContent"};

// Script data of the page's own listing names its item number within this
// many bytes of the value read beside it.
constexpr std::size_t listingIdReach = 1024;

// The same text CPageReader stores for a page without a title, so both readers leave the same
// description.
const char* const noTitle = "Item no longer available.";

// libxml2 wants its global setup finished before several threads parse. call_once makes late
// callers wait until the first has completed it, so the constructor and ParseHtml can both call
// this.
void InitParserOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// Frees the whole tree with its strings. An xmlNode pointer or Attribute view taken from a
// Document dangles once the Document is gone.
struct DocFree
{
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Document = std::unique_ptr<xmlDoc, DocFree>;

// Returns null for an empty page, and the caller must also expect a document without a root
// element.
Document ParseHtml(std::string_view page)
{
    InitParserOnce();
    // The cut to maxPageBytes also keeps the size well within the int that htmlReadMemory takes.
    page = page.substr(0, std::min(page.size(), CCurrentPageReader::maxPageBytes));
    // Text from the first NUL on is dropped. Without a NUL, find gives npos and min keeps the full
    // size.
    page = page.substr(0, std::min(page.size(), page.find('\0')));
    if (page.empty())
        return nullptr;
    // The site serves UTF-8; a page that is not lets the parser fall back to
    // Latin-1 where it meets a bad byte.
    return Document(htmlReadMemory(page.data(), static_cast<int>(page.size()), nullptr, "UTF-8",
                                   HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                       HTML_PARSE_NONET | HTML_PARSE_COMPACT));
}

// The comparison is case-sensitive, which works because libxml2's HTML parser stores tag names in
// lower case; pass lower-case names.
bool IsElement(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && node->name &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The view points into the document and is not a copy. A missing attribute and an empty one both
// give an empty view, so callers can't tell them apart.
std::string_view Attribute(const xmlNode* node, const char* name)
{
    // Other node kinds may be different libxml2 structs that share only their first members, so
    // properties may be read on elements only.
    if (node->type != XML_ELEMENT_NODE)
        return {};
    for (const xmlAttr* attr = node->properties; attr; attr = attr->next)
        if (attr->name && std::strcmp(reinterpret_cast<const char*>(attr->name), name) == 0)
        {
            const xmlNode* value = attr->children;
            if (value && value->content)
                return reinterpret_cast<const char*>(value->content);
            return {};
        }
    return {};
}

// Compares whole words of a space-separated list: "ux-labels-values" matches in "ux-labels-values
// wide" but not in "ux-labels-values--shipping", which a plain substring search would accept.
bool HasToken(std::string_view list, std::string_view token)
{
    std::size_t pos = 0;
    while (pos < list.size())
    {
        const std::size_t start = list.find_first_not_of(" \t\n\r\f", pos);
        if (start == std::string_view::npos)
            break;
        // The last word has no space after it; find_first_of then gives npos, which min turns into
        // the end of the list.
        const std::size_t end = std::min(list.find_first_of(" \t\n\r\f", start), list.size());
        if (list.substr(start, end - start) == token)
            return true;
        pos = end;
    }
    return false;
}

bool HasClass(const xmlNode* node, std::string_view token)
{
    return HasToken(Attribute(node, "class"), token);
}

// Elements whose content is not page text. Template and noscript count too, since they can hold
// second copies of the markup.
bool IsScriptOrStyle(const xmlNode* node)
{
    return IsElement(node, "script") || IsElement(node, "style") || IsElement(node, "template") ||
           IsElement(node, "noscript");
}

// What a visitor tells Walk to do after a node: enter its children, pass over its subtree, or end
// the whole walk. Descend on a node without children acts like Skip.
enum class Step
{
    Descend,
    Skip,
    Stop
};

// Pre-order over the subtree of root (root included), without recursion:
// pages nest deeply.
void Walk(xmlNode* root, const std::function<Step(xmlNode*)>& visit)
{
    xmlNode* node = root;
    while (node)
    {
        const Step step = visit(node);
        if (step == Step::Stop)
            return;
        if (step == Step::Descend && node->children)
        {
            node = node->children;
            continue;
        }
        // Climbs until a node has a following sibling. Stopping at root matters: root's own
        // siblings lie outside the subtree and must not be visited.
        while (node != root && !node->next)
            node = node->parent;
        if (node == root)
            return;
        node = node->next;
    }
}

using Match = std::function<bool(const xmlNode*)>;

// The returned function keeps the view, not a copy of the token, so the characters must live as
// long as the Match. The callers here pass string literals.
Match ClassIs(std::string_view token)
{
    return [token](const xmlNode* node) { return HasClass(node, token); };
}

// The first element below (or at) root that matches, outside scripts, styles
// and carousels.
xmlNode* FindWithin(xmlNode* root, const Match& match)
{
    xmlNode* found = nullptr;
    Walk(root,
         [&](xmlNode* node)
         {
             if (node->type != XML_ELEMENT_NODE)
                 return Step::Skip;
             // "carousel" is looked for anywhere in the class text, not as a whole word, so a
             // class such as "x-carousel__list" is excluded as well. This applies to root itself
             // too, for which the result is then null.
             if (IsScriptOrStyle(node) ||
                 Attribute(node, "class").find("carousel") != std::string_view::npos)
                 return Step::Skip;
             if (match(node))
             {
                 found = node;
                 return Step::Stop;
             }
             return Step::Descend;
         });
    return found;
}

// The visible text of an element: its text nodes in order, without scripts,
// styles and the copies kept for screen readers ("clipped"), white space
// (no-break spaces included) run together into single spaces and trimmed,
// in Windows-1252 and cut to the field length.
std::string TextOf(xmlNode* element)
{
    std::string utf8;
    Walk(element,
         [&](xmlNode* node)
         {
             if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE)
             {
                 if (node->content)
                     utf8 += reinterpret_cast<const char*>(node->content);
                 return Step::Skip;
             }
             if (node->type != XML_ELEMENT_NODE || IsScriptOrStyle(node) ||
                 HasClass(node, "clipped"))
                 return Step::Skip;
             return Step::Descend;
         });

    std::string collapsed;
    collapsed.reserve(utf8.size());
    bool space = false;
    for (std::size_t i = 0; i < utf8.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // A no-break space is the two bytes C2 A0 in UTF-8. C2 alone also starts other characters,
        // so the second byte has to be checked.
        const bool nbsp =
            c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xA0;
        if (nbsp || c == ' ' || (c >= '\t' && c <= '\r'))
        {
            // A run of white space is only noted here and written before the next visible
            // character. Leading space is never noted and trailing space never written: "\n US
            // $4.90 " becomes "US $4.90".
            space = !collapsed.empty();
            // Steps over the A0 byte, which would otherwise be copied as a broken character.
            i += nbsp ? 1 : 0;
            continue;
        }
        if (space)
            collapsed += ' ';
        space = false;
        collapsed += static_cast<char>(c);
    }
    // Converting before the cut makes valueCut count Windows-1252 bytes and keeps the cut from
    // splitting a UTF-8 sequence.
    std::string text =
        ToCp1252(QString::fromUtf8(collapsed.data(), static_cast<int>(collapsed.size())));
    if (text.size() > CCurrentPageReader::valueCut)
        text.resize(CCurrentPageReader::valueCut);
    // The cut may have landed just after a space between words.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The first canonical link decides, even if its href is empty; later ones are not looked at. rel
// is read as a word list, since it may hold several values.
std::string CanonicalHref(xmlNode* root)
{
    std::string href;
    Walk(root,
         [&](xmlNode* node)
         {
             if (node->type != XML_ELEMENT_NODE || IsScriptOrStyle(node))
                 return Step::Skip;
             if (IsElement(node, "link") && HasToken(Attribute(node, "rel"), "canonical"))
             {
                 href = Attribute(node, "href");
                 return Step::Stop;
             }
             return Step::Descend;
         });
    return href;
}

// The item number of the page's canonical "/itm/" address, or empty.
std::string CanonicalItemNumber(xmlNode* root)
{
    const std::string href = CanonicalHref(root);
    const auto address = ParseCurrentItemAddress(href);
    return address ? std::string(address->number) : std::string();
}

// The parsed page: the listing's panels and the script texts.
struct Page
{
    // Points into the document given to the constructor, as panels do; scripts holds copies. Find
    // relies on panels never being empty after construction.
    xmlNode* root = nullptr;
    std::vector<xmlNode*> panels;
    std::vector<std::string> scripts;

    explicit Page(xmlNode* rootElement) : root(rootElement)
    {
        Walk(root,
             [&](xmlNode* node)
             {
                 if (node->type != XML_ELEMENT_NODE)
                     return Step::Skip;
                 if (IsElement(node, "script"))
                 {
                     std::string text;
                     // Script text hangs below the element as child nodes. They are joined so that
                     // a JSON value spread over several of them can be read in one piece.
                     for (const xmlNode* child = node->children; child; child = child->next)
                         if (child->content)
                             text += reinterpret_cast<const char*>(child->content);
                     scripts.push_back(std::move(text));
                     return Step::Skip;
                 }
                 const std::string_view id = Attribute(node, "id");
                 // The walk meets an outer panel before the ones inside it, so InsidePanel can
                 // judge by the panels collected so far. Without that test a nested panel would be
                 // searched twice.
                 if (std::find(std::begin(listingPanelIds), std::end(listingPanelIds), id) !=
                         std::end(listingPanelIds) &&
                     !InsidePanel(node))
                     panels.push_back(node);
                 return Step::Descend;
             });
        // A page with none of the known panel IDs is searched as a whole; only FindWithin's
        // carousel rule then keeps other listings out.
        if (panels.empty())
            panels.push_back(root);
    }

    // A panel inside another is searched with it.
    bool InsidePanel(const xmlNode* node) const
    {
        for (const xmlNode* up = node->parent; up; up = up->parent)
            if (std::find(panels.begin(), panels.end(), up) != panels.end())
                return true;
        return false;
    }

    // Panels are tried in page order, not in the order of listingPanelIds, and the first match
    // wins.
    xmlNode* Find(const Match& match) const
    {
        for (xmlNode* panel : panels)
            if (xmlNode* found = FindWithin(panel, match))
                return found;
        return nullptr;
    }
};

// The end of the JSON object or array that opens at open, or npos.
std::size_t JsonValueEnd(std::string_view text, std::size_t open)
{
    // Braces and brackets share one depth count. Which kind closes which is not checked here; the
    // JSON parser rejects a mismatch afterwards.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = open; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            // Skips the escaped character, so that \" does not end the string and a brace inside a
            // string is not counted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if ((c == '}' || c == ']') && --depth == 0)
            return i + 1;
    }
    return std::string_view::npos;
}

// Cuts one value out of the surrounding script before parsing, because the text after it is not
// JSON. A value that is unclosed or malformed gives a null Json, in which Member finds nothing.
Json ParseJsonAt(std::string_view text, std::size_t open)
{
    const std::size_t end = JsonValueEnd(text, open);
    if (end == std::string_view::npos)
        return Json();
    // The last argument turns exceptions off; a parse error comes back as a discarded value
    // instead.
    Json value = Json::parse(text.substr(open, end - open), nullptr, false);
    return value.is_discarded() ? Json() : value;
}

// Follows the keys down through nested objects and returns null at the first one missing. The
// pointer leads into value and is valid only while value lives.
const Json* Member(const Json& value, std::initializer_list<const char*> path)
{
    const Json* node = &value;
    for (const char* key : path)
    {
        if (!node->is_object())
            return nullptr;
        const auto it = node->find(key);
        if (it == node->end())
            return nullptr;
        node = &*it;
    }
    return node;
}

// A missing member, a null and a number all give an empty string, so callers have one failure case
// to test.
std::string StringMember(const Json& value, std::initializer_list<const char*> path)
{
    const Json* node = Member(value, path);
    return node && node->is_string() ? node->get<std::string>() : std::string();
}

// The end of the auction clock: the page's timer module, unless its label
// says it counts down a sale rather than the listing.
std::string AuctionTimerEnd(const Page& page)
{
    static constexpr std::string_view marker = "\"_type\":\"TimerModule\"";
    for (const std::string& script : page.scripts)
        for (std::size_t at = script.find(marker); at != std::string::npos;
             at = script.find(marker, at + marker.size()))
        {
            // The marker must be the first member of its object, so the nearest non-blank
            // character before it has to be the opening brace. In {"_type":"TimerModule"... the
            // marker is at 1 and open is 0. At position 0, at - 1 wraps around, which the next
            // test catches.
            const std::size_t open = script.find_last_not_of(" \t\r\n", at - 1);
            if (at == 0 || open == std::string::npos || script[open] != '{')
                continue;
            const Json timer = ParseJsonAt(script, open);
            if (StringMember(timer, {"meta", "name"}) != "TIMER")
                continue;
            std::string label = StringMember(timer, {"timer", "label", "text"});
            // For a label that is empty or all spaces, find_first_not_of gives npos and erase
            // clears it, which is harmless here.
            label.erase(0, label.find_first_not_of(' '));
            // Empty sends ScrapeItemPage to the listing's "endDate" instead. Returning the sale's
            // end would give the item a wrong end time.
            if (label.rfind("Sale ends", 0) == 0)
                return {};
            return StringMember(timer, {"timer", "endTime", "value"});
        }
    return {};
}

// Whether the listing ID nearest to pos in the script names the page's item.
bool NearListing(std::string_view script, std::size_t pos, std::string_view number)
{
    static constexpr std::string_view marker = "\"listingId\":\"";
    std::size_t best = std::string_view::npos;
    // One more than the reach, so that the strict comparisons below accept a distance of exactly
    // 1024 bytes.
    std::size_t bestDistance = listingIdReach + 1;
    const std::size_t before =
        pos >= marker.size() ? script.rfind(marker, pos) : std::string_view::npos;
    if (before != std::string_view::npos && pos - before < bestDistance)
    {
        best = before;
        bestDistance = pos - before;
    }
    // The ID after pos wins only if strictly nearer; at equal distance the one before it stays.
    // With IDs 300 bytes before and 120 after, the later one is compared.
    const std::size_t after = script.find(marker, pos);
    if (after != std::string_view::npos && after - pos < bestDistance)
        best = after;
    if (best == std::string_view::npos)
        return false;
    // Compares up to the closing quote, so a longer number that merely begins with the item's
    // number does not match.
    const std::string_view rest = script.substr(best + marker.size());
    return rest.substr(0, rest.find('"')) == number;
}

// A value of the page's own listing in its script data: the first one
// under key that lies beside the listing's ID, a string or an object whose
// "value" is one.
std::string ListingValue(const Page& page, std::string_view key, std::string_view number)
{
    if (number.empty())
        return {};
    const std::string marker = "\"" + std::string(key) + "\":";
    for (const std::string& script : page.scripts)
        for (std::size_t at = script.find(marker); at != std::string::npos;
             at = script.find(marker, at + marker.size()))
        {
            if (!NearListing(script, at, number))
                continue;
            const std::size_t start = script.find_first_not_of(" \t\r\n", at + marker.size());
            if (start == std::string::npos)
                continue;
            if (script[start] == '{')
            {
                std::string value = StringMember(ParseJsonAt(script, start), {"value"});
                if (!value.empty())
                    return value;
            }
            else if (script[start] == '"')
            {
                const std::size_t end = script.find('"', start + 1);
                if (end != std::string::npos && end > start + 1)
                    return script.substr(start + 1, end - start - 1);
            }
        }
    return {};
}

// Whether the panels show the text outside scripts and styles.
bool PanelsShow(const Page& page, const char* text)
{
    // The text must lie within a single text node; a phrase divided between elements is not found.
    // Stop ends only the current panel's walk, and a hit is kept while the others are walked.
    bool found = false;
    for (xmlNode* panel : page.panels)
        Walk(panel,
             [&](xmlNode* node)
             {
                 if (node->type == XML_TEXT_NODE && node->content &&
                     std::strstr(reinterpret_cast<const char*>(node->content), text))
                 {
                     found = true;
                     return Step::Stop;
                 }
                 return node->type == XML_ELEMENT_NODE && !IsScriptOrStyle(node) ? Step::Descend
                                                                                 : Step::Skip;
             });
    return found;
}

// Whether the page says the listing is over: the notice above the price,
// or the listing's status in the script data.
bool ShowsEndedNotice(const Page& page, const std::string& number)
{
    for (const char* notice : {"This listing has ended", "This listing was ended",
                               "This listing is no longer available"})
        if (PanelsShow(page, notice))
            return true;
    return ListingValue(page, "listingStatus", number) == "ENDED";
}

// Accepts null, so the result of Find can be passed on unchecked; a missing block and a missing
// price both give an empty string.
std::string PriceIn(xmlNode* block)
{
    xmlNode* price = block ? FindWithin(block, ClassIs("x-price-primary")) : nullptr;
    return price ? TextOf(price) : std::string();
}

bool StartsWithAny(const std::string& text, std::initializer_list<const char*> prefixes)
{
    // rfind with position 0 tests only the start of the text, without searching the rest.
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char* prefix) { return text.rfind(prefix, 0) == 0; });
}

// The first part of the shipping row's first line: the cost ("US $4.90",
// "Free", "EUR 150.00") without the service or the converted price.
std::string ShippingText(const Page& page)
{
    xmlNode* row = page.Find(
        [](const xmlNode* node)
        {
            // The row is known either by its own class or, failing that, by its label's text. The
            // label is read only for rows of the general class, which spares a subtree search for
            // every other element.
            if (HasClass(node, "ux-labels-values--shipping"))
                return true;
            if (!HasClass(node, "ux-labels-values"))
                return false;
            // FindWithin takes a non-const node, hence the cast; the tree is only read.
            xmlNode* label =
                FindWithin(const_cast<xmlNode*>(node), ClassIs("ux-labels-values__labels"));
            return label && StartsWithAny(TextOf(label), {"Shipping:", "Postage:"});
        });
    xmlNode* values = row ? FindWithin(row, ClassIs("ux-labels-values__values-content")) : nullptr;
    if (!values)
        return {};
    // White space between tags forms text nodes of its own, so the first child is often not the
    // first line.
    xmlNode* line = values->children;
    while (line && line->type != XML_ELEMENT_NODE)
        line = line->next;
    if (!line)
        return {};
    // Empty spans are passed over. If no span has text, the whole line is used, which may then
    // include the service.
    xmlNode* first = FindWithin(
        line, [](const xmlNode* node)
        { return HasClass(node, "ux-textspans") && !TextOf(const_cast<xmlNode*>(node)).empty(); });
    return TextOf(first ? first : line);
}

// Cuts by Windows-1252 bytes as TextOf does, but leaves white space as it stands.
std::string FieldText(std::string_view utf8)
{
    std::string text = ToCp1252(QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size())));
    return text.substr(0, CCurrentPageReader::valueCut);
}

// The user ID in a link to the seller's profile ("/usr/<id>") or to the
// seller's other items ("/sch/<id>/m.html"); empty for any other link, a
// shop's ("/str/<name>") among them.
std::string UserIdFromHref(std::string_view href)
{
    const std::size_t scheme = href.find("://");
    // Skips the host by looking for the first slash after "://". An address without a scheme is
    // taken as a path from its first character, and one with a host but no path gives empty.
    std::size_t pathStart = scheme == std::string_view::npos ? 0 : href.find('/', scheme + 3);
    if (pathStart == std::string_view::npos)
        return {};
    std::string_view path = href.substr(pathStart);
    // Query and fragment go first, so that "/usr/anna?x=1" gives "anna" and the "/m.html" test
    // below sees the path alone.
    path = path.substr(0, path.find_first_of("?#"));
    for (const std::string_view prefix : {std::string_view("/usr/"), std::string_view("/sch/")})
        if (path.substr(0, prefix.size()) == prefix)
        {
            const std::string_view rest = path.substr(prefix.size());
            const std::string_view id = rest.substr(0, rest.find('/'));
            // Other pages under "/sch/" are searches, not a seller's list. In "/sch/anna/m.html"
            // the id is "anna" and the remainder "/m.html", so it is accepted.
            if (prefix == "/sch/" && rest.substr(id.size()) != "/m.html")
                return {};
            return FieldText(id);
        }
    return {};
}

// The seller's user ID: from the listing's data, else from the seller card's
// link, else the name the card shows.
std::string SellerText(const Page& page, const std::string& number)
{
    const std::string fromData = ListingValue(page, "sellerUserName", number);
    if (!fromData.empty())
        return FieldText(fromData);
    for (const char* block :
         {"ux-seller-section__item--seller", "x-sellercard-atf__info__about-seller"})
        if (xmlNode* card = page.Find(ClassIs(block)))
            if (xmlNode* link =
                    FindWithin(card, [](const xmlNode* n) { return IsElement(n, "a"); }))
            {
                std::string id = UserIdFromHref(Attribute(link, "href"));
                if (!id.empty())
                    return id;
                std::string shown = TextOf(link);
                if (!shown.empty())
                    return shown;
            }
    return {};
}

// Reads exactly count digits. Signs and spaces are refused, and -1 stands for failure because no
// valid result is negative.
int Digits(std::string_view text, std::size_t pos, std::size_t count)
{
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (std::size_t i = pos; i < pos + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

CCurrentPageReader::CCurrentPageReader()
{
    InitParserOnce();
}

std::optional<DateTime> CCurrentPageReader::LocalTimeOfInstant(std::string_view text)
{
    // 2022-12-19T03:30:01
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    std::tm tm{};
    // A failed Digits call stays negative after the subtraction (-1901 here, -2 for the month), so
    // the range checks below catch it.
    tm.tm_year = Digits(text, 0, 4) - 1900;
    tm.tm_mon = Digits(text, 5, 2) - 1;
    tm.tm_mday = Digits(text, 8, 2);
    tm.tm_hour = Digits(text, 11, 2);
    tm.tm_min = Digits(text, 14, 2);
    tm.tm_sec = Digits(text, 17, 2);
    // The month is checked before DaysInMonth is called with it. Second 60 is let through for leap
    // seconds.
    if (tm.tm_year < 0 || tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 ||
        tm.tm_mday > DateTime::DaysInMonth(tm.tm_year + 1900, tm.tm_mon + 1) || tm.tm_hour < 0 ||
        tm.tm_hour > 23 || tm.tm_min < 0 || tm.tm_min > 59 || tm.tm_sec < 0 || tm.tm_sec > 60)
        return std::nullopt;

    // A fraction of any length is dropped, not rounded.
    std::size_t pos = 19;
    if (pos < text.size() && text[pos] == '.')
    {
        ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
    }
    long zone = 0;
    if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z'))
        ++pos;
    else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
    {
        const int sign = text[pos] == '-' ? -1 : 1;
        const int hours = Digits(text, pos + 1, 2);
        // Both "+02:00" and "+0200" are accepted; the minutes start one place later when there is
        // a colon.
        const std::size_t minutesAt =
            pos + 3 < text.size() && text[pos + 3] == ':' ? pos + 4 : pos + 3;
        const int minutes = Digits(text, minutesAt, 2);
        if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
            return std::nullopt;
        zone = sign * (hours * 3600L + minutes * 60L);
        pos = minutesAt + 2;
    }
    else
        return std::nullopt;
    if (pos != text.size())
        return std::nullopt;

    // timegm reads the fields as UTC, where mktime would apply the machine's own zone. -1 is its
    // failure value, so the second before 1970 is refused too.
    const std::time_t utc = timegm(&tm);
    if (utc == static_cast<std::time_t>(-1))
        return std::nullopt;
    // The zone is how far the written time runs ahead of UTC, so it is subtracted: 03:30:01+02:00
    // has zone 7200 and is 01:30:01 UTC.
    DateTime local = DateTime::FromUnixTime(utc - zone);
    if (!local.IsValid())
        return std::nullopt;
    return local;
}

bool CCurrentPageReader::ScrapeItemPage(CItem& item, std::string_view page,
                                        const std::string& userId, const DateTimeSpan& offset) const
{
    return ReadItemPage(item, page, userId, offset, {}) == Reading::Read;
}

CCurrentPageReader::Reading CCurrentPageReader::ReadItemPage(CItem& item, std::string_view page,
                                                             const std::string& userId,
                                                             const DateTimeSpan& offset,
                                                             std::string_view itemNumber,
                                                             std::string* otherNumber) const
{
    const Document doc = ParseHtml(page);
    xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!root)
        return Reading::NotItemPage;
    const std::string number = CanonicalItemNumber(root);
    if (number.empty())
        return Reading::NotItemPage;
    if (!itemNumber.empty() && !SameItemNumber(number, itemNumber))
    {
        if (otherNumber)
            *otherNumber = number;
        return Reading::OtherItem;
    }
    const Page parsed(root);

    // The heading's first text span is the title; spans after it carry
    // marks and links of their own.
    xmlNode* title = parsed.Find(ClassIs("x-item-title__mainTitle"));
    if (xmlNode* span = title ? FindWithin(title, ClassIs("ux-textspans")) : nullptr)
        title = span;
    item.m_strDescription = title ? TextOf(title) : std::string();
    if (item.m_strDescription.empty())
    {
        item.m_strDescription = noTitle;
        item.m_strEnds.clear();
    }

    // An auction shows its bid in the bid block and a Buy It Now offer in
    // the Buy It Now block. A fixed-price listing has only the latter; while
    // it offers Buy It Now its price stands in the Buy It Now column alone,
    // as on the classic pages, and once it has ended it is the price.
    xmlNode* bid = parsed.Find(ClassIs("x-bid-price"));
    xmlNode* bin = parsed.Find(ClassIs("x-bin-price"));
    const bool offersBuyItNow = bin && PanelsShow(parsed, "Buy It Now");
    std::string price = PriceIn(bid);
    std::string buyItNow = PriceIn(bin);
    if (!bid && !bin)
        if (xmlNode* primary = parsed.Find(ClassIs("x-price-primary")))
            price = TextOf(primary);
    if (!bid && bin && !offersBuyItNow)
        price.swap(buyItNow);

    const std::string timerEnd = AuctionTimerEnd(parsed);
    const std::string end = timerEnd.empty() ? ListingValue(parsed, "endDate", number) : timerEnd;
    if (const auto local = LocalTimeOfInstant(end))
        item.m_dtEnd = *local + offset;
    else if (end.empty() && offersBuyItNow && !ShowsEndedNotice(parsed, number))
        // Most fixed-price listings run until they are cancelled and carry
        // no end date at all; they are for sale, not ended.
        item.SetNoEnd();
    else
    {
        item.m_dtEnd = DateTime();
        item.m_dtEnd.SetStatus(DateTime::invalid);
    }
    item.m_strPrice = price;
    item.m_strBuyItNow = buyItNow;

    const std::string shipping = ShippingText(parsed);
    if (!shipping.empty())
        item.m_strShipping = shipping;

    // A page seen without signing in never names the high bidder.
    item.m_strBidder.clear();
    item.m_strSeller = SellerText(parsed, number);

    if (!item.m_strSeller.empty() && item.m_strSeller == userId)
        item.m_bMyItem = 1;
    return Reading::Read;
}
