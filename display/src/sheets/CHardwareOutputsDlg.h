#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <string>
#include <vector>

class CHardwareTriggerList;
class CIODeviceManager;
class QTreeWidget;

// "Configure Hardware Outputs": what a threshold does to each output of each
// device, on, off or no change. Only outputs turned on or off are kept.
class CHardwareOutputsDlg : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(CHardwareOutputsDlg)

public:
    // The outputs are replaced on OK.
    CHardwareOutputsDlg(CHardwareTriggerList& outputs, CIODeviceManager* manager, QWidget* parent);

    // Sets every selected row to on (1), off (0) or no change (2).
    void SetSelected(int value);
    void accept() override;

    QTreeWidget* OutputList() const { return m_list; }

private:
    struct Row
    {
        std::string id;
        int output;
        int value;
    };
    void AddRow(const Row& row, CIODeviceManager* manager);
    void ShowValue(int row);

    CHardwareTriggerList& m_outputs;
    std::vector<Row> m_rows;
    QTreeWidget* m_list = nullptr;
};
