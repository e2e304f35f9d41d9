#pragma once

#include "LotwickCommonExport.h"

#include <QString>
#include <string>
#include <string_view>

// Windows-1252 is the code page of every text the program keeps; these turn
// it into Qt text where it meets a widget, and back. The five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control
// characters of the same value, so every byte survives the round trip.
LOTWICKCOMMON_EXPORT QString FromCp1252(std::string_view bytes);
// Characters the code page lacks become '?'.
LOTWICKCOMMON_EXPORT std::string ToCp1252(const QString& text);

// One UTF-16 unit to its Windows-1252 byte, '?' when there is none.
LOTWICKCOMMON_EXPORT char Cp1252FromUnicode(char16_t unit);
LOTWICKCOMMON_EXPORT char16_t UnicodeFromCp1252(unsigned char byte);
