#include "CPageReader.h"

#include "CItem.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{

// The markers the reader may look for up to the end of the page (anchors,
// the title's end markers and the Buy It Now mention). A page lacks most of
// them, and each would cost a scan of the whole page to be found missing, so
// one pass over the page finds every place of all of them at once.
//
// Each is found by a pair of neighbouring bytes in it (at `key`), chosen to
// be rare in pages; pairs sit in eight buckets. The pass looks each byte up in
// two tables per pair position, by its low and its high four bits (sixteen
// bytes at a time with vector shuffles), which gives the buckets whose pairs
// could start there; only those places are compared with the markers.
struct IndexedNeedle
{
    std::string_view needle;
    std::size_t key;
    int bucket;
};

// The pairs and buckets come from counting pairs of bytes over real saved
// pages and the demo site's pages: each pair is among the rarest of its
// needle, and pairs share a bucket where their bytes' halves let few other
// pairs through.
constexpr IndexedNeedle indexedNeedles[] = {
    {"<title>eBay", 3, 0},
    {"<title>", 3, 0},
    {"<span class=\"sectiontitle\"> ", 22, 0},
    {" - (item ", 3, 6},
    {"(item ", 0, 6},
    {" - (eBay item ", 3, 6},
    {" - eBay (item ", 8, 6},
    {" on eBay", 3, 7},
    {"<span class=\"vi-is1-prcp\" id=\"v4-", 22, 1},
    {"<span class=\"vi-is1-tese\">", 23, 3},
    {"Current bid:</td><td><b>", 10, 1},
    {"Current bid:</td>", 10, 1},
    {"Current bid:</td><td>", 10, 1},
    {"Current bid:</span></td>", 10, 1},
    {"Current bid:", 10, 1},
    {"Winning bid:</td>", 10, 1},
    {"Winning bid:", 10, 1},
    {"Winning bidder:", 13, 2},
    {"Starting bid:</td>", 11, 1},
    {"Starting bid:", 11, 1},
    {"Sold for:", 7, 2},
    {"Price:", 4, 2},
    {"Shipping costs:", 13, 4},
    {"Shipping:", 7, 4},
    {"Postage:", 6, 2},
    {"High bidder:", 10, 2},
    {"Buyer:", 4, 2},
    {"Seller information", 0, 7},
    {"Meet the seller", 0, 5},
    {"ViewFeedback", 3, 4},
    {"alt=\"Buy It Now\"", 12, 5},
    {"Buy It Now:", 9, 4},
    {"Buy It Now", 7, 5},
};
constexpr int indexedCount = static_cast<int>(std::size(indexedNeedles));
constexpr int bucketCount = 8;

constexpr int IndexOf(std::string_view needle)
{
    for (int i = 0; i < indexedCount; ++i)
        if (indexedNeedles[i].needle == needle)
            return i;
    return -1;
}

