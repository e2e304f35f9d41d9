#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <optional>
#include <string>

// Kivo Timer's own settings in the settings store: the display file last
// used, the programs the user has allowed a display file from elsewhere to
// start, fingerprints of the display files this program wrote itself, and
// where its window was.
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

    // Programs are kept as the bytes the display stores (Windows-1252).
    static bool IsProgramAllowed(const std::string& program);
    static void AllowProgram(const std::string& program);

    // Whether these are the exact bytes of a display file this program
    // saved; RememberWritten records a file just saved.
    static bool WasWrittenHere(const QByteArray& fileBytes);
    static void RememberWritten(const QByteArray& fileBytes);
};
