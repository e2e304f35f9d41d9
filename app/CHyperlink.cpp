/*
 * Draws a text as a link and opens its URL on a left click. The click ends in Follow, which has
 * OpenUrl make the attempt and judges the number it returns: success marks the link visited and
 * emits Opened, failure beeps and prompts with the text from ErrorText. A new text or a font set
 * from outside refits the control through AdjustSize. Mouse events meet in SetOver, which decides
 * whether the hover colour applies.
 */
#include "CHyperlink.h"

#include "CPrompter.h"
#include "Cp1252.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QUrl>

namespace
{
struct ErrorEntry
{
    int result;
    const char* text;
};

// The texts are only marked for translation here; ErrorText translates them when they are needed.
// OpenUrl reports its failures as 2 or 31, and the other numbers serve callers that pass their own
// result to ErrorText.
constexpr ErrorEntry errorTexts[] = {
    {0, QT_TRANSLATE_NOOP("CHyperlink", "The operating system is out\nof memory or resources.")},
    {2, QT_TRANSLATE_NOOP("CHyperlink", "The specified file was not found.")},
    {3, QT_TRANSLATE_NOOP("CHyperlink", "The specified path was not found.")},
    {5,
     QT_TRANSLATE_NOOP("CHyperlink", "The operating system denied\naccess to the specified file.")},
    {8, QT_TRANSLATE_NOOP("CHyperlink", "There was not enough memory to complete the operation.")},
    {11, QT_TRANSLATE_NOOP("CHyperlink",
                           "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).")},
    {26, QT_TRANSLATE_NOOP("CHyperlink", "A sharing violation occurred.")},
    {27, QT_TRANSLATE_NOOP("CHyperlink", "The filename association is\nincomplete or invalid.")},
    {28, QT_TRANSLATE_NOOP(
             "CHyperlink",
             "The DDE transaction could not\nbe completed because the request timed out.")},
    {29, QT_TRANSLATE_NOOP("CHyperlink", "The DDE transaction failed.")},
    {30, QT_TRANSLATE_NOOP("CHyperlink", "The DDE transaction could not\nbe completed because "
                                         "other DDE transactions\nwere being processed.")},
    {31,
     QT_TRANSLATE_NOOP("CHyperlink",
                       "There is no application associated\nwith the given filename extension.")},
    {32, QT_TRANSLATE_NOOP("CHyperlink", "The specified dynamic-link library was not found.")},
};
} // namespace

CHyperlink::CHyperlink(const QString& text, const QString& url, QWidget* parent)
    : QWidget(parent), m_crLinkColour(0, 0, 238), m_crVisitedColour(85, 26, 139),
      m_crHoverColour(QApplication::palette().color(QPalette::Active, QPalette::Highlight)),
      m_strURL(url), m_strText(text)
{
    // Each of the two fills in for the other; with both empty, as from the parent-only
    // constructor, both stay empty.
    if (m_strURL.isEmpty())
        m_strURL = m_strText;
    else if (m_strText.isEmpty())
        m_strText = m_strURL;
    // Without tracking, move events would arrive only while a button is held down.
    setMouseTracking(true);
    // SetOver does the repainting, so Qt's own repaint on entering and leaving is switched off.
    setAttribute(Qt::WA_Hover, false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    ApplyFont();
    setCursor(Qt::PointingHandCursor);
    setToolTip(m_strURL);
    AdjustSize();
}

CHyperlink::CHyperlink(QWidget* parent) : CHyperlink(QString(), QString(), parent) {}

void CHyperlink::SetURL(const QString& url)
{
    // The shown text stays as it is, even where it was first taken from the old URL, and so does
    // the visited mark.
    m_strURL = url;
    AdjustSize();
    setToolTip(m_strURL);
}

void CHyperlink::SetText(const QString& text)
{
    m_strText = text;
    AdjustSize();
    update();
}

void CHyperlink::SetVisited(bool visited)
{
    m_bVisited = visited;
    // Painted at once, not queued, so Follow has the new colour on screen before it emits Opened.
    repaint();
}

void CHyperlink::SetAutoSize(bool autoSize)
{
    m_bAdjustToFit = autoSize;
    AdjustSize();
}

void CHyperlink::SetUnderline(bool underline)
{
    m_bUnderline = underline;
    ApplyFont();
    update();
}

void CHyperlink::SetColours(const QColor& link, const QColor& visited, const QColor& hover)
{
    m_crLinkColour = link;
    m_crVisitedColour = visited;
    m_crHoverColour = hover;
    update();
}

void CHyperlink::SetAlignment(Qt::Alignment alignment)
{
    // The geometry is left alone here; the new alignment decides which edge or centre the next
    // AdjustSize keeps.
    m_nAlignment = alignment;
    update();
}

QColor CHyperlink::CurrentColour() const
{
    // Hovering wins over the visited state.
    if (m_bOverControl)
        return m_crHoverColour;
    return m_bVisited ? m_crVisitedColour : m_crLinkColour;
}

QSize CHyperlink::TextSize() const
{
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(m_strText), metrics.height());
}

