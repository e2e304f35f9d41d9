// The three settings dialogs as the list window fills them and applies what
// they give back.
#include "CAutostartEntry.h"
#include "CColorsDlg.h"
#include "CConfigureDlg.h"
#include "CItemList.h"
#include "CItemView.h"
#include "CPrompter.h"
#include "CSoundsDlg.h"

#include <QFile>
#include <QTableView>
#include <mutex>

void CItemView::Configure()
{
    // 1.
    CConfigureDlg::Values values;
    values.m_tsTimeOffset = m_timeSync.GetTimeOffset();
    values.m_strUserID = m_list->GetUserID();
    values.m_bUpdateOpenOnStart = m_settings.m_bUpdateOpenOnStart;
    values.m_bUpdateEndedOnStart = m_settings.m_bUpdateEndedOnStart;
    values.m_bUpdateEndedItem = m_settings.m_bUpdateEndedItem;
    values.m_nSite = m_timeSync.GetSite();
    values.m_bMinimizeToTimer = m_settings.m_bMinimizeToTimer;
    values.m_bUseAlarm = m_settings.m_bUseAlarm;
    values.m_bAutoPaste = m_settings.m_bAutoPaste;
    values.m_bDesktopNotifications = m_settings.m_bDesktopNotifications;
    values.m_bTrayIcon = m_settings.m_bTrayIcon;
    // Not a setting: the login entry itself says.
    values.m_bStartAtLogin = CAutostartEntry::Exists();
    values.m_strAlarmWAV = m_settings.m_strAlarmWAV;
    values.m_dAlarmTime = m_settings.m_dAlarmTime;
    values.m_bAutoUpdate = m_settings.m_bAutoUpdate;
    values.m_nAutoTime = m_settings.m_nAutoTime;
    values.m_nAutoCount = m_settings.m_nAutoCount;
    for (int column = 0; column < columnCount; ++column)
    {
        values.m_nColumnWidths[column] = GetColumnWidth(column);
        values.m_nDefaultWidths[column] = DefaultColumnWidth(column);
    }
    values.m_nDigitChoice = CConfigureDlg::DigitChoiceOf(m_settings.m_nDigitHeight);

    // 2.
    CConfigureDlg dialog(values, this);
    if (m_runDialog(dialog) != QDialog::Accepted)
        return;
    const CConfigureDlg::Values& chosen = dialog.GetValues();

    // 3. The offset lives in the site clock until shutdown stores it. The
    // end texts show local times: a new offset changes them.
    const bool offsetChanged = chosen.m_tsTimeOffset != m_timeSync.GetTimeOffset();
    m_timeSync.SetTimeOffset(chosen.m_tsTimeOffset);
    if (offsetChanged)
        m_list->RefreshEndTexts(chosen.m_tsTimeOffset);
    m_settings.m_bUpdateOpenOnStart = chosen.m_bUpdateOpenOnStart;
    m_settings.m_bUpdateEndedOnStart = chosen.m_bUpdateEndedOnStart;
    m_settings.m_bUpdateEndedItem = chosen.m_bUpdateEndedItem;
    m_settings.m_bMinimizeToTimer = chosen.m_bMinimizeToTimer;
    m_settings.m_bUseAlarm = chosen.m_bUseAlarm;
    m_settings.m_bAutoPaste = chosen.m_bAutoPaste;
    m_settings.m_strAlarmWAV = chosen.m_strAlarmWAV;
    m_settings.m_dAlarmTime = chosen.m_dAlarmTime;
    m_settings.m_bAutoUpdate = chosen.m_bAutoUpdate;
    m_settings.m_nAutoTime = chosen.m_nAutoTime;
    m_settings.m_nAutoCount = chosen.m_nAutoCount;
    m_settings.m_bDesktopNotifications = chosen.m_bDesktopNotifications;
    m_settings.m_bTrayIcon = chosen.m_bTrayIcon;
    ApplyTraySetting();
    if (chosen.m_bStartAtLogin != CAutostartEntry::Exists() &&
        !CAutostartEntry::Set(chosen.m_bStartAtLogin))
    {
        std::string text = loginEntryFailedText;
        text.replace(text.find("%s"), 2, QFile::encodeName(CAutostartEntry::Path()).toStdString());
        Prompt(text, CPrompter::Ok, CPrompter::Warning);
    }

    // 4.
    if (chosen.m_strUserID != m_list->GetUserID())
    {
        m_list->SetUserID(chosen.m_strUserID);
        m_list->ClearMyItemFlags();
    }

    // 5.
    const std::int32_t height = CConfigureDlg::DigitHeightOf(chosen.m_nDigitChoice);
    if (height != m_settings.m_nDigitHeight)
    {
        m_settings.m_nDigitHeight = height;
        ApplyDigitHeight(height);
    }

    // 6.
    for (int column = 0; column < columnCount; ++column)
        SetColumnWidth(column, chosen.m_nColumnWidths[column]);

    // 7. The new site's clock replaces the offset just taken.
    if (chosen.m_nSite != m_timeSync.GetSite())
    {
        m_settings.m_nSite = chosen.m_nSite;
        m_timeSync.SetSite(chosen.m_nSite, m_list.get());
    }

    // 8.
    ResetAutoUpdateSchedule();
    MarkForLayout();
    RebuildList();
    update();
}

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
    ApplyListFont();
    ApplyListColors();
}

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
