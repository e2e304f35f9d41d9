#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

#include <functional>

class CAddBarDlg;
class CDisplayMgr;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Bars": the display's bars from top to bottom with their visible boxes.
// Every change here acts on the display at once; Cancel does not undo it.
class CBarsPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CBarsPage)

public:
    explicit CBarsPage(CDisplayMgr& display);

    void OnApply() override {}

    // Opens the add dialog; the chosen bar goes to the bottom and is selected.
    void OnAdd();
    // Asks, then deletes the selected bar.
    void OnDelete();
    void OnMoveUp() { Move(-1); }
    void OnMoveDown() { Move(1); }
    void OnProperties();

    // Lets a test answer the add dialog instead of the user (shown modally
    // otherwise). It returns the dialog's result.
    void SetAddDialogRunner(std::function<int(CAddBarDlg&)> run)
    {
        m_runAddDialog = std::move(run);
    }

    QListWidget* BarList() const { return m_list; }

private:
    void Fill(int selected);
    void Move(int step);
    void OnItemChanged(QListWidgetItem* item);

    CDisplayMgr& m_display;
    QListWidget* m_list = nullptr;
    bool m_bFilling = false;
    std::function<int(CAddBarDlg&)> m_runAddDialog;
};
