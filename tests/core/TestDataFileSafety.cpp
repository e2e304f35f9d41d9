// The data file's safety: counts that do not match the records, saves that
// leave no half-written or wrongly placed file, read-only and linked data
// files, a full disk, and no home folder at all.
#include "AsOrdinaryUser.h"
#include "CAtomicFile.h"
#include "CFileSizeLimit.h"
#include "CItem.h"
#include "CItemList.h"
#include "CScriptedPrompter.h"
#include "CTempHome.h"
#include "Fixtures.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const char* const saveFailedText = "Unable to save items.  Lotwk.510 may be read only.";

class DataFileSafetyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_prompter = std::make_shared<CScriptedPrompter>();
        CPrompter::Install(m_prompter);
    }

    // A data file of n items, saved by the list itself; returns its bytes.
    std::string SaveItems(int n)
    {
        CItemList list;
        for (int i = 0; i < n; ++i)
        {
            auto* item = new CItem;
            item->m_strUrl =
                "http://cgi.ebay.com/ws/eBayISAPI.dll?ViewItem&item=" + std::to_string(1000 + i);
            item->m_strDescription = "Item " + std::to_string(i);
            list.Add(item);
        }
        EXPECT_TRUE(list.Save());
        m_path = list.GetDataFilePath();
        return ReadFileBytes(m_path);
    }

    static std::string WithCount(std::string bytes, std::int32_t count)
    {
        std::memcpy(bytes.data(), &count, sizeof count);
        return bytes;
    }

    // The files of the data folder other than the data file itself.
    std::vector<std::string> OtherFiles() const
    {
        std::vector<std::string> names;
        const QDir folder(QFileInfo(QString::fromStdString(m_path)).absolutePath());
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
            if (name != QStringLiteral("Lotwk.510"))
                names.push_back(name.toStdString());
        return names;
    }

    CTempHome m_home;
    std::shared_ptr<CScriptedPrompter> m_prompter;
    std::string m_path;
};
} // namespace

// A count that says fewer records than the file holds, or none at all, would
// lose the rest at the next save: it is damage, reported with a kept copy.
TEST_F(DataFileSafetyTest, CountBelowTheRecordsIsDamage)
{
    const std::string three = SaveItems(3);
    struct Case
    {
        std::int32_t count;
        std::size_t read;
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{-1, 0}, Case{3, 3}})
    {
        SCOPED_TRACE(c.count);
        m_prompter->Clear();
        WriteFileBytes(m_path, WithCount(three, c.count));
        CItemList list;
        ASSERT_TRUE(list.Load());
        EXPECT_EQ(list.GetCount(), c.read);
        const auto texts = m_prompter->Texts();
        if (c.count == 3)
        {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(" is damaged (bytes left after "), std::string::npos) << texts[0];
        const std::size_t kept = texts[0].find("kept as ");
        ASSERT_NE(kept, std::string::npos) << texts[0];
        const std::string copy = texts[0].substr(kept + 8, texts[0].size() - kept - 9);
        EXPECT_EQ(ReadFileBytes(copy), WithCount(three, c.count));
        QFile::remove(QString::fromStdString(copy));
    }
}

TEST_F(DataFileSafetyTest, FlippedBitInTheCountOfALargeFileLosesNothingSilently)
{
    const std::string bytes = SaveItems(400);
    // The highest bits would ask for room for a billion items (and as many
    // entries of the archive's object table) if the count were believed.
    for (const std::int32_t flipped : {400 ^ 0x100, 400 ^ 0x200, 400 ^ 0x1000000, 400 ^ 0x40000000})
    {
        SCOPED_TRACE(flipped);
        m_prompter->Clear();
        WriteFileBytes(m_path, WithCount(bytes, flipped));
        CItemList list;
        ASSERT_TRUE(list.Load());
        EXPECT_EQ(list.GetCount(), static_cast<std::size_t>(std::min(flipped, 400)));
        ASSERT_EQ(m_prompter->Texts().size(), 1u);
        EXPECT_NE(m_prompter->Texts()[0].find("has been kept as "), std::string::npos);
    }
}

