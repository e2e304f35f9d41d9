/*
 * Collects a time or a number as one string of digits, and paints and hit-tests its own keypad. A
 * SetUp call chooses the mode before the dialog is shown, and showing it applies the title and the
 * digit limit. Mouse and keyboard handlers then edit the digits and the sign, and each repaint
 * derives the separators afresh, so the stored string never contains them. Confirm closes the
 * dialog, in time modes only after splitting the digits into days, hours, minutes and seconds and
 * checking their ranges. TimeValue reads those parts, so it follows the digits only after Confirm,
 * while NumberValue reads the digits directly.
 */
#include "CTimeEntryDlg.h"

#include "CDialogUnits.h"
#include "CPrompter.h"
#include "Cp1252.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>

#include <cstdio>

namespace
{

constexpr int kRows = 5;
constexpr int kColumns = 3;
// In dialog units, which the constructor converts to pixels with the dialog's font.
constexpr int kDialogWidth = 113;
constexpr int kDialogHeight = 118;

// Indexed by key position, with row 0 just below the read-out. The translatable labels are only
// marked here and are translated when painted. An empty label makes a key that is neither drawn
// nor typed.
const char* const kLabels[kRows][kColumns] = {
    {"7", "8", "9"},
    {"4", "5", "6"},
    {"1", "2", "3"},
    {"", "0", ""},
    {QT_TRANSLATE_NOOP("CTimeEntryDlg", "Del"), "+/-", QT_TRANSLATE_NOOP("CTimeEntryDlg", "OK")}};

// These positions must match the table above, because the release handler recognises Del, the sign
// and OK by row and column, not by label.
constexpr int kDelRow = 4;
constexpr int kDelColumn = 0;
constexpr int kSignRow = 4;
constexpr int kSignColumn = 1;
constexpr int kOkRow = 4;
constexpr int kOkColumn = 2;

const QColor kKeyColor(0, 128, 128);
const QColor kKeyHeldColor(0, 255, 255);
const QColor kReadoutInk(255, 0, 0);

const char kDefaultTitle[] = QT_TRANSLATE_NOOP("CTimeEntryDlg", "Set Time (Days HH:MM:SS)");

// Digit strings are at most nine long, so every part fits.
long long DigitValue(const std::string& digits)
{
    // An empty string gives 0, which is how fields that were not typed become zero.
    long long value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// The largest entry, 999999999, still fits a 32-bit int. Raising the digit limit in showEvent
// would break this.
int PartValue(const std::string& digits)
{
    return static_cast<int>(DigitValue(digits));
}

} // namespace

CTimeEntryDlg::CTimeEntryDlg(QWidget* parent) : QDialog(parent)
{
    // The font must be set first, because the size below is computed from it.
    setFont(CDialogUnits::DialogFont());
    setFixedSize(CDialogUnits(font()).Size(kDialogWidth, kDialogHeight));
    setWindowTitle(tr(kDefaultTitle));
    // The whole surface is repainted from one image; no background pass.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // There are no child controls to take the keyboard, so the dialog itself must accept focus.
    setFocusPolicy(Qt::StrongFocus);
}

CTimeEntryDlg::~CTimeEntryDlg() = default;

// Sets the mode only and leaves digits and sign as they are. Title and digit limit take effect at
// the next show, so call it before showing the dialog.
void CTimeEntryDlg::SetUpTime(int withSeconds, int allowNegative)
{
    m_strTitle = ToCp1252(withSeconds ? tr(kDefaultTitle) : tr("Set Time (Days HH:MM)"));
    m_bWithSeconds = withSeconds ? 1 : 0;
    m_bAllowNegative = allowNegative ? 1 : 0;
    m_bNumberMode = 0;
    m_bDaysEnabled = 1;
    m_bStrict = 0;
}

// m_bWithSeconds is left alone, since number mode is tested before it in DisplayText and skips
// SplitDigits altogether. A negative count of places becomes 0.
void CTimeEntryDlg::SetUpNumber(int decimalPlaces, int allowNegative)
{
    m_strTitle = ToCp1252(tr("Enter Value"));
    m_bAllowNegative = allowNegative ? 1 : 0;
    m_bNumberMode = 1;
    m_nDecimalPlaces = decimalPlaces > 0 ? decimalPlaces : 0;
    m_bDaysEnabled = 1;
    m_bStrict = 0;
}

// Without a days field showEvent limits the entry to six digits, HHMMSS, and strict mode leaves no
// way to confirm a part that is out of range.
void CTimeEntryDlg::SetUpTimeOfDay()
{
    m_strTitle = ToCp1252(tr("Enter Time (HH:MM:SS)"));
    m_bWithSeconds = 1;
    m_bAllowNegative = 0;
    m_bNumberMode = 0;
    m_bDaysEnabled = 0;
    m_bStrict = 1;
}

double CTimeEntryDlg::TimeValue() const
{
    // For 1 day 02:30:45 this is 86400 + 7200 + 1800 + 45 = 95445. The sum is done in double, so a
    // large day count cannot overflow an int.
    const double total =
        static_cast<double>(m_nDays) * 86400.0 + m_nHours * 3600.0 + m_nMinutes * 60.0 + m_nSeconds;
    return m_bNegative ? -total : total;
}

double CTimeEntryDlg::NumberValue() const
{
    double value = static_cast<double>(DigitValue(m_strDigits));
    // Each place multiplies by 0.1, so 1234 with two places gives 12.34, within floating-point
    // rounding.
    for (int i = 0; i < m_nDecimalPlaces; ++i)
        value *= 0.1;
    return m_bNegative ? -value : value;
}

std::string CTimeEntryDlg::DisplayText() const
{
    std::string text = m_strDigits;
    if (m_bNumberMode)
    {
        const std::size_t places = static_cast<std::size_t>(m_nDecimalPlaces);
        if (places > 0)
        {
            // Too few digits to reach past the point, so the number is padded with zeros: with two
            // places "5" shows as "0.05", and an empty entry as "0.00". With more digits the point
            // is inserted, and "1234" becomes "12.34".
            if (text.size() <= places)
            {
                char buffer[64];
                std::snprintf(buffer, sizeof buffer, "0.%0*d", m_nDecimalPlaces, PartValue(text));
                text = buffer;
            }
            else
            {
                text.insert(text.size() - places, ".");
            }
        }
    }
    else if (m_bWithSeconds)
    {
        // Separators go in from the right, and each size test counts those already inserted.
        // "1023045" becomes "10230:45", then "102:30:45", and at nine characters the space makes
        // it "1 02:30:45".
        if (text.size() > 2)
            text.insert(text.size() - 2, ":");
        if (text.size() > 5)
            text.insert(text.size() - 5, ":");
        if (m_bDaysEnabled && text.size() >= 9)
            text.insert(text.size() - 8, " ");
    }
    else
    {
        // The same without seconds: "10230" becomes "102:30", then "1 02:30".
        if (text.size() > 2)
            text.insert(text.size() - 2, ":");
        if (m_bDaysEnabled && text.size() >= 6)
            text.insert(text.size() - 5, " ");
    }
    // Added last, because a leading minus would upset the length tests above.
    if (m_bNegative)
        text.insert(0, "-");
    return text;
}

int CTimeEntryDlg::KeyWidth() const
{
    // The 20 pixels are four gaps of 5: one at each side and two between the three columns.
    return (width() - 20) / 3;
}

int CTimeEntryDlg::RowHeight() const
{
    // Six rows, the read-out and five of keys, share the height left by seven gaps of 5 pixels.
    // KeyRect, HitKey and ReadoutRect rely on the same gaps, so change them together.
    return (height() - 35) / 6;
}

QRect CTimeEntryDlg::ReadoutRect() const
{
    return QRect(5, 5, width() - 10, RowHeight());
}

QRect CTimeEntryDlg::KeyRect(int row, int column) const
{
    const int keyWidth = KeyWidth();
    const int rowHeight = RowHeight();
    // The read-out takes the first row, hence row + 1.
    return QRect(5 + column * (keyWidth + 5), 5 + (row + 1) * (rowHeight + 5), keyWidth, rowHeight);
}

const char* CTimeEntryDlg::KeyLabel(int row, int column)
{
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns)
        return "";
    return kLabels[row][column];
}

