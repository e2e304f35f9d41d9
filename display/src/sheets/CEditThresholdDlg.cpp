/*
 * Edits one threshold in a modal dialog: its time, look, sound, message, colours and hardware
 * outputs. The constructor copies the threshold's values into the controls, and accept() writes
 * them back in one go, so cancelling leaves those values untouched. The outputs are handled by a
 * dialog of their own, opened from here with the threshold's outputs. The threshold and the
 * display are held by reference and must outlive the dialog.
 */
#include "CEditThresholdDlg.h"

#include "CColorButton.h"
#include "CDisplayMgr.h"
#include "CFileField.h"
#include "CHardwareOutputsDlg.h"
#include "CThreshold.h"
#include "CTimeField.h"
#include "Cp1252.h"
#include "PageWidgets.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Formats a time through a temporary CThreshold, so the time field shows it exactly as a threshold
// would write it.
std::string ThresholdTimeText(double t)
{
    CThreshold shown;
    shown.SetTime(t);
    return shown.GetTimeString();
}
} // namespace

CEditThresholdDlg::CEditThresholdDlg(CThreshold& threshold, CDisplayMgr& display, QWidget* parent)
    : QDialog(parent), m_threshold(threshold), m_display(display),
      m_runDialog([](QDialog& dialog) { return dialog.exec(); })
{
    setWindowTitle(tr("Edit Threshold"));
    setObjectName(QStringLiteral("editThresholdDlg"));
    // One bit per option: the sound, the message and each of the three colours can be switched on
    // separately, while its value is kept beside the flag.
    const int flags = threshold.GetFlags();
    const CDisplayProfile& profile = display.GetProfile();

    auto* timeLabel = new QLabel(tr("Time:"), this);
    m_time = new CTimeField(QStringLiteral("time"), threshold.GetTime(),
                            profile.m_bNegativeTimes != 0, ThresholdTimeText, this);
    timeLabel->setBuddy(m_time->BrowseButton());
    m_transparent = MakeCheckBox(this, tr("T&ransparent"), QStringLiteral("transparentBox"),
                                 threshold.IsTransparent() != 0);
    m_blink =
        MakeCheckBox(this, tr("Bli&nk"), QStringLiteral("blinkBox"), threshold.IsBlink() != 0);
    m_sound = MakeCheckBox(this, tr("&Play a WAV file"), QStringLiteral("soundBox"),
                           (flags & CThreshold::playSound) != 0);
    m_soundPath = new CFileField(QStringLiteral("sound"), tr("WAV File (*.wav)"),
                                 threshold.GetSoundPath(), this);
    m_message = MakeCheckBox(this, tr("Display a Caption Bar &message"),
                             QStringLiteral("messageBox"), (flags & CThreshold::showMessage) != 0);
    m_messageText = new QLineEdit(FromCp1252(threshold.GetMessage()), this);
    m_messageText->setObjectName(QStringLiteral("messageEdit"));
    connect(m_sound, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    connect(m_message, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });

    auto* colorBox = new QGroupBox(tr("Colors"), this);
    auto* colorGrid = new QGridLayout(colorBox);
    // These four arrays run in parallel, and accept() picks the same rows by the indexes bright,
    // dim and background, so the order must agree everywhere.
    const QString texts[3] = {tr("&Bright..."), tr("&Dim..."), tr("Bac&kground...")};
    const QString names[3] = {QStringLiteral("bright"), QStringLiteral("dim"),
                              QStringLiteral("background")};
    const int bits[3] = {CThreshold::useHiColor, CThreshold::useLoColor, CThreshold::useBackground};
    const std::uint32_t colors[3] = {threshold.GetHiColor(), threshold.GetLoColor(),
                                     threshold.GetBackgroundColor()};
    for (int i = 0; i < 3; ++i)
    {
        // The object names are put together from the row's name, for example "brightUseBox" and
        // "brightButton".
        m_use[i] = MakeCheckBox(colorBox, tr("Use"), names[i] + QStringLiteral("UseBox"),
                                (flags & bits[i]) != 0);
        m_colors[i] =
            new CColorButton(texts[i], names[i] + QStringLiteral("Button"), colors[i], colorBox);
        colorGrid->addWidget(m_use[i], i, 0);
        colorGrid->addWidget(m_colors[i], i, 1);
    }

    m_outputs = new QPushButton(tr("Hardware Outputs..."), this);
    m_outputs->setObjectName(QStringLiteral("outputsButton"));
    m_outputs->setAutoDefault(false);
    // Without hardware output in the profile the button stays visible but cannot be pressed.
    m_outputs->setEnabled(profile.m_bHardwareOutput != 0);
    connect(m_outputs, &QPushButton::clicked, this, [this] { OnOutputs(); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // accept is virtual, so this connection reaches the override below, which stores the values
    // before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(timeLabel);
    timeRow->addWidget(m_time, 1);
    auto* lookRow = new QHBoxLayout;
    lookRow->addWidget(m_transparent);
    lookRow->addWidget(m_blink);
    lookRow->addStretch(1);
    auto* outputsRow = new QHBoxLayout;
    outputsRow->addWidget(m_outputs);
    outputsRow->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(timeRow);
    layout->addLayout(lookRow);
    layout->addWidget(m_sound);
    layout->addWidget(m_soundPath);
    layout->addWidget(m_message);
    layout->addWidget(m_messageText);
    layout->addWidget(colorBox);
    layout->addLayout(outputsRow);
    layout->addWidget(buttons);
    // The toggled signals fire only on later changes, so the two fields get their starting state
    // here.
    UpdateEnabling();
    setMinimumWidth(400);
}

// Lets the sound path and the message text be edited only while their boxes are ticked. Disabling
// keeps the contents, so ticking the box again brings them back.
void CEditThresholdDlg::UpdateEnabling()
{
    m_soundPath->setEnabled(m_sound->isChecked());
    m_messageText->setEnabled(m_message->isChecked());
}

// The dialog's result is not looked at, and accept() does not write the outputs: this dialog has
// nothing to copy back for them.
void CEditThresholdDlg::OnOutputs()
{
    CHardwareOutputsDlg dialog(m_threshold.GetOutputs(), m_display.m_pIODeviceManager, this);
    m_runDialog(dialog);
}

void CEditThresholdDlg::accept()
{
    m_threshold.SetTime(m_time->GetTime());
    m_threshold.SetBlink(m_blink->isChecked() ? 1 : 0);
    m_threshold.SetTransparent(m_transparent->isChecked() ? 1 : 0);
    // The text is passed on even when the box is not ticked, with 0 as the flag; the sound path
    // and the colours below are treated the same way.
    m_threshold.SetMessage(ToCp1252(m_messageText->text()), m_message->isChecked() ? 1 : 0);
    m_threshold.SetSoundPath(m_soundPath->GetPath(), m_sound->isChecked() ? 1 : 0);
    m_threshold.SetBackgroundColor(m_colors[background]->GetColor(),
                                   m_use[background]->isChecked() ? 1 : 0);
    m_threshold.SetHiColor(m_colors[bright]->GetColor(), m_use[bright]->isChecked() ? 1 : 0);
    m_threshold.SetLoColor(m_colors[dim]->GetColor(), m_use[dim]->isChecked() ? 1 : 0);
    // Comes last because it ends the dialog: a caller that sees Accepted finds the threshold
    // already updated.
    QDialog::accept();
}
