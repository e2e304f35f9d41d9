/*
 * Edits a bar's clock offset, from -12 to 12 hours, and its 24-hour choice. Both controls are
 * bound to fields of the bar, so the page needs no Applied of its own.
 */
#include "CClockPage.h"

#include "CBar.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

CClockPage::CClockPage(CBar& bar, bool with24Hour) : CKivoPropertyPage(tr("Clock"))
{
    setObjectName(QStringLiteral("clockPage"));
    auto* label = new QLabel(tr("&Clock Offset:"), this);
    m_offset = BindSpin(QStringLiteral("offsetSpin"), -12, 12, bar.m_nClockOffset);
    m_offset->setSuffix(tr(" hours"));
    label->setBuddy(m_offset);
    // Written back only where the bar has the choice.
    const QString text = tr("&24 Hour");
    const QString name = QStringLiteral("twentyFourBox");
    // Without the choice the box is still created, unbound and hidden, so TwentyFourBox() gives a
    // valid pointer on either kind of bar.
    m_24Hour = with24Hour ? BindCheck(text, name, bar.m_b24Hour)
                          : MakeCheckBox(this, text, name, bar.m_b24Hour != 0);
    m_24Hour->setVisible(with24Hour);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_offset);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_24Hour);
    layout->addStretch(1);
}