struct Marker
{
    std::string_view anchor; // empty: no anchor
    std::string_view start;  // empty: the value begins right after the anchor
    std::string_view end;
    // Places among the indexed needles, or -1.
    int anchorId = IndexOf(anchor);
    int endId = IndexOf(end);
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

// Whether needle lies at text: its last byte first, as a cheap filter.
bool MatchesAt(const char* text, std::string_view needle)
{
    return text[needle.size() - 1] == needle.back() &&
           std::memcmp(text, needle.data(), needle.size() - 1) == 0;
}

// The nibble tables of the pass: for the first and the second byte of a
// pair, by low and by high four bits, the buckets that allow it.
struct PairTables
{
    alignas(16) std::array<std::uint8_t, 16> low[2]{};
    alignas(16) std::array<std::uint8_t, 16> high[2]{};
    // The same four times over, one copy per 16-byte lane of a vector.
    alignas(64) std::array<std::uint8_t, 64> lowLanes[2]{};
    alignas(64) std::array<std::uint8_t, 64> highLanes[2]{};
    // The same per whole byte, for the bytes the vector loop does not cover.
    std::array<std::uint8_t, 256> byByte[2]{};
    std::array<std::uint64_t, bucketCount> members{}; // needles of each bucket
    // Up to eight bytes of each needle from its pair on, compared at once
    // before the whole needle is.
    std::array<std::uint64_t, indexedCount> window{};
    std::array<std::uint64_t, indexedCount> windowMask{};
};

constexpr PairTables MakePairTables()
{
    PairTables t;
    for (int i = 0; i < indexedCount; ++i)
    {
        const IndexedNeedle& n = indexedNeedles[i];
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << n.bucket);
        for (int k = 0; k < 2; ++k)
        {
            const auto c =
                static_cast<unsigned char>(n.needle[n.key + static_cast<std::size_t>(k)]);
            t.low[k][c & 15] |= bit;
            t.high[k][c >> 4] |= bit;
        }
        t.members[static_cast<std::size_t>(n.bucket)] |= std::uint64_t{1} << i;
        // Little-endian, as the page's bytes are loaded.
        for (std::size_t k = 0; k < 8 && n.key + k < n.needle.size(); ++k)
        {
            const auto c = static_cast<unsigned char>(n.needle[n.key + k]);
            t.window[static_cast<std::size_t>(i)] |= std::uint64_t{c} << (8 * k);
            t.windowMask[static_cast<std::size_t>(i)] |= std::uint64_t{0xFF} << (8 * k);
        }
    }
    for (int k = 0; k < 2; ++k)
        for (std::size_t i = 0; i < 64; ++i)
        {
            t.lowLanes[k][i] = t.low[k][i % 16];
            t.highLanes[k][i] = t.high[k][i % 16];
        }
    for (int k = 0; k < 2; ++k)
        for (int c = 0; c < 256; ++c)
            t.byByte[k][static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(t.low[k][static_cast<std::size_t>(c & 15)] &
                                          t.high[k][static_cast<std::size_t>(c >> 4)]);
    return t;
}

static_assert(std::endian::native == std::endian::little, "the windows are little-endian words");
constexpr PairTables pairTables = MakePairTables();

static_assert(indexedCount <= 64, "the needles of a bucket are a 64-bit set");

// The widest vectors the pass may use, in bits (0: byte by byte).
std::atomic<int> widestVectorBits{512};

// Every place of every indexed needle on one page, in page order per needle.
class NeedleIndex
{
public:
    void Build(std::string_view text)
    {
        m_heads.fill(-1);
        m_tails.fill(-1);
        m_places.clear();
        m_places.reserve(256);
        m_text = text;
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        const std::size_t size = text.size();
        std::size_t done = 0;
#if defined(__x86_64__)
        const int widest = widestVectorBits.load(std::memory_order_relaxed);
        if (widest >= 512 && __builtin_cpu_supports("avx512bw"))
            done = WideVectorPass(bytes, size);
        else if (widest >= 256 && __builtin_cpu_supports("avx2"))
            done = VectorPass(bytes, size);
#endif
        for (std::size_t at = done; at + 1 < size; ++at)
        {
            const std::uint8_t buckets = static_cast<std::uint8_t>(
                pairTables.byByte[0][bytes[at]] & pairTables.byByte[1][bytes[at + 1]]);
            if (buckets != 0)
                Verify(at, buckets);
        }
    }

    // The first place of the needle at or after from; npos when none.
    std::size_t FirstFrom(int needle, std::size_t from) const
    {
        for (int i = m_heads[static_cast<std::size_t>(needle)]; i >= 0;
             i = m_places[static_cast<std::size_t>(i)].next)
            if (m_places[static_cast<std::size_t>(i)].at >= from)
                return m_places[static_cast<std::size_t>(i)].at;
        return npos;
    }

private:
    struct Place
    {
        std::uint32_t at;
        int next;
    };

    // The vector loops only note the places their pairs may start at, and
    // the places are compared in batches: a call in the loops would make them
    // load their tables again at every step.
    static constexpr std::size_t noteRoom = 256;

    void Note(std::size_t at)
    {
        m_notedAt[m_noted++] = static_cast<std::uint32_t>(at);
    }

    // The buckets of a noted place are looked up again by whole bytes, which
    // is cheaper than keeping them from the vectors.
    __attribute__((noinline)) void VerifyNoted()
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(m_text.data());
        for (std::size_t i = 0; i < m_noted; ++i)
        {
            const std::size_t at = m_notedAt[i];
            Verify(at, static_cast<std::uint8_t>(pairTables.byByte[0][bytes[at]] &
                                                 pairTables.byByte[1][bytes[at + 1]]));
        }
        m_noted = 0;
    }

