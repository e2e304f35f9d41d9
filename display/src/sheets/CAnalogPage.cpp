/*
 * Edits the size, parts, colours and font of an analog clock bar. The constructor ties the widgets
 * to the bar's members through the base page's Bind helpers and an apply action for the diameter,
 * so Applied has no values left to copy and just reports the new layout. The enum Part is the
 * shared index: texts, object names, flags, colours and grid rows all follow its order.
 */
#include "CAnalogPage.h"

#include "CBarTimeAnalog.h"
#include "CColorButton.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CFontButton.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
constexpr int smallestDiameter = 75;
}

CAnalogPage::CAnalogPage(CBarTimeAnalog& bar) : CKivoPropertyPage(tr("Analog Display")), m_bar(bar)
{
    setObjectName(QStringLiteral("analogPage"));
    const CDisplayMgr* display = bar.GetDisplayMgr();
    const bool thresholds = display != nullptr && display->GetProfile().m_bThresholds != 0;
    // Keeps the range from turning upside down: if the bar reports a maximum of 60, both ends
    // become 75 and the scroll bar has a single position.
    const int largest = std::max(smallestDiameter, bar.GetMaxAnalogSize());

    auto* diameterLabel = new QLabel(tr("&Diameter:"), this);
    m_diameter = new QScrollBar(Qt::Horizontal, this);
    m_diameter->setObjectName(QStringLiteral("diameterBar"));
    m_diameter->setRange(smallestDiameter, largest);
    m_diameter->setPageStep(25);
    // A stored diameter outside the range is shown at the nearest end: with a largest size of 200,
    // a stored 250 opens as 200, and that is the value the apply action writes.
    m_diameter->setValue(std::clamp(bar.m_nDiameter, smallestDiameter, largest));
    OnApplyDo([this] { m_bar.m_nDiameter = m_diameter->value(); });
    diameterLabel->setBuddy(m_diameter);
    m_diameterValue = new QLabel(QString::number(m_diameter->value()), this);
    // Room for four digits, so the scroll bar beside it keeps its width when the value goes from
    // 99 to 100.
    m_diameterValue->setMinimumWidth(
        m_diameterValue->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    // Connected after the opening value is set, so opening the page does not mark it modified.
    connect(m_diameter, &QScrollBar::valueChanged, this,
            [this](int value)
            {
                m_diameterValue->setText(QString::number(value));
                SetModified();
            });

    const QString texts[partCount] = {tr("Fa&ce"), tr("B&order"), tr("&Hashmarks"), tr("D&ial"),
                                      tr("&Numbers")};
    const QString names[partCount] = {QStringLiteral("face"), QStringLiteral("border"),
                                      QStringLiteral("hashmarks"), QStringLiteral("dial"),
                                      QStringLiteral("numbers")};
    // These pointers lead straight into the bar. A new part needs an entry at the same place in
    // all four arrays.
    int* on[partCount] = {&bar.m_bFace, &bar.m_bBorder, &bar.m_bHashmarks, &bar.m_bDial,
                          &bar.m_bNumbers};
    // The border takes its colour from m_crDim and the numbers from m_crBright; the other names
    // match their parts.
    std::uint32_t* colors[partCount] = {&bar.m_crBackground, &bar.m_crDim, &bar.m_crHashmarks,
                                        &bar.m_crDial, &bar.m_crBright};
    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    for (int part = 0; part < partCount; ++part)
    {
        // The object names come out as "faceBox" and "faceColor", and so on for the other parts.
        m_parts[part] = BindCheck(texts[part], names[part] + QStringLiteral("Box"), *on[part]);
        m_colors[part] =
            BindColor(tr("Color..."), names[part] + QStringLiteral("Color"), *colors[part]);
        grid->addWidget(m_parts[part], part, 0);
        grid->addWidget(m_colors[part], part, 1);
    }
    m_font = BindFont(bar);
    m_thresholdColors = BindCheck(tr("&Use Threshold Colors"), QStringLiteral("thresholdColorsBox"),
                                  bar.m_bUseThresholdColors);
    // The box is made even where the profile has no thresholds, or the bar no display, and is then
    // just hidden, so its accessor does not return null.
    m_thresholdColors->setVisible(thresholds);

    auto* diameterRow = new QHBoxLayout;
    diameterRow->addWidget(diameterLabel);
    diameterRow->addWidget(m_diameter, 1);
    diameterRow->addWidget(m_diameterValue);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(diameterRow);
    layout->addLayout(grid);
    layout->addWidget(m_font);
    layout->addWidget(m_thresholdColors);
    layout->addStretch(1);
}

void CAnalogPage::Applied()
{
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
