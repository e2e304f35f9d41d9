/*
 * Lets the user choose which hardware outputs are turned on, turned off or left alone. The
 * constructor copies the given list's outputs into m_rows, along with a no-change row for each
 * device output the list lacks. Row i of m_rows and top-level item i of the tree are the same
 * output, so the tree must not be sorted. The buttons change only m_rows and the shown text; the
 * caller's list is rewritten in accept, so Cancel leaves it as it was.
 */
#include "CHardwareOutputsDlg.h"

#include "CHardwareTrigger.h"
#include "Cp1252.h"
#include "Hardware.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
constexpr int actionColumnWidth = 50;

// A free function has no tr, so it names the dialog's translation context itself. No change gives
// an empty string, which leaves the Action cell blank.
QString ActionText(int value)
{
    if (value == CHardwareTrigger::outputOn)
        return QCoreApplication::translate("CHardwareOutputsDlg", "On");
    if (value == CHardwareTrigger::outputOff)
        return QCoreApplication::translate("CHardwareOutputsDlg", "Off");
    return QString();
}
} // namespace

CHardwareOutputsDlg::CHardwareOutputsDlg(CHardwareTriggerList& outputs, CIODeviceManager* manager,
                                         QWidget* parent)
    : QDialog(parent), m_outputs(outputs)
{
    setWindowTitle(tr("Configure Hardware Outputs"));
    setObjectName(QStringLiteral("hardwareOutputsDlg"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("outputList"));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({tr("Action"), tr("Hardware Output")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->header()->setStretchLastSection(true);
    m_list->setColumnWidth(0, actionColumnWidth);
    m_list->setMinimumSize(420, 220);

    // Outputs the threshold leaves alone first, then the ones it sets.
    if (manager != nullptr)
        for (CIODevice* device : manager->GetDevices())
            for (int output = device->GetOutputCount() - 1; output >= 0; --output)
                if (outputs.FindOutput(device->GetID(), output) == nullptr)
                    AddRow({device->GetID(), output, CHardwareTrigger::outputNoChange}, manager);
    // These rows come from the list and not from the devices, so an output whose device is absent
    // is still shown, and OK keeps it.
    for (int i = 0; i < outputs.GetCount(); ++i)
    {
        const CHardwareTrigger* entry = outputs.GetAt(i);
        if (entry->m_nKind == CHardwareTrigger::output)
            AddRow({entry->m_strDeviceId, entry->m_nIndex, entry->m_nValue}, manager);
    }

    auto* on = new QPushButton(tr("Turn On"), this);
    auto* off = new QPushButton(tr("Turn Off"), this);
    auto* none = new QPushButton(tr("No Change"), this);
    on->setObjectName(QStringLiteral("onButton"));
    off->setObjectName(QStringLiteral("offButton"));
    none->setObjectName(QStringLiteral("noChangeButton"));
    auto* setRow = new QHBoxLayout;
    for (QPushButton* button : {on, off, none})
    {
        // Keeps Enter on the dialog's default button even when one of these has the focus.
        button->setAutoDefault(false);
        setRow->addWidget(button);
    }
    setRow->addStretch(1);
    connect(on, &QPushButton::clicked, this, [this] { SetSelected(CHardwareTrigger::outputOn); });
    connect(off, &QPushButton::clicked, this, [this] { SetSelected(CHardwareTrigger::outputOff); });
    connect(none, &QPushButton::clicked, this,
            [this] { SetSelected(CHardwareTrigger::outputNoChange); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // accept is virtual, so this reaches the override below that stores the rows.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(setRow);
    layout->addWidget(buttons);
}

void CHardwareOutputsDlg::AddRow(const Row& row, CIODeviceManager* manager)
{
    // Without a manager, or with an ID it does not find, the row is labelled from its stored ID
    // and output number.
    const CIODevice* device = manager != nullptr ? manager->FindDeviceByID(row.id) : nullptr;
    const std::string label = device != nullptr ? device->GetOutputName(row.output) + " - " +
                                                      device->GetDescription() + " (" + row.id + ")"
                                                : ToCp1252(tr("Output %1 - Unavailable Device (%2)")
                                                               .arg(row.output)
                                                               .arg(FromCp1252(row.id)));
    // The row must be stored and its item created before ShowValue, which looks up both by index.
    m_rows.push_back(row);
    auto* item = new QTreeWidgetItem(m_list);
    item->setText(1, FromCp1252(label));
    ShowValue(static_cast<int>(m_rows.size()) - 1);
}

void CHardwareOutputsDlg::ShowValue(int row)
{
    m_list->topLevelItem(row)->setText(0, ActionText(m_rows[row].value));
}

void CHardwareOutputsDlg::SetSelected(int value)
{
    // Several rows may be selected, and all of them take the same value.
    for (int row = 0; row < static_cast<int>(m_rows.size()); ++row)
    {
        if (!m_list->topLevelItem(row)->isSelected())
            continue;
        m_rows[row].value = value;
        ShowValue(row);
    }
}

void CHardwareOutputsDlg::accept()
{
    // The list is rebuilt from the rows. Those with no change are left out, which is how the
    // constructor recognises them next time: rows of On, blank and Off give two entries.
    m_outputs.RemoveAll();
    for (const Row& row : m_rows)
        if (row.value == CHardwareTrigger::outputOn || row.value == CHardwareTrigger::outputOff)
            m_outputs.AddOutput(row.id, row.output, row.value);
    QDialog::accept();
}
