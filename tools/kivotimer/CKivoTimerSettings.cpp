/*
 * Keeps the program's small lasting state as text values under one settings key. Single values go
 * through QueryText and SetText; the lists of allowed programs and written displays are built on
 * the same pair by QueryLines and SetLines. Changing a list means reading it whole, altering it in
 * memory and writing it all back. Displays are recognised by a hash of their bytes, and programs
 * by path and fingerprint together.
 */
#include "CKivoTimerSettings.h"

#include "SettingsKeyAccess.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace
{
constexpr const char* lastFileName = "LastFile";
constexpr const char* allowedProgramsName = "AllowedPrograms";
constexpr const char* writtenDisplaysName = "WrittenDisplays";
constexpr const char* windowPlaceName = "WindowPlace";
// Fingerprints of this many saves are kept, the newest last.
constexpr int writtenKept = 64;

std::string QueryText(const char* name)
{
    // Without a key the text stays empty, which the readers take as nothing stored.
    std::string text;
    if (auto key = OpenSettingsKey(CKivoTimerSettings::keyPath))
        key->QueryText(name, text);
    return text;
}

void SetText(const char* name, const std::string& text)
{
    if (auto key = CreateSettingsKey(CKivoTimerSettings::keyPath))
    {
        key->SetText(name, text);
        key->Flush();
    }
}

// A text value holding one entry a line.
std::vector<std::string> QueryLines(const char* name)
{
    std::vector<std::string> lines;
    const std::string text = QueryText(name);
    std::size_t start = 0;
    while (start < text.size())
    {
        // The last line may lack its newline; find then gives npos, which min turns into the
        // text's size. For "a\n\nb" the steps are 0 to 1 ("a"), 2 to 2 (empty, skipped) and 3 to 4
        // ("b"); start is then 5 and the loop ends.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

void SetLines(const char* name, const std::vector<std::string>& lines)
{
    std::string text;
    // An entry must hold no newline itself, or QueryLines would read it back as two.
    for (const std::string& line : lines)
        text += line + '\n';
    SetText(name, text);
}

std::string Fingerprint(const QByteArray& bytes)
{
    // SHA-256 in hex is 64 characters without tabs or newlines, so it always fits on one line of a
    // list.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toStdString();
}
} // namespace

QString CKivoTimerSettings::LastFile()
{
    // Paths are kept as the file system's bytes.
    return QFile::decodeName(QByteArray::fromStdString(QueryText(lastFileName)));
}

void CKivoTimerSettings::SetLastFile(const QString& path)
{
    SetText(lastFileName, QFile::encodeName(path).toStdString());
}

std::optional<QPoint> CKivoTimerSettings::WindowPlace()
{
    // "x y", in the desktop's logical pixels.
    const QStringList parts =
        QString::fromStdString(QueryText(windowPlaceName)).split(QLatin1Char(' '));
    // A value never set splits into one empty part and fails here. Negative numbers are accepted,
    // as a screen left of or above the primary one has them.
    if (parts.size() != 2)
        return std::nullopt;
    bool xOk = false;
    bool yOk = false;
    const int x = parts[0].toInt(&xOk);
    const int y = parts[1].toInt(&yOk);
    if (!xOk || !yOk)
        return std::nullopt;
    return QPoint(x, y);
}

void CKivoTimerSettings::SetWindowPlace(const QPoint& place)
{
    SetText(windowPlaceName, QStringLiteral("%1 %2").arg(place.x()).arg(place.y()).toStdString());
}

bool CKivoTimerSettings::IsProgramAllowed(const std::string& resolved,
                                          const std::string& fingerprint)
{
    for (const std::string& line : QueryLines(allowedProgramsName))
    {
        // An entry is the path, a tab and the fingerprint. Splitting at the last tab lets the path
        // hold tabs, as long as the fingerprint has none: in "/usr/bin/a\tff01" the tab is at 10,
        // the path's length. Both halves must match, so a new fingerprint at an allowed path is
        // not accepted.
        const std::size_t tab = line.rfind('\t');
        if (tab != std::string::npos && line.compare(0, tab, resolved) == 0 &&
            tab == resolved.size() && line.compare(tab + 1, std::string::npos, fingerprint) == 0)
            return true;
    }
    return false;
}

bool CKivoTimerSettings::AllowProgram(const std::string& resolved, const std::string& fingerprint)
{
    // A line break would split the entry in two.
    if (resolved.empty() || fingerprint.empty() ||
        resolved.find_first_of("\n\r") != std::string::npos)
        return false;
    std::vector<std::string> allowed = QueryLines(allowedProgramsName);
    // Removes the path's earlier entry, so that allowing a program again replaces its fingerprint
    // instead of adding a second one. A line without a tab is compared whole, because substr then
    // takes all of it.
    std::erase_if(allowed,
                  [&resolved](const std::string& line)
                  {
                      const std::size_t tab = line.rfind('\t');
                      return line.substr(0, tab) == resolved;
                  });
    allowed.push_back(resolved + '\t' + fingerprint);
    SetLines(allowedProgramsName, allowed);
    return true;
}

bool CKivoTimerSettings::WasWrittenHere(const QByteArray& fileBytes)
{
    const std::vector<std::string> written = QueryLines(writtenDisplaysName);
    // The match is by content alone: a renamed or copied file still counts as written here, while
    // one changed byte makes it unknown.
    return std::find(written.begin(), written.end(), Fingerprint(fileBytes)) != written.end();
}

void CKivoTimerSettings::RememberWritten(const QByteArray& fileBytes)
{
    std::vector<std::string> written = QueryLines(writtenDisplaysName);
    const std::string fingerprint = Fingerprint(fileBytes);
    // Erasing before appending moves a repeated save to the newest end, so it neither fills two
    // places nor drops out early.
    std::erase(written, fingerprint);
    written.push_back(fingerprint);
    // The oldest are at the front: with 65 entries the first one goes and 64 remain.
    if (written.size() > static_cast<std::size_t>(writtenKept))
        written.erase(written.begin(), written.end() - writtenKept);
    SetLines(writtenDisplaysName, written);
}
