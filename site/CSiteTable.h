#pragma once

#include "SettingsKeyAccess.h"

#include <string>

// The four national auction sites the program works with, indexed by the
// site number stored in "eBaySite", and the pages it opens or reads on each.
//
// Host names are configuration values: each site and role has a compiled-in
// default, which a text value named "Site<n>.<Role>" (n 0-3; Role Main, Time,
// Search, DescSearch, Item or Current) under the Hosts key overrides. A host
// value may begin with "https://" or "http://" and may carry a port
// ("127.0.0.1:8080"); without a scheme it is an http host. The value
// "ShortLink" names the host of the site's short links the same way. Paths
// and queries are fixed.
//
// A site number outside 0-3 is looked up as site 0, so that a damaged stored
// setting never reads past the table.
class CSiteTable
{
public:
    enum Role
    {
        Main, // the home page's host
        Time,
        Search,
        DescSearch,
        Item,   // the classic item pages' host
        Current // the host of today's item addresses (".../itm/<number>")
    };

    // A host value taken apart: the scheme ("http" or "https") and the host
    // with its port, as stored.
    struct HostValue
    {
        std::string scheme;
        std::string host;
        std::string Base() const { return scheme + "://" + host; }
    };

    // What a word of pasted text is.
    struct Address
    {
        enum Kind
        {
            None,
            Classic,  // an address on an item host, kept as written
            Current,  // an "/itm/" address of a site, in its stored form
            ShortLink // an address on the short-link host, to be followed
        };
        Kind kind = None;
        int site = 0;    // Classic and Current: the site it belongs to
        std::string url; // Classic: as written; Current: stored form; ShortLink: with a scheme
    };

    static constexpr int siteCount = 4;
    static inline const std::string hostsKeyPath = programKeyPath + "\\Hosts";
    static constexpr const char* shortLinkName = "ShortLink";
    static constexpr const char* defaultShortLink = "https://ebay.us";

    // "%s" is replaced by the form-encoded search text.
    static constexpr const char* searchQuery = "/sch/i.html?_nkw=%s";
    static constexpr const char* descSearchQuery = "/sch/i.html?_nkw=%s&LH_TitleDesc=1";
    static constexpr const char* timePath = "/ws/eBayISAPI.dll?EbayTime";

    // The site number a lookup uses: the number itself when it is 0-3,
    // otherwise 0.
    static int ValidSite(int site);

    static std::string Name(int site);
    // The language the site's pages are asked for in ("en-US", ...).
    static std::string Language(int site);
    static const char* RoleName(Role role);
    static std::string DefaultHost(int site, Role role);
    // The configured host value: the stored override when there is a
    // non-empty one, otherwise the default. Read from the settings at every
    // call.
    static std::string Host(int site, Role role);
    static HostValue ParseHostValue(const std::string& value);
    // "scheme://host" of a role.
    static std::string BaseUrl(int site, Role role);
    static HostValue ShortLinkHost();

    static std::string HomeUrl(int site);
    static std::string TimeUrl(int site);
    static std::string SearchTemplate(int site);
    static std::string DescSearchTemplate(int site);

    // What the word is: an item address of one of the sites, a short link,
    // or neither. Accepted for each site: "/itm/" addresses on its Current
    // host, on that host with "m." in place of a leading "www.", on the host
    // without "www." and on its Item host, with "https://", "http://" or no
    // scheme, ":443" after an https host (":80" after an http one) and a
    // trailing dot on the host name; and classic addresses, "http://" or
    // "https://" and exactly the Item host, any path after it. Host names
    // are compared without regard to case; lookalike hosts are refused.
    static Address MatchAddress(const std::string& word);
    // Whether the text is an item address (Classic or Current) of a site.
    static bool IsItemUrl(const std::string& text);
    // Whether the text is an "/itm/" item address of a site.
    static bool IsCurrentItemUrl(const std::string& text);
    // The address an item of this URL is stored under: for an "/itm/"
    // address "<scheme>://<Current host>/itm/<number>" of its site, for
    // anything else the text as it is.
    static std::string StoredItemUrl(const std::string& text);
    // Whether the word, read as an address, names one of the hosts above or
    // the short-link host, whatever its path.
    static bool NamesSiteHost(const std::string& word);
};
