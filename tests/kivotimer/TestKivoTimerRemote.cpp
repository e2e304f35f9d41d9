// Commands handed from one Kivo Timer to the copy that runs already.

#include "CClock.h"
#include "CInstanceChannel.h"
#include "CKivoTimerOptions.h"
#include "CKivoTimerRemote.h"
#include "CKivoTimerSettings.h"
#include "CKivoTimerWindow.h"
#include "CPrompter.h"
#include "CScriptedPrompter.h"
#include "CTempHome.h"
#include "KivoDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <vector>

namespace
{
using Command = CKivoTimerRemote::Command;

QProcessEnvironment ChildEnvironment(bool display = true)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!display)
    {
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }
    // The tests' own compiled locales make the C library keep a buffer that
    // the leak checker of a sanitizer build would report at the program's end.
    environment.remove(QStringLiteral("LOCPATH"));
    return environment;
}

// Runs the program to its end while this process answers its requests.
int RunAnswering(const QStringList& arguments, QString* errors = nullptr, bool display = true)
{
    QProcess process;
    process.setProcessEnvironment(ChildEnvironment(display));
    process.start(QStringLiteral(KIVOTIMER_PROGRAM), arguments);
    QElapsedTimer waited;
    waited.start();
    while (!process.waitForFinished(10) && waited.elapsed() < 60'000)
        QCoreApplication::processEvents();
    if (errors != nullptr)
        *errors = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

class KivoTimerRemoteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(runtime.isValid());
        // A runtime folder of this test's own: the lock and the socket live
        // there, apart from any other test's.
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        static_cast<CScriptedPrompter&>(*CPrompter::Current()).Clear();
    }
    void TearDown() override
    {
        QCoreApplication::processEvents();
        qputenv("XDG_RUNTIME_DIR", previousRuntime);
    }

    CTempHome home;
    QTemporaryDir runtime;
    QByteArray previousRuntime;
};
} // namespace

TEST(KivoTimerCommandLine, CommandsInTheOrderGiven)
{
    CKivoTimerOptions options;
    ASSERT_TRUE(options.Parse({QStringLiteral("KivoTimer"), QStringLiteral("--reset"),
                               QStringLiteral("--add"), QStringLiteral("-60"),
                               QStringLiteral("--message"), QStringLiteral("Five minutes"),
                               QStringLiteral("--start"), QStringLiteral("--add=10.5"),
                               QStringLiteral("--message="), QStringLiteral("talk.kdp")}));
    const std::vector<Command> expected = {
        {QStringLiteral("reset"), QString()},
        {QStringLiteral("add"), QStringLiteral("-60")},
        {QStringLiteral("message"), QStringLiteral("Five minutes")},
        {QStringLiteral("start"), QString()},
        {QStringLiteral("add"), QStringLiteral("10.5")},
        {QStringLiteral("message"), QString()},
    };
    ASSERT_EQ(options.Commands().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(options.Commands()[i].name, expected[i].name);
        EXPECT_EQ(options.Commands()[i].argument.isEmpty(), expected[i].argument.isEmpty());
        if (!expected[i].argument.isEmpty())
        {
            EXPECT_EQ(options.Commands()[i].argument, expected[i].argument);
        }
    }
    EXPECT_EQ(options.File(), QStringLiteral("talk.kdp"));

    for (const char* seconds : {"ten", "1e9", "nan", ""})
    {
        SCOPED_TRACE(seconds);
        EXPECT_FALSE(options.Parse(
            {QStringLiteral("KivoTimer"), QStringLiteral("--add=") + QLatin1String(seconds)}));
        EXPECT_EQ(options.ExitCode(), 1);
        EXPECT_TRUE(options.Output().contains(QStringLiteral("--add takes a number of seconds")));
    }
    ASSERT_TRUE(options.Parse({QStringLiteral("KivoTimer")}));
    EXPECT_TRUE(options.Commands().empty());
}

