/*
 * Checks CCommandLine::Parse against a table of argument lists and then the text of its help. Each
 * list gets the program name in front and goes through Parse, and the Outcome is compared by exit
 * code, error flag and the start of its output. Help and version give exit code 0, a refused line
 * gives 2 with the error flag set, and no arguments or complete Qt options give no exit code.
 */
#include "CCommandLine.h"

#include <gtest/gtest.h>

namespace
{
// Puts the program name in front, as in argv, so {"-x"} becomes {"Lotwk", "-x"}.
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
        {{"--help"}, 0, false, "Usage: Lotwk [options]\n"},
        {{"-h"}, 0, false, "Usage: Lotwk [options]\n"},
        {{"--frobnicate"}, 2, true, "Lotwk: Unknown option 'frobnicate'."},
        {{"-x"}, 2, true, "Lotwk: Unknown option 'x'."},
        {{"http://example.com/item"}, 2, true, "Lotwk: unexpected argument"},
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
        // rfind from position 0 can match only at the very start, so the rest of the output stays
        // free to change.
        EXPECT_EQ(outcome.output.rfind(c.outputStart, 0), 0u) << what << ": " << outcome.output;
    }
}

TEST(CommandLine, HelpNamesTheOptionsButNotQtsHiddenOnes)
{
    const std::string help = CCommandLine::Parse(Args({"--help"})).output;
    EXPECT_NE(help.find("--version"), std::string::npos);
    EXPECT_NE(help.find("--help"), std::string::npos);
    EXPECT_EQ(help.find("--platform"), std::string::npos);
    EXPECT_EQ(help.find("--help-all"), std::string::npos);
}
