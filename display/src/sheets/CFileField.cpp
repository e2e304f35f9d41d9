/*
 * Pairs a path text field with a chooser button. The line edit holds Unicode while callers deal in
 * Windows-1252 bytes, so GetPath and SetPath convert on the way. Typing and a successful Browse
 * both call the changed handler; SetPath alone stays silent.
 */
#include "CFileField.h"

#include "CPrompter.h"
#include "CSheetServices.h"
#include "Cp1252.h"
#include "KivoBrowseButton.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace
{
// Room for a typical path without scrolling.
constexpr int pathFieldChars = 40;
} // namespace

CFileField::CFileField(const QString& objectName, const QString& filter, const std::string& path,
                       QWidget* parent, Kind kind)
    : QWidget(parent), m_filter(filter), m_kind(kind)
{
    m_edit = new QLineEdit(FromCp1252(path), this);
    m_edit->setObjectName(objectName + QStringLiteral("Edit"));
    m_edit->setMinimumWidth(m_edit->fontMetrics().averageCharWidth() * pathFieldChars);
    m_edit->setCursorPosition(0);
    m_browse = MakeBrowseButton(this, objectName + QStringLiteral("Browse"), *m_edit);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_edit, 1);
    row->addWidget(m_browse);
    setFocusProxy(m_edit);
    connect(m_browse, &QPushButton::clicked, this, [this] { Browse(); });
    // Unlike textChanged, textEdited is not emitted by setText; with textChanged a choice made in
    // Browse would call the handler twice.
    connect(m_edit, &QLineEdit::textEdited, this,
            [this]
            {
                if (m_onChanged)
                    m_onChanged();
            });
}

std::string CFileField::GetPath() const
{
    return ToCp1252(m_edit->text());
}

void CFileField::SetPath(const std::string& path)
{
    m_edit->setText(FromCp1252(path));
    m_edit->setCursorPosition(0);
}

bool CFileField::Browse()
{
    // An empty answer means nothing was chosen and leaves the text as it was.
    const QString chosen = CSheetServices::Current()->ChooseFile(this, m_filter, m_edit->text());
    if (chosen.isEmpty())
        return false;
    const QFileInfo info(chosen);
    // isExecutable alone can also be true of a directory, hence the isFile test. A refused file
    // leaves the old path and calls no handler.
    if (m_kind == ExecutableFile && !(info.isFile() && info.isExecutable()))
    {
        //: %1 is the chosen file
        Prompt(ToCp1252(tr("The file %1 is not a program that can be run. Choose a file with "
                           "permission to execute.")
                            .arg(chosen)),
               CPrompter::Ok, CPrompter::Warning);
        return false;
    }
    SetPath(ToCp1252(info.absoluteFilePath()));
    if (m_onChanged)
        m_onChanged();
    return true;
}
