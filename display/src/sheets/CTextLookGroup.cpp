/*
 * Binds a bar's transparent flag, bright text colour, background colour and font to widgets on a
 * page, then hands these out for the page to lay out. They are bound in the order in which the
 * members are declared.
 */
#include "CTextLookGroup.h"

#include "CBar.h"
#include "CColorButton.h"
#include "CFontButton.h"
#include "CKivoPropertyPage.h"

#include <QCheckBox>
#include <QHBoxLayout>

CTextLookGroup::CTextLookGroup(CKivoPropertyPage& page, CBar& bar, const QString& transparentText,
                               const QString& textText, const QString& backgroundText)
    : m_transparent(
          page.BindCheck(transparentText, QStringLiteral("transparentBox"), bar.m_bTransparent)),
      m_text(page.BindColor(textText, QStringLiteral("textButton"), bar.m_crBright)),
      m_background(
          page.BindColor(backgroundText, QStringLiteral("backgroundButton"), bar.m_crBackground)),
      m_font(page.BindFont(bar))
{
}

QHBoxLayout* CTextLookGroup::MakeColorRow() const
{
    auto* colors = new QHBoxLayout;
    colors->addWidget(m_text);
    colors->addWidget(m_background);
    colors->addStretch(1);
    return colors;
}

// Chains the widgets one after another: given x and y, the tab order becomes transparent box, x,
// y, then whatever followed the box before.
void CTextLookGroup::TabAfterTransparent(std::initializer_list<QWidget*> widgets) const
{
    QWidget* previous = m_transparent;
    for (QWidget* widget : widgets)
    {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}