    // Compares the needles of the buckets whose pair may start at `at`.
    void Verify(std::size_t at, std::uint8_t buckets)
    {
        std::uint64_t candidates = 0;
        for (unsigned b = buckets; b != 0; b &= b - 1)
            candidates |= pairTables.members[static_cast<std::size_t>(std::countr_zero(b))];
        // The eight bytes from here, with zeros past the end of the text,
        // which no needle holds.
        std::uint64_t word = 0;
        std::memcpy(&word, m_text.data() + at, std::min<std::size_t>(8, m_text.size() - at));
        for (; candidates != 0; candidates &= candidates - 1)
        {
            const int i = std::countr_zero(candidates);
            if (((word ^ pairTables.window[static_cast<std::size_t>(i)]) &
                 pairTables.windowMask[static_cast<std::size_t>(i)]) != 0)
                continue;
            const IndexedNeedle& n = indexedNeedles[i];
            if (at < n.key)
                continue;
            const std::size_t start = at - n.key;
            if (start + n.needle.size() > m_text.size() ||
                !MatchesAt(m_text.data() + start, n.needle))
                continue;
            const int place = static_cast<int>(m_places.size());
            m_places.push_back({static_cast<std::uint32_t>(start), -1});
            const auto slot = static_cast<std::size_t>(i);
            if (m_tails[slot] >= 0)
                m_places[static_cast<std::size_t>(m_tails[slot])].next = place;
            else
                m_heads[slot] = place;
            m_tails[slot] = place;
        }
    }

#if defined(__x86_64__)
    // Thirty-two places a step; returns where the byte loop takes over.
    __attribute__((target("avx2"))) std::size_t VectorPass(const unsigned char* bytes,
                                                           std::size_t size)
    {
        const __m256i nibble = _mm256_set1_epi8(0x0F);
        const __m256i low0 =
            _mm256_load_si256(reinterpret_cast<const __m256i*>(pairTables.lowLanes[0].data()));
        const __m256i high0 =
            _mm256_load_si256(reinterpret_cast<const __m256i*>(pairTables.highLanes[0].data()));
        const __m256i low1 =
            _mm256_load_si256(reinterpret_cast<const __m256i*>(pairTables.lowLanes[1].data()));
        const __m256i high1 =
            _mm256_load_si256(reinterpret_cast<const __m256i*>(pairTables.highLanes[1].data()));
        const __m256i zero = _mm256_setzero_si256();
        std::size_t at = 0;
        for (; at + 33 <= size; at += 32)
        {
            const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at));
            const __m256i second =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes + at + 1));
            const __m256i a = _mm256_and_si256(
                _mm256_shuffle_epi8(low0, _mm256_and_si256(first, nibble)),
                _mm256_shuffle_epi8(high0, _mm256_and_si256(_mm256_srli_epi16(first, 4), nibble)));
            const __m256i b = _mm256_and_si256(
                _mm256_shuffle_epi8(low1, _mm256_and_si256(second, nibble)),
                _mm256_shuffle_epi8(high1, _mm256_and_si256(_mm256_srli_epi16(second, 4), nibble)));
            const __m256i both = _mm256_and_si256(a, b);
            if (_mm256_testz_si256(both, both))
                continue;
            auto hits =
                ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(both, zero)));
            for (; hits != 0; hits &= hits - 1)
            {
                const int k = std::countr_zero(hits);
                Note(at + static_cast<std::size_t>(k));
            }
            if (m_noted > noteRoom - 32)
                VerifyNoted();
        }
        VerifyNoted();
        return at;
    }

    // The same, sixty-four places a step.
    __attribute__((target("avx512f,avx512bw"))) std::size_t
    WideVectorPass(const unsigned char* bytes, std::size_t size)
    {
        const __m512i nibble = _mm512_set1_epi8(0x0F);
        const __m512i low0 = _mm512_load_si512(pairTables.lowLanes[0].data());
        const __m512i high0 = _mm512_load_si512(pairTables.highLanes[0].data());
        const __m512i low1 = _mm512_load_si512(pairTables.lowLanes[1].data());
        const __m512i high1 = _mm512_load_si512(pairTables.highLanes[1].data());
        std::size_t at = 0;
        for (; at + 65 <= size; at += 64)
        {
            const __m512i first = _mm512_loadu_si512(bytes + at);
            const __m512i second = _mm512_loadu_si512(bytes + at + 1);
            const __m512i a = _mm512_and_si512(
                _mm512_shuffle_epi8(low0, _mm512_and_si512(first, nibble)),
                _mm512_shuffle_epi8(high0, _mm512_and_si512(_mm512_srli_epi16(first, 4), nibble)));
            const __m512i b = _mm512_and_si512(
                _mm512_shuffle_epi8(low1, _mm512_and_si512(second, nibble)),
                _mm512_shuffle_epi8(high1, _mm512_and_si512(_mm512_srli_epi16(second, 4), nibble)));
            const __m512i both = _mm512_and_si512(a, b);
            std::uint64_t hits = _mm512_test_epi8_mask(both, both);
            if (hits == 0)
                continue;
            for (; hits != 0; hits &= hits - 1)
            {
                const int k = std::countr_zero(hits);
                Note(at + static_cast<std::size_t>(k));
            }
            if (m_noted > noteRoom - 64)
                VerifyNoted();
        }
        VerifyNoted();
        return at;
    }
