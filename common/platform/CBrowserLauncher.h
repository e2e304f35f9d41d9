#pragma once

#include "LotwickCommonExport.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Opens web addresses in the user's web browser. URLs are Windows-1252 bytes.
//
// The system launcher takes the browser command from $BROWSER, a list of
// commands separated by ':': the first whose program exists, split like a
// command line, with "%s" replaced by the URL ("%%" is a single '%'; the URL
// is appended when no argument holds "%s"). When no entry names a program
// that exists, it starts xdg-open with the URL. Programs are started from an
// argument list, never through a shell, and are not waited for. When nothing
// can be started, nothing opens and nothing is said.
class LOTWICKCOMMON_EXPORT CBrowserLauncher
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

    // A URL beginning with '-' would be read by the browser (and by xdg-open)
    // as an option, so no launcher passes one on; an empty URL neither.
    static bool IsLaunchable(const std::string& url);
};

// The launcher of the running program.
class LOTWICKCOMMON_EXPORT CSystemBrowserLauncher : public CBrowserLauncher
{
public:
    bool OpenUrl(const std::string& url) override;

    // The command this launcher starts, program first, "%s" not yet
    // replaced: looked up at the first call and kept for the launcher's life.
    // File name bytes as the system has them.
    std::vector<std::string> Command();
    std::string Program() { return Command().front(); }

    // The first entry of $BROWSER whose program exists, split into its
    // words; empty when there is none.
    static std::vector<std::string> BrowserCommand();
    // The arguments for a URL: "%s" replaced by it in each argument, "%%"
    // made '%', the URL appended when no argument held "%s".
    static std::vector<std::string> ArgumentsFor(const std::vector<std::string>& command,
                                                 const std::string& url);

    static constexpr const char* fallbackProgram = "xdg-open";

private:
    std::mutex m_mutex;
    bool m_bLookedUp = false;
    std::vector<std::string> m_command;
};

// The launcher of the tests: records each URL instead of starting anything.
class LOTWICKCOMMON_EXPORT CRecordingBrowserLauncher : public CBrowserLauncher
{
public:
    bool OpenUrl(const std::string& url) override;

    std::vector<std::string> Urls() const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_urls;
};
