#pragma once

#include "Kivo5DisplayExport.h"

#include <QEvent>

class CDisplayMgr;

// The notification a display sends its host window, synchronously: the code
// says what the user asked for or that the layout changed.
class KIVO5DISPLAY_EXPORT CDisplayNotifyEvent : public QEvent
{
public:
    // Start, stop, lap, reset, snapshot; the four modes; analog hands; layout.
    enum Code : int
    {
        start = 0,
        stop = 1,
        lap = 2,
        reset = 3,
        snapshot = 4,
        clockMode = 5,
        stopwatchMode = 6,
        timerMode = 7,
        countdownMode = 8,
        handsChanged = 9,
        layoutChanged = 10
    };

    static constexpr QEvent::Type eventType = static_cast<QEvent::Type>(QEvent::User + 1);

    CDisplayNotifyEvent(int code, CDisplayMgr* manager)
        : QEvent(eventType), m_nCode(code), m_pDisplayMgr(manager)
    {
    }

    int GetCode() const { return m_nCode; }
    CDisplayMgr* GetDisplayMgr() const { return m_pDisplayMgr; }

private:
    int m_nCode;
    CDisplayMgr* m_pDisplayMgr;
};
