/*
 * Builds the page from a text-look group plus one check box of its own, and refreshes the bar once
 * changes are applied. The group must exist before the layout, which takes its widgets from it.
 */
#include "CFontTimePage.h"

#include "CBarTimeFont.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CFontButton.h"

#include <QCheckBox>
#include <QVBoxLayout>

CFontTimePage::CFontTimePage(CBarTimeFont& bar) : CKivoPropertyPage(tr("Font Display")), m_bar(bar)
{
    setObjectName(QStringLiteral("fontTimePage"));
    const CDisplayMgr* display = bar.GetDisplayMgr();
    const bool thresholds = display != nullptr && display->GetProfile().m_bThresholds != 0;
    m_look = std::make_unique<CTextLookGroup>(*this, bar, tr("&Transparent"), tr("Text &Color..."),
                                              tr("&Background..."));
    m_thresholdColors = BindCheck(tr("&Use Threshold Colors"), QStringLiteral("thresholdColorsBox"),
                                  bar.m_bUseThresholdColors);
    // Hidden when the bar has no display or the display's profile has thresholds off.
    m_thresholdColors->setVisible(thresholds);
    m_look->TabAfterTransparent({m_thresholdColors});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_look->TransparentBox());
    layout->addWidget(m_thresholdColors);
    layout->addLayout(m_look->MakeColorRow());
    layout->addWidget(m_look->FontButton());
    layout->addStretch(1);
}

CFontTimePage::~CFontTimePage() = default;

void CFontTimePage::Applied()
{
    // The digit bitmaps come first, so this call is done when the parent hears of the change.
    m_bar.GenerateDigitBitmaps(m_bar.GetLastThreshold());
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
