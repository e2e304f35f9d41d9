#pragma once

#include "CDialogHelp.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

class QPlainTextEdit;
class QPushButton;

// "Edit Item Notes": the notes of one item in a text of several lines. Enter
// starts a new line; line breaks come back as "\r\n", the line ends of the
// data file. F1 opens the dialog's topic though there is no Help button.
class CNotesDlg : public QDialog
{
    Q_OBJECT

public:
    // notes: Windows-1252 text.
    explicit CNotesDlg(const std::string& notes, QWidget* parent = nullptr);
    ~CNotesDlg() override;

    // The edited text after OK (Windows-1252); before OK, or after Cancel,
    // the text the dialog was given.
    std::string GetNotes() const { return m_strNotes; }

    QPlainTextEdit* NotesEdit() const { return m_edit; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    // Opens the help topic; by default through the main window found among
    // the dialog's parents.
    void SetHelpHandler(std::function<void(int context)> help)
    {
        m_dialogHelp.SetHandler(std::move(help));
    }

    void OnOK();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::string m_strNotes;
    QPlainTextEdit* m_edit = nullptr;
    // The edit's text as it was filled in.
    QString m_strShown;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    CDialogHelp m_dialogHelp;
};
