#include "CDayDatePage.h"

#include "CBarDayDate.h"
#include "CColorButton.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CFontButton.h"
#include "Cp1252.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
// The bar's formats, shown by what they make of today.
const char* const datePatterns[10] = {nullptr,    "%m/%d/%y", "%d/%m/%y", "%m/%d/%Y",  "%d/%m/%Y",
                                      "%y/%m/%d", "%Y/%m/%d", "%d-%b-%y", "%b %d, %Y", "%B %d, %Y"};
const char* const dayPatterns[3] = {nullptr, "%a", "%A"};
} // namespace

CDayDatePage::CDayDatePage(CBarDayDate& bar) : CKivoPropertyPage(tr("Day && Date")), m_bar(bar)
{
    setObjectName(QStringLiteral("dayDatePage"));
    const DateTime today = bar.GetCurrentDateTime();
    m_day = new QComboBox(this);
    m_day->setObjectName(QStringLiteral("dayCombo"));
    for (const char* pattern : dayPatterns)
        m_day->addItem(pattern == nullptr ? tr("None") : FromCp1252(today.Format(pattern)));
    m_day->setCurrentIndex(std::clamp(bar.m_nDayFormat, 0, 2));
    m_date = new QComboBox(this);
    m_date->setObjectName(QStringLiteral("dateCombo"));
    for (const char* pattern : datePatterns)
        m_date->addItem(pattern == nullptr ? tr("None") : FromCp1252(today.Format(pattern)));
    m_date->setCurrentIndex(bar.m_nDateFormat >= 0 && bar.m_nDateFormat <= 9 ? bar.m_nDateFormat
                                                                             : 6);
    m_dayOfYear = MakeCheckBox(this, tr("Show Day of &Year"), QStringLiteral("dayOfYearBox"),
                               bar.m_bShowDayOfYear != 0);
    m_transparent = MakeCheckBox(this, tr("&Transparent"), QStringLiteral("transparentBox"),
                                 bar.m_bTransparent != 0);
    m_text = new CColorButton(tr("Te&xt..."), QStringLiteral("textButton"), bar.m_crBright, this);
    m_background = new CColorButton(tr("&Background..."), QStringLiteral("backgroundButton"),
                                    bar.m_crBackground, this);
    m_font = new CFontButton(bar.GetLogFont(), bar.GetMaxFontPitch(), this);
    connect(m_day, &QComboBox::currentIndexChanged, this, [this] { SetModified(); });
    connect(m_date, &QComboBox::currentIndexChanged, this, [this] { SetModified(); });
    for (QCheckBox* check : {m_dayOfYear, m_transparent})
        connect(check, &QCheckBox::toggled, this, [this] { SetModified(); });
    for (CColorButton* button : {m_text, m_background})
        button->SetChangedHandler([this] { SetModified(); });
    m_font->SetChangedHandler([this] { SetModified(); });

    auto* form = new QFormLayout;
    auto* dayLabel = new QLabel(tr("Da&y Format:"), this);
    dayLabel->setBuddy(m_day);
    auto* dateLabel = new QLabel(tr("D&ate Format:"), this);
    dateLabel->setBuddy(m_date);
    form->addRow(dayLabel, m_day);
    form->addRow(dateLabel, m_date);
    auto* colors = new QHBoxLayout;
    colors->addWidget(m_text);
    colors->addWidget(m_background);
    colors->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_dayOfYear);
    layout->addWidget(m_transparent);
    layout->addLayout(colors);
    layout->addWidget(m_font);
    layout->addStretch(1);
}

void CDayDatePage::OnApply()
{
    m_bar.m_nDayFormat = m_day->currentIndex();
    m_bar.m_nDateFormat = m_date->currentIndex();
    m_bar.m_bShowDayOfYear = m_dayOfYear->isChecked() ? 1 : 0;
    m_bar.m_bTransparent = m_transparent->isChecked() ? 1 : 0;
    m_bar.m_crBright = m_text->GetColor();
    m_bar.m_crBackground = m_background->GetColor();
    m_bar.SetFont(&m_font->GetFont());
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
