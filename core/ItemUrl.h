#pragma once

#include <optional>
#include <string_view>

// An item address of the site's current form: "http://", "https://" or no
// scheme, a host, then "/itm/", an optional title slug segment and the item
// number, which ends the path, with or without a slash after it (a query or
// a fragment may follow). The scheme and "/itm/" are matched without regard
// to case. The parts are views into the text.
struct CurrentItemAddress
{
    std::string_view scheme; // "http" or "https" as written; empty when none
    std::string_view host;   // as written, a port included
    std::string_view number; // the digits
};

// One pass over the text; nothing is allocated.
std::optional<CurrentItemAddress> ParseCurrentItemAddress(std::string_view url);

// Item numbers written as digits compare as numbers: leading zeros do not count.
bool SameItemNumber(std::string_view a, std::string_view b);
