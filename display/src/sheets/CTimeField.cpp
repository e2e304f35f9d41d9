/*
 * Shows a time as read-only text and changes it through the time picker. Browse asks the shared
 * CSheetServices for a value, stores and formats it through SetTime, then runs the changed
 * handler.
 */
#include "CTimeField.h"

#include "CSheetServices.h"
#include "Cp1252.h"
#include "KivoBrowseButton.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

CTimeField::CTimeField(const QString& objectName, double seconds, bool allowNegative,
                       Formatter format, QWidget* parent)
    : QWidget(parent), m_dTime(seconds), m_bAllowNegative(allowNegative),
      m_format(std::move(format))
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(objectName + QStringLiteral("Edit"));
    m_edit->setReadOnly(true);
    m_browse = MakeBrowseButton(this, objectName + QStringLiteral("Browse"), *m_edit);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(m_edit, 1);
    row->addWidget(m_browse);
    setFocusProxy(m_edit);
    connect(m_browse, &QPushButton::clicked, this, [this] { Browse(); });
    // This waits until m_edit exists, because SetTime writes the text into it.
    SetTime(seconds);
}

void CTimeField::SetTime(double seconds)
{
    m_dTime = seconds;
    m_edit->setText(FromCp1252(m_format(seconds)));
}

bool CTimeField::Browse()
{
    double value = 0.0;
    if (CSheetServices::Current()->BrowseTime(&value, 1, m_bAllowNegative ? 1 : 0) != 1)
        return false;
    // The answer is held to the field's own rule: with negative times not allowed, -5 becomes 0.
    if (!m_bAllowNegative && value < 0.0)
        value = 0.0;
    SetTime(value);
    // Only Browse reports a change; a direct SetTime stays silent.
    if (m_onChanged)
        m_onChanged();
    return true;
}
