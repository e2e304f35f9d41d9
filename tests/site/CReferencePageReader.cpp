#include "CReferencePageReader.h"

#include "CItem.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace
{

struct Marker
{
    std::string_view anchor; // empty: no anchor
    std::string_view start;  // empty: the value begins right after the anchor
    std::string_view end;
};

struct LimitedMarker
{
    Marker marker;
    std::size_t maxLength;
};

// The marker tables. Their order is the order of the attempts, and their exact
// bytes (trailing spaces too) are what the site's pages printed.

constexpr Marker titleMarkers[] = {
    {"<title>eBay", ": ", "(item "},   {"<title>", "", " - (item "},
    {"<title>", "", " - (eBay item "}, {"<title>", "", " - eBay (item "},
    {"<title>", "", " on eBay"},       {"<span class=\"sectiontitle\"> ", "", "</span>"},
};

constexpr Marker endTimeMarker = {"", "end time ", ")"};

constexpr Marker priceMarkers[] = {
    {"<span class=\"vi-is1-prcp\" id=\"v4-", ">", "</span>"},
    {"Current bid:</td><td><b>", "", "<"},
    {"Current bid:</td>", "prcp\">", "<"},
    {"Winning bid:</td>", "prcp\">", "<"},
    {"Starting bid:</td>", "prcp\">", "<"},
    {"Current bid:</td><td>", "", "<"},
    {"Winning bid:", "<b>", "<"},
    {"Sold for:", "<b>", "<"},
    {"Price:", "<b>", "<"},
    {"Current bid:</span></td>", "<b>", "<"},
    {"Current bid:", "<td>", "<"},
    {"Starting bid:", "<b>", "<"},
};

constexpr Marker shippingMarkers[] = {
    {"Shipping costs:", "<b>", "</b>"},
    {"<span class=\"vi-is1-tese\">", "", "</span>"},
    {"Postage:", "showElem\">", "</span>"},
};

constexpr Marker bidderMarkers[] = {
    {"High bidder:", "userid=", "&"},       {"High bidder:", "aid=", "&"},
    {"High bidder:", "requested=", "&"},    {"Winning bidder:", "userid=", "&"},
    {"Winning bidder:", "requested=", "&"}, {"Buyer:", "userid=", "&"},
};

constexpr LimitedMarker shippingFallbacks[] = {
    {{"Shipping costs:", "<td>", "-"}, 10},
    {{"Shipping:", "showElem\">", "<"}, 10},
};

constexpr Marker sellerMarkers[] = {
    {"Seller information", "userid=", "&"},
    {"Seller information", "requested=", "&"},
    {"Meet the seller", "userid=", "&"},
    {"ViewFeedback", "userid=", "&"},
};

constexpr Marker buyItNowMarkers[] = {
    {"alt=\"Buy It Now\"", "<b>", "<"},
    {"Buy It Now:", "<span>", "<"},
};

constexpr std::string_view buyItNowMention = "Buy It Now";
constexpr std::string_view noTitleText = "Item no longer available.";

constexpr std::size_t npos = std::string_view::npos;

// Printable ASCII ordered from the rarest to the most common byte in the
// site's item pages. A search scans for the rarest byte of its needle with
// memchr and compares only where that byte occurs.
constexpr std::string_view byteRarity =
    "\\`@^*|[]+?$}{X~#YZQJ!qKUVz')WO(j&H%FDGNMRkPxL8769EBT5ACI;,S"
    "324f_w:y.10ugbm-hv/c=rp<>dnolseait\" ";

constexpr std::array<unsigned char, 256> byteRank = []
{
    std::array<unsigned char, 256> rank{};
    for (std::size_t i = 0; i < byteRarity.size(); ++i)
        rank[static_cast<unsigned char>(byteRarity[i])] = static_cast<unsigned char>(i + 1);
    return rank;
}();

std::size_t RarestByteIndex(std::string_view needle)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < needle.size(); ++i)
        if (byteRank[static_cast<unsigned char>(needle[i])] <
            byteRank[static_cast<unsigned char>(needle[best])])
            best = i;
    return best;
}

// Calls visit(position) for each occurrence of c in text[from, end), in
// order, until visit returns false.
template <typename Visit>
void ForEachByte(const char* text, std::size_t from, std::size_t end, char c, Visit&& visit)
{
    for (std::size_t pos = from; pos < end;)
    {
        const void* hit = std::memchr(text + pos, c, end - pos);
        if (!hit)
            return;
        const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(hit) - text);
        if (!visit(at))
            return;
        pos = at + 1;
    }
}

