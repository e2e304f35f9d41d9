/*
 * Keeps a sorted list of search strings in memory, moves it to and from an archive file, and turns
 * an entry into a search address. Load and Add both place entries through Insert, so the list
 * stays in CompareNoCase order whatever order the file or the user gives. Load empties the list
 * first and reports a damaged file itself, while Save stays silent and leaves the message to
 * SaveOnClose. SaveOnClose writes the list before the settings flag, and a failed list write ends
 * it there.
 */
#include "CSavedSearches.h"

#include "CArchive.h"
#include "CAtomicFile.h"
#include "CPrompter.h"
#include "CSiteTable.h"
#include "Cp1252.h"
#include "DataFolder.h"
#include "SettingsKeyAccess.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdio>

namespace
{
// Messages are Windows-1252; file names are the system's bytes.
std::string PathForMessage(const std::string& path)
{
    return ToCp1252(QFile::decodeName(QByteArray::fromStdString(path)));
}

// Works on its own copy of the text and returns it unchanged when the placeholder is missing. The
// inserted part is not searched again, so a "%s" inside a path or a search stays as it is.
std::string ReplaceFirst(std::string text, const std::string& what, const std::string& with)
{
    const std::size_t at = text.find(what);
    if (at != std::string::npos)
        text.replace(at, what.size(), with);
    return text;
}
} // namespace

std::string CSavedSearches::DataFolder()
{
    // A missing key, a missing value and an empty value all leave this empty, so one test covers
    // the three.
    std::string dataPath;
    if (auto key = OpenSettingsKey())
        key->QueryText("DataPath", dataPath);
    return dataPath.empty() ? DefaultDataFolder() : dataPath;
}

std::string CSavedSearches::FilePathIn(const std::string& folder)
{
    // No folder, no file (there is no home folder to keep it in).
    if (folder.empty())
        return std::string();
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    return path + fileName;
}

bool CSavedSearches::Load(const std::string& path)
{
    // Cleared before any check, so a failed load never leaves the entries of an earlier file
    // behind.
    m_strings.clear();
    if (path.empty())
        return false;
    CAtomicFile::RemoveStaleTemporaries(path);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;

    std::string damage;
    try
    {
        CArchive ar(file, CArchive::load);
        std::int32_t count = 0;
        ar >> count;
        // A negative count runs no rounds, and whatever follows it is then caught by the AtEnd
        // test. Insert does not look for duplicates, so those in the file are kept.
        for (std::int32_t i = 0; i < count; ++i)
        {
            std::string text;
            ar >> text;
            Insert(text);
        }
        if (!ar.AtEnd())
            damage = "bytes left after " + std::to_string(m_strings.size()) +
                     (m_strings.size() == 1 ? " counted search" : " counted searches");
    }
    catch (const CArchiveException& e)
    {
        damage = e.what();
    }
    // The archive's scope ends with the try block, even after an exception, so it is gone before
    // the file it reads is closed.
    std::fclose(file);

    if (!damage.empty())
    {
        // The list is written back when the dialog closes, so the damaged
        // file is kept aside before that replaces it.
        const std::string kept = KeepDamagedCopy(path);
        const std::size_t read = m_strings.size();
        // The source text arrives as a variable here, so each literal passed in carries
        // QT_TRANSLATE_NOOP for the translation tools to find it.
        auto translated = [](const char* source)
        { return QCoreApplication::translate("CSavedSearches", source); };
        // One pass of arg(): a '%' in the name or the damage stays as it is.
        QString text =
            translated(QT_TRANSLATE_NOOP("CSavedSearches", "The search file %1 is damaged (%2)."))
                .arg(FromCp1252(PathForMessage(path)), FromCp1252(damage));
        text += QStringLiteral("  ");
        text +=
            read == 1
                ? translated(QT_TRANSLATE_NOOP("CSavedSearches", "1 search was read from it."))
                : translated(QT_TRANSLATE_NOOP("CSavedSearches", "%1 searches were read from it."))
                      .arg(read);
        text += QStringLiteral("  ");
        text += kept.empty()
                    ? translated(QT_TRANSLATE_NOOP("CSavedSearches",
                                                   "A copy of the damaged file could not be kept."))
                    : translated(QT_TRANSLATE_NOOP("CSavedSearches",
                                                   "The damaged file has been kept as %1."))
                          .arg(FromCp1252(PathForMessage(kept)));
        Prompt(ToCp1252(text), CPrompter::Ok, CPrompter::Warning);
    }
    // A damaged file also ends here: true means that the file was opened, not that it was whole.
    return true;
}

