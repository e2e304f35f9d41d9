/*
 * Pairs a push button with a square that shows one stored colour. A click runs Browse, which lends
 * the picker a copy; an accepted answer goes through SetColor and then to the changed handler.
 */
#include "CColorButton.h"

#include "CSheetServices.h"
#include "DisplayColor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

CColorButton::CColorButton(const QString& text, const QString& objectName, std::uint32_t color,
                           QWidget* parent)
    : QWidget(parent), m_crColor(color)
{
    m_button = new QPushButton(text, this);
    m_button->setObjectName(objectName);
    m_button->setAutoDefault(false);
    m_swatch = new QLabel(this);
    m_swatch->setObjectName(objectName + QStringLiteral("Swatch"));
    const int side = m_button->sizeHint().height() - 4;
    m_swatch->setFixedSize(side, side);
    m_swatch->setFrameShape(QFrame::Box);
    m_swatch->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(m_button, 1);
    row->addWidget(m_swatch);
    connect(m_button, &QPushButton::clicked, this, [this] { Browse(); });
    SetColor(color);
}

void CColorButton::SetColor(std::uint32_t color)
{
    // Keeps only the three colour bytes: 0x120000FF is stored as 0x0000FF, red in this byte order.
    m_crColor = color & 0xFFFFFF;
    QPalette palette = m_swatch->palette();
    palette.setColor(QPalette::Window, ColorFromRef(m_crColor));
    m_swatch->setPalette(palette);
}

bool CColorButton::Browse()
{
    std::uint32_t color = m_crColor;
    if (CSheetServices::Current()->BrowseColor(&color) != 1)
        return false;
    // SetColor does not call the handler, so a page that sets colours itself has to mark itself
    // modified.
    SetColor(color);
    if (m_onChanged)
        m_onChanged();
    return true;
}
