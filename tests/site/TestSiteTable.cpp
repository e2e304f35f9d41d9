/*
 * Checks the per-site table of host names and the page addresses and item-address tests built from
 * it. The expected values are the compiled-in hosts until a test writes its own under the hosts
 * settings key, after which the static lookups must give the stored host. Since the lookups take
 * no settings object, the settings hives are the only link between storing a host and seeing its
 * effect, so a test must store first and query afterwards. The remaining tests feed sample
 * addresses to the item tests and to the item number reader.
 */
#include "CSiteTable.h"

#include "CItem.h"

#include "CSettingsKey.h"

#include "CTempHome.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

namespace
{

// Both settings hives live in a fresh temporary folder for each test, so the
// compiled-in hosts are in force until a test stores its own.
class SiteTableTest : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test stores hosts without a
    // valid temporary home.
    void SetUp() override { ASSERT_TRUE(m_home.isValid()); }

    // Writes one host through a key opened just for this call and flushes it, so that later
    // lookups can find it. The ASSERT macros need a function returning void, and they leave only
    // this helper: after a failed store the calling test still runs on, and its later expectations
    // may fail as a consequence.
    static void StoreHost(CSettingsKey::Hive hive, const std::string& name, const std::string& host)
    {
        auto key = CSettingsKey::Create(hive, CSiteTable::hostsKeyPath);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->SetText(name, host));
        ASSERT_TRUE(key->Flush());
    }

    // GoogleTest builds a new fixture object for each test, so this member is created before SetUp
    // and destroyed after the test, and stored hosts do not carry over.
    CTempHome m_home;
};

// The %s stays literal: the tests compare the unfilled template, with the search words not yet put
// in.
const char* const q1 = "/search/search.dll?query=%s&ht=1&sosortproperty=1&from=R10&BasicSearch=";
// Differs from q1 only by sotextsearched=2, which must come before BasicSearch because the whole
// string is compared.
const char* const q2 =
    "/search/search.dll?query=%s&ht=1&sosortproperty=1&from=R10&sotextsearched=2&BasicSearch=";

} // namespace

TEST_F(SiteTableTest, DefaultTableGivesEachSitesNameAndPages)
{
    // Canada is the odd row: its home address has another host prefix and a path, so a home
    // address can't be derived from the site's domain alone.
    const struct
    {
        int site;
        const char* name;
        const char* home;
        const char* time;
        const char* searchHost;
        const char* descHost;
    } cases[] = {
        {0, "United States", "http://www.ebay.com", "http://viv.ebay.com/ws/eBayISAPI.dll?EbayTime",
         "http://search.ebay.com", "http://search-desc.ebay.com"},
        {1, "Australia", "http://www.ebay.com.au",
         "http://viv.ebay.com.au/ws/eBayISAPI.dll?EbayTime", "http://search.ebay.com.au",
         "http://search-desc.ebay.com.au"},
        {2, "United Kingdom", "http://www.ebay.co.uk",
         "http://viv.ebay.co.uk/ws/eBayISAPI.dll?EbayTime", "http://search.ebay.co.uk",
         "http://search-desc.ebay.co.uk"},
        {3, "Canada", "http://pages.ebay.ca/index.html",
         "http://viv.ebay.ca/ws/eBayISAPI.dll?EbayTime", "http://search.ebay.ca",
         "http://search-desc.ebay.ca"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSiteTable::Name(c.site), c.name);
        EXPECT_EQ(CSiteTable::HomeUrl(c.site), c.home);
        EXPECT_EQ(CSiteTable::TimeUrl(c.site), c.time);
        EXPECT_EQ(CSiteTable::SearchTemplate(c.site), std::string(c.searchHost) + q1);
        EXPECT_EQ(CSiteTable::DescSearchTemplate(c.site), std::string(c.descHost) + q2);
    }
}

TEST_F(SiteTableTest, ANumberOutsideTheTableIsLookedUpAsTheUnitedStates)
{
    // 4 is the first number past the table. The smallest int is written as a subtraction because
    // 2147483648 doesn't fit in a 32-bit int, so negating it would not give an int constant.
    for (int site : {-1, 4, 5, 99, -2147483647 - 1, 2147483647})
    {
        SCOPED_TRACE(site);
        EXPECT_EQ(CSiteTable::ValidSite(site), 0);
        EXPECT_EQ(CSiteTable::Name(site), "United States");
        EXPECT_EQ(CSiteTable::HomeUrl(site), CSiteTable::HomeUrl(0));
        EXPECT_EQ(CSiteTable::TimeUrl(site), CSiteTable::TimeUrl(0));
        EXPECT_EQ(CSiteTable::SearchTemplate(site), CSiteTable::SearchTemplate(0));
        EXPECT_EQ(CSiteTable::DescSearchTemplate(site), CSiteTable::DescSearchTemplate(0));
        EXPECT_EQ(CSiteTable::Host(site, CSiteTable::Item), "cgi.ebay.com");
    }
    // The counterpart of the loop above: numbers inside the table must come back unchanged, not
    // fall to 0.
    for (int site = 0; site < CSiteTable::siteCount; ++site)
        EXPECT_EQ(CSiteTable::ValidSite(site), site);
}

