#include "CBrowserLauncher.h"

#include "Cp1252.h"

#include <QFile>
#include <QProcess>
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

std::string CBrowserLauncher::ReduceCommand(const std::string& command)
{
    const std::size_t q1 = command.find('"');
    if (q1 != std::string::npos && q1 <= 4)
    {
        const std::size_t q2 = command.rfind('"');
        if (q2 != q1)
            return command.substr(q1 + 1, q2 - q1 - 1);
        return command;
    }
    const std::size_t b = command.find_last_of("\\/");
    if (b != std::string::npos && b >= 1)
    {
        const std::size_t s = command.find(' ', b);
        if (s != std::string::npos)
            return command.substr(0, s);
    }
    return command;
}

bool CBrowserLauncher::IsLaunchable(const std::string& url)
{
    return !url.empty() && url.front() != '-';
}

std::string CSystemBrowserLauncher::BrowserCommand()
{
    const char* browser = std::getenv("BROWSER");
    if (browser == nullptr)
        return std::string();
    const std::string list = browser;
    return list.substr(0, list.find(':'));
}

std::string CSystemBrowserLauncher::Program()
{
    std::lock_guard lock(m_mutex);
    if (!m_bLookedUp)
    {
        const std::string command = BrowserCommand();
        m_strProgram = command.empty() ? std::string(fallbackProgram) : ReduceCommand(command);
        m_bLookedUp = true;
    }
    return m_strProgram;
}

bool CSystemBrowserLauncher::OpenUrl(const std::string& url)
{
    if (!IsLaunchable(url))
        return false;
    const std::string program = Program();
    if (program.empty())
        return false;
    return QProcess::startDetached(QFile::decodeName(QByteArray::fromStdString(program)),
                                   QStringList{FromCp1252(url)});
}

bool CRecordingBrowserLauncher::OpenUrl(const std::string& url)
{
    std::lock_guard lock(m_mutex);
    m_urls.push_back(url);
    return true;
}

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
