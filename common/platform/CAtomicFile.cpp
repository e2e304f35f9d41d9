/*
 * Writes a replacement for a file under a temporary name and swaps it in with one rename. Open
 * resolves the path, fixes the target and temporary names and hands out the stream; the caller
 * writes to it and then calls Commit. Commit accepts only a save in the Opened state, and every
 * way out that is not a successful Commit goes through Discard, which closes the stream and
 * deletes the temporary file. A non-empty m_temporary means this object still has a file to
 * delete.
 */
#include "CAtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Symbolic links followed before a path counts as a loop.
constexpr int maxLinks = 40;

// "a.dat" gives ".", "/a.dat" gives "/" and "/x/a.dat" gives "/x", so the result can always be
// opened as a folder.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes the rename itself durable. Errors are ignored because the new file is already in place by
// then.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Signal 0 delivers nothing and only tests whether the process exists. A process of another user
// fails with EPERM and still counts as alive; zero and negative ids are refused because kill would
// take them as process groups.
bool ProcessIsGone(long pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
} // namespace

CAtomicFile::CAtomicFile(const std::string& path, FolderRule folder)
    : m_path(path), m_folderRule(folder)
{
}

CAtomicFile::~CAtomicFile()
{
    Discard();
}

std::string CAtomicFile::ResolveLinks(const std::string& path)
{
    std::string current = path;
    for (int i = 0; i < maxLinks; ++i)
    {
        struct stat info;
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        // Some file systems, such as /proc, report size 0 for a link, so a fixed buffer is used
        // there.
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096), '\0');
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0)
            return current;
        link.resize(static_cast<std::size_t>(length));
        // A relative link counts from the folder that holds it: "/x/a" pointing to "b" becomes
        // "/x/b".
        current = link.front() == '/' ? link : FolderOf(current) + "/" + link;
    }
    return current;
}

std::string CAtomicFile::TemporaryName(const std::string& path, long pid)
{
    return path + "." + std::to_string(pid) + ".new";
}

void CAtomicFile::RemoveStaleTemporaries(const std::string& path)
{
    const std::string target = ResolveLinks(path);
    const std::string folder = FolderOf(target);
    const std::string prefix = NameOf(target) + ".";
    const QDir dir(QFile::decodeName(QByteArray::fromStdString(folder)));
    const QStringList names = dir.entryList(
        QStringList{QFile::decodeName(QByteArray::fromStdString(prefix)) + QStringLiteral("*new")},
        QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : names)
    {
        const std::string name = QFile::encodeName(entry).toStdString();
        // With the target "a.dat" the prefix is "a.dat.", so "a.dat.123.new" leaves "123." and
        // "a.dat.new" leaves nothing. The filter guarantees the prefix and the final "new", so the
        // subtraction cannot go below zero.
        const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - 3);
        bool stale = middle.empty(); // "<name>.new", the name older saves used
        if (!middle.empty() && middle.back() == '.')
        {
            const std::string digits = middle.substr(0, middle.size() - 1);
            // At most nine digits, so std::stol cannot overflow even where long has 32 bits. Names
            // with anything else in the middle are kept.
            if (!digits.empty() && digits.size() < 10 &&
                digits.find_first_not_of("0123456789") == std::string::npos)
                stale = ProcessIsGone(std::stol(digits));
        }
        if (stale)
            ::unlink((folder + "/" + name).c_str());
    }
}

std::FILE* CAtomicFile::Open()
{
    // Opening again abandons a save that was not committed.
    Discard();
    m_target = ResolveLinks(m_path);
    if (m_folderRule == CreateFolder)
        QDir().mkpath(
            QFileInfo(QFile::decodeName(QByteArray::fromStdString(m_target))).absolutePath());

    // A new file gets the usual permissions; a replaced one keeps its own.
    mode_t mode = 0666;
    struct stat info;
    if (::stat(m_target.c_str(), &info) == 0)
    {
        if (::access(m_target.c_str(), W_OK) != 0)
        {
            m_status = ReadOnly;
            return nullptr;
        }
        mode = info.st_mode & 07777;
    }

    m_temporary = TemporaryName(m_target, static_cast<long>(::getpid()));
    ::unlink(m_temporary.c_str());
    // O_EXCL fails on a name that exists, which is why a leftover from an earlier process with the
    // same id is unlinked first.
    const int fd =
        ::open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0)
    {
        // Nothing was created, so Discard must have no name to delete.
        m_temporary.clear();
        m_status = Failed;
        return nullptr;
    }
    // The umask applied to the creation; a replaced file's mode is copied as it was.
    if (mode != 0666)
        ::fchmod(fd, mode);
    // On success the stream owns fd and fclose closes it; on failure it has to be closed by hand.
    m_file = ::fdopen(fd, "wb");
    if (!m_file)
    {
        ::close(fd);
        Discard();
        m_status = Failed;
        return nullptr;
    }
    m_status = Opened;
    return m_file;
}

bool CAtomicFile::Commit()
{
    if (m_status != Opened || !m_file)
        return false;
    bool ok = std::fflush(m_file) == 0 && std::ferror(m_file) == 0;
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file. With ok on the right, each step runs even after an earlier one failed, so
    // the stream is always closed.
    ok = ::fsync(::fileno(m_file)) == 0 && ok;
    ok = std::fclose(m_file) == 0 && ok;
    // fclose ends the stream even when it reports an error, so Discard must not close it again.
    m_file = nullptr;
    if (!ok || std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
    {
        Discard();
        m_status = Failed;
        return false;
    }
    // The temporary name no longer exists after the rename, so Discard has nothing left to remove.
    m_temporary.clear();
    SyncFolder(FolderOf(m_target));
    m_status = Committed;
    return true;
}

// Can be called repeatedly, since each part is reset once released. It leaves m_status alone, so
// callers set the status themselves.
void CAtomicFile::Discard()
{
    if (m_file)
    {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_temporary.empty())
    {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}
