#pragma once

#include "Kivo5DisplayExport.h"

#include "CBarTime.h"

#include <QFont>
#include <QImage>
#include <cstdint>

// The time on a clock face: face, 60 hash marks, hour numbers, border, a
// small dial for the fraction of a second, and a hand for each unit the
// format shows. The bar is diameter by diameter, the face centred in it.
class KIVO5DISPLAY_EXPORT CBarTimeAnalog : public CBarTime
{
public:
    static const CClassRecord classRecord; // "CBarTimeAnalog", schema 1
    static CSerializable* CreateObject();

    // One hand: width in pixels, length in percent of the face's radius.
    struct Hand
    {
        int nWidth;
        int nLength;
        std::uint32_t crColor;
    };

    CBarTimeAnalog();

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    // The time bar's step, then the diameter capped at the profile's size.
    void Initialize(CDisplayMgr* manager) override;
    // Diameter by diameter.
    QSize GetSize(QPainter* dc) override;
    // Reads the time, remembers the active threshold and invalidates the
    // whole bar: every hand may have moved.
    int UpdateDisplay(int x, int y, int width) override;
    int Draw(QPainter* dc, int x, int y, int width, int height) override;

    // Clockwise from 12 o'clock, in degrees, for a time in seconds in the
    // display's mode.
    double GetHourAngle(double t) const;
    static double GetMinuteAngle(double t);
    static double GetSecondAngle(double t);
    // The time the last update read.
    double GetShownTime() const { return m_dTime; }

    int m_nDiameter = 150;
    int m_bFace = 1;   // filled in the background colour
    int m_bBorder = 1; // circle in the dim colour
    int m_bHashmarks = 1;
    std::uint32_t m_crHashmarks = 0;
    int m_bNumbers = 1; // in the bright colour and the bar's font
    int m_bDial = 1;    // fraction of a second, when the format has one
    std::uint32_t m_crDial = 12632256;
    Hand m_hour{3, 50, 255};
    Hand m_minute{2, 70, 0};
    Hand m_second{1, 80, 0};

private:
    // What the still part of the face (everything but the hands) is drawn
    // from; the face is drawn again only when one of these changes.
    struct FaceKey
    {
        int nDiameter = 0;
        int bFace = 0;
        int bHashmarks = 0;
        int bNumbers = 0;
        int bBorder = 0;
        int bDial = 0;
        std::uint32_t crFace = 0;
        std::uint32_t crNumbers = 0;
        std::uint32_t crBorder = 0;
        std::uint32_t crHashmarks = 0;
        std::uint32_t crDial = 0;
        QFont font;
        // The display's device pixel ratio: the face is made at device size.
        double dRatio = 1.0;
        bool operator==(const FaceKey&) const = default;
    };
    // The face, diameter by diameter, see-through outside the circle.
    static QImage PaintFace(const FaceKey& key);

    double m_dTime = 0.0;
    FaceKey m_faceKey;
    QImage m_face;
};
