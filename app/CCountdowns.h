#pragma once

#include "DateTime.h"

#include <QRect>
#include <memory>
#include <string>

class CBarCaption;
class CBarTimeDigital;
class CDisplayMgr;
class CFrameHost;
class CItem;
class CItemView;
class CTimerWindow;
class QPainter;
class QWidget;

// The list window's countdowns to the next item's end: the large display at
// the top of the window (an "Ends ..." caption, the seven-segment time and
// the item's description), the timer window that stands in for the main
// window, and the alarm that sounds once per target. The view lays the
// display out and paints it through this.
class CCountdowns
{
public:
    CCountdowns(CItemView& view, CFrameHost& frame);
    ~CCountdowns();

    CCountdowns(const CCountdowns&) = delete;
    CCountdowns& operator=(const CCountdowns&) = delete;

    // Builds the large display and the child of the view that stands where
    // it is drawn, for screen readers.
    void CreateLargeDisplay();
    // The large time bar's digit geometry from a digit height; the digits
    // are drawn again and the view is laid out anew.
    void ApplyDigitHeight(int height);
    // Takes the time now: the display's digits and colours, and what screen
    // readers are told.
    void UpdateLargeDisplay();

    // Points the countdowns at the item's end, or with none at the next item
    // to end; a change of target arms the alarm.
    void SetCountdownTarget(CItem* item);
    CItem* GetCountdownTarget() const { return m_pCountdownTarget; }
    // Seconds left on the large display's countdown (zero or less once its
    // end has passed).
    double GetCountdownTime() const;
    // Sounds the alarm and tells of the item once it is armed, set to be
    // used and the countdown has reached the alarm time.
    void RunAlarm();
    bool IsAlarmArmed() const { return m_bAlarmArmed; }

    // Places the large display centred in a view of this width, the margin
    // from its top and at least the margin from its sides; its place, null
    // without the display.
    QRect PlaceLargeDisplay(int viewWidth, int margin);
    // Shows the screen readers' stand-in over the display's place, or hides
    // it for an empty one.
    void ShowDisplayArea(const QRect& place);
    // Draws the display and its sunken frame around the place.
    void DrawLargeDisplay(QPainter& painter, const QRect& place) const;

    // Opens the timer window in the main window's place, or closes it and
    // shows the main window again.
    void ToggleTimerWindow();
    bool IsTimerWindowOpen() const { return m_timerWindow != nullptr; }
    // The timer window goes, keeping its position when asked to.
    void CloseTimerWindow(bool keepPosition);

    CTimerWindow* TimerWindow() const { return m_timerWindow.get(); }
    CDisplayMgr* LargeDisplay() const { return m_display.get(); }
    CBarCaption* UpperCaption() const { return m_pUpperCaption; }
    CBarTimeDigital* LargeTimeBar() const { return m_pTimeBar; }
    CBarCaption* LowerCaption() const { return m_pLowerCaption; }
    // Stands where the large display is drawn, for screen readers: its
    // accessible value is the display's text.
    QWidget* DisplayArea() const { return m_displayArea; }

    // The large display's "Ends ..." caption of an end time in local time.
    static std::string EndsCaption(const DateTime& end);

private:
    CItemView& m_view;
    CFrameHost& m_frame;
    // The target is only ever compared, never followed: it may be an item
    // that was deleted just before a rebuild.
    CItem* m_pCountdownTarget = nullptr;
    bool m_bAlarmArmed = false;
    // The bars are owned by the display.
    std::unique_ptr<CDisplayMgr> m_display;
    CBarCaption* m_pUpperCaption = nullptr;
    CBarTimeDigital* m_pTimeBar = nullptr;
    CBarCaption* m_pLowerCaption = nullptr;
    QWidget* m_displayArea = nullptr;
    std::unique_ptr<CTimerWindow> m_timerWindow;
    std::string m_strWebSite;
};
