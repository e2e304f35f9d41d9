#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>

class QCheckBox;
class QLabel;

// "How to add eBay items to Lotwick": how to put an item in the list, and a
// box to stop the dialog from showing at start-up. No buttons: it is closed
// with its close box or Escape.
class CQuickStartDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CQuickStartDlg(QWidget* parent = nullptr);
    ~CQuickStartDlg() override;

    // Shows the dialog modally; true when "Don't show this message on
    // startup." was ticked when it closed.
    static bool Run(QWidget* parent);
    // The start-up step: when the flag is set, shows the dialog and clears
    // the flag when the box was ticked. Returns whether it was shown.
    static bool ShowAtStartup(QWidget* parent, std::uint8_t& bShowQuickstart);

    // The instructions, one line per row.
    static QString InstructionsText();

    bool DontShowAgain() const { return m_bDontShow; }

    QLabel* Instructions() const { return m_text; }
    QCheckBox* DontShowBox() const { return m_dontShow; }

    void done(int result) override;

private:
    QLabel* m_text = nullptr;
    QCheckBox* m_dontShow = nullptr;
    bool m_bDontShow = false;
};
