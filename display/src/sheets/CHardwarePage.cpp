/*
 * Ties device inputs to actions: the user picks an action, then selects the inputs that trigger
 * it. The constructor fills the entries from the display's map, list row n standing for entry n,
 * and shows the first action's inputs. After that, choosing an action turns entries into a
 * selection, and changing the selection turns it back into entries. OnApply does its own writing
 * back instead of using the base class's bindings.
 */
#include "CHardwarePage.h"

#include "CDisplayMgr.h"
#include "CHardwareTrigger.h"
#include "Cp1252.h"
#include "Hardware.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
// A name's place is the action number kept in the map, so reordering would relabel stored
// mappings. The texts are only marked for translation here; tr looks them up when the combo box is
// filled.
const char* const actionNames[16] = {QT_TRANSLATE_NOOP("CHardwarePage", "Start/Stop"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Start"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Stop"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Lap"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Reset"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Snapshot"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Log In"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Log Out"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Inc Score 1"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Inc Score 2"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Inc Score 3"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Inc Score 4"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Dec Score 1"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Dec Score 2"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Dec Score 3"),
                                     QT_TRANSLATE_NOOP("CHardwarePage", "Dec Score 4")};
// Timers offer actions 0 to 5 and scores 8 to 15. Neither offers 6 or 7, but an input that has one
// keeps it until it is selected under another action.
constexpr int firstScoreAction = 8;
constexpr int lastTimerAction = 5;
constexpr int lastScoreAction = 15;
} // namespace

