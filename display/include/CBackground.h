#pragma once

#include "Kivo5DisplayExport.h"

#include "CSerializable.h"

#include <QImage>
#include <cstdint>
#include <string>

class CArchive;
class QPainter;

// What a display shows behind its bars: a colour, optionally a bitmap file
// tiled, stretched or centred on it. An invisible background paints the
// colour the host treats as see-through.
class KIVO5DISPLAY_EXPORT CBackground : public CSerializable
{
public:
    static const CClassRecord classRecord; // "CBackground", schema 1
    static CSerializable* CreateObject();

    enum Mode : int
    {
        modeNone = 0,
        modeTile = 1,
        modeStretch = 2,
        modeCenter = 3
    };
    // The host's see-through colour (magenta).
    static constexpr std::uint32_t invisibleColor = 0x00FF00FF;

    CBackground() = default;

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    // Reading loads the bitmap of the stored path.
    void Serialize(CArchive& ar) override;

    void Draw(QPainter* dc, int x, int y, int width, int height) const;
    // Loads the bitmap of m_strBitmapPath; an empty path or a file that
    // cannot be read leaves none.
    void LoadBitmap();
    const QImage& GetBitmap() const { return m_bitmap; }

    int m_bTransparent = 0;
    int m_bInvisible = 0;
    std::string m_strBitmapPath;
    int m_nMode = modeNone;
    std::uint32_t m_crColor = 0;

private:
    QImage m_bitmap;
};