void CHyperlink::AdjustSize()
{
    if (!m_bAdjustToFit)
        return;
    const QSize text = TextSize();
    const QRect now = geometry();

    int top = now.top();
    int height = text.height();
    if (m_nAlignment & Qt::AlignVCenter)
    {
        // Takes the same amount off both ends so the centre stays. With a height of 20 and a text
        // height of 15, dy is 2: the top moves down by 2 and the height becomes 16. A text larger
        // than the control makes dy negative, and the control grows.
        const int dy = (now.height() - text.height()) / 2;
        top += dy;
        height = now.height() - 2 * dy;
    }

    int left = now.left();
    int width = text.width();
    // For right-aligned text the left edge moves instead: left 10, width 100 and a text of 60 give
    // left 50, so the right edge stays at 110.
    if (m_nAlignment & Qt::AlignHCenter)
    {
        const int dx = (now.width() - text.width()) / 2;
        left += dx;
        width = now.width() - 2 * dx;
    }
    else if (m_nAlignment & Qt::AlignRight)
        left = now.left() + now.width() - text.width();

    setGeometry(left, top, width, height);
    // The size hint follows the text, so a layout around the control has to be told to ask for it
    // again.
    updateGeometry();
}

QSize CHyperlink::sizeHint() const
{
    // With the adjustment off, the present size is the hint, so a layout keeps the control as it
    // is.
    return m_bAdjustToFit ? TextSize() : size();
}

QSize CHyperlink::minimumSizeHint() const
{
    return sizeHint();
}

int CHyperlink::OpenUrl(const QString& url)
{
    if (url.trimmed().isEmpty())
        return fileNotFoundResult;
    // Completes input as a user might type it, such as a bare host name without a scheme.
    const QUrl target = QUrl::fromUserInput(url);
    if (!target.isValid())
        return fileNotFoundResult;
    // The desktop answers only yes or no, so a refusal is reported as a missing association
    // whatever its cause.
    return QDesktopServices::openUrl(target) ? openedResult : noAssociationResult;
}

QString CHyperlink::ErrorText(int result)
{
    // A number outside the table still gets a message: 7 gives "Unknown Error (7) occurred."
    for (const ErrorEntry& entry : errorTexts)
        if (entry.result == result)
            return tr(entry.text);
    //: %1 is the number of the error
    return tr("Unknown Error (%1) occurred.").arg(result);
}

int CHyperlink::Follow()
{
    const int result = OpenUrl(m_strURL);
    // Strictly above: 33 counts as opened, 32 is still a failure.
    if (result > lastFailure)
    {
        SetVisited(true);
        Q_EMIT Opened(m_strURL);
    }
    else
    {
        QApplication::beep();
        Prompt(failurePrefix + ToCp1252(ErrorText(result)), CPrompter::Ok, CPrompter::Warning);
    }
    return result;
}

void CHyperlink::SetOver(bool over)
{
    // Mouse moves call this again and again, and repaint() is immediate, so an unchanged state
    // must not get that far.
    if (m_bOverControl == over)
        return;
    m_bOverControl = over;
    repaint();
}

void CHyperlink::ApplyFont()
{
    QFont underlined = font();
    underlined.setUnderline(m_bUnderline);
    // setFont delivers the font change to changeEvent before it returns; the flag tells that
    // handler the change came from here.
    m_bApplyingFont = true;
    setFont(underlined);
    m_bApplyingFont = false;
}

void CHyperlink::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(CurrentColour());
    painter.drawText(rect(), static_cast<int>(m_nAlignment), m_strText);
}

void CHyperlink::enterEvent(QEnterEvent* event)
{
    SetOver(true);
    QWidget::enterEvent(event);
}

void CHyperlink::leaveEvent(QEvent* event)
{
    SetOver(false);
    QWidget::leaveEvent(event);
}

void CHyperlink::mouseMoveEvent(QMouseEvent* event)
{
    // While a button is held, Qt keeps sending moves from outside the control, so the position has
    // to be tested.
    SetOver(rect().contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void CHyperlink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        // Remembered so that a release counts only when its press began on this link.
        m_bPressed = true;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CHyperlink::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_bPressed)
    {
        // Cleared even when the release falls outside, which is how a user backs out of a click.
        m_bPressed = false;
        event->accept();
        if (rect().contains(event->position().toPoint()))
            Follow();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void CHyperlink::changeEvent(QEvent* event)
{
    // A font set from outside gets the underline and a new size.
    if (event->type() == QEvent::FontChange && !m_bApplyingFont)
    {
        // The nested font change is muted by the flag, so the resize below happens once.
        if (font().underline() != m_bUnderline)
            ApplyFont();
        AdjustSize();
    }
    QWidget::changeEvent(event);
}
