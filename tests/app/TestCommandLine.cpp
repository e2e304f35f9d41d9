/*
 * Feeds argument lists to CCommandLine::Parse and checks the outcome it returns. An exit code in
 * the outcome means the program should stop after showing the output, and no code means it should
 * start. For a start, the outcome also carries the minimized flag and the addresses. Each list
 * passes through one helper that puts a program name first, so the cases spell out only what
 * follows it.
 */
#include "CCommandLine.h"

#include <gtest/gtest.h>

namespace
{
// The program name takes the first place, as argv[0] would, so Args({"-v"}) has two entries.
QStringList Args(std::initializer_list<const char*> rest)
{
    QStringList list{QStringLiteral("Lotwk")};
    for (const char* arg : rest)
        list.append(QString::fromLatin1(arg));
    return list;
}
} // namespace

TEST(CommandLine, AnswersHelpAndVersionAndRefusesWhatItDoesNotKnow)
{
    const struct
    {
        std::initializer_list<const char*> args;
        std::optional<int> exitCode;
        bool error;
        const char* outputStart;
    } cases[] = {
        {{}, std::nullopt, false, ""},
        {{"--version"}, 0, false, "Lotwick 5.26\n"},
        {{"-v"}, 0, false, "Lotwick 5.26\n"},
        {{"--help"}, 0, false, "Usage: Lotwk [options] [URL...]\n"},
        {{"-h"}, 0, false, "Usage: Lotwk [options] [URL...]\n"},
        {{"--frobnicate"}, 2, true, "Lotwk: Unknown option 'frobnicate'."},
        {{"-x"}, 2, true, "Lotwk: Unknown option 'x'."},
        // Addresses go to the running copy, or to this one.
        {{"http://example.com/item"}, std::nullopt, false, ""},
        {{"--minimized", "a", "b"}, std::nullopt, false, ""},
        // Qt's own options stay for the application object.
        {{"-platform", "offscreen"}, std::nullopt, false, ""},
        {{"-display", ":3", "-reverse", "-style", "fusion"}, std::nullopt, false, ""},
        {{"-platform"}, 2, true, "Lotwk: Missing value after '-platform'."},
    };
    for (const auto& c : cases)
    {
        const CCommandLine::Outcome outcome = CCommandLine::Parse(Args(c.args));
        const std::string what = Args(c.args).join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(outcome.exitCode, c.exitCode) << what;
        EXPECT_EQ(outcome.error, c.error) << what;
        // Searching backwards from position 0 can match only at the very start, so this compares a
        // prefix and leaves the rest of the help text free to change.
        EXPECT_EQ(outcome.output.rfind(c.outputStart, 0), 0u) << what << ": " << outcome.output;
    }
}

TEST(CommandLine, AddressesAndMinimizedAreCarriedToTheProgram)
{
    const CCommandLine::Outcome plain = CCommandLine::Parse(Args({"-platform", "offscreen"}));
    EXPECT_FALSE(plain.minimized);
    EXPECT_TRUE(plain.urls.isEmpty());
    const CCommandLine::Outcome outcome = CCommandLine::Parse(
        Args({"--minimized", "https://www.ebay.com/itm/1", "-display", ":1", "x y"}));
    EXPECT_TRUE(outcome.minimized);
    // The ":1" after -display belongs to that option and must not turn up as an address, while "x
    // y" stays one entry despite its blank.
    EXPECT_EQ(outcome.urls,
              (QStringList{QStringLiteral("https://www.ebay.com/itm/1"), QStringLiteral("x y")}));
}

TEST(CommandLine, HelpNamesTheOptionsButNotQtsHiddenOnes)
{
    const std::string help = CCommandLine::Parse(Args({"--help"})).output;
    EXPECT_NE(help.find("--version"), std::string::npos);
    EXPECT_NE(help.find("--help"), std::string::npos);
    EXPECT_EQ(help.find("--platform"), std::string::npos);
    EXPECT_EQ(help.find("--help-all"), std::string::npos);
}
