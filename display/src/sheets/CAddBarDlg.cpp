/*
 * Offers the bar types as a list and hands back the type code of the chosen one. The constructor
 * fills the list from the profile, and each entry carries its type code as item data, so GetType
 * does not depend on the row. The dialog adds no bar itself; the caller does that with the code.
 */
#include "CAddBarDlg.h"

#include "CBar.h"
#include "CDisplayProfile.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CAddBarDlg::CAddBarDlg(const CDisplayProfile& profile, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Add Display Bar"));
    setObjectName(QStringLiteral("addBarDlg"));
    auto* label = new QLabel(tr("Select Display Bar Type:"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("typeList"));
    label->setBuddy(m_list);
    auto add = [this](int type)
    {
        // Giving the list as parent already appends the item, so no addItem follows.
        auto* item =
            new QListWidgetItem(QCoreApplication::translate("CBar", GetBarTypeName(type)), m_list);
        item->setData(Qt::UserRole, type);
    };
    // This counts through the codes, so a type numbered between these two shows up here for any
    // profile.
    for (int type = barTimeDigital; type <= barButtons; ++type)
        add(type);
    // With the scoreboard off, barMessage follows directly after barButtons, so a row number does
    // not tell the type.
    if (profile.m_bScoreboard)
        add(barScoreboard);
    if (profile.m_bRemoteMessage)
        add(barMessage);
    m_list->setCurrentRow(0);
    // Room for one row more than there are entries, so that the list should open without
    // scrolling.
    m_list->setMinimumHeight(m_list->sizeHintForRow(0) * (m_list->count() + 1));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
}

int CAddBarDlg::GetType() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item == nullptr ? -1 : item->data(Qt::UserRole).toInt();
}
