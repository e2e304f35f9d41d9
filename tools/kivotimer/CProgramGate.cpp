/*
 * Decides which of a display's programs may start. Take comes first, with the display's programs:
 * it clears what was known of the display before, refuses paths that are not full and, for a
 * foreign file, asks about programs not yet allowed. Approve then answers when a program is about
 * to start, from the sets Take filled, and identifies a foreign program's file afresh. A refusal
 * is remembered until the next Take, so the user is told once.
 */
#include "CProgramGate.h"

#include "CKivoTimerSettings.h"
#include "CPrompter.h"
#include "Cp1252.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace
{
//: %s is the program's path
constexpr const char* notFullPathText =
    QT_TRANSLATE_NOOP("CProgramGate", "The display's program %s is not a full path; it will not "
                                      "be run.");
//: %s is the program's path
constexpr const char* unreadableText =
    QT_TRANSLATE_NOOP("CProgramGate", "The display's program %s cannot be read; it will not be "
                                      "run.");
//: %s is the program's path
constexpr const char* changedText =
    QT_TRANSLATE_NOOP("CProgramGate", "The display's program %s is no longer the one that was "
                                      "allowed; it will not be run.");
//: %s is the program's path
constexpr const char* questionText =
    QT_TRANSLATE_NOOP("CProgramGate", "This display was not saved by Kivo Timer. At zero it starts "
                                      "the program\n\n%s\n\nDo you want to allow it to start this "
                                      "program?");

// The text is translated first and the path put in after, so the path takes no part in the lookup.
// A translation without %s is shown as it is.
std::string WithPath(const char* text, const std::string& program)
{
    std::string message = ToCp1252(QCoreApplication::translate("CProgramGate", text));
    const std::size_t place = message.find("%s");
    if (place != std::string::npos)
        message.replace(place, 2, CProgramGate::Escaped(program));
    return message;
}
} // namespace

std::string CProgramGate::Escaped(const std::string& path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(path.size());
    for (const char c : path)
    {
        // Unsigned, so that bytes from 0x80 up, such as accented letters, are not taken for
        // control characters. The two halves of a byte pick its digits: 0x1B is shown as \x1B.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n')
            shown += "\\n";
        else if (byte == '\t')
            shown += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
        {
            shown += "\\x";
            shown += hex[byte >> 4];
            shown += hex[byte & 0x0F];
        }
        else
            shown += c;
    }
    return shown;
}

bool CProgramGate::IsFullPath(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

std::optional<CProgramGate::Identity> CProgramGate::Identify(const std::string& path)
{
    if (!IsFullPath(path))
        return std::nullopt;
    const QFileInfo info(FromCp1252(path));
    // Empty when the path leads to nothing, such as a dangling link.
    const QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile())
        return std::nullopt;
    QFile file(resolved);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the file to its end; false means that reading failed, and a hash of a part must not
    // stand for the whole file.
    if (!hash.addData(&file))
        return std::nullopt;
    return Identity{ToCp1252(resolved), hash.result().toHex().toStdString()};
}

void CProgramGate::Take(const std::vector<std::string>& programs, bool foreign)
{
    m_foreign.clear();
    m_allowedNow.clear();
    m_refused.clear();
    for (const std::string& program : programs)
    {
        if (program.empty() || m_refused.count(program) != 0)
            continue;
        if (!IsFullPath(program))
        {
            Refuse(program, notFullPathText);
            continue;
        }
        // For a foreign display the insert records the name for Approve. It fails for a name
        // listed twice, so the user is asked about it once.
        if (!foreign || !m_foreign.insert(program).second)
            continue;
        const std::optional<Identity> identity = Identify(program);
        if (!identity)
        {
            Refuse(program, unreadableText);
            continue;
        }
        if (CKivoTimerSettings::IsProgramAllowed(identity->resolved, identity->fingerprint))
            continue;
        // No is the default: Enter starts and stops the display, and a
        // presenter's remote sends it, so a stray one must not allow a program.
        if (Prompt(WithPath(questionText, program), CPrompter::NoYes, CPrompter::Question) !=
            CPrompter::AnswerYes)
        {
            // The display opens all the same; its program does not run.
            m_refused.insert(program);
            continue;
        }
        // When the settings cannot keep the yes, it holds in memory until the next Take.
        if (!CKivoTimerSettings::AllowProgram(identity->resolved, identity->fingerprint))
            m_allowedNow.insert(*identity);
    }
}

std::optional<std::string> CProgramGate::Approve(const std::string& program)
{
    if (program.empty() || m_refused.count(program) != 0)
        return std::nullopt;
    if (!IsFullPath(program))
    {
        Refuse(program, notFullPathText);
        return std::nullopt;
    }
    // A name that no foreign file gave goes back as it is, without a look at its file.
    if (m_foreign.count(program) == 0)
        return program;
    // The file the yes was given to, unchanged: a link pointed elsewhere or
    // a file replaced since is not what the user allowed.
    const std::optional<Identity> identity = Identify(program);
    // The resolved path is handed back rather than the name, so the caller starts the path that
    // was identified.
    if (identity &&
        (m_allowedNow.count(*identity) != 0 ||
         CKivoTimerSettings::IsProgramAllowed(identity->resolved, identity->fingerprint)))
        return identity->resolved;
    Refuse(program, changedText);
    return std::nullopt;
}

void CProgramGate::Refuse(const std::string& program, const char* reason)
{
    // Recorded before the prompt opens, so that a call to Approve made meanwhile already finds the
    // program refused.
    if (!m_refused.insert(program).second)
        return;
    Prompt(WithPath(reason, program), CPrompter::Ok, CPrompter::Warning);
}
