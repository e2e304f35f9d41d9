#pragma once

#include "CDialogHelp.h"

#include <QDialog>
#include <functional>
#include <memory>

class QListWidget;
class QPushButton;

// "Select eBay Site Country": asked at start-up when no site is stored. The
// four site names, sorted, each carrying its site number; OK and Help, no
// Cancel. The result starts as site 0 and stays so when the dialog is closed
// with Escape or its close box.
class CCountryDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CCountryDlg(QWidget* parent = nullptr);
    ~CCountryDlg() override;

    // Shows the dialog modally and gives the chosen site number.
    static int Ask(QWidget* parent);

    // The entry of this site is selected when the dialog opens.
    void SetSite(int site);
    int GetSite() const { return m_nSite; }

    QListWidget* List() const { return m_list; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* HelpButton() const { return m_helpButton; }

    // OK and a double-click on a name: with no name selected, says so and
    // stays open.
    void OnOK();
    void OnHelp();

    // Opens the help topic; by default through the main window found among
    // the dialog's parents.
    void SetHelpHandler(std::function<void(int context)> help)
    {
        m_dialogHelp.SetHandler(std::move(help));
    }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int m_nSite = 0;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_helpButton = nullptr;
    CDialogHelp m_dialogHelp;
};
