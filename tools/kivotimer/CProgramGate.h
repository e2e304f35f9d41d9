#pragma once

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Decides whether a program named by a display runs at zero. A program must
// be named by its full path. One named by a display file that Kivo Timer did
// not write itself runs only once the user has allowed it, when the display
// is opened; the yes is kept with the file the path led to (links resolved)
// and a fingerprint of that file's bytes, and holds only while both match.
class CProgramGate
{
public:
    // A program file as it is now.
    struct Identity
    {
        std::string resolved;    // the path with every link resolved
        std::string fingerprint; // SHA-256 of the file's bytes, lower-case hex
        bool operator==(const Identity&) const = default;
        auto operator<=>(const Identity&) const = default;
    };

    // The path as messages show it: control characters as \n, \t or \xNN, so
    // that a path cannot add lines of its own to a question.
    static std::string Escaped(const std::string& path);
    static bool IsFullPath(const std::string& path);
    // None when the path leads to no regular file that can be read.
    static std::optional<Identity> Identify(const std::string& path);

    // The programs of a display just taken: foreign when the display file
    // was not written here. Says which programs will not run for want of a
    // full path, and asks about each program of a foreign file that is not
    // allowed yet.
    void Take(const std::vector<std::string>& programs, bool foreign);
    // Programs still named as a foreign display file named them.
    bool HasForeignPrograms() const { return !m_foreign.empty(); }

    // Whether the program may start now: the path to start, or none.
    std::optional<std::string> Approve(const std::string& program);

private:
    void Refuse(const std::string& program, const char* reason);

    // Named by a foreign display file, as it named them.
    std::set<std::string> m_foreign;
    // Allowed now, where the yes could not be kept in the settings.
    std::set<Identity> m_allowedNow;
    // Told already that they will not run.
    std::set<std::string> m_refused;
};
