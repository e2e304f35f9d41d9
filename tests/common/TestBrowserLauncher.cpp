// The browser launcher: the reduction of the browser command to its program,
// the choice between $BROWSER and xdg-open, and real starts of a stand-in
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

struct Reduction
{
    const char* command;
    const char* program;
};

const Reduction reductions[] = {
    // Quoted programs: the text between the first and the last quote.
    {R"("C:\Program Files\Internet Explorer\iexplore.exe" -nohome)",
     R"(C:\Program Files\Internet Explorer\iexplore.exe)"},
    {R"("/opt/my browser/bin/run" --new-tab %s)", "/opt/my browser/bin/run"},
    // The last quote, not the one closing the program, ends the text.
    {R"("C:\Program Files\Mozilla Firefox\firefox.exe" -url "%1")",
     R"(C:\Program Files\Mozilla Firefox\firefox.exe" -url "%1)"},
    // A quote at position 4 still counts; at position 5 it does not.
    {R"(    "C:\b\run.exe" x)", R"(C:\b\run.exe)"},
    {R"(     "C:\b\run.exe" x)", R"(     "C:\b\run.exe")"},
    // A lone quote: the whole command.
    {R"("C:\b\run.exe -x)", R"("C:\b\run.exe -x)"},
    {R"("")", ""},
    // Unquoted: cut at the first space after the last separator.
    {R"(C:\PROGRA~1\MOZILL~1\FIREFOX.EXE -url "%1")", R"(C:\PROGRA~1\MOZILL~1\FIREFOX.EXE)"},
    {"/usr/bin/firefox %s", "/usr/bin/firefox"},
    {"/usr/bin/firefox --new-window %s", "/usr/bin/firefox"},
    {"/opt/My Browser/bin/run %s", "/opt/My Browser/bin/run"},
    {"/usr/lib/x\\y.exe -a", "/usr/lib/x\\y.exe"},
    // An option holding a path moves the last separator past the program.
    {"/usr/bin/run --profile=/home/a/p %s", "/usr/bin/run --profile=/home/a/p"},
    // No space after the last separator, or none at all: the whole command.
    {"/usr/bin/firefox", "/usr/bin/firefox"},
    {R"(C:\Program Files\run.exe)", R"(C:\Program Files\run.exe)"},
    {"firefox", "firefox"},
    {"firefox %s", "firefox %s"},
    // A separator at position 0 does not count.
    {R"(\run.exe -x)", R"(\run.exe -x)"},
    {"/firefox %s", "/firefox %s"},
    {"", ""},
};
} // namespace

TEST_F(BrowserLauncherTest, ReducesTheBrowserCommandToItsProgram)
{
    for (const Reduction& r : reductions)
        EXPECT_EQ(CBrowserLauncher::ReduceCommand(r.command), r.program) << r.command;
}

TEST_F(BrowserLauncherTest, TakesTheFirstEntryOfBrowserVariable)
{
    struct Case
    {
        const char* value; // null: unset
        const char* command;
        const char* program;
    };
    const Case cases[] = {
        {nullptr, "", "xdg-open"},
        {"", "", "xdg-open"},
        {":lynx", "", "xdg-open"},
        {"/usr/bin/firefox %s:lynx", "/usr/bin/firefox %s", "/usr/bin/firefox"},
        {"\"/opt/a b/run\" %s", "\"/opt/a b/run\" %s", "/opt/a b/run"},
        {"lynx", "lynx", "lynx"},
    };
    for (const Case& c : cases)
    {
        if (c.value)
            setenv("BROWSER", c.value, 1);
        else
            unsetenv("BROWSER");
        EXPECT_EQ(CSystemBrowserLauncher::BrowserCommand(), c.command)
            << (c.value ? c.value : "(unset)");
        CSystemBrowserLauncher launcher;
        EXPECT_EQ(launcher.Program(), c.program) << (c.value ? c.value : "(unset)");
    }
}

TEST_F(BrowserLauncherTest, LooksTheProgramUpOncePerLauncher)
{
    setenv("BROWSER", "/usr/bin/first %s", 1);
    CSystemBrowserLauncher launcher;
    EXPECT_EQ(launcher.Program(), "/usr/bin/first");
    setenv("BROWSER", "/usr/bin/second %s", 1);
    EXPECT_EQ(launcher.Program(), "/usr/bin/first");
    EXPECT_EQ(CSystemBrowserLauncher().Program(), "/usr/bin/second");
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

TEST_F(BrowserLauncherTest, QuotedProgramWithSpacesIsStartedWithTheUrlOnly)
{
    // The program's folder has a space and a shell character in its name;
    // the command's own options are dropped by the reduction.
    const std::string folder = Dir() + "/my browser;x";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteStandIn(folder + "/run");
    const std::string command = "\"" + folder + "/run\" --new-tab %s";
    setenv("BROWSER", command.c_str(), 1);

    CSystemBrowserLauncher launcher;
    const std::string url = HostileUrl();
    ASSERT_TRUE(launcher.OpenUrl(url));

    EXPECT_EQ(RecordedArguments(folder + "/args"), (std::vector<std::string>{"1", url}));
    ExpectNothingRan();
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

TEST_F(BrowserLauncherTest, MissingProgramOpensNothingAndSaysNothing)
{
    setenv("BROWSER", (Dir() + "/no-such-browser %s").c_str(), 1);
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
