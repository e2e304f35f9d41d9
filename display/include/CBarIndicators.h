#pragma once

#include "Kivo5DisplayExport.h"

#include "CBar.h"

#include <QRect>
#include <QString>
#include <string>
#include <vector>

// A row of indicator lamps: the time, AM and PM, the lap state and, for hosts
// with the logging feature, the log items. A lamp that is on shows in the
// bright colour, one that is off in the dim colour, or not at all when
// transparent dim is set.
class KIVO5DISPLAY_EXPORT CBarIndicators : public CBar
{
public:
    static const CClassRecord classRecord; // "CBarIndicators", schema 1
    static CSerializable* CreateObject();

    CBarIndicators();

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    int UpdateDisplay(int x, int y, int width) override;
    QSize GetSize(QPainter* dc) override;
    int Draw(QPainter* dc, int x, int y, int width, int height) override;

    // One lamp as it reads now.
    struct Lamp
    {
        std::string text;
        bool active = false;
        bool operator==(const Lamp&) const = default;
    };
    // The lamps the flags select, left to right.
    std::vector<Lamp> GetLamps() const;
    // "%d:%02d:%02d" of the display time; in clock mode on the 12-hour dial
    // unless the bar shows 24 hours.
    std::string FormatTime() const;

    int m_bAmPm = 1;
    int m_bCurrentUser = 0;
    int m_bLap = 1;
    int m_bLog = 0;
    int m_bLogAccount = 0;
    int m_bLogCost = 0;
    int m_bLogTime = 0;
    int m_bTime = 1;
    int m_bTimeLoggedToday = 0;
    int m_bTotalAccountUnbilledLogCost = 0;
    int m_bTotalAccountLogTime = 0;
    int m_bTransparentDim = 0;

private:
    // The widest text a lamp can show, which sets its width.
    std::vector<QString> LampTemplates() const;
    // The lamps' boxes for a bar of this width at (x, y).
    std::vector<QRect> LayOut(int x, int y, int width, int height) const;

    std::vector<Lamp> m_shown;
    std::vector<int> m_lampWidths;
};
