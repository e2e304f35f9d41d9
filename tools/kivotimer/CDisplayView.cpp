#include "CDisplayView.h"

#include "KivoDisplay.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

CDisplayView::CDisplayView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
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
    updateGeometry();
    PlaceDisplay();
    update();
}

QRect CDisplayView::TargetRect() const
{
    const int w = m_displaySize.width();
    const int h = m_displaySize.height();
    if (!m_bFitted || w <= 0 || h <= 0)
        return QRect(std::max(0, (width() - w) / 2), std::max(0, (height() - h) / 2), w, h);
    const double scale =
        std::min(static_cast<double>(width()) / w, static_cast<double>(height()) / h);
    const int sw = static_cast<int>(std::lround(w * scale));
    const int sh = static_cast<int>(std::lround(h * scale));
    return QRect((width() - sw) / 2, (height() - sh) / 2, sw, sh);
}

void CDisplayView::InvalidateDisplayRect(const QRect& rect)
{
    if (!m_bFitted)
    {
        update(rect);
        return;
    }
    const QRect target = TargetRect();
    if (m_displaySize.isEmpty() || target.isEmpty())
        return;
    const double sx = static_cast<double>(target.width()) / m_displaySize.width();
    const double sy = static_cast<double>(target.height()) / m_displaySize.height();
    // A pixel more on each side: smooth scaling blends the neighbours in.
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
    for (const QRect& part : QRegion(rect()).subtracted(QRegion(target)))
        painter.fillRect(part, Qt::black);
    if (m_display == nullptr || target.isEmpty())
        return;
    if (!m_bFitted)
    {
        m_display->Draw(&painter);
        return;
    }
    if (m_frame.size() != m_displaySize)
        m_frame = QImage(m_displaySize, QImage::Format_RGB32);
    {
        QPainter frame(&m_frame);
        m_display->Draw(&frame);
    }
    // Only the part of the frame under what needs painting is scaled: a
    // running stopwatch changes a digit or two each time.
    const QRect dirty = event->rect() & target;
    if (dirty.isEmpty())
        return;
    const double sx = static_cast<double>(target.width()) / m_displaySize.width();
    const double sy = static_cast<double>(target.height()) / m_displaySize.height();
    const QRect source =
        QRect(QPoint(static_cast<int>(std::floor((dirty.left() - target.left()) / sx)) - 1,
                     static_cast<int>(std::floor((dirty.top() - target.top()) / sy)) - 1),
              QPoint(static_cast<int>(std::ceil((dirty.right() + 1 - target.left()) / sx)) + 1,
                     static_cast<int>(std::ceil((dirty.bottom() + 1 - target.top()) / sy)) + 1)) &
        m_frame.rect();
    const QRectF destination(target.left() + source.left() * sx, target.top() + source.top() * sy,
                             source.width() * sx, source.height() * sy);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(destination, m_frame, QRectF(source));
}

void CDisplayView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceDisplay();
}

QPoint CDisplayView::ToDisplay(const QPointF& point) const
{
    if (!m_bFitted)
        return point.toPoint();
    const QRect target = TargetRect();
    if (target.isEmpty())
        return QPoint(-1, -1);
    return QPoint(
        static_cast<int>((point.x() - target.left()) * m_displaySize.width() / target.width()),
        static_cast<int>((point.y() - target.top()) * m_displaySize.height() / target.height()));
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
    if (m_display != nullptr && event->button() == Qt::LeftButton &&
        m_display->MouseDoubleClick(ToDisplay(event->position())) != 0 && m_onAfterProperties)
        m_onAfterProperties();
    event->accept();
}

void CDisplayView::PlaceDisplay()
{
    if (m_display == nullptr)
        return;
    // Fitted, the display draws into its own frame at the origin.
    const QRect target = TargetRect();
    if (m_bFitted)
        m_display->SetDisplayPosition(0, 0);
    else
        m_display->SetDisplayPosition(target.left(), target.top());
}