TEST_F(DataFileSafetyTest, SaveWritesThroughATemporaryFileOfThisProcessAndSyncs)
{
    SaveItems(2);
    // A save leaves nothing beside the data file.
    EXPECT_TRUE(OtherFiles().empty());
    EXPECT_EQ(CAtomicFile::TemporaryName(m_path, 4242), m_path + ".4242.new");

    // Leftovers of earlier saves: of a process that is gone and the old fixed
    // name go at the next load; one of a running process stays.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    WriteFileBytes(CAtomicFile::TemporaryName(m_path, gone), "half");
    WriteFileBytes(m_path + ".new", "half");
    WriteFileBytes(CAtomicFile::TemporaryName(m_path, ::getppid()), "running");
    CItemList list;
    ASSERT_TRUE(list.Load());
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(OtherFiles(),
              std::vector<std::string>{"Lotwk.510." + std::to_string(::getppid()) + ".new"});
}

TEST_F(DataFileSafetyTest, FullDiskKeepsTheOldFileAndSaysSo)
{
    const std::string before = SaveItems(3);
    CItemList list;
    ASSERT_TRUE(list.Load());
    for (int i = 0; i < 50; ++i)
    {
        auto* item = new CItem;
        item->m_strDescription = std::string(200, 'x');
        list.Add(item);
    }
    {
        const CFileSizeLimit full(static_cast<rlim_t>(before.size() + 100));
        ASSERT_TRUE(full.IsActive());
        EXPECT_FALSE(list.Save());
    }
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{saveFailedText});
    EXPECT_EQ(ReadFileBytes(m_path), before);
    EXPECT_TRUE(OtherFiles().empty());
}

TEST_F(DataFileSafetyTest, WithoutAHomeFolderNothingIsKeptAndNothingIsSaid)
{
    std::optional<std::string> home;
    if (const char* value = std::getenv("HOME"))
        home = value;
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    // Nor may the machine-wide hive be written: its folder runs through a file.
    WriteFileBytes(m_home.Path() + "/plain", "x");
    setenv("LOTWICK_MACHINE_CONFIG_DIR", (m_home.Path() + "/plain/machine").c_str(), 1);
    {
        CItemList list;
        EXPECT_TRUE(list.GetDataFilePath().empty());
        list.Add(new CItem);
        EXPECT_TRUE(list.Load());
        EXPECT_FALSE(list.Save());
        list.SetUserID("changed");
    } // the list settings are not kept either
    EXPECT_TRUE(m_prompter->Texts().empty());
    if (home)
        setenv("HOME", home->c_str(), 1);
}

// Permissions hold only for a user who is not root: these run in a child
// process as such a user (see RunAsOrdinaryUser).
TEST(DataFileAsOrdinaryUser, ReadOnlyAndLinkedDataFiles)
{
    EXPECT_EQ(RunAsOrdinaryUser("DataFileSafetyTest.DISABLED_*"), "");
}

TEST_F(DataFileSafetyTest, DISABLED_ReadOnlyFileStaysReadOnlyAndUnchanged)
{
    ASSERT_NE(::geteuid(), 0u);
    const std::string before = SaveItems(2);
    ASSERT_EQ(::chmod(m_path.c_str(), 0444), 0);

    CItemList list;
    ASSERT_TRUE(list.Load());
    list.Add(new CItem);
    EXPECT_FALSE(list.Save());
    EXPECT_EQ(m_prompter->Texts(), std::vector<std::string>{saveFailedText});
    struct stat info;
    ASSERT_EQ(::stat(m_path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_EQ(ReadFileBytes(m_path), before);
    EXPECT_TRUE(OtherFiles().empty());
}

TEST_F(DataFileSafetyTest, DISABLED_LinkedFileIsSavedThroughTheLink)
{
    ASSERT_NE(::geteuid(), 0u);
    SaveItems(1);
    // The real file lives elsewhere, with its own permissions; the data
    // folder holds a relative link to it.
    const std::string elsewhere = m_home.Path() + "/sync";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(elsewhere)));
    const std::string target = elsewhere + "/items.510";
    ASSERT_EQ(std::rename(m_path.c_str(), target.c_str()), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("../../sync/items.510", m_path.c_str()), 0);

    CItemList list;
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(list.GetCount(), 1u);
    list.Add(new CItem);
    ASSERT_TRUE(list.Save());
    EXPECT_TRUE(m_prompter->Texts().empty());

    struct stat info;
    ASSERT_EQ(::lstat(m_path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    CItemList again;
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetCount(), 2u);
    EXPECT_TRUE(QDir(QString::fromStdString(elsewhere)).entryList(QDir::Files).size() == 1);
}
