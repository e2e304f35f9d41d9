#include "CSiteTable.h"

#include "ItemUrl.h"

#include <QtGlobal>
#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <sys/stat.h>

namespace
{

// Must equal the number of Role enumerators: each hosts row follows their order, and DefaultHost
// checks its index against this count.
constexpr int roleCount = 6;

struct SiteEntry
{
    const char* name;
    const char* language;
    const char* hosts[roleCount]; // indexed by CSiteTable::Role
};

// The official time pages keep their own (plain http) hosts, and the classic
// item host is matched whatever its scheme.
constexpr std::array<SiteEntry, CSiteTable::siteCount> sites = {{
    {QT_TRANSLATE_NOOP("CSiteTable", "United States"),
     "en-US",
     {"https://www.ebay.com", "viv.ebay.com", "https://www.ebay.com", "https://www.ebay.com",
      "cgi.ebay.com", "https://www.ebay.com"}},
    {QT_TRANSLATE_NOOP("CSiteTable", "Australia"),
     "en-AU",
     {"https://www.ebay.com.au", "viv.ebay.com.au", "https://www.ebay.com.au",
      "https://www.ebay.com.au", "cgi.ebay.com.au", "https://www.ebay.com.au"}},
    {QT_TRANSLATE_NOOP("CSiteTable", "United Kingdom"),
     "en-GB",
     {"https://www.ebay.co.uk", "viv.ebay.co.uk", "https://www.ebay.co.uk",
      "https://www.ebay.co.uk", "cgi.ebay.co.uk", "https://www.ebay.co.uk"}},
    {QT_TRANSLATE_NOOP("CSiteTable", "Canada"),
     "en-CA",
     {"https://www.ebay.ca", "viv.ebay.ca", "https://www.ebay.ca", "https://www.ebay.ca",
      "cgi.ebay.ca", "https://www.ebay.ca"}},
}};

// The order in which pasted URLs are matched against the item-page hosts.
constexpr std::array<int, CSiteTable::siteCount> itemHostOrder = {0, 1, 3, 2};

// Host names and URL schemes are ASCII; other bytes are left alone.
std::string LowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The scheme a text begins with ("http" or "https", lower case) and the
// length of its "scheme://"; empty and 0 when it has none of the two.
std::string_view SchemeOf(std::string_view lower, std::size_t& length)
{
    if (StartsWith(lower, "http://"))
    {
        length = 7;
        return "http";
    }
    if (StartsWith(lower, "https://"))
    {
        length = 8;
        return "https";
    }
    length = 0;
    return {};
}

// A host as written, reduced to what decides whether two name one place:
// the name in lower case without a trailing dot, and the port unless it is
// the scheme's own.
struct HostKey
{
    std::string name;
    std::string port;
};

HostKey KeyOf(std::string_view host, std::string_view scheme)
{
    HostKey key;
    std::size_t colon = std::string_view::npos;
    if (!host.empty() && host.front() == '[')
    {
        const std::size_t close = host.find(']');
        if (close != std::string_view::npos && close + 1 < host.size() && host[close + 1] == ':')
            colon = close + 1;
    }
    else
        colon = host.rfind(':');
    std::string_view name = host.substr(0, colon);
    if (colon != std::string_view::npos)
        key.port = std::string(host.substr(colon + 1));
    if (!name.empty() && name.back() == '.')
        name.remove_suffix(1);
    key.name = LowerAscii(name);
    if ((scheme == "https" && key.port == "443") || (scheme == "http" && key.port == "80"))
        key.port.clear();
    return key;
}

// Every host value, read from the settings once for one question.
struct HostSnapshot
{
    std::array<std::array<CSiteTable::HostValue, roleCount>, CSiteTable::siteCount> values;
    CSiteTable::HostValue shortLink;

    HostSnapshot()
    {
        auto key = OpenSettingsKey(CSiteTable::hostsKeyPath);
        const auto read = [&key](const std::string& name, const char* fallback)
        {
            std::string value;
            if (key && key->QueryText(name, value) && !value.empty())
                return CSiteTable::ParseHostValue(value);
            return CSiteTable::ParseHostValue(fallback);
        };
        for (int site = 0; site < CSiteTable::siteCount; ++site)
            for (int role = 0; role < roleCount; ++role)
                values[site][role] = read("Site" + std::to_string(site) + "." +
                                              CSiteTable::RoleName(CSiteTable::Role(role)),
                                          sites[site].hosts[role]);
        shortLink = read(CSiteTable::shortLinkName, CSiteTable::defaultShortLink);
    }
};

// What the host values are read from: the changes this process made to the
// settings, and each hive's file as it lies on the disk (its name follows
// the environment; another process may rewrite or replace it, or change who
// may write it, which decides whether the key opens).
struct HostSource
{
    struct File
    {
        std::string path;
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        mode_t mode = 0;
        uid_t owner = 0;
        gid_t group = 0;
        timespec modified{};
        timespec changed{};

