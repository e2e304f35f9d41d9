/*
 * Edits a caption bar through a property page. The constructor fills the controls from the bar;
 * the way back runs through the callbacks given to OnApplyDo and through the Bind helpers, which
 * receive the bar's own fields. The text and colour controls shared with other pages live in a
 * CTextLookGroup. Applied then reports a layout change to the display's parent.
 */
#include "CCaptionPage.h"

#include "CBarCaption.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CFontButton.h"
#include "CTextLookGroup.h"
#include "Cp1252.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

namespace
{
constexpr int maxScrollSpeed = 250;
}

CCaptionPage::CCaptionPage(CBarCaption& bar) : CKivoPropertyPage(tr("Caption")), m_bar(bar)
{
    setObjectName(QStringLiteral("captionPage"));
    const CDisplayMgr* display = bar.GetDisplayMgr();
    // A bar without a display manager counts as having no thresholds, which hides the two
    // threshold boxes further down.
    const bool thresholds = display != nullptr && display->GetProfile().m_bThresholds != 0;

    auto* captionLabel = new QLabel(tr("&Caption:"), this);
    m_caption = new QLineEdit(FromCp1252(bar.GetCaptionText()), this);
    m_caption->setObjectName(QStringLiteral("captionEdit"));
    captionLabel->setBuddy(m_caption);
    // textEdited fires for the user's typing but not for setText, so filling the field from code
    // leaves the page unmodified.
    ModifiedOn(m_caption, &QLineEdit::textEdited);
    OnApplyDo([this] { m_bar.SetCaptionText(ToCp1252(m_caption->text()).c_str()); });

    auto* speedLabel = new QLabel(tr("&Scroll Speed:"), this);
    m_speed = new QSlider(Qt::Horizontal, this);
    m_speed->setObjectName(QStringLiteral("speedSlider"));
    // The range has to come before the value: a new slider runs from 0 to 99 and would cut a
    // stored speed of 200 down to 99.
    m_speed->setRange(0, maxScrollSpeed);
    m_speed->setPageStep(25);
    m_speed->setTickInterval(25);
    m_speed->setTickPosition(QSlider::TicksBelow);
    m_speed->setValue(bar.m_nScrollSpeed);
    OnApplyDo([this] { m_bar.m_nScrollSpeed = m_speed->value(); });
    speedLabel->setBuddy(m_speed);
    auto* speedValue = new QLabel(QString::number(bar.m_nScrollSpeed), this);
    speedValue->setMinimumWidth(
        speedValue->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    // Connected after setValue, so that showing the stored speed does not already mark the page as
    // modified.
    connect(m_speed, &QSlider::valueChanged, this,
            [this, speedValue](int value)
            {
                speedValue->setText(QString::number(value));
                SetModified();
            });

    m_oneOnly = BindCheck(tr("Scroll one caption &only"), QStringLiteral("oneOnlyBox"),
                          bar.m_bScrollOneOnly);
    m_look = std::make_unique<CTextLookGroup>(*this, bar, tr("&Transparent"), tr("Te&xt..."),
                                              tr("&Background..."));
    m_messages = BindCheck(tr("Show Threshold &Messages"), QStringLiteral("messagesBox"),
                           bar.m_bShowThresholdMessages);
    m_thresholdColors = BindCheck(tr("&Use Threshold Colors"), QStringLiteral("thresholdColorsBox"),
                                  bar.m_bUseThresholdColors);
    m_look->TabAfterTransparent({m_messages, m_thresholdColors});
    // toggled is emitted only on a change, so the starting state has to be set by hand.
    m_thresholdColors->setEnabled(m_messages->isChecked());
    connect(m_messages, &QCheckBox::toggled, m_thresholdColors, &QCheckBox::setEnabled);
    // The boxes are created even without thresholds and merely hidden, so the accessors and the
    // enabling connection need no null checks.
    m_messages->setVisible(thresholds);
    m_thresholdColors->setVisible(thresholds);

    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(speedLabel);
    speedRow->addWidget(m_speed, 1);
    speedRow->addWidget(speedValue);
    auto* boxes = new QGridLayout;
    boxes->addWidget(m_oneOnly, 0, 0);
    boxes->addWidget(m_look->TransparentBox(), 0, 1);
    boxes->addWidget(m_messages, 1, 0);
    boxes->addWidget(m_thresholdColors, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(captionLabel);
    layout->addWidget(m_caption);
    layout->addLayout(speedRow);
    layout->addLayout(boxes);
    layout->addLayout(m_look->MakeColorRow());
    layout->addWidget(m_look->FontButton());
    layout->addStretch(1);
}

CCaptionPage::~CCaptionPage() = default;

void CCaptionPage::Applied()
{
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
