/*
 * Builds the settings page for a scoreboard and notifies the display's parent after an apply. Each
 * contestant gets one grid line with name, score and colour, all bound to the same index of the
 * bar's arrays. The transparent flag, background colour and font of the whole bar are bound once
 * and placed below the grid.
 */
#include "CScoreboardPage.h"

#include "CBarScoreboard.h"
#include "CColorButton.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CFontButton.h"
#include "Cp1252.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <limits>

CScoreboardPage::CScoreboardPage(CBarScoreboard& bar)
    : CKivoPropertyPage(tr("Scoreboard")), m_bar(bar)
{
    setObjectName(QStringLiteral("scoreboardPage"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Name"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Score"), this), 0, 2);
    grid->setColumnStretch(1, 1);
    // Object names carry the zero-based index, so the first contestant's widgets are name0, score0
    // and color0 and the last one's name3, score3 and color3.
    for (int row = 0; row < rowCount; ++row)
    {
        m_names[row] = BindText(QStringLiteral("name%1").arg(row), bar.m_strName[row]);
        // The spin button adds and takes off one point at a time, without
        // limits.
        m_scores[row] =
            BindSpin(QStringLiteral("score%1").arg(row), std::numeric_limits<int>::min(),
                     std::numeric_limits<int>::max(), bar.m_nScore[row]);
        // Wide enough for most scores, not for the largest number it takes.
        m_scores[row]->setFixedWidth(
            m_scores[row]->fontMetrics().horizontalAdvance(QStringLiteral("-000000")) + 30);
        m_colors[row] =
            BindColor(tr("Color..."), QStringLiteral("color%1").arg(row), bar.m_crColor[row]);
        // Grid row 0 holds the headings, so index 0 goes to grid row 1 with the label 1, and index
        // 3 to grid row 4 with the label 4.
        grid->addWidget(new QLabel(QString::number(row + 1), this), row + 1, 0);
        grid->addWidget(m_names[row], row + 1, 1);
        grid->addWidget(m_scores[row], row + 1, 2);
        grid->addWidget(m_colors[row], row + 1, 3);
    }
    m_transparent =
        BindCheck(tr("&Transparent"), QStringLiteral("transparentBox"), bar.m_bTransparent);
    m_background =
        BindColor(tr("&Background..."), QStringLiteral("backgroundButton"), bar.m_crBackground);
    m_font = BindFont(bar);

    auto* row = new QHBoxLayout;
    row->addWidget(m_transparent);
    row->addWidget(m_background);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(row);
    layout->addWidget(m_font);
    layout->addStretch(1);
}

void CScoreboardPage::Applied()
{
    // A bar without a display manager has no parent to notify.
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