TEST_F(KivoTimerRemoteTest, ALaterCopyHandsItsCommandOver)
{
    CClock::Freeze(1245000000000);
    CKivoTimerWindow window;
    window.SetDisplayMode(CW_MODE_TIMER);
    auto* message = static_cast<CBarMessage*>(window.Display().AddBar(barMessage));
    message->m_crBright = 0x00FFFF;
    CKivoTimerRemote remote;
    ASSERT_EQ(remote.Acquire(), CInstanceChannel::Acquired);
    remote.Serve(window);

    QString errors;
    EXPECT_EQ(RunAnswering({QStringLiteral("--start")}, &errors), 0) << errors.toStdString();
    EXPECT_TRUE(window.Display().IsRunning());
    EXPECT_EQ(
        RunAnswering({QStringLiteral("--stop"), QStringLiteral("--add"), QStringLiteral("-60"),
                      QStringLiteral("--message"), QStringLiteral("Wrap up, please")},
                     &errors),
        0)
        << errors.toStdString();
    EXPECT_FALSE(window.Display().IsRunning());
    // 300 s less the minute, the frozen clock having run nothing.
    EXPECT_DOUBLE_EQ(window.Display().GetTime(), 240);
    EXPECT_EQ(message->GetMessage(), "Wrap up, please");
    EXPECT_EQ(message->m_crBright, 0x00FFFFu);
    EXPECT_EQ(RunAnswering({QStringLiteral("--message"), QString()}), 0);
    EXPECT_EQ(message->GetMessage(), "");
    // From a terminal without a display too.
    EXPECT_EQ(RunAnswering({QStringLiteral("--reset")}, &errors, false), 0) << errors.toStdString();
    EXPECT_DOUBLE_EQ(window.Display().GetTime(), 300);
    CClock::UseSystem();

    // A request that did not come from the command line is checked again.
    EXPECT_EQ(CKivoTimerRemote::Carry(window, QStringLiteral("add"), {QStringLiteral("inf")}),
              QStringList{QStringLiteral("unknown")});
    EXPECT_EQ(CKivoTimerRemote::Carry(window, QStringLiteral("quit"), {}),
              QStringList{QStringLiteral("unknown")});
}

TEST_F(KivoTimerRemoteTest, AMessageShowsInTheTitleAsAChange)
{
    CKivoTimerWindow window;
    window.Display().AddBar(barMessage);
    ASSERT_TRUE(window.SaveAs(
        QDir(QString::fromStdString(home.Path())).filePath(QStringLiteral("talk.kdp"))));
    ASSERT_FALSE(window.isWindowModified());
    // The message is kept in the display, so closing asks about it: the
    // title says so as well.
    EXPECT_EQ(
        CKivoTimerRemote::Carry(window, QStringLiteral("message"), {QStringLiteral("Two minutes")}),
        QStringList{QStringLiteral("ok")});
    EXPECT_TRUE(window.IsModified());
    EXPECT_TRUE(window.isWindowModified());
}

TEST_F(KivoTimerRemoteTest, WithNoCopyRunningTheFirstCarriesItOutAndServes)
{
    QProcess first;
    first.setProcessEnvironment(ChildEnvironment());
    first.start(QStringLiteral(KIVOTIMER_PROGRAM),
                {QStringLiteral("--message"), QStringLiteral("Hello")});
    ASSERT_TRUE(first.waitForStarted());
    // It serves once it has the lock and its window.
    const QString socket =
        CInstanceChannel::ServerName(QStringLiteral("kivotimer"), runtime.path());
    QElapsedTimer waited;
    waited.start();
    while (!QFileInfo::exists(socket) && first.state() == QProcess::Running &&
           waited.elapsed() < 60'000)
        QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(socket)) << first.readAllStandardError().toStdString();

    // A plain copy starts a window of its own beside it and does not serve.
    CKivoTimerRemote probe;
    EXPECT_EQ(probe.Acquire(), CInstanceChannel::Taken);
    EXPECT_FALSE(probe.IsServing());
    EXPECT_TRUE(probe.Send({{QStringLiteral("lap"), QString()}}));
    QString errors;
    EXPECT_EQ(RunAnswering({QStringLiteral("--start")}, &errors), 0) << errors.toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(60'000));

    // Once it has gone, the next copy takes the lock over.
    CKivoTimerRemote next;
    EXPECT_EQ(next.Acquire(), CInstanceChannel::Acquired);
}
