/*
 * Prepares a private home for a benchmark and fills it with settings and items. A TempHome comes
 * first: it makes the folder and points the environment into it, so that the settings
 * WriteReturningUser stores afterwards land there. AddSampleItems works on a list in memory and
 * needs only the clock.
 */
#include "BenchHome.h"

#include "CItem.h"
#include "CItemList.h"
#include "DateTime.h"
#include "SettingsKeyAccess.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace BenchHome
{
void PointEnvironmentAt(const std::string& home)
{
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("LOTWICK_MACHINE_CONFIG_DIR", (home + "/machine").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
}

void WriteReturningUser()
{
    auto key = CreateSettingsKey();
    const std::int32_t site = 0;
    const double offset = 0.0;
    const std::int32_t no = 0;
    const std::uint8_t noQuickstart = 0;
    const double checked = DateTime::Now().m_dt;
    key->SetBinary("eBaySite", &site, sizeof site);
    key->SetBinary("TimeOffset", &offset, sizeof offset);
    key->SetBinary("UpdateEndedOnStart", &no, sizeof no);
    key->SetBinary("ShowQuickstart", &noQuickstart, sizeof noQuickstart);
    key->SetBinary("VersionCheckDate", &checked, sizeof checked);
    key->Flush();
    auto hosts = CreateSettingsKey(programKeyPath + "\\Hosts");
    hosts->SetText("Site0.Time", "127.0.0.1:1");
    hosts->Flush();
}

void AddSampleItems(CItemList& list, int n)
{
    const DateTime now = DateTime::Now();
    for (int i = 0; i < n; ++i)
    {
        auto* item = new CItem;
        item->m_strDescription = "Vintage item number " + std::to_string(i);
        item->m_strPrice = "US $" + std::to_string(10 + i % 500) + ".99";
        item->m_strSeller = "seller_" + std::to_string(i % 97);
        // Item 5,000 of 10,000 ends in 5 days and 2 hours. The factor 10.0 keeps the division from
        // being done in integers.
        item->m_dtEnd = now + DateTimeSpan(0, 2, 0, 0) + DateTimeSpan(10.0 * i / n);
        list.Add(item);
    }
}

TempHome::TempHome(const char* tag)
{
    std::string pattern = std::string("/tmp/lotwick-bench-") + tag + "-XXXXXX";
    // mkdtemp writes the final name over the X's, hence the modifiable string.
    if (mkdtemp(pattern.data()) == nullptr)
    {
        std::perror("mkdtemp");
        std::exit(1);
    }
    m_strFolder = pattern;
    PointEnvironmentAt(m_strFolder);
}

TempHome::~TempHome()
{
    if (m_bKeep)
        return;
    // With an error code remove_all reports failures there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_strFolder, ignored);
}
} // namespace BenchHome
