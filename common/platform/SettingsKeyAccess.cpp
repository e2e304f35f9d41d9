/*
 * Chooses the hive for a settings key, machine-wide before the user's, and turns failed writes
 * into messages; as Open is asked for full access, a machine-wide hive that holds the key but is
 * read-only to this process is passed over.
 */
#include "SettingsKeyAccess.h"

#include "CPrompter.h"

std::unique_ptr<CSettingsKey> OpenSettingsKey(const std::string& path)
{
    if (auto key = CSettingsKey::Open(CSettingsKey::MachineHive, path, true))
        return key;
    return CSettingsKey::Open(CSettingsKey::UserHive, path, true);
}

std::unique_ptr<CSettingsKey> CreateSettingsKey(const std::string& path)
{
    // The first hive whose file may be written wins, whether or not it already holds the key.
    if (auto key = CSettingsKey::Create(CSettingsKey::MachineHive, path))
        return key;
    if (auto key = CSettingsKey::Create(CSettingsKey::UserHive, path))
        return key;
    if (!CSettingsKey::UserHiveAvailable())
        return nullptr;
    Prompt("Unable to write configuration data to the Registry", CPrompter::Ok, CPrompter::Warning);
    return nullptr;
}

void ReportSettingsNotSaved()
{
    if (CSettingsKey::UserHiveAvailable())
        Prompt("Unable to save registry settings");
}

bool CommitSettingsKey(CSettingsKey& key, bool withSaveMessage)
{
    if (key.Flush())
        return true;
    Prompt("Unable to write configuration data to the Registry", CPrompter::Ok, CPrompter::Warning);
    if (withSaveMessage)
        Prompt("Unable to save registry settings");
    return false;
}