bool CSavedSearches::Save(const std::string& path) const
{
    if (path.empty())
        return false;
    CAtomicFile out(path, CAtomicFile::CreateFolder);
    std::FILE* file = out.Open();
    if (!file)
        return false;
    bool ok;
    {
        CArchive ar(file, CArchive::store);
        // The count must stay a 32-bit value ahead of the texts, since Load reads it in that form.
        ar << static_cast<std::int32_t>(m_strings.size());
        for (const std::string& text : m_strings)
            ar << text;
        ok = ar.Close();
    }
    // Commit is reached only when the archive closed without error, and after the inner scope has
    // destroyed it.
    return ok && out.Commit();
}

int CSavedSearches::CompareNoCase(const std::string& a, const std::string& b)
{
    // Compared as Unicode, so accented letters match too: the bytes 0xC9 and 0xE9 (É and é) count
    // as equal.
    return QString::compare(FromCp1252(a), FromCp1252(b), Qt::CaseInsensitive);
}

int CSavedSearches::Insert(const std::string& text)
{
    // upper_bound finds the first entry that sorts after the text. With "apple" and "Pear" listed,
    // "PEAR" gets index 2, behind its equal.
    const auto at = std::upper_bound(m_strings.begin(), m_strings.end(), text,
                                     [](const std::string& a, const std::string& b)
                                     { return CompareNoCase(a, b) < 0; });
    const auto index = at - m_strings.begin();
    m_strings.insert(at, text);
    return static_cast<int>(index);
}

int CSavedSearches::Add(const std::string& typed)
{
    if (typed.empty())
        return -1;
    // Prepared before the lookup because entries are stored with '+': typing "Red car" must find a
    // listed "red+car".
    const std::string text = PrepareText(typed);
    if (FindNoCase(text) >= 0)
        return -1;
    return Insert(text);
}

int CSavedSearches::FindNoCase(const std::string& text) const
{
    for (std::size_t i = 0; i < m_strings.size(); ++i)
        if (CompareNoCase(m_strings[i], text) == 0)
            return static_cast<int>(i);
    return -1;
}

void CSavedSearches::RemoveAt(int index)
{
    // The -1 that FindNoCase and Add return for "none" is ignored here as well.
    if (index >= 0 && index < Count())
        m_strings.erase(m_strings.begin() + index);
}

std::string CSavedSearches::PrepareText(const std::string& typed)
{
    std::string text = typed;
    std::replace(text.begin(), text.end(), ' ', '+');
    return text;
}

std::string CSavedSearches::SearchUrl(int site, const std::string& search,
                                      bool titlesAndDescriptions)
{
    const std::string pattern = titlesAndDescriptions ? CSiteTable::DescSearchTemplate(site)
                                                      : CSiteTable::SearchTemplate(site);
    return ReplaceFirst(pattern, "%s", FormEncode(search));
}

std::string CSavedSearches::FormEncode(const std::string& search)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = FromCp1252(search).toUtf8();
    std::string encoded;
    // Three characters per byte is the worst case, when every byte becomes "%XX".
    encoded.reserve(static_cast<std::size_t>(utf8.size()) * 3);
    for (const char byte : utf8)
    {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~')
            encoded += static_cast<char>(c);
        else if (c == ' ' || c == '+')
            encoded += '+';
        else
        {
            encoded += '%';
            // High four bits first, then the low four. A pound sign, 0xA3 in Windows-1252, is C2
            // A3 in UTF-8 and comes out as "%C2%A3".
            encoded += hex[c >> 4];
            encoded += hex[c & 15];
        }
    }
    return encoded;
}

std::uint32_t CSavedSearches::LoadSearchDesc()
{
    std::uint32_t flag = 0;
    if (auto key = OpenSettingsKey())
        key->QueryBinary(searchDescName, &flag, sizeof flag);
    return flag;
}

bool CSavedSearches::SaveOnClose(const std::string& path, std::uint32_t searchDesc) const
{
    // FilePathIn gives an empty path when there is no folder; then neither the list nor the flag
    // is saved, and no message appears.
    if (path.empty())
        return false;
    if (!Save(path))
    {
        Prompt(
            ReplaceFirst(ToCp1252(QCoreApplication::translate("CSavedSearches", unableToSaveText)),
                         "%s", PathForMessage(path)));
        return false;
    }
    auto key = CreateSettingsKey();
    if (!key)
    {
        ReportSettingsNotSaved();
        return false;
    }
    key->SetBinary(searchDescName, &searchDesc, sizeof searchDesc);
    return CommitSettingsKey(*key, true);
}
