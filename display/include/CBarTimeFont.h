#pragma once

#include "Kivo5DisplayExport.h"

#include "CBarTime.h"

#include <QImage>
#include <QSize>
#include <cstdint>

// The time in the bar's font: each of the 14 characters is rendered once
// into a cell as wide as the widest digit and as tall as the font, and the
// text is drawn from those images like the seven-segment bar's.
class KIVO5DISPLAY_EXPORT CBarTimeFont : public CBarTime
{
public:
    static const CClassRecord classRecord; // "CBarTimeFont", schema 1
    static CSerializable* CreateObject();
    // The font a new bar starts with, in points.
    static constexpr double defaultPointSize = 20.5;

    CBarTimeFont();

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    // The bar's step (the font is made there), then the images.
    void Initialize(CDisplayMgr* manager) override;
    // The cell of the current font times the character count.
    QSize GetSize(QPainter* dc) override;
    // Renders the 14 images in the bright colour on the background, or the
    // active threshold's colours where the bar follows it.
    void GenerateDigitBitmaps(CThreshold* active) override;

    // The widest and the tallest of the digits '0'-'9' in the bar's font.
    QSize MeasureCell() const;
};
