#include "CClockPage.h"

#include "CBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

CClockPage::CClockPage(CBar& bar, bool with24Hour)
    : CKivoPropertyPage(tr("Clock")), m_bar(bar), m_bWith24Hour(with24Hour)
{
    setObjectName(QStringLiteral("clockPage"));
    auto* label = new QLabel(tr("&Clock Offset:"), this);
    m_offset = new QSpinBox(this);
    m_offset->setObjectName(QStringLiteral("offsetSpin"));
    m_offset->setRange(-12, 12);
    m_offset->setSuffix(tr(" hours"));
    m_offset->setValue(std::clamp(bar.m_nClockOffset, -12, 12));
    label->setBuddy(m_offset);
    connect(m_offset, &QSpinBox::valueChanged, this, [this] { SetModified(); });
    m_24Hour = new QCheckBox(tr("&24 Hour"), this);
    m_24Hour->setObjectName(QStringLiteral("twentyFourBox"));
    m_24Hour->setChecked(bar.m_b24Hour != 0);
    m_24Hour->setVisible(with24Hour);
    connect(m_24Hour, &QCheckBox::toggled, this, [this] { SetModified(); });

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_offset);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_24Hour);
    layout->addStretch(1);
}

void CClockPage::OnApply()
{
    m_bar.m_nClockOffset = m_offset->value();
    if (m_bWith24Hour)
        m_bar.m_b24Hour = m_24Hour->isChecked() ? 1 : 0;
}
