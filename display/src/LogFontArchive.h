#pragma once

#include "LogFont.h"

class CArchive;

// The 60-byte font record in stored order, field by field so that the bytes
// are the same on any machine. The face name is kept as stored: it may fill
// all 32 bytes without a terminating zero.
void WriteLogFont(CArchive& ar, const LogFont& font);
void ReadLogFont(CArchive& ar, LogFont& font);
