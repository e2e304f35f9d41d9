#include "CDisplayView.h"

#include "CDisplayAccessible.h"
#include "Cp1252.h"
#include "KivoDisplay.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace
{
// Full screen, the margin round the display is this part of the screen's
// smaller side.
constexpr int fittedMarginDivisor = 40;
// Full screen, the mouse pointer hides after this long without moving.
constexpr int idleCursorMs = 2500;
} // namespace

CDisplayView::CDisplayView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    m_idleCursor.setSingleShot(true);
    m_idleCursor.setInterval(idleCursorMs);
    connect(&m_idleCursor, &QTimer::timeout, this, [this] { HideIdleCursor(); });
    CDisplayAccessible::Attach(
        this, QStringLiteral("Timer display"),
        QStringLiteral("The clock, stopwatch, timer or countdown shown"),
        [this] { return m_display ? FromCp1252(m_display->GetAccessibleText()) : QString(); });
}

void CDisplayView::HideIdleCursor()
{
    if (m_bFitted)
        setCursor(Qt::BlankCursor);
}

void CDisplayView::SetDisplay(CDisplayMgr* display, QSize size)
{
    m_display = display;
    m_displaySize = size;
    m_frame = QImage();
    updateGeometry();
    PlaceDisplay();
    update();
}

void CDisplayView::SetFitted(bool fitted)
{
    m_bFitted = fitted;
    m_frame = QImage();
    // Full screen, the mouse pointer goes out of the way while it is still
    // and comes back when it moves.
    setMouseTracking(fitted);
    unsetCursor();
    if (fitted)
        m_idleCursor.start();
    else
        m_idleCursor.stop();
    // Back in a window, the display draws at the window's own ratio again
    // (its next Draw takes it from the window).
    if (!fitted && m_display != nullptr)
        m_display->SetDevicePixelRatio(devicePixelRatioF());
    updateGeometry();
    PlaceDisplay();
    update();
}

void CDisplayView::SetRoom(QSize room)
{
    if (room == m_room)
        return;
    m_room = room;
    m_frame = QImage();
    updateGeometry();
    PlaceDisplay();
    update();
}

bool CDisplayView::HasRoomForDisplay() const
{
    return m_room.isEmpty() ||
           (m_displaySize.width() <= m_room.width() && m_displaySize.height() <= m_room.height());
}

QSize CDisplayView::sizeHint() const
{
    if (HasRoomForDisplay() || m_displaySize.isEmpty())
        return m_displaySize;
    // As large as the room allows at the display's own proportions.
    const double scale = std::min(static_cast<double>(m_room.width()) / m_displaySize.width(),
                                  static_cast<double>(m_room.height()) / m_displaySize.height());
    return QSize(std::max(1, static_cast<int>(std::floor(m_displaySize.width() * scale))),
                 std::max(1, static_cast<int>(std::floor(m_displaySize.height() * scale))));
}

QSize CDisplayView::minimumSizeHint() const
{
    // A display that fits keeps the window at least its size; one that does
    // not lets the window be as small as the screen needs.
    if (m_bFitted || !HasRoomForDisplay())
        return QSize();
    return m_displaySize;
}

bool CDisplayView::IsScaled() const
{
    return m_bFitted || TargetRect().size() != m_displaySize;
}

QRect CDisplayView::TargetRect() const
{
    const int w = m_displaySize.width();
    const int h = m_displaySize.height();
    if (w <= 0 || h <= 0 || (!m_bFitted && width() >= w && height() >= h))
        return QRect(std::max(0, (width() - w) / 2), std::max(0, (height() - h) / 2), w, h);
    // A margin all round keeps the outer digits clear of the screen's edge
    // (projectors and televisions often cut off the outermost pixels); in a
    // window too small for the display there is none.
    const int margin = m_bFitted ? std::min(width(), height()) / fittedMarginDivisor : 0;
    const int room = width() - 2 * margin;
    const int roomHigh = height() - 2 * margin;
    if (room <= 0 || roomHigh <= 0)
        return QRect();
    const double scale = std::min(static_cast<double>(room) / w, static_cast<double>(roomHigh) / h);
    const int sw = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(h * scale)));
    return QRect((width() - sw) / 2, (height() - sh) / 2, sw, sh);
}

void CDisplayView::InvalidateDisplayRect(const QRect& rect)
{
    if (!IsScaled())
    {
        update(rect);
        return;
    }
    const QRect target = TargetRect();
    if (m_displaySize.isEmpty() || target.isEmpty())
        return;
    const double sx = static_cast<double>(target.width()) / m_displaySize.width();
    const double sy = static_cast<double>(target.height()) / m_displaySize.height();
    // A pixel more on each side for the rounding of the scaled edges.
    const int left = static_cast<int>(std::floor(rect.left() * sx)) - 1;
    const int top = static_cast<int>(std::floor(rect.top() * sy)) - 1;
    const int right = static_cast<int>(std::ceil((rect.right() + 1) * sx)) + 1;
    const int bottom = static_cast<int>(std::ceil((rect.bottom() + 1) * sy)) + 1;
    update(QRect(target.left() + left, target.top() + top, right - left, bottom - top));
}

