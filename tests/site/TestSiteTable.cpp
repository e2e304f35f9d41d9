/*
 * Checks the site table, which turns a site number into names, hosts and page addresses, and sorts
 * an address text into a current item page, a classic item page, a short link or none. Each test
 * begins with the compiled-in hosts; StoreHost then writes overrides to a settings hive, and the
 * next static CSiteTable call has to answer from them. The address tests put one text through
 * several questions, so that the kind, the site number, the kept address and the yes-or-no answers
 * must agree. Near misses stand beside accepted texts and mark where matching stops.
 */
#include "CSiteTable.h"

#include "CItem.h"

#include "CSettingsKey.h"

#include "CTempHome.h"

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// Both settings hives live in a fresh temporary folder for each test, so the
// compiled-in hosts are in force until a test stores its own.
class SiteTableTest : public ::testing::Test
{
protected:
    // A fatal failure here makes googletest skip the test body, so no test goes on to store hosts
    // when the temporary home could not be made.
    void SetUp() override { ASSERT_TRUE(m_home.isValid()); }

    // Stores one host value and flushes it, so the hive file holds it when this returns. The
    // ASSERT macros leave only this function: after a failed store the calling test is marked as
    // failed but still runs on, and its later host checks then fail as well.
    static void StoreHost(CSettingsKey::Hive hive, const std::string& name, const std::string& host)
    {
        auto key = CSettingsKey::Create(hive, CSiteTable::hostsKeyPath);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->SetText(name, host));
        ASSERT_TRUE(key->Flush());
    }

    // A member rather than a local of SetUp, so it lasts for the whole test. googletest builds one
    // fixture object per test, which keeps hosts stored by one test from reaching the next.
    CTempHome m_home;
};

// The %s is part of the expected text: templates are compared unfilled, and these tests never
// format them.
const char* const q1 = "/sch/i.html?_nkw=%s";
const char* const q2 = "/sch/i.html?_nkw=%s&LH_TitleDesc=1";

} // namespace

// The search templates are expected to be the home address plus a fixed path, so a wrong home host
// shows up in several checks at once. Home pages use https while the time pages use plain http,
// which is why the time address is a column of its own and not built from the home one.
TEST_F(SiteTableTest, DefaultTableGivesEachSitesNameAndPages)
{
    const struct
    {
        int site;
        const char* name;
        const char* language;
        const char* home;
        const char* time;
    } cases[] = {
        {0, "United States", "en-US", "https://www.ebay.com",
         "http://viv.ebay.com/ws/eBayISAPI.dll?EbayTime"},
        {1, "Australia", "en-AU", "https://www.ebay.com.au",
         "http://viv.ebay.com.au/ws/eBayISAPI.dll?EbayTime"},
        {2, "United Kingdom", "en-GB", "https://www.ebay.co.uk",
         "http://viv.ebay.co.uk/ws/eBayISAPI.dll?EbayTime"},
        {3, "Canada", "en-CA", "https://www.ebay.ca",
         "http://viv.ebay.ca/ws/eBayISAPI.dll?EbayTime"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSiteTable::Name(c.site), c.name);
        EXPECT_EQ(CSiteTable::Language(c.site), c.language);
        EXPECT_EQ(CSiteTable::HomeUrl(c.site), c.home);
        EXPECT_EQ(CSiteTable::TimeUrl(c.site), c.time);
        // Today's search pages live on the sites' own hosts.
        EXPECT_EQ(CSiteTable::SearchTemplate(c.site), std::string(c.home) + q1);
        EXPECT_EQ(CSiteTable::DescSearchTemplate(c.site), std::string(c.home) + q2);
        EXPECT_EQ(CSiteTable::BaseUrl(c.site, CSiteTable::Current), c.home);
    }
    // The short link host belongs to no site, so it is asked for without a site number.
    EXPECT_EQ(CSiteTable::ShortLinkHost().Base(), "https://ebay.us");
}

