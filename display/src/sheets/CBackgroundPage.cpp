/*
 * Edits the display's background: bitmap file, placement mode, fill colour and transparency.
 * Colour and transparency are bound to the background's members, while Applied copies the path and
 * the mode by hand because a new path also calls for loading the bitmap. The mode number is at
 * once the index into m_modes, the button's id in the group and the value stored.
 */
#include "CBackgroundPage.h"

#include "CColorButton.h"
#include "CDisplayMgr.h"
#include "CFileField.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

CBackgroundPage::CBackgroundPage(CDisplayMgr& display)
    : CKivoPropertyPage(tr("Background")), m_display(display)
{
    setObjectName(QStringLiteral("backgroundPage"));
    const CBackground& background = display.GetBackground();
    auto* fileLabel = new QLabel(tr("&Bitmap File:"), this);
    m_file = new CFileField(QStringLiteral("bitmap"), tr("Bitmap File (*.bmp)"),
                            background.m_strBitmapPath, this);
    fileLabel->setBuddy(m_file->Edit());
    m_file->SetChangedHandler([this] { SetModified(); });

    auto* modeBox = new QGroupBox(this);
    auto* modeRow = new QHBoxLayout(modeBox);
    auto* group = new QButtonGroup(this);
    const QString names[4] = {tr("&None"), tr("T&ile"), tr("&Stretch"), tr("&Center")};
    for (int mode = 0; mode < 4; ++mode)
    {
        m_modes[mode] = new QRadioButton(names[mode], modeBox);
        m_modes[mode]->setObjectName(QStringLiteral("mode%1").arg(mode));
        group->addButton(m_modes[mode], mode);
        modeRow->addWidget(m_modes[mode]);
    }
    // A stored mode outside 0 to 3 would index past the array. It is shown as 0, None, and the
    // next apply stores that 0.
    const int mode = background.m_nMode >= 0 && background.m_nMode < 4 ? background.m_nMode : 0;
    m_modes[mode]->setChecked(true);
    // idClicked follows clicks and not setChecked, so neither the preset above nor a later one
    // from code marks the page modified.
    connect(group, &QButtonGroup::idClicked, this, [this] { SetModified(); });

    m_color = BindColor(tr("C&olor..."), QStringLiteral("colorButton"),
                        display.GetBackground().m_crColor);
    m_transparent = BindCheck(tr("&Transparent"), QStringLiteral("transparentBox"),
                              display.GetBackground().m_bTransparent);

    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(m_color);
    colorRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addWidget(m_file);
    layout->addWidget(modeBox);
    layout->addLayout(colorRow);
    layout->addWidget(m_transparent);
    layout->addStretch(1);
}

void CBackgroundPage::Applied()
{
    CBackground& background = m_display.GetBackground();
    const std::string path = m_file->GetPath();
    // Compared before the assignment below, after which the two would be equal.
    const bool pathChanged = path != background.m_strBitmapPath;
    background.m_strBitmapPath = path;
    // The buttons share an exclusive group, so one of them is checked and gives the mode.
    for (int mode = 0; mode < 4; ++mode)
        if (m_modes[mode]->isChecked())
            background.m_nMode = mode;
    // A change of mode or colour alone keeps the bitmap already loaded.
    if (pathChanged)
        background.LoadBitmap();
    // Mode, colour and transparency affect the whole surface, so the entire display area is
    // repainted even when the path is the same.
    m_display.InvalidateRect(m_display.GetDisplayArea());
}