        bool operator==(const File& other) const
        {
            return path == other.path && exists == other.exists && device == other.device &&
                   inode == other.inode && size == other.size && mode == other.mode &&
                   owner == other.owner && group == other.group &&
                   modified.tv_sec == other.modified.tv_sec &&
                   modified.tv_nsec == other.modified.tv_nsec &&
                   changed.tv_sec == other.changed.tv_sec &&
                   changed.tv_nsec == other.changed.tv_nsec;
        }
    };
    std::uint64_t changes = 0;
    std::array<File, 2> files;

    bool operator==(const HostSource& other) const
    {
        return changes == other.changes && files == other.files;
    }

    // The hive files' names, which follow three environment variables:
    // worked out again only when one of them changes.
    static const std::array<std::string, 2>& HiveFiles()
    {
        static constexpr const char* variables[] = {"LOTWICK_MACHINE_CONFIG_DIR", "XDG_CONFIG_HOME",
                                                    "HOME"};
        struct Names
        {
            bool valid = false;
            std::array<std::optional<std::string>, 3> environment;
            std::array<std::string, 2> files;
        };
        thread_local Names names;
        bool same = names.valid;
        for (std::size_t i = 0; i < names.environment.size() && same; ++i)
        {
            const char* value = std::getenv(variables[i]);
            const std::optional<std::string>& kept = names.environment[i];
            same = value ? kept && *kept == value : !kept;
        }
        if (!same)
        {
            for (std::size_t i = 0; i < names.environment.size(); ++i)
            {
                const char* value = std::getenv(variables[i]);
                names.environment[i] = value ? std::optional<std::string>(value) : std::nullopt;
            }
            names.files = {CSettingsKey::HiveFile(CSettingsKey::MachineHive),
                           CSettingsKey::HiveFile(CSettingsKey::UserHive)};
            names.valid = true;
        }
        return names.files;
    }

    static HostSource Now()
    {
        HostSource source;
        // Taken first: a change made while the files are looked at makes
        // the next question read again.
        source.changes = CSettingsKey::ChangeCount();
        const std::array<std::string, 2>& paths = HiveFiles();
        for (std::size_t i = 0; i < source.files.size(); ++i)
        {
            File& file = source.files[i];
            file.path = paths[i];
            struct stat st = {};
            if (file.path.empty() || ::stat(file.path.c_str(), &st) != 0)
                continue;
            file.exists = true;
            file.device = st.st_dev;
            file.inode = st.st_ino;
            file.size = st.st_size;
            file.mode = st.st_mode;
            file.owner = st.st_uid;
            file.group = st.st_gid;
            file.modified = st.st_mtim;
            file.changed = st.st_ctim;
        }
        return source;
    }
};

// The host values as the settings hold them now. An update run asks for
// them twice per item, and reading them costs a settings file's parse and
// some 25 lookups, so they are kept until their source changes.
std::shared_ptr<const HostSnapshot> Hosts()
{
    static std::mutex mutex;
    static HostSource keptSource;
    static std::shared_ptr<const HostSnapshot> kept;
    const HostSource source = HostSource::Now();
    {
        std::lock_guard lock(mutex);
        if (kept && keptSource == source)
            return kept;
    }
    auto fresh = std::make_shared<const HostSnapshot>();
    std::lock_guard lock(mutex);
    keptSource = source;
    kept = fresh;
    return fresh;
}

// Whether a written host (with the scheme it was written with, or none)
// names the host of the value; withVariants also takes the value's host with
// "m." in place of a leading "www." and without the "www.".
bool SameHost(std::string_view host, std::string_view scheme, const CSiteTable::HostValue& value,
              bool withVariants)
{
    const HostKey written = KeyOf(host, scheme.empty() ? std::string_view(value.scheme) : scheme);
    const HostKey wanted = KeyOf(value.host, value.scheme);
    if (written.port != wanted.port || wanted.name.empty())
        return false;
    if (written.name == wanted.name)
        return true;
    if (!withVariants || !StartsWith(wanted.name, "www."))
        return false;
    const std::string_view bare = std::string_view(wanted.name).substr(4);
    return written.name == bare ||
           (StartsWith(written.name, "m.") && std::string_view(written.name).substr(2) == bare);
}

// The host part of an address-like word (after its scheme, up to the path,
// query or fragment) and what follows it.
struct WordParts
{
    std::string_view scheme;
    std::size_t schemeLength = 0;
    std::string_view host;
    std::string_view rest;
};

WordParts SplitWord(std::string_view word, const std::string& lower)
{
    WordParts parts;
    parts.scheme = SchemeOf(lower, parts.schemeLength);
    const std::size_t hostEnd =
        std::min(word.find_first_of("/?#", parts.schemeLength), word.size());
    parts.host = word.substr(parts.schemeLength, hostEnd - parts.schemeLength);
    parts.rest = word.substr(hostEnd);
    return parts;
}

bool IsHostText(std::string_view host)
{
    if (host.empty())
        return false;
    for (char c : host)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '.' || c == '-' || c == ':' || c == '_' || c == '[' || c == ']'))
            return false;
    return true;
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

