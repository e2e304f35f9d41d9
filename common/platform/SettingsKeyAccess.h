#pragma once

#include "LotwickCommonExport.h"

#include "CSettingsKey.h"

#include <QtGlobal>
#include <memory>
#include <string>

// The program's own key in the settings store.
inline const std::string programKeyPath = "SOFTWARE\\Marrowfen Software\\Lotwick\\5.0";

// Opens the key for reading with full access, machine-wide hive first, then
// the user's hive; null when neither has it. No message.
LOTWICKCOMMON_EXPORT std::unique_ptr<CSettingsKey>
OpenSettingsKey(const std::string& path = programKeyPath);
// Creates (or opens) the key for writing, machine-wide hive first, then the
// user's; when both fail it says "Unable to write configuration data to the
// Registry" and gives null.
// Without a home folder it stays quiet: the program said at start that it
// cannot keep settings.
LOTWICKCOMMON_EXPORT std::unique_ptr<CSettingsKey>
CreateSettingsKey(const std::string& path = programKeyPath);

// "Unable to save registry settings", the message a save shows after
// CreateSettingsKey's own; quiet without a home folder, as above.
LOTWICKCOMMON_EXPORT void ReportSettingsNotSaved();

// While a CSettingsSaveReport lives, the messages of this file are held
// back and the report says once what failed.

// Writes the key's changes to its hive file. When the file cannot be written
// (a full disk, a file turned read-only) the save is reported once, as a key
// that could not be created: "Unable to write configuration data to the
// Registry", followed by "Unable to save registry settings" when
// withSaveMessage is set. False when it failed.
LOTWICKCOMMON_EXPORT bool CommitSettingsKey(CSettingsKey& key, bool withSaveMessage);

// Said once at start when there is no home folder.
inline constexpr const char* noHomeFolderText =
    QT_TRANSLATE_NOOP("SettingsKeyAccess",
                      "Lotwick cannot find your home folder; settings and items will not be kept.");
