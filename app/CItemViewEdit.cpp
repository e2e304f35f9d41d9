// Adding items by paste and by hand, editing them and their notes.
#include "CItem.h"
#include "CItemDlg.h"
#include "CItemList.h"
#include "CItemView.h"
#include "CNotesDlg.h"
#include "CPageRefusal.h"
#include "CPastedAddress.h"
#include "CPrompter.h"
#include "CSiteTable.h"
#include "CSoundPlayer.h"
#include "Cp1252.h"

#include "CClipboardWatch.h"

#include <QApplication>
#include <QClipboard>
#include <QTableView>
#include <memory>
#include <mutex>

namespace
{
const char* const alreadyWatchingText =
    QT_TRANSLATE_NOOP("CItemView", "You are already watching this item.");

// An empty path means that this outcome of a paste has no sound.
void PlayPasteSound(const std::string& path)
{
    if (!path.empty())
        CSoundPlayer::Play(path, CSoundPlayer::CutOff);
}

// Browsers and terminals often copy a line end or blanks with a URL; they
// are never part of it.
std::string Trimmed(const std::string& text)
{
    const char* const blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    // For " ab\r\n" first is 1 and the last non-blank is at 2, so the length is 2 - 1 + 1 = 2.
    // Text made up of blanks alone has already returned above.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}
} // namespace

void CItemView::OnClipboardChanged()
{
    m_clipboardWatch->OnChanged();
}

bool CItemView::ClipboardHasText() const
{
    return m_clipboardWatch->HasText();
}

void CItemView::PasteFromClipboard(PasteOrigin origin)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    PasteText(clipboard ? clipboard->text() : QString(), origin);
}

CItemView::PasteResult CItemView::PasteText(const QString& shown, PasteOrigin origin)
{
    const std::string pasted = Trimmed(ToCp1252(shown));
    if (pasted.empty())
        return PasteResult::Empty;

    // The text's one address, a short link followed to its item.
    CPastedAddress::Result found;
    {
        // A short link is fetched here; a plain address needs no wait.
        const CPastedAddress::Pick pick = CPastedAddress::PickAddress(pasted);
        const bool waits = pick.address.kind == CSiteTable::Address::ShortLink;
        if (waits)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        found = CPastedAddress::Resolve(pasted, m_timeSync.GetSite());
        if (waits)
            QGuiApplication::restoreOverrideCursor();
    }
    if (found.outcome == CPastedAddress::Unreachable)
        return PasteResult::NotRead;
    if (found.outcome != CPastedAddress::Item)
    {
        PlayPasteSound(m_settings.m_strPasteWAVBad);
        // Only a paste the user asked for explains itself; copying text
        // in another program must not raise a message here.
        if (origin == PasteOrigin::Command && !found.refusedWord.empty())
            Prompt(CPastedAddress::refusedText + found.refusedWord, CPrompter::Ok);
        return PasteResult::NotAnItemAddress;
    }
    const std::string& text = found.url;

    // A watched item is only selected.
    if (CItem* existing = m_list->FindByUrl(text))
    {
        PlayPasteSound(m_settings.m_strPasteWAVExist);
        SelectItem(existing);
        return PasteResult::AlreadyListed;
    }

    // A new item: its page is fetched here, on this thread.
    PlayPasteSound(m_settings.m_strPasteWAVGood);
    //: %1 is the address being added
    SetStatusText(tr("Adding: %1").arg(FromCp1252(text)));
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    CPageRefusal refusal;
    CItem* item = m_list->AddFromUrl(text, &refusal);
    QGuiApplication::restoreOverrideCursor();

    // Its texts and time left as of now, and its row selected.
    if (item)
    {
        const DateTimeSpan offset = m_timeSync.GetTimeOffset();
        {
            std::lock_guard lock(m_list->Lock());
            m_list->UpdateTimeLeft(*item, offset, DateTime::Now());
            item->UpdateEndText(offset);
        }
        RebuildList();
        SelectItem(item);
    }

    SetStatusText(QString());
    // The site answered, but not with the item's page: nothing was added.
    if (refusal)
        Prompt(RefusedPasteMessage(refusal, text), CPrompter::Ok, CPrompter::Warning);
    return item ? PasteResult::Added : PasteResult::NotRead;
}

void CItemView::AddItem()
{
    // The item dialog opens on an end time of now.
    auto item = std::make_unique<CItem>();
    item->m_dtEnd = DateTime::Now();

    {
        CItemDlg dialog(*item, nullptr, this);
        if (m_runDialog(dialog) != QDialog::Accepted)
            return;
    }

    // An address already watched adds nothing; its row is selected.
    if (CItem* existing = m_list->FindByUrl(item->m_strUrl))
    {
        Prompt(ToCp1252(tr(alreadyWatchingText)), CPrompter::Ok, CPrompter::NoIcon);
        SelectItem(existing);
        if (m_table)
            m_table->viewport()->update();
        return;
    }

    CItem* added = item.release();
    m_list->Add(added);
    m_list->Save();
    RebuildList();
    SelectItem(added);
}

void CItemView::EditItem(CItem* item)
{
    if (!item || !m_list->Contains(item))
        return;
    {
        CItemDlg dialog(*item, &m_list->Lock(), this);
        if (m_runDialog(dialog) != QDialog::Accepted)
            return;
    }
    m_list->Save();
    RebuildList();
}

// The dialog works on a copy of the notes, so the lock is held just for the two short copies and
// not while the user types. Cancelling leaves the item and the saved list alone.
void CItemView::EditNotes(CItem* item)
{
    if (!item || !m_list->Contains(item))
        return;
    std::string notes;
    {
        std::lock_guard lock(m_list->Lock());
        notes = item->m_strNotes;
    }
    CNotesDlg dialog(notes, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    {
        std::lock_guard lock(m_list->Lock());
        item->m_strNotes = dialog.GetNotes();
    }
    m_list->Save();
    RebuildList();
}
