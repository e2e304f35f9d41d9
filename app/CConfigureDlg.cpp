/*
 * Runs a modal settings form over two copies of the caller's values: m_work, which changes while
 * the user edits, and m_values, which GetValues hands out. The constructor first creates the
 * widgets, then arranges them, then fills them from m_work. The time pickers and the two number
 * fields write their results into m_work at once, while check boxes, site, user ID, WAV path and
 * column selection stay in their widgets until OnOK collects them. OnOK builds a complete new set
 * and assigns it to m_values only after both numbers could be read. Cancel therefore leaves
 * GetValues returning what was passed in.
 */
#include "CConfigureDlg.h"

#include "CItemModel.h"
#include "CPrompter.h"
#include "CSiteTable.h"
#include "Cp1252.h"
#include "DialogButtons.h"
#include "HelpContexts.h"
#include "KivoBrowseButton.h"
#include "KivoControls.h"
#include "ProgramIcon.h"
#include "SiteNames.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

// Fill and OnOK loop up to numColumns and use the same index for this array and for the rows of
// the column list, so a different length has to stop the build.
static_assert(std::extent_v<decltype(CConfigureDlg::Values::m_nColumnWidths)> ==
              CItemModel::numColumns);

namespace
{
constexpr int digitChoiceCount = 4;
// The macro only marks the texts for translation; BuildControls runs them through tr each time a
// dialog is built.
constexpr const char* digitTexts[digitChoiceCount] = {
    QT_TRANSLATE_NOOP("CConfigureDlg", "&Small"), QT_TRANSLATE_NOOP("CConfigureDlg", "&Medium"),
    QT_TRANSLATE_NOOP("CConfigureDlg", "&Large"), QT_TRANSLATE_NOOP("CConfigureDlg", "&Huge")};
// The order matches digitTexts, and the index is also the radio button's id. DigitChoiceOf repeats
// the first three heights as its thresholds, so a change here has to be made there too.
constexpr std::int32_t digitHeights[digitChoiceCount] = {50, 80, 110, 140};

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    // Holding an arrow down keeps emitting clicked, so the number runs on; each repeat is a full
    // Spin step and stops at the field's limits.
    button->setAutoRepeat(true);
    // Like a spin control, the arrows leave the focus in their field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// An edit for a small number, a few digits wide.
QLineEdit* NumberEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAlignment(Qt::AlignRight);
    // The width only suits four digits and does not limit what can be typed; the range is applied
    // by ReadNumber and Spin.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    return edit;
}

// The edit with its two arrows stacked at its right, the pair as high as the
// edit.
QHBoxLayout* SpinRow(QLineEdit* edit, QToolButton* up, QToolButton* down)
{
    // The lower arrow takes the odd pixel, so the two always add up to the edit's height: at 25
    // pixels they are 12 and 13 high and 16 wide. The returned row has no parent yet and becomes
    // owned by the layout it is added to.
    const int height = edit->sizeHint().height();
    const int width = std::max(16, height * 2 / 3);
    up->setFixedSize(width, height / 2);
    down->setFixedSize(width, height - height / 2);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->addWidget(up);
    arrows->addWidget(down);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit);
    row->addLayout(arrows);
    return row;
}

// The buddy receives the focus when the letter marked by an ampersand in the text is pressed with
// Alt.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}
} // namespace

CConfigureDlg::CConfigureDlg(const Values& values, QWidget* parent)
    : QDialog(parent), m_values(values), m_work(values),
      m_dialogHelp(*this, WindowHelpContext(IDD_CONFIGURE))
{
    setObjectName(QStringLiteral("configureDlg"));
    setWindowTitle(tr("Configure"));
    setWindowIcon(ProgramIcon());
    SetHelpContext(this, WindowHelpContext(IDD_CONFIGURE));

    // The default picker. The callers treat a result of 1 as a chosen time and everything else as
    // no change; the value is in seconds, both in and out.
    m_pickTime = [](double* value, int withSeconds, int allowNegative)
    {
        CKivoControls controls;
        return controls.BrowseTime(value, withSeconds, allowNegative);
    };
    // An empty string means that no file was chosen, which OnBrowseAlarmWav relies on. Capturing
    // this is fine because the dialog itself holds the function.
    m_chooseFile = [this](const QString& filter)
    { return QFileDialog::getOpenFileName(this, tr("Open"), QString(), filter); };

    // The order is fixed: the layout places widgets that must exist already, and Fill sets their
    // states once the signals are connected.
    BuildControls();
    BuildLayout();
    Fill();
}

