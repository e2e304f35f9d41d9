#include "CVersionCheck.h"

#include "CBrowserLauncher.h"
#include "CHttpSession.h"
#include "CProductTable.h"
#include "CPrompter.h"
#include "Cp1252.h"
#include "DateTime.h"
#include "SettingsKeyAccess.h"

#include <KivoXML.h>

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace
{
constexpr std::size_t kMaxErrorDescription = 254;

// A new empty file in the current folder, named from the prefix "pad".
bool MakeTempFileName(std::string& name)
{
    // mkstemp overwrites the six X's in place, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "padXXXXXX";
    const int fd = ::mkstemp(pattern);
    if (fd < 0)
        return false;
    ::close(fd);
    name = pattern;
    return true;
}

// One write call may take only part of the data, so the loop advances by what was taken until
// nothing is left. An empty body succeeds without a call.
bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            // A signal arrived before anything was written; the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The text of the first element named name under parent, as Windows-1252
// bytes; empty when there is none.
std::string ChildText(const CXMLNode* parent, const QString& name)
{
    // A null parent counts as "not found", so FetchPad can pass on a missing Program_Info element
    // without a test of its own.
    const CXMLNode* node = parent ? parent->GetNextChild(nullptr, name) : nullptr;
    return node ? ToCp1252(node->GetData().GetString()) : std::string();
}
} // namespace

CVersionCheck::CVersionCheck(int productIndex) : m_nProductIndex(productIndex) {}

void CVersionCheck::RunStartupCheck()
{
    CVersionCheck(CProductTable::lotwickIndex).RunCheck(0);
}

void CVersionCheck::RunCheck(int interactive)
{
    if (!CProductTable::IsValidIndex(m_nProductIndex))
        return;

    // Stored before anything is fetched, so that a check that fails or
    // hangs still counts and the next start does not try again at once.
    if (auto key = CreateSettingsKey(CProductTable::KeyPath(m_nProductIndex)))
    {
        const double now = DateTime::Now().m_dt;
        key->SetBinary(dateValueName, &now, sizeof now);
        CommitSettingsKey(*key, false);
    }

    const std::string padAddress = CProductTable::PadAddress(m_nProductIndex);
    if (!FetchPad(interactive))
    {
        if (interactive)
            //: %1 is the address of the file that tells the latest version
            Prompt(ToCp1252(tr("Error reading %1.  Either you are not connected to the internet, "
                               "or the file is not available.  Check your connection and/or "
                               "try again later.")
                                .arg(FromCp1252(padAddress))));
        return;
    }
    if (m_strLatestVersion.empty())
    {
        if (interactive)
            //: %1 is the address of the file that tells the latest version
            Prompt(ToCp1252(tr("Could not determine the latest version number.  %1 may not be "
                               "available.")
                                .arg(FromCp1252(padAddress))));
        return;
    }

    const std::string displayName = CProductTable::DisplayName(m_nProductIndex);
    const std::string running = CProductTable::VersionText(m_nProductIndex);
    if (!IsNewer(m_strLatestVersion, running))
    {
        if (interactive)
            //: %1 is the program's name
            Prompt(
                ToCp1252(
                    tr("You are running the latest version of %1.").arg(FromCp1252(displayName))),
                CPrompter::Ok, CPrompter::Information);
        return;
    }

    if (Prompt(OfferText(displayName, running, m_strLatestVersion, m_strChangeNotes),
               CPrompter::YesNo, CPrompter::Question) == CPrompter::AnswerYes)
        CBrowserLauncher::Open(CProductTable::DownloadAddress(m_nProductIndex));
}

bool CVersionCheck::FetchPad(int interactive)
{
    // Cleared before the first possible failure, so a failed fetch cannot leave the results of an
    // earlier one behind.
    m_strLatestVersion.clear();
    m_strChangeNotes.clear();

    std::string fileName;
    if (!MakeTempFileName(fileName))
        return false;

    std::string error;
    if (!DownloadToFile(CProductTable::PadAddress(m_nProductIndex), fileName, error))
    {
        // The name was taken by creating the file; it goes even when
        // nothing was downloaded into it.
        std::remove(fileName.c_str());
        if (interactive)
            Prompt(error);
        return false;
    }

    CXMLTree tree;
    const int loaded = tree.Load(QFile::decodeName(QByteArray::fromStdString(fileName)));
    // Removed before the outcome of the load is looked at, so the file goes on both paths. From
    // here on the tree is the only copy.
    std::remove(fileName.c_str());
    if (!loaded)
        return false;

    const CXMLNode* top = tree.GetNextChild(nullptr, QStringLiteral("XML_DIZ_INFO"));
    const CXMLNode* info =
        top ? top->GetNextChild(nullptr, QStringLiteral("Program_Info")) : nullptr;
    m_strLatestVersion = ChildText(info, QStringLiteral("Program_Version"));
    m_strChangeNotes = ChildText(info, QStringLiteral("Program_Change_Info"));
    return true;
}

