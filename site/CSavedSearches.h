#pragma once

#include <QtGlobal>
#include <cstdint>
#include <string>
#include <vector>

// The saved search strings of the Search dialog and the file that keeps them,
// SearchStrings.lw5 beside the data file: a 32-bit count, then that many
// archive texts in list order. The list is kept sorted alphabetically without
// regard to letter case; entries that compare equal keep the order in which
// they came. Texts are Windows-1252 bytes; paths are file name bytes.
class CSavedSearches
{
public:
    static constexpr const char* fileName = "SearchStrings.lw5";
    // The "titles and descriptions" flag: a raw 4-byte value of the
    // program's settings key, 0 when missing.
    static constexpr const char* searchDescName = "SearchDesc";
    // %s is the full path of the search file.
    static constexpr const char* unableToSaveText =
        QT_TRANSLATE_NOOP("CSavedSearches", "Unable to save searches.  %s may be read only.");
    static constexpr const char* unableToSaveSettingsText = "Unable to save registry settings";

    // The folder of the data file: the "DataPath" setting, or the default
    // data folder when that is empty or missing.
    static std::string DataFolder();
    // The search file in a folder; a '/' is put between them when the folder
    // does not end in one.
    static std::string FilePathIn(const std::string& folder);

    // Replaces the list with the file's strings. A file that cannot be opened
    // (as on first use) leaves the list empty without a word; a damaged one
    // keeps what was read before the damage, is copied aside and reported.
    // False when the file could not be opened.
    bool Load(const std::string& path);
    // Creates or cuts the file and writes the list; false when the file could
    // not be opened or written. No message.
    bool Save(const std::string& path) const;

    const std::vector<std::string>& Strings() const { return m_strings; }
    int Count() const { return static_cast<int>(m_strings.size()); }

    // Puts the text at its place in the sorted list, after the entries equal
    // to it; returns its index.
    int Insert(const std::string& text);
    // The Add button: the text with its spaces turned into '+' is inserted
    // unless it is empty or already listed without regard to letter case.
    // Returns the new entry's index, or -1 when nothing was added.
    int Add(const std::string& typed);
    // The index of the first entry equal to the text without regard to
    // letter case; -1 when there is none.
    int FindNoCase(const std::string& text) const;
    // An index outside the list does nothing.
    void RemoveAt(int index);

    // Every space becomes '+'; nothing else changes.
    static std::string PrepareText(const std::string& typed);
    // The site's search template (its titles-and-descriptions template when
    // asked) with its "%s" replaced by the search text, form-encoded.
    static std::string SearchUrl(int site, const std::string& search, bool titlesAndDescriptions);
    // The search text as a form value: its Windows-1252 bytes in UTF-8, a
    // space (or the "+" a space was saved as) as "+", letters, digits and
    // "-._~" as they are, every other byte as "%XX".
    static std::string FormEncode(const std::string& search);

    // "SearchDesc" as stored; 0 when it is missing or the key cannot be read.
    static std::uint32_t LoadSearchDesc();
    // What the dialog does when it closes: saves the file, then the flag.
    // When the file cannot be written, says unableToSaveText and keeps the
    // flag unsaved; when the settings key cannot be created, says
    // unableToSaveSettingsText after the key's own message. True when both
    // were saved.
    bool SaveOnClose(const std::string& path, std::uint32_t searchDesc) const;

    // The sorting order: negative, zero or positive as a is before, equal to
    // or after b without regard to letter case.
    static int CompareNoCase(const std::string& a, const std::string& b);

private:
    std::vector<std::string> m_strings;
};
