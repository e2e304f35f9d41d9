/*
 * Checks how the program settings are loaded and saved, including stores that cannot be written.
 * StoreAll prepares a store through one settings object and a second one loads it; the hooks note
 * their calls in m_calls, so one string shows both which steps ran and in which order. Messages go
 * to a scripted prompter and are compared as text. The failure tests block the store in different
 * ways, by a plain file in the path, a read-only folder, a file size limit or a missing home, and
 * check what is reported and, where a file existed, that it is unchanged.
 */
#include "AsOrdinaryUser.h"
#include "CClock.h"
#include "CFileSizeLimit.h"
#include "CProgramSettings.h"
#include "CScriptedPrompter.h"
#include "CSettingsKey.h"
#include "DateTime.h"
#include "SettingsKeyAccess.h"

#include "CTempHome.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
class ProgramSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_prompter = std::make_shared<CScriptedPrompter>();
        CPrompter::Install(m_prompter);
        m_now = DateTime(2009, 6, 14, 12, 0, 0);
        CClock::Freeze(static_cast<std::int64_t>(m_now.ToUnixTime()) * 1000);
    }
    void TearDown() override { CClock::UseSystem(); }

    // Records what loading asked for.
    CProgramSettings::LoadHooks Hooks(std::int32_t answer = 2)
    {
        // The hooks hold a pointer to the fixture and append to the same string, so they may be
        // used only while the test runs. The answer is captured by value because the parameter is
        // gone by then.
        CProgramSettings::LoadHooks hooks;
        hooks.versionCheck = [this] { m_calls += "check;"; };
        hooks.askSite = [this, answer]
        {
            m_calls += "ask;";
            return answer;
        };
        hooks.setSite = [this](std::int32_t site)
        { m_calls += "site " + std::to_string(site) + ";"; };
        return hooks;
    }

    // Every value with something other than its default, saved.
    void StoreAll(bool withTimeOffset, double versionCheckDate)
    {
        CProgramSettings s;
        s.m_tsTimeOffset = DateTimeSpan(0, 0, 0, 7);
        s.m_nDigitHeight = 140;
        s.m_nSite = 3;
        s.m_strAlarmWAV = "/sounds/alarm.wav";
        s.m_bShowEnded = 0;
        ASSERT_TRUE(s.SaveSettings());
        // Opened after the save, because these steps adjust its result: saving leaves the check
        // date out, so it is added as the raw 8 bytes of a double, and the time offset can be
        // taken away again.
        auto key = CreateSettingsKey();
        key->SetBinary("VersionCheckDate", &versionCheckDate, sizeof versionCheckDate);
        if (!withTimeOffset)
            key->DeleteValue("TimeOffset");
        ASSERT_TRUE(key->Flush());
    }

    CTempHome m_home;
    std::shared_ptr<CScriptedPrompter> m_prompter;
    DateTime m_now;
    std::string m_calls;
};
} // namespace

TEST_F(ProgramSettingsTest, FirstStartTakesDefaultsAndAsksForTheSite)
{
    CProgramSettings s;
    // Loading must replace this value with the default 80 rather than keep what the object held
    // before, even though nothing is stored.
    s.m_nDigitHeight = 50;
    s.LoadSettings(Hooks(2));
    EXPECT_EQ(m_calls, "ask;site 2;");
    EXPECT_TRUE(m_prompter->Messages().empty());
    EXPECT_EQ(s.m_nSite, 2);
    EXPECT_EQ(s.m_nDigitHeight, 80);
    EXPECT_EQ(s.m_bShowOpen, 1);
    EXPECT_EQ(s.m_bUpdateEndedOnStart, 1);
    EXPECT_EQ(s.m_nAutoCount, 5);
    EXPECT_EQ(s.m_nAutoTime, 5);
    EXPECT_EQ(s.m_tsTimeOffset.GetTotalDays(), 0.0);
}

