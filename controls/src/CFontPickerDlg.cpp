/*
 * Lets the user choose typeface, size and style for a LogFont record and shows a sample of the
 * result. The dialog edits its own copy, m_lf: a user's choice changes one field of it, and
 * FontChanged then rebuilds the preview font and asks for a repaint. A size picked from the list
 * is applied at once, while a typed one waits, marked by m_bSizeTyped, until the box loses the
 * focus or the dialog is accepted. Browse runs the dialog and writes the record back only on OK.
 */
#include "CFontPickerDlg.h"

#include "CDialogUnits.h"
#include "Cp1252.h"
#include "FontConversion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace
{
// Must stay in ascending order, because SizeList stops at the first size above the limit.
constexpr int standardSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// A quotient truncated, plus one when the remainder is above half the divisor.
std::int64_t DivideRoundingAboveHalf(std::int64_t numerator, std::int64_t divisor)
{
    // The divisor must be positive. An exact half is not rounded up: 900 / 72 is 12 with 36 left
    // over, and 72 > 72 fails, so the result is 12. A negative numerator has no positive remainder
    // and is just cut towards zero.
    std::int64_t quotient = numerator / divisor;
    if ((numerator % divisor) * 2 > divisor)
        ++quotient;
    return quotient;
}

// Leading digits as a number, the way a typed size is read: blanks and a sign
// may come first, anything after the digits is ignored, no digits reads as 0.
int ReadInteger(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == u'-' || text.at(at) == u'+'))
    {
        negative = text.at(at) == u'-';
        ++at;
    }
    // Once past the largest int, the value is held at one above it. Further digits then cannot
    // overflow 64 bits, and a minus sign can still reach the smallest int. "12.5" reads as 12 and
    // " -3pt" as -3.
    std::int64_t value = 0;
    for (; at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9'; ++at)
    {
        value = value * 10 + (text.at(at).unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            value = std::int64_t(std::numeric_limits<int>::max()) + 1;
    }
    return ClampToInt(negative ? -value : value);
}

QString FaceNameOf(const LogFont& record)
{
    // The name may fill the whole array without a closing zero, so the length is limited to the
    // array's size.
    return FromCp1252(
        std::string_view(record.faceName, strnlen(record.faceName, sizeof record.faceName)));
}

void SetFaceName(LogFont& record, const QString& face)
{
    const std::string bytes = ToCp1252(face);
    // One byte is kept back so that the stored name ends in a zero; a longer name is cut. Clearing
    // the array first removes what is left of a longer old name.
    const std::size_t length = std::min(bytes.size(), sizeof record.faceName - 1);
    std::memset(record.faceName, 0, sizeof record.faceName);
    std::memcpy(record.faceName, bytes.data(), length);
}

int BottomOf(const QWidget* widget)
{
    // The first pixel row below the widget, one more than geometry().bottom().
    return widget->y() + widget->height();
}
} // namespace

