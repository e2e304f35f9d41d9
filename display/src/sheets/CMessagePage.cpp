/*
 * Builds the settings page for the message bar and tells the display once its settings have been
 * applied. The constructor binds a spin box to the bar's line count and lets a CTextLookGroup bind
 * the transparent flag, the colours and the font, then stacks those widgets from top to bottom.
 */
#include "CMessagePage.h"

#include "CBarMessage.h"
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
    m_lines = BindSpin(QStringLiteral("linesSpin"), 1, 10, bar.m_nLines);
    show->setBuddy(m_lines);
    m_look = std::make_unique<CTextLookGroup>(*this, bar, tr("&Transparent"), tr("Te&xt..."),
                                              tr("&Background..."));

    auto* linesRow = new QHBoxLayout;
    linesRow->addWidget(show);
    linesRow->addWidget(m_lines);
    linesRow->addWidget(new QLabel(tr("lines of text."), this));
    linesRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(linesRow);
    layout->addWidget(m_look->TransparentBox());
    layout->addLayout(m_look->MakeColorRow());
    layout->addWidget(m_look->FontButton());
    layout->addStretch(1);
}

CMessagePage::~CMessagePage() = default;

void CMessagePage::Applied()
{
    // Without a display manager there is no parent to notify, so the call is skipped.
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
