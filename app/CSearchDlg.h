#pragma once

#include "CSavedSearches.h"

#include "CDialogHelp.h"

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// "Search": the saved search strings of SearchStrings.lw5, sorted without
// regard to letter case. Add saves the typed text (spaces as '+'), Delete
// drops the selected string, Search (or a double click) opens the site's
// search results for the selected string in the web browser and closes the
// dialog. Enter is Add, then Search. However the dialog closes, the list is
// written back to the file and the titles-and-descriptions box to
// "SearchDesc".
class CSearchDlg : public QDialog
{
    Q_OBJECT

public:
    // folder holds the search file (the data file's folder); when empty, the
    // folder of the "DataPath" setting is used.
    CSearchDlg(int site, const std::string& folder, QWidget* parent = nullptr);
    ~CSearchDlg() override;

    // Shows the dialog modally for the site.
    static void Run(QWidget* parent, int site, const std::string& folder = std::string());

    int GetSite() const { return m_nSite; }
    const std::string& FilePath() const { return m_strFilePath; }
    const CSavedSearches& Searches() const { return m_searches; }

    QListWidget* List() const { return m_list; }
    QLineEdit* NewText() const { return m_edit; }
    QCheckBox* DescriptionsBox() const { return m_descriptions; }
    QPushButton* SearchButton() const { return m_search; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* HelpButton() const { return m_helpButton; }
    QPushButton* AddButton() const { return m_add; }

    void OnAdd();
    void OnDelete();
    void OnSearch();
    // Enter: Add, then Search.
    void OnEnter();
    void OnHelp();

    // Opens the help topic; by default through the main window found among
    // the dialog's parents.
    void SetHelpHandler(std::function<void(int context)> help)
    {
        m_dialogHelp.SetHandler(std::move(help));
    }

    // Every way of closing ends here: the list and the flag are saved.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int SelectedIndex() const;

    int m_nSite;
    std::string m_strFilePath;
    CSavedSearches m_searches;
    std::uint32_t m_bSearchDesc = 0;

    QListWidget* m_list = nullptr;
    QLineEdit* m_edit = nullptr;
    QCheckBox* m_descriptions = nullptr;
    QPushButton* m_search = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_add = nullptr;
    CDialogHelp m_dialogHelp;
};
