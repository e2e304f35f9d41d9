#pragma once

#include <QString>
#include <QStringList>

// File > Open Recent: the display files opened or saved last, newest first,
// kept in the text value "RecentFiles" under Kivo Timer's key, one path a
// line.
class CRecentFiles
{
public:
    static constexpr int kept = 8;

    static QStringList Files();
    // Puts the file first (once), dropping the oldest beyond the eight.
    static void Add(const QString& path);
    static void Remove(const QString& path);
};