bool CVersionCheck::DownloadToFile(const std::string& address, const std::string& fileName,
                                   std::string& error)
{
    const CHttpResult result = CHttpSession().Get(address, maxPadBytes);
    if (!result.completed && !result.error.empty())
    {
        //: %1 is an internet address, %2 the network library's description of the error
        error = ToCp1252(tr("ERROR - Unable to open %1, internet connection may not exist, or web "
                            "site is unavailable.  Check connection or try again later.\n\n%2")
                             .arg(FromCp1252(address),
                                  FromCp1252(result.error.substr(0, kMaxErrorDescription))));
        return false;
    }
    // An error page is no copy of the file.
    if (!result.completed || result.status < 200 || result.status > 299)
    {
        //: %1 is an internet address
        error = ToCp1252(tr("Unable to open %1.  Internet connection may not exist, or web site is "
                            "unavailable.  Check connection or try again later.")
                             .arg(FromCp1252(address)));
        return false;
    }

    // The name is the caller's; a link put in its place is not followed.
    const int fd =
        ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    //: %1 is a file's name
    const std::string fileError = ToCp1252(
        tr("Unable to open %1.  Read-only file may already exist.").arg(FromCp1252(fileName)));
    if (fd < 0)
    {
        error = fileError;
        return false;
    }
    const bool written = WriteAll(fd, result.body.data(), result.body.size());
    if (::close(fd) != 0 || !written)
    {
        error = fileError;
        return false;
    }
    return true;
}

bool CVersionCheck::IsNewer(const std::string& latest, const std::string& running)
{
    // char_traits<char> compares as unsigned bytes: 0xE9 sorts above '5'.
    return latest.compare(running) > 0;
}

std::string CVersionCheck::ChangeNoteLines(const std::string& notes)
{
    // Each piece keeps its full stop, and the space after it gives way to the line break: "Faster.
    // Smaller." becomes "Faster.", a break, "Smaller.". A full stop at the very end has no space
    // after it and adds no break.
    std::string lines;
    std::size_t from = 0;
    for (std::size_t at; (at = notes.find(". ", from)) != std::string::npos; from = at + 2)
    {
        lines.append(notes, from, at + 1 - from);
        lines += "\r\n";
    }
    lines.append(notes, from, std::string::npos);
    return lines;
}

std::string CVersionCheck::ShortenNoteLines(const std::string& lines)
{
    std::size_t end = std::string::npos;
    std::size_t from = 0;
    // Steps from to the start of the line after the last one allowed; npos means the text has
    // fewer line breaks than maxNoteLines.
    for (int line = 0; line < maxNoteLines && from != std::string::npos; ++line)
    {
        const std::size_t lineEnd = lines.find('\n', from);
        from = lineEnd == std::string::npos ? lineEnd : lineEnd + 1;
    }
    // Exactly maxNoteLines lines with nothing behind the last break leave from at the end of the
    // text, and nothing is cut for the line count.
    if (from != std::string::npos && from < lines.size())
        end = from;
    if (end == std::string::npos && lines.size() > maxNoteChars)
        end = maxNoteChars;
    else if (end != std::string::npos && end > maxNoteChars)
        end = maxNoteChars;
    // Neither limit was exceeded, so the text goes back without the dots. This also covers empty
    // notes, and past this point end is at least 1, which the index below relies on.
    if (end == std::string::npos)
        return lines;
    // A line break is not cut in two.
    if (lines[end - 1] == '\r')
        --end;
    return lines.substr(0, end) + "...";
}

std::string CVersionCheck::OfferText(const std::string& displayName, const std::string& running,
                                     const std::string& latest, const std::string& notes)
{
    //: %1 is the program's name, %2 the version running, %3 the latest version
    const QString intro =
        tr("You are currently running %1, version %2.  Version %3 is available "
           "for download.")
            .arg(FromCp1252(displayName), FromCp1252(running), FromCp1252(latest));
    if (notes.empty())
        return ToCp1252(intro + QStringLiteral("  ") + tr("Do you want to download it?"));
    //: %1 is the latest version; the list of its changes follows
    return ToCp1252(intro + QStringLiteral("\r\n\r\n") +
                    tr("Changes in version %1...").arg(FromCp1252(latest)) +
                    QStringLiteral("\r\n") + FromCp1252(ShortenNoteLines(ChangeNoteLines(notes))) +
                    QStringLiteral("\r\n\r\n") + tr("Do you want to download it?"));
}
