#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <optional>
#include <string>

// Kivo Timer's own settings in the settings store: the display file last
// used, the programs the user has allowed a display file from elsewhere to
// start, fingerprints of the display files this program wrote itself,
// and where its window was.
class CKivoTimerSettings
{
public:
    static constexpr const char* keyPath = "SOFTWARE\\Marrowfen Software\\Kivo Timer";

    // Empty when there is none.
    static QString LastFile();
    static void SetLastFile(const QString& path);

    // Where the window's top left corner was when it last closed.
    static std::optional<QPoint> WindowPlace();
    static void SetWindowPlace(const QPoint& place);

    // AllowedPrograms: a line for each program the user allowed, its path
    // with every link resolved, a tab, and the SHA-256 of the file's bytes
    // in lower-case hex. A line without a fingerprint allows nothing.
    static bool IsProgramAllowed(const std::string& resolved, const std::string& fingerprint);
    // Keeps the yes in place of any earlier one for the same path; false
    // when the path cannot be kept on one line.
    static bool AllowProgram(const std::string& resolved, const std::string& fingerprint);

    // Whether these are the exact bytes of a display file this program
    // saved; RememberWritten records a file just saved.
    static bool WasWrittenHere(const QByteArray& fileBytes);
    static void RememberWritten(const QByteArray& fileBytes);
};
