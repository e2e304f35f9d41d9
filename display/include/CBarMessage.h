#pragma once

#include "Kivo5DisplayExport.h"

#include "CBar.h"

#include <cstdint>
#include <string>

// Word-wrapped text that the host sets from outside (a remote message).
class KIVO5DISPLAY_EXPORT CBarMessage : public CBar
{
public:
    static const CClassRecord classRecord; // "CBarMessage", schema 1
    static CSerializable* CreateObject();

    CBarMessage();

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    int UpdateDisplay(int x, int y, int width) override;
    QSize GetSize(QPainter* dc) override;
    int Draw(QPainter* dc, int x, int y, int width, int height) override;

    // The text with its colours; shown from the next update on.
    void SetMessage(const std::string& text, std::uint32_t textColor,
                    std::uint32_t backgroundColor);
    const std::string& GetMessage() const { return m_strMessage; }

    int m_nLines = 1; // 1-10
    std::string m_strMessage;
};
