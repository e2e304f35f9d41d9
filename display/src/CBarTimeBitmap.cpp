#include "CBarTimeBitmap.h"

#include "BuiltInDigits.h"
#include "CArchive.h"
#include "CPrompter.h"
#include "CThreshold.h"
#include "Cp1252.h"

#include <QCoreApplication>
#include <algorithm>

// Objects of this class have been stored in one layout only: schema 1.
const CClassRecord CBarTimeBitmap::classRecord{
    "CBarTimeBitmap", 1, false, &CBarTimeBitmap::CreateObject, &CBarTime::classRecord};

namespace
{
const CClassRegistration registration(CBarTimeBitmap::classRecord);
constexpr std::int32_t bitmapSchema = 1;
} // namespace

CSerializable* CBarTimeBitmap::CreateObject()
{
    return new CBarTimeBitmap;
}

CBarTimeBitmap::CBarTimeBitmap() : CBarTime(barTimeBitmap)
{
    m_nDigitWidth = builtInDigitWidth;
    m_nDigitHeight = builtInDigitHeight;
}

void CBarTimeBitmap::Initialize(CDisplayMgr* manager)
{
    CBarTime::Initialize(manager);
    LoadDigitBitmaps();
}

void CBarTimeBitmap::LoadDigitBitmaps()
{
    // The order matters: LoadFromFile, which prompts on failure, runs only when a file is wanted
    // and named.
    m_bBuiltInPictures =
        m_bUseInternalDigitBitmaps || m_strDigitBitmapFile.empty() || !LoadFromFile();
    if (m_bBuiltInPictures)
        m_pictures = MakeBuiltInDigits(GetDevicePixelRatio());
    // Logical pixels: the built-in pictures are made at the device's ratio.
    const QSize size = m_pictures[0].deviceIndependentSize().toSize();
    // The first picture sets the size for all of them, so they must be equally large.
    m_nDigitWidth = size.width();
    m_nDigitHeight = size.height();
    GenerateDigitBitmaps(m_pLastThreshold);
}

void CBarTimeBitmap::DevicePixelRatioChanged()
{
    // Pictures from a file have only the pixels the file has.
    if (m_bBuiltInPictures)
        m_pictures = MakeBuiltInDigits(GetDevicePixelRatio());
    // Called last, so that the base class finds the new pictures in place.
    CBarTime::DevicePixelRatioChanged();
}

bool CBarTimeBitmap::LoadFromFile()
{
    QImage strip;
    const bool loaded = strip.load(FromCp1252(m_strDigitBitmapFile), "BMP");
    const int cellWidth = loaded ? strip.width() / imageCount : 0;
    if (cellWidth <= 0 || strip.height() <= 0)
    {
        // The built-in pictures stand in for now; the stored choice stays, so
        // that a file missing for a while is used again once it is back.
        //: %1 is the bitmap file
        Prompt(ToCp1252(QCoreApplication::translate(
                            "CBarTimeBitmap",
                            "Unable to load digit bitmaps from %1, using default digit bitmaps.")
                            .arg(FromCp1252(m_strDigitBitmapFile))));
        return false;
    }
    strip = strip.convertToFormat(QImage::Format_RGB32);
    const int width = std::min(cellWidth, GetMaxDigitWidth());
    const int height = std::min(strip.height(), GetMaxDigitHeight());
    for (int i = 0; i < imageCount; ++i)
        m_pictures[static_cast<std::size_t>(i)] = strip.copy(i * cellWidth, 0, width, height);
    return true;
}

void CBarTimeBitmap::GenerateDigitBitmaps(CThreshold* active)
{
    FreeDigitImages();
    bool transparent = m_bTransparent != 0;
    // A threshold can only change transparency here, as the pictures bring their own colours.
    if (active != nullptr && m_bUseThresholdColors)
        transparent = active->IsTransparent() != 0;
    m_digitImages = m_pictures;
    if (transparent)
        BuildDigitMasks(m_crMask);
}

void CBarTimeBitmap::Serialize(CArchive& ar)
{
    CBarTime::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << bitmapSchema << m_strDigitBitmapFile
           << static_cast<std::int32_t>(m_bUseInternalDigitBitmaps);
        return;
    }
    std::int32_t schema = 0;
    std::int32_t useInternal = 0;
    // Only the file name and flag come back; the pictures appear once LoadDigitBitmaps runs.
    ar >> schema >> m_strDigitBitmapFile >> useInternal;
    m_bUseInternalDigitBitmaps = useInternal;
}
