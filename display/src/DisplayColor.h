/*
 * Converts between packed display colours and Qt's; for example, red 255, green 128, blue 0 packs
 * to 0x000080FF.
 */
#pragma once

#include <QColor>
#include <cstdint>

// Display colours are 0x00BBGGRR, red in the low byte.
inline QColor ColorFromRef(std::uint32_t color)
{
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// Only the low eight bits of each part count, so 256 becomes 0 and is not limited to 255.
inline std::uint32_t RefFromRgb(int red, int green, int blue)
{
    return static_cast<std::uint32_t>(red & 0xFF) |
           (static_cast<std::uint32_t>(green & 0xFF) << 8) |
           (static_cast<std::uint32_t>(blue & 0xFF) << 16);
}