TEST_F(SiteTableTest, StoredHostsReplaceTheDefaultsRoleByRole)
{
    // A value's name is the site number and the role, as in "Site1.Time", and its text may carry a
    // port.
    StoreHost(CSettingsKey::UserHive, "Site1.Time", "127.0.0.1:8081");
    StoreHost(CSettingsKey::UserHive, "Site3.Main", "127.0.0.1:8083");
    StoreHost(CSettingsKey::UserHive, "Site2.Search", "localhost:9000");
    StoreHost(CSettingsKey::UserHive, "Site2.DescSearch", "localhost:9001");
    // An empty value names no host.
    StoreHost(CSettingsKey::UserHive, "Site0.Main", "");

    // Only the host part is replaced; the path and query stay those of the default address.
    EXPECT_EQ(CSiteTable::TimeUrl(1), "http://127.0.0.1:8081/ws/eBayISAPI.dll?EbayTime");
    // Site 1 has just its Time host stored, so its home address keeps the default.
    EXPECT_EQ(CSiteTable::HomeUrl(1), "http://www.ebay.com.au");
    // The stored host takes the place of pages.ebay.ca, while Canada's own /index.html path
    // remains.
    EXPECT_EQ(CSiteTable::HomeUrl(3), "http://127.0.0.1:8083/index.html");
    EXPECT_EQ(CSiteTable::SearchTemplate(2), std::string("http://localhost:9000") + q1);
    EXPECT_EQ(CSiteTable::DescSearchTemplate(2), std::string("http://localhost:9001") + q2);
    EXPECT_EQ(CSiteTable::HomeUrl(0), "http://www.ebay.com");
    EXPECT_EQ(CSiteTable::TimeUrl(0), "http://viv.ebay.com/ws/eBayISAPI.dll?EbayTime");
    // DefaultHost gives the compiled-in host even though Site1.Time is stored above.
    EXPECT_EQ(CSiteTable::DefaultHost(1, CSiteTable::Time), "viv.ebay.com.au");
}

TEST_F(SiteTableTest, TheMachineWideHiveIsReadToo)
{
    // No user value is stored here, so this shows that the machine hive is read, not which hive
    // wins when both hold a value.
    StoreHost(CSettingsKey::MachineHive, "Site0.Time", "127.0.0.1:7000");
    EXPECT_EQ(CSiteTable::TimeUrl(0), "http://127.0.0.1:7000/ws/eBayISAPI.dll?EbayTime");
}

TEST_F(SiteTableTest, ItemUrlsBeginWithPlainHttpAndAnItemHost)
{
    const struct
    {
        const char* text;
        bool item;
    } cases[] = {
        {"http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=110012345678", true},
        {"http://cgi.ebay.com.au/Lamp_W0QQitemZ110012345678", true},
        {"http://cgi.ebay.co.uk/ws/eBayISAPI.dll?ViewItem&item=1", true},
        {"http://cgi.ebay.ca/ws/eBayISAPI.dll?ViewItem&item=1", true},
        {"http://cgi.ebay.com", true},
        {"HTTP://CGI.EBAY.COM/ws/eBayISAPI.dll?ViewItem&item=1", true},
        {"Http://Cgi.Ebay.Co.Uk/x", true},
        // Only the beginning is tested.
        {"http://cgi.ebay.comics.example/", true},
        {"https://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=1", false},
        {"http://www.ebay.com/", false},
        {"http://www.ebay.com/sch/i.html?_nkw=lamp", false},
        {"http://search.ebay.co.uk/lamp", false},
        {"cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=1", false},
        {" http://cgi.ebay.com/", false},
        {"http://cgi.ebay.co", false},
        {"http:/cgi.ebay.com/", false},
        {"", false},
        {"Some text that was on the clipboard", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CSiteTable::IsItemUrl(c.text), c.item);
    }
}

