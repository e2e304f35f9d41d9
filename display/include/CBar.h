#pragma once

#include "Kivo5DisplayExport.h"

#include "CSerializable.h"
#include "DateTime.h"
#include "LogFont.h"

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <cstdint>
#include <optional>
#include <string>

class CArchive;
class CDisplayMgr;
class CIODevice;
class CThreshold;
class QPainter;

// Bar type codes, stored in each bar.
enum BarType : int
{
    barTimeDigital = 0,
    barTimeAnalog = 1,
    barTimeFont = 2,
    barTimeBitmap = 3,
    barCaption = 4,
    barDayDate = 5,
    barIndicators = 6,
    barButtons = 7,
    barScoreboard = 8,
    barMessage = 9,
    barUndefined = 10
};

// The name a bar type is listed by; "Undefined" for codes outside the table.
KIVO5DISPLAY_EXPORT const char* GetBarTypeName(int type);

// One horizontal strip of a display. The display manager sizes, updates and
// draws its bars through these virtual operations; each bar invalidates only
// what it changed in the host window. Colours are 0x00BBGGRR.
class KIVO5DISPLAY_EXPORT CBar : public CSerializable
{
public:
    static const CClassRecord classRecord; // "CBar", schema 1
    static CSerializable* CreateObject();

    CBar();
    ~CBar() override;
    CBar(const CBar&) = delete;
    CBar& operator=(const CBar&) = delete;

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    // Hardware input offered to the bar; non-zero when it took it.
    virtual int DoJoystickUp(CIODevice* device, int input);
    virtual int DoJoystickDown(CIODevice* device, int input);
    // Once per display update at the bar's place; invalidates what changed
    // and returns the y below the bar.
    virtual int UpdateDisplay(int x, int y, int width);
    // Called once the bar belongs to a display manager.
    virtual void Initialize(CDisplayMgr* manager);
    // Opens the bar's property sheet, the one its kind of bar has, and returns
    // 1 once it has closed; 0 when there is nothing to configure.
    virtual int DoProperties();
    // The bar's size in the painter's device (or the screen when null), kept
    // as the bar's size.
    virtual QSize GetSize(QPainter* dc);
    // Draws the bar at (x, y), width wide and height high (its own height);
    // returns the y below it.
    virtual int Draw(QPainter* dc, int x, int y, int width, int height);
    // The manager is deleting this threshold; the bar must not use it again.
    virtual void ForgetThreshold(const CThreshold* threshold);
    // The display's device pixel ratio changed: what the bar keeps made at
    // device size is made again.
    virtual void DevicePixelRatioChanged();
    // Device pixels per logical pixel of the bar's display (1 without one).
    double GetDevicePixelRatio() const;

    // Replaces the font description (null keeps the stored one) and makes
    // the font again.
    void SetFont(const LogFont* font);
    const LogFont& GetLogFont() const { return m_logFont; }
    // The bar's font (made from the description when the bar has none yet).
    QFont GetFont() const;

    // The active threshold's transparent bit while the bar follows it, else
    // the bar's own flag.
    int IsTransparent() const;
    // Now, plus the clock offset in hours.
    DateTime GetCurrentDateTime() const;
    // The display's time at the bar's clock offset. In clock mode it is the
    // time of day there: an offset that crosses midnight wraps round the day
    // instead of giving 25 o'clock or a negative time.
    double GetBarTime() const;
    // The host profile's limits (the defaults without a manager).
    int GetMaxDigitHeight() const;
    int GetMaxDigitWidth() const;
    int GetMaxFontPitch() const;
    int GetMaxAnalogSize() const;

    int GetType() const { return m_nType; }
    CDisplayMgr* GetDisplayMgr() const { return m_pDisplayMgr; }
    const std::string& GetText() const { return m_strText; }
    CThreshold* GetLastThreshold() const { return m_pLastThreshold; }
    // The size found by the last GetSize (-1 before the first).
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

    int m_nClockOffset = 0; // hours added in clock mode
    int m_bUseThresholdColors = 0;
    int m_bVisible = 1;
    int m_b24Hour = 0;
    std::uint32_t m_crBackground = 0;
    std::uint32_t m_crBright = 255;
    std::uint32_t m_crDim = 64;
    int m_bTransparent = 0;

protected:
    explicit CBar(int type);
    // Asks the host window to repaint the rectangle (left, top, right, bottom).
    void Invalidate(int left, int top, int right, int bottom) const;
    // Asks the host window to repaint the whole bar where the display shows
    // it (outside an update, as after a click).
    void InvalidateBar() const;
    // The font's text height in the painter's device.
    int GetTextHeight(QPainter* dc) const;
    // The font's metrics in the painter's device (the screen when null).
    QFontMetrics GetFontMetrics(QPainter* dc) const;
    // True when the threshold differs from the one the bar reacted to last
    // (or that one was deleted); then it becomes the last one.
    bool TakeThreshold(CThreshold* active);
    int BarHeight() const { return m_nHeight > 0 ? m_nHeight : 0; }

    CThreshold* m_pLastThreshold = nullptr;
    std::string m_strText;
    std::optional<QFont> m_font;
    int m_nWidth = -1;
    int m_nHeight = -1;
    LogFont m_logFont;
    int m_nType = barUndefined;
    CDisplayMgr* m_pDisplayMgr = nullptr;

private:
    // The last threshold was deleted; the next one seen counts as a change
    // even when it is none.
    bool m_bThresholdForgotten = false;
};
