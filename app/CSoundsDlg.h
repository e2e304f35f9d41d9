#pragma once

#include "CDialogHelp.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <string>

class QLineEdit;
class QPushButton;

// "Sounds": the paths of the three paste sounds, each with a "..." that
// picks a file. Works on copies; OK hands them back, Cancel leaves the
// getters giving what the dialog was filled with.
class CSoundsDlg : public QDialog
{
    Q_OBJECT

public:
    enum Field
    {
        GoodField,
        BadField,
        ExistField,
        fieldCount
    };

    // Windows-1252 paths.
    CSoundsDlg(const std::string& good, const std::string& bad, const std::string& exist,
               QWidget* parent = nullptr);
    ~CSoundsDlg() override;

    // After OK.
    std::string GetGood() const { return m_strGood; }
    std::string GetBad() const { return m_strBad; }
    std::string GetExist() const { return m_strExist; }

    // The filter handed to the file chooser.
    static QString FileFilter();

    // Default QFileDialog::getOpenFileName(this, title, start folder of the
    // field's current path, filter); empty on cancel.
    void SetFileChooser(std::function<QString(const QString& filter)> choose);
    // Opens the help topic; by default through the main window found among
    // the dialog's parents.
    void SetHelpHandler(std::function<void(int context)> help);

    // A "..." button: the chosen file's full path replaces its field; the
    // other fields keep what was typed in them.
    void OnBrowse(int field);
    void OnBrowseGood() { OnBrowse(GoodField); }
    void OnBrowseBad() { OnBrowse(BadField); }
    void OnBrowseExist() { OnBrowse(ExistField); }
    void OnOK();
    void OnHelp();

    QLineEdit* Edit(int field) const;
    QPushButton* BrowseButton(int field) const;
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* HelpButton() const { return m_helpButton; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    static bool IsField(int field) { return field >= 0 && field < fieldCount; }
    QString ChooseFile(const QString& current);

    std::string m_strGood;
    std::string m_strBad;
    std::string m_strExist;
    std::function<QString(const QString&)> m_chooseFile;

    QLineEdit* m_edits[fieldCount] = {};
    QPushButton* m_browseButtons[fieldCount] = {};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_helpButton = nullptr;
    CDialogHelp m_dialogHelp;
};
