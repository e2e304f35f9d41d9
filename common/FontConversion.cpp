#include "FontConversion.h"

#include "Cp1252.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace
{
// A damaged record must not ask for a glyph cache the size of a house.
constexpr int maximumPixelSize = 4096;

// Family bits of the pitch-and-family byte.
constexpr std::uint8_t familyRoman = 0x10;
constexpr std::uint8_t familySwiss = 0x20;
constexpr std::uint8_t familyModern = 0x30;
constexpr std::uint8_t familyScript = 0x40;
constexpr std::uint8_t familyDecorative = 0x50;
constexpr std::uint8_t pitchFixed = 1;

constexpr std::uint8_t qualityNonAntialiased = 3;
constexpr std::uint8_t qualityAntialiased = 4;

QString FaceNameOf(const LogFont& record)
{
    // The name may fill all 32 bytes when the record was written elsewhere.
    const std::size_t length = strnlen(record.faceName, sizeof record.faceName);
    return FromCp1252(std::string_view(record.faceName, length));
}

void SetFaceName(LogFont& record, const QString& face)
{
    const std::string bytes = ToCp1252(face);
    const std::size_t length = std::min(bytes.size(), sizeof record.faceName - 1);
    std::memset(record.faceName, 0, sizeof record.faceName);
    std::memcpy(record.faceName, bytes.data(), length);
}

int CellHeight(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    const QFontMetrics metrics(font);
    return metrics.ascent() + metrics.descent();
}

// The largest character size whose cell (ascent plus descent) fits the
// height asked for: a positive record height names the cell, not the glyphs.
int PixelSizeForCell(const QFont& font, int cell)
{
    if (qGuiApp == nullptr)
        return cell;
    int size = cell;
    const int measured = CellHeight(font, size);
    if (measured > 0)
        size = static_cast<int>(static_cast<std::int64_t>(cell) * size / measured);
    size = std::clamp(size, 1, maximumPixelSize);
    // Metrics are rounded per size, so the estimate can be a pixel or two off.
    for (int step = 0; step < 8 && size > 1 && CellHeight(font, size) > cell; ++step)
        --size;
    for (int step = 0; step < 8 && size < maximumPixelSize && CellHeight(font, size + 1) <= cell;
         ++step)
        ++size;
    return size;
}

QFont::StyleHint StyleHintOf(std::uint8_t pitchAndFamily)
{
    switch (pitchAndFamily & 0xF0)
    {
    case familyRoman:
        return QFont::Serif;
    case familySwiss:
        return QFont::SansSerif;
    case familyModern:
        return QFont::TypeWriter;
    case familyScript:
        return QFont::Cursive;
    case familyDecorative:
        return QFont::Decorative;
    default:
        return QFont::AnyStyle;
    }
}

// Truncated, plus one when the fraction is above one half.
int RoundUpAboveHalf(double value)
{
    const double whole = std::trunc(value);
    return static_cast<int>(whole) + (value - whole > 0.5 ? 1 : 0);
}
} // namespace

QFont FontFromLogFont(const LogFont& record)
{
    // The application font supplies whatever the record leaves open.
    QFont font;
    const QString face = FaceNameOf(record);
    if (!face.isEmpty())
        font.setFamily(face);
    const QFont::StyleHint hint = StyleHintOf(record.pitchAndFamily);
    if (hint != QFont::AnyStyle)
        font.setStyleHint(hint);
    if ((record.pitchAndFamily & 3) == pitchFixed)
        font.setFixedPitch(true);

    if (record.height < 0)
    {
        const std::int64_t size = -static_cast<std::int64_t>(record.height);
        font.setPixelSize(static_cast<int>(std::min<std::int64_t>(size, maximumPixelSize)));
    }
    else if (record.height > 0)
    {
        font.setPixelSize(PixelSizeForCell(font, std::min(record.height, maximumPixelSize)));
    }

    if (record.weight == 0)
        font.setWeight(QFont::Normal);
    else
        font.setWeight(QFont::Weight(std::clamp<std::int32_t>(record.weight, 1, 1000)));
    font.setItalic(record.italic != 0);
    font.setUnderline(record.underline != 0);
    font.setStrikeOut(record.strikeOut != 0);

    if (record.quality == qualityNonAntialiased)
        font.setStyleStrategy(QFont::NoAntialias);
    else if (record.quality == qualityAntialiased)
        font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void LogFontFromFont(const QFont& font, int dpiY, LogFont& record)
{
    if (dpiY <= 0)
        dpiY = 96;
    SetFaceName(record, font.family());
    if (font.pixelSize() > 0)
        record.height = -font.pixelSize();
    else if (font.pointSizeF() > 0)
        record.height = -RoundUpAboveHalf(font.pointSizeF() * dpiY / 72.0);
    record.weight = font.weight();
    record.italic = font.italic() ? 1 : 0;
    record.underline = font.underline() ? 1 : 0;
    record.strikeOut = font.strikeOut() ? 1 : 0;
}
