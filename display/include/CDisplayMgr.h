#pragma once

#include "Kivo5DisplayExport.h"

#include "CBackground.h"
#include "CBar.h"
#include "CDisplayProfile.h"
#include "CHardwareTrigger.h"
#include "CThreshold.h"
#include "ClockWorks.h"
#include "DateTime.h"

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CArchive;
class CIODevice;
class CIODeviceManager;
class QPainter;

// The one object a host needs for a timer display: a stack of bars over a
// background, driven by its timing engine and coloured by its thresholds.
// The host initializes it with its window, adds bars, asks for the size,
// calls UpdateDisplay on every timer tick and Draw when painting, and hears
// of user actions through CDisplayNotifyEvent sent to its window.
//
// Everything runs on the host's user-interface thread.
class KIVO5DISPLAY_EXPORT CDisplayMgr
{
public:
    CDisplayMgr();
    virtual ~CDisplayMgr();
    CDisplayMgr(const CDisplayMgr&) = delete;
    CDisplayMgr& operator=(const CDisplayMgr&) = delete;

    // Sets the profile of the host's code (the window gives the screen's
    // resolution), keeps the window and starts the engine. Call it first.
    void Initialize(QWidget* parent, int profileCode);
    const CDisplayProfile& GetProfile() const { return m_profile; }
    QWidget* GetParent() const { return m_pParent; }

    // The engine's mode: CW_MODE_CLOCK, _STOPWATCH, _TIMER or _COUNTDOWN.
    void SetMode(int mode);
    int GetMode() const;

    // The most bars a display holds: each makes pictures of its own, and a
    // display file is read only this far, so no more can be added either.
    static constexpr int maxBarCount = 16;

    // Creates a bar of the type, initializes it and puts it at the bottom;
    // null (and nothing added) for a type this library cannot make, or when
    // the display already holds maxBarCount bars.
    CBar* AddBar(int type);
    // Appends a bar made elsewhere (a display file), already initialized.
    CBar* AppendBar(std::unique_ptr<CBar> bar);
    // Removes and deletes the bar; false when it is not one of this display's.
    bool DeleteBar(CBar* bar);
    // Moves the bar at one place of the list to another; false when either
    // place is outside the list.
    bool MoveBar(int from, int to);
    // The bars from top to bottom, hidden ones included.
    int GetBarCount() const { return static_cast<int>(m_bars.size()); }
    CBar* GetBar(int index) const;

    // The end of the countdown.
    void SetCountdownTime(const DateTime& end);

    void SetDisplayPosition(int x, int y);
    // (x, y) to (x + width, y + height) in the host window.
    QRect GetDisplayArea() const;

    // The threshold chosen by the last update, or null.
    CThreshold* GetThreshold() const { return m_pActiveThreshold; }
    void SetInvisible(int invisible);
    CBackground& GetBackground() { return m_background; }

    // Shows the text in every remote message bar.
    void SetRemoteMessage(const std::string& text, std::uint32_t textColor,
                          std::uint32_t backgroundColor);

    // Byte index (0-3) of the engine's output mask and values.
    void SetOutputBits(int index, std::uint8_t unchangedMask, std::uint8_t values);
    void GetOutputBits(int index, std::uint8_t* unchangedMask, std::uint8_t* values) const;
    // Bits 0 to 7, "x" for unchanged, else "1" or "0", a "-" before bit 4.
    static std::string GetOutputString(std::uint8_t unchangedMask, std::uint8_t values);

    // The engine's operations, passed on.
    bool Start();
    bool Stop();
    bool Lap();
    bool Reset();
    bool IsRunning() const;
    bool IsLapping() const;
    void SetTime();
    double GetTime();
    static void ParseTime(double t, TIMEDATA* out);
    CClockWorks& GetClockWorks() { return m_clockWorks; }

    // The time read by the last update; in clock mode plus the offset in hours.
    double GetDisplayTime(int offsetHours) const;
    // Style 1 "[D ]HH:MM:SS.mmm", style 2 from the first unit that is not
    // zero; other styles give an empty text.
    static std::string GetFormattedTime(double t, int style);
    // What the display shows as text, for a screen reader: the visible
    // caption and time bars top to bottom (the time as last drawn), joined
    // by ", ". Windows-1252 bytes.
    std::string GetAccessibleText();

    // Sizes the visible bars, makes the offscreen image of the display's size
    // and returns that size. The painter (or the screen when null) gives the
    // font metrics.
    QSize GetDisplaySize(QPainter* dc);
    // The y of the bar within the display; -1 when it is hidden or not here.
    int GetBarYPosition(const CBar* bar) const;
    // The background, then each visible bar from the top.
    void DrawToBitmap(QPainter* dc, int x, int y, int width, int height);
    // Draws into the offscreen image and copies it at the display position.
    void Draw(QPainter* dc);
    void FreeBitmap();
    // The offscreen image as the last Draw left it.
    const QImage& GetBitmap() const { return m_bitmap; }