CConfigureDlg::~CConfigureDlg() = default;

// Copies only part of the values. Digit height, time offset, site, user ID, column widths and
// start at login are not written here, so a caller has to take those from the Values itself.
void CConfigureDlg::Values::StoreEditedSettings(CProgramSettings& settings) const
{
    settings.m_bUpdateOpenOnStart = m_bUpdateOpenOnStart;
    settings.m_bUpdateEndedOnStart = m_bUpdateEndedOnStart;
    settings.m_bUpdateEndedItem = m_bUpdateEndedItem;
    settings.m_bAutoPaste = m_bAutoPaste;
    settings.m_bMinimizeToTimer = m_bMinimizeToTimer;
    settings.m_bDesktopNotifications = m_bDesktopNotifications;
    settings.m_bTrayIcon = m_bTrayIcon;
    settings.m_bAutoUpdate = m_bAutoUpdate;
    settings.m_nAutoCount = m_nAutoCount;
    settings.m_nAutoTime = m_nAutoTime;
    settings.m_bUseAlarm = m_bUseAlarm;
    settings.m_dAlarmTime = m_dAlarmTime;
    settings.m_strAlarmWAV = m_strAlarmWAV;
}

void CConfigureDlg::BuildControls()
{
    m_digitGroup = new QButtonGroup(this);
    for (int choice = 0; choice < digitChoiceCount; ++choice)
    {
        auto* button = new QRadioButton(tr(digitTexts[choice]), this);
        button->setObjectName(QStringLiteral("digit%1").arg(choice));
        // The id given here is the choice number that DigitButton, DigitChoiceOf, DigitHeightOf
        // and OnOK all work with.
        m_digitGroup->addButton(button, choice);
    }

    auto check = [this](const QString& text, const char* name)
    {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    m_updateOpen = check(tr("&On startup, update all open items"), "updateOpenBox");
    m_updateEnded = check(tr("On startup, update items that have ended"), "updateEndedBox");
    m_updateEndedItem = check(tr("Update item when auction &ends"), "updateEndedItemBox");
    m_autoPaste = check(tr("&Automatically paste items from the clipboard"), "autoPasteBox");
    m_minimizeToTimer = check(tr("Minimize to &Timer Window"), "minimizeToTimerBox");
    m_desktopNotifications = check(tr("Desktop &notifications"), "desktopNotificationsBox");
    m_trayIcon = check(tr("Show in the system tra&y"), "trayIconBox");
    m_startAtLogin = check(tr("Start Lotwick &when I log in"), "startAtLoginBox");
    m_autoUpdate = check(tr("Auto update the next"), "autoUpdateBox");
    m_useAlarm = check(tr("Enable Alarm"), "alarmBox");

    m_countEdit = NumberEdit(this, "countEdit");
    m_countUp = ArrowButton(this, Qt::UpArrow, "countUp");
    m_countDown = ArrowButton(this, Qt::DownArrow, "countDown");
    m_minutesEdit = NumberEdit(this, "minutesEdit");
    m_minutesUp = ArrowButton(this, Qt::UpArrow, "minutesUp");
    m_minutesDown = ArrowButton(this, Qt::DownArrow, "minutesDown");
    // Ties each edit to its arrows, its member in Values and its limits, so that Spin, ClampTyped
    // and ReadNumber serve both fields with one piece of code. The widgets have to be created
    // before this, since their pointers are copied.
    m_count = {m_countEdit,           m_countUp,    m_countDown,
               &Values::m_nAutoCount, minAutoCount, maxAutoCount};
    m_minutes = {m_minutesEdit,        m_minutesUp, m_minutesDown,
                 &Values::m_nAutoTime, minAutoTime, maxAutoTime};

    m_alarmTimeEdit = new QLineEdit(this);
    m_alarmTimeEdit->setObjectName(QStringLiteral("alarmTimeEdit"));
    // Only a display: the time itself is kept as seconds in m_work and the text is never parsed
    // back. The offset field works the same way, whereas the WAV path can be typed and is read
    // from its edit by OnOK.
    m_alarmTimeEdit->setReadOnly(true);
    m_alarmTimeButton = MakeBrowseButton(this, QStringLiteral("alarmTimeButton"), *m_alarmTimeEdit);
    m_alarmWavEdit = new QLineEdit(this);
    m_alarmWavEdit->setObjectName(QStringLiteral("alarmWavEdit"));
    m_alarmWavButton = MakeBrowseButton(this, QStringLiteral("alarmWavButton"), *m_alarmWavEdit);

    m_offsetEdit = new QLineEdit(this);
    m_offsetEdit->setObjectName(QStringLiteral("offsetEdit"));
    m_offsetEdit->setReadOnly(true);
    m_offsetButton = MakeBrowseButton(this, QStringLiteral("offsetButton"), *m_offsetEdit);

    m_siteCombo = new QComboBox(this);
    m_siteCombo->setObjectName(QStringLiteral("siteCombo"));
    // The site number is stored as item data because a row's position need not equal it. Fill
    // finds the row by that data and OnOK reads it back.
    for (const auto& [name, site] : SortedSiteNames())
        m_siteCombo->addItem(name, site);

    m_userIdEdit = new QLineEdit(this);
    m_userIdEdit->setObjectName(QStringLiteral("userIdEdit"));

    m_columnList = new QListWidget(this);
    m_columnList->setObjectName(QStringLiteral("columnList"));
    // Clicking a row toggles it without clearing the others, as each selected row stands for a
    // shown column. Sorting stays off because the row number is used as the column number.
    m_columnList->setSelectionMode(QAbstractItemView::MultiSelection);
    m_columnList->setSortingEnabled(false);
    for (const CItemModel::ColumnInfo& column : CItemModel::columns)
        m_columnList->addItem(QCoreApplication::translate("CItemModel", column.title));
    // Every title in view without scrolling.
    m_columnList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_columnList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The titles must be in the list by now, since the size is measured from them. With rows 17
    // pixels high, a frame of 1 and ten columns, the height would be 170 + 2 + 4 = 176.
    m_columnList->setFixedHeight(m_columnList->sizeHintForRow(0) * CItemModel::numColumns +
                                 2 * m_columnList->frameWidth() + 4);
    m_columnList->setFixedWidth(std::max(m_columnList->sizeHintForColumn(0), 80) +
                                2 * m_columnList->frameWidth() + 24);

    m_ok = MakeDialogButton(this, tr("OK"), QStringLiteral("okButton"), true);
    m_cancel = MakeDialogButton(this, tr("Cancel"), QStringLiteral("cancelButton"));
    m_helpButton = MakeDialogButton(this, tr("&Help..."), QStringLiteral("helpButton"));

    connect(m_useAlarm, &QCheckBox::toggled, this, &CConfigureDlg::OnEnableAlarm);
    connect(m_autoUpdate, &QCheckBox::toggled, this, &CConfigureDlg::OnAutoUpdate);
    connect(m_countUp, &QToolButton::clicked, this, [this] { OnCountSpin(1); });
    connect(m_countDown, &QToolButton::clicked, this, [this] { OnCountSpin(-1); });
    connect(m_minutesUp, &QToolButton::clicked, this, [this] { OnMinutesSpin(1); });
    connect(m_minutesDown, &QToolButton::clicked, this, [this] { OnMinutesSpin(-1); });
    // The dialog watches both edits through eventFilter, which clamps on focus loss and turns the
    // Up and Down keys into steps.
    m_countEdit->installEventFilter(this);
    m_minutesEdit->installEventFilter(this);
    connect(m_alarmTimeButton, &QPushButton::clicked, this, &CConfigureDlg::OnBrowseAlarmTime);
    connect(m_alarmWavButton, &QPushButton::clicked, this, &CConfigureDlg::OnBrowseAlarmWav);
    connect(m_offsetButton, &QPushButton::clicked, this, &CConfigureDlg::OnBrowseOffset);
    // OK goes through OnOK instead of straight to accept, because OnOK may refuse and keep the
    // dialog open.
    connect(m_ok, &QPushButton::clicked, this, &CConfigureDlg::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_helpButton, &QPushButton::clicked, this, &CConfigureDlg::OnHelp);
}

void CConfigureDlg::BuildLayout()
{
    auto* digitBox = new QGroupBox(tr("Digit Height"), this);
    auto* digitRow = new QHBoxLayout(digitBox);
    for (QAbstractButton* button : m_digitGroup->buttons())
        digitRow->addWidget(button);
    digitRow->addStretch(1);

    auto* autoRow = new QHBoxLayout;
    autoRow->addWidget(m_autoUpdate);
    autoRow->addLayout(SpinRow(m_countEdit, m_countUp, m_countDown));
    autoRow->addWidget(BuddyLabel(tr("items every"), m_countEdit, this));
    autoRow->addLayout(SpinRow(m_minutesEdit, m_minutesUp, m_minutesDown));
    autoRow->addWidget(BuddyLabel(tr("minutes."), m_minutesEdit, this));
    autoRow->addStretch(1);

    auto* alarmBox = new QGroupBox(tr("Alarm"), this);
    auto* alarmGrid = new QGridLayout(alarmBox);
    alarmGrid->addWidget(m_useAlarm, 0, 0, 1, 3);
    alarmGrid->addWidget(BuddyLabel(tr("Alarm Time:"), m_alarmTimeEdit, this), 1, 0);
    alarmGrid->addWidget(m_alarmTimeEdit, 1, 1);
    alarmGrid->addWidget(m_alarmTimeButton, 1, 2);
    alarmGrid->addWidget(BuddyLabel(tr("Alarm WAV file path:"), m_alarmWavEdit, this), 2, 0);
    alarmGrid->addWidget(m_alarmWavEdit, 2, 1);
    alarmGrid->addWidget(m_alarmWavButton, 2, 2);
    alarmGrid->setColumnStretch(1, 1);
    m_alarmWavEdit->setMinimumWidth(220);

    auto* siteGrid = new QGridLayout;
    siteGrid->addWidget(BuddyLabel(tr("&Local to eBay time difference:"), m_offsetEdit, this), 0,
                        0);
    siteGrid->addWidget(m_offsetEdit, 0, 1);
    siteGrid->addWidget(m_offsetButton, 0, 2);
    siteGrid->addWidget(BuddyLabel(tr("&eBay Site Country:"), m_siteCombo, this), 1, 0);
    siteGrid->addWidget(m_siteCombo, 1, 1, 1, 2);
    siteGrid->addWidget(BuddyLabel(tr("&Online Auction User ID:"), m_userIdEdit, this), 2, 0);
    siteGrid->addWidget(m_userIdEdit, 2, 1, 1, 2);
    siteGrid->setColumnStretch(1, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(digitBox);
    left->addWidget(m_updateOpen);
    left->addWidget(m_updateEnded);
    left->addWidget(m_updateEndedItem);
    left->addWidget(m_autoPaste);
    left->addWidget(m_minimizeToTimer);
    left->addWidget(m_desktopNotifications);
    left->addWidget(m_trayIcon);
    left->addWidget(m_startAtLogin);
    left->addLayout(autoRow);
    left->addWidget(alarmBox);
    left->addLayout(siteGrid);
    left->addStretch(1);

    auto* columns = new QVBoxLayout;
    columns->addWidget(BuddyLabel(tr("List &Columns:"), m_columnList, this));
    columns->addWidget(m_columnList);
    columns->addStretch(1);

    QVBoxLayout* buttons = StackButtons({m_ok, m_cancel, m_helpButton});

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(6);
    layout->addLayout(columns);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The dialog always takes the size its layout asks for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The fields and "..." buttons inside the alarm box line up with those
    // below it: lay out once, then widen whichever label column ends short
    // and keep the rows below clear of the box's right inset.
    layout->activate();
    // The grid inside the group box is laid out separately, after the outer layout has given the
    // box its size. Both have to be done before the positions below are read.
    alarmGrid->activate();
    const int alarmLeft = m_alarmTimeEdit->mapTo(this, QPoint(0, 0)).x();
    const int siteLeft = m_offsetEdit->mapTo(this, QPoint(0, 0)).x();
    QGridLayout* shortGrid = alarmLeft < siteLeft ? alarmGrid : siteGrid;
    // If the alarm field starts at x = 150 and the offset field at 120, the lower grid is the
    // short one and its label column grows by 30 pixels. Equal positions add nothing.
    shortGrid->setColumnMinimumWidth(0, shortGrid->cellRect(0, 0).width() +
                                            std::abs(alarmLeft - siteLeft));
    // The button is a child of the box by now, so its geometry is in box coordinates.
    // QRect::right() is the last pixel inside, hence the extra 1: a box 400 wide with right() at
    // 388 leaves an inset of 11.
    const int rightInset = alarmBox->width() - m_alarmTimeButton->geometry().right() - 1;
    siteGrid->setContentsMargins(0, 0, std::max(rightInset, 0), 0);

    // Top to bottom, left to right, as the fields are laid out.
    QWidget* order[] = {m_digitGroup->button(0),
                        m_digitGroup->button(1),
                        m_digitGroup->button(2),
                        m_digitGroup->button(3),
                        m_updateOpen,
                        m_updateEnded,
                        m_updateEndedItem,
                        m_autoPaste,
                        m_minimizeToTimer,
                        m_desktopNotifications,
                        m_trayIcon,
                        m_startAtLogin,
                        m_autoUpdate,
                        m_countEdit,
                        m_minutesEdit,
                        m_useAlarm,
                        m_alarmTimeEdit,
                        m_alarmTimeButton,
                        m_alarmWavEdit,
                        m_alarmWavButton,
                        m_offsetEdit,
                        m_offsetButton,
                        m_siteCombo,
                        m_userIdEdit,
                        m_columnList,
                        m_ok,
                        m_cancel,
                        m_helpButton};
    // Each call links one neighbour to the next, so the chain has to be built from front to back.
    // A new control that takes the focus needs a place in the array; the spin arrows are left out
    // because they never take it.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void CConfigureDlg::Fill()
{
    m_digitGroup->button(DigitChoiceOf(m_work.m_nDigitHeight))->setChecked(true);

    m_updateOpen->setChecked(m_work.m_bUpdateOpenOnStart != 0);
    m_updateEnded->setChecked(m_work.m_bUpdateEndedOnStart != 0);
    m_updateEndedItem->setChecked(m_work.m_bUpdateEndedItem != 0);
    m_autoPaste->setChecked(m_work.m_bAutoPaste != 0);
    m_minimizeToTimer->setChecked(m_work.m_bMinimizeToTimer != 0);
    m_desktopNotifications->setChecked(m_work.m_bDesktopNotifications != 0);
    m_trayIcon->setChecked(m_work.m_bTrayIcon != 0);
    m_startAtLogin->setChecked(m_work.m_bStartAtLogin);
    m_autoUpdate->setChecked(m_work.m_bAutoUpdate != 0);
    // The stored numbers are shown as they are, even outside the limits; leaving the field,
    // stepping it or pressing OK brings them into range.
    m_countEdit->setText(QString::number(m_work.m_nAutoCount));
    m_minutesEdit->setText(QString::number(m_work.m_nAutoTime));

    m_useAlarm->setChecked(m_work.m_bUseAlarm != 0);
    m_alarmTimeEdit->setText(AlarmTimeText(m_work.m_dAlarmTime));
    m_alarmWavEdit->setText(FromCp1252(m_work.m_strAlarmWAV));

    m_offsetEdit->setText(OffsetText(m_work.m_tsTimeOffset));
    // A stored number outside the table is looked up as site 0 everywhere, so
    // that is the country shown for it.
    const int site = CSiteTable::ValidSite(m_work.m_nSite);
    // If the user leaves the combo alone, OK then stores this site in place of the stray number.
    m_siteCombo->setCurrentIndex(m_siteCombo->findData(site));
    m_userIdEdit->setText(FromCp1252(m_work.m_strUserID));

    // A width below minShownWidth counts as hidden; OnOK applies the same limit when it turns the
    // selection back into widths.
    for (int column = 0; column < CItemModel::numColumns; ++column)
        m_columnList->item(column)->setSelected(m_work.m_nColumnWidths[column] >= minShownWidth);
    // Gives the keyboard a starting row. NoUpdate is needed because the selection is data here and
    // must not change with the current row.
    m_columnList->setCurrentRow(0, QItemSelectionModel::NoUpdate);

    // setChecked emits toggled only when the state changes. A box that starts unchecked and stays
    // so emits nothing, so both handlers are called by hand to grey out their fields.
    OnEnableAlarm();
    OnAutoUpdate();
}

// Returns the values passed to the constructor until OnOK has succeeded, and the edited ones after
// that. The reference lives only as long as the dialog.
const CConfigureDlg::Values& CConfigureDlg::GetValues() const
{
    return m_values;
}

// Null for a number that is no button's id, since both the group lookup and the cast pass null on.
QRadioButton* CConfigureDlg::DigitButton(int choice) const
{
    return qobject_cast<QRadioButton*>(m_digitGroup->button(choice));
}

// A height between two choices goes to the larger one, and anything above 110 to the last. A
// stored 60 shows as choice 1, so pressing OK turns it into 80.
int CConfigureDlg::DigitChoiceOf(std::int32_t digitHeight)
{
    if (digitHeight <= 50)
        return 0;
    if (digitHeight <= 80)
        return 1;
    if (digitHeight <= 110)
        return 2;
    return 3;
}

std::int32_t CConfigureDlg::DigitHeightOf(int choice)
{
    // Numbers outside the table take the nearest end: -1 gives 50 and 7 gives 140.
    return digitHeights[std::clamp(choice, 0, digitChoiceCount - 1)];
}

QString CConfigureDlg::AlarmTimeText(double seconds)
{
    // The span is built from days, hence the division. 5400 seconds become 0.0625 days and show as
    // "01:30:00"; 93600 seconds show as "1 02:00:00", the day count appearing only when it is not
    // zero.
    const DateTimeSpan span(seconds / 86400.0);
    const long days = span.GetDays();
    if (days != 0)
        return QString::asprintf("%ld %02d:%02d:%02d", days, span.GetHours(), span.GetMinutes(),
                                 span.GetSeconds());
    return QString::asprintf("%02d:%02d:%02d", span.GetHours(), span.GetMinutes(),
                             span.GetSeconds());
}

QString CConfigureDlg::OffsetText(const DateTimeSpan& offset)
{
    // The sign is taken off first and written once in front, so the formatted parts are all
    // positive: minus ninety minutes reads "-01:30:00".
    const bool negative = offset < DateTimeSpan(0.0);
    const DateTimeSpan magnitude = negative ? -offset : offset;
    return QString::fromLatin1(negative ? "-" : "") +
           QString::fromStdString(magnitude.Format("%H:%M:%S"));
}

DateTimeSpan CConfigureDlg::OffsetFromSeconds(double seconds)
{
    // The picker's values are far inside these bounds; the clamp only keeps
    // the conversions below defined.
    constexpr double limit = 1e12;
    // Infinity and NaN count as no offset. The limit of 1e12 seconds is about 11.6 million days,
    // which fits even a 32-bit long.
    double rest = std::isfinite(seconds) ? std::clamp(seconds, -limit, limit) : 0.0;
    // The casts cut towards zero, so all parts of a negative offset carry the minus sign. For
    // -5400.9 the days are 0, the hours -1 with -1800.9 left, the minutes -30 with -0.9 left, and
    // the seconds 0; fractions of a second are dropped.
    const long days = static_cast<long>(rest / 86400.0);
    rest -= static_cast<double>(days) * 86400.0;
    const int hours = static_cast<int>(rest / 3600.0);
    rest -= hours * 3600.0;
    const int minutes = static_cast<int>(rest / 60.0);
    rest -= minutes * 60.0;
    const int wholeSeconds = static_cast<int>(rest);
    return DateTimeSpan(days, hours, minutes, wholeSeconds);
}

// Replaces the picker for both the alarm time and the offset. It gets the current value in
// seconds, may overwrite it, and has to return 1 for the result to count. With an empty function
// the two browse buttons do nothing.
void CConfigureDlg::SetTimePicker(
    std::function<int(double* value, int withSeconds, int allowNegative)> pick)
{
    m_pickTime = std::move(pick);
}

void CConfigureDlg::SetFileChooser(std::function<QString(const QString& filter)> choose)
{
    m_chooseFile = std::move(choose);
}

// Only the controls are greyed. The time and the path are kept, and OnOK stores them even while
// the alarm is off.
void CConfigureDlg::OnEnableAlarm()
{
    const bool enable = m_useAlarm->isChecked();
    m_alarmWavEdit->setEnabled(enable);
    m_alarmWavButton->setEnabled(enable);
    m_alarmTimeButton->setEnabled(enable);
}

void CConfigureDlg::OnAutoUpdate()
{
    const bool enable = m_autoUpdate->isChecked();
    for (const NumberField* field : {&m_count, &m_minutes})
    {
        field->edit->setEnabled(enable);
        field->up->setEnabled(enable);
        field->down->setEnabled(enable);
    }
}

// Spaces around the number are accepted. Empty text, other characters or a number too big for an
// int fail and leave *value untouched, which Spin depends on for its fallback.
bool CConfigureDlg::ParseNumber(const QLineEdit* edit, std::int32_t* value)
{
    bool ok = false;
    const int typed = edit->text().trimmed().toInt(&ok);
    if (ok)
        *value = typed;
    return ok;
}

// A number outside the limits is not refused but moved to the nearer limit; only text that is no
// number returns false, with *value unchanged.
bool CConfigureDlg::ReadNumber(const NumberField& field, std::int32_t* value)
{
    std::int32_t typed = 0;
    if (!ParseNumber(field.edit, &typed))
        return false;
    *value = std::clamp(typed, field.low, field.high);
    return true;
}

void CConfigureDlg::Spin(NumberField& field, int delta)
{
    // The step is taken from the typed number before the limits apply; a
    // field that does not hold a number steps from the last number it held.
    std::int32_t& held = m_work.*field.member;
    // Preset with the held number, because ParseNumber writes only on success. With 5 held and
    // "abc" in the field, one step up gives 6 if the limits allow it.
    std::int32_t typed = held;
    ParseNumber(field.edit, &typed);
    // Added in 64 bits, as the typed number may be the largest int: 2147483647 + 1 would overflow
    // in 32 bits, but here it is clamped to the field's upper limit before it is narrowed again.
    const std::int64_t stepped = static_cast<std::int64_t>(typed) + delta;
    held = static_cast<std::int32_t>(std::clamp<std::int64_t>(stepped, field.low, field.high));
    field.edit->setText(QString::number(held));
}

void CConfigureDlg::ClampTyped(NumberField& field)
{
    std::int32_t value = 0;
    if (!ReadNumber(field, &value))
        return; // refused when OK reads the fields
    // Also makes this the number that Spin falls back on if the field later holds no number.
    m_work.*field.member = value;
    // Comparing texts instead of numbers also tidies entries such as " 007" into "7". Text that is
    // already right is not set again, which would move the cursor and drop the undo history.
    const QString text = QString::number(value);
    if (field.edit->text() != text)
        field.edit->setText(text);
}

void CConfigureDlg::OnCountSpin(int delta)
{
    Spin(m_count, delta);
}

void CConfigureDlg::OnMinutesSpin(int delta)
{
    Spin(m_minutes, delta);
}

void CConfigureDlg::OnCountKillFocus()
{
    ClampTyped(m_count);
}

void CConfigureDlg::OnMinutesKillFocus()
{
    ClampTyped(m_minutes);
}

void CConfigureDlg::OnBrowseAlarmTime()
{
    // The picker zeroes the value when cancelled; only a chosen one counts.
    double value = m_work.m_dAlarmTime;
    // The flags ask for seconds and rule out negative times, whereas OnBrowseOffset allows them
    // because local time may lie on either side. An empty function has to be tested first, since
    // calling it would throw.
    if (!m_pickTime || m_pickTime(&value, 1, 0) != 1)
        return;
    // The exact seconds go into m_work and only their text into the field; OnOK picks them up with
    // its copy of m_work.
    m_work.m_dAlarmTime = value;
    m_alarmTimeEdit->setText(AlarmTimeText(value));
}

void CConfigureDlg::OnBrowseAlarmWav()
{
    if (!m_chooseFile)
        return;
    const QString path = m_chooseFile(tr("WAV File (*.wav)"));
    // A cancelled choice keeps the path already in the field.
    if (path.isEmpty())
        return;
    // m_work is not touched, because OnOK takes the path from this edit, whether typed or chosen.
    m_alarmWavEdit->setText(path);
}

void CConfigureDlg::OnBrowseOffset()
{
    // The picker works in plain seconds while the offset is kept as a span, so it is converted
    // here and back again by OffsetFromSeconds.
    double value = m_work.m_tsTimeOffset.GetTotalSeconds();
    if (!m_pickTime || m_pickTime(&value, 1, 1) != 1)
        return;
    m_work.m_tsTimeOffset = OffsetFromSeconds(value);
    m_offsetEdit->setText(OffsetText(m_work.m_tsTimeOffset));
}

void CConfigureDlg::OnOK()
{
    // Starts from m_work, which brings along the alarm time, the offset and the default widths
    // that no widget is read for below. Working on a local copy means that a refused OK changes
    // neither m_work nor m_values.
    Values values = m_work;
    // Both fields are read again because ClampTyped passes over unreadable text without a message.
    // The first bad field stops here: it gets the prompt, the focus and a full selection, and the
    // dialog stays open.
    for (NumberField* field : {&m_count, &m_minutes})
    {
        std::int32_t number = 0;
        if (!ReadNumber(*field, &number))
        {
            Prompt(ToCp1252(tr("Please enter an integer.")), CPrompter::Ok, CPrompter::Warning);
            field->edit->setFocus(Qt::OtherFocusReason);
            field->edit->selectAll();
            return;
        }
        values.*field->member = number;
    }

    // checkedId is -1 when no button is checked; that counts as the first choice.
    values.m_nDigitHeight = DigitHeightOf(std::max(m_digitGroup->checkedId(), 0));
    values.m_bUpdateOpenOnStart = m_updateOpen->isChecked() ? 1 : 0;
    values.m_bUpdateEndedOnStart = m_updateEnded->isChecked() ? 1 : 0;
    values.m_bUpdateEndedItem = m_updateEndedItem->isChecked() ? 1 : 0;
    values.m_bAutoPaste = m_autoPaste->isChecked() ? 1 : 0;
    values.m_bMinimizeToTimer = m_minimizeToTimer->isChecked() ? 1 : 0;
    values.m_bDesktopNotifications = m_desktopNotifications->isChecked() ? 1 : 0;
    values.m_bTrayIcon = m_trayIcon->isChecked() ? 1 : 0;
    values.m_bStartAtLogin = m_startAtLogin->isChecked();
    values.m_bAutoUpdate = m_autoUpdate->isChecked() ? 1 : 0;
    values.m_bUseAlarm = m_useAlarm->isChecked() ? 1 : 0;
    values.m_strAlarmWAV = ToCp1252(m_alarmWavEdit->text());
    values.m_strUserID = ToCp1252(m_userIdEdit->text());
    // With no current row the site already in the copy is kept.
    if (m_siteCombo->currentIndex() >= 0)
        values.m_nSite = m_siteCombo->currentData().toInt();

    // A deselected column gets width 0. A selected one keeps its width if that is at least
    // minShownWidth, so a user's own width survives; a hidden one that is now selected, with width
    // 0 for instance, gets its default width.
    for (int column = 0; column < CItemModel::numColumns; ++column)
    {
        std::int32_t& width = values.m_nColumnWidths[column];
        if (!m_columnList->item(column)->isSelected())
            width = 0;
        else if (width < minShownWidth)
            width = values.m_nDefaultWidths[column];
    }

    // Assigned before accept, so that code reacting to the accepted dialog already finds the new
    // values in GetValues.
    m_values = values;
    accept();
}

void CConfigureDlg::OnHelp()
{
    m_dialogHelp.Show();
}

bool CConfigureDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Events of any other watched object leave this null and go straight to the base class.
    NumberField* field = watched == m_countEdit     ? &m_count
                         : watched == m_minutesEdit ? &m_minutes
                                                    : nullptr;
    if (field)
    {
        // The number is clamped first and the event then still goes on to the edit, which needs it
        // to finish its own focus handling.
        if (event->type() == QEvent::FocusOut)
            ClampTyped(*field);
        else if (event->type() == QEvent::KeyPress)
        {
            // The arrow keys work the arrows, as in a spin control.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down)
            {
                Spin(*field, key == Qt::Key_Up ? 1 : -1);
                // The key is used up here, so the edit does not handle it as well.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CConfigureDlg::keyPressEvent(QKeyEvent* event)
{
    // Only a plain F1 opens the help. All other keys have to reach QDialog, which handles Escape
    // and Enter.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier)
    {
        OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}
