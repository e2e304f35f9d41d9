#include "CMessagePage.h"

#include "CBarMessage.h"
#include "CColorButton.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CFontButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

CMessagePage::CMessagePage(CBarMessage& bar) : CKivoPropertyPage(tr("Remote Message")), m_bar(bar)
{
    setObjectName(QStringLiteral("messagePage"));
    auto* show = new QLabel(tr("Show"), this);
    m_lines = new QSpinBox(this);
    m_lines->setObjectName(QStringLiteral("linesSpin"));
    m_lines->setRange(1, 10);
    m_lines->setValue(bar.m_nLines);
    show->setBuddy(m_lines);
    connect(m_lines, &QSpinBox::valueChanged, this, [this] { SetModified(); });
    m_transparent = new QCheckBox(tr("&Transparent"), this);
    m_transparent->setObjectName(QStringLiteral("transparentBox"));
    m_transparent->setChecked(bar.m_bTransparent != 0);
    connect(m_transparent, &QCheckBox::toggled, this, [this] { SetModified(); });
    m_text = new CColorButton(tr("Te&xt..."), QStringLiteral("textButton"), bar.m_crBright, this);
    m_background = new CColorButton(tr("&Background..."), QStringLiteral("backgroundButton"),
                                    bar.m_crBackground, this);
    m_font = new CFontButton(bar.GetLogFont(), bar.GetMaxFontPitch(), this);
    for (CColorButton* button : {m_text, m_background})
        button->SetChangedHandler([this] { SetModified(); });
    m_font->SetChangedHandler([this] { SetModified(); });

    auto* linesRow = new QHBoxLayout;
    linesRow->addWidget(show);
    linesRow->addWidget(m_lines);
    linesRow->addWidget(new QLabel(tr("lines of text."), this));
    linesRow->addStretch(1);
    auto* colors = new QHBoxLayout;
    colors->addWidget(m_text);
    colors->addWidget(m_background);
    colors->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(linesRow);
    layout->addWidget(m_transparent);
    layout->addLayout(colors);
    layout->addWidget(m_font);
    layout->addStretch(1);
}

void CMessagePage::OnApply()
{
    m_bar.m_nLines = m_lines->value();
    m_bar.m_bTransparent = m_transparent->isChecked() ? 1 : 0;
    m_bar.m_crBright = m_text->GetColor();
    m_bar.m_crBackground = m_background->GetColor();
    m_bar.SetFont(&m_font->GetFont());
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