TEST_F(ProgramSettingsTest, SavedValuesComeBack)
{
    StoreAll(true, m_now.m_dt);
    CProgramSettings s;
    s.LoadSettings(Hooks());
    EXPECT_EQ(m_calls, "site 3;");
    EXPECT_TRUE(m_prompter->Messages().empty());
    EXPECT_EQ(s.m_nDigitHeight, 140);
    EXPECT_EQ(s.m_strAlarmWAV, "/sounds/alarm.wav");
    EXPECT_EQ(s.m_bShowEnded, 0);
    EXPECT_EQ(s.m_tsTimeOffset.GetTotalSeconds(), 7.0);
    EXPECT_TRUE(s.m_tsTimeOffset.IsValid());
}

TEST_F(ProgramSettingsTest, MissingTimeOffsetIsAnnouncedOnce)
{
    StoreAll(false, m_now.m_dt);
    CProgramSettings s;
    // The site is stored and the last check is now, so neither the question nor the check adds to
    // the one message expected.
    s.LoadSettings(Hooks());
    const auto messages = m_prompter->Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, timeOffsetAnnouncement);
    EXPECT_EQ(messages[0].buttons, CPrompter::Ok);
    EXPECT_EQ(messages[0].icon, CPrompter::Warning);
    EXPECT_EQ(s.m_tsTimeOffset.GetTotalDays(), 0.0);
    EXPECT_EQ(m_calls, "site 3;");
}

TEST_F(ProgramSettingsTest, VersionCheckEveryFourteenDays)
{
    struct Case
    {
        DateTimeSpan ago;
        bool checks;
    };
    // The limit itself counts: 13 days and 23 hours is too early, exactly 14 days is due. The
    // frozen clock makes that edge testable, as no time passes between storing and loading.
    const Case cases[] = {
        {DateTimeSpan(13, 23, 0, 0), false},
        {DateTimeSpan(14, 0, 0, 0), true},
        {DateTimeSpan(400, 0, 0, 0), true},
        {DateTimeSpan(0, 0, 0, 0), false},
    };
    for (const Case& c : cases)
    {
        StoreAll(true, (m_now - c.ago).m_dt);
        m_calls.clear();
        CProgramSettings s;
        s.LoadSettings(Hooks());
        EXPECT_EQ(m_calls, c.checks ? "check;site 3;" : "site 3;") << c.ago.GetTotalDays();
    }
    // Never checked: the stored date is 0.
    StoreAll(true, 0.0);
    m_calls.clear();
    CProgramSettings s;
    s.LoadSettings(Hooks());
    EXPECT_EQ(m_calls, "check;site 3;");
}

TEST_F(ProgramSettingsTest, ShorterAndLongerStoredValues)
{
    {
        auto key = CreateSettingsKey();
        // A short value overwrites just the leading bytes of the default. 80 is stored as 50 00 00
        // 00 in hex, low byte first, so the single byte 110 turns it into 110.
        const std::uint8_t one = 110;
        key->SetBinary("DigitHeight", &one, 1); // fills the low byte of 80
        const std::uint8_t eight[8] = {9, 9, 9, 9, 9, 9, 9, 9};
        key->SetBinary("AutoCount", eight, 8); // too long: default stays
        const std::int32_t site = 1;
        key->SetBinary("eBaySite", &site, 4);
        ASSERT_TRUE(key->Flush());
    }
    CProgramSettings s;
    s.LoadSettings(Hooks());
    EXPECT_EQ(s.m_nDigitHeight, 110);
    EXPECT_EQ(s.m_nAutoCount, 5);
    EXPECT_EQ(s.m_nSite, 1);
}

