/*
 * Opens, creates and commits settings keys, trying the machine-wide hive before the user's, and
 * turns failures into translated prompts. Changes made to a key count as saved once
 * CommitSettingsKey has flushed them; if that fails, it either prompts or hands the reason to the
 * live CSettingsSaveReport.
 */
#include "SettingsKeyAccess.h"

#include "CPrompter.h"
#include "CSettingsSaveReport.h"
#include "Cp1252.h"

#include <QCoreApplication>

namespace
{
std::string Translated(const char* source)
{
    return ToCp1252(QCoreApplication::translate("SettingsKeyAccess", source));
}

// QT_TRANSLATE_NOOP only marks the text for the translation tools. The lookup happens in
// Translated at the time of use, and its context must match the one given here.
const char* const notWritten =
    QT_TRANSLATE_NOOP("SettingsKeyAccess", "Unable to write configuration data to the Registry");
const char* const notSaved =
    QT_TRANSLATE_NOOP("SettingsKeyAccess", "Unable to save registry settings");
} // namespace

std::unique_ptr<CSettingsKey> OpenSettingsKey(const std::string& path)
{
    if (auto key = CSettingsKey::Open(CSettingsKey::MachineHive, path, true))
        return key;
    return CSettingsKey::Open(CSettingsKey::UserHive, path, true);
}

std::unique_ptr<CSettingsKey> CreateSettingsKey(const std::string& path)
{
    if (auto key = CSettingsKey::Create(CSettingsKey::MachineHive, path))
        return key;
    if (auto key = CSettingsKey::Create(CSettingsKey::UserHive, path))
        return key;
    if (!CSettingsKey::UserHiveAvailable())
        return nullptr;
    Prompt(Translated(notWritten), CPrompter::Ok, CPrompter::Warning);
    return nullptr;
}

void ReportSettingsNotSaved()
{
    if (CSettingsKey::UserHiveAvailable())
        Prompt(Translated(notSaved));
}

bool CommitSettingsKey(CSettingsKey& key, bool withSaveMessage)
{
    if (key.Flush())
        return true;
    // The caller still gets false here, so it learns of the failure although no message appears
    // yet.
    if (CSettingsSaveReport::Collecting())
    {
        CSettingsSaveReport::Failed(CSettingsKey::WriteFailureReason(key.GetHive()));
        return false;
    }
    Prompt(Translated(notWritten), CPrompter::Ok, CPrompter::Warning);
    if (withSaveMessage)
        Prompt(Translated(notSaved));
    return false;
}
