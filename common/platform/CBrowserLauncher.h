#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Opens web addresses in the user's web browser. URLs are Windows-1252 bytes.
//
// The system launcher takes the browser command from the first entry of
// $BROWSER (entries are separated by ':'), reduces it to the browser program
// with ReduceCommand and starts that program with the URL as its only
// argument. When $BROWSER is unset or its first entry is empty, it starts
// xdg-open with the URL. Programs are started from an argument list, never
// through a shell, and are not waited for. When nothing can be started,
// nothing opens and nothing is said.
class CBrowserLauncher
{
public:
    virtual ~CBrowserLauncher();

    // False when nothing was started.
    virtual bool OpenUrl(const std::string& url) = 0;

    // The launcher in use; the system launcher until another is installed.
    static std::shared_ptr<CBrowserLauncher> Current();
    // Null puts the system launcher back.
    static void Install(std::shared_ptr<CBrowserLauncher> launcher);

    // Opens through the installed launcher.
    static bool Open(const std::string& url);

    // The browser program of a browser command line. With a double quote in
    // the first five characters: the text between the first and the last
    // double quote (the whole command when there is only one). Otherwise: the
    // text before the first space that follows the last path separator ('\'
    // or '/'), when that separator is not the first character; else the
    // whole command.
    static std::string ReduceCommand(const std::string& command);

    // A URL beginning with '-' would be read by the browser (and by xdg-open)
    // as an option, so no launcher passes one on; an empty URL neither.
    static bool IsLaunchable(const std::string& url);
};

// The launcher of the running program.
class CSystemBrowserLauncher : public CBrowserLauncher
{
public:
    bool OpenUrl(const std::string& url) override;

    // The program this launcher starts: looked up at the first call and kept
    // for the launcher's life. File name bytes as the system has them.
    std::string Program();

    // The browser command the environment names: the first entry of $BROWSER,
    // empty when there is none.
    static std::string BrowserCommand();

    static constexpr const char* fallbackProgram = "xdg-open";

private:
    std::mutex m_mutex;
    bool m_bLookedUp = false;
    std::string m_strProgram;
};

// The launcher of the tests: records each URL instead of starting anything.
class CRecordingBrowserLauncher : public CBrowserLauncher
{
public:
    bool OpenUrl(const std::string& url) override;

    std::vector<std::string> Urls() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_urls;
};
