/*
 * Edits the settings of the automatic version check in a fixed-size dialog laid out in dialog
 * units. The constructor fills the controls from the values passed in, and only accept copies them
 * back to the members the accessors return. After any cancelled close, including the one that
 * follows an immediate check, the accessors therefore still give the original values.
 */
#include "CVersionCheckDlg.h"

#include "CDialogUnits.h"
#include "CVersionCheck.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>

namespace
{
constexpr int kDialogWidth = 200;
constexpr int kDialogHeight = 66;

// Layout in dialog units: the check box, the interval line under it, the
// three buttons along the bottom.
const QRect kAutomaticUnits(7, 7, 186, 10);
// The 8-unit texts start 2 units below the 12-unit number box, so all three are centred on 30.
const QRect kEveryUnits(7, 26, 96, 8);
const QRect kIntervalUnits(104, 24, 34, 12);
const QRect kDaysUnits(142, 26, 30, 8);
const QRect kCheckNowUnits(7, 45, 74, 14);
const QRect kOkUnits(89, 45, 50, 14);
const QRect kCancelUnits(143, 45, 50, 14);

// The number box lets the user type 0 (OK turns it into 1), but its arrows
// never go below one day.
class CIntervalSpinBox : public QSpinBox
{
public:
    using QSpinBox::QSpinBox;

    // The sum is formed in 64 bits so it cannot overflow, then limited to 1 up to the maximum. Ten
    // steps down from 5 ask for -5 and give 1.
    void stepBy(int steps) override
    {
        const long long wanted = static_cast<long long>(value()) + steps;
        setValue(static_cast<int>(
            std::clamp<long long>(wanted, CVersionCheckDlg::minimumInterval, maximum())));
        selectAll();
    }

protected:
    // Turns the down arrow off at 1 and also at a typed 0, from where only stepping up is
    // possible.
    StepEnabled stepEnabled() const override
    {
        StepEnabled enabled = StepNone;
        if (value() < maximum())
            enabled |= StepUpEnabled;
        if (value() > CVersionCheckDlg::minimumInterval)
            enabled |= StepDownEnabled;
        return enabled;
    }
};
} // namespace

CVersionCheckDlg::CVersionCheckDlg(int productIndex, int automaticCheck, int intervalDays,
                                   QWidget* parent)
    : QDialog(parent), m_nProductIndex(productIndex), m_bAutomaticCheck(automaticCheck),
      m_nIntervalDays(intervalDays)
{
    setWindowTitle(tr("Check Program Version"));
    // Set before the units are made, because they are measured from this font.
    setFont(CDialogUnits::DialogFont());
    const CDialogUnits units(font());
    setFixedSize(units.Size(kDialogWidth, kDialogHeight));

    // Created in tab order.
    m_pAutomatic = new QCheckBox(tr("&Automatically check for new version on startup"), this);
    m_pAutomatic->setObjectName(QStringLiteral("automaticCheck"));
    m_pAutomatic->setGeometry(units.Rect(kAutomaticUnits));
    m_pAutomatic->setChecked(automaticCheck != 0);

    auto* every = new QLabel(tr("Check for new version every"), this);
    every->setGeometry(units.Rect(kEveryUnits));

    m_pInterval = new CIntervalSpinBox(this);
    m_pInterval->setObjectName(QStringLiteral("interval"));
    m_pInterval->setGeometry(units.Rect(kIntervalUnits));
    // Starts at 0 so that a 0 can be typed. The range must precede the value, as a spin box's
    // default maximum of 99 would cut a longer interval short.
    m_pInterval->setRange(0, maximumInterval);
    m_pInterval->setValue(intervalDays);
    every->setBuddy(m_pInterval);

    auto* days = new QLabel(tr("days."), this);
    days->setGeometry(units.Rect(kDaysUnits));

    m_pCheckNow = new QPushButton(tr("Check Version Now"), this);
    m_pCheckNow->setObjectName(QStringLiteral("checkNowButton"));
    m_pCheckNow->setGeometry(units.Rect(kCheckNowUnits));
    // Push buttons in a dialog are auto-default, so a focused one would take Enter. Turning that
    // off here and on Cancel keeps Enter for OK.
    m_pCheckNow->setAutoDefault(false);

    m_pOk = new QPushButton(tr("OK"), this);
    m_pOk->setObjectName(QStringLiteral("okButton"));
    m_pOk->setGeometry(units.Rect(kOkUnits));
    m_pOk->setDefault(true);

    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("cancelButton"));
    m_pCancel->setGeometry(units.Rect(kCancelUnits));
    m_pCancel->setAutoDefault(false);

    connect(m_pCheckNow, &QPushButton::clicked, this, &CVersionCheckDlg::OnCheckNow);
    connect(m_pOk, &QPushButton::clicked, this, &CVersionCheckDlg::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &CVersionCheckDlg::reject);

    m_pAutomatic->setFocus();
}

CVersionCheckDlg::~CVersionCheckDlg() = default;

void CVersionCheckDlg::accept()
{
    // Text typed but not yet taken by the box counts as well.
    m_pInterval->interpretText();
    m_bAutomaticCheck = m_pAutomatic->isChecked() ? 1 : 0;
    // Raises a typed 0 to one day.
    m_nIntervalDays = std::max(minimumInterval, m_pInterval->value());
    QDialog::accept();
}

// Runs the check to its return before closing. Since accept is bypassed, edits in the controls are
// dropped.
void CVersionCheckDlg::OnCheckNow()
{
    CVersionCheck(m_nProductIndex).RunCheck(1);
    reject();
}
