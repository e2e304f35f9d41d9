#pragma once

#include "DateTime.h"
#include "DateTimeSpan.h"

#include <optional>
#include <string>
#include <string_view>

class CItem;

// Reads the fields of an item from a page of the site's current layout (the
// pages of ".../itm/<number>" addresses). The page is parsed as HTML, so it
// does not matter whether it comes as served (minified, unquoted attributes,
// comments between tags) or re-saved by a browser; text inside <style> and
// <script> is never page text, and the listing's fields are taken from the
// page's summary panels only, never from the carousels below them that
// reuse the same components. The end time is not visible text: it comes
// from the page's script data, the auction timer's end or else the
// listing's end date. Holds no state, so one reader may serve several
// threads.
class CCurrentPageReader
{
public:
    // Nothing after this many bytes is read.
    static constexpr std::size_t maxPageBytes = 4u << 20;
    // A field is cut to this many bytes.
    static constexpr std::size_t valueCut = 256;

    CCurrentPageReader();

    // Reads the page into the item when it is an item page (its canonical
    // address is an "/itm/" page) and returns true; otherwise leaves the item alone and returns
    // false. The end time is kept in the frame of the classic end times: the local time of the
    // instant plus offset (the site's clock minus the local clock). The high bidder is always empty
    // (the page does not name it); the user ID sets the my-item mark when it is the seller's.
    bool ScrapeItemPage(CItem& item, std::string_view page, const std::string& userId,
                        const DateTimeSpan& offset) const;

    enum class Reading
    {
        NotItemPage, // no canonical "/itm/" address: the item is left alone
        OtherItem,   // the canonical address names another number: left alone
        Read
    };
    // The same, when the page's own number must be itemNumber (unless that is
    // empty); the number the page names goes to otherNumber when it differs.
    Reading ReadItemPage(CItem& item, std::string_view page, const std::string& userId,
                         const DateTimeSpan& offset, std::string_view itemNumber,
                         std::string* otherNumber = nullptr) const;

    // An ISO 8601 instant ("2022-12-19T03:30:01.000Z", or with "+hh:mm") as
    // local wall-clock time, whole seconds; nullopt when it does not parse.
    static std::optional<DateTime> LocalTimeOfInstant(std::string_view text);
};
