#pragma once

#include "CSettingsKey.h"

#include <memory>
#include <string>

// The program's own key in the settings store.
inline const std::string programKeyPath = "SOFTWARE\\Marrowfen Software\\Lotwick\\5.0";

// Opens the key for reading with full access, machine-wide hive first, then
// the user's hive; null when neither has it. No message.
std::unique_ptr<CSettingsKey> OpenSettingsKey(const std::string& path = programKeyPath);
// Creates (or opens) the key for writing, machine-wide hive first, then the
// user's; when both fail it says "Unable to write configuration data to the
// Registry" and gives null.
std::unique_ptr<CSettingsKey> CreateSettingsKey(const std::string& path = programKeyPath);