bool CTimeEntryDlg::KeyVisible(int row, int column) const
{
    if (*KeyLabel(row, column) == '\0')
        return false;
    // The sign key disappears when negative entry is not allowed.
    return m_bAllowNegative || row != kSignRow || column != kSignColumn;
}

// Finds column and row separately and succeeds only when both match. The gaps and a key's first
// pixel row and column count as misses. It ignores visibility, so the caller must handle blank and
// hidden keys.
bool CTimeEntryDlg::HitKey(const QPoint& point, int& row, int& column) const
{
    const int keyWidth = KeyWidth();
    const int rowHeight = RowHeight();
    row = -1;
    column = -1;
    for (int c = 0; c < kColumns; ++c)
    {
        const int left = 5 + c * (keyWidth + 5);
        if (left < point.x() && point.x() < left + keyWidth)
            column = c;
    }
    for (int r = 0; r < kRows; ++r)
    {
        const int top = 5 + (r + 1) * (rowHeight + 5);
        if (top < point.y() && point.y() < top + rowHeight)
            row = r;
    }
    return row >= 0 && column >= 0;
}

QImage CTimeEntryDlg::RenderImage(qreal devicePixelRatio) const
{
    const int clientWidth = width();
    // The image has physical pixels, and the ratio set on it lets all drawing below use the same
    // logical coordinates as the hit test.
    const QSize pixels(qRound(clientWidth * devicePixelRatio), qRound(height() * devicePixelRatio));
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);

    QPainter painter(&image);
    // Must cover the whole area, since the widget is declared opaque and gets no background from
    // Qt.
    painter.fillRect(QRect(0, 0, clientWidth, height()), palette().color(QPalette::Button));
    painter.fillRect(ReadoutRect(), Qt::black);

    QFont keyFont(QStringLiteral("Arial"));
    keyFont.setStyleHint(QFont::SansSerif);
    keyFont.setStyleStrategy(QFont::PreferQuality);
    // 14 points in pixels: at 96 dpi, 96 * 14 / 72 = 18.
    keyFont.setPixelSize(qMax(1, logicalDpiY() * 14 / 72));
    keyFont.setWeight(QFont::Bold);
    painter.setFont(keyFont);
    const QFontMetrics metrics(keyFont);

    // One cell per character, as wide as a "9", filled from the right.
    const QString text = FromCp1252(DisplayText());
    const int cell = metrics.horizontalAdvance(QLatin1Char('9'));
    const int top = (RowHeight() - metrics.height()) / 2 + 5;
    painter.setPen(kReadoutInk);
    int x = clientWidth - cell - 10;
    // Stops when the next cell would come too close to the left edge, so a text that is too long
    // loses its leading characters.
    for (qsizetype i = text.size() - 1; i >= 0 && x >= cell; --i, x -= cell)
    {
        const QChar ch = text.at(i);
        const int charWidth = metrics.horizontalAdvance(ch);
        painter.drawText(QPoint(x + (cell - charWidth) / 2, top + metrics.ascent()), QString(ch));
    }

    for (int row = 0; row < kRows; ++row)
    {
        for (int column = 0; column < kColumns; ++column)
        {
            if (!KeyVisible(row, column))
                continue;
            const QRect key = KeyRect(row, column);
            // The same strict bounds as HitKey, so the highlighted key is the one a release at
            // this point would trigger. It follows the pointer while the button is down.
            const bool held = m_bButtonHeld && key.left() < m_ptPointer.x() &&
                              m_ptPointer.x() < key.left() + key.width() &&
                              key.top() < m_ptPointer.y() &&
                              m_ptPointer.y() < key.top() + key.height();
            painter.setPen(Qt::NoPen);
            painter.setBrush(held ? kKeyHeldColor : kKeyColor);
            painter.drawRoundedRect(QRectF(key), 10.0, 10.0);
            painter.setPen(Qt::black);
            painter.drawText(key, Qt::AlignCenter, tr(KeyLabel(row, column)));
        }
    }
    return image;
}

