#pragma once

#include <QCoreApplication>
#include <QDialog>

struct CDisplayProfile;
class QListWidget;

// "Add Display Bar": the bar types a display of this profile may hold.
class CAddBarDlg : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(CAddBarDlg)

public:
    CAddBarDlg(const CDisplayProfile& profile, QWidget* parent);

    // The chosen entry's type code; -1 when none is selected.
    int GetType() const;
    QListWidget* TypeList() const { return m_list; }

private:
    QListWidget* m_list = nullptr;
};
