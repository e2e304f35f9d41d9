#include "CAutostartEntry.h"

#include "CAtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

QString CAutostartEntry::Path()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME counts only when it is an absolute path; a relative
    // one is ignored, as every XDG-aware program does.
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/autostart/") + QLatin1String(fileName);
}

bool CAutostartEntry::Exists()
{
    return QFileInfo(Path()).isFile();
}

QByteArray CAutostartEntry::Contents()
{
    return QByteArray("[Desktop Entry]\n"
                      "Type=Application\n"
                      "Name=Lotwick\n"
                      "Comment=Watch eBay auctions and count them down\n"
                      "Exec=") +
           command +
           "\n"
           "Icon=lotwick\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool CAutostartEntry::Set(bool startAtLogin)
{
    const QString path = Path();
    if (!startAtLogin)
        return !QFileInfo::exists(path) || QFile::remove(path);
    CAtomicFile file(QFile::encodeName(path).toStdString(), CAtomicFile::CreateFolder);
    std::FILE* out = file.Open();
    if (!out)
        return false;
    const QByteArray text = Contents();
    if (std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), out) !=
        static_cast<std::size_t>(text.size()))
        return false;
    return file.Commit();
}