void CTimeEntryDlg::Confirm()
{
    // Confirming with nothing typed counts as cancelling.
    if (m_strDigits.empty())
    {
        reject();
        return;
    }
    if (!m_bNumberMode)
    {
        // The split must come first, because CheckRanges looks at the parts. They stay set even
        // when the check keeps the dialog open.
        SplitDigits();
        if (!CheckRanges())
            return;
    }
    QDialog::accept();
}

void CTimeEntryDlg::SplitDigits()
{
    const std::string& d = m_strDigits;
    const std::size_t n = d.size();
    // The last two digits, the two before them, and so on; whatever precedes
    // the last full field is the leading field.
    auto field = [&](std::size_t fromRight, std::size_t count) -> std::string
    {
        // With "12345" the fields from the right are "45", "23" and "1": a short field takes what
        // is left, and one beyond the start is empty and becomes 0.
        if (n <= fromRight)
            return std::string();
        const std::size_t end = n - fromRight;
        const std::size_t begin = end > count ? end - count : 0;
        return d.substr(begin, end - begin);
    };
    auto rest = [&](std::size_t fromRight) -> std::string
    { return n > fromRight ? d.substr(0, n - fromRight) : std::string(); };

    if (m_bWithSeconds)
    {
        m_nSeconds = PartValue(field(0, 2));
        m_nMinutes = PartValue(field(2, 2));
        m_nHours = PartValue(field(4, 2));
        // Everything left of the six clock digits is days, at most three digits out of nine.
        m_nDays = PartValue(rest(6));
    }
    else
    {
        m_nSeconds = 0;
        m_nMinutes = PartValue(field(0, 2));
        m_nHours = PartValue(field(2, 2));
        m_nDays = PartValue(rest(4));
    }
}