TEST_F(SiteTableTest, CurrentItemAddressesOnEveryItemAndCurrentHost)
{
    const struct
    {
        const char* text;
        bool item;
        // In these rows a current address is also an item address, but not the reverse: the
        // classic http form is an item address only.
        bool current;
        // Zero means that no number was read. Twelve-digit numbers are far below 2^53, so a double
        // holds them exactly and EXPECT_EQ is sound. The number doesn't depend on the host being
        // accepted: several rejected hosts still yield 110012345678, so a nonzero result doesn't
        // show that the address belongs to a site.
        double number;
    } cases[] = {
        {"https://www.ebay.com/itm/304733347369", true, true, 304733347369.0},
        {"http://www.ebay.com/itm/304733347369", true, true, 304733347369.0},
        {"https://www.ebay.co.uk/itm/Brass-lamp-/110012345678?hash=item1a2b:g:abc&item=9", true,
         true, 110012345678.0},
        {"https://www.ebay.com.au/itm/Lamp/110012345678#rwid", true, true, 110012345678.0},
        {"https://www.ebay.ca/itm/110012345678?_trkparms=a%3D1&var=2", true, true, 110012345678.0},
        {"HTTPS://WWW.EBAY.CA/ITM/110012345678", true, true, 110012345678.0},
        // The item host serves the current form too.
        {"https://cgi.ebay.com/itm/110012345678", true, true, 110012345678.0},
        // The classic prefix rule stays: a plain http item-host address passes
        // whatever its path, its number read as before.
        {"http://cgi.ebay.com/itm/no-number", true, false, 0.0},
        {"http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=110012345678", true, false,
         110012345678.0},
        // Lookalike hosts, other paths and malformed numbers.
        {"https://www.ebay.com.evil.example/itm/110012345678", false, false, 110012345678.0},
        {"https://evil.example/www.ebay.com/itm/110012345678", false, false, 0.0},
        {"https://www.ebay.com@evil.example/itm/110012345678", false, false, 110012345678.0},
        {"https://www.ebay.com:8443/itm/110012345678", false, false, 110012345678.0},
        {"https://www.ebay.com/p/1701411334", false, false, 0.0},
        {"https://www.ebay.com/itm/", false, false, 0.0},
        {"https://www.ebay.com/itm//110012345678", false, false, 0.0},
        {"https://www.ebay.com/itm/a/b/110012345678", false, false, 0.0},
        {"https://www.ebay.com/itm/11001234x", false, false, 0.0},
        {"https://www.ebay.com/itm/110012345678/", false, false, 0.0},
        {"ftp://www.ebay.com/itm/110012345678", false, false, 0.0},
        {"www.ebay.com/itm/110012345678", false, false, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CSiteTable::IsItemUrl(c.text), c.item);
        EXPECT_EQ(CSiteTable::IsCurrentItemUrl(c.text), c.current);
        EXPECT_EQ(ItemNumberFromUrl(c.text), c.number);
    }
}

TEST_F(SiteTableTest, CurrentHostsAreStoredLikeTheOtherRoles)
{
    EXPECT_EQ(CSiteTable::Host(0, CSiteTable::Current), "www.ebay.com");
    EXPECT_EQ(CSiteTable::Host(1, CSiteTable::Current), "www.ebay.com.au");
    EXPECT_EQ(CSiteTable::Host(2, CSiteTable::Current), "www.ebay.co.uk");
    EXPECT_EQ(CSiteTable::Host(3, CSiteTable::Current), "www.ebay.ca");

    StoreHost(CSettingsKey::UserHive, "Site2.Current", "127.0.0.1:8082");
    EXPECT_TRUE(CSiteTable::IsItemUrl("https://127.0.0.1:8082/itm/7"));
    // Storing a host replaces site 2's default instead of adding to it, while site 0 below keeps
    // its own.
    EXPECT_FALSE(CSiteTable::IsItemUrl("https://www.ebay.co.uk/itm/7"));
    EXPECT_TRUE(CSiteTable::IsItemUrl("https://www.ebay.com/itm/7"));
}

TEST_F(SiteTableTest, ItemUrlTestUsesTheStoredItemHosts)
{
    StoreHost(CSettingsKey::UserHive, "Site2.Item", "127.0.0.1:8082");
    // Stored in mixed case on purpose: the lower-case and upper-case addresses below must both
    // match, so case is ignored in the stored host as well as in the address.
    StoreHost(CSettingsKey::UserHive, "Site3.Item", "Items.Example.Test");

    EXPECT_TRUE(CSiteTable::IsItemUrl("http://127.0.0.1:8082/item?x=1"));
    // Differs from the stored host only in the last digit of the port.
    EXPECT_FALSE(CSiteTable::IsItemUrl("http://127.0.0.1:8083/item?x=1"));
    EXPECT_TRUE(CSiteTable::IsItemUrl("http://items.example.test/1"));
    EXPECT_TRUE(CSiteTable::IsItemUrl("HTTP://ITEMS.EXAMPLE.TEST/1"));
    // The replaced defaults are item hosts no more; the others still are.
    EXPECT_FALSE(CSiteTable::IsItemUrl("http://cgi.ebay.co.uk/x"));
    EXPECT_FALSE(CSiteTable::IsItemUrl("http://cgi.ebay.ca/x"));
    EXPECT_TRUE(CSiteTable::IsItemUrl("http://cgi.ebay.com/x"));
    EXPECT_TRUE(CSiteTable::IsItemUrl("http://cgi.ebay.com.au/x"));
}
