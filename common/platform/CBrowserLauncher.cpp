/*
 * Hands a URL to whichever launcher is installed, by default one that starts an external program.
 * Open takes the current launcher and calls its OpenUrl; the system launcher checks the URL, gets
 * its cached command, builds the argument list and starts a detached process. The recording
 * launcher only stores the URLs. One mutex guards the installed pointer, and each launcher guards
 * its own data with another.
 */
#include "CBrowserLauncher.h"

#include "Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <cstdlib>

namespace
{
std::mutex installMutex;
std::shared_ptr<CBrowserLauncher>& Installed()
{
    static std::shared_ptr<CBrowserLauncher> launcher = std::make_shared<CSystemBrowserLauncher>();
    return launcher;
}
} // namespace

CBrowserLauncher::~CBrowserLauncher() = default;

// The caller gets its own reference, so a launcher replaced by Install meanwhile lives on until
// the call using it is over.
std::shared_ptr<CBrowserLauncher> CBrowserLauncher::Current()
{
    std::lock_guard lock(installMutex);
    return Installed();
}

void CBrowserLauncher::Install(std::shared_ptr<CBrowserLauncher> launcher)
{
    std::lock_guard lock(installMutex);
    Installed() = launcher ? std::move(launcher) : std::make_shared<CSystemBrowserLauncher>();
}

bool CBrowserLauncher::Open(const std::string& url)
{
    return Current()->OpenUrl(url);
}

bool CBrowserLauncher::IsLaunchable(const std::string& url)
{
    return !url.empty() && url.front() != '-';
}

namespace
{
// A name with a slash is tested as a path; a bare name is searched for in PATH.
bool ProgramExists(const QString& program)
{
    if (program.isEmpty())
        return false;
    if (program.contains(QLatin1Char('/')))
    {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable();
    }
    return !QStandardPaths::findExecutable(program).isEmpty();
}
} // namespace

std::vector<std::string> CSystemBrowserLauncher::BrowserCommand()
{
    const char* browser = std::getenv("BROWSER");
    if (browser == nullptr)
        return {};
    // Entries are separated before they are split into words, so a ':' ends an entry even inside
    // quotes.
    const QStringList entries =
        QFile::decodeName(QByteArray(browser)).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& entry : entries)
    {
        const QStringList words = QProcess::splitCommand(entry);
        // Only the program word is tested. With "missing:viewer -n %s", where only viewer exists,
        // the result is "viewer", "-n", "%s".
        if (words.isEmpty() || !ProgramExists(words.front()))
            continue;
        std::vector<std::string> command;
        for (const QString& word : words)
            command.push_back(QFile::encodeName(word).toStdString());
        return command;
    }
    return {};
}

std::vector<std::string>
CSystemBrowserLauncher::ArgumentsFor(const std::vector<std::string>& command,
                                     const std::string& url)
{
    std::vector<std::string> arguments;
    bool placed = false;
    // Word 0 is the program, so the arguments start at 1.
    for (std::size_t i = 1; i < command.size(); ++i)
    {
        const std::string& word = command[i];
        std::string argument;
        // One pass from left to right, in which each pair is consumed whole: "--open=%s" receives
        // the URL, while "100%%s" becomes "100%s" and does not count as a place for it. Inserted
        // text is not scanned again, so percent escapes within the URL survive. A lone '%' is
        // copied as it is.
        for (std::size_t at = 0; at < word.size(); ++at)
        {
            if (word[at] == '%' && at + 1 < word.size() && word[at + 1] == 's')
            {
                argument += url;
                placed = true;
                ++at;
            }
            else if (word[at] == '%' && at + 1 < word.size() && word[at + 1] == '%')
            {
                argument += '%';
                ++at;
            }
            else
                argument += word[at];
        }
        arguments.push_back(std::move(argument));
    }
    if (!placed)
        arguments.push_back(url);
    return arguments;
}

std::vector<std::string> CSystemBrowserLauncher::Command()
{
    // Held during the look-up too, so threads arriving together wait for one result.
    std::lock_guard lock(m_mutex);
    if (!m_bLookedUp)
    {
        m_command = BrowserCommand();
        // The fallback keeps the command from ever being empty, which Program and OpenUrl rely on
        // when they call front().
        if (m_command.empty())
            m_command = {fallbackProgram};
        m_bLookedUp = true;
    }
    return m_command;
}

bool CSystemBrowserLauncher::OpenUrl(const std::string& url)
{
    if (!IsLaunchable(url))
        return false;
    const std::vector<std::string> command = Command();
    // The URL is Windows-1252 text; the browser gets it in the system's encoding.
    const std::string urlBytes = QFile::encodeName(FromCp1252(url)).toStdString();
    QStringList arguments;
    // The substitution works on bytes, and each finished argument is decoded again for QProcess.
    for (const std::string& argument : ArgumentsFor(command, urlBytes))
        arguments << QFile::decodeName(QByteArray::fromStdString(argument));
    // True means the process was started, not that it showed the page.
    return QProcess::startDetached(QFile::decodeName(QByteArray::fromStdString(command.front())),
                                   arguments);
}

bool CRecordingBrowserLauncher::OpenUrl(const std::string& url)
{
    std::lock_guard lock(m_mutex);
    m_urls.push_back(url);
    return true;
}

// Returns a copy, so the caller can read it without the lock while other threads add URLs.
std::vector<std::string> CRecordingBrowserLauncher::Urls() const
{
    std::lock_guard lock(m_mutex);
    return m_urls;
}

void CRecordingBrowserLauncher::Clear()
{
    std::lock_guard lock(m_mutex);
    m_urls.clear();
}
