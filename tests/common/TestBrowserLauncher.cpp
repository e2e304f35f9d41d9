// The browser launcher: the choice among the $BROWSER entries and xdg-open,
// the URL's place in the command, and real starts of a stand-in
// browser that show the URL arrives as one argument without a shell.
#include "CBrowserLauncher.h"
#include "Fixtures.h"

#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace
{
// Keeps an environment variable as it was before the test.
class SavedVariable
{
public:
    explicit SavedVariable(const char* name) : m_name(name)
    {
        if (const char* value = std::getenv(name))
            m_value = value;
    }
    ~SavedVariable()
    {
        if (m_value)
            setenv(m_name, m_value->c_str(), 1);
        else
            unsetenv(m_name);
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_value;
};

class BrowserLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    void TearDown() override { CBrowserLauncher::Install(nullptr); }

    std::string Dir() const { return m_dir.path().toStdString(); }

    // A stand-in browser: writes the number of its arguments and each
    // argument, NUL-terminated, to "args" beside itself, then renames the
    // file into place so that a reader never sees half of it.
    static void WriteStandIn(const std::string& path)
    {
        WriteFileBytes(path, "#!/bin/sh\n"
                             "out=\"$(dirname \"$0\")/args\"\n"
                             "{ printf '%s\\0' \"$#\"; for a in \"$@\"; do printf '%s\\0' \"$a\"; "
                             "done; } > \"$out.tmp\"\n"
                             "mv \"$out.tmp\" \"$out\"\n");
        ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
    }

    // The arguments the stand-in recorded, the count first; empty when it
    // has not written them within a generous wait (a failure, not a timing).
    static std::vector<std::string> RecordedArguments(const std::string& file)
    {
        for (int i = 0; i < 400; ++i)
        {
            struct stat st
            {
            };
            if (::stat(file.c_str(), &st) == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        std::vector<std::string> arguments;
        std::string bytes;
        try
        {
            bytes = ReadFileBytes(file);
        }
        catch (const std::exception&)
        {
            return arguments;
        }
        std::size_t start = 0;
        for (std::size_t end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            arguments.push_back(bytes.substr(start, end - start));
        return arguments;
    }

    static bool Exists(const std::string& path)
    {
        struct stat st
        {
        };
        return ::stat(path.c_str(), &st) == 0;
    }

    // A URL a shell would split, expand and run: quotes, semicolons, command
    // substitution in both forms, a pipe, a redirection, a variable, a glob.
    std::string HostileUrl() const
    {
        return "http://search.example/search.dll?query=\"a b\"'c';touch " + Dir() +
               "/ran-1;$(touch " + Dir() + "/ran-2)&x=`touch " + Dir() + "/ran-3`|cat>" + Dir() +
               "/ran-4&h=$HOME*#frag";
    }

    void ExpectNothingRan() const
    {
        for (const char* marker : {"/ran-1", "/ran-2", "/ran-3", "/ran-4"})
            EXPECT_FALSE(Exists(Dir() + marker)) << marker;
    }

    QTemporaryDir m_dir;
    SavedVariable m_browser{"BROWSER"};
    SavedVariable m_path{"PATH"};
};

} // namespace

// $BROWSER is a list of commands: the first whose program exists is taken,
// split like a command line; without one, xdg-open.
TEST_F(BrowserLauncherTest, TakesTheFirstBrowserEntryWhoseProgramExists)
{
    WriteStandIn(Dir() + "/firefox");
    WriteStandIn(Dir() + "/lynx");
    const std::string folder = Dir() + "/my browser";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteStandIn(folder + "/run");
    const char* path = std::getenv("PATH");
    setenv("PATH", (Dir() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);

    using Words = std::vector<std::string>;
    struct Case
    {
        std::optional<std::string> value; // none: unset
        Words command;
    };
    const Case cases[] = {
        {std::nullopt, {"xdg-open"}},
        {"", {"xdg-open"}},
        {"firefox %s", {"firefox", "%s"}},
        {"firefox", {"firefox"}},
        {"no-such-browser %s:lynx -dump %s", {"lynx", "-dump", "%s"}},
        {":lynx", {"lynx"}},
        {Dir() + "/firefox --new-window %s:lynx", {Dir() + "/firefox", "--new-window", "%s"}},
        {"\"" + folder + "/run\" --new-tab \"%s\"", {folder + "/run", "--new-tab", "%s"}},
        {"no-such-browser:" + Dir() + "/missing %s", {"xdg-open"}},
    };
    for (const Case& c : cases)
    {
        if (c.value)
            setenv("BROWSER", c.value->c_str(), 1);
        else
            unsetenv("BROWSER");
        CSystemBrowserLauncher launcher;
        EXPECT_EQ(launcher.Command(), c.command) << c.value.value_or("(unset)");
    }
}

TEST_F(BrowserLauncherTest, UrlReplacesPercentSOrIsAppended)
{
    using Words = std::vector<std::string>;
    const std::string url = "http://a/b?c=1&d=%s";
    struct Case
    {
        Words command;
        Words arguments;
    };
    const Case cases[] = {
        {{"b", "%s"}, {url}},
        {{"b"}, {url}},
        {{"b", "--new-tab"}, {"--new-tab", url}},
        {{"b", "--url=%s", "-x"}, {"--url=" + url, "-x"}},
        {{"b", "100%%", "%s"}, {"100%", url}},
        {{"b", "%s", "%s"}, {url, url}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSystemBrowserLauncher::ArgumentsFor(c.command, url), c.arguments)
            << c.command.back();
}

TEST_F(BrowserLauncherTest, LooksTheProgramUpOncePerLauncher)
{
    WriteStandIn(Dir() + "/first");
    WriteStandIn(Dir() + "/second");
    setenv("BROWSER", (Dir() + "/first %s").c_str(), 1);
    CSystemBrowserLauncher launcher;
    EXPECT_EQ(launcher.Program(), Dir() + "/first");
    setenv("BROWSER", (Dir() + "/second %s").c_str(), 1);
    EXPECT_EQ(launcher.Program(), Dir() + "/first");
    EXPECT_EQ(CSystemBrowserLauncher().Program(), Dir() + "/second");
}

TEST_F(BrowserLauncherTest, HostileUrlReachesTheBrowserAsOneArgumentAndRunsNothing)
{
    const std::string browser = Dir() + "/browser";
    WriteStandIn(browser);
    setenv("BROWSER", browser.c_str(), 1);

    CSystemBrowserLauncher launcher;
    const std::string url = HostileUrl();
    ASSERT_TRUE(launcher.OpenUrl(url));

    EXPECT_EQ(RecordedArguments(Dir() + "/args"), (std::vector<std::string>{"1", url}));
    ExpectNothingRan();
}

TEST_F(BrowserLauncherTest, QuotedProgramWithSpacesIsStartedWithItsOptionsAndTheUrl)
{
    // The program's folder has a space and a shell character in its name.
    const std::string folder = Dir() + "/my browser;x";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteStandIn(folder + "/run");
    const std::string command = "\"" + folder + "/run\" --new-tab %s";
    setenv("BROWSER", command.c_str(), 1);

    CSystemBrowserLauncher launcher;
    const std::string url = HostileUrl();
    ASSERT_TRUE(launcher.OpenUrl(url));

    EXPECT_EQ(RecordedArguments(folder + "/args"),
              (std::vector<std::string>{"2", "--new-tab", url}));
    ExpectNothingRan();
}

TEST_F(BrowserLauncherTest, UsualFormOfTheVariableOpensThePage)
{
    WriteStandIn(Dir() + "/firefox");
    const char* path = std::getenv("PATH");
    setenv("PATH", (Dir() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
    setenv("BROWSER", "firefox %s", 1);

    CSystemBrowserLauncher launcher;
    ASSERT_TRUE(launcher.OpenUrl("http://www.example/item?x=1"));
    EXPECT_EQ(RecordedArguments(Dir() + "/args"),
              (std::vector<std::string>{"1", "http://www.example/item?x=1"}));
}

TEST_F(BrowserLauncherTest, WithoutBrowserVariableStartsXdgOpenWithTheUrl)
{
    // A stand-in xdg-open found first on the search path.
    WriteStandIn(Dir() + "/xdg-open");
    unsetenv("BROWSER");
    const char* path = std::getenv("PATH");
    setenv("PATH", (Dir() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);

    CSystemBrowserLauncher launcher;
    const std::string url = HostileUrl();
    ASSERT_TRUE(launcher.OpenUrl(url));

    EXPECT_EQ(RecordedArguments(Dir() + "/args"), (std::vector<std::string>{"1", url}));
    ExpectNothingRan();
}

TEST_F(BrowserLauncherTest, MissingProgramsOpenNothingAndSayNothing)
{
    setenv("BROWSER", (Dir() + "/no-such-browser %s").c_str(), 1);
    setenv("PATH", Dir().c_str(), 1); // no xdg-open either
    CSystemBrowserLauncher launcher;
    EXPECT_FALSE(launcher.OpenUrl("http://www.example/"));
}

TEST_F(BrowserLauncherTest, UrlThatWouldReadAsAnOptionIsNotPassedOn)
{
    const std::string browser = Dir() + "/browser";
    WriteStandIn(browser);
    setenv("BROWSER", browser.c_str(), 1);
    CSystemBrowserLauncher launcher;
    for (const char* url : {"", "-", "--version", "-P default"})
        EXPECT_FALSE(launcher.OpenUrl(url)) << url;
    EXPECT_TRUE(CBrowserLauncher::IsLaunchable("http://a/-b"));
}

TEST_F(BrowserLauncherTest, InstalledRecorderReceivesEveryOpen)
{
    auto recorder = std::make_shared<CRecordingBrowserLauncher>();
    CBrowserLauncher::Install(recorder);
    EXPECT_TRUE(CBrowserLauncher::Open("http://a/1"));
    EXPECT_TRUE(CBrowserLauncher::Open("http://a/2?q=x&y=\"z\""));
    EXPECT_EQ(recorder->Urls(), (std::vector<std::string>{"http://a/1", "http://a/2?q=x&y=\"z\""}));
    recorder->Clear();
    EXPECT_TRUE(recorder->Urls().empty());

    CBrowserLauncher::Install(nullptr);
    EXPECT_NE(dynamic_cast<CSystemBrowserLauncher*>(CBrowserLauncher::Current().get()), nullptr);
}
