/*
 * Loads a time bar's format settings into controls and writes them back in OnApply, which then
 * tells the display's parent. The constructor picks the formats that suit the display's mode and
 * fills the controls before connecting any signal, so loading does not mark the page modified.
 * List rows and entries of m_formats share one index. The taxi rate is kept in m_dRate, since its
 * field is read-only text and changes only through the number picker.
 */
#include "CFormatPage.h"

#include "CBarTime.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CSheetServices.h"
#include "KivoBrowseButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

namespace
{
constexpr int maxDigits = 40;
constexpr int maxDecimals = 5;
const int tickChoices[4] = {1, 10, 100, 1000};

// The order here is the order on screen, and a row number is turned back into a code by indexing
// this list: in countdown mode row 3 is code 18, not 3. Modes other than clock and countdown get
// the full set without the two clock codes.
std::vector<int> FormatsOfMode(int mode)
{
    switch (mode)
    {
    case CW_MODE_CLOCK:
        return {12, 13};
    case CW_MODE_COUNTDOWN:
        return {0, 4, 8, 18, 14};
    default:
        return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 14, 15, 16, 17};
    }
}
} // namespace

CFormatPage::CFormatPage(CBarTime& bar)
    : CKivoPropertyPage(tr("Format")), m_bar(bar), m_dRate(bar.m_dTaxiRate)
{
    setObjectName(QStringLiteral("formatPage"));
    CDisplayMgr* display = bar.GetDisplayMgr();
    // A bar without a display is treated as a stopwatch with no negative times.
    const int mode = display != nullptr ? display->GetMode() : CW_MODE_STOPWATCH;
    const bool negative = display != nullptr && display->GetProfile().m_bNegativeTimes != 0;
    m_formats = FormatsOfMode(mode);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("formatList"));
    for (int format : m_formats)
        m_list->addItem(QString::fromLatin1(CBarTime::GetFormatName(format)));
    // A format the mode does not offer leaves no row current, and while none is, OnApply keeps the
    // bar's format.
    const auto current = std::find(m_formats.begin(), m_formats.end(), bar.m_nFormat);
    if (current != m_formats.end())
        m_list->setCurrentRow(static_cast<int>(current - m_formats.begin()));

    m_digits = new QSpinBox(this);
    m_digits->setObjectName(QStringLiteral("digitsSpin"));
    m_digits->setRange(1, maxDigits);
    // A stored count outside 1 to 40 is shown at the nearest limit, and OnApply then stores that:
    // 60 becomes 40.
    m_digits->setValue(std::clamp(bar.m_nCharCount, 1, maxDigits));
    m_leadingZeros = new QCheckBox(tr("&Leading Zeros"), this);
    m_leadingZeros->setObjectName(QStringLiteral("leadingZerosBox"));
    m_leadingZeros->setChecked(bar.m_bLeadingZeros != 0);
    m_ticks = new QComboBox(this);
    m_ticks->setObjectName(QStringLiteral("ticksCombo"));
    for (int ticks : tickChoices)
        m_ticks->addItem(QString::number(ticks), ticks);
    // An unlisted resolution is added as a fifth entry, so applying does not change it: 50 is not
    // found, goes in at index 4 and is selected as count() - 1.
    const int tickIndex = m_ticks->findData(bar.m_nTicksPerSecond);
    if (tickIndex < 0)
        m_ticks->addItem(QString::number(bar.m_nTicksPerSecond), bar.m_nTicksPerSecond);
    m_ticks->setCurrentIndex(tickIndex >= 0 ? tickIndex : m_ticks->count() - 1);
    m_blink = new QCheckBox(tr("&Blink On Negative"), this);
    m_blink->setObjectName(QStringLiteral("blinkBox"));
    m_blink->setChecked(bar.m_bBlinkOnNegative != 0);
    // Even when hidden, the box carries the bar's value, which OnApply writes back unchanged.
    m_blink->setVisible(negative);

    auto* taxiBox = new QGroupBox(tr("Taxi"), this);
    m_taxi = new QCheckBox(tr("&Taxi Mode (show a fare)"), taxiBox);
    m_taxi->setObjectName(QStringLiteral("taxiBox"));
    m_taxi->setChecked(bar.m_bTaxiMode != 0);
    m_rate = new QLineEdit(taxiBox);
    m_rate->setObjectName(QStringLiteral("rateEdit"));
    m_rate->setReadOnly(true);
    m_rate->setMinimumWidth(m_rate->fontMetrics().horizontalAdvance(QStringLiteral("00000.00")) +
                            12);
    m_rateBrowse = MakeBrowseButton(taxiBox, QStringLiteral("rateBrowse"), *m_rate);
    m_unit = new QComboBox(taxiBox);
    m_unit->setObjectName(QStringLiteral("unitCombo"));
    // The index is what the bar stores, so these must stay in the order hour 0, minute 1, second
    // 2.
    m_unit->addItems({tr("per hour"), tr("per minute"), tr("per second")});
    m_unit->setCurrentIndex(std::clamp(bar.m_nTaxiUnit, 0, 2));
    m_decimals = new QSpinBox(taxiBox);
    m_decimals->setObjectName(QStringLiteral("decimalsSpin"));
    m_decimals->setRange(0, maxDecimals);
    m_decimals->setValue(std::clamp(bar.m_nDecimalPlaces, 0, maxDecimals));
    ShowRate();
    auto* rateRow = new QHBoxLayout;
    rateRow->addWidget(m_rate, 1);
    rateRow->addWidget(m_rateBrowse);
    rateRow->addWidget(m_unit);
    auto* taxiForm = new QFormLayout(taxiBox);
    taxiForm->addRow(m_taxi);
    auto* rateLabel = new QLabel(tr("&Rate:"), taxiBox);
    // The rate field is read-only, so the label's shortcut goes to the button that can change it.
    rateLabel->setBuddy(m_rateBrowse);
    auto* decimalsLabel = new QLabel(tr("Decimal &Places:"), taxiBox);
    decimalsLabel->setBuddy(m_decimals);
    taxiForm->addRow(rateLabel, rateRow);
    taxiForm->addRow(decimalsLabel, m_decimals);
    taxiBox->setVisible(mode != CW_MODE_CLOCK);

    // Picking a format sets the digit count to the length of its name, replacing what the user
    // entered there. SetModified is called here as well because valueChanged stays quiet when the
    // new name's length equals the present count.
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int row)
            {
                if (row >= 0 && row < static_cast<int>(m_formats.size()))
                    m_digits->setValue(
                        static_cast<int>(std::strlen(CBarTime::GetFormatName(m_formats[row]))));
                SetModified();
            });
    connect(m_digits, &QSpinBox::valueChanged, this, [this] { SetModified(); });
    connect(m_decimals, &QSpinBox::valueChanged, this, [this] { SetModified(); });
    connect(m_ticks, &QComboBox::currentIndexChanged, this, [this] { SetModified(); });
    connect(m_unit, &QComboBox::currentIndexChanged, this, [this] { SetModified(); });
    for (QCheckBox* check : {m_leadingZeros, m_blink, m_taxi})
        connect(check, &QCheckBox::toggled, this,
                [this]
                {
                    UpdateEnabling();
                    SetModified();
                });
    connect(m_rateBrowse, &QPushButton::clicked, this, [this] { OnBrowseRate(); });

    auto* form = new QFormLayout;
    auto* digitsLabel = new QLabel(tr("&Digits:"), this);
    digitsLabel->setBuddy(m_digits);
    auto* ticksLabel = new QLabel(tr("Ticks per &Second:"), this);
    ticksLabel->setBuddy(m_ticks);
    form->addRow(digitsLabel, m_digits);
    form->addRow(ticksLabel, m_ticks);
    form->addRow(m_leadingZeros);
    form->addRow(m_blink);
    auto* formatLabel = new QLabel(tr("&Format:"), this);
    formatLabel->setBuddy(m_list);
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(formatLabel);
    listColumn->addWidget(m_list, 1);
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addLayout(form);
    rightColumn->addWidget(taxiBox);
    rightColumn->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(listColumn);
    layout->addLayout(rightColumn, 1);
    UpdateEnabling();
}

