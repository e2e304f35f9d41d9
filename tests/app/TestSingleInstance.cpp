// One running copy per data folder: the lock and its hand-over, a lock left
// by a killed process, and two real copies of the program with one home.
#include "CDemoSite.h"
#include "CSettingsKey.h"
#include "CSingleInstance.h"
#include "CTempHome.h"
#include "DateTime.h"
#include "SettingsKeyAccess.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class SingleInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_folder = m_home.path() + QStringLiteral("/data/Lotwick");
        ASSERT_TRUE(QDir().mkpath(m_folder));
    }

    QString LockPath() const
    {
        return m_folder + QLatin1Char('/') + QLatin1String(CSingleInstance::lockFileName);
    }

    CTempHome m_home;
    QString m_folder;
};

// A process that takes the folder's lock and is then killed.
pid_t KilledLockHolder(const QString& lockPath)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0)
    {
        QLockFile lock(lockPath);
        lock.setStaleLockTime(0);
        const char ok = lock.tryLock(0) ? '1' : '0';
        [[maybe_unused]] const auto written = ::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = '0';
    [[maybe_unused]] const auto got = ::read(ready[0], &ok, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return ok == '1' ? child : -1;
}
} // namespace

TEST_F(SingleInstanceTest, StaleLockOfAKilledProcessIsTakenOver)
{
    ASSERT_GT(KilledLockHolder(LockPath()), 0);
    ASSERT_TRUE(QFileInfo::exists(LockPath()));
    CSingleInstance instance(m_folder);
    EXPECT_EQ(instance.Acquire(), CSingleInstance::Acquired);
    EXPECT_TRUE(instance.OwnsFolder());
}

TEST_F(SingleInstanceTest, LiveLockWithoutAnAnswerIsUnreachable)
{
    // The lock of a running process (this one) that does not listen.
    QLockFile held(LockPath());
    ASSERT_TRUE(held.tryLock(0));
    CSingleInstance instance(m_folder);
    EXPECT_EQ(instance.Acquire(), CSingleInstance::Unreachable);
    EXPECT_FALSE(instance.OwnsFolder());
}

TEST_F(SingleInstanceTest, LockIsReleasedWithTheInstance)
{
    {
        CSingleInstance first(m_folder);
        ASSERT_EQ(first.Acquire(), CSingleInstance::Acquired);
        EXPECT_TRUE(QFileInfo::exists(LockPath()));
    }
    EXPECT_FALSE(QFileInfo::exists(LockPath()));
    CSingleInstance second(m_folder);
    EXPECT_EQ(second.Acquire(), CSingleInstance::Acquired);
}

namespace
{
// Every file under a folder with its size, change time and inode: equal
// snapshots mean nothing was written in between.
std::map<QString, QString> Snapshot(const QString& root)
{
    std::map<QString, QString> files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        struct stat info;
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            continue;
        files[path] = QStringLiteral("%1 %2.%3 %4")
                          .arg(info.st_size)
                          .arg(info.st_mtim.tv_sec)
                          .arg(info.st_mtim.tv_nsec)
                          .arg(info.st_ino);
    }
    return files;
}

// The process id written in a lock file; 0 when there is none.
qint64 LockOwner(const QString& lockPath)
{
    QFile file(lockPath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readLine().trimmed().toLongLong();
}

// Waits for a condition that a program reaches on its own; false after a
// generous limit (a failure, not a timing).
template <class Condition> bool WaitFor(Condition condition)
{
    for (int i = 0; i < 600; ++i)
    {
        if (condition())
            return true;
        QThread::msleep(100);
    }
    return false;
}
} // namespace

