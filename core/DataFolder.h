#pragma once

#include <string>

// Where the program's files live when the "DataPath" setting is empty:
// $XDG_DATA_HOME/Lotwick (default ~/.local/share/Lotwick), in place of the
// program's own folder. Empty without a home folder: nothing can be kept then.
std::string DefaultDataFolder();
// Creates the folder that holds the file, when missing.
bool EnsureFolderOf(const std::string& filePath);
// Copies a damaged file beside itself under a name no later save uses;
// returns the copy's path, empty when no copy could be made.
std::string KeepDamagedCopy(const std::string& filePath);