TEST_F(SiteTableTest, ANumberOutsideTheTableIsLookedUpAsTheUnitedStates)
{
    // The numbers -1 and 4 are the nearest ones outside 0 to 3, and the last two are the limits of
    // a 32-bit int. The lower limit is written as a subtraction because 2147483648 does not fit an
    // int before the minus sign is applied.
    for (int site : {-1, 4, 5, 99, -2147483647 - 1, 2147483647})
    {
        SCOPED_TRACE(site);
        EXPECT_EQ(CSiteTable::ValidSite(site), 0);
        EXPECT_EQ(CSiteTable::Name(site), "United States");
        EXPECT_EQ(CSiteTable::HomeUrl(site), CSiteTable::HomeUrl(0));
        EXPECT_EQ(CSiteTable::TimeUrl(site), CSiteTable::TimeUrl(0));
        EXPECT_EQ(CSiteTable::SearchTemplate(site), CSiteTable::SearchTemplate(0));
        EXPECT_EQ(CSiteTable::DescSearchTemplate(site), CSiteTable::DescSearchTemplate(0));
        // The default item host comes back without a scheme, unlike the Current host, whose
        // default carries https.
        EXPECT_EQ(CSiteTable::Host(site, CSiteTable::Item), "cgi.ebay.com");
    }
    // Numbers inside the table must come back unchanged. A fifth site would also turn the 4 in the
    // list above into a valid number, so both loops need a look when the table grows.
    for (int site = 0; site < CSiteTable::siteCount; ++site)
        EXPECT_EQ(CSiteTable::ValidSite(site), site);
}

// A value name is the site number and the role joined by a dot, while the short link has a plain
// name. The overrides are spread over different sites and roles, so a value that reached the wrong
// one would break an expectation below.
TEST_F(SiteTableTest, StoredHostsReplaceTheDefaultsRoleByRole)
{
    StoreHost(CSettingsKey::UserHive, "Site1.Time", "127.0.0.1:8081");
    StoreHost(CSettingsKey::UserHive, "Site3.Main", "127.0.0.1:8083");
    StoreHost(CSettingsKey::UserHive, "Site2.Search", "localhost:9000");
    // The scheme in capitals and the closing slash are both to be tidied: the template below
    // begins with a lower-case https and has a single slash between host and path.
    StoreHost(CSettingsKey::UserHive, "Site2.DescSearch", "HTTPS://localhost:9001/");
    StoreHost(CSettingsKey::UserHive, "Site1.Main", "http://www.example.test");
    StoreHost(CSettingsKey::UserHive, "ShortLink", "127.0.0.1:7070");
    // An empty value names no host.
    StoreHost(CSettingsKey::UserHive, "Site0.Main", "");

    // A value without a scheme is an http host, as stored settings have it.
    EXPECT_EQ(CSiteTable::TimeUrl(1), "http://127.0.0.1:8081/ws/eBayISAPI.dll?EbayTime");
    // Site 1 has both Time and Main stored, and each address must follow its own value.
    EXPECT_EQ(CSiteTable::HomeUrl(1), "http://www.example.test");
    EXPECT_EQ(CSiteTable::HomeUrl(3), "http://127.0.0.1:8083");
    EXPECT_EQ(CSiteTable::SearchTemplate(2), std::string("http://localhost:9000") + q1);
    EXPECT_EQ(CSiteTable::DescSearchTemplate(2), std::string("https://localhost:9001") + q2);
    // Main was stored as an empty text for this site, so the compiled-in host stays in force
    // rather than giving an address without a host.
    EXPECT_EQ(CSiteTable::HomeUrl(0), "https://www.ebay.com");
    EXPECT_EQ(CSiteTable::TimeUrl(0), "http://viv.ebay.com/ws/eBayISAPI.dll?EbayTime");
    // DefaultHost passes over the settings: Time is overridden for this site, yet the compiled-in
    // host is the answer.
    EXPECT_EQ(CSiteTable::DefaultHost(1, CSiteTable::Time), "viv.ebay.com.au");
    EXPECT_EQ(CSiteTable::ShortLinkHost().Base(), "http://127.0.0.1:7070");
}

