#include "CKivoPropertySheet.h"

#include "CKivoPropertyPage.h"
#include "CPrompter.h"
#include "CSettingsKey.h"
#include "Cp1252.h"
#include "SettingsKeyAccess.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdint>

namespace
{
constexpr std::size_t rectBytes = 16;
// Room for a path field and its label even on a sheet of one short tab.
constexpr int minimumPageWidth = 420;
// A frame's rectangle kept by earlier versions is larger than the sheet by
// at most this much: the borders left and right, and the title bar and the
// borders above and below.
constexpr int maximumBorders = 32;
constexpr int maximumDecorationHeight = 80;
} // namespace

CKivoPropertySheet::CKivoPropertySheet(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    setObjectName(QStringLiteral("propertySheet"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pages"));
    // Every page's tab in view: the sheet is as wide as its tabs need.
    m_tabs->setUsesScrollButtons(false);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    m_cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    m_apply = buttons->addButton(tr("&Apply"), QDialogButtonBox::ApplyRole);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_apply->setObjectName(QStringLiteral("applyButton"));
    m_ok->setDefault(true);
    m_apply->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] { ApplyChanges(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(buttons);
}

CKivoPropertySheet::~CKivoPropertySheet() = default;

void CKivoPropertySheet::SetPositionKey(const std::string& keyPath, const std::string& valueName)
{
    m_strKeyPath = keyPath;
    m_strValueName = valueName;
}

void CKivoPropertySheet::AddPage(CKivoPropertyPage* page)
{
    // The order of adding is both the tab order and the order of applying. The tab widget becomes
    // the page's parent and owner through addTab; this list only refers to it.
    m_pages.push_back(page);
    page->SetModifiedHandler([this] { m_apply->setEnabled(true); });
    m_tabs->addTab(page, page->GetTitle());
    // Measured after addTab so that the new tab counts. A tab bar 300 wide leaves the minimum at
    // 420, one 500 wide raises it to 504.
    m_tabs->setMinimumWidth(std::max(minimumPageWidth, m_tabs->tabBar()->sizeHint().width() + 4));
}

CKivoPropertyPage* CKivoPropertySheet::FindPage(const QString& title) const
{
    // With equal titles the page added first is found.
    for (CKivoPropertyPage* page : m_pages)
        if (page->GetTitle() == title)
            return page;
    return nullptr;
}

void CKivoPropertySheet::SetActivePage(CKivoPropertyPage* page)
{
    m_tabs->setCurrentWidget(page);
}

void CKivoPropertySheet::ApplyChanges()
{
    for (CKivoPropertyPage* page : m_pages)
    {
        if (!page->IsModified())
            continue;
        page->OnApply();
        // Cleared after OnApply, so that a SetModified call made while applying doesn't leave the
        // page marked.
        page->SetModified(false);
    }
    m_apply->setEnabled(false);
}

// Changes are applied before QDialog::done hides the sheet and reports the result, so a caller
// back from exec finds them in place.
void CKivoPropertySheet::done(int result)
{
    if (result == QDialog::Accepted)
        ApplyChanges();
    SavePosition();
    QDialog::done(result);
}

void CKivoPropertySheet::showEvent(QShowEvent* event)
{
    if (!m_bPositioned)
    {
        m_bPositioned = true;
        // The width set while the pages were added is a floor: a page that
        // needs more once its style is applied (larger fonts, a scaled
        // screen) gets it, so no page is squeezed below what it asks for.
        for (CKivoPropertyPage* page : m_pages)
            page->ensurePolished();
        m_tabs->setMinimumWidth(
            std::max(m_tabs->minimumWidth(), m_tabs->QTabWidget::minimumSizeHint().width()));
        layout()->activate();
        RestorePosition();
        FocusFirstField();
    }
    QDialog::showEvent(event);
}

void CKivoPropertySheet::FocusFirstField()
{
    // The tab row would take the keyboard first; the user means to type
    // into the open page.
    QWidget* page = m_tabs->currentWidget();
    if (page == nullptr)
        return;
    // The focus chain is a ring through the whole window, so the walk ends when it comes back to
    // the page.
    for (QWidget* w = page->nextInFocusChain(); w != nullptr && w != page;
         w = w->nextInFocusChain())
    {
        // Widgets of other pages and the sheet's buttons are in the chain too and are passed over.
        // isVisibleTo asks about visibility relative to the page, which works even while the sheet
        // itself isn't on screen yet.
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(page))
        {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CKivoPropertySheet::RestorePosition()
{
    if (m_strKeyPath.empty() || m_strValueName.empty())
        return;
    auto key = OpenSettingsKey(m_strKeyPath);
    std::array<unsigned char, rectBytes> bytes{};
    if (key == nullptr || !key->QueryBinary(m_strValueName, bytes.data(), bytes.size()))
        return;
    const QPoint topLeft(qFromLittleEndian<std::int32_t>(bytes.data()),
                         qFromLittleEndian<std::int32_t>(bytes.data() + 4));
    const QSize stored(qFromLittleEndian<std::int32_t>(bytes.data() + 8) - topLeft.x(),
                       qFromLittleEndian<std::int32_t>(bytes.data() + 12) - topLeft.y());
    // A place on a screen that is no longer there would put the sheet out
    // of reach: it then opens where the window system puts it.
    if (QGuiApplication::screenAt(topLeft) == nullptr)
        return;
    // The sheet's own area is kept, and put back exactly where it was: the
    // frame round it is the window manager's. Earlier versions kept the
    // frame's rectangle, larger than the area by the title bar and the
    // borders; such a rectangle puts the frame back where it was.
    QPoint area = topLeft;
    const QSize extra = stored - size();
    if (extra.width() >= 0 && extra.width() <= maximumBorders && extra.height() > extra.width() &&
        extra.height() <= maximumDecorationHeight)
    {
        // The frame drawn round the window the sheet belongs to is the one
        // it gets too; before there is one, the borders are taken as even.
        QPoint inside(extra.width() / 2, extra.height() - extra.width() / 2);
        if (const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        {
            const QPoint drawn = owner->geometry().topLeft() - owner->frameGeometry().topLeft();
            if (drawn.y() > 0 && drawn.x() <= extra.width() && drawn.y() < extra.height())
                inside = drawn;
        }
        area += inside;
    }
    setGeometry(QRect(area, size()));
}

void CKivoPropertySheet::SavePosition()
{
    if (m_strKeyPath.empty() || m_strValueName.empty())
        return;
    // Like the program's own settings: the machine-wide hive when this
    // process may write it, else the user's.
    auto key = CSettingsKey::Create(CSettingsKey::MachineHive, m_strKeyPath);
    if (key == nullptr)
        key = CSettingsKey::Create(CSettingsKey::UserHive, m_strKeyPath);
    if (key == nullptr)
    {
        Prompt(ToCp1252(tr("Unable to save registry settings")), CPrompter::Ok, CPrompter::Warning);
        return;
    }
    const QRect area = geometry();
    std::array<unsigned char, rectBytes> bytes{};
    qToLittleEndian<std::int32_t>(area.left(), bytes.data());
    qToLittleEndian<std::int32_t>(area.top(), bytes.data() + 4);
    qToLittleEndian<std::int32_t>(area.left() + area.width(), bytes.data() + 8);
    qToLittleEndian<std::int32_t>(area.top() + area.height(), bytes.data() + 12);
    key->SetBinary(m_strValueName, bytes.data(), bytes.size());
    if (!key->Flush())
        Prompt(ToCp1252(tr("Unable to save registry settings")), CPrompter::Ok, CPrompter::Warning);
}
