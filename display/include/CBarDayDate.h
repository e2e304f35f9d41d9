#pragma once

#include "Kivo5DisplayExport.h"

#include "CBar.h"

#include <string>

// The day of the week and the date, one centred line, from the current date
// and time plus the bar's clock offset.
class KIVO5DISPLAY_EXPORT CBarDayDate : public CBar
{
public:
    static const CClassRecord classRecord; // "CBarDayDate", schema 1
    static CSerializable* CreateObject();

    CBarDayDate();

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    int UpdateDisplay(int x, int y, int width) override;
    QSize GetSize(QPainter* dc) override;
    int Draw(QPainter* dc, int x, int y, int width, int height) override;

    // The picture of a date format (0 none, 1-9) or a day format (0 none, 1
    // short name, 2 full name); indices outside the lists get the fallback.
    static const char* GetDatePattern(int format);
    static const char* GetDayPattern(int format);
    // The line as it reads now.
    std::string FormatText() const;

    int m_nDateFormat = 6;
    int m_nDayFormat = 0;
    int m_bShowDayOfYear = 0;
};