TEST_F(SiteTableTest, TheMachineWideHiveIsReadToo)
{
    // The user hive holds no value here, so this shows that the machine-wide one is used on its
    // own. It does not settle which of the two wins when both name a host.
    StoreHost(CSettingsKey::MachineHive, "Site0.Time", "127.0.0.1:7000");
    EXPECT_EQ(CSiteTable::TimeUrl(0), "http://127.0.0.1:7000/ws/eBayISAPI.dll?EbayTime");
}

// A classic address is judged by scheme and host, and whatever follows the host is accepted, even
// nothing at all. The scheme must be written out, though its letter case and that of the host do
// not matter. The kept address is the text itself, capitals included.
TEST_F(SiteTableTest, ClassicAddressesAreAnItemHostAndAnyPathKeptAsWritten)
{
    const struct
    {
        const char* text;
        bool item;
        // Compared only in rows where item is true; the 0 in the refused rows is a filler.
        int site;
    } cases[] = {
        {"http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=110012345678", true, 0},
        {"http://cgi.ebay.com.au/Lamp_W0QQitemZ110012345678", true, 1},
        {"http://cgi.ebay.co.uk/ws/eBayISAPI.dll?ViewItem&item=1", true, 2},
        {"http://cgi.ebay.ca/ws/eBayISAPI.dll?ViewItem&item=1", true, 3},
        {"http://cgi.ebay.com", true, 0},
        {"HTTP://CGI.EBAY.COM/ws/eBayISAPI.dll?ViewItem&item=1", true, 0},
        {"Http://Cgi.Ebay.Co.Uk/x", true, 2},
        {"https://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=1", true, 0},
        {"https://cgi.ebay.ca/Lamp_W0QQitemZ1", true, 3},
        {"http://cgi.ebay.com?item=1", true, 0},
        // The whole host must match.
        {"http://cgi.ebay.comics.example/", false, 0},
        {"http://cgi.ebay.com.evil.example/ws/eBayISAPI.dll?ViewItem&item=1", false, 0},
        {"http://cgi.ebay.com@evil.example/", false, 0},
        {"http://cgi.ebay.co", false, 0},
        {"http://www.ebay.com/", false, 0},
        {"https://www.ebay.com/sch/i.html?_nkw=lamp", false, 0},
        {"http://search.ebay.co.uk/lamp", false, 0},
        {"cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=1", false, 0},
        {" http://cgi.ebay.com/", false, 0},
        {"http:/cgi.ebay.com/", false, 0},
        {"ftp://cgi.ebay.com/", false, 0},
        {"", false, 0},
        {"Some text that was on the clipboard", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CSiteTable::IsItemUrl(c.text), c.item);
        // No row has a path of the /itm/ form, so none may count as a current item page, not even
        // the https ones.
        EXPECT_FALSE(CSiteTable::IsCurrentItemUrl(c.text));
        const CSiteTable::Address address = CSiteTable::MatchAddress(c.text);
        EXPECT_EQ(address.kind == CSiteTable::Address::Classic, c.item);
        if (c.item)
        {
            EXPECT_EQ(address.site, c.site);
            EXPECT_EQ(address.url, c.text);
        }
        // Holds for accepted and refused rows alike. An unchanged result therefore does not tell a
        // caller whether the text was an item address.
        EXPECT_EQ(CSiteTable::StoredItemUrl(c.text), c.text);
    }
}

