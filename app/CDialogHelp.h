#pragma once

#include <functional>
#include <memory>

class CHelp;
class QWidget;

// The Help button and F1 of a dialog: opens the dialog's topic through the
// main window found among the dialog's parents, or through a help window of
// its own when the dialog runs without the main window. Tests install a
// handler instead.
class CDialogHelp
{
public:
    CDialogHelp(QWidget& dialog, int context);
    ~CDialogHelp();

    CDialogHelp(const CDialogHelp&) = delete;
    CDialogHelp& operator=(const CDialogHelp&) = delete;

    void SetHandler(std::function<void(int context)> help) { m_handler = std::move(help); }
    int Context() const { return m_nContext; }
    void Show();

private:
    QWidget& m_dialog;
    int m_nContext;
    std::function<void(int)> m_handler;
    std::unique_ptr<CHelp> m_ownHelp;
};
