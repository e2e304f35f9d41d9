/*
 * Edits a bar's indicator flags, colours and font through the base class's bindings. The
 * constructor makes one check box per flag, with Flag giving the bar's field for each number, and
 * then binds the remaining values. On Apply the bindings write to the bar in the order they were
 * made, and Applied then tells the display that the layout changed.
 */
#include "CIndicatorsPage.h"

#include "CBarIndicators.h"
#include "CColorButton.h"
#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "CFontButton.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{
struct FlagText
{
    const char* text;
    bool logging; // shown only to hosts with the logging feature
};
// The order must match the fields in Flag, since one number picks both the text and the field. The
// last text, for example, belongs to m_bTransparentDim.
const FlagText flagTexts[CIndicatorsPage::flagCount] = {
    {QT_TRANSLATE_NOOP("CIndicatorsPage", "A&M/PM"), false},
    {QT_TRANSLATE_NOOP("CIndicatorsPage", "Current &User"), true},
    {QT_TRANSLATE_NOOP("CIndicatorsPage", "&Lap"), false},
    {QT_TRANSLATE_NOOP("CIndicatorsPage", "Lo&g"), true},
    {QT_TRANSLATE_NOOP("CIndicatorsPage", "Log A&ccount"), true},
    {QT_TRANSLATE_NOOP("CIndicatorsPage", "Log C&ost"), true},
    {QT_TRANSLATE_NOOP("CIndicatorsPage", "Log T&ime"), true},
    {QT_TRANSLATE_NOOP("CIndicatorsPage", "T&ime"), false},
    {QT_TRANSLATE_NOOP("CIndicatorsPage", "Time Logged &Today"), true},
    {QT_TRANSLATE_NOOP("CIndicatorsPage", "Total Account Unbilled Log Cost"), true},
    {QT_TRANSLATE_NOOP("CIndicatorsPage", "Total Account Log Time"), true},
    {QT_TRANSLATE_NOOP("CIndicatorsPage", "&Hide Inactive Items"), false}};
} // namespace

CIndicatorsPage::CIndicatorsPage(CBarIndicators& bar)
    : CKivoPropertyPage(tr("Indicators")), m_bar(bar)
{
    setObjectName(QStringLiteral("indicatorsPage"));
    const CDisplayMgr* display = bar.GetDisplayMgr();
    // A bar without a display counts as not logging.
    const bool logging = display != nullptr && display->GetProfile().m_bLogging != 0;
    auto* shownBox = new QGroupBox(tr("Show"), this);
    auto* grid = new QGridLayout(shownBox);
    int shown = 0;
    for (int flag = 0; flag < flagCount; ++flag)
    {
        m_flags[flag] = MakeCheckBox(shownBox, tr(flagTexts[flag].text),
                                     QStringLiteral("flag%1").arg(flag), *Flag(flag) != 0);
        ModifiedOn(m_flags[flag], &QCheckBox::toggled);
        // The flag number is captured by value because the store runs on Apply, long after the
        // loop has ended.
        OnApplyDo([this, flag] { *Flag(flag) = m_flags[flag]->isChecked() ? 1 : 0; });
        // A log flag's box is made and bound even when it is not offered, so Apply writes back the
        // state it was given and FlagBox has a box to return.
        if (flagTexts[flag].logging && !logging)
        {
            m_flags[flag]->hide();
            continue;
        }
        // The place comes from the count of offered boxes, not the flag number, so hidden ones
        // leave no gaps. Without logging, flags 0, 2, 7 and 11 fill two rows of two.
        grid->addWidget(m_flags[flag], shown / 2, shown % 2);
        ++shown;
    }
    m_transparent =
        BindCheck(tr("T&ransparent"), QStringLiteral("transparentBox"), bar.m_bTransparent);
    const QString texts[3] = {tr("&Bright..."), tr("&Dim..."), tr("Bac&kground...")};
    const QString names[3] = {QStringLiteral("brightButton"), QStringLiteral("dimButton"),
                              QStringLiteral("backgroundButton")};
    // Texts, names and colours are matched by place, which is also the number ColorButton takes: 0
    // bright, 1 dim, 2 background.
    std::uint32_t* colors[3] = {&bar.m_crBright, &bar.m_crDim, &bar.m_crBackground};
    auto* colorRow = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
    {
        m_colors[i] = BindColor(texts[i], names[i], *colors[i]);
        colorRow->addWidget(m_colors[i]);
    }
    colorRow->addStretch(1);
    m_font = BindFont(bar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(shownBox);
    layout->addWidget(m_transparent);
    layout->addLayout(colorRow);
    layout->addWidget(m_font);
    layout->addStretch(1);
}

// Gives the bar's own field, so writing through the pointer changes the bar at once. The number
// must be from 0 to flagCount - 1.
int* CIndicatorsPage::Flag(int flag) const
{
    int* const fields[flagCount] = {&m_bar.m_bAmPm,
                                    &m_bar.m_bCurrentUser,
                                    &m_bar.m_bLap,
                                    &m_bar.m_bLog,
                                    &m_bar.m_bLogAccount,
                                    &m_bar.m_bLogCost,
                                    &m_bar.m_bLogTime,
                                    &m_bar.m_bTime,
                                    &m_bar.m_bTimeLoggedToday,
                                    &m_bar.m_bTotalAccountUnbilledLogCost,
                                    &m_bar.m_bTotalAccountLogTime,
                                    &m_bar.m_bTransparentDim};
    return fields[flag];
}

void CIndicatorsPage::Applied()
{
    // By now the bar holds all the new values, so the display can lay out from them. A bar without
    // a display has nobody to tell.
    if (CDisplayMgr* display = m_bar.GetDisplayMgr())
        display->NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