// Neither hive can be written: two messages in a row, nothing written.
TEST_F(ProgramSettingsTest, UnwritableStoreShowsBothMessages)
{
    // A plain file stands where a folder would have to be, so nothing can be created below it, not
    // even by root.
    const std::string blocker = m_home.path().toStdString() + "/blocker";
    std::ofstream(blocker) << "x";
    setenv("XDG_CONFIG_HOME", (blocker + "/config").c_str(), 1);
    setenv("LOTWICK_MACHINE_CONFIG_DIR", (blocker + "/machine").c_str(), 1);
    CProgramSettings s;
    EXPECT_FALSE(s.SaveSettings());
    EXPECT_EQ(m_prompter->Texts(),
              (std::vector<std::string>{"Unable to write configuration data to the Registry",
                                        "Unable to save registry settings"}));
}

// The hive's file may be written but not replaced (its folder is
// read-only): the failed save is reported once, with the same pair of
// messages, and the old file stays whole. Only a user who is not root meets
// permissions, so this runs in a child process as one.
TEST(ProgramSettingsAsOrdinaryUser, HiveFileThatCannotBeWrittenIsReportedOnce)
{
    EXPECT_EQ(RunAsOrdinaryUser("ProgramSettingsTest.DISABLED_*"), "");
}

// GoogleTest skips names that start with DISABLED_ in a normal run. The test above selects this
// one by its pattern for the child process, so the two names have to be changed together.
TEST_F(ProgramSettingsTest, DISABLED_HiveFileThatCannotBeReplacedIsReportedOnce)
{
    ASSERT_NE(::geteuid(), 0u);
    CProgramSettings first;
    ASSERT_TRUE(first.SaveSettings());
    const std::string hive = CSettingsKey::HiveFile(CSettingsKey::MachineHive);
    const std::string folder = hive.substr(0, hive.rfind('/'));
    std::ifstream in(hive, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    ASSERT_FALSE(before.empty());
    // Replacing a file needs write permission on its folder, not on the file, so 0555 on the
    // folder is enough to block it. The mode is set back to 0755 below, so that the temporary home
    // can be removed again.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    CProgramSettings s;
    s.m_strAlarmWAV = "alarm.wav";
    EXPECT_FALSE(s.SaveSettings());
    EXPECT_EQ(m_prompter->Texts(),
              (std::vector<std::string>{"Unable to write configuration data to the Registry",
                                        "Unable to save registry settings"}));
    ::chmod(folder.c_str(), 0755);
    std::ifstream again(hive, std::ios::binary);
    EXPECT_EQ(
        std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
        before);
}

// A full disk: the hive's new file is cut short. The save is reported once,
// and the old file is put back whole.
TEST_F(ProgramSettingsTest, HiveFileCutShortByAFullDiskIsReportedOnceAndKept)
{
    CProgramSettings first;
    ASSERT_TRUE(first.SaveSettings());
    const std::string hive = CSettingsKey::HiveFile(CSettingsKey::MachineHive);
    std::ifstream in(hive, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    ASSERT_FALSE(before.empty());

    CProgramSettings s;
    s.m_strAlarmWAV = std::string(400, 'w');
    {
        // The limit is the size of the old file, so the old content still fits, while the new one,
        // longer by the 400 letters, is cut off. The limit lasts until the end of this block and
        // must be lifted before the later save.
        const CFileSizeLimit full(static_cast<rlim_t>(before.size()));
        ASSERT_TRUE(full.IsActive());
        EXPECT_FALSE(s.SaveSettings());
    }
    EXPECT_EQ(m_prompter->Texts(),
              (std::vector<std::string>{"Unable to write configuration data to the Registry",
                                        "Unable to save registry settings"}));
    std::ifstream again(hive, std::ios::binary);
    EXPECT_EQ(
        std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()),
        before);
    const std::string folder = hive.substr(0, hive.rfind('/'));
    // One file in the folder means that the failed save left no half-written companion next to the
    // hive.
    EXPECT_EQ(QDir(QString::fromStdString(folder)).entryList(QDir::Files).size(), 1);

    // With room again, the next save writes everything.
    m_prompter->Clear();
    // The same object saves again: a failed save must not lose its values or mark them as stored.
    EXPECT_TRUE(s.SaveSettings());
    EXPECT_TRUE(m_prompter->Texts().empty());
    std::ifstream saved(hive, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(saved)),
                            std::istreambuf_iterator<char>());
    EXPECT_NE(after.find("AlarmWAV=" + std::string(400, 'w') + "\n"), std::string::npos);
    EXPECT_NE(after.find("eBaySite="), std::string::npos);
}