std::string CSiteTable::Language(int site)
{
    return sites[ValidSite(site)].language;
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

CSiteTable::HostValue CSiteTable::ParseHostValue(const std::string& value)
{
    HostValue parsed;
    std::size_t length = 0;
    const std::string_view scheme = SchemeOf(LowerAscii(value), length);
    parsed.scheme = scheme.empty() ? "http" : std::string(scheme);
    parsed.host = value.substr(length);
    // "https://host/" names the host as well.
    while (!parsed.host.empty() && parsed.host.back() == '/')
        parsed.host.pop_back();
    return parsed;
}

std::string CSiteTable::BaseUrl(int site, Role role)
{
    return ParseHostValue(Host(site, role)).Base();
}

CSiteTable::HostValue CSiteTable::ShortLinkHost()
{
    std::string value;
    if (auto key = OpenSettingsKey(hostsKeyPath))
        if (key->QueryText(shortLinkName, value) && !value.empty())
            return ParseHostValue(value);
    return ParseHostValue(defaultShortLink);
}

std::string CSiteTable::HomeUrl(int site)
{
    return BaseUrl(site, Main);
}

std::string CSiteTable::TimeUrl(int site)
{
    return BaseUrl(site, Time) + timePath;
}

std::string CSiteTable::SearchTemplate(int site)
{
    return BaseUrl(site, Search) + searchQuery;
}

std::string CSiteTable::DescSearchTemplate(int site)
{
    return BaseUrl(site, DescSearch) + descSearchQuery;
}

CSiteTable::Address CSiteTable::MatchAddress(const std::string& word)
{
    Address address;
    if (word.empty())
        return address;
    const std::shared_ptr<const HostSnapshot> snapshot = Hosts();
    const HostSnapshot& hosts = *snapshot;

    if (const auto current = ParseCurrentItemAddress(word))
    {
        const std::string scheme = LowerAscii(current->scheme);
        for (int site = 0; site < siteCount; ++site)
        {
            const HostValue& home = hosts.values[site][Current];
            if (SameHost(current->host, scheme, home, true) ||
                SameHost(current->host, scheme, hosts.values[site][Item], false))
            {
                address.kind = Address::Current;
                address.site = site;
                address.url = home.Base() + "/itm/" + std::string(current->number);
                return address;
            }
        }
    }

    const std::string lower = LowerAscii(word);
    std::size_t schemeLength = 0;
    if (!SchemeOf(lower, schemeLength).empty())
    {
        const std::string_view afterScheme = std::string_view(lower).substr(schemeLength);
        for (int site : itemHostOrder)
        {
            const std::string host = LowerAscii(hosts.values[site][Item].host);
            // The whole host must match, so that "cgi.ebay.com.evil.example"
            // is no item host.
            if (host.empty() || !StartsWith(afterScheme, host))
                continue;
            if (afterScheme.size() == host.size() ||
                std::string_view("/?#").find(afterScheme[host.size()]) != std::string_view::npos)
            {
                address.kind = Address::Classic;
                address.site = site;
                address.url = word;
                return address;
            }
        }
    }

    const WordParts parts = SplitWord(word, lower);
    if (IsHostText(parts.host) && parts.rest.size() > 1 && parts.rest.front() == '/' &&
        SameHost(parts.host, parts.scheme, hosts.shortLink, false))
    {
        address.kind = Address::ShortLink;
        address.url = parts.scheme.empty() ? hosts.shortLink.scheme + "://" + word : word;
    }
    return address;
}

bool CSiteTable::IsItemUrl(const std::string& text)
{
    const Address::Kind kind = MatchAddress(text).kind;
    return kind == Address::Classic || kind == Address::Current;
}

bool CSiteTable::IsCurrentItemUrl(const std::string& text)
{
    // Only an address of today's form can be one; the hosts decide the rest.
    return ParseCurrentItemAddress(text) && MatchAddress(text).kind == Address::Current;
}

std::string CSiteTable::StoredItemUrl(const std::string& text)
{
    Address address = MatchAddress(text);
    if (address.kind == Address::Current)
        return std::move(address.url);
    return text;
}

bool CSiteTable::NamesSiteHost(const std::string& word)
{
    const WordParts parts = SplitWord(word, LowerAscii(word));
    if (!IsHostText(parts.host))
        return false;
    const std::shared_ptr<const HostSnapshot> snapshot = Hosts();
    const HostSnapshot& hosts = *snapshot;
    if (SameHost(parts.host, parts.scheme, hosts.shortLink, false))
        return true;
    for (int site = 0; site < siteCount; ++site)
        if (SameHost(parts.host, parts.scheme, hosts.values[site][Current], true) ||
            SameHost(parts.host, parts.scheme, hosts.values[site][Item], false))
            return true;
    return false;
}
