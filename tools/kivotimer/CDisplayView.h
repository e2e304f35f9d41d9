#pragma once

#include <QSize>
#include <QWidget>
#include <functional>

class CDisplayMgr;

// The widget a display lives in: it paints the display centred in itself on
// black, passes the display's notifications on and asks for the display's
// size as its own.
class CDisplayView : public QWidget
{
public:
    explicit CDisplayView(QWidget* parent = nullptr);

    // The display to show (null: none); its size as GetDisplaySize gave it.
    void SetDisplay(CDisplayMgr* display, QSize size);
    // Called with each notification code the display sends.
    void SetNotifyHandler(std::function<void(int)> handler) { m_onNotify = std::move(handler); }
    // Called after a double click opened the display's properties.
    void SetAfterPropertiesHandler(std::function<void()> handler)
    {
        m_onAfterProperties = std::move(handler);
    }

    QSize sizeHint() const override { return m_displaySize; }
    QSize minimumSizeHint() const override { return m_displaySize; }
    // The view as it is painted now.
    QImage Render();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Clicks go to the display (control buttons, scoreboard); a double
    // click elsewhere on a bar opens its properties.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void PlaceDisplay();

    CDisplayMgr* m_display = nullptr;
    QSize m_displaySize;
    std::function<void(int)> m_onNotify;
    std::function<void()> m_onAfterProperties;
};
