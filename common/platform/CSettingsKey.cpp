#include "CSettingsKey.h"

#include "Cp1252.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <unistd.h>

namespace
{
std::atomic<std::uint64_t> changeCount{0};

QString EnvOr(const char* name, const QString& fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? QString::fromLocal8Bit(value) : fallback;
}

QString HiveDir(CSettingsKey::Hive hive)
{
    if (hive == CSettingsKey::MachineHive)
        return EnvOr("LOTWICK_MACHINE_CONFIG_DIR", QStringLiteral("/etc/xdg/Marrowfen Software"));
    if (!CSettingsKey::UserHiveAvailable())
        return QString();
    const QString config = EnvOr("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"));
    return config + QStringLiteral("/Marrowfen Software");
}

// "A\B\C" is the group "A/B/C".
QString GroupOf(const std::string& path)
{
    QString group = FromCp1252(path);
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (group.endsWith(QLatin1Char('/')))
        group.chop(1);
    while (group.startsWith(QLatin1Char('/')))
        group.remove(0, 1);
    return group;
}

// Whether this process may write the file, or create it (and the folders
// above it that are missing).
bool MayWrite(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    if (::access(path.constData(), F_OK) == 0)
        return QFileInfo(file).isFile() && ::access(path.constData(), W_OK) == 0;
    QString dir = QFileInfo(file).absolutePath();
    while (!dir.isEmpty())
    {
        const QByteArray d = QFile::encodeName(dir);
        if (::access(d.constData(), F_OK) == 0)
            return QFileInfo(dir).isDir() && ::access(d.constData(), W_OK | X_OK) == 0;
        const QString parent = QFileInfo(dir).absolutePath();
        if (parent == dir)
            break;
        dir = parent;
    }
    return false;
}

bool KeyExists(QSettings& settings, const QString& group)
{
    settings.beginGroup(group);
    const bool exists = !settings.childKeys().isEmpty() || !settings.childGroups().isEmpty();
    settings.endGroup();
    return exists;
}
} // namespace

CSettingsKey::CSettingsKey(Hive hive, const std::string& path)
    : m_hive(hive), m_path(path), m_settings(std::make_unique<QSettings>(
                                      QString::fromStdString(HiveFile(hive)), QSettings::IniFormat))
{
    m_settings->beginGroup(GroupOf(path));
}

CSettingsKey::~CSettingsKey()
{
    if (m_settings)
        m_settings->sync();
}

std::string CSettingsKey::HiveFile(Hive hive)
{
    const QString dir = HiveDir(hive);
    if (dir.isEmpty())
        return std::string();
    return (dir + QStringLiteral("/registry.ini")).toStdString();
}

bool CSettingsKey::UserHiveAvailable()
{
    // Without a home folder, QDir::homePath() would name the root folder.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    return (config && *config) || (home && *home);
}

bool CSettingsKey::HiveWritable(Hive hive)
{
    const QString file = QString::fromStdString(HiveFile(hive));
    return !file.isEmpty() && MayWrite(file);
}

std::string CSettingsKey::WriteFailureReason(Hive hive)
{
    const QString file = QString::fromStdString(HiveFile(hive));
    if (file.isEmpty())
        return "there is no home folder";
    if (!MayWrite(file))
        return std::strerror(EACCES);
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir().mkpath(folder))
        return std::strerror(EACCES);
    const QByteArray probe = QFile::encodeName(file) + ".probe." + QByteArray::number(::getpid());
    const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::strerror(errno);
    const qint64 size = std::max<qint64>(QFileInfo(file).size(), 4096);
    const std::string zeros(static_cast<std::size_t>(std::min<qint64>(size, 1 << 20)), '\0');
    int error = 0;
    for (std::size_t written = 0; written < zeros.size() && !error;)
    {
        const ssize_t n = ::write(fd, zeros.data() + written, zeros.size() - written);
        if (n > 0)
            written += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            error = errno;
        else if (n == 0)
            error = ENOSPC;
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    ::close(fd);
    ::unlink(probe.constData());
    return error ? std::strerror(error) : "the settings file could not be written";
}

std::unique_ptr<CSettingsKey> CSettingsKey::Open(Hive hive, const std::string& path,
                                                 bool fullAccess)
{
    const QString file = QString::fromStdString(HiveFile(hive));
    if (file.isEmpty() || !QFileInfo::exists(file))
        return nullptr;
    if (fullAccess && !MayWrite(file))
        return nullptr;
    QSettings probe(file, QSettings::IniFormat);
    if (probe.status() != QSettings::NoError || !KeyExists(probe, GroupOf(path)))
        return nullptr;
    return std::unique_ptr<CSettingsKey>(new CSettingsKey(hive, path));
}

std::unique_ptr<CSettingsKey> CSettingsKey::Create(Hive hive, const std::string& path)
{
    const QString file = QString::fromStdString(HiveFile(hive));
    if (file.isEmpty() || !MayWrite(file))
        return nullptr;
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return nullptr;
    return std::unique_ptr<CSettingsKey>(new CSettingsKey(hive, path));
}

