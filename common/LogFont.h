#pragma once

#include "LotwickCommonExport.h"

#include <cstdint>

class QFont;

// The 60-byte logical font record kept raw in settings and display files:
// five 32-bit numbers, eight bytes, and a zero-terminated face name.
struct LOTWICKCOMMON_EXPORT LogFont
{
    std::int32_t height = 0; // negative: pixel height of the characters
    std::int32_t width = 0;
    std::int32_t escapement = 0;
    std::int32_t orientation = 0;
    std::int32_t weight = 0; // 400 normal, 700 bold
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 0;
    std::uint8_t clipPrecision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitchAndFamily = 0;
    char faceName[32] = {};
};
static_assert(sizeof(LogFont) == 60, "the font record is stored raw");
