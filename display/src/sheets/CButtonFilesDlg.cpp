/*
 * Asks for the bitmap files of the three button groups and keeps the answers in m_strPaths. The
 * paths start as copies of the caller's, the fields are edited, and accept copies the fields back,
 * so after Cancel GetPath still gives the paths passed in. The enum File orders labels, names,
 * fields and paths alike.
 */
#include "CButtonFilesDlg.h"

#include "CFileField.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CButtonFilesDlg::CButtonFilesDlg(const std::string paths[fileCount], bool logging, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Button Bitmap Files"));
    setObjectName(QStringLiteral("buttonFilesDlg"));
    const QString labels[fileCount] = {tr("&Stopwatch Button Bitmap File:"),
                                       tr("&Mode Button Bitmap File:"),
                                       tr("&Log Button Bitmap File:")};
    const QString names[fileCount] = {QStringLiteral("stopwatch"), QStringLiteral("mode"),
                                      QStringLiteral("log")};
    auto* layout = new QVBoxLayout(this);
    for (int file = 0; file < fileCount; ++file)
    {
        m_strPaths[file] = paths[file];
        m_fields[file] = new CFileField(names[file], tr("Bitmap File (*.bmp)"), paths[file], this);
        auto* label = new QLabel(labels[file], this);
        label->setBuddy(m_fields[file]->Edit());
        // Without logging the log field exists but is hidden and left out of the layout. It still
        // carries its path, so accept can read all three fields alike.
        if (file == logFile && !logging)
        {
            label->hide();
            m_fields[file]->hide();
            continue;
        }
        layout->addWidget(label);
        layout->addWidget(m_fields[file]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // accept is virtual, so this connection reaches the override below, which collects the paths.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

// Reads the fields before the base class ends the dialog, so the paths are ready when exec
// returns.
void CButtonFilesDlg::accept()
{
    for (int file = 0; file < fileCount; ++file)
        m_strPaths[file] = m_fields[file]->GetPath();
    QDialog::accept();
}
