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
    const CBarTimeAnalog::Hand* hands[handCount] = {&bar.m_hour, &bar.m_minute, &bar.m_second};
    const QString names[handCount] = {tr("&Hour"), tr("&Minute"), tr("&Second")};
    auto* grid = new QGridLayout;
    grid->setColumnStretch(4, 1);
    grid->addWidget(new QLabel(tr("Hand Length (% of face radius):"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Width:"), this), 0, 2);
    for (int hand = 0; hand < handCount; ++hand)
    {
        m_lengths[hand] = new QSpinBox(this);
        m_lengths[hand]->setObjectName(QStringLiteral("length%1").arg(hand));
        m_lengths[hand]->setRange(1, 100);
        m_lengths[hand]->setValue(std::clamp(hands[hand]->nLength, 1, 100));
        m_widths[hand] = new QSpinBox(this);
        m_widths[hand]->setObjectName(QStringLiteral("width%1").arg(hand));
        m_widths[hand]->setRange(1, 10);
        // Past 10 comes 1 again, and the other way round.
        m_widths[hand]->setWrapping(true);
        m_widths[hand]->setValue(std::clamp(hands[hand]->nWidth, 1, 10));
        m_colors[hand] = new CColorButton(tr("Color..."), QStringLiteral("color%1").arg(hand),
                                          hands[hand]->crColor, this);
        connect(m_lengths[hand], &QSpinBox::valueChanged, this, [this] { SetModified(); });
        connect(m_widths[hand], &QSpinBox::valueChanged, this, [this] { SetModified(); });
        m_colors[hand]->SetChangedHandler([this] { SetModified(); });
        auto* label = new QLabel(names[hand], this);
        label->setBuddy(m_lengths[hand]);
        grid->addWidget(label, hand + 1, 0);
        grid->addWidget(m_lengths[hand], hand + 1, 1);
        grid->addWidget(m_widths[hand], hand + 1, 2);
        grid->addWidget(m_colors[hand], hand + 1, 3);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
}

void CHandsPage::OnApply()
{
    CBarTimeAnalog::Hand* hands[handCount] = {&m_bar.m_hour, &m_bar.m_minute, &m_bar.m_second};
    for (int hand = 0; hand < handCount; ++hand)
    {
        hands[hand]->nLength = m_lengths[hand]->value();
        hands[hand]->nWidth = m_widths[hand]->value();
        hands[hand]->crColor = m_colors[hand]->GetColor();
    }
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::handsChanged);
}
