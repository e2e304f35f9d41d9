#pragma once

#include "Kivo5DisplayExport.h"

#include "CBar.h"

#include <QFont>
#include <QStaticText>
#include <QString>
#include <cstdint>
#include <string>

// A line of text, centred or scrolling, that can give way to the active
// threshold's message.
class KIVO5DISPLAY_EXPORT CBarCaption : public CBar
{
public:
    static const CClassRecord classRecord; // "CBarCaption", schema 1
    static CSerializable* CreateObject();

    CBarCaption();

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    void Initialize(CDisplayMgr* manager) override;
    int UpdateDisplay(int x, int y, int width) override;
    int Draw(QPainter* dc, int x, int y, int width, int height) override;

    // Shown from the next update on.
    void SetCaptionText(const char* text);
    const std::string& GetCaptionText() const { return m_strCaption; }

    int m_bScrollOneOnly = 1; // one copy crossing the bar, or copies end to end
    std::string m_strCaption = "Kivodial";
    int m_bShowThresholdMessages = 0;
    int m_nScrollSpeed = 0; // pixels per second, 0-250; 0 does not scroll

private:
    // Pixels moved since the tick count's start; -1 before the first update.
    std::int64_t ScrollSteps() const;
    // The shown text as drawn, laid out once for each text and font: a
    // scrolling caption is drawn many times a second.
    void PrepareText(const QFont& font, QPaintDevice* device);

    std::int64_t m_nShownSteps = -1;
    std::string m_strPrepared;
    QFont m_preparedFont;
    bool m_bPrepared = false;
    QString m_preparedText;
    QStaticText m_staticText;
    int m_nPreparedWidth = 0;
    int m_nPreparedHeight = 0;
    int m_nPreparedAscent = 0;
};
