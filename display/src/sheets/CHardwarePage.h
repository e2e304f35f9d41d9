#pragma once

#include "CKivoPropertyPage.h"

#include <QCoreApplication>

#include <string>
#include <vector>

class CDisplayMgr;
class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;

// "Hardware Control": which device inputs trigger which action. Works on a
// copy of the display's input map with one entry per listed input; Apply
// keeps the entries that have an action. The scoreboard's variant offers
// the score actions and leaves out the start and stop settings.
class CHardwarePage : public CKivoPropertyPage
{
    Q_DECLARE_TR_FUNCTIONS(CHardwarePage)

public:
    enum Variant
    {
        TimerActions,
        ScoreActions
    };

    CHardwarePage(CDisplayMgr& display, Variant variant = TimerActions);

    void OnApply() override;

    // The action list's entry is chosen: the inputs mapped to it are selected.
    void OnActionChosen();
    // The input selection changed: the selected inputs take the action.
    void OnSelectionChanged();

    QComboBox* ActionCombo() const { return m_action; }
    QListWidget* DeviceList() const { return m_devices; }
    QRadioButton* ModeButton(int mode) const { return m_modes[mode]; }
    QCheckBox* StartOnLapBox() const { return m_startOnLap; }
    // The action the listed input has now (-1 none).
    int GetInputAction(int row) const { return m_entries.at(row).action; }

private:
    struct Entry
    {
        std::string id;
        int input;
        int action;
    };
    int ChosenAction() const;

    CDisplayMgr& m_display;
    Variant m_variant;
    std::vector<Entry> m_entries;
    QComboBox* m_action = nullptr;
    QListWidget* m_devices = nullptr;
    QRadioButton* m_modes[2] = {};
    QCheckBox* m_startOnLap = nullptr;
    bool m_bSelecting = false;
};
