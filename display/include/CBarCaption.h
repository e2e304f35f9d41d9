#pragma once

#include "CBar.h"

#include <string>

// A line of text, centred or scrolling, that can give way to the active
// threshold's message.
class CBarCaption : public CBar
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
};
