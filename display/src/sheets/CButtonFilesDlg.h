#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <string>

class CFileField;

// "Button Bitmap Files": the three bitmap files the control buttons are cut
// from. The log row is shown only to hosts that log.
class CButtonFilesDlg : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(CButtonFilesDlg)

public:
    enum File
    {
        stopwatchFile,
        modeFile,
        logFile,
        fileCount
    };

    CButtonFilesDlg(const std::string paths[fileCount], bool logging, QWidget* parent);

    // After OK.
    std::string GetPath(int file) const { return m_strPaths[file]; }
    CFileField* Field(int file) const { return m_fields[file]; }

    void accept() override;

private:
    std::string m_strPaths[fileCount];
    CFileField* m_fields[fileCount] = {};
};
