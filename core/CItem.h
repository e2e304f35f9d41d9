#pragma once

#include "CSerializable.h"
#include "DateTime.h"

#include <QtGlobal>
#include <cstdint>
#include <string>

// One watched auction item: what was read from its page, what the user added,
// and what is recomputed from the end time every second. Texts are
// Windows-1252 bytes.
class CItem : public CSerializable
{
public:
    static const CClassRecord classRecord; // "CItem", schema 1, versionable
    static CSerializable* CreateObject();

    // The record version written by Serialize.
    static constexpr std::int32_t recordVersion = 4;

    CItem() = default;
    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    // Recomputes the item number from the URL (done when the item joins the list).
    void ComputeItemNumber();
    // Remaining time against the site's clock: offset = site time - local time.
    void UpdateTimeLeft(const DateTimeSpan& offset);
    // The same against a given current time, for callers that recompute many
    // items at one moment.
    void UpdateTimeLeft(const DateTimeSpan& offset, const DateTime& now);
    // The end time in local time as text.
    void UpdateEndText(const DateTimeSpan& offset);
    // Text colour of an open row (0x00BBGGRR); channels 0 red, 1 green, 2 blue.
    std::uint32_t GetTimeLeftColor(int shortChannel, int longChannel) const;

    // A listing that runs until it is cancelled has no end date: its end
    // time is null. Such an item is open, never ends by the clock and never
    // drives a countdown.
    bool HasNoEnd() const { return m_dtEnd.GetStatus() == DateTime::null; }
    void SetNoEnd()
    {
        m_dtEnd = DateTime();
        m_dtEnd.SetStatus(DateTime::null);
    }

    bool IsEnded() const { return m_bEnded; }
    std::int32_t IsEndedUpdated() const { return m_bEndedUpdated; }
    void SetEndedUpdated() { m_bEndedUpdated = 1; }

    bool IsFlaggedRed() const { return (m_nFlags & 1) != 0; }
    bool IsFlaggedWhite() const { return (m_nFlags & 2) != 0; }
    bool IsFlaggedBlue() const { return (m_nFlags & 4) != 0; }

    // What the clock tick reads and writes for every row, kept together so
    // that a tick over many items touches as few cache lines of each as it can.
    DateTime m_dtEnd;
    DateTimeSpan m_tsTimeLeft;
    std::int32_t m_bEndedUpdated = 0;
    bool m_bEnded = false;
    std::string m_strTimeLeft;

    std::int32_t m_bDontUpdate = 0;
    std::int32_t m_bMyItem = 0;
    double m_dItemNumber = 0;
    std::string m_strShipping;
    std::uint32_t m_nFlags = 0;
    std::string m_strEnds;
    std::string m_strSeller;
    std::string m_strBidder;
    std::string m_strPrice;
    std::string m_strDescription;
    std::string m_strUrl;
    std::string m_strBuyItNow;
    std::string m_strNotes;
};

// The Ends text of an item without an end date.
inline constexpr const char* noEndText = QT_TRANSLATE_NOOP("CItemModel", "Good 'Til Cancelled");

// The auction's item number: from the path of a current item address
// (".../itm/<slug>/<number>"), otherwise after "&item=" or else after
// "QitemZ"; 0 for none.
double ItemNumberFromUrl(const std::string& url);

// Decodes %21, %28, %29 and %40 in a user ID in place; every other escape
// disappears with its two characters.
void UnescapeUserId(std::string& id);
