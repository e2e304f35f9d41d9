/*
 * Turns a time in seconds into text, either in one of nineteen formats or as a taxi fare, and
 * shows it as a row of character images. UpdateDisplay formats the bar's time, compares the text
 * with the one before and invalidates just the cells that changed; Draw later paints the stored
 * text from m_digitImages and m_digitMasks. The character count is shared by all of this: it sets
 * the padding of the text and the width of the bar, and FormatTime raises it when a text outgrows
 * it. Serialize takes values from a file as they are, so Initialize has to run after it to bring
 * them into range.
 */
#include "CBarTime.h"

#include "CArchive.h"
#include "CClock.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CThreshold.h"
#include "ClockWorks.h"
#include "DisplayColor.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

// The fourth entry is null here, where CBarTimeAnalog's record passes its CreateObject.
const CClassRecord CBarTime::classRecord{"CBarTime", 1, false, nullptr, &CBar::classRecord};

namespace
{
// Stands below classRecord on purpose: objects in one source file are constructed from top to
// bottom, so the record is complete when it is registered.
const CClassRegistration registration(CBarTime::classRecord);

// Written after CBar's data and ahead of this class's own fields.
constexpr std::int32_t barTimeSchema = 1;

// The formats, named after the text they are listed by (formatNames): S
// seconds, M minutes, H hours, D days, t tenths, th hundredths, tht
// thousandths, an underscore for each colon, point or space.
enum Format : int
{
    // The values are stored in files and index formatNames, so a new format belongs at the end;
    // one inserted in the middle would change what saved files mean.
    formatS,
    formatS_t,
    formatS_th,
    formatS_tht,
    formatM_SS,
    formatM_SS_t,
    formatM_SS_th,
    formatM_SS_tht,
    formatH_MM_SS,
    formatH_MM_SS_t,
    formatH_MM_SS_th,
    formatH_MM_SS_tht,
    formatHH_MM,
    formatHH_MM_SS,
    formatD_HH_MM_SS,
    formatD_HH_MM_SS_t,
    formatD_HH_MM_SS_th,
    formatD_HH_MM_SS_tht,
    formatD_HH_MM,
};
// Checks the enum against formatCount only. The table below takes its size from the same constant,
// so a forgotten name would be a null pointer there and not a compile error.
static_assert(formatD_HH_MM + 1 == CBarTime::formatCount, "a name for every format");

const char* const formatNames[CBarTime::formatCount] = {
    "S",       "S.t",      "S.th",       "S.tht",        "M:SS",          "M:SS.t",
    "M:SS.th", "M:SS.tht", "H:MM:SS",    "H:MM:SS.t",    "H:MM:SS.th",    "H:MM:SS.tht",
    "HH:MM",   "HH:MM:SS", "D HH:MM:SS", "D HH:MM:SS.t", "D HH:MM:SS.th", "D HH:MM:SS.tht",
    "D HH:MM"};

// formatDefault doubles as the mark of a bar with no format of its own: Initialize swaps it for
// one of the other two in clock and countdown modes.
constexpr int formatClockDefault = formatHH_MM_SS;
constexpr int formatCountdownDefault = formatD_HH_MM_SS;
constexpr int formatDefault = formatH_MM_SS_tht;

// Widths far beyond any display; a damaged file must not ask for gigabytes
// of blanks.
constexpr int widestText = 256;

// Formats like printf into a std::string; the attribute lets the compiler check the arguments
// against the format.
__attribute__((format(printf, 1, 2))) std::string Print(const char* format, ...)
{
    // Room for a field padded to widestText and the parts after it. The longest fare also fits: a
    // double has at most 309 digits before the point, and five decimals follow.
    char buffer[widestText * 2 + 64];
    va_list args;
    va_start(args, format);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // Negative means a formatting error, zero an empty result.
    if (length <= 0)
        return std::string();
    // vsnprintf returns the length the whole text would have had, even when it was cut to fit, so
    // the length is limited to what the buffer really holds, less the terminating zero.
    return std::string(buffer,
                       std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
}

// How many characters the tenths and hundredths formats drop from the
// thousandths they print.
int DroppedDigits(int format)
{
    // FormatClockTime prints three decimals for every format with a fraction. 12.3 seconds in S.t
    // comes out as "12.300", and dropping two characters leaves "12.3".
    switch (format)
    {
    case formatS_t:
    case formatM_SS_t:
    case formatH_MM_SS_t:
    case formatD_HH_MM_SS_t:
        return 2;
    case formatS_th:
    case formatM_SS_th:
    case formatH_MM_SS_th:
    case formatD_HH_MM_SS_th:
        return 1;
    default:
        return 0;
    }
}
} // namespace

CBarTime::CBarTime(int type) : CBar(type)
{
    // Eleven characters, the length of "H:MM:SS.tht".
    m_nCharCount = static_cast<int>(std::strlen(formatNames[formatDefault]));
}

CBarTime::~CBarTime() = default;

const char* CBarTime::GetFormatName(int format)
{
    // An unknown code gives a valid string and not a null pointer, so callers can pass the result
    // straight to strlen or strchr.
    if (format < 0 || format >= formatCount)
        return "";
    return formatNames[format];
}

// Digits map to images 0 to 9 by their value. Whatever has no image of its own becomes a blank,
// including the spaces used for padding and for the dark half of a blink.
int CBarTime::ImageIndexOf(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    switch (ch)
    {
    case ':':
        return imageColon;
    case '.':
        return imagePoint;
    case '-':
        return imageMinus;
    default:
        return imageBlank;
    }
}

void CBarTime::Initialize(CDisplayMgr* manager)
{
    CBar::Initialize(manager);
    // Into the ranges the format and size pages offer, whatever a file
    // asked for.
    m_nDigitHeight = std::clamp(m_nDigitHeight, 0, GetMaxDigitHeight());
    m_nDigitWidth = std::clamp(m_nDigitWidth, 0, GetMaxDigitWidth());
    m_nCharCount = std::clamp(m_nCharCount, 1, maxCharCount);
    // Checked before the mode is looked at below, so a code out of range also ends up as the
    // clock's or countdown's own format in those modes.
    if (m_nFormat < 0 || m_nFormat >= formatCount)
        m_nFormat = formatDefault;
    m_nDecimalPlaces = std::clamp(m_nDecimalPlaces, 0, 5);
    // At least 1 and at most 1000, which keeps the fraction in FormatClockTime within three
    // digits.
    m_nTicksPerSecond = std::clamp(m_nTicksPerSecond, 1, 1000);
    m_nTaxiUnit = std::clamp(m_nTaxiUnit, 0, 2);
    // A rate that is infinite or not a number would spoil every fare computed from it, and
    // clamping cannot repair the latter.
    if (!std::isfinite(m_dTaxiRate))
        m_dTaxiRate = 0.0;
    // The general format becomes the clock's or the countdown's own in those
    // modes, with its length; in the others it and its character count stay.
    if (m_nFormat == formatDefault && manager != nullptr)
    {
        const int mode = manager->GetMode();
        if (mode == CW_MODE_CLOCK || mode == CW_MODE_COUNTDOWN)
        {
            // The stored character count is replaced as well: 8 for "HH:MM:SS", 10 for "D
            // HH:MM:SS".
            m_nFormat = mode == CW_MODE_CLOCK ? formatClockDefault : formatCountdownDefault;
            m_nCharCount = static_cast<int>(std::strlen(formatNames[m_nFormat]));
        }
    }
}

QSize CBarTime::GetSize(QPainter*)
{
    // Multiplied in 64 bits, because two large ints could overflow before the limit is applied.
    // Negative counts or widths count as zero.
    m_nWidth = static_cast<int>(std::min<std::int64_t>(
        static_cast<std::int64_t>(std::max(m_nCharCount, 0)) * std::max(m_nDigitWidth, 0),
        std::numeric_limits<int>::max()));
    m_nHeight = m_nDigitHeight;
    return QSize(m_nWidth, m_nHeight);
}

// Makes no images at this level. As long as m_digitImages are null, Draw just steps over the
// cells, so a derived class that shows digits has to fill them.
void CBarTime::GenerateDigitBitmaps(CThreshold*) {}

void CBarTime::DevicePixelRatioChanged()
{
    // The cell images are sized in device pixels, so a new ratio needs new ones. The threshold
    // passed on may be null.
    GenerateDigitBitmaps(m_pDisplayMgr != nullptr ? m_pDisplayMgr->GetThreshold() : nullptr);
}

int CBarTime::DevicePixels(int logical) const
{
    // Rounds halves away from zero: 15 logical pixels at a ratio of 1.5 are 22.5, which gives 23.
    return static_cast<int>(std::lround(logical * GetDevicePixelRatio()));
}

// Makes one filled cell, given in logical pixels but allocated in device pixels. The result is
// null for an empty size or when the allocation fails, so callers have to check before painting on
// it.
QImage CBarTime::MakeCellImage(int width, int height, const QColor& fill) const
{
    if (width <= 0 || height <= 0)
        return QImage();
    // BuildDigitMasks reads the rows as QRgb values, which needs a format of 32 bits per pixel.
    QImage image(DevicePixels(width), DevicePixels(height), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // With the ratio set, painting on the image and drawing it both work in logical pixels.
    image.setDevicePixelRatio(GetDevicePixelRatio());
    image.fill(fill);
    return image;
}

// Leaves null images behind, which Draw and BuildDigitMasks both skip.
void CBarTime::FreeDigitImages()
{
    for (QImage& image : m_digitImages)
        image = QImage();
    for (QImage& mask : m_digitMasks)
        mask = QImage();
}

// Prepares the images for transparent drawing: each mask is white where the image shows the
// background and black under the character, and the background in the image itself turns black.
// Run it once on freshly drawn images: after the first pass the background colour is gone, so a
// second pass would find none of it, unless that colour is black.
void CBarTime::BuildDigitMasks(std::uint32_t background)
{
    const QRgb backgroundPixel = ColorFromRef(background).rgb();
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    for (int i = 0; i < imageCount; ++i)
    {
        QImage& image = m_digitImages[static_cast<std::size_t>(i)];
        QImage& mask = m_digitMasks[static_cast<std::size_t>(i)];
        // Cleared first, so that a missing image does not keep the mask of an earlier one.
        mask = QImage();
        if (image.isNull())
            continue;
        mask = QImage(image.size(), QImage::Format_RGB32);
        // Same size and ratio as the image, so that the two cover the same pixels when drawn.
        mask.setDevicePixelRatio(image.devicePixelRatio());
        for (int row = 0; row < image.height(); ++row)
        {
            QRgb* pixels = reinterpret_cast<QRgb*>(image.scanLine(row));
            QRgb* maskPixels = reinterpret_cast<QRgb*>(mask.scanLine(row));
            for (int column = 0; column < image.width(); ++column)
            {
                // The match is exact: a smoothed edge pixel that is only close to the background
                // counts as part of the character.
                const bool isBackground = pixels[column] == backgroundPixel;
                maskPixels[column] = isBackground ? white : black;
                if (isBackground)
                    pixels[column] = black;
            }
        }
    }
}

// Tells whether the text should be blank right now, either because a negative time is set to blink
// or because the current threshold blinks.
bool CBarTime::InBlinkPhase(double t) const
{
    const CThreshold* active = m_pDisplayMgr != nullptr ? m_pDisplayMgr->GetThreshold() : nullptr;
    const bool blinking = (t < 0 && m_bBlinkOnNegative) || (active != nullptr && active->IsBlink());
    if (!blinking)
        return false;
    const std::int64_t ms = CClock::TickMs() % 1000;
    // Dark in the middle of each second: at 600 ms the text is blank, at 800 ms it shows again.
    return ms >= 250 && ms <= 750;
}

// Converts the seconds to the chosen unit and multiplies by the rate. At 30 per hour, 5400 seconds
// are 1.5 units and make 45, printed as "045.00" or " 45.00" for six characters and two places.
std::string CBarTime::FormatTaxi(double t) const
{
    double units = t;
    if (m_nTaxiUnit == perHour)
        units = t / 3600.0;
    else if (m_nTaxiUnit == perMinute)
        units = t / 60.0;
    const double fare = units * m_dTaxiRate;
    // printf takes a negative width as left alignment, so both directions are limited to what
    // Print's buffer can hold.
    const int width = std::clamp(m_nCharCount, -widestText, widestText);
    const int places = std::clamp(m_nDecimalPlaces, 0, 5);
    return m_bLeadingZeros ? Print("%0*.*f", width, places, fare)
                           : Print("%*.*f", width, places, fare);
}

// Builds the text without a minus sign of its own; FormatTime puts that in afterwards.
std::string CBarTime::FormatClockTime(double t) const
{
    TIMEDATA parts{};
    CClockWorks::ParseTime(t, &parts);
    long hours = parts.nHours;
    // The 12-hour clock: 0 becomes 12, 13 becomes 1, and 12 stays.
    if (m_pDisplayMgr != nullptr && m_pDisplayMgr->GetMode() == CW_MODE_CLOCK && !m_b24Hour)
    {
        if (hours > 12)
            hours -= 12;
        else if (hours == 0)
            hours = 12;
    }
    const int days = parts.nDays;
    const int minutes = parts.nMinutes;
    const int seconds = parts.nSeconds;
    // Formats without a larger unit carry it in their first number: 2 days, 3 hours and 5 minutes
    // are 51 hours or 3065 minutes.
    const long totalHours = static_cast<long>(days) * 24 + hours;
    const long totalMinutes = totalHours * 60 + minutes;
    const long totalSeconds = totalMinutes * 60 + seconds;

    const int ticks = std::clamp(m_nTicksPerSecond, 1, 1000);
    // Counts whole ticks within the second, then shifts them to the front of the three digits.
    // With 30 ticks, 500 thousandths are tick 15, scaled to 150, and the hundredths format shows
    // ".15". With 10 ticks, 345 thousandths are tick 3, scaled to 300.
    int fraction = static_cast<int>(
        std::trunc(static_cast<double>(ticks) * std::clamp(parts.nThousandths, 0, 999) * 0.001));
    if (ticks <= 10)
        fraction *= 100;
    else if (ticks <= 100)
        fraction *= 10;

    const int nameLength = static_cast<int>(std::strlen(GetFormatName(m_nFormat)));
    // The width of the first number, which the format's name counts as one character. With 11
    // characters and "M:SS", the minutes get 11 - 4 + 1 = 8, and ":SS" fills the other three.
    const int w = std::clamp(m_nCharCount - nameLength + 1, -widestText, widestText);
    const bool zeros = m_bLeadingZeros != 0;
    const int dayHours = static_cast<int>(hours % 24);

    std::string text;
    switch (m_nFormat)
    {
    case formatS:
        text = zeros ? Print("%0*ld", w, totalSeconds) : Print("%*ld", w, totalSeconds);
        break;
    case formatS_t:
    case formatS_th:
    case formatS_tht:
        text = zeros ? Print("%0*ld.%03d", w, totalSeconds, fraction)
                     : Print("%*ld.%03d", w, totalSeconds, fraction);
        break;
    case formatM_SS:
        text = zeros ? Print("%0*ld:%02d", w, totalMinutes, seconds)
                     : Print("%*ld:%02d", w, totalMinutes, seconds);
        break;
    case formatM_SS_t:
    case formatM_SS_th:
    case formatM_SS_tht:
        text = zeros ? Print("%0*ld:%02d.%03d", w, totalMinutes, seconds, fraction)
                     : Print("%*ld:%02d.%03d", w, totalMinutes, seconds, fraction);
        break;
    case formatH_MM_SS:
        text = zeros ? Print("%0*ld:%02d:%02d", w, totalHours, minutes, seconds)
                     : Print("%*ld:%02d:%02d", w, totalHours, minutes, seconds);
        break;
    case formatH_MM_SS_t:
    case formatH_MM_SS_th:
    case formatH_MM_SS_tht:
        text = zeros ? Print("%0*ld:%02d:%02d.%03d", w, totalHours, minutes, seconds, fraction)
                     : Print("%*ld:%02d:%02d.%03d", w, totalHours, minutes, seconds, fraction);
        break;
    // The name counts two characters for the hours, so the padding is one less than w: with 8
    // characters, w is 4, and three blanks stand before "HH:MM".
    case formatHH_MM:
        // The leading space is always blanks; zeros only make the hours two digits.
        text = zeros ? Print("%*s%02ld:%02d", w - 1, "", totalHours, minutes)
                     : Print("%*s%2ld:%02d", w - 1, "", totalHours, minutes);
        break;
    case formatHH_MM_SS:
        text = zeros ? Print("%*s%02ld:%02d:%02d", w - 1, "", totalHours, minutes, seconds)
                     : Print("%*s%2ld:%02d:%02d", w - 1, "", totalHours, minutes, seconds);
        break;
    // Without leading zeros, zero days are printed as blanks of the same width, so the hours stay
    // in place when the first day is reached.
    case formatD_HH_MM_SS:
        if (zeros)
            text = Print("%0*d %02d:%02d:%02d", w, days, dayHours, minutes, seconds);
        else if (days != 0)
            text = Print("%*d %02d:%02d:%02d", w, days, dayHours, minutes, seconds);
        else
            text = Print("%*s %02d:%02d:%02d", w, "", dayHours, minutes, seconds);
        break;
    case formatD_HH_MM_SS_t:
    case formatD_HH_MM_SS_th:
    case formatD_HH_MM_SS_tht:
        if (zeros)
            text = Print("%0*d %02d:%02d:%02d.%03d", w, days, dayHours, minutes, seconds, fraction);
        else if (days != 0)
            text = Print("%*d %02d:%02d:%02d.%03d", w, days, dayHours, minutes, seconds, fraction);
        else
            text = Print("%*s %02d:%02d:%02d.%03d", w, "", dayHours, minutes, seconds, fraction);
        break;
    case formatD_HH_MM:
        if (zeros)
            text = Print("%0*d %02d:%02d", w, days, dayHours, minutes);
        else if (days != 0)
            text = Print("%*d %02d:%02d", w, days, dayHours, minutes);
        else
            text = Print("%*s %02d:%02d", w, "", dayHours, minutes);
        break;
    default:
        // A code from a damaged file: nothing to show.
        break;
    }

    const std::size_t dropped = static_cast<std::size_t>(DroppedDigits(m_nFormat));
    // The length is tested first because an unknown format leaves the text empty, and the
    // subtraction would wrap round to a position far past its end.
    text.erase(text.size() > dropped ? text.size() - dropped : 0);
    return text;
}

// Gives the text to show now and may raise m_nCharCount on the way, which is why it is not const.
std::string CBarTime::FormatTime(double t)
{
    if (!std::isfinite(t))
        t = 0.0;
    // A clock has no fare, so taxi mode is ignored there, and also when there is no manager to ask
    // for the mode.
    const bool taxi =
        m_bTaxiMode && m_pDisplayMgr != nullptr && m_pDisplayMgr->GetMode() != CW_MODE_CLOCK;
    std::string text;
    if (taxi)
    {
        text = FormatTaxi(t);
    }
    else
    {
        // Blanks for the full character count, so the row normally keeps its length while
        // blinking. Fares do not reach this test and do not blink.
        if (InBlinkPhase(t))
            return std::string(static_cast<std::size_t>(std::clamp(m_nCharCount, 0, widestText)),
                               ' ');
        text = FormatClockTime(t);
        // The sign takes the place of a leading blank or zero if it can: "  0:05" becomes "- 0:05"
        // and "00:05" becomes "-0:05". In "0:05" the zero is the only digit before the colon, so
        // the sign is put in front and the text grows. Fares get their sign from printf.
        if (t < 0)
        {
            if (!text.empty() && (text[0] == '0' || text[0] == ' ') &&
                (text.size() < 2 || text[1] != ':'))
                text[0] = '-';
            else
                text.insert(text.begin(), '-');
        }
    }

    // The count grows and is not reduced again here. Ten hours in H:MM:SS need 8 characters
    // instead of 7; from then on 9:59:59 is padded to 8 too, so the row does not jump back. The
    // parent is told because the bar's width depends on the count.
    if (static_cast<int>(text.size()) > m_nCharCount)
    {
        m_nCharCount = static_cast<int>(text.size());
        if (m_pDisplayMgr != nullptr)
            m_pDisplayMgr->NotifyParent(CDisplayNotifyEvent::layoutChanged);
    }
    return text;
}

// Returns the bottom edge of the bar on every path, whether or not something was invalidated.
int CBarTime::UpdateDisplay(int x, int y, int width)
{
    const int bottom = y + BarHeight();
    // Copied before FormatTime's result replaces it, for the comparison below.
    const std::string previous = m_strText;
    const double t = GetBarTime();
    m_strText = FormatTime(t);

    CThreshold* active = m_pDisplayMgr != nullptr ? m_pDisplayMgr->GetThreshold() : nullptr;
    // New images can change the look of every cell, so the whole row is drawn again even if the
    // text is the same.
    if (TakeThreshold(active))
    {
        GenerateDigitBitmaps(active);
        Invalidate(x, y, x + width, bottom);
        return bottom;
    }
    // The row is centred, so a different length moves every character. Past this test both texts
    // have equal length, which the loop below relies on when it indexes them together.
    if (previous.size() != m_strText.size())
    {
        Invalidate(x, y, x + width, bottom);
        return bottom;
    }

    // Right-aligned in the character cells, the first differing cell and
    // everything right of it need drawing.
    const std::size_t cells = std::max<std::size_t>(
        static_cast<std::size_t>(std::max(m_nCharCount, 0)), m_strText.size());
    const std::size_t pad = cells - m_strText.size();
    std::size_t first = 0;
    while (first < m_strText.size() && previous[first] == m_strText[first])
        ++first;
    // Same text, nothing to draw.
    if (first == m_strText.size())
        return bottom;
    const int cellIndex = static_cast<int>(pad + first);
    // From "12:34" to "12:35" the first difference is cell 4. With cells 20 wide in a width of
    // 200, the row starts at 50, and only 130 to 150 is invalidated.
    const int textLeft = x + (width - m_nDigitWidth * static_cast<int>(cells)) / 2;
    Invalidate(textLeft + m_nDigitWidth * cellIndex, y,
               textLeft + m_nDigitWidth * static_cast<int>(cells), bottom);
    return bottom;
}

int CBarTime::Draw(QPainter* dc, int x, int y, int width, int height)
{
    if (dc == nullptr)
        return y + height;
    const bool transparent = IsTransparent() != 0;
    if (!transparent)
    {
        // The bar's own colour stands unless the threshold supplies another.
        std::uint32_t background = m_crBackground;
        if (m_bUseThresholdColors && m_pLastThreshold != nullptr)
            m_pLastThreshold->GetBackgroundColor(&background);
        dc->fillRect(QRect(x, y, width, height), ColorFromRef(background));
    }

    // Centred as if every character were m_nDigitWidth wide.
    int left = x + (width - m_nDigitWidth * static_cast<int>(m_strText.size())) / 2;
    const QPainter::CompositionMode mode = dc->compositionMode();
    for (const char ch : m_strText)
    {
        const std::size_t index = static_cast<std::size_t>(ImageIndexOf(ch));
        const QImage& image = m_digitImages[index];
        // Without an image the cell is left empty but still takes its width, so the characters
        // after it keep their places.
        if (image.isNull())
        {
            left += m_nDigitWidth;
            continue;
        }
        const QImage& mask = m_digitMasks[index];
        if (transparent && !mask.isNull())
        {
            // Keep the picture where the mask is white, then lay the
            // character's own pixels (black elsewhere) over it.
            dc->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
            dc->drawImage(left, y, mask);
            dc->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
            dc->drawImage(left, y, image);
            // Put back after each character, so that an image without a mask and the caller's
            // later drawing use the original mode.
            dc->setCompositionMode(mode);
        }
        else
        {
            dc->drawImage(left, y, image);
        }
        // Advances by the image's own logical width, not by the digit width: an image of 30 device
        // pixels at a ratio of 1.5 moves on by 20.
        left += static_cast<int>(std::lround(image.deviceIndependentSize().width()));
    }
    return y + height;
}

// The base class goes first, and both branches have to list the fields in the same order, since
// the archive holds no names to match them by.
void CBarTime::Serialize(CArchive& ar)
{
    CBar::Serialize(ar);
    if (ar.IsStoring())
    {
        // Integers and flags are written as 32 bits, whatever the size of the members.
        ar << barTimeSchema << static_cast<std::int32_t>(m_bBlinkOnNegative)
           << static_cast<std::int32_t>(m_bTaxiMode) << static_cast<std::int32_t>(m_bLeadingZeros)
           << static_cast<std::int32_t>(m_nCharCount) << static_cast<std::int32_t>(m_nFormat)
           << static_cast<std::int32_t>(m_nDecimalPlaces) << m_dTaxiRate
           << static_cast<std::int32_t>(m_nTaxiUnit) << static_cast<std::int32_t>(m_nTicksPerSecond)
           << static_cast<std::int32_t>(m_nDigitHeight) << static_cast<std::int32_t>(m_nDigitWidth)
           << m_crMask;
        return;
    }
    std::int32_t schema = 0;
    std::int32_t blinkOnNegative = 0;
    std::int32_t taxiMode = 0;
    std::int32_t leadingZeros = 0;
    std::int32_t charCount = 0;
    std::int32_t format = 0;
    std::int32_t decimalPlaces = 0;
    std::int32_t taxiUnit = 0;
    std::int32_t ticksPerSecond = 0;
    std::int32_t height = 0;
    std::int32_t width = 0;
    ar >> schema >> blinkOnNegative >> taxiMode >> leadingZeros >> charCount >> format >>
        decimalPlaces >> m_dTaxiRate >> taxiUnit >> ticksPerSecond >> height >> width >> m_crMask;
    // Taken over unchecked; the ranges are applied in Initialize.
    m_bBlinkOnNegative = blinkOnNegative;
    m_bTaxiMode = taxiMode;
    m_bLeadingZeros = leadingZeros;
    m_nCharCount = charCount;
    m_nFormat = format;
    m_nDecimalPlaces = decimalPlaces;
    m_nTaxiUnit = taxiUnit;
    m_nTicksPerSecond = ticksPerSecond;
    m_nDigitHeight = height;
    m_nDigitWidth = width;
}
