/*
 * Edits the display's name and minimum width. The name is bound to the display's field, whereas
 * the width is free text that ClampWidth brings into range, both when the field is left and again
 * on apply.
 */
#include "CDisplayPage.h"

#include "CDisplayMgr.h"
#include "CDisplayNotifyEvent.h"
#include "Cp1252.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <algorithm>

CDisplayPage::CDisplayPage(CDisplayMgr& display)
    : CKivoPropertyPage(tr("Display")), m_display(display)
{
    setObjectName(QStringLiteral("displayPage"));
    m_name = BindText(QStringLiteral("nameEdit"), display.m_strDisplayName);
    m_width = new QLineEdit(QString::number(display.m_nMinDisplayWidth), this);
    m_width->setObjectName(QStringLiteral("widthEdit"));
    // Digits only; the range is enforced when the field is left, so that
    // typing "1" on the way to "100" is not refused. An empty field counts
    // as finished too, and becomes the smallest width.
    m_width->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_width));
    m_width->setMaximumWidth(m_width->fontMetrics().horizontalAdvance(QStringLiteral("000000")) +
                             16);
    ModifiedOn(m_width, &QLineEdit::textEdited);
    connect(m_width, &QLineEdit::editingFinished, this, [this] { ClampWidth(); });

    auto* form = new QFormLayout(this);
    auto* nameLabel = new QLabel(tr("&Display Name:"), this);
    nameLabel->setBuddy(m_name);
    auto* widthLabel = new QLabel(tr("&Minimum Display Width:"), this);
    widthLabel->setBuddy(m_width);
    form->addRow(nameLabel, m_name);
    form->addRow(widthLabel, m_width);
}

void CDisplayPage::ClampWidth()
{
    // Empty text converts to 0 and so becomes 40; five digits at most always fit an int.
    const int width = std::clamp(m_width->text().toInt(), minWidth, maxWidth);
    // Compares the text and not the number, so "0100" is also rewritten as "100".
    if (m_width->text() != QString::number(width))
    {
        m_width->setText(QString::number(width));
        // setText does not emit textEdited, so the change has to be reported here.
        SetModified();
    }
}

void CDisplayPage::Applied()
{
    // Applying need not be preceded by leaving the field, so the width is clamped once more before
    // it is read.
    ClampWidth();
    m_display.m_nMinDisplayWidth = m_width->text().toInt();
    m_display.NotifyParent(CDisplayNotifyEvent::layoutChanged);
}
