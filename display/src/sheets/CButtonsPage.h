#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

#include <QDialog>
#include <functional>
#include <string>

class CBarButtons;
class CColorButton;
class QCheckBox;
class QListWidget;

// "Control Buttons": which buttons the bar shows, in which order, its
// background and the bitmap files of the three button groups.
class CButtonsPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CButtonsPage)

public:
    explicit CButtonsPage(CBarButtons& bar);

    // ">": the selected unused button to the end of the used list.
    void OnUse();
    // "<": the selected used button to the end of the unused list.
    void OnUnuse();
    // "<<": every used button, in order, to the end of the unused list.
    void OnUnuseAll();
    // "Button Files...".
    void OnFiles();
    // Lets a test answer the files dialog (modal otherwise).
    void SetDialogRunner(std::function<int(QDialog&)> run) { m_runDialog = std::move(run); }

    QListWidget* UnusedList() const { return m_unused; }
    QListWidget* UsedList() const { return m_used; }
    QCheckBox* TransparentBox() const { return m_transparent; }
    CColorButton* ColorButton() const { return m_color; }
    const std::string& GetFile(int group) const { return m_strFiles[group]; }

protected:
    void Applied() override;

private:
    void MoveSelected(QListWidget* from, QListWidget* to);

    CBarButtons& m_bar;
    QListWidget* m_unused = nullptr;
    QListWidget* m_used = nullptr;
    QCheckBox* m_transparent = nullptr;
    CColorButton* m_color = nullptr;
    std::string m_strFiles[3];
    std::function<int(QDialog&)> m_runDialog;
};
