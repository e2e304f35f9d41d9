#pragma once

#include "Kivo5DisplayExport.h"

#include "CBar.h"

#include <QImage>
#include <array>
#include <cstdint>
#include <string>

// The base of the bars that show the engine's time: turns seconds into the
// text of one of 19 formats, keeps the 14 character images ('0'-'9', ':',
// '.', '-', ' ') that the text is drawn from, and invalidates only the
// characters that changed.
class KIVO5DISPLAY_EXPORT CBarTime : public CBar
{
public:
    static const CClassRecord classRecord; // "CBarTime", schema 1
    static constexpr int formatCount = 19;
    static constexpr int imageCount = 14;
    // The characters of the 14 images, in image order.
    static constexpr char imageCharacters[imageCount + 1] = "0123456789:.- ";
    // Image indexes of the characters that are not digits.
    enum : int
    {
        imageColon = 10,
        imagePoint = 11,
        imageMinus = 12,
        imageBlank = 13
    };
    // Taxi units.
    enum : int
    {
        perHour = 0,
        perMinute = 1,
        perSecond = 2
    };

    ~CBarTime() override;

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    // Caps the cell at the profile's limits; the default format becomes
    // the clock's or the countdown's.
    void Initialize(CDisplayMgr* manager) override;
    // Character count times the cell width, by the cell height.
    QSize GetSize(QPainter* dc) override;
    int UpdateDisplay(int x, int y, int width) override;
    int Draw(QPainter* dc, int x, int y, int width, int height) override;

    // Makes the 14 images again for the colours of the active threshold
    // (null: the bar's own). The base has no images of its own to make.
    virtual void GenerateDigitBitmaps(CThreshold* active);
    // The images are made again at the new resolution.
    void DevicePixelRatioChanged() override;

    // The text shown for a time in seconds. A text longer than the
    // character count raises the count and tells the host the layout changed.
    std::string FormatTime(double t);

    // The name of a format code ("H:MM:SS.tht"); empty outside 0-18.
    static const char* GetFormatName(int format);
    // The image index of a character of the text (blank for anything else).
    static int ImageIndexOf(char ch);

    const QImage& GetDigitImage(int index) const { return m_digitImages.at(index); }
    const QImage& GetDigitMask(int index) const { return m_digitMasks.at(index); }

    std::uint32_t m_crMask = 0; // transparent colour of loaded digit pictures
    int m_bBlinkOnNegative = 0;
    int m_bTaxiMode = 0;
    int m_nTaxiUnit = perHour;
    double m_dTaxiRate = 10.0;
    int m_nDecimalPlaces = 2; // of the fare, 0-5
    int m_nDigitHeight = 0;   // pixels of one character cell
    int m_nDigitWidth = 0;
    int m_nCharCount = 11; // "Digits", 1 to maxCharCount
    static constexpr int maxCharCount = 40;
    int m_bLeadingZeros = 0;
    int m_nTicksPerSecond = 1000; // resolution of the fraction, 1-1000
    int m_nFormat = 11;

protected:
    explicit CBarTime(int type);
    // Drops the images and their masks.
    void FreeDigitImages();
    // An image for one character cell of width x height logical pixels, at
    // the display's device resolution (its device pixel ratio set), filled
    // with the colour. A QPainter on it draws in logical pixels, with text
    // and shapes at the device's resolution.
    QImage MakeCellImage(int width, int height, const QColor& fill) const;
    // A length in logical pixels as device pixels, rounded.
    int DevicePixels(int logical) const;
    // Masks for drawing through: white where an image has the background
    // colour, whose pixels then turn black.
    void BuildDigitMasks(std::uint32_t background);

    std::array<QImage, imageCount> m_digitImages;
    std::array<QImage, imageCount> m_digitMasks;

private:
    std::string FormatTaxi(double t) const;
    std::string FormatClockTime(double t) const;
    bool InBlinkPhase(double t) const;
};