bool CDisplayView::event(QEvent* event)
{
    if (event->type() == CDisplayNotifyEvent::eventType)
    {
        const int code = static_cast<CDisplayNotifyEvent*>(event)->GetCode();
        if (m_onNotify)
            m_onNotify(code);
        return true;
    }
    return QWidget::event(event);
}

void CDisplayView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect target = TargetRect();
    // Around the display (full screen, or a window larger than it).
    const QColor surround = SurroundColour();
    for (const QRect& part : QRegion(rect()).subtracted(QRegion(target)))
        painter.fillRect(part, surround);
    if (m_display == nullptr || target.isEmpty())
        return;
    if (!IsScaled())
    {
        m_display->Draw(&painter);
        return;
    }
    const QRect dirty = event->rect() & target;
    if (!dirty.isEmpty())
        PaintFitted(painter, target, dirty);
}

QColor CDisplayView::SurroundColour() const
{
    // A display on a plain colour continues into it, so that full screen
    // fills the screen with the display's own background; round a picture
    // or a see-through background, black.
    if (m_display == nullptr)
        return Qt::black;
    const CBackground& background = m_display->GetBackground();
    if (background.m_bInvisible || background.m_bTransparent ||
        (!background.GetBitmap().isNull() && background.m_nMode != CBackground::modeNone))
        return Qt::black;
    // Display colours are 0x00BBGGRR.
    const std::uint32_t colour = background.m_crColor;
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

void CDisplayView::PaintFitted(QPainter& painter, const QRect& target, const QRect& dirty)
{
    // The display is drawn at the screen's resolution rather than scaled
    // up: a frame with one pixel for each device pixel of the target, whose
    // device pixel ratio makes the display's logical size fill it. The bars
    // make their digit pictures at that ratio, so digits are as sharp as
    // the screen allows.
    const double deviceRatio = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::lround(target.width() * deviceRatio)),
                       static_cast<int>(std::lround(target.height() * deviceRatio)));
    const double ratio = static_cast<double>(pixels.width()) / m_displaySize.width();
    // A new frame is drawn whole; after that only what changed.
    const bool fresh = m_frame.size() != pixels || m_frame.devicePixelRatio() != ratio;
    if (fresh)
    {
        m_frame = QImage(pixels, QImage::Format_RGB32);
        if (m_frame.isNull())
            return;
        m_frame.fill(Qt::black);
        m_frame.setDevicePixelRatio(ratio);
    }
    m_display->SetDevicePixelRatio(ratio);

    // Only what needs painting is drawn again: a running stopwatch changes
    // a digit or two each time.
    const double scale = static_cast<double>(target.width()) / m_displaySize.width();
    const QRectF area((dirty.left() - target.left()) / scale, (dirty.top() - target.top()) / scale,
                      dirty.width() / scale, dirty.height() / scale);
    {
        QPainter frame(&m_frame);
        if (!fresh)
            frame.setClipRect(area.toAlignedRect().adjusted(-1, -1, 1, 1));
        m_display->DrawToBitmap(&frame, 0, 0, m_displaySize.width(), m_displaySize.height());
    }
    const QRectF source((dirty.left() - target.left()) * deviceRatio,
                        (dirty.top() - target.top()) * deviceRatio, dirty.width() * deviceRatio,
                        dirty.height() * deviceRatio);
    painter.drawImage(QRectF(dirty), m_frame, source);
}

void CDisplayView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceDisplay();
}

QPoint CDisplayView::ToDisplay(const QPointF& point) const
{
    if (!IsScaled())
        return point.toPoint();
    const QRect target = TargetRect();
    if (target.isEmpty())
        return QPoint(-1, -1);
    return QPoint(
        static_cast<int>((point.x() - target.left()) * m_displaySize.width() / target.width()),
        static_cast<int>((point.y() - target.top()) * m_displaySize.height() / target.height()));
}

void CDisplayView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_bFitted)
    {
        unsetCursor();
        m_idleCursor.start();
    }
    QWidget::mouseMoveEvent(event);
}

void CDisplayView::mousePressEvent(QMouseEvent* event)
{
    if (m_display != nullptr && event->button() == Qt::LeftButton)
        m_display->MouseDown(ToDisplay(event->position()));
    event->accept();
}

void CDisplayView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_display != nullptr && event->button() == Qt::LeftButton)
        m_display->MouseUp(ToDisplay(event->position()));
    event->accept();
}

void CDisplayView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_display == nullptr || event->button() != Qt::LeftButton)
    {
        event->accept();
        return;
    }
    // The second press of two quick ones arrives only as a double click: on
    // a button or a score it is a press like the first, so that every click
    // counts; elsewhere on a bar it opens the properties.
    const QPoint point = ToDisplay(event->position());
    if (m_display->MouseDoubleClick(point) != 0)
    {
        if (m_onAfterProperties)
            m_onAfterProperties();
    }
    else
        m_display->MouseDown(point);
    event->accept();
}

void CDisplayView::PlaceDisplay()
{
    if (m_display == nullptr)
        return;
    // Fitted, the display draws into its own frame at the origin.
    const QRect target = TargetRect();
    if (IsScaled())
        m_display->SetDisplayPosition(0, 0);
    else
        m_display->SetDisplayPosition(target.left(), target.top());
}
