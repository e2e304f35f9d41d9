#include "CBitmapPage.h"

#include "CBarTimeBitmap.h"
#include "CColorButton.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CFileField.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CBitmapPage::CBitmapPage(CBarTimeBitmap& bar) : CKivoPropertyPage(tr("Bitmap Display")), m_bar(bar)
{
    setObjectName(QStringLiteral("bitmapPage"));
    const CDisplayMgr* display = bar.GetDisplayMgr();
    const bool thresholds = display != nullptr && display->GetProfile().m_bThresholds != 0;
    m_internal = MakeCheckBox(this, tr("Use &internal digit bitmaps"),
                              QStringLiteral("internalBox"), bar.m_bUseInternalDigitBitmaps != 0);
    auto* fileLabel = new QLabel(tr("&Digit Bitmap File:"), this);
    m_file = new CFileField(QStringLiteral("digits"), tr("Bitmap File (*.bmp)"),
                            bar.m_strDigitBitmapFile, this);
    fileLabel->setBuddy(m_file->Edit());
    m_file->SetChangedHandler([this] { SetModified(); });
    m_file->setEnabled(!m_internal->isChecked());
    connect(m_internal, &QCheckBox::toggled, this,
            [this](bool internal)
            {
                m_file->setEnabled(!internal);
                SetModified();
            });
    m_mask =
        new CColorButton(tr("&Mask Color..."), QStringLiteral("maskButton"), bar.m_crMask, this);
    m_background = new CColorButton(tr("&Background..."), QStringLiteral("backgroundButton"),
                                    bar.m_crBackground, this);
    for (CColorButton* button : {m_mask, m_background})
        button->SetChangedHandler([this] { SetModified(); });
    m_transparent = MakeCheckBox(this, tr("&Transparent"), QStringLiteral("transparentBox"),
                                 bar.m_bTransparent != 0);
    m_thresholdColors =
        MakeCheckBox(this, tr("&Use Threshold Colors"), QStringLiteral("thresholdColorsBox"),
                     bar.m_bUseThresholdColors != 0);
    m_thresholdColors->setVisible(thresholds);
    for (QCheckBox* check : {m_transparent, m_thresholdColors})
        connect(check, &QCheckBox::toggled, this, [this] { SetModified(); });

    auto* colors = new QHBoxLayout;
    colors->addWidget(m_mask);
    colors->addWidget(m_background);
    colors->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_internal);
    layout->addWidget(fileLabel);
    layout->addWidget(m_file);
    layout->addLayout(colors);
    layout->addWidget(m_transparent);
    layout->addWidget(m_thresholdColors);
    layout->addStretch(1);
}

void CBitmapPage::OnApply()
{
    m_bar.m_bUseInternalDigitBitmaps = m_internal->isChecked() ? 1 : 0;
    m_bar.m_strDigitBitmapFile = m_file->GetPath();
    m_bar.m_crMask = m_mask->GetColor();
    m_bar.m_crBackground = m_background->GetColor();
    m_bar.m_bTransparent = m_transparent->isChecked() ? 1 : 0;
    m_bar.m_bUseThresholdColors = m_thresholdColors->isChecked() ? 1 : 0;
    m_bar.LoadDigitBitmaps();
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