std::uint64_t CSettingsKey::ChangeCount()
{
    return changeCount.load();
}

bool CSettingsKey::DeleteKey(Hive hive, const std::string& path)
{
    const QString file = QString::fromStdString(HiveFile(hive));
    if (file.isEmpty() || !MayWrite(file))
        return false;
    ++changeCount;
    QSettings settings(file, QSettings::IniFormat);
    settings.remove(GroupOf(path));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

CSettingsKey::ValueType CSettingsKey::QueryType(const std::string& name) const
{
    const QVariant value = m_settings->value(FromCp1252(name));
    if (!value.isValid())
        return NoValue;
    return value.typeId() == QMetaType::QByteArray ? BinaryValue : TextValue;
}

bool CSettingsKey::QueryRaw(const std::string& name, std::string& bytes) const
{
    const QVariant value = m_settings->value(FromCp1252(name));
    if (!value.isValid())
        return false;
    if (value.typeId() == QMetaType::QByteArray)
    {
        bytes = value.toByteArray().toStdString();
        return true;
    }
    bytes = ToCp1252(value.toString());
    bytes.push_back('\0');
    return true;
}

bool CSettingsKey::QueryBinary(const std::string& name, void* field, std::size_t width) const
{
    std::string bytes;
    if (!QueryRaw(name, bytes) || bytes.size() > width)
        return false;
    std::memcpy(field, bytes.data(), bytes.size());
    return true;
}

bool CSettingsKey::QueryText(const std::string& name, std::string& text) const
{
    std::string bytes;
    if (!QueryRaw(name, bytes) || bytes.size() > textBufferSize)
        return false;
    // A binary value read as text ends at its first zero byte, as a C string would.
    const std::size_t zero = bytes.find('\0');
    text = zero == std::string::npos ? bytes : bytes.substr(0, zero);
    return true;
}

bool CSettingsKey::SetBinary(const std::string& name, const void* data, std::size_t size)
{
    ++changeCount;
    m_settings->setValue(FromCp1252(name),
                         QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size)));
    return true;
}

bool CSettingsKey::SetText(const std::string& name, const std::string& text)
{
    ++changeCount;
    m_settings->setValue(FromCp1252(name), FromCp1252(text));
    return true;
}

bool CSettingsKey::DeleteValue(const std::string& name)
{
    if (QueryType(name) == NoValue)
        return false;
    ++changeCount;
    m_settings->remove(FromCp1252(name));
    return true;
}

std::vector<std::string> CSettingsKey::ValueNames() const
{
    std::vector<std::string> names;
    for (const QString& key : m_settings->childKeys())
        names.push_back(ToCp1252(key));
    return names;
}

std::vector<std::string> CSettingsKey::SubkeyNames() const
{
    std::vector<std::string> names;
    for (const QString& group : m_settings->childGroups())
        names.push_back(ToCp1252(group));
    return names;
}

namespace
{
// Every value of a hive as QSettings has it: the cached view of a file, or
// the file as it is on disk when read through another name.
std::map<QString, QVariant> AllValues(QSettings& settings)
{
    std::map<QString, QVariant> values;
    for (const QString& key : settings.allKeys())
        values[key] = settings.value(key);
    return values;
}

// Whether the hive file on disk holds what QSettings meant to write. A full
// disk can cut the file short while QSettings reports success: Qt takes a
// write that stored only part of its bytes as done.
bool FileHoldsWhatWasWritten(const QString& file)
{
    // Read through a name of its own (a link in a new temporary folder), so
    // that the file is parsed from disk instead of taken from the cache of
    // the settings that wrote it. Without one, there is nothing to compare.
    QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/lotwick-hive-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return true;
    const QByteArray link = folder + "/registry.ini";
    bool same = true;
    if (::symlink(QFile::encodeName(QFileInfo(file).absoluteFilePath()).constData(),
                  link.constData()) == 0)
    {
        QSettings meant(file, QSettings::IniFormat);
        QSettings onDisk(QFile::decodeName(link), QSettings::IniFormat);
        same = onDisk.status() == QSettings::NoError && AllValues(meant) == AllValues(onDisk);
        ::unlink(link.constData());
    }
    ::rmdir(folder.constData());
    return same;
}
} // namespace

bool CSettingsKey::Flush()
{
    // The file as it was stays reachable through a second name until the
    // new one is known to be whole; a link takes no room on a full disk.
    const QString file = QString::fromStdString(HiveFile(m_hive));
    const QByteArray path = QFile::encodeName(file);
    const QByteArray kept = path + "." + QByteArray::number(::getpid()) + ".old";
    ::unlink(kept.constData());
    const bool haveOld = ::link(path.constData(), kept.constData()) == 0;

    ++changeCount;
    m_settings->sync();
    const bool ok = m_settings->status() == QSettings::NoError && FileHoldsWhatWasWritten(file);
    if (!ok && haveOld)
    {
        // A cut-short file would lose every value, this key's and the others'.
        ::rename(kept.constData(), path.constData());
    }
    else if (haveOld)
        ::unlink(kept.constData());
    return ok;
}