void CFormatPage::ShowRate()
{
    // Only the text is rounded: a rate of 1.238 shows as 1.24 while m_dRate keeps 1.238 for
    // OnApply.
    m_rate->setText(QString::number(m_dRate, 'f', 2));
}

// Greyed controls keep their values, and OnApply stores them even with taxi mode off.
void CFormatPage::UpdateEnabling()
{
    const bool taxi = m_taxi->isChecked();
    m_rate->setEnabled(taxi);
    m_rateBrowse->setEnabled(taxi);
    m_unit->setEnabled(taxi);
    m_decimals->setEnabled(taxi);
}

void CFormatPage::OnBrowseRate()
{
    double rate = 0.0;
    // Any result but 1 leaves the rate and the modified state alone.
    if (CSheetServices::Current()->BrowseNumber(&rate, 2, 0) != 1)
        return;
    m_dRate = rate;
    ShowRate();
    SetModified();
}

void CFormatPage::OnApply()
{
    const int row = m_list->currentRow();
    if (row >= 0 && row < static_cast<int>(m_formats.size()))
        m_bar.m_nFormat = m_formats[row];
    m_bar.m_nCharCount = m_digits->value();
    m_bar.m_bLeadingZeros = m_leadingZeros->isChecked() ? 1 : 0;
    m_bar.m_nTicksPerSecond = m_ticks->currentData().toInt();
    m_bar.m_bBlinkOnNegative = m_blink->isChecked() ? 1 : 0;
    m_bar.m_bTaxiMode = m_taxi->isChecked() ? 1 : 0;
    m_bar.m_dTaxiRate = m_dRate;
    m_bar.m_nTaxiUnit = m_unit->currentIndex();
    m_bar.m_nDecimalPlaces = m_decimals->value();
    // Sent last, so that the parent finds the bar's fields already updated.
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
