#pragma once

#include <optional>
#include <string_view>

// An item address of the site's current form: "http://" or "https://", a
// host, then "/itm/", an optional title slug segment and the item number,
// which ends the path (a query or a fragment may follow). The scheme and
// "/itm/" are matched without regard to case. The parts are views into the
// text.
struct CurrentItemAddress
{
    std::string_view host;   // as written, a port included
    std::string_view number; // the digits
};

std::optional<CurrentItemAddress> ParseCurrentItemAddress(std::string_view url);
