/*
 * Builds the reachable copy in the constructor: Make picks a base folder, opens a fresh temporary
 * folder in it to everyone, then fills it with the program and the libraries beside it. m_path is
 * set only as the last step, so a failure at any earlier step leaves it empty, with the reason in
 * m_reason. The temporary folder belongs to m_dir and so lasts as long as the object.
 */
#include "COrdinaryUserProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Whether a user who is neither the owner nor in the group may enter every
// folder down to and including this one.
bool EveryoneMayEnter(const QString& folder)
{
    // Checks the folder and then each parent up to the root: for /var/tmp these are /var/tmp, /var
    // and /. One folder without the search bit for others shuts them out of everything below it.
    QString path = QDir(folder).absolutePath();
    for (;;)
    {
        struct stat info;
        if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            (info.st_mode & S_IXOTH) == 0)
            return false;
        if (path == QStringLiteral("/"))
            return true;
        path = QFileInfo(path).path();
    }
}

// The libraries the test programs load from their own folder (run path $ORIGIN).
bool IsLibrary(const QString& name)
{
    return name.startsWith(QStringLiteral("lib")) && name.contains(QStringLiteral(".so"));
}

// A hard link keeps the file's own mode and costs nothing; a copy is the
// fallback across file systems.
bool LinkOrCopy(const QString& from, const QString& to)
{
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    // The modes are set explicitly, so that others can read and run the copy whatever mode it was
    // created with.
    return QFile::copy(from, to) &&
           QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                         QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
}
} // namespace

COrdinaryUserProgram::COrdinaryUserProgram()
{
    if (!Make())
        m_path.clear();
}

COrdinaryUserProgram::~COrdinaryUserProgram() = default;

// Returns false so that Make can record the reason and leave in one statement.
bool COrdinaryUserProgram::Fail(const std::string& reason)
{
    m_reason = reason;
    return false;
}

bool COrdinaryUserProgram::Make()
{
    QString base;
    for (const QString& candidate :
         {QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp")})
    {
        if (EveryoneMayEnter(candidate))
        {
            base = candidate;
            break;
        }
    }
    if (base.isEmpty())
        return Fail("no temporary folder that every user may enter, for a copy of the test "
                    "program (TMPDIR, /tmp, /var/tmp)");
    m_dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/lotwick-child-XXXXXX"));
    // QTemporaryDir creates its folder for the owner alone, so it has to be opened before another
    // user can reach what is inside.
    if (!m_dir->isValid() ||
        !QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther))
        return Fail("could not make a temporary folder in " + base.toStdString());

    const QFileInfo self(QCoreApplication::applicationFilePath());
    const QDir own(self.absolutePath());
    const QString target = m_dir->filePath(self.fileName());
    if (!LinkOrCopy(self.absoluteFilePath(), target))
        return Fail("could not copy " + self.absoluteFilePath().toStdString() + " to " +
                    m_dir->path().toStdString());
    const QFileInfoList entries =
        own.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
    {
        if (!IsLibrary(entry.fileName()))
            continue;
        // The versioned names link to the library beside them, as in the build.
        const QString to = m_dir->filePath(entry.fileName());
        // A link such as libx.so.1 to libx.so.1.2 is made again with the bare file name as its
        // target, so it resolves inside the new folder and not back in the original one. The link
        // may be made before its target is there, so the order of the entries does not matter.
        const bool done = entry.isSymLink()
                              ? QFile::link(QFileInfo(entry.symLinkTarget()).fileName(), to)
                              : LinkOrCopy(entry.absoluteFilePath(), to);
        if (!done)
            return Fail("could not copy " + entry.absoluteFilePath().toStdString() + " to " +
                        m_dir->path().toStdString());
    }
    m_path = target;
    return true;
}