// Without a home folder the program said so once at start; saving the
// settings then stays quiet.
TEST_F(ProgramSettingsTest, WithoutAHomeFolderSavingSaysNothing)
{
    const std::string blocker = m_home.path().toStdString() + "/blocker";
    std::ofstream(blocker) << "x";
    setenv("LOTWICK_MACHINE_CONFIG_DIR", (blocker + "/machine").c_str(), 1);
    // The value is copied into a string because the pointer from getenv may become invalid once
    // the variable is removed, and it is needed to restore HOME at the end.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    // With both variables gone there is no user hive, and the blocked folder rules out the machine
    // hive. Both saves therefore fail, and the result is the one sign of it.
    EXPECT_FALSE(CSettingsKey::UserHiveAvailable());
    CProgramSettings s;
    EXPECT_FALSE(s.SaveSettings());
    EXPECT_FALSE(s.SaveSettings());
    EXPECT_TRUE(m_prompter->Texts().empty());
    if (!home.empty())
        setenv("HOME", home.c_str(), 1);
}

TEST_F(ProgramSettingsTest, SaveWritesEveryValueButTheCheckDate)
{
    CProgramSettings s;
    s.m_nSite = 0;
    ASSERT_TRUE(s.SaveSettings());
    auto key = OpenSettingsKey();
    ASSERT_NE(key, nullptr);
    const auto names = key->ValueNames();
    // The count covers the whole set of saved values, so adding or dropping a setting means
    // changing this number too.
    EXPECT_EQ(names.size(), 25u);
    // The two values of the desktop's notifications and tray, 4 bytes each.
    for (const char* name : {"DesktopNotifications", "TrayIcon"})
    {
        std::string value;
        EXPECT_TRUE(key->QueryRaw(name, value)) << name;
        EXPECT_EQ(value, std::string("\x01\0\0\0", 4)) << name;
    }
    EXPECT_EQ(key->QueryType("VersionCheckDate"), CSettingsKey::NoValue);
    EXPECT_EQ(key->QueryType("AlarmWAV"), CSettingsKey::TextValue);
    EXPECT_EQ(key->QueryType("TimeOffset"), CSettingsKey::BinaryValue);
    std::string raw;
    EXPECT_TRUE(key->QueryRaw("Font", raw));
    EXPECT_EQ(raw.size(), 60u);
    EXPECT_TRUE(key->QueryRaw("ShowOpen", raw));
    // This flag takes one byte in the store, whereas the two desktop flags above take four. The
    // widths are part of the stored form.
    EXPECT_EQ(raw, std::string("\x01", 1));
}

TEST_F(ProgramSettingsTest, NotificationsAndTrayAreOnUntilTurnedOff)
{
    {
        CProgramSettings s;
        // Nothing is stored yet, so the site is asked for and the answer 0 is used. The second
        // load below then has to prefer the stored zeros over the defaults of 1.
        s.LoadSettings(Hooks(0));
        EXPECT_EQ(s.m_bDesktopNotifications, 1);
        EXPECT_EQ(s.m_bTrayIcon, 1);
        s.m_bDesktopNotifications = 0;
        s.m_bTrayIcon = 0;
        ASSERT_TRUE(s.SaveSettings());
    }
    CProgramSettings s;
    s.LoadSettings(Hooks());
    EXPECT_EQ(s.m_bDesktopNotifications, 0);
    EXPECT_EQ(s.m_bTrayIcon, 0);
}
