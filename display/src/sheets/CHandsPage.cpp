/*
 * Lays out one row of length, width and colour controls for each hand of an analog bar. Each
 * control is made by BindSpin or BindColor from a field of the bar; the code here arranges them
 * and reports the change in Applied.
 */
#include "CHandsPage.h"

#include "CBarTimeAnalog.h"
#include "CColorButton.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

CHandsPage::CHandsPage(CBarTimeAnalog& bar) : CKivoPropertyPage(tr("Hands")), m_bar(bar)
{
    setObjectName(QStringLiteral("handsPage"));
    // Both arrays follow the order of the Which enum, as the header's accessors index the controls
    // by it.
    CBarTimeAnalog::Hand* hands[handCount] = {&bar.m_hour, &bar.m_minute, &bar.m_second};
    const QString names[handCount] = {tr("&Hour"), tr("&Minute"), tr("&Second")};
    auto* grid = new QGridLayout;
    // The empty fifth column takes the spare width, which keeps the controls packed together.
    grid->setColumnStretch(4, 1);
    grid->addWidget(new QLabel(tr("Hand Length (% of face radius):"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Width:"), this), 0, 2);
    for (int hand = 0; hand < handCount; ++hand)
    {
        m_lengths[hand] =
            BindSpin(QStringLiteral("length%1").arg(hand), 1, 100, hands[hand]->nLength);
        m_widths[hand] = BindSpin(QStringLiteral("width%1").arg(hand), 1, 10, hands[hand]->nWidth);
        // Past 10 comes 1 again, and the other way round.
        m_widths[hand]->setWrapping(true);
        m_colors[hand] =
            BindColor(tr("Color..."), QStringLiteral("color%1").arg(hand), hands[hand]->crColor);
        auto* label = new QLabel(names[hand], this);
        label->setBuddy(m_lengths[hand]);
        // Row 0 holds the headings, so the second hand, index 2, lands in row 3.
        grid->addWidget(label, hand + 1, 0);
        grid->addWidget(m_lengths[hand], hand + 1, 1);
        grid->addWidget(m_widths[hand], hand + 1, 2);
        grid->addWidget(m_colors[hand], hand + 1, 3);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
}

void CHandsPage::Applied()
{
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::handsChanged);
}
