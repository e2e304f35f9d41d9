#pragma once

#include "DateTime.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class CBarCaption;
class CBarTimeDigital;
class CDisplayMgr;

// The small always-on-top window that stands in for the main window: the
// time left to the next ending over a scrolling caption, advanced by its own
// 5-millisecond timer. Closing it (close box or Escape) stores its position
// and hands the Timer Window command back to the main window, which deletes
// it.
class CTimerWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int periodMs = 5;
    static constexpr int defaultLeft = 100;
    static constexpr int defaultTop = 100;
    static constexpr const char* positionName = "TimerPosition";

    // Builds the display, places the window at its stored position and shows
    // it. onClose is called (queued) when the user closes the window; onPaste
    // when the user presses the paste key here, where the hidden main
    // window's key cannot be reached.
    explicit CTimerWindow(std::function<void()> onClose, std::function<void()> onPaste = {});
    ~CTimerWindow() override;

    CTimerWindow(const CTimerWindow&) = delete;
    CTimerWindow& operator=(const CTimerWindow&) = delete;

    void SetCountdownTime(const DateTime& end);
    // Windows-1252 text.
    void SetCaption(const std::string& text);

    CDisplayMgr& Display() { return *m_display; }
    CBarTimeDigital* TimeBar() const { return m_pTime; }
    CBarCaption* CaptionBar() const { return m_pCaption; }
    // One step of the window's timer.
    void OnTimer();
    // Stores the position and asks for the window to be closed.
    void CloseByUser();
    // The window's rectangle as TimerPosition (screen coordinates).
    void StorePosition() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<CDisplayMgr> m_display;
    CBarTimeDigital* m_pTime = nullptr;
    CBarCaption* m_pCaption = nullptr;
    QTimer m_timer;
    std::function<void()> m_onClose;
    std::function<void()> m_onPaste;
    bool m_bClosing = false;
    std::string m_strAccessibleText;
};
