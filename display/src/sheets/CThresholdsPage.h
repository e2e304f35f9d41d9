#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class CDisplayMgr;
class CThreshold;
class QLabel;
class QListWidget;
class QPushButton;

// "Thresholds": the display's thresholds in ascending order of time, with
// the settings of the selected one. Works on copies; Apply replaces the
// display's list with them.
class CThresholdsPage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CThresholdsPage)

public:
    explicit CThresholdsPage(CDisplayMgr& display);
    ~CThresholdsPage() override;

    void OnApply() override;

    // A threshold with default settings at the time from the time picker.
    void OnAdd();
    // The edit dialog on a copy of the selection; OK puts it back in order.
    void OnEdit();
    void OnDelete();

    // Lets a test answer the edit dialog (modal otherwise).
    void SetDialogRunner(std::function<int(QDialog&)> run) { m_runDialog = std::move(run); }

    int GetCount() const { return static_cast<int>(m_items.size()); }
    const CThreshold& GetThreshold(int index) const { return *m_items.at(index); }
    QListWidget* ThresholdList() const { return m_list; }
    QPushButton* EditButton() const { return m_edit; }
    QPushButton* DeleteButton() const { return m_delete; }
    // The info lines: blink, transparent, sound, message, outputs.
    QLabel* InfoLabel(int line) const { return m_info[line]; }
    QLabel* ColorSquare(int which) const { return m_squares[which]; }

private:
    // Puts the threshold before the first one with a greater time, selects it.
    void Insert(std::unique_ptr<CThreshold> threshold);
    void Fill(int selected);
    void ShowSelection();

    CDisplayMgr& m_display;
    std::vector<std::unique_ptr<CThreshold>> m_items;
    QListWidget* m_list = nullptr;
    QPushButton* m_edit = nullptr;
    QPushButton* m_delete = nullptr;
    QLabel* m_info[5] = {};
    QLabel* m_squares[3] = {};
    std::function<int(QDialog&)> m_runDialog;
};