std::uint64_t Load8(const char* p)
{
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Whether needle lies at text: its last byte first, as a cheap filter.
bool MatchesAt(const char* text, std::string_view needle)
{
    return text[needle.size() - 1] == needle.back() &&
           std::memcmp(text, needle.data(), needle.size() - 1) == 0;
}

// Bytes that many markers share, in order of preference. A marker holding one
// of them belongs to the group of the first it holds, and one memchr pass over
// that byte finds the first occurrence of every marker of the group: markers a
// page lacks then cost one pass per group instead of one pass each.
constexpr std::string_view sharedKeys = "(B:1";
constexpr std::size_t groupCount = sharedKeys.size();
constexpr std::size_t maxGroupSize = 32;

constexpr std::array<unsigned char, 256> groupOfByte = []
{
    std::array<unsigned char, 256> group{};
    group.fill(static_cast<unsigned char>(groupCount));
    for (std::size_t g = 0; g < groupCount; ++g)
        group[static_cast<unsigned char>(sharedKeys[g])] = static_cast<unsigned char>(g);
    return group;
}();

struct SearchGroup
{
    struct Member
    {
        std::string_view needle;
        std::size_t key; // offset of the group's byte in the needle
        // Up to eight bytes of the needle around the key, compared at once
        // before the whole needle is.
        std::size_t windowStart;
        std::uint64_t window;
        std::uint64_t windowMask;
    };
    std::array<Member, maxGroupSize> members{};
    std::size_t size = 0;
    // The members worth comparing at a hit, by the page byte before the hit
    // (members whose key is not their first byte) or after it (the others).
    std::array<std::uint32_t, 256> byBefore{};
    std::array<std::uint32_t, 256> byAfter{};
    std::uint32_t always = 0;
};

// The groups of every marker the reader may look for up to the end of the
// page: anchors, end markers read without a length limit, and the mention.
class SearchPlan
{
public:
    static const SearchPlan& Get()
    {
        static const SearchPlan plan;
        return plan;
    }

    const SearchGroup& Group(std::size_t g) const { return m_groups[g]; }

    // The group and member of a needle; false when it belongs to none.
    bool Locate(std::string_view needle, std::size_t& group, std::size_t& member) const
    {
        group = GroupOf(needle);
        if (group == groupCount)
            return false;
        const SearchGroup& members = m_groups[group];
        for (member = 0; member < members.size; ++member)
            if (members.members[member].needle == needle)
                return true;
        return false;
    }

private:
    SearchPlan()
    {
        AddMarkers(titleMarkers);
        AddMarkers({&endTimeMarker, 1});
        AddMarkers(priceMarkers);
        AddMarkers(shippingMarkers);
        AddMarkers(bidderMarkers);
        for (const LimitedMarker& fallback : shippingFallbacks)
            Add(fallback.marker.anchor);
        AddMarkers(sellerMarkers);
        AddMarkers(buyItNowMarkers);
        Add(buyItNowMention);
    }

    static std::size_t GroupOf(std::string_view needle)
    {
        std::size_t group = groupCount;
        for (const char c : needle)
            group = std::min<std::size_t>(group, groupOfByte[static_cast<unsigned char>(c)]);
        return group;
    }

    void AddMarkers(std::span<const Marker> markers)
    {
        for (const Marker& marker : markers)
        {
            Add(marker.anchor);
            Add(marker.end);
        }
    }

    void Add(std::string_view needle)
    {
        std::size_t group = 0;
        std::size_t member = 0;
        if (needle.empty() || Locate(needle, group, member) || group == groupCount)
            return;
        SearchGroup& members = m_groups[group];
        if (members.size == maxGroupSize)
            return;
        const std::size_t key = needle.find(sharedKeys[group]);
        const std::uint32_t bit = std::uint32_t{1} << members.size;
        if (key > 0)
            members.byBefore[static_cast<unsigned char>(needle[key - 1])] |= bit;
        else if (needle.size() > 1)
            members.byAfter[static_cast<unsigned char>(needle[1])] |= bit;
        else
            members.always |= bit;
        const std::size_t width = std::min<std::size_t>(8, needle.size());
        const std::size_t windowStart =
            std::min(key - std::min<std::size_t>(key, 4), needle.size() - width);
        char window[8] = {};
        char maskBytes[8] = {};
        std::memcpy(window, needle.data() + windowStart, width);
        std::memset(maskBytes, 0xFF, width);
        const std::uint64_t mask = Load8(maskBytes);
        members.members[members.size++] = {needle, key, windowStart, Load8(window) & mask, mask};
    }

    std::array<SearchGroup, groupCount> m_groups{};
};

// Plain byte searches over one page text. Searches that may run to the end of
// the page remember their answers: a later search for the same needle from a
// position up to the answer has the same answer, so a marker that is absent
// costs at most one scan however often it is tried. The members of a group
// share one pass over the group's byte, which goes only as far as the
// searches so far needed and resumes from there.
class PageSearch
{
public:
    PageSearch(std::string_view text, bool remember)
        : m_text(text), m_remember(remember), m_plan(SearchPlan::Get())
    {
        for (GroupPass& pass : m_passes)
            pass.started = false;
    }

    std::size_t Size() const { return m_text.size(); }
    std::string_view Text() const { return m_text; }

    // The first occurrence of needle at or after from that ends at or before
    // limit; npos when there is none.
    std::size_t Find(std::string_view needle, std::size_t from, std::size_t limit)
    {
        if (limit > m_text.size())
            limit = m_text.size();
        if (from > limit || limit - from < needle.size())
            return npos;
        if (needle.empty())
            return from;
        if (!m_remember || limit != m_text.size())
            return Scan(needle, from, limit);

        std::size_t group = 0;
        std::size_t member = 0;
        Answer* answer = nullptr;
        if (m_plan.Locate(needle, group, member))
        {
            GroupPass& pass = m_passes[group];
            if (!pass.started)
                StartPass(group, from);
            answer = &pass.answers[member];
            if (((pass.pending >> member) & 1) != 0 && pass.from <= from)
                Advance(group, member);
        }
        else
        {
            answer = Remembered(needle);
        }
        if (answer && answer->from <= from && (answer->found == npos || from <= answer->found))
            return answer->found;
        const std::size_t found = Scan(needle, from, limit);
        if (answer)
        {
            *answer = {from, found};
            if (group < groupCount)
                m_passes[group].pending &= ~(std::uint32_t{1} << member);
        }
        return found;
    }

private:
    struct Answer
    {
        std::size_t from;
        std::size_t found;
    };

    struct GroupPass
    {
        bool started;
        std::size_t from;      // where the pass began
        std::size_t reached;   // every key byte before this has been looked at
        std::uint32_t pending; // members whose first occurrence is still unknown
        std::array<Answer, maxGroupSize> answers;
    };

    struct NeedleAnswer
    {
        std::string_view needle;
        Answer answer;
    };

    // The remembered answer of a needle outside the groups, made on first use;
    // null when there is no room left.
    Answer* Remembered(std::string_view needle)
    {
        for (std::size_t i = 0; i < m_otherCount; ++i)
            if (m_others[i].needle == needle)
                return &m_others[i].answer;
        if (m_otherCount == m_others.size())
            return nullptr;
        m_others[m_otherCount] = {needle, {npos, npos}};
        return &m_others[m_otherCount++].answer;
    }

    void StartPass(std::size_t g, std::size_t from)
    {
        const std::size_t size = m_plan.Group(g).size;
        GroupPass& pass = m_passes[g];
        pass.started = true;
        pass.from = from;
        pass.reached = from;
        pass.pending = size == maxGroupSize ? ~std::uint32_t{0} : (std::uint32_t{1} << size) - 1;
        for (std::size_t i = 0; i < size; ++i)
            pass.answers[i] = {from, npos};
    }

    // Goes on with the group's pass until the member turns up or the page
    // ends, noting every other member met on the way.
    void Advance(std::size_t g, std::size_t wanted)
    {
        const SearchGroup& group = m_plan.Group(g);
        GroupPass& pass = m_passes[g];
        const char* const base = m_text.data();
        const std::size_t size = m_text.size();
        const std::uint32_t wantedBit = std::uint32_t{1} << wanted;
        std::size_t reached = size;
        ForEachByte(
            base, pass.reached, size, sharedKeys[g],
            [&](std::size_t at)
            {
                std::uint32_t candidates = group.always;
                if (at > 0)
                    candidates |= group.byBefore[static_cast<unsigned char>(base[at - 1])];
                if (at + 1 < size)
                    candidates |= group.byAfter[static_cast<unsigned char>(base[at + 1])];
                for (candidates &= pass.pending; candidates != 0; candidates &= candidates - 1)
                {
                    const int i = std::countr_zero(candidates);
                    const SearchGroup::Member& m = group.members[i];
                    if (at < pass.from + m.key)
                        continue;
                    const std::size_t start = at - m.key;
                    if (start + m.needle.size() > size)
                        continue;
                    if (start + m.windowStart + 8 <= size &&
                        ((Load8(base + start + m.windowStart) ^ m.window) & m.windowMask) != 0)
                        continue;
                    if (MatchesAt(base + start, m.needle))
                    {
                        pass.answers[i].found = start;
                        pass.pending &= ~(std::uint32_t{1} << i);
                    }
                }
                if ((pass.pending & wantedBit) != 0)
                    return true;
                reached = at + 1;
                return false;
            });
        pass.reached = reached;
    }

    std::size_t Scan(std::string_view needle, std::size_t from, std::size_t limit) const
    {
        const std::size_t key = RarestByteIndex(needle);
        const char* const base = m_text.data();
        std::size_t found = npos;
        // Key bytes of the places the needle could start.
        ForEachByte(base, from + key, limit - needle.size() + key + 1, needle[key],
                    [&](std::size_t at)
                    {
                        if (!MatchesAt(base + at - key, needle))
                            return true;
                        found = at - key;
                        return false;
                    });
        return found;
    }

    std::string_view m_text;
    bool m_remember;
    const SearchPlan& m_plan;
    std::array<GroupPass, groupCount> m_passes;
    std::array<NeedleAnswer, 32> m_others;
    std::size_t m_otherCount = 0;
};

bool IsSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Bytes from 0x80 up are letters and signs of the page's code page (the pound
// sign, accented letters), so only the ASCII control characters count here.
bool IsUnprintable(unsigned char c)
{
    return c < 0x20 || c == 0x7F;
}

std::string_view Trim(std::string_view value)
{
    std::size_t first = 0;
    std::size_t last = value.size();
    while (first < last && IsSpace(static_cast<unsigned char>(value[first])))
        ++first;
    while (last > first && IsSpace(static_cast<unsigned char>(value[last - 1])))
        --last;
    while (last > first && IsUnprintable(static_cast<unsigned char>(value[last - 1])))
        --last;
    return value.substr(first, last - first);
}

struct Extracted
{
    std::size_t next;
    std::string_view value; // trimmed; a view into the page text
};

Extracted Extract(PageSearch& search, std::size_t pos, const Marker& marker, std::size_t maxLength)
{
    const std::size_t size = search.Size();
    if (pos > size)
        return {pos, {}};
    std::size_t anchorEnd = pos;
    if (!marker.anchor.empty())
    {
        const std::size_t anchor = search.Find(marker.anchor, pos, size);
        if (anchor == npos)
            return {pos, {}};
        anchorEnd = anchor + marker.anchor.size();
    }
    // Only the first start marker after the anchor counts, and the value must
    // begin within reach of the anchor; bounding the search says both at once.
    const std::size_t start =
        search.Find(marker.start, anchorEnd, anchorEnd + CReferencePageReader::anchorReach);
    if (start == npos)
        return {pos, {}};
    const std::size_t valueBegin = start + marker.start.size();
    std::size_t endLimit = size;
    if (maxLength > 0 && maxLength <= size - valueBegin)
        endLimit = valueBegin + maxLength + marker.end.size();
    const std::size_t end = search.Find(marker.end, valueBegin, endLimit);
    if (end == npos)
        return {pos, {}};
    std::string_view value = search.Text().substr(valueBegin, end - valueBegin);
    if (value.size() > CReferencePageReader::valueCut)
        value = value.substr(0, CReferencePageReader::valueCut);
    return {end + marker.end.size(), Trim(value)};
}

struct Attempts
{
    std::size_t next; // position returned by the last attempt made
    std::size_t made; // number of attempts made
    std::string_view value;
};

// Tries the markers in order until one yields a value. Each attempt starts at
// pos, or, when chained, where the previous attempt left off.
Attempts TryInOrder(PageSearch& search, std::size_t pos, bool chained,
                    std::span<const Marker> markers)
{
    Attempts result{pos, 0, {}};
    for (const Marker& marker : markers)
    {
        const Extracted found = Extract(search, chained ? result.next : pos, marker, 0);
        result.next = found.next;
        result.value = found.value;
        ++result.made;
        if (!found.value.empty())
            break;
    }
    return result;
}

void ReplaceAll(std::string& text, std::string_view from, char to)
{
    std::size_t read = text.find(from);
    if (read == std::string::npos)
        return;
    std::size_t write = read;
    while (read < text.size())
    {
        if (text.compare(read, from.size(), from) == 0)
        {
            text[write++] = to;
            read += from.size();
        }
        else
            text[write++] = text[read++];
    }
    text.resize(write);
}

void DecodeInPlace(std::string& text)
{
    if (text.find('\xC2') != std::string::npos)
        std::erase(text, '\xC2');
    if (text.find('&') == std::string::npos)
        return;
    ReplaceAll(text, "&#163;", '\xA3');
    ReplaceAll(text, "&amp;", '&');
}

} // namespace