CHardwarePage::CHardwarePage(CDisplayMgr& display, Variant variant)
    : CKivoPropertyPage(tr("Hardware Control")), m_display(display), m_variant(variant)
{
    setObjectName(QStringLiteral("hardwarePage"));
    const CHardwareTriggerList& map = display.m_hardwareMap;
    CIODeviceManager* manager = display.m_pIODeviceManager;

    m_action = new QComboBox(this);
    m_action->setObjectName(QStringLiteral("actionCombo"));
    const int first = variant == ScoreActions ? firstScoreAction : 0;
    const int last = variant == ScoreActions ? lastScoreAction : lastTimerAction;
    // The action number goes in as item data because it can differ from the item's place: for
    // scores, item 0 is action 8.
    for (int action = first; action <= last; ++action)
        m_action->addItem(tr(actionNames[action]), action);

    m_devices = new QListWidget(this);
    m_devices->setObjectName(QStringLiteral("deviceList"));
    m_devices->setSelectionMode(QAbstractItemView::MultiSelection);
    if (manager != nullptr)
        for (CIODevice* device : manager->GetDevices())
            for (int input = 0; input < device->GetInputCount(); ++input)
            {
                // Entry and list item are added in step, here and below, because the handlers use
                // one row number for both.
                m_entries.push_back(
                    {device->GetID(), input, map.FindAction(device->GetID(), input)});
                m_devices->addItem(FromCp1252(device->GetInputName(input) + " - " +
                                              device->GetDescription() + " (" + device->GetID() +
                                              ")"));
            }
    // Mapped inputs of devices that are not connected stay in the map.
    for (int i = 0; i < map.GetCount(); ++i)
    {
        const CHardwareTrigger* entry = map.GetAt(i);
        // Inputs of a connected device were listed above, and a second entry would be added to the
        // map again on Apply. Without a manager every mapped input is listed here.
        if (entry->m_nKind != CHardwareTrigger::input ||
            (manager != nullptr && manager->FindDeviceByID(entry->m_strDeviceId) != nullptr))
            continue;
        m_entries.push_back({entry->m_strDeviceId, entry->m_nIndex, entry->m_nValue});
        //: %1 is the input's number, %2 the device's identifier
        m_devices->addItem(tr("Input %1 - Unavailable Device (%2)")
                               .arg(entry->m_nIndex)
                               .arg(FromCp1252(entry->m_strDeviceId)));
    }

    auto* actionLabel = new QLabel(tr("A&ction:"), this);
    actionLabel->setBuddy(m_action);
    auto* deviceLabel = new QLabel(tr("&Hardware Device:"), this);
    deviceLabel->setBuddy(m_devices);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(actionLabel);
    layout->addWidget(m_action);
    layout->addWidget(deviceLabel);
    layout->addWidget(m_devices, 1);

    // The score variant leaves these pointers null, so OnApply must test the variant before it
    // reads them.
    if (variant == TimerActions)
    {
        auto* modeBox = new QGroupBox(tr("Start/Stop Mode:"), this);
        auto* modeLayout = new QVBoxLayout(modeBox);
        auto* group = new QButtonGroup(this);
        m_modes[0] = new QRadioButton(tr("Press to start, press to &stop"), modeBox);
        m_modes[1] = new QRadioButton(tr("Press to start, &release to stop"), modeBox);
        for (int mode = 0; mode < 2; ++mode)
        {
            m_modes[mode]->setObjectName(QStringLiteral("mode%1").arg(mode));
            group->addButton(m_modes[mode], mode);
            modeLayout->addWidget(m_modes[mode]);
        }
        // A stored mode other than 1 shows as the first button and becomes 0 on Apply.
        m_modes[display.m_nStartStopMode == 1 ? 1 : 0]->setChecked(true);
        connect(group, &QButtonGroup::idClicked, this, [this] { SetModified(); });
        m_startOnLap = new QCheckBox(tr("Start &on lap or snapshot if not running"), this);
        m_startOnLap->setObjectName(QStringLiteral("startOnLapBox"));
        m_startOnLap->setChecked(display.m_bStartOnLap != 0);
        connect(m_startOnLap, &QCheckBox::toggled, this, [this] { SetModified(); });
        layout->addWidget(modeBox);
        layout->addWidget(m_startOnLap);
    }

    // Connected only now, because filling the combo box changes its index and would have called
    // OnActionChosen before the device list existed. The first selection therefore needs the
    // direct call below.
    connect(m_action, &QComboBox::currentIndexChanged, this, [this] { OnActionChosen(); });
    connect(m_devices, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    OnActionChosen();
}

int CHardwarePage::ChosenAction() const
{
    return m_action->currentData().toInt();
}

void CHardwarePage::OnActionChosen()
{
    // Every row that changes sends itemSelectionChanged. Without this guard, going from Start (1)
    // to Stop (2) with two inputs on Start would deselect the first, and OnSelectionChanged would
    // then give the second, still selected, action 2.
    m_bSelecting = true;
    const int action = ChosenAction();
    for (int row = 0; row < static_cast<int>(m_entries.size()); ++row)
        m_devices->item(row)->setSelected(m_entries[row].action == action);
    m_bSelecting = false;
}

void CHardwarePage::OnSelectionChanged()
{
    if (m_bSelecting)
        return;
    const int action = ChosenAction();
    for (int row = 0; row < static_cast<int>(m_entries.size()); ++row)
    {
        // An input has one action at a time, so selecting it takes it from its former action. With
        // action 2 chosen and only row 0 selected, entries 1, 2, -1 become 2, -1, -1. Deselected
        // rows with some other action are left alone.
        Entry& entry = m_entries[row];
        if (m_devices->item(row)->isSelected())
            entry.action = action;
        else if (entry.action == action)
            entry.action = -1;
    }
    SetModified();
}

void CHardwarePage::OnApply()
{
    // Inputs mapped to the other variant's actions are listed with them, so
    // they come back unchanged.
    CHardwareTriggerList& map = m_display.m_hardwareMap;
    map.RemoveAll();
    // Zero is a real action, Start/Stop, so only negative values mean none.
    for (const Entry& entry : m_entries)
        if (entry.action >= 0)
            map.AddInput(entry.id, entry.input, entry.action);
    if (m_variant == TimerActions)
    {
        m_display.m_nStartStopMode = m_modes[1]->isChecked() ? 1 : 0;
        m_display.m_bStartOnLap = m_startOnLap->isChecked() ? 1 : 0;
    }
}