// Returns true when Confirm may close the dialog. Only the first bad part is reported, in the
// order hours, minutes, seconds, and days are not checked.
bool CTimeEntryDlg::CheckRanges()
{
    QString strictText;
    QString questionText;
    if (m_nHours > 23)
    {
        strictText = tr("Hour value is out of range.  Please correct it and try again.");
        questionText = tr("Hours value is out of range (0-23).  Do you want to correct it?");
    }
    else if (m_nMinutes > 59)
    {
        strictText = tr("Minute value is out of range.  Please correct it and try again.");
        questionText = tr("Minutes value is out of range (0-59).  Do you want to correct it?");
    }
    else if (m_nSeconds > 59)
    {
        strictText = tr("Second value is out of range.  Please correct it and try again.");
        questionText = tr("Seconds value is out of range (0-59).  Do you want to correct it?");
    }
    else
    {
        return true;
    }

    if (m_bStrict)
    {
        Prompt(ToCp1252(strictText), CPrompter::Ok, CPrompter::Warning);
        return false;
    }
    // Only No accepts the entry as typed. "12575" splits into 1:25:75, and answering No confirms
    // it as 3600 + 1500 + 75 = 5175 seconds.
    return Prompt(ToCp1252(questionText), CPrompter::YesNo, CPrompter::Question) ==
           CPrompter::AnswerNo;
}

void CTimeEntryDlg::TypeDigit(char digit)
{
    if (static_cast<int>(m_strDigits.size()) < m_nMaxDigits)
        m_strDigits.push_back(digit);
    else
        Beep();
}

void CTimeEntryDlg::DeleteDigit()
{
    if (!m_strDigits.empty())
        m_strDigits.pop_back();
}

void CTimeEntryDlg::ToggleSign()
{
    if (m_bAllowNegative)
        m_bNegative = m_bNegative ? 0 : 1;
}

void CTimeEntryDlg::Beep()
{
    QApplication::beep();
    Q_EMIT Beeped();
}

void CTimeEntryDlg::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and must not set up the entry again.
    if (!event->spontaneous())
    {
        if (!m_strTitle.empty())
            setWindowTitle(FromCp1252(m_strTitle));
        // Nine digits by default, or six when only HHMMSS can be entered.
        m_nMaxDigits = m_bDaysEnabled ? 9 : 6;
    }
    QDialog::showEvent(event);
}

void CTimeEntryDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), RenderImage(devicePixelRatioF()));
}

void CTimeEntryDlg::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
    {
        QDialog::mousePressEvent(event);
        return;
    }
    // Qt holds an implicit grab from here to the release, so the release is
    // seen even outside the dialog.
    m_bButtonHeld = 1;
    m_ptPointer = event->position().toPoint();
    update();
}

void CTimeEntryDlg::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bButtonHeld)
        return;
    m_ptPointer = event->position().toPoint();
    update();
}

void CTimeEntryDlg::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_bButtonHeld)
    {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    m_bButtonHeld = 0;
    m_ptPointer = event->position().toPoint();

    int row = -1;
    int column = -1;
    // The release point decides which key acts, so the user can slide to another key or off the
    // keypad before letting go.
    const bool onKey = HitKey(m_ptPointer, row, column);
    if (onKey && row == kDelRow && column == kDelColumn)
    {
        DeleteDigit();
    }
    else if (onKey && row == kOkRow && column == kOkColumn)
    {
        // The repaint is requested before Confirm, which may stop at a range prompt, and the early
        // return skips the one at the end.
        update();
        Confirm();
        return;
    }
    else if (onKey && row == kSignRow && column == kSignColumn && m_bAllowNegative)
    {
        ToggleSign();
    }
    else if (static_cast<int>(m_strDigits.size()) < m_nMaxDigits)
    {
        // Only the digit keys carry a single-digit label.
        const char* label = onKey ? KeyLabel(row, column) : "";
        if (label[0] >= '0' && label[0] <= '9' && label[1] == '\0')
            m_strDigits.push_back(label[0]);
    }
    else
    {
        Beep();
    }
    update();
}

void CTimeEntryDlg::keyPressEvent(QKeyEvent* event)
{
    // Handled on press, while digits, deletion and sign act on release.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    {
        Confirm();
        return;
    }
    // Escape cancels through the dialog's default handling.
    QDialog::keyPressEvent(event);
}

void CTimeEntryDlg::keyReleaseEvent(QKeyEvent* event)
{
    // Holding a key down produces repeated releases, and ignoring them makes one keystroke enter
    // one digit.
    if (event->isAutoRepeat())
    {
        event->ignore();
        return;
    }
    const int key = event->key();
    const bool keypad = (event->modifiers() & Qt::KeypadModifier) != 0;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        TypeDigit(static_cast<char>('0' + (key - Qt::Key_0)));
    else if (key == Qt::Key_Delete || key == Qt::Key_Backspace ||
             (keypad && (key == Qt::Key_Period || key == Qt::Key_Comma)))
        DeleteDigit();
    else if (key == Qt::Key_Minus)
        ToggleSign();
    else
    {
        QDialog::keyReleaseEvent(event);
        return;
    }
    update();
}
