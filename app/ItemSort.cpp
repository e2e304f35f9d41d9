#include "ItemSort.h"

#include "CItem.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace
{
constexpr std::size_t maxAmountChars = 19;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

unsigned char UpperByte(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 0x20);
    // Windows-1252: à-þ (but ÷) pair with À-Þ; š, œ, ž and ÿ have their
    // capitals in the 0x80 row.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    switch (c)
    {
    case 0x9A:
        return 0x8A;
    case 0x9C:
        return 0x8C;
    case 0x9E:
        return 0x8E;
    case 0xFF:
        return 0x9F;
    default:
        return c;
    }
}

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

// Items without an end date come after every item that has one.
int CompareEnds(const CItem& a, const CItem& b)
{
    if (a.HasNoEnd() || b.HasNoEnd())
        return a.HasNoEnd() - b.HasNoEnd();
    if (a.m_dtEnd < b.m_dtEnd)
        return -1;
    if (b.m_dtEnd < a.m_dtEnd)
        return 1;
    return 0;
}

int CompareAmounts(const std::string& a, const std::string& b)
{
    const double x = AmountFromMoneyText(a);
    const double y = AmountFromMoneyText(b);
    return (x > y) - (x < y);
}

int CompareTexts(const std::string& a, const std::string& b)
{
    const std::string x = UpperCp1252(a);
    const std::string y = UpperCp1252(b);
    // std::string compares its chars as unsigned bytes.
    return Sign(x.compare(y));
}
} // namespace

double AmountFromMoneyText(std::string_view text)
{
    // Without a digit the run stays empty, from_chars fails and amount keeps its 0.
    const auto first = std::find_if(text.begin(), text.end(), IsDigit);
    char run[maxAmountChars];
    std::size_t length = 0;
    for (auto it = first; it != text.end() && length < maxAmountChars; ++it)
    {
        const char c = *it;
        // Skipped commas use no room in the buffer, so the limit counts digits and full stops.
        if (c == ',')
            continue;
        if (!IsDigit(c) && c != '.')
            break;
        run[length++] = c;
    }
    // Parsed without the user's locale: the site's decimal point is '.'.
    double amount = 0;
    // Stops at a second full stop: "1.2.3" gives 1.2.
    std::from_chars(run, run + length, amount);
    return amount;
}

std::string UpperCp1252(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        c = static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
    return upper;
}

int CompareItems(const CItem& a, const CItem& b, int column)
{
    switch (column)
    {
    case 0:
        if (a.m_nFlags == 1 && b.m_nFlags == 0)
            return -1;
        if (a.m_nFlags == 0 && b.m_nFlags == 1)
            return 1;
        return CompareEnds(a, b);
    case 1:
        return a.m_dItemNumber <= b.m_dItemNumber ? -1 : 1;
    case 2:
    case 3:
        // After all others, also after the invalid end times.
        if (a.HasNoEnd() || b.HasNoEnd())
            return a.HasNoEnd() - b.HasNoEnd();
        if (!a.m_dtEnd.IsValid())
            return -1;
        if (!b.m_dtEnd.IsValid())
            return 1;
        return CompareEnds(a, b);
    case 4:
        return CompareAmounts(a.m_strPrice, b.m_strPrice);
    case 5:
        return CompareAmounts(a.m_strBuyItNow, b.m_strBuyItNow);
    case 6:
        return CompareAmounts(a.m_strShipping, b.m_strShipping);
    case 7:
        return CompareTexts(a.m_strBidder, b.m_strBidder);
    case 8:
        return CompareTexts(a.m_strSeller, b.m_strSeller);
    case 9:
        return CompareTexts(a.m_strDescription, b.m_strDescription);
    case 10:
        return CompareTexts(a.m_strNotes, b.m_strNotes);
    default:
        return 0;
    }
}

