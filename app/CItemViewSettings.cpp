// The three settings dialogs as the list window fills them and applies what
// they give back.
#include "CAutostartEntry.h"
#include "CColorsDlg.h"
#include "CConfigureDlg.h"
#include "CDesktopPresence.h"
#include "CItemList.h"
#include "CItemView.h"
#include "CListClock.h"
#include "CPrompter.h"
#include "CSoundsDlg.h"

#include <QFile>
#include <QTableView>
#include <mutex>

CConfigureDlg::Values CItemView::ConfigureValues() const
{
    CConfigureDlg::Values values;
    static_cast<CProgramSettings&>(values) = m_settings;
    // The offset and the site in use are the site clock's.
    values.m_tsTimeOffset = m_timeSync.GetTimeOffset();
    values.m_nSite = m_timeSync.GetSite();
    values.m_strUserID = m_list->GetUserID();
    for (int column = 0; column < columnCount; ++column)
    {
        values.m_nColumnWidths[column] = GetColumnWidth(column);
        values.m_nDefaultWidths[column] = DefaultColumnWidth(column);
    }
    // Not a setting: the login entry itself says.
    values.m_bStartAtLogin = CAutostartEntry::Exists();
    return values;
}

void CItemView::Configure()
{
    CConfigureDlg dialog(ConfigureValues(), this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    ApplyConfigured(dialog.GetValues());
}

void CItemView::ApplyConfigured(const CConfigureDlg::Values& chosen)
{
    // The offset lives in the site clock until shutdown stores it. The end
    // texts show local times: a new offset changes them.
    const bool offsetChanged = chosen.m_tsTimeOffset != m_timeSync.GetTimeOffset();
    m_timeSync.SetTimeOffset(chosen.m_tsTimeOffset);
    if (offsetChanged)
        m_list->RefreshEndTexts(chosen.m_tsTimeOffset);

    chosen.StoreEditedSettings(m_settings);
    m_desktop->ApplyTraySetting();
    if (chosen.m_bStartAtLogin != CAutostartEntry::Exists() &&
        !CAutostartEntry::Set(chosen.m_bStartAtLogin))
    {
        std::string text = loginEntryFailedText;
        text.replace(text.find("%s"), 2, QFile::encodeName(CAutostartEntry::Path()).toStdString());
        Prompt(text, CPrompter::Ok, CPrompter::Warning);
    }

    // Another user's items are no longer the user's own.
    if (chosen.m_strUserID != m_list->GetUserID())
    {
        m_list->SetUserID(chosen.m_strUserID);
        m_list->ClearMyItemFlags();
    }

    if (chosen.m_nDigitHeight != m_settings.m_nDigitHeight)
    {
        m_settings.m_nDigitHeight = chosen.m_nDigitHeight;
        ApplyDigitHeight(chosen.m_nDigitHeight);
    }

    for (int column = 0; column < columnCount; ++column)
        SetColumnWidth(column, chosen.m_nColumnWidths[column]);

    // The new site's clock replaces the offset just taken.
    if (chosen.m_nSite != m_timeSync.GetSite())
    {
        m_settings.m_nSite = chosen.m_nSite;
        m_timeSync.SetSite(chosen.m_nSite, m_list.get());
    }

    m_clock->ResetAutoUpdateSchedule();
    MarkForLayout();
    RebuildList();
    update();
}

// The colors pass through a local array, so the lock is not held while the dialog is open. The
// first copy takes as many entries as m_colors has and the last one writes five, so both arrays
// must have the same length.
void CItemView::FontAndColors()
{
    // 1.
    std::uint32_t colors[5];
    {
        std::lock_guard lock(m_list->Lock());
        std::copy(std::begin(m_list->m_colors), std::end(m_list->m_colors), colors);
    }
    CColorsDlg dialog(m_settings.m_lfFont, colors, this);
    // 2.
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;

    // 3.
    m_settings.m_lfFont = dialog.GetFont();
    dialog.GetColors(colors);
    {
        std::lock_guard lock(m_list->Lock());
        std::copy(std::begin(colors), std::end(colors), m_list->m_colors);
    }
    // Both calls come after the new values are stored, and outside the block that holds the list's
    // lock.
    ApplyListFont();
    ApplyListColors();
}

// The three paths go in and come back in the order good, bad, exist. Nothing else has to be
// applied, because PasteFromClipboard reads them from m_settings at each paste.
void CItemView::Sounds()
{
    CSoundsDlg dialog(m_settings.m_strPasteWAVGood, m_settings.m_strPasteWAVBad,
                      m_settings.m_strPasteWAVExist, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    m_settings.m_strPasteWAVGood = dialog.GetGood();
    m_settings.m_strPasteWAVBad = dialog.GetBad();
    m_settings.m_strPasteWAVExist = dialog.GetExist();
}
