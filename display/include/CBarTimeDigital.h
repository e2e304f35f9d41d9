#pragma once

#include "Kivo5DisplayExport.h"

#include "CBarTime.h"

#include <QImage>
#include <cstdint>

// The time as seven-segment digits drawn in any size from the cell (digit
// height and width), segment weight, border and gap. Unlit segments stay
// visible in the dim colour.
class KIVO5DISPLAY_EXPORT CBarTimeDigital : public CBarTime
{
public:
    static const CClassRecord classRecord; // "CBarTimeDigital", schema 1
    static CSerializable* CreateObject();

    CBarTimeDigital();

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    // The time bar's step, then images in the bar's own colours.
    void Initialize(CDisplayMgr* manager) override;
    // Images for the current geometry in the bar's colours, or the active
    // threshold's where the bar follows it and the threshold sets them.
    void GenerateDigitBitmaps(CThreshold* active) override;
    // One digit-width by digit-height image of the character; null when it
    // cannot be made. The painter, when given, is only a hint of the device.
    QImage CreateDigitBitmap(QPainter* dc, char ch, std::uint32_t lit, std::uint32_t unlit,
                             std::uint32_t background) const;

    // The geometry a new bar starts with, which its page's "Defaults" brings back.
    static constexpr int defaultDigitHeight = 31;
    static constexpr int defaultDigitWidth = 18;
    static constexpr int defaultBorder = 2;
    static constexpr int defaultSegmentWeight = 3;
    static constexpr int defaultSegmentGap = 1;

    int m_nSegmentWeight = defaultSegmentWeight; // thickness of a segment; dots are twice as wide
    int m_nBorder = defaultBorder;               // margin between the cell edge and the segments
    int m_nSegmentGap = defaultSegmentGap;       // gap between neighbouring segments at the corners
};