// However an item page address is written, the kept form is the same: https, the www host and the
// bare number, with slug, query, fragment, port and closing slash dropped. Two copies of one
// address in different forms can thus be compared as plain text.
TEST_F(SiteTableTest, EveryAddressFormOfEverySiteIsStoredInOneForm)
{
    // A twelve-digit and a one-digit number, so that no minimum length can slip into the matching.
    const char* const numbers[] = {"304733347369", "7"};
    struct Host
    {
        int site;
        const char* current; // without "www."
        const char* item;
    };
    const Host hosts[] = {{0, "ebay.com", "cgi.ebay.com"},
                          {1, "ebay.com.au", "cgi.ebay.com.au"},
                          {2, "ebay.co.uk", "cgi.ebay.co.uk"},
                          {3, "ebay.ca", "cgi.ebay.ca"}};
    for (const Host& host : hosts)
        for (const char* number : numbers)
        {
            // A std::string, because joining a literal to host.current directly would add two
            // pointers, which does not compile.
            const std::string bare = host.current;
            const std::string stored = "https://www." + bare + "/itm/" + number;
            const std::string n = number;
            // A port passes when it is the usual one for the scheme: 443 with https or with no
            // scheme, 80 with http. One dot may end the host name, and one slug may stand before
            // the number. The last two forms use the item host, which leads to the same kept
            // address on the www host.
            const std::vector<std::string> forms = {
                "https://www." + bare + "/itm/" + n,
                "http://www." + bare + "/itm/" + n,
                "www." + bare + "/itm/" + n,
                "https://m." + bare + "/itm/" + n,
                "m." + bare + "/itm/" + n,
                "https://" + bare + "/itm/" + n,
                bare + "/itm/" + n,
                "https://www." + bare + "/itm/" + n + "/",
                "https://www." + bare + "/itm/Brass-lamp-1920s/" + n + "/?_trksid=p1&hash=x",
                "https://www." + bare + "/itm/" + n + "?var=0#rwid",
                "https://www." + bare + ":443/itm/" + n,
                "www." + bare + ":443/itm/" + n,
                "http://www." + bare + ":80/itm/" + n,
                "https://www." + bare + "./itm/" + n,
                "https://M." + bare + "./itm/" + n + "/",
                "HTTPS://WWW." + bare + "/ITM/" + n,
                "https://" + std::string(host.item) + "/itm/" + n,
                "http://" + std::string(host.item) + "/itm/Lamp/" + n,
            };
            for (const std::string& form : forms)
            {
                SCOPED_TRACE(form);
                const CSiteTable::Address address = CSiteTable::MatchAddress(form);
                // This includes the http form on the item host: a readable /itm/ number makes the
                // address Current, although the host alone would make it Classic.
                EXPECT_EQ(address.kind, CSiteTable::Address::Current);
                EXPECT_EQ(address.site, host.site);
                EXPECT_EQ(address.url, stored);
                EXPECT_TRUE(CSiteTable::IsItemUrl(form));
                EXPECT_TRUE(CSiteTable::IsCurrentItemUrl(form));
                EXPECT_EQ(CSiteTable::StoredItemUrl(form), stored);
                // The number is compared as a double. Both test numbers lie below 2 to the power
                // of 53, so they are held exactly and an equality check is sound; a 19-digit
                // number could be rounded.
                EXPECT_EQ(ItemNumberFromUrl(form), std::stod(n));
            }
            // Lookalikes, other ports and other paths.
            const std::vector<std::string> refused = {
                "https://www." + bare + ".evil.example/itm/" + n,
                "https://evil" + bare + "/itm/" + n,
                "https://mm." + bare + "/itm/" + n,
                "https://m.www." + bare + "/itm/" + n,
                "https://x." + bare + "/itm/" + n,
                "https://www." + bare + "@evil.example/itm/" + n,
                "https://evil.example/www." + bare + "/itm/" + n,
                "https://www." + bare + ":8443/itm/" + n,
                "http://www." + bare + ":443/itm/" + n,
                "https://www." + bare + "../itm/" + n,
                "https://www." + bare + "/p/" + n,
                "https://www." + bare + "/itm/",
                "https://www." + bare + "/itm//" + n,
                "https://www." + bare + "/itm/a/b/" + n,
                "https://www." + bare + "/itm/" + n + "x",
                "https://www." + bare + "/itm/" + n + "//",
                "https://www." + bare + "/itm/" + n + "/more",
                "https://www." + bare + "/itm/slug/",
                "ftp://www." + bare + "/itm/" + n,
                "www " + bare + "/itm/" + n,
            };
            // Several of these sit one step past an accepted form: two dots after the host instead
            // of one, two slug parts instead of one, two closing slashes instead of one, and port
            // 443 with http instead of https.
            for (const std::string& form : refused)
            {
                SCOPED_TRACE(form);
                EXPECT_FALSE(CSiteTable::IsItemUrl(form));
                EXPECT_EQ(CSiteTable::MatchAddress(form).kind, CSiteTable::Address::None);
                // Refused text must come back untouched, not half rewritten, since it may be no
                // address at all.
                EXPECT_EQ(CSiteTable::StoredItemUrl(form), form);
            }
        }
    // Item numbers run to 19 digits.
    EXPECT_TRUE(CSiteTable::IsItemUrl("https://www.ebay.com/itm/1234567890123456789"));
    // One digit more is refused. The 19-digit number above still fits a signed 64-bit integer,
    // whose largest value is 9223372036854775807, and this one does not.
    EXPECT_FALSE(CSiteTable::IsItemUrl("https://www.ebay.com/itm/12345678901234567890"));
    // A plain http item-host address passes whatever its path, its number
    // read as before.
    EXPECT_EQ(CSiteTable::MatchAddress("http://cgi.ebay.com/itm/no-number").kind,
              CSiteTable::Address::Classic);
    // Passing as Classic does not promise an item number: this address matches and still yields 0,
    // so callers have to be ready for that value.
    EXPECT_EQ(ItemNumberFromUrl("http://cgi.ebay.com/itm/no-number"), 0.0);
}

