#pragma once

#include "LotwickCommonExport.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSettings;

// One key of the settings store. The store has two hives, each one INI file
// written through QSettings: the machine-wide hive in
// $LOTWICK_MACHINE_CONFIG_DIR/registry.ini (default
// /etc/xdg/Marrowfen Software/registry.ini) and the user's hive in
// $XDG_CONFIG_HOME/Marrowfen Software/registry.ini (default ~/.config). A key
// path such as "SOFTWARE\Marrowfen Software\Lotwick\5.0" is the group path of
// its values. Text values are stored as strings and binary values as byte
// arrays, so every value keeps its type. Names and texts are Windows-1252.
class LOTWICKCOMMON_EXPORT CSettingsKey
{
public:
    enum Hive
    {
        MachineHive,
        UserHive
    };
    enum ValueType
    {
        NoValue,
        TextValue,
        BinaryValue
    };

    // Texts are read into a buffer of this many bytes, the terminating zero
    // included; a longer text cannot be read.
    static constexpr std::size_t textBufferSize = 512;

    ~CSettingsKey();

    // Opens an existing key (one that holds a value or a subkey). With full
    // access the process must also be allowed to write the hive's file.
    static std::unique_ptr<CSettingsKey> Open(Hive hive, const std::string& path, bool fullAccess);
    // Opens the key for writing, creating it when missing; null when the
    // hive's file cannot be written.
    static std::unique_ptr<CSettingsKey> Create(Hive hive, const std::string& path);
    // Removes a key with all its values and subkeys.
    static bool DeleteKey(Hive hive, const std::string& path);

    // Empty for the user's hive when there is no home folder to keep it in.
    static std::string HiveFile(Hive hive);
    static bool UserHiveAvailable();
    static bool HiveWritable(Hive hive);
    // Why the hive's file cannot be written now, as the system words it ("No
    // space left on device"): found by writing and syncing a probe of the
    // file's size beside it, which is removed again.
    static std::string WriteFailureReason(Hive hive);

    // Counts the changes this process has made to the store (values set or
    // removed, keys removed, files written). A reader that keeps what it
    // read knows it is still what the store holds while this count and the
    // hive files on the disk (which another process may rewrite) are as
    // they were when it read.
    static std::uint64_t ChangeCount();

    const std::string& Path() const { return m_path; }
    Hive GetHive() const { return m_hive; }

    ValueType QueryType(const std::string& name) const;
    // The value's bytes as stored: a text with its terminating zero.
    bool QueryRaw(const std::string& name, std::string& bytes) const;
    // Reads a value into a field of the given width: a shorter value fills
    // only its own first bytes; a missing or longer one leaves the field as
    // it was and gives false.
    bool QueryBinary(const std::string& name, void* field, std::size_t width) const;
    // Reads a text; false (and the text unchanged) when it is missing or does
    // not fit the text buffer.
    bool QueryText(const std::string& name, std::string& text) const;

    // Changes reach the file at Flush or when the key is closed.
    bool SetBinary(const std::string& name, const void* data, std::size_t size);
    bool SetText(const std::string& name, const std::string& text);
    bool DeleteValue(const std::string& name);

    // Names in the order the store keeps them.
    std::vector<std::string> ValueNames() const;
    std::vector<std::string> SubkeyNames() const;

    // Writes pending changes to the file; false when it could not be written.
    bool Flush();

private:
    CSettingsKey(Hive hive, const std::string& path);

    Hive m_hive;
    std::string m_path;
    std::unique_ptr<QSettings> m_settings;
};
