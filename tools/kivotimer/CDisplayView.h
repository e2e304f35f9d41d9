#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <functional>

class CDisplayMgr;
class QPainter;

// The widget a display lives in: it paints the display centred in itself on
// the display's background colour (black round a picture), passes the display's notifications and
// mouse clicks on and asks for the display's size as its own. Fitted (full screen), the display is
// drawn at the scale that fills the view as far as its proportions allow,
// at the screen's resolution.
class CDisplayView : public QWidget
{
public:
    explicit CDisplayView(QWidget* parent = nullptr);

    // The display to show (null: none); its size as GetDisplaySize gave it.
    void SetDisplay(CDisplayMgr* display, QSize size);
    void SetFitted(bool fitted);
    bool IsFitted() const { return m_bFitted; }
    // The most room the view may take in a window (the screen's, less the
    // window's frame and menus): a display larger than that is drawn smaller
    // to fit. Empty: no limit.
    void SetRoom(QSize room);
    // Called with each notification code the display sends.
    void SetNotifyHandler(std::function<void(int)> handler) { m_onNotify = std::move(handler); }
    // Called after a double click opened the display's properties.
    void SetAfterPropertiesHandler(std::function<void()> handler)
    {
        m_onAfterProperties = std::move(handler);
    }

    // A rectangle of the display's own coordinates that changed.
    void InvalidateDisplayRect(const QRect& rect);
    // Fitted, hides the mouse pointer until it moves (what the idle timer
    // does once the pointer has been still a while).
    void HideIdleCursor();

    // Where the display appears in the view.
    QRect TargetRect() const;

    // The display's own size, as GetDisplaySize gave it.
    QSize DisplaySize() const { return m_displaySize; }
    // The display's size, or less when it has not the room.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Clicks go to the display (control buttons, scoreboard); a double
    // click elsewhere on a bar opens its properties.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void PlaceDisplay();
    // The colour painted round the display.
    QColor SurroundColour() const;
    // Fitted: draws what lies under the dirty part of the target.
    void PaintFitted(QPainter& painter, const QRect& target, const QRect& dirty);
    QPoint ToDisplay(const QPointF& point) const;
    // Full screen, or in a window too small for it: the display is drawn
    // at another scale than its own.
    bool IsScaled() const;
    bool HasRoomForDisplay() const;

    CDisplayMgr* m_display = nullptr;
    QSize m_displaySize;
    bool m_bFitted = false;
    QSize m_room;
    // Fitted: the display is drawn here at the screen's resolution, then
    // copied into the view pixel for pixel.
    QImage m_frame;
    QTimer m_idleCursor;
    std::function<void(int)> m_onNotify;
    std::function<void()> m_onAfterProperties;
};