// The stored Current host gives the kept address its scheme, host and port, whatever scheme the
// text had. Site 0 keeps its default among the rows, which shows that an override touches only its
// own site.
TEST_F(SiteTableTest, StoredCurrentHostsDecideTheFormsAndTheSchemeKept)
{
    EXPECT_EQ(CSiteTable::Host(0, CSiteTable::Current), "https://www.ebay.com");
    EXPECT_EQ(CSiteTable::Host(3, CSiteTable::Current), "https://www.ebay.ca");

    StoreHost(CSettingsKey::UserHive, "Site2.Current", "127.0.0.1:8082");
    // The www prefix in this value is what opens the m. and bare forms for site 1. The port
    // belongs to the host: the last two rows leave out 8081 and are refused.
    StoreHost(CSettingsKey::UserHive, "Site1.Current", "http://www.lotwick.test:8081");
    const struct
    {
        const char* text;
        const char* stored; // empty: refused
    } cases[] = {
        // The demo site's plain host: any scheme, the stored one http.
        {"https://127.0.0.1:8082/itm/7", "http://127.0.0.1:8082/itm/7"},
        {"127.0.0.1:8082/itm/7/", "http://127.0.0.1:8082/itm/7"},
        {"http://127.0.0.1:8083/itm/7", ""},
        {"http://127.0.0.1/itm/7", ""},
        // No "www." to replace: no other forms.
        {"http://m.127.0.0.1:8082/itm/7", ""},
        {"https://www.ebay.co.uk/itm/7", ""},
        {"https://www.ebay.com/itm/7", "https://www.ebay.com/itm/7"},
        {"m.lotwick.test:8081/itm/9", "http://www.lotwick.test:8081/itm/9"},
        {"https://lotwick.test:8081/itm/9", "http://www.lotwick.test:8081/itm/9"},
        {"lotwick.test./itm/9", ""},
        {"https://www.lotwick.test/itm/9", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const CSiteTable::Address address = CSiteTable::MatchAddress(c.text);
        // An empty stored text marks a refused row, so testing its first character gives the
        // expected answer for both sorts of row.
        EXPECT_EQ(address.kind == CSiteTable::Address::Current, *c.stored != '\0');
        if (*c.stored != '\0')
        {
            EXPECT_EQ(address.url, c.stored);
        }
    }
}

// The host values are kept between questions, but never past a change: one
// made by this process, or a file rewritten by another.
TEST_F(SiteTableTest, AddressesFollowTheStoredHostsAsTheyChange)
{
    const auto kindOf = [](const char* text) { return CSiteTable::MatchAddress(text).kind; };
    // Asked before anything is stored, so that host values from the defaults may already be kept.
    // The store that follows then has to displace them, not just be read for the first time.
    EXPECT_NE(kindOf("127.0.0.1:8082/itm/7"), CSiteTable::Address::Current);
    StoreHost(CSettingsKey::UserHive, "Site2.Current", "127.0.0.1:8082");
    EXPECT_EQ(kindOf("127.0.0.1:8082/itm/7"), CSiteTable::Address::Current);
    // The host question must see the same change as the address question, here with no scheme and
    // no path.
    EXPECT_TRUE(CSiteTable::NamesSiteHost("127.0.0.1:8082"));

    // Set but not yet flushed: this process reads its own change.
    {
        // The key stays open during both checks and is not flushed by hand. The hive file read
        // below is nevertheless expected to hold this port.
        auto key = CSettingsKey::Create(CSettingsKey::UserHive, CSiteTable::hostsKeyPath);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->SetText("Site2.Current", "127.0.0.1:8083"));
        EXPECT_EQ(kindOf("127.0.0.1:8083/itm/7"), CSiteTable::Address::Current);
        EXPECT_NE(kindOf("127.0.0.1:8082/itm/7"), CSiteTable::Address::Current);
    }

    // Another program replaces the file, as an editor does.
    const std::string file = CSettingsKey::HiveFile(CSettingsKey::UserHive);
    std::string text;
    {
        std::ifstream in(file);
        // Stream buffer iterators copy each character, line breaks and blanks included. Formatted
        // reading would skip white space and damage the file when it is written back.
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t at = text.find("127.0.0.1:8083");
    // Must stop the test on failure, since replacing at npos would throw. The position is used
    // twice: both replacements begin there, so it stays right after the first one has lengthened
    // the text.
    ASSERT_NE(at, std::string::npos) << text;
    // 14 is the length of the old host with its four-digit port. The new text has 15 characters,
    // which is the count the second replacement uses.
    text.replace(at, 14, "127.0.0.1:18084");
    {
        // The stream lives in its own block so that it is closed, and its text written out, before
        // the file is renamed.
        std::ofstream out(file + ".edit");
        out << text;
    }
    // On POSIX systems a rename puts a different file under the same name, whereas the later step
    // rewrites the existing one. Both kinds of change have to be noticed.
    ASSERT_EQ(std::rename((file + ".edit").c_str(), file.c_str()), 0);
    EXPECT_EQ(kindOf("127.0.0.1:18084/itm/7"), CSiteTable::Address::Current);
    EXPECT_NE(kindOf("127.0.0.1:8083/itm/7"), CSiteTable::Address::Current);

    // And written in place, one byte longer.
    text.replace(at, 15, "127.0.0.1:180845");
    {
        // Six digits are no usable port, but nothing connects to this host: it only has to match
        // as text.
        std::ofstream out(file, std::ios::trunc);
        out << text;
    }
    EXPECT_EQ(kindOf("127.0.0.1:180845/itm/7"), CSiteTable::Address::Current);

    // The file gone: the compiled-in hosts again.
    ASSERT_EQ(std::remove(file.c_str()), 0);
    EXPECT_NE(kindOf("127.0.0.1:180845/itm/7"), CSiteTable::Address::Current);
    // Site 2 is the one that was overridden, so this shows its own default back in force and not
    // merely the stored host gone.
    EXPECT_EQ(kindOf("https://www.ebay.co.uk/itm/7"), CSiteTable::Address::Current);
}

// Short links are kept as written, capitals and an explicit port 443 included; only a missing
// scheme is filled in. Something must follow the slash, so the bare host is no short link, with or
// without the slash.
TEST_F(SiteTableTest, ShortLinksAreAnyPathOnTheShortLinkHost)
{
    const struct
    {
        const char* text;
        const char* url; // empty: no short link
    } cases[] = {
        {"https://ebay.us/m/AbC123", "https://ebay.us/m/AbC123"},
        {"ebay.us/m/AbC123", "https://ebay.us/m/AbC123"},
        {"http://EBAY.US/AbC123", "http://EBAY.US/AbC123"},
        {"https://ebay.us:443/AbC123", "https://ebay.us:443/AbC123"},
        {"https://ebay.us/", ""},
        {"https://ebay.us", ""},
        {"https://ebay.us.evil.example/m/AbC123", ""},
        {"https://www.ebay.us/m/AbC123", ""},
        {"https://ebay.us@evil.example/m/AbC123", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const CSiteTable::Address address = CSiteTable::MatchAddress(c.text);
        EXPECT_EQ(address.kind == CSiteTable::Address::ShortLink, *c.url != '\0');
        if (*c.url != '\0')
        {
            EXPECT_EQ(address.url, c.url);
        }
        // Also holds for the rows that do match: a short link is a kind of its own and does not
        // count as an item address.
        EXPECT_FALSE(CSiteTable::IsItemUrl(c.text));
    }
    StoreHost(CSettingsKey::UserHive, "ShortLink", "127.0.0.1:7070");
    // The stored host has no scheme and so counts as http, which is what the text is completed
    // with. Under the default host the same kind of text gets https.
    EXPECT_EQ(CSiteTable::MatchAddress("127.0.0.1:7070/x").url, "http://127.0.0.1:7070/x");
    EXPECT_EQ(CSiteTable::MatchAddress("https://ebay.us/m/AbC123").kind, CSiteTable::Address::None);
}

// Only the host counts here, so pages that are no item address pass too, such as a search page or
// an /itm/ path without a number. Current, item and short link hosts are all known.
TEST_F(SiteTableTest, SiteHostsAreKnownWhateverThePath)
{
    for (const char* word :
         {"https://www.ebay.com/sch/i.html?_nkw=lamp", "m.ebay.co.uk/itm/x", "ebay.com.au/",
          "https://ebay.us/", "http://cgi.ebay.ca/x", "https://www.ebay.ca./p/1"})
        EXPECT_TRUE(CSiteTable::NamesSiteHost(word)) << word;
    // The time page's host is among the refused ones: it is in the table, but it is not a host
    // whose addresses are taken as a site's.
    for (const char* word : {"https://example.com/itm/1", "https://www.ebay.com.evil.example/",
                             "https://ebay.com@evil.example/", "viv.ebay.com/x", "hello"})
        EXPECT_FALSE(CSiteTable::NamesSiteHost(word)) << word;
}

TEST_F(SiteTableTest, ItemUrlTestUsesTheStoredItemHosts)
{
    StoreHost(CSettingsKey::UserHive, "Site2.Item", "127.0.0.1:8082");
    // Stored in mixed case and then asked for in lower case and in capitals, so letter case must
    // be ignored on both sides of the comparison.
    StoreHost(CSettingsKey::UserHive, "Site3.Item", "Items.Example.Test");

    EXPECT_TRUE(CSiteTable::IsItemUrl("http://127.0.0.1:8082/item?x=1"));
    // A different port makes a different host, even on the same machine.
    EXPECT_FALSE(CSiteTable::IsItemUrl("http://127.0.0.1:8083/item?x=1"));
    EXPECT_TRUE(CSiteTable::IsItemUrl("http://items.example.test/1"));
    EXPECT_TRUE(CSiteTable::IsItemUrl("HTTP://ITEMS.EXAMPLE.TEST/1"));
    // The replaced defaults are item hosts no more; the others still are.
    EXPECT_FALSE(CSiteTable::IsItemUrl("http://cgi.ebay.co.uk/x"));
    EXPECT_FALSE(CSiteTable::IsItemUrl("http://cgi.ebay.ca/x"));
    EXPECT_TRUE(CSiteTable::IsItemUrl("http://cgi.ebay.com/x"));
    EXPECT_TRUE(CSiteTable::IsItemUrl("http://cgi.ebay.com.au/x"));
}
