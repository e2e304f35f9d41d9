/*
 * Declares a property page that edits one scoreboard bar through a reference, which must stay
 * valid as long as the page. The contestants' widgets sit in parallel arrays, where one row index
 * picks the name, score and colour of the same contestant.
 */
#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

class CBarScoreboard;
class CColorButton;
class CFontButton;
class QCheckBox;
class QLineEdit;
class QSpinBox;

// "Scoreboard": the four contestants' names, scores and colours, the bar's
// background and font.
class CScoreboardPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CScoreboardPage)

public:
    static constexpr int rowCount = 4;

    explicit CScoreboardPage(CBarScoreboard& bar);

    // For this getter and the next two the row must be 0 to 3.
    QLineEdit* NameEdit(int row) const { return m_names[row]; }
    QSpinBox* ScoreSpin(int row) const { return m_scores[row]; }
    CColorButton* ColorButton(int row) const { return m_colors[row]; }
    QCheckBox* TransparentBox() const { return m_transparent; }
    CColorButton* BackgroundButton() const { return m_background; }

protected:
    void Applied() override;

private:
    CBarScoreboard& m_bar;
    QLineEdit* m_names[rowCount] = {};
    QSpinBox* m_scores[rowCount] = {};
    CColorButton* m_colors[rowCount] = {};
    QCheckBox* m_transparent = nullptr;
    CColorButton* m_background = nullptr;
    CFontButton* m_font = nullptr;
};
