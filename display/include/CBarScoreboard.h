#pragma once

#include "Kivo5DisplayExport.h"

#include "CBar.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <string>

// Four contestants' names and scores in a row. A click on a name takes a
// point off, a click on a score adds one; hardware inputs mapped to the
// score actions and the host (CDisplayMgr::BumpScore) change them too.
class KIVO5DISPLAY_EXPORT CBarScoreboard : public CBar
{
public:
    static const CClassRecord classRecord; // "CBarScoreboard", schema 1
    static CSerializable* CreateObject();

    static constexpr int contestantCount = 4;

    CBarScoreboard();

    const CClassRecord& GetClassRecord() const override { return classRecord; }
    void Serialize(CArchive& ar) override;

    // Actions 8-11 add a point to contestant 1-4, 12-15 take one off.
    int DoJoystickDown(CIODevice* device, int input) override;
    int UpdateDisplay(int x, int y, int width) override;
    QSize GetSize(QPainter* dc) override;
    int Draw(QPainter* dc, int x, int y, int width, int height) override;

    // Mouse, with the point relative to the bar and the width it is laid out
    // in: 1 when the point is on a contestant's name or score (down also
    // changes the score).
    int MouseDown(const QPoint& point, int barWidth);
    int MouseUp(const QPoint& point, int barWidth);
    // Whether the point is on a name or a score.
    bool HitsContestant(const QPoint& point, int barWidth) const;

    // Adds delta to the contestant's (0-3) score and returns the new score;
    // 0 for a contestant outside 0-3.
    int AddToScore(int contestant, int delta);

    std::array<std::string, contestantCount> m_strName;
    std::array<int, contestantCount> m_nScore{};
    std::array<std::uint32_t, contestantCount> m_crColor{255, 255, 255, 255};

private:
    struct Place
    {
        int contestant;
        QRect name;
        QRect score;
    };
    // The named contestants' name and score boxes across the width.
    std::vector<Place> LayOut(int x, int y, int width, int height) const;
    // The score field's width: " 999" or the widest score of a named
    // contestant with its space.
    int ScoreWidth(const QFontMetrics& metrics) const;

    std::array<int, contestantCount> m_nNameWidth{};
    int m_nScoreWidth = 0;
    std::array<int, contestantCount> m_nShownScore{};
    std::array<std::string, contestantCount> m_strShownName;
};