#endif

    std::string_view m_text;
    std::vector<Place> m_places;
    std::array<std::uint32_t, noteRoom> m_notedAt;
    std::size_t m_noted = 0;
    std::array<int, indexedCount> m_heads{};
    std::array<int, indexedCount> m_tails{};
};

// Plain byte searches over one page text. With `indexed`, the indexed
// needles are answered from one pass over the page, made at the first such
// search, and the answers of other searches that run to the end of the page
// are remembered: a later search for the same needle from a position up to
// the answer has the same answer, so a needle that is absent costs at most
// one scan however often it is tried.
class PageSearch
{
public:
    PageSearch(std::string_view text, bool indexed) : m_text(text), m_indexed(indexed) {}

    std::size_t Size() const { return m_text.size(); }
    std::string_view Text() const { return m_text; }

    // The first occurrence of needle at or after from that ends at or before
    // limit; npos when there is none. id is the needle's place among the
    // indexed ones, or -1.
    std::size_t Find(std::string_view needle, int id, std::size_t from, std::size_t limit)
    {
        if (limit > m_text.size())
            limit = m_text.size();
        if (from > limit || limit - from < needle.size())
            return npos;
        if (needle.empty())
            return from;
        if (m_indexed && id >= 0)
        {
            if (!m_built)
            {
                m_index.Build(m_text);
                m_built = true;
            }
            const std::size_t found = m_index.FirstFrom(id, from);
            return found != npos && found + needle.size() <= limit ? found : npos;
        }
        if (!m_indexed || limit != m_text.size())
            return Scan(needle, from, limit);
        Answer* answer = Remembered(needle);
        if (answer && answer->from <= from && (answer->found == npos || from <= answer->found))
            return answer->found;
        const std::size_t found = Scan(needle, from, limit);
        if (answer)
            *answer = {from, found};
        return found;
    }

private:
    struct Answer
    {
        std::size_t from;
        std::size_t found;
    };

    struct NeedleAnswer
    {
        std::string_view needle;
        Answer answer;
    };

    // The remembered answer of a needle, made on first use; null when there
    // is no room left.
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
    bool m_indexed;
    bool m_built = false;
    NeedleIndex m_index;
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
        const std::size_t anchor = search.Find(marker.anchor, marker.anchorId, pos, size);
        if (anchor == npos)
            return {pos, {}};
        anchorEnd = anchor + marker.anchor.size();
    }
    // Only the first start marker after the anchor counts, and the value must
    // begin within reach of the anchor; bounding the search says both at once.
    const std::size_t start =
        search.Find(marker.start, -1, anchorEnd, anchorEnd + CPageReader::anchorReach);
    if (start == npos)
        return {pos, {}};
    const std::size_t valueBegin = start + marker.start.size();
    std::size_t endLimit = size;
    if (maxLength > 0 && maxLength <= size - valueBegin)
        endLimit = valueBegin + maxLength + marker.end.size();
    const std::size_t end = search.Find(marker.end, marker.endId, valueBegin, endLimit);
    if (end == npos)
        return {pos, {}};
    std::string_view value = search.Text().substr(valueBegin, end - valueBegin);
    if (value.size() > CPageReader::valueCut)
        value = value.substr(0, CPageReader::valueCut);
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

std::size_t CPageReader::ExtractBetween(std::string_view text, std::size_t pos,
                                        std::string_view anchor, std::string_view start,
                                        std::string_view end, std::string& out,
                                        std::size_t maxLength)
{
    PageSearch search(text, false);
    const Extracted found = Extract(search, pos, {anchor, start, end, -1, -1}, maxLength);
    out.assign(found.value);
    return found.next;
}

void CPageReader::LimitVectorSearch(int widestBits)
{
    widestVectorBits = widestBits;
}

std::string CPageReader::DecodeEntities(std::string_view text)
{
    std::string decoded(text);
    DecodeInPlace(decoded);
    return decoded;
}

void CPageReader::ScrapeItemPage(CItem& item, const char* page, const std::string& userId)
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
    if (item.m_strBuyItNow.empty() &&
        search.Find(buyItNowMention, IndexOf(buyItNowMention), 0, search.Size()) != npos)
    {
        item.m_strBuyItNow = std::move(item.m_strPrice);
        item.m_strPrice.clear();
    }

    if (item.m_strBidder == userId || item.m_strSeller == userId)
        item.m_bMyItem = 1;
}
