/*
 * Edits how a bitmap clock bar gets its digits: built in or from a file, with mask, background and
 * transparency. The widgets are bound to the bar's members in the constructor, so Applied copies
 * nothing and instead makes the bar load its digits again and reports the new layout. The box for
 * the built-in digits also controls whether the file field can be used.
 */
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
    m_internal = BindCheck(tr("Use &internal digit bitmaps"), QStringLiteral("internalBox"),
                           bar.m_bUseInternalDigitBitmaps);
    auto* fileLabel = new QLabel(tr("&Digit Bitmap File:"), this);
    m_file =
        BindFile(QStringLiteral("digits"), tr("Bitmap File (*.bmp)"), bar.m_strDigitBitmapFile);
    fileLabel->setBuddy(m_file->Edit());
    // toggled fires on a change and not for the state the box opens with, so the field's first
    // state is set by hand.
    m_file->setEnabled(!m_internal->isChecked());
    // Disabling the field does not clear it, so its path is there again when the box is unticked.
    connect(m_internal, &QCheckBox::toggled, m_file,
            [this](bool internal) { m_file->setEnabled(!internal); });
    m_mask = BindColor(tr("&Mask Color..."), QStringLiteral("maskButton"), bar.m_crMask);
    m_background =
        BindColor(tr("&Background..."), QStringLiteral("backgroundButton"), bar.m_crBackground);
    m_transparent =
        BindCheck(tr("&Transparent"), QStringLiteral("transparentBox"), bar.m_bTransparent);
    m_thresholdColors = BindCheck(tr("&Use Threshold Colors"), QStringLiteral("thresholdColorsBox"),
                                  bar.m_bUseThresholdColors);
    // Hidden when the profile has no thresholds or the bar has no display, but still made and
    // bound.
    m_thresholdColors->setVisible(thresholds);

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

void CBitmapPage::Applied()
{
    // The digits are loaded before the parent is told, so that it lays out the display with the
    // new ones.
    m_bar.LoadDigitBitmaps();
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
