#pragma once

#include "LotwickCommonExport.h"

#include "LogFont.h"

#include <QFont>

// The font record and Qt's font, both ways. A negative record height is the
// pixel height of the characters, a positive one the cell height; a height
// of 0 means the default size.
LOTWICKCOMMON_EXPORT QFont FontFromLogFont(const LogFont& font);
// Writes face, height (negative, in pixels at the given vertical dots per
// inch), weight, italic, underline and strike-out; other fields stay.
LOTWICKCOMMON_EXPORT void LogFontFromFont(const QFont& font, int dpiY, LogFont& record);
