#include "CCaptionPage.h"

#include "CBarCaption.h"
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
    const bool thresholds = display != nullptr && display->GetProfile().m_bThresholds != 0;

    auto* captionLabel = new QLabel(tr("&Caption:"), this);
    m_caption = new QLineEdit(FromCp1252(bar.GetCaptionText()), this);
    m_caption->setObjectName(QStringLiteral("captionEdit"));
    captionLabel->setBuddy(m_caption);
    connect(m_caption, &QLineEdit::textEdited, this, [this] { SetModified(); });

    auto* speedLabel = new QLabel(tr("&Scroll Speed:"), this);
    m_speed = new QSlider(Qt::Horizontal, this);
    m_speed->setObjectName(QStringLiteral("speedSlider"));
    m_speed->setRange(0, maxScrollSpeed);
    m_speed->setPageStep(25);
    m_speed->setTickInterval(25);
    m_speed->setTickPosition(QSlider::TicksBelow);
    m_speed->setValue(bar.m_nScrollSpeed);
    speedLabel->setBuddy(m_speed);
    auto* speedValue = new QLabel(QString::number(bar.m_nScrollSpeed), this);
    speedValue->setMinimumWidth(
        speedValue->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    connect(m_speed, &QSlider::valueChanged, this,
            [this, speedValue](int value)
            {
                speedValue->setText(QString::number(value));
                SetModified();
            });

    auto box = [this](const QString& text, const QString& name, int checked)
    {
        QCheckBox* check = MakeCheckBox(this, text, name, checked != 0);
        connect(check, &QCheckBox::toggled, this, [this] { SetModified(); });
        return check;
    };
    m_oneOnly =
        box(tr("Scroll one caption &only"), QStringLiteral("oneOnlyBox"), bar.m_bScrollOneOnly);
    m_transparent = box(tr("&Transparent"), QStringLiteral("transparentBox"), bar.m_bTransparent);
    m_messages = box(tr("Show Threshold &Messages"), QStringLiteral("messagesBox"),
                     bar.m_bShowThresholdMessages);
    m_thresholdColors = box(tr("&Use Threshold Colors"), QStringLiteral("thresholdColorsBox"),
                            bar.m_bUseThresholdColors);
    m_thresholdColors->setEnabled(m_messages->isChecked());
    connect(m_messages, &QCheckBox::toggled, m_thresholdColors, &QCheckBox::setEnabled);
    m_messages->setVisible(thresholds);
    m_thresholdColors->setVisible(thresholds);

    m_text = new CColorButton(tr("Te&xt..."), QStringLiteral("textButton"), bar.m_crBright, this);
    m_background = new CColorButton(tr("&Background..."), QStringLiteral("backgroundButton"),
                                    bar.m_crBackground, this);
    m_font = new CFontButton(bar.GetLogFont(), bar.GetMaxFontPitch(), this);
    for (CColorButton* button : {m_text, m_background})
        button->SetChangedHandler([this] { SetModified(); });
    m_font->SetChangedHandler([this] { SetModified(); });

    auto* speedRow = new QHBoxLayout;
    speedRow->addWidget(speedLabel);
    speedRow->addWidget(m_speed, 1);
    speedRow->addWidget(speedValue);
    auto* boxes = new QGridLayout;
    boxes->addWidget(m_oneOnly, 0, 0);
    boxes->addWidget(m_transparent, 0, 1);
    boxes->addWidget(m_messages, 1, 0);
    boxes->addWidget(m_thresholdColors, 1, 1);
    auto* colors = new QHBoxLayout;
    colors->addWidget(m_text);
    colors->addWidget(m_background);
    colors->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(captionLabel);
    layout->addWidget(m_caption);
    layout->addLayout(speedRow);
    layout->addLayout(boxes);
    layout->addLayout(colors);
    layout->addWidget(m_font);
    layout->addStretch(1);
}

void CCaptionPage::OnApply()
{
    const std::string caption = ToCp1252(m_caption->text());
    m_bar.SetCaptionText(caption.c_str());
    m_bar.m_nScrollSpeed = m_speed->value();
    m_bar.m_bScrollOneOnly = m_oneOnly->isChecked() ? 1 : 0;
    m_bar.m_bTransparent = m_transparent->isChecked() ? 1 : 0;
    m_bar.m_bShowThresholdMessages = m_messages->isChecked() ? 1 : 0;
    m_bar.m_bUseThresholdColors = m_thresholdColors->isChecked() ? 1 : 0;
    m_bar.m_crBright = m_text->GetColor();
    m_bar.m_crBackground = m_background->GetColor();
    m_bar.SetFont(&m_font->GetFont());
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
