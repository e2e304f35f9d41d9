#include "CRegistryDump.h"

#include "CAtomicFile.h"
#include "CPrompter.h"
#include "Cp1252.h"

#include <memory>
#include <vector>

namespace
{
// Bytes on the first line of a hex value, and on each continuation line.
constexpr std::size_t kFirstLineBytes = 20;
constexpr std::size_t kLineBytes = 25;

void Write(std::FILE* file, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), file);
}
} // namespace

bool CRegistryDump::Dump(const std::string& fileName, CSettingsKey::Hive root,
                         const std::string& keyPath)
{
    CAtomicFile out(fileName);
    std::FILE* file = out.Open();
    if (file)
    {
        Write(file, "REGEDIT4\r\n");
        DumpKey(file, root, keyPath);
        if (out.Commit())
            return true;
    }
    //: %1 is the file's name
    Prompt(ToCp1252(tr("Unable to open %1.  File may be read only.").arg(FromCp1252(fileName))),
           CPrompter::Ok, CPrompter::Warning);
    return false;
}

CSettingsKey::Hive CRegistryDump::HiveOf(const std::string& keyPath)
{
    // The key is opened only as a probe; the temporary handle is released before the function
    // returns.
    return CSettingsKey::Open(CSettingsKey::MachineHive, keyPath, true) ? CSettingsKey::MachineHive
                                                                        : CSettingsKey::UserHive;
}

std::string CRegistryDump::Quoted(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text)
    {
        if (c == '\0')
            break;
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

std::string CRegistryDump::FormatValue(const std::string& name, CSettingsKey::ValueType type,
                                       const std::string& bytes)
{
    std::string line = Quoted(name) + "=";
    if (type == CSettingsKey::TextValue)
        return line + Quoted(bytes) + "\r\n";

    static const char kDigits[] = "0123456789abcdef";
    line += "hex:";
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        // Without the unsigned cast a byte such as 0xE9 could be negative and index outside the
        // digit table.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0x0f];
        const std::size_t count = i + 1;
        if (count == bytes.size())
            break;
        line += ',';
        // Breaks come after bytes 20, 45, 70 and so on. A value of exactly 20 bytes has already
        // left the loop, so no continuation mark is left without a following line.
        if (count == kFirstLineBytes ||
            (count > kFirstLineBytes && (count - kFirstLineBytes) % kLineBytes == 0))
            line += "\\\r\n  ";
    }
    return line + "\r\n";
}

void CRegistryDump::DumpKey(std::FILE* file, CSettingsKey::Hive root, const std::string& path)
{
    // A key that cannot be opened for writing is left out with its subtree.
    std::unique_ptr<CSettingsKey> key = CSettingsKey::Open(root, path, true);
    if (!key)
        return;
    Write(file, "\r\n[" + path + "]\r\n");

    for (const std::string& name : key->ValueNames())
    {
        std::string bytes;
        // A value that cannot be read is skipped and the rest of the key is still written.
        if (!key->QueryRaw(name, bytes))
            continue;
        Write(file, FormatValue(name, key->QueryType(name), bytes));
    }

    std::vector<std::string> subkeys;
    for (const std::string& name : key->SubkeyNames())
    {
        if (name.size() > subkeyNameLimit)
            break;
        subkeys.push_back(name);
    }
    // The names were collected first so that the key can be released here; the recursion then
    // holds one key open at a time, however deep the tree.
    key.reset();
    for (const std::string& name : subkeys)
        DumpKey(file, root, path + "\\" + name);
}
