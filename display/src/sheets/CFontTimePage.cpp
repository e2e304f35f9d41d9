#include "CFontTimePage.h"

#include "CBarTimeFont.h"
#include "CColorButton.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CFontButton.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

CFontTimePage::CFontTimePage(CBarTimeFont& bar) : CKivoPropertyPage(tr("Font Display")), m_bar(bar)
{
    setObjectName(QStringLiteral("fontTimePage"));
    const CDisplayMgr* display = bar.GetDisplayMgr();
    const bool thresholds = display != nullptr && display->GetProfile().m_bThresholds != 0;
    m_transparent = MakeCheckBox(this, tr("&Transparent"), QStringLiteral("transparentBox"),
                                 bar.m_bTransparent != 0);
    m_thresholdColors =
        MakeCheckBox(this, tr("&Use Threshold Colors"), QStringLiteral("thresholdColorsBox"),
                     bar.m_bUseThresholdColors != 0);
    m_thresholdColors->setVisible(thresholds);
    for (QCheckBox* check : {m_transparent, m_thresholdColors})
        connect(check, &QCheckBox::toggled, this, [this] { SetModified(); });
    m_text =
        new CColorButton(tr("Text &Color..."), QStringLiteral("textButton"), bar.m_crBright, this);
    m_background = new CColorButton(tr("&Background..."), QStringLiteral("backgroundButton"),
                                    bar.m_crBackground, this);
    for (CColorButton* button : {m_text, m_background})
        button->SetChangedHandler([this] { SetModified(); });
    m_font = new CFontButton(bar.GetLogFont(), bar.GetMaxFontPitch(), this);
    m_font->SetChangedHandler([this] { SetModified(); });

    auto* colors = new QHBoxLayout;
    colors->addWidget(m_text);
    colors->addWidget(m_background);
    colors->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_transparent);
    layout->addWidget(m_thresholdColors);
    layout->addLayout(colors);
    layout->addWidget(m_font);
    layout->addStretch(1);
}

void CFontTimePage::OnApply()
{
    m_bar.m_bTransparent = m_transparent->isChecked() ? 1 : 0;
    m_bar.m_bUseThresholdColors = m_thresholdColors->isChecked() ? 1 : 0;
    m_bar.m_crBright = m_text->GetColor();
    m_bar.m_crBackground = m_background->GetColor();
    m_bar.SetFont(&m_font->GetFont());
    m_bar.GenerateDigitBitmaps(m_bar.GetLastThreshold());
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
