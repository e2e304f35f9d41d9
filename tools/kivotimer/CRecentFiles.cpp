/*
 * Keeps the recent files as one text value in the settings, a path per line. The list is read
 * afresh for each call and written back whole when it changes; nothing is held in memory between
 * calls.
 */
#include "CRecentFiles.h"

#include "CKivoTimerSettings.h"
#include "SettingsKeyAccess.h"

#include <QFile>

namespace
{
constexpr const char* valueName = "RecentFiles";

void Store(const QStringList& files)
{
    std::string text;
    for (const QString& file : files)
        text += QFile::encodeName(file).toStdString() + '\n';
    if (auto key = CreateSettingsKey(CKivoTimerSettings::keyPath))
    {
        key->SetText(valueName, text);
        key->Flush();
    }
}
} // namespace

QStringList CRecentFiles::Files()
{
    std::string text;
    // Without the key the text stays empty, and so does the list.
    if (auto key = OpenSettingsKey(CKivoTimerSettings::keyPath))
        key->QueryText(valueName, text);
    // Paths are kept as the file system's bytes.
    QStringList files;
    for (const QByteArray& line : QByteArray::fromStdString(text).split('\n'))
    {
        const QString file = QFile::decodeName(line);
        // The line break after the last path yields an empty entry, dropped here along with
        // duplicates and paths beyond the limit.
        if (!file.isEmpty() && !files.contains(file) && files.size() < kept)
            files.append(file);
    }
    return files;
}

void CRecentFiles::Add(const QString& path)
{
    // A line break would make two entries of one path.
    if (path.isEmpty() || path.contains(QLatin1Char('\n')))
        return;
    QStringList files = Files();
    // Removing before prepending moves a path already listed to the front.
    files.removeAll(path);
    files.prepend(path);
    while (files.size() > kept)
        files.removeLast();
    Store(files);
}

void CRecentFiles::Remove(const QString& path)
{
    QStringList files = Files();
    if (files.removeAll(path) > 0)
        Store(files);
}