std::size_t CReferencePageReader::ExtractBetween(std::string_view text, std::size_t pos,
                                                 std::string_view anchor, std::string_view start,
                                                 std::string_view end, std::string& out,
                                                 std::size_t maxLength)
{
    PageSearch search(text, false);
    const Extracted found = Extract(search, pos, {anchor, start, end}, maxLength);
    out.assign(found.value);
    return found.next;
}

std::string CReferencePageReader::DecodeEntities(std::string_view text)
{
    std::string decoded(text);
    DecodeInPlace(decoded);
    return decoded;
}

void CReferencePageReader::ScrapeItemPage(CItem& item, const char* page, const std::string& userId)
{
    const std::string_view text =
        page ? std::string_view(page, ::strnlen(page, maxPageBytes)) : std::string_view();
    PageSearch search(text, true);

    // Title. Every attempt reads from the start of the page; reading goes on
    // from where the last attempt left off, or from the start of the page once
    // the section title has been tried.
    const Attempts title = TryInOrder(search, 0, false, titleMarkers);
    const std::size_t afterTitle = title.made == std::size(titleMarkers) ? 0 : title.next;
    if (title.value.empty())
    {
        item.m_strDescription = noTitleText;
        item.m_strEnds.clear();
    }
    else
    {
        item.m_strDescription = title.value;
        DecodeInPlace(item.m_strDescription);
    }

    // End time, without the zone name after its last space.
    const Extracted endTime = Extract(search, afterTitle, endTimeMarker, 0);
    const std::size_t lastSpace = endTime.value.rfind(' ');
    item.m_dtEnd.ParseDateTime(lastSpace == npos ? std::string_view()
                                                 : endTime.value.substr(0, lastSpace));
    std::size_t pos = endTime.next;

    const Attempts price = TryInOrder(search, pos, true, priceMarkers);
    pos = price.next;
    item.m_strPrice = price.value;
    DecodeInPlace(item.m_strPrice);

    // A page without a shipping text keeps the one read before.
    const Attempts shipping = TryInOrder(search, pos, true, shippingMarkers);
    pos = shipping.next;
    if (!shipping.value.empty())
    {
        item.m_strShipping = shipping.value;
        DecodeInPlace(item.m_strShipping);
    }

    const Attempts bidder = TryInOrder(search, pos, true, bidderMarkers);
    pos = bidder.next;
    item.m_strBidder = bidder.value;
    if (!item.m_strBidder.empty())
        UnescapeUserId(item.m_strBidder);

    for (const LimitedMarker& fallback : shippingFallbacks)
    {
        if (!item.m_strShipping.empty())
            break;
        const Extracted found = Extract(search, pos, fallback.marker, fallback.maxLength);
        pos = found.next;
        item.m_strShipping = found.value;
    }

    const Attempts seller = TryInOrder(search, pos, true, sellerMarkers);
    item.m_strSeller = seller.value;
    if (!item.m_strSeller.empty())
        UnescapeUserId(item.m_strSeller);

    // A fixed-price page without a Buy It Now marker shows its price as the
    // Buy It Now price.
    const Attempts buyItNow = TryInOrder(search, 0, false, buyItNowMarkers);
    item.m_strBuyItNow = buyItNow.value;
    if (item.m_strBuyItNow.empty() && search.Find(buyItNowMention, 0, search.Size()) != npos)
    {
        item.m_strBuyItNow = std::move(item.m_strPrice);
        item.m_strPrice.clear();
    }

    if (item.m_strBidder == userId || item.m_strSeller == userId)
        item.m_bMyItem = 1;
}