    // Device pixels per logical pixel of the window the display is drawn in
    // (2 on a screen scaled to 200 %). The offscreen image and the bars'
    // images are made at that resolution, so they are as sharp as at 1;
    // sizes and positions stay logical pixels. Taken from the window at
    // Initialize and from the painter's device at each Draw.
    double GetDevicePixelRatio() const { return m_dDevicePixelRatio; }
    void SetDevicePixelRatio(double ratio);

    // Once per host timer tick: reads the time, acts on a new threshold and
    // lets the visible bars invalidate what changed. Draws nothing.
    void UpdateDisplay();

    // The visible bar under a point of the host window, or null.
    CBar* GetClickedBar(const QPoint& point) const;
    // The host's mouse events, in its window's coordinates. Down presses a
    // control button or takes a scoreboard click (1); up releases the
    // pressed button (1 when it acted) or takes a scoreboard click, and every
    // other button bar lets go of its pressed button.
    int MouseDown(const QPoint& point);
    int MouseUp(const QPoint& point);
    // Opens Configure on a bar away from its buttons and contestants (1).
    int MouseDoubleClick(const QPoint& point);
    // The properties of the bar under the point; 0 outside the bars.
    int DoProperties(const QPoint& point);
    // Every control buttons bar but the one given cancels its pressed button.
    void ButtonBarMouseUp(const CBar* clicked);
    // The display's property sheet, modal; true once it has closed.
    virtual bool Configure();
    // Adds delta to the contestant's (0-3) score on the first scoreboard and
    // returns the new score; 0 when there is no scoreboard.
    int BumpScore(int contestant, int delta);
    // 1 when the control button (0 Start, 1 Stop, 2 Lap, 3 Reset, others) may
    // be pressed now.
    int GetButtonState(int button);

    // A device input went down or up. Mapped inputs become start, stop, lap,
    // reset or snapshot requests to the host; the others are offered to the
    // bars. Down returns 1, up 0 (also without the hardware input feature).
    int DoJoystickDown(CIODevice* device, int input);
    int DoJoystickUp(CIODevice* device, int input);

    // The whole display in a file: bars, the display's own settings,
    // background, engine, hardware map and thresholds. Save replaces the
    // file only once the new one is completely on disk; on failure it says
    // so and returns false. Load appends to this display (hosts load into an
    // empty one); false when the file cannot be opened, and a damaged file
    // throws CArchiveException, the bars read until then staying here.
    bool Save(const char* path);
    // Save, giving the bytes handed to the writer.
    bool Save(const char* path, std::string* savedBytes);
    bool Load(const char* path);
    // The bytes of a display file, to or from an archive (Load's rules).
    void WriteDisplay(CArchive& ar);
    void ReadDisplay(CArchive& ar);
    // The display's own settings record of the file.
    void Serialize(CArchive& ar);

    // Sends the code to the host window and returns when it has handled it.
    void NotifyParent(int code);
    // Asks the host window to repaint a rectangle of its own coordinates.
    virtual void InvalidateRect(const QRect& rect);
    // Called as the threshold list deletes a threshold.
    void ForgetThreshold(const CThreshold* threshold);

    // Public data, set by the host or by the property pages.
    CThresholdArray m_arThresholds;
    int m_nMinDisplayWidth = 40;
    std::string m_strSettingsKey;
    CIODeviceManager* m_pIODeviceManager = nullptr;
    CHardwareTriggerList m_hardwareMap;
    int m_nStartStopMode = 0; // 0 press to start and stop; 1 release to stop
    int m_bStartOnLap = 0;
    std::string m_strDisplayName;
    std::string m_strButtonDownSound;
    std::string m_strButtonUpSound;
    int m_nReserved = 0;

private:
    // The offscreen image for the display's size at the device pixel ratio.
    void MakeBitmap();
    CThreshold* FindActiveThreshold(double t) const;
    void ActivateThreshold(CThreshold* threshold);

    std::vector<std::unique_ptr<CBar>> m_bars;
    CDisplayProfile m_profile;
    QPointer<QWidget> m_pParent;
    QImage m_bitmap;
    double m_dDevicePixelRatio = 1.0;
    CBackground m_background;
    CClockWorks m_clockWorks;
    CThreshold* m_pActiveThreshold = nullptr;
    int m_nDisplayX = 0;
    int m_nDisplayY = 0;
    int m_nDisplayHeight = 0;
    int m_nDisplayWidth = 0;
    double m_dLastTime = 0.0;
};
