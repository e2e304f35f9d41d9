#pragma once

#include "SettingsKeyAccess.h"

#include <string>

// The four national auction sites the program works with, indexed by the
// site number stored in "eBaySite", and the pages it opens or reads on each.
//
// Host names are configuration values: each site and role has a compiled-in
// default, which a text value named "Site<n>.<Role>" (n 0-3; Role Main, Time,
// Search, DescSearch, Item or Current) under the Hosts key overrides. A host may carry
// a port ("127.0.0.1:8080"). Paths and queries are fixed.
//
// A site number outside 0-3 is looked up as site 0, so that a damaged stored
// setting never reads past the table.
class CSiteTable
{
public:
    enum Role
    {
        Main, // the home page's host (Canada's pages host)
        Time,
        Search,
        DescSearch,
        Item,
        Current // the host of today's item addresses (".../itm/<number>")
    };

    static constexpr int siteCount = 4;
    static inline const std::string hostsKeyPath = programKeyPath + "\\Hosts";

    // "%s" is replaced by the search text as it is.
    static constexpr const char* searchQuery =
        "/search/search.dll?query=%s&ht=1&sosortproperty=1&from=R10&BasicSearch=";
    static constexpr const char* descSearchQuery =
        "/search/search.dll?query=%s&ht=1&sosortproperty=1&from=R10&sotextsearched=2&BasicSearch=";
    static constexpr const char* timePath = "/ws/eBayISAPI.dll?EbayTime";

    // The site number a lookup uses: the number itself when it is 0-3,
    // otherwise 0.
    static int ValidSite(int site);

    static std::string Name(int site);
    static const char* RoleName(Role role);
    static std::string DefaultHost(int site, Role role);
    // The configured host: the stored override when there is a non-empty
    // one, otherwise the default. Read from the settings at every call.
    static std::string Host(int site, Role role);

    static std::string HomeUrl(int site);
    static std::string TimeUrl(int site);
    static std::string SearchTemplate(int site);
    static std::string DescSearchTemplate(int site);

    // Whether the text is an item address: it begins with "http://" and the
    // item-page host of one of the sites (only the beginning counts), or it
    // is a current item address (IsCurrentItemUrl). Compared without regard
    // to case.
    static bool IsItemUrl(const std::string& text);
    // Whether the text is an item address of the current form: "http://" or
    // "https://", exactly the Current or the Item host of one of the sites,
    // then "/itm/", an optional slug segment and the item number, which ends
    // the path.
    static bool IsCurrentItemUrl(const std::string& text);
};