// The real program twice with one home: the second hands over to the first
// and ends with 0, having written nothing; after the first is killed, a new
// start takes its stale lock over.
TEST_F(SingleInstanceTest, SecondCopyOfTheProgramHandsOverAndWritesNothing)
{
    const QString home = m_home.path();
    {
        // A returning user: no question at start, no version check, no
        // quick start, and a site whose time page is not there.
        auto key = CreateSettingsKey();
        ASSERT_TRUE(key);
        const double offset = 0.0;
        const double checked = DateTime::Now().m_dt;
        const std::int32_t site = 0;
        const std::uint8_t no = 0;
        const std::int32_t none = 0;
        key->SetBinary("TimeOffset", &offset, sizeof offset);
        key->SetBinary("VersionCheckDate", &checked, sizeof checked);
        key->SetBinary("eBaySite", &site, sizeof site);
        key->SetBinary("ShowQuickstart", &no, sizeof no);
        key->SetBinary("UpdateEndedOnStart", &none, sizeof none);
        ASSERT_TRUE(key->Flush());
        auto hosts = CreateSettingsKey(programKeyPath + "\\Hosts");
        for (const char* role : {"Main", "Time", "Item", "Search", "DescSearch"})
            hosts->SetText(std::string("Site0.") + role, "127.0.0.1:9");
        ASSERT_TRUE(hosts->Flush());
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    // The hand-over socket lives in the runtime folder, outside the home.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    auto start = [&](QProcess& process)
    {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(LOTWICK_PROGRAM), QStringList());
        return process.waitForStarted(30'000);
    };

    QProcess first;
    ASSERT_TRUE(start(first));
    ASSERT_TRUE(WaitFor([&] { return LockOwner(LockPath()) == first.processId(); }));
    // The first copy now waits in its offline message, writing nothing.
    const auto before = Snapshot(home);

    QProcess second;
    ASSERT_TRUE(start(second));
    ASSERT_TRUE(second.waitForFinished(60'000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(Snapshot(home), before);
    EXPECT_EQ(LockOwner(LockPath()), first.processId());

    first.kill();
    ASSERT_TRUE(first.waitForFinished(30'000));
    ASSERT_TRUE(QFileInfo::exists(LockPath()));

    QProcess third;
    ASSERT_TRUE(start(third));
    EXPECT_TRUE(WaitFor([&] { return LockOwner(LockPath()) == third.processId(); }));
    EXPECT_EQ(third.state(), QProcess::Running);
    third.kill();
    third.waitForFinished(30'000);
}

// One SIGTERM, SIGHUP or SIGINT ends the real program as File > Exit does,
// whether it sits in the first start's question or in a message over its
// window: it ends with 0 and keeps the list window's settings.
TEST_F(SingleInstanceTest, OneTerminationSignalEndsTheProgramAndKeepsItsSettings)
{
    struct Case
    {
        const char* state;
        bool returningUser;
        int signalNumber;
    };
    const Case cases[] = {
        {"the first start's site question", false, SIGTERM},
        {"the offline message over the window", true, SIGHUP},
        {"the offline message, Ctrl+C", true, SIGINT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        CTempHome home;
        ASSERT_TRUE(home.isValid());
        const QString folder = home.path() + QStringLiteral("/data/Lotwick");
        if (c.returningUser)
        {
            auto key = CreateSettingsKey();
            ASSERT_TRUE(key);
            const double offset = 0.0, checked = DateTime::Now().m_dt;
            const std::int32_t site = 0, none = 0;
            const std::uint8_t no = 0;
            key->SetBinary("TimeOffset", &offset, sizeof offset);
            key->SetBinary("VersionCheckDate", &checked, sizeof checked);
            key->SetBinary("eBaySite", &site, sizeof site);
            key->SetBinary("ShowQuickstart", &no, sizeof no);
            key->SetBinary("UpdateEndedOnStart", &none, sizeof none);
            ASSERT_TRUE(key->Flush());
            auto hosts = CreateSettingsKey(programKeyPath + "\\Hosts");
            for (const char* role : {"Main", "Time", "Item", "Search", "DescSearch"})
                hosts->SetText(std::string("Site0.") + role, "127.0.0.1:9");
            ASSERT_TRUE(hosts->Flush());
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(home.path());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(LOTWICK_PROGRAM), QStringList());
        ASSERT_TRUE(program.waitForStarted(30'000));
        // The lock is taken as the list window is made, right before the
        // first question or message.
        const QString lock =
            folder + QLatin1Char('/') + QLatin1String(CSingleInstance::lockFileName);
        ASSERT_TRUE(WaitFor([&] { return LockOwner(lock) == program.processId(); }));
        ::kill(static_cast<pid_t>(program.processId()), c.signalNumber);
        ASSERT_TRUE(program.waitForFinished(60'000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_FALSE(QFileInfo::exists(lock));
        auto key = OpenSettingsKey();
        ASSERT_TRUE(key);
        std::string widths;
        EXPECT_TRUE(key->QueryRaw("ColumnWidths3", widths));
    }
}

// Addresses on a later copy's command line go to the copy already running,
// which adds each as a paste does; the later copy's exit code says whether
// every one was taken, and it names the ones that were not.
TEST_F(SingleInstanceTest, AddressesAreHandedToTheRunningCopyAndTheExitCodeSaysIfAllWereTaken)
{
    CDemoSite site;
    CDemoSite::Options options;
    options.sampleItems = false;
    ASSERT_TRUE(site.Start(options));
    ASSERT_TRUE(site.WriteHostSettings());
    {
        auto key = CreateSettingsKey();
        ASSERT_TRUE(key);
        const double offset = 0.0, checked = DateTime::Now().m_dt;
        const std::int32_t usa = 0, none = 0;
        const std::uint8_t no = 0;
        key->SetBinary("TimeOffset", &offset, sizeof offset);
        key->SetBinary("VersionCheckDate", &checked, sizeof checked);
        key->SetBinary("eBaySite", &usa, sizeof usa);
        key->SetBinary("ShowQuickstart", &no, sizeof no);
        key->SetBinary("UpdateEndedOnStart", &none, sizeof none);
        ASSERT_TRUE(key->Flush());
    }
    CDemoSite::Item listing;
    listing.title = "Brass carriage clock";
    const std::string url = site.AddItem(CDemoSite::UnitedStates, listing);
    const QString address = QString::fromStdString(url);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    auto start = [&](QProcess& process, const QStringList& arguments)
    {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_home.path());
        process.start(QStringLiteral(LOTWICK_PROGRAM), arguments);
        return process.waitForStarted(30'000);
    };
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    ASSERT_TRUE(start(first, {}));
    ASSERT_TRUE(WaitFor([&] { return LockOwner(LockPath()) == first.processId(); }));

    QProcess second;
    ASSERT_TRUE(start(second, {address, QStringLiteral("not an address")}));
    ASSERT_TRUE(second.waitForFinished(120'000));
    EXPECT_EQ(second.exitCode(), 3);
    const QString said = QString::fromLocal8Bit(second.readAllStandardError());
    EXPECT_TRUE(said.contains(QStringLiteral("Lotwk: not an address was not added.")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(address)) << said.toStdString();
    // The running copy wrote the new item to its data file.
    QFile data(m_folder + QStringLiteral("/Lotwk.510"));
    ASSERT_TRUE(WaitFor([&] { return data.exists() && data.size() > 0; }));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    EXPECT_TRUE(data.readAll().contains("Brass carriage clock"));

    // Listed already: taken as well.
    QProcess third;
    ASSERT_TRUE(start(third, {address}));
    ASSERT_TRUE(third.waitForFinished(120'000));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(60'000));
    EXPECT_EQ(first.exitCode(), 0);
}
