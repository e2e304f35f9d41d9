/*
 * Holds a font description of its own, shows its face and size, and replaces it when the picker
 * returns 1.
 */
#include "CFontButton.h"

#include "CSheetServices.h"
#include "Cp1252.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int smallestFontSize = 8;
}

CFontButton::CFontButton(const LogFont& font, int largestSize, QWidget* parent)
    : QWidget(parent), m_font(font), m_nLargestSize(largestSize)
{
    m_button = new QPushButton(tr("&Font..."), this);
    m_button->setObjectName(QStringLiteral("fontButton"));
    m_button->setAutoDefault(false);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("fontLabel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);
    row->addWidget(m_label, 1);
    connect(m_button, &QPushButton::clicked, this, [this] { Browse(); });
    ShowFont();
}

void CFontButton::ShowFont()
{
    // The face name may fill its whole array with no terminator, so strnlen bounds the length.
    const std::string face(m_font.faceName, strnlen(m_font.faceName, sizeof m_font.faceName));
    // The sign of the height is dropped: both -24 and 24 read as 24 pixels.
    m_label->setText(tr("%1, %2 pixels").arg(FromCp1252(face)).arg(std::abs(m_font.height)));
}

bool CFontButton::Browse()
{
    // The picker edits a copy, so a cancelled one leaves m_font and the label alone.
    LogFont font = m_font;
    if (CSheetServices::Current()->BrowseFont(&font, smallestFontSize, m_nLargestSize) != 1)
        return false;
    m_font = font;
    ShowFont();
    if (m_onChanged)
        m_onChanged();
    return true;
}
