/*
 * Edits the day name, date format, day of the year and look of a day-and-date bar. The format
 * lists show today's date written in each pattern, so the user picks from real examples. The
 * chosen list position is the bar's format number, which ties the pattern tables to the stored
 * values.
 */
#include "CDayDatePage.h"

#include "CBarDayDate.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CFontButton.h"
#include "Cp1252.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
// The bar's formats, shown by what they make of today.
const char* const datePatterns[10] = {nullptr,    "%m/%d/%y", "%d/%m/%y", "%m/%d/%Y",  "%d/%m/%Y",
                                      "%y/%m/%d", "%Y/%m/%d", "%d-%b-%y", "%b %d, %Y", "%B %d, %Y"};
// The index is the stored format number, so entries must not be reordered; null stands for "None".
const char* const dayPatterns[3] = {nullptr, "%a", "%A"};
} // namespace

CDayDatePage::CDayDatePage(CBarDayDate& bar) : CKivoPropertyPage(tr("Day && Date")), m_bar(bar)
{
    setObjectName(QStringLiteral("dayDatePage"));
    const DateTime today = bar.GetCurrentDateTime();
    // Turns a pattern table into list items in the same order. For 5 March 2024, "%d-%b-%y" gives
    // "05-Mar-24" in an English locale.
    auto shown = [&today](const auto& patterns)
    {
        QStringList items;
        for (const char* pattern : patterns)
            items.append(pattern == nullptr ? tr("None") : FromCp1252(today.Format(pattern)));
        return items;
    };
    // A stored number outside the list is pulled to the nearer end: -1 selects "None" and 7
    // selects the full day name.
    m_day = BindCombo(QStringLiteral("dayCombo"), shown(dayPatterns),
                      std::clamp(bar.m_nDayFormat, 0, 2), bar.m_nDayFormat);
    // Here an invalid number does not go to the nearest entry but to 6, the "%Y/%m/%d" pattern.
    m_date = BindCombo(QStringLiteral("dateCombo"), shown(datePatterns),
                       bar.m_nDateFormat >= 0 && bar.m_nDateFormat <= 9 ? bar.m_nDateFormat : 6,
                       bar.m_nDateFormat);
    m_dayOfYear =
        BindCheck(tr("Show Day of &Year"), QStringLiteral("dayOfYearBox"), bar.m_bShowDayOfYear);
    m_look = std::make_unique<CTextLookGroup>(*this, bar, tr("&Transparent"), tr("Te&xt..."),
                                              tr("&Background..."));

    auto* form = new QFormLayout;
    auto* dayLabel = new QLabel(tr("&Day Format:"), this);
    dayLabel->setBuddy(m_day);
    auto* dateLabel = new QLabel(tr("Dat&e Format:"), this);
    dateLabel->setBuddy(m_date);
    form->addRow(dayLabel, m_day);
    form->addRow(dateLabel, m_date);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_dayOfYear);
    layout->addWidget(m_look->TransparentBox());
    layout->addLayout(m_look->MakeColorRow());
    layout->addWidget(m_look->FontButton());
    layout->addStretch(1);
}

CDayDatePage::~CDayDatePage() = default;

void CDayDatePage::Applied()
{
    // The bar may have no display manager, and then there is nobody to notify.
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
