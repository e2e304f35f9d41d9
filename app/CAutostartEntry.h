#pragma once

#include <QString>

// The login entry that starts the program with the desktop session: a
// desktop entry lotwick.desktop in the user's autostart folder
// ($XDG_CONFIG_HOME/autostart, ~/.config/autostart when it is not set) that
// runs "Lotwk --minimized". Configure's "Start Lotwick when I log in" shows
// whether it exists and writes or removes it.
class CAutostartEntry
{
public:
    static constexpr const char* fileName = "lotwick.desktop";
    static constexpr const char* command = "Lotwk --minimized";

    static QString Path();
    static bool Exists();
    // Writes the entry (replacing one there is) or removes it; false when
    // the folder or the file could not be changed.
    static bool Set(bool startAtLogin);
    // The entry's text.
    static QByteArray Contents();
};
