/*
 * Keeps unsaved displays as pairs of files in one folder and gives them back one at a time. A
 * caller gets a path from NewPath, records what the display stands for with WriteStandsFor, which
 * also makes the folder, and then writes the display's bytes to that path itself. TakeOldest later
 * walks List, claims a display and removes the pair as it reads it. The second file's name is
 * derived from the first's, so one path is enough to find both.
 */
#include "CKeptDisplays.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <atomic>

namespace
{
const QString displaySuffix = QStringLiteral(".kdp");
const QString standsForSuffix = QStringLiteral(".for");
// What the ".for" file may hold: a word and a path.
constexpr qint64 maxStandsForBytes = 64 * 1024;

// Cuts the suffix off by its length without looking at it, so displayPath must end in ".kdp":
// "a/1-2-3.kdp" gives "a/1-2-3.for".
QString StandsForPath(const QString& displayPath)
{
    return displayPath.left(displayPath.size() - displaySuffix.size()) + standsForSuffix;
}

std::optional<QByteArray> ReadAtMost(const QString& path, qint64 limit)
{
    QFile file(path);
    // A file over the limit is refused, not cut short; one of exactly limit bytes is still read.
    if (!file.open(QIODevice::ReadOnly) || file.size() > limit)
        return std::nullopt;
    return file.read(limit);
}
} // namespace

QString CKeptDisplays::Folder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QStringLiteral("kivotimer/unsaved"));
}

QString CKeptDisplays::NewPath()
{
    static std::atomic<int> counter{0};
    // The process id keeps two processes apart within the same millisecond, and the counter does
    // so for two calls within one process.
    const QString name = QStringLiteral("%1-%2-%3")
                             .arg(QDateTime::currentMSecsSinceEpoch())
                             .arg(QCoreApplication::applicationPid())
                             .arg(++counter);
    return QDir(Folder()).filePath(name + displaySuffix);
}

bool CKeptDisplays::WriteStandsFor(const QString& displayPath, const QString& standsFor, bool talk)
{
    if (!QDir().mkpath(QFileInfo(displayPath).absolutePath()))
        return false;
    QSaveFile file(StandsForPath(displayPath));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(talk ? "talk\n" : "display\n");
    file.write(QFile::encodeName(standsFor));
    // The results of the writes above need no check of their own: QSaveFile remembers a failed
    // write, and commit then returns false and leaves no partial file under the final name.
    return file.commit();
}

void CKeptDisplays::Discard(const QString& displayPath)
{
    QFile::remove(displayPath);
    QFile::remove(StandsForPath(displayPath));
}

QStringList CKeptDisplays::List()
{
    // QDir::Time alone puts the newest first, hence Reversed. A claimed file ends in
    // ".taken-<pid>", so the pattern no longer finds it.
    const QFileInfoList found = QDir(Folder()).entryInfoList(
        {QStringLiteral("*") + displaySuffix}, QDir::Files, QDir::Time | QDir::Reversed);
    QStringList paths;
    for (const QFileInfo& info : found)
        paths.append(info.absoluteFilePath());
    return paths;
}

std::optional<CKeptDisplays::Kept> CKeptDisplays::TakeOldest()
{
    for (const QString& path : List())
    {
        // Claimed by a rename, which only one start can win.
        const QString claimed =
            path + QStringLiteral(".taken-%1").arg(QCoreApplication::applicationPid());
        if (!QFile::rename(path, claimed))
            continue;
        const std::optional<QByteArray> bytes = ReadAtMost(claimed, maxBytes);
        // Only the display was renamed, so its companion is still found under the original path.
        const std::optional<QByteArray> standsFor =
            ReadAtMost(StandsForPath(path), maxStandsForBytes);
        QFile::remove(claimed);
        QFile::remove(StandsForPath(path));
        if (!bytes)
            continue;
        Kept kept;
        kept.bytes = *bytes;
        // Without a readable ".for" file the display still comes back, as one never saved.
        if (standsFor)
        {
            // The first newline divides the fields: "talk\n/d/a.kdp" has it at 4, so talk is true
            // and the path starts at 5. "display\n" leaves the path empty.
            const qsizetype newline = standsFor->indexOf('\n');
            kept.talk = standsFor->left(newline) == "talk";
            if (newline >= 0)
                kept.standsFor = QFile::decodeName(standsFor->mid(newline + 1));
        }
        return kept;
    }
    // Reached when no listed display could be both claimed and read, since a failure above moves
    // on to the next oldest.
    return std::nullopt;
}
