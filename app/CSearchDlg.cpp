/*
 * Edits a list of saved search strings and opens the chosen one in the web browser. The list
 * widget mirrors m_searches row for row: it is filled in the same order, and adding or deleting
 * changes both at the same index, so a selected row indexes Strings() directly. Text is
 * Windows-1252 in the store and QString in the widgets, converted at each crossing. The
 * constructor loads the strings and the flag, and done writes both back.
 */
#include "CSearchDlg.h"

#include "CBrowserLauncher.h"
#include "CommandIds.h"
#include "Cp1252.h"
#include "HelpContexts.h"
#include "ProgramIcon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The dialog's topic is the Search command's.
constexpr int searchHelpContext = CommandHelpContext(ID_TOOLS_SEARCH);
} // namespace

CSearchDlg::CSearchDlg(int site, const std::string& folder, QWidget* parent)
    : QDialog(parent), m_nSite(site), m_dialogHelp(*this, searchHelpContext)
{
    setObjectName(QStringLiteral("searchDlg"));
    setWindowTitle(tr("Search"));
    setWindowIcon(ProgramIcon());
    SetHelpContext(this, searchHelpContext);

    // Kept in a member because done saves to this same path.
    m_strFilePath =
        CSavedSearches::FilePathIn(folder.empty() ? CSavedSearches::DataFolder() : folder);
    m_bSearchDesc = CSavedSearches::LoadSearchDesc();
    m_searches.Load(m_strFilePath);

    auto* label = new QLabel(tr("Search Strings:"), this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("searchList"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(220, 160);
    for (const std::string& text : m_searches.Strings())
        m_list->addItem(FromCp1252(text));
    label->setBuddy(m_list);

    m_search = new QPushButton(tr("&Search..."), this);
    m_search->setObjectName(QStringLiteral("searchButton"));
    m_delete = new QPushButton(tr("&Delete"), this);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_helpButton = new QPushButton(tr("Help..."), this);
    m_helpButton->setObjectName(QStringLiteral("helpButton"));

    m_descriptions = new QCheckBox(tr("Search in &titles and descriptions"), this);
    m_descriptions->setObjectName(QStringLiteral("descriptionsBox"));
    m_descriptions->setChecked(m_bSearchDesc != 0);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("newText"));
    m_add = new QPushButton(tr("&Add"), this);
    m_add->setObjectName(QStringLiteral("addButton"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_search);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_helpButton);
    buttons->addStretch(1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(label, 0, 0);
    layout->addWidget(m_list, 1, 0);
    layout->addLayout(buttons, 1, 1);
    layout->addWidget(m_descriptions, 2, 0, 1, 2);
    layout->addWidget(m_edit, 3, 0);
    layout->addWidget(m_add, 3, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_list, m_search);
    setTabOrder(m_search, m_delete);
    setTabOrder(m_delete, m_helpButton);
    setTabOrder(m_helpButton, m_descriptions);
    setTabOrder(m_descriptions, m_edit);
    setTabOrder(m_edit, m_add);

    connect(m_add, &QPushButton::clicked, this, &CSearchDlg::OnAdd);
    connect(m_delete, &QPushButton::clicked, this, &CSearchDlg::OnDelete);
    connect(m_search, &QPushButton::clicked, this, &CSearchDlg::OnSearch);
    connect(m_helpButton, &QPushButton::clicked, this, &CSearchDlg::OnHelp);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { OnSearch(); });
}

CSearchDlg::~CSearchDlg() = default;

void CSearchDlg::Run(QWidget* parent, int site, const std::string& folder)
{
    CSearchDlg dialog(site, folder, parent);
    // Modal to the program's windows only, so that the help window stays
    // usable beside it.
    dialog.setWindowModality(Qt::WindowModal);
    dialog.exec();
}

int CSearchDlg::SelectedIndex() const
{
    // Asks for the selection and not the current row, since a current row can remain after
    // clearSelection. The callers take -1 as nothing to do.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.front());
}

void CSearchDlg::OnAdd()
{
    const int index = m_searches.Add(ToCp1252(m_edit->text()));
    // A negative index leaves the list, its selection and the typed text as they were.
    if (index < 0)
        return;
    // The row is read back from m_searches because the stored form can differ from the typed one:
    // "old clock" is kept as "old+clock".
    m_list->insertItem(index, FromCp1252(m_searches.Strings()[index]));
    // Selecting the new row is what lets OnEnter search for it straight afterwards.
    m_list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    m_edit->clear();
}

void CSearchDlg::OnDelete()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    m_searches.RemoveAt(index);
    // takeItem gives up ownership of the item, so it has to be deleted here.
    delete m_list->takeItem(index);
    // Qt moves the current row, and the selection with it, to a neighbour when a row goes. Without
    // this, a second click on Delete would remove that neighbour too.
    m_list->clearSelection();
}

void CSearchDlg::OnSearch()
{
    // The address below needs the box as it stands now, not as it was loaded.
    m_bSearchDesc = m_descriptions->isChecked() ? 1 : 0;
    const int index = SelectedIndex();
    if (index < 0)
        return;
    const std::string url =
        CSavedSearches::SearchUrl(m_nSite, m_searches.Strings()[index], m_bSearchDesc != 0);
    CBrowserLauncher::Open(url);
    accept();
}

void CSearchDlg::OnEnter()
{
    // When nothing is added, the string selected earlier is searched for instead; with no
    // selection either, the dialog stays open.
    OnAdd();
    OnSearch();
}

void CSearchDlg::OnHelp()
{
    m_dialogHelp.Show();
}

void CSearchDlg::done(int result)
{
    m_bSearchDesc = m_descriptions->isChecked() ? 1 : 0;
    // Saved before QDialog::done, which hides the dialog and so ends the exec loop in Run.
    m_searches.SaveOnClose(m_strFilePath, m_bSearchDesc);
    QDialog::done(result);
}

void CSearchDlg::keyPressEvent(QKeyEvent* event)
{
    // A focused push button has taken its own Enter before it reaches here.
    switch (event->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnEnter();
        // Not passed on to QDialog, which would answer Enter by clicking its default button.
        return;
    case Qt::Key_F1:
        if (event->modifiers() == Qt::NoModifier)
        {
            OnHelp();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}
