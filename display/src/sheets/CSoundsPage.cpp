/*
 * Builds the page that binds two file fields to the display's button-down and button-up sounds and
 * stacks them under their labels.
 */
#include "CSoundsPage.h"

#include "CDisplayMgr.h"
#include "CFileField.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CSoundsPage::CSoundsPage(CDisplayMgr& display) : CKivoPropertyPage(tr("Sounds"))
{
    setObjectName(QStringLiteral("soundsPage"));
    const QString filter = tr("WAV (*.wav);;All Files (*)");
    m_down = BindFile(QStringLiteral("down"), filter, display.m_strButtonDownSound);
    m_up = BindFile(QStringLiteral("up"), filter, display.m_strButtonUpSound);
    auto* layout = new QVBoxLayout(this);
    const QString labels[2] = {tr("Button &Down Sound:"), tr("Button &Up Sound:")};
    // Labels and fields pair up by index, so both arrays must keep the same order.
    CFileField* fields[2] = {m_down, m_up};
    for (int i = 0; i < 2; ++i)
    {
        auto* label = new QLabel(labels[i], this);
        // The buddy lets the label's shortcut key move the focus to the field's edit box.
        label->setBuddy(fields[i]->Edit());
        if (i > 0)
            layout->addSpacing(8);
        layout->addWidget(label);
        layout->addWidget(fields[i]);
    }
    layout->addStretch(1);
}
