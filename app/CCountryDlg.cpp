/*
 * Lets the user pick one site from a sorted list and gives back its number. m_nSite is both the
 * starting value and the result: showEvent selects the entry that carries it, and OnOK writes the
 * selected entry's number back. Other ways of closing leave it untouched. Ask wraps the whole
 * sequence for callers that only want the number.
 */
#include "CCountryDlg.h"

#include "CPrompter.h"
#include "CSiteTable.h"
#include "Cp1252.h"
#include "HelpContexts.h"
#include "ProgramIcon.h"
#include "ScreenPlacement.h"
#include "SiteNames.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

CCountryDlg::CCountryDlg(QWidget* parent)
    : QDialog(parent), m_dialogHelp(*this, WindowHelpContext(IDD_COUNTRY))
{
    setObjectName(QStringLiteral("countryDlg"));
    setWindowTitle(tr("Select eBay Site Country"));
    setWindowIcon(ProgramIcon());
    SetHelpContext(this, WindowHelpContext(IDD_COUNTRY));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("countryList"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const auto& [name, site] : SortedSiteNames())
    {
        auto* entry = new QListWidgetItem(name, m_list);
        // The entries are sorted by name, so a row says nothing about the site; the number travels
        // with the entry and is read back from there.
        entry->setData(Qt::UserRole, site);
    }
    // Room for the four names and no more.
    m_list->setFixedSize(
        std::max(m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() + 40, 180),
        m_list->sizeHintForRow(0) * CSiteTable::siteCount + 2 * m_list->frameWidth() + 4);

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_ok->setDefault(true);
    m_helpButton = new QPushButton(tr("&Help..."), this);
    m_helpButton->setObjectName(QStringLiteral("helpButton"));
    // Otherwise Help would become the default button on getting the focus, and Enter would no
    // longer mean OK.
    m_helpButton->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_helpButton);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, &CCountryDlg::OnOK);
    connect(m_helpButton, &QPushButton::clicked, this, &CCountryDlg::OnHelp);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

CCountryDlg::~CCountryDlg() = default;

int CCountryDlg::Ask(QWidget* parent)
{
    CCountryDlg dialog(parent);
    // Modal to the program's windows only, so that the help window stays
    // usable beside it.
    dialog.setWindowModality(Qt::WindowModal);
    // At the first start the main window is not shown yet.
    if (!parent || !parent->window()->isVisible())
        CentreOnScreen(dialog);
    dialog.exec();
    // The result of exec is not looked at: after Escape this is the site the dialog started with,
    // 0 here.
    return dialog.GetSite();
}

void CCountryDlg::SetSite(int site)
{
    m_nSite = site;
}

// Selects on showing rather than in the constructor, so that a SetSite call made in between
// counts. If no entry carries the number, nothing is selected and OnOK will ask for a choice.
void CCountryDlg::showEvent(QShowEvent* event)
{
    m_list->clearSelection();
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->data(Qt::UserRole).toInt() == m_nSite)
            m_list->setCurrentRow(row);
    m_list->setFocus();
    QDialog::showEvent(event);
}

void CCountryDlg::OnOK()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
    {
        Prompt(ToCp1252(tr("You must select a country.")));
        return;
    }
    // Stored before accept, which ends the exec call in Ask that then reads it.
    m_nSite = selected.front()->data(Qt::UserRole).toInt();
    accept();
}

void CCountryDlg::OnHelp()
{
    m_dialogHelp.Show();
}

void CCountryDlg::keyPressEvent(QKeyEvent* event)
{
    // Only a plain F1 opens the help; with a modifier such as Shift the key goes on to QDialog, as
    // do Escape and Enter.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier)
    {
        OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}