CFontPickerDlg::CFontPickerDlg(const LogFont& font, int smallestSize, int largestSize,
                               QWidget* parent)
    : QDialog(parent), m_nSmallest(smallestSize), m_nLargest(largestSize), m_lf(font)
{
    setWindowTitle(tr("Select Font Attributes"));
    setFont(CDialogUnits::DialogFont());
    const CDialogUnits units(this->font());

    auto* faceLabel = new QLabel(tr("Font:"), this);
    faceLabel->setGeometry(units.Rect(7, 7, 90, 8));
    m_pFaceList = new QComboBox(this);
    m_pFaceList->setObjectName(QStringLiteral("faceList"));
    m_pFaceList->setGeometry(units.Rect(7, 16, 90, 13));
    m_pFaceList->setMaxVisibleItems(12);

    auto* sizeLabel = new QLabel(tr("Size:"), this);
    sizeLabel->setGeometry(units.Rect(7, 33, 40, 8));
    m_pSizeList = new QComboBox(this);
    m_pSizeList->setObjectName(QStringLiteral("sizeList"));
    m_pSizeList->setEditable(true);
    // A plain edit field: no completion that would turn "1" into "10", no
    // typed sizes added to the list.
    m_pSizeList->setInsertPolicy(QComboBox::NoInsert);
    m_pSizeList->setCompleter(nullptr);
    m_pSizeList->setGeometry(units.Rect(7, 42, 40, 13));

    const auto addBox = [&](const QString& caption, int x, int y, const QString& name)
    {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(name);
        box->setGeometry(units.Rect(x, y, 48, 10));
        return box;
    };
    m_pBold = addBox(tr("Bold"), 7, 60, QStringLiteral("boldBox"));
    m_pItalic = addBox(tr("Italic"), 7, 71, QStringLiteral("italicBox"));
    m_pUnderline = addBox(tr("Underline"), 60, 60, QStringLiteral("underlineBox"));
    m_pStrikeOut = addBox(tr("Strikeout"), 60, 71, QStringLiteral("strikeOutBox"));

    m_pSampleLabel = new QLabel(tr("Sample:"), this);
    m_pSampleLabel->setGeometry(units.Rect(7, 86, 60, 8));

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setGeometry(units.Rect(102, 7, 35, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setGeometry(units.Rect(102, 24, 35, 14));

    setFixedSize(units.Size(144, 133));

    m_pFaceList->addItems(FaceNames());
    // The screen's resolution converts between record heights and point sizes, so it has to be
    // known before RecordPointSize is called below.
    if (const QScreen* shown = screen(); shown != nullptr)
        m_nDpiY = qRound(shown->logicalDotsPerInchY());
    if (m_nDpiY <= 0)
        m_nDpiY = 96;

    // Stays -1 when the record's typeface is not in the list. Setting that index clears the first
    // entry, which the combo box selects by itself when filled, and the record keeps its own name.
    int face = -1;
    const QString faceName = FaceNameOf(m_lf);
    for (int index = 0; index < m_pFaceList->count() && face < 0; ++index)
        if (m_pFaceList->itemText(index).compare(faceName, Qt::CaseInsensitive) == 0)
            face = index;
    m_pFaceList->setCurrentIndex(face);

    // The box can only show bold or not, so weights from 550 up are shown as bold while the record
    // keeps its exact weight.
    m_bBold = m_lf.weight >= 550;
    m_bItalic = m_lf.italic != 0;
    m_bUnderline = m_lf.underline != 0;
    m_bStrikeOut = m_lf.strikeOut != 0;
    m_pBold->setChecked(m_bBold);
    m_pItalic->setChecked(m_bItalic);
    m_pUnderline->setChecked(m_bUnderline);
    m_pStrikeOut->setChecked(m_bStrikeOut);

    m_pSizeList->addItems(SizeList(m_nSmallest, m_nLargest));
    const QString size = QString::number(RecordPointSize());
    // A size that is not in the list, such as 13, gives -1 and is put into the edit field as text
    // instead.
    const int listed = m_pSizeList->findText(size, Qt::MatchExactly);
    m_pSizeList->setCurrentIndex(listed);
    if (listed < 0)
        m_pSizeList->setEditText(size);

    m_fontPreview = FontFromLogFont(m_lf);

    // Only what the user does changes the record; setting up the boxes above
    // must not, or a weight of 600 would come back as 700.
    connect(m_pFaceList, &QComboBox::activated, this, &CFontPickerDlg::OnFaceChosen);
    connect(m_pSizeList, &QComboBox::activated, this, &CFontPickerDlg::OnSizeChosen);
    // textEdited is sent for the user's typing only, not for setEditText, so text set by the
    // dialog does not count as typed.
    connect(m_pSizeList->lineEdit(), &QLineEdit::textEdited, this, [this] { m_bSizeTyped = true; });
    // Both the combo box and its line edit are watched for the loss of focus. The first one to act
    // clears m_bSizeTyped, so the size is not applied twice.
    m_pSizeList->installEventFilter(this);
    m_pSizeList->lineEdit()->installEventFilter(this);
    connect(m_pBold, &QCheckBox::clicked, this,
            [this](bool checked)
            {
                m_lf.weight = checked ? 700 : 400;
                FontChanged();
            });
    // Connects a box to one byte of the record. The member pointer is captured by value because
    // the inner function runs long after this one has ended.
    const auto flagBox = [this](QCheckBox* box, std::uint8_t LogFont::*flag)
    {
        connect(box, &QCheckBox::clicked, this,
                [this, flag](bool checked)
                {
                    m_lf.*flag = checked ? 1 : 0;
                    FontChanged();
                });
    };
    flagBox(m_pItalic, &LogFont::italic);
    flagBox(m_pUnderline, &LogFont::underline);
    flagBox(m_pStrikeOut, &LogFont::strikeOut);
    connect(ok, &QPushButton::clicked, this, &CFontPickerDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CFontPickerDlg::reject);
}

// Returns 1 only when the user confirms with OK. On a null pointer or a cancelled dialog it
// returns 0, and the caller's record is left untouched.
int CFontPickerDlg::Browse(LogFont* font, int smallestSize, int largestSize)
{
    if (font == nullptr)
        return 0;
    CFontPickerDlg dialog(*font, smallestSize, largestSize, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    *font = dialog.Font();
    return 1;
}

QRect CFontPickerDlg::SampleRect() const
{
    // The corner points of a QRect are both inside it, hence the minus one. The sample takes all
    // the space from below its label to the dialog's right and bottom edges.
    return QRect(QPoint(m_pSampleLabel->x(), BottomOf(m_pSampleLabel)),
                 QPoint(width() - 1, height() - 1));
}

QImage CFontPickerDlg::RenderSample() const
{
    const QRect area = SampleRect();
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels for a sharp result; the ratio set next lets the text be laid out in
    // the dialog's coordinates.
    QImage image(area.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Point sizes (a record height of 0) then come out as on the screen.
    image.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    // There are 0.0254 metres to an inch, so 96 dots per inch become 3780 per metre.
    image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.setFont(m_fontPreview);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(QPoint(0, 0), area.size()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, tr("Sample Text 123"));
    return image;
}

// Both limits are included: 9 to 13 gives 9, 10, 11 and 12. The list is empty when no standard
// size lies between them.
QStringList CFontPickerDlg::SizeList(int smallestSize, int largestSize)
{
    QStringList sizes;
    for (const int size : standardSizes)
    {
        if (size > largestSize)
            break;
        if (size >= smallestSize)
            sizes.append(QString::number(size));
    }
    return sizes;
}

// The foundry must be cut off before the other two tests, so that the lookup sees the plain family
// name and the several entries of one family fall together into one.
QStringList CFontPickerDlg::FaceNames()
{
    QStringList names;
    for (QString family : QFontDatabase::families())
    {
        if (QFontDatabase::isPrivateFamily(family))
            continue;
        // A family offered by several foundries is listed once per foundry.
        if (const qsizetype bracket = family.indexOf(QStringLiteral(" ["));
            bracket > 0 && family.endsWith(u']'))
            family.truncate(bracket);
        // Generic names such as "Sans Serif" stand for some other typeface.
        if (QFontInfo(QFont(family)).family().compare(family, Qt::CaseInsensitive) != 0)
            continue;
        if (!names.contains(family, Qt::CaseInsensitive))
            names.append(family);
    }
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b)
              {
                  // Sorted without regard to case, so that names in small letters do not all end
                  // up after the capitals.
                  const int order = a.compare(b, Qt::CaseInsensitive);
                  return order != 0 ? order < 0 : a < b;
              });
    return names;
}

// A record height below zero is the height of the characters in pixels, so the sign is turned
// here. At 96 dots per inch -13 gives 936 / 96 = 9 with 72 left over, which rounds to 10. The
// 64-bit step lets even the smallest int be negated.
int CFontPickerDlg::PointSizeFromHeight(int height, int dpiY)
{
    if (dpiY <= 0)
        dpiY = 96;
    return ClampToInt(DivideRoundingAboveHalf(-std::int64_t(height) * 72, dpiY));
}

// The reverse of PointSizeFromHeight, giving a negative height: 10 points at 96 dots per inch are
// 960 / 72 = 13 with 24 left over, so -13. Both use the same rounding, and -13 reads back as 10.
int CFontPickerDlg::HeightFromPointSize(int size, int dpiY)
{
    if (dpiY <= 0)
        dpiY = 96;
    return ClampToInt(-DivideRoundingAboveHalf(std::int64_t(dpiY) * size, 72));
}

void CFontPickerDlg::accept()
{
    // Enter pressed in the size box confirms the typed size too.
    if (m_bSizeTyped)
        ApplyTypedSize();
    // The record already follows the boxes through their click handlers; this brings the separate
    // flags, set only in the constructor until now, up to date as well.
    m_bBold = m_pBold->isChecked();
    m_bItalic = m_pItalic->isChecked();
    m_bUnderline = m_pUnderline->isChecked();
    m_bStrikeOut = m_pStrikeOut->isChecked();
    QDialog::accept();
}

bool CFontPickerDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Opening the size list is not leaving the box.
    if (event->type() == QEvent::FocusOut && m_bSizeTyped &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        ApplyTypedSize();
    return QDialog::eventFilter(watched, event);
}

void CFontPickerDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(SampleRect().topLeft(), RenderSample());
}

void CFontPickerDlg::OnFaceChosen(int index)
{
    if (index < 0)
        return;
    SetFaceName(m_lf, m_pFaceList->itemText(index));
    FontChanged();
}

void CFontPickerDlg::OnSizeChosen(int index)
{
    if (index < 0)
        return;
    // The picked entry replaces what was typed; with the flag left on, the size would be applied
    // again when the box loses the focus.
    m_bSizeTyped = false;
    SetSize(ReadInteger(m_pSizeList->itemText(index)));
}

// Reads the typed size, brings it within the limits and applies it. With limits of 8 and 72, "100"
// becomes 72, and "abc", which reads as 0, becomes 8.
void CFontPickerDlg::ApplyTypedSize()
{
    m_bSizeTyped = false;
    int size = ReadInteger(m_pSizeList->currentText());
    bool corrected = true;
    if (size > m_nLargest)
        size = m_nLargest;
    else if (size < m_nSmallest)
        size = m_nSmallest;
    else
        corrected = false;
    // The text is rewritten only when the number had to change, so "12pt" stays in the box as
    // typed while 12 is applied.
    if (corrected)
        m_pSizeList->setEditText(QString::number(size));
    SetSize(size);
}

void CFontPickerDlg::SetSize(int size)
{
    m_lf.height = HeightFromPointSize(size, m_nDpiY);
    FontChanged();
}

// Has to follow each change to m_lf, since the sample is painted from m_fontPreview and not from
// the record.
void CFontPickerDlg::FontChanged()
{
    m_fontPreview = FontFromLogFont(m_lf);
    update();
}

int CFontPickerDlg::RecordPointSize() const
{
    // Only a negative height states the character size directly. In the other cases the pixel size
    // of the font actually found is negated, so that the same conversion serves both.
    if (m_lf.height < 0)
        return PointSizeFromHeight(m_lf.height, m_nDpiY);
    // A cell height or the default size: go by the characters of the font it gives.
    const QFontInfo info(FontFromLogFont(m_lf));
    return PointSizeFromHeight(-info.pixelSize(), m_nDpiY);
}
