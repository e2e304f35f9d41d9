/*
 * Turns a site number and a role into a host name, then builds addresses from those hosts or
 * recognises pasted ones by them. Host is the centre: it looks for an override in the settings and
 * falls back to the compiled-in table, so the address builders and both address checks follow a
 * changed setting at their next call. Site numbers pass through ValidSite before they index the
 * table.
 */
#include "CSiteTable.h"

#include "ItemUrl.h"

#include <array>

namespace
{

// Must equal the number of Role enumerators: each hosts row follows their order, and DefaultHost
// checks its index against this count.
constexpr int roleCount = 6;

struct SiteEntry
{
    const char* name;
    const char* hosts[roleCount]; // indexed by CSiteTable::Role
    const char* homePath;
};

constexpr std::array<SiteEntry, CSiteTable::siteCount> sites = {{
    {"United States",
     {"www.ebay.com", "viv.ebay.com", "search.ebay.com", "search-desc.ebay.com", "cgi.ebay.com",
      "www.ebay.com"},
     ""},
    {"Australia",
     {"www.ebay.com.au", "viv.ebay.com.au", "search.ebay.com.au", "search-desc.ebay.com.au",
      "cgi.ebay.com.au", "www.ebay.com.au"},
     ""},
    {"United Kingdom",
     {"www.ebay.co.uk", "viv.ebay.co.uk", "search.ebay.co.uk", "search-desc.ebay.co.uk",
      "cgi.ebay.co.uk", "www.ebay.co.uk"},
     ""},
    {"Canada",
     {"pages.ebay.ca", "viv.ebay.ca", "search.ebay.ca", "search-desc.ebay.ca", "cgi.ebay.ca",
      "www.ebay.ca"},
     "/index.html"},
}};

// The order in which pasted URLs are matched against the item-page hosts.
constexpr std::array<int, CSiteTable::siteCount> itemHostOrder = {0, 1, 3, 2};

constexpr const char* httpPrefix = "http://";

// Host names and URL schemes are ASCII; other bytes are left alone.
std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

int CSiteTable::ValidSite(int site)
{
    return site >= 0 && site < siteCount ? site : 0;
}

std::string CSiteTable::Name(int site)
{
    return sites[ValidSite(site)].name;
}

const char* CSiteTable::RoleName(Role role)
{
    switch (role)
    {
    case Main:
        return "Main";
    case Time:
        return "Time";
    case Search:
        return "Search";
    case DescSearch:
        return "DescSearch";
    case Item:
        return "Item";
    case Current:
        return "Current";
    }
    return "Main";
}

std::string CSiteTable::DefaultHost(int site, Role role)
{
    // A role outside the enumeration reads the Main column, so the index stays inside the row.
    const int index = role >= 0 && role < roleCount ? role : Main;
    return sites[ValidSite(site)].hosts[index];
}

std::string CSiteTable::Host(int site, Role role)
{
    // Brought into range before the value name is built, so site 7 reads the override "Site0.Item"
    // and not "Site7.Item".
    site = ValidSite(site);
    if (auto key = OpenSettingsKey(hostsKeyPath))
    {
        std::string host;
        const std::string name = "Site" + std::to_string(site) + "." + RoleName(role);
        if (key->QueryText(name, host) && !host.empty())
            return host;
    }
    return DefaultHost(site, role);
}

std::string CSiteTable::HomeUrl(int site)
{
    site = ValidSite(site);
    return httpPrefix + Host(site, Main) + sites[site].homePath;
}

std::string CSiteTable::TimeUrl(int site)
{
    return httpPrefix + Host(site, Time) + timePath;
}

std::string CSiteTable::SearchTemplate(int site)
{
    return httpPrefix + Host(site, Search) + searchQuery;
}

std::string CSiteTable::DescSearchTemplate(int site)
{
    return httpPrefix + Host(site, DescSearch) + descSearchQuery;
}

bool CSiteTable::IsItemUrl(const std::string& text)
{
    // Only the scheme and host are compared here, and both sides are lowered. Every Host call
    // opens the settings key, so one check may open it four times here and up to eight times more
    // in IsCurrentItemUrl.
    const std::string lower = LowerAscii(text);
    for (int site : itemHostOrder)
    {
        const std::string prefix = httpPrefix + LowerAscii(Host(site, Item));
        // compare clips its range to the text's length, so a text shorter than the prefix is
        // simply unequal.
        if (lower.compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return IsCurrentItemUrl(text);
}

bool CSiteTable::IsCurrentItemUrl(const std::string& text)
{
    const auto address = ParseCurrentItemAddress(text);
    if (!address)
        return false;
    // The whole host must match, so that a lookalike such as
    // "www.ebay.com.evil.example" is no item host.
    const std::string host = LowerAscii(std::string(address->host));
    for (int site = 0; site < siteCount; ++site)
        for (Role role : {Current, Item})
            if (host == LowerAscii(Host(site, role)))
                return true;
    return false;
}
