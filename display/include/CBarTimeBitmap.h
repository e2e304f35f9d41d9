#pragma once

#include "Kivo5DisplayExport.h"

#include "CBarTime.h"

#include <QImage>
#include <array>
#include <string>

// The time drawn from digit pictures: the library's own seven-segment
// pictures, or 14 equal cells ('0'-'9', ':', '.', '-', ' ') cut from a
// bitmap file. Pixels of the mask colour are see-through when the bar is
// transparent.
class KIVO5DISPLAY_EXPORT CBarTimeBitmap : public CBarTime
{
public:
    static const CClassRecord classRecord; // "CBarTimeBitmap", schema 1
    static CSerializable* CreateObject();

    CBarTimeBitmap();

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    // The time bar's step, then the pictures.
    void Initialize(CDisplayMgr* manager) override;
    // The pictures as loaded, with masks of the mask colour when the bar
    // (or the active threshold it follows) is transparent.
    void GenerateDigitBitmaps(CThreshold* active) override;
    // The built-in pictures are made again at the new resolution.
    void DevicePixelRatioChanged() override;
    // Reads the pictures again: the built-in ones, or the file's cells. A
    // file that cannot be read is reported and the built-in pictures
    // are used from then on.
    void LoadDigitBitmaps();

    std::string m_strDigitBitmapFile;
    int m_bUseInternalDigitBitmaps = 1;

private:
    bool LoadFromFile();

    std::array<QImage, imageCount> m_pictures;
    bool m_bBuiltInPictures = false;
};
