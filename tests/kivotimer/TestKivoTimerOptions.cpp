/*
 * Checks the command line from two sides: first by running the built program as a child process,
 * then by calling the parser in this process. The child gets an environment without the display
 * variables, so its answers to --help, --version and an unknown option must come without a
 * display. Its exit status, exit code and two output channels are read once it has ended. The
 * parser test hands over argument lists that begin with the program's name, as main would get
 * them.
 */
#include "CKivoTimerOptions.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace
{
// Runs the program as a terminal without a display would.
QProcess& RunWithoutDisplay(QProcess& process, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The tests' own compiled locales make the C library keep a buffer that
    // the leak checker of a sanitizer build would report at the program's end.
    environment.remove(QStringLiteral("LOCPATH"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KIVOTIMER_PROGRAM), arguments);
    // EXPECT rather than ASSERT, since ASSERT needs a function that returns nothing. A timeout is
    // recorded as a failure and the caller still gets the process.
    EXPECT_TRUE(process.waitForFinished(60'000));
    return process;
}
} // namespace

TEST(KivoTimerOptions, HelpAndVersionNeedNoDisplay)
{
    QProcess help;
    RunWithoutDisplay(help, {QStringLiteral("--help")});
    EXPECT_EQ(help.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(help.exitCode(), 0) << help.readAllStandardError().toStdString();
    const QString helpText = QString::fromLocal8Bit(help.readAllStandardOutput());
    EXPECT_TRUE(helpText.startsWith(QStringLiteral("Usage: KivoTimer [options] [FILE]\n")))
        << helpText.toStdString();
    EXPECT_TRUE(helpText.contains(QStringLiteral("--version"))) << helpText.toStdString();

    QProcess version;
    RunWithoutDisplay(version, {QStringLiteral("--version")});
    EXPECT_EQ(version.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(version.exitCode(), 0) << version.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromLocal8Bit(version.readAllStandardOutput()),
              QStringLiteral("Kivo Timer " KIVOTIMER_VERSION "\n"));

    QProcess wrong;
    RunWithoutDisplay(wrong, {QStringLiteral("--no-such-option")});
    EXPECT_EQ(wrong.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(wrong.exitCode(), 1);
    EXPECT_TRUE(QString::fromLocal8Bit(wrong.readAllStandardError())
                    .contains(QStringLiteral("no-such-option")));
}

TEST(KivoTimerOptions, FileIsTheFirstArgument)
{
    CKivoTimerOptions options;
    ASSERT_TRUE(options.Parse({QStringLiteral("/usr/bin/KivoTimer")}));
    EXPECT_TRUE(options.File().isEmpty());
    ASSERT_TRUE(options.Parse({QStringLiteral("KivoTimer"), QStringLiteral("talk.kdp")}));
    EXPECT_EQ(options.File(), QStringLiteral("talk.kdp"));
    // False here means that the program has nothing left to run, not that the arguments were
    // wrong: -h ends with code 0 and its text goes to standard output.
    EXPECT_FALSE(options.Parse({QStringLiteral("KivoTimer"), QStringLiteral("-h")}));
    EXPECT_EQ(options.ExitCode(), 0);
    EXPECT_FALSE(options.OutputIsError());
}