namespace
{
// Bottom-up merge sort: every step stays inside its two runs, whatever the
// comparison answers. The left row goes first unless the right one sorts
// strictly before it (compare(left, right) > 0).
template <typename Row, typename Compare>
void MergeSortRows(std::vector<Row>& rows, Compare compare)
{
    std::vector<Row> buffer(rows.size());
    std::vector<Row>* from = &rows;
    std::vector<Row>* to = &buffer;
    const std::size_t n = rows.size();
    for (std::size_t width = 1; width < n; width *= 2)
    {
        for (std::size_t lo = 0; lo < n; lo += 2 * width)
        {
            const std::size_t mid = std::min(lo + width, n);
            const std::size_t hi = std::min(lo + 2 * width, n);
            std::size_t i = lo;
            std::size_t j = mid;
            std::size_t k = lo;
            while (i < mid && j < hi)
            {
                if (compare((*from)[i], (*from)[j]) <= 0)
                    (*to)[k++] = (*from)[i++];
                else
                    (*to)[k++] = (*from)[j++];
            }
            while (i < mid)
                (*to)[k++] = (*from)[i++];
            while (j < hi)
                (*to)[k++] = (*from)[j++];
        }
        std::swap(from, to);
    }
    if (from != &rows)
        rows = std::move(*from);
}

// A row with what the end-time columns compare taken out of its item once:
// the list is sorted by Time Left at every rebuild, and with many rows
// reaching into each item at every comparison misses the caches.
struct EndKeyedRow
{
    double end;          // DateTime::GetSortKey
    std::uint32_t flags; // m_nFlags
    bool valid;          // the end time's status
    bool noEnd;          // HasNoEnd
    CItem* item;
};

// CompareEnds on the keys.
int CompareEndKeys(const EndKeyedRow& a, const EndKeyedRow& b)
{
    if (a.noEnd || b.noEnd)
        return a.noEnd - b.noEnd;
    return (a.end < b.end) ? -1 : (b.end < a.end) ? 1 : 0;
}

// CompareItems for columns 0, 2 and 3, on the keys.
int CompareEndKeyed(const EndKeyedRow& a, const EndKeyedRow& b, int column)
{
    if (column == 0)
    {
        if (a.flags == 1 && b.flags == 0)
            return -1;
        if (a.flags == 0 && b.flags == 1)
            return 1;
        return CompareEndKeys(a, b);
    }
    if (a.noEnd || b.noEnd)
        return a.noEnd - b.noEnd;
    if (!a.valid)
        return -1;
    if (!b.valid)
        return 1;
    return CompareEndKeys(a, b);
}
} // namespace

void SortItemRows(std::vector<CItem*>& rows, int column)
{
    if (column < 0 || column > 10 || rows.size() < 2)
        return;
    if (column == 0 || column == 2 || column == 3)
    {
        std::vector<EndKeyedRow> keyed;
        keyed.reserve(rows.size());
        for (CItem* item : rows)
            keyed.push_back({item->m_dtEnd.GetSortKey(), item->m_nFlags, item->m_dtEnd.IsValid(),
                             item->HasNoEnd(), item});
        MergeSortRows(keyed, [column](const EndKeyedRow& a, const EndKeyedRow& b)
                      { return CompareEndKeyed(a, b, column); });
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = keyed[i].item;
        return;
    }
    MergeSortRows(rows, [column](const CItem* a, const CItem* b)
                  { return CompareItems(*a, *b, column); });
}

void PutNoEndRowsInListOrder(std::vector<CItem*>& rows, int column,
                             const std::vector<std::unique_ptr<CItem>>& items)
{
    if (column != 2 && column != 3)
        return;
    auto tail = rows.end();
    while (tail != rows.begin() && (*std::prev(tail))->HasNoEnd())
        --tail;
    if (rows.end() - tail < 2)
        return;
    std::unordered_map<const CItem*, std::size_t> rank;
    for (auto it = tail; it != rows.end(); ++it)
        rank.emplace(*it, 0);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (auto found = rank.find(items[i].get()); found != rank.end())
            found->second = i;
    std::sort(tail, rows.end(),
              [&rank](const CItem* a, const CItem* b) { return rank.at(a) < rank.at(b); });
}
