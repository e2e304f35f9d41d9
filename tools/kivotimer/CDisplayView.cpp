#include "CDisplayView.h"

#include "KivoDisplay.h"

#include <QMouseEvent>
#include <QPainter>

CDisplayView::CDisplayView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void CDisplayView::SetDisplay(CDisplayMgr* display, QSize size)
{
    m_display = display;
    m_displaySize = size;
    updateGeometry();
    PlaceDisplay();
    update();
}

QImage CDisplayView::Render()
{
    QImage image(size(), QImage::Format_RGB32);
    render(&image);
    return image;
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

void CDisplayView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_display == nullptr)
    {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Around the display (full screen, or a window larger than it).
    const QRect area = m_display->GetDisplayArea();
    const QRegion around = QRegion(rect()).subtracted(QRegion(area));
    for (const QRect& part : around)
        painter.fillRect(part, Qt::black);
    m_display->Draw(&painter);
}

void CDisplayView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceDisplay();
}

void CDisplayView::mousePressEvent(QMouseEvent* event)
{
    if (m_display != nullptr && event->button() == Qt::LeftButton)
        m_display->MouseDown(event->position().toPoint());
    event->accept();
}

void CDisplayView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_display != nullptr && event->button() == Qt::LeftButton)
        m_display->MouseUp(event->position().toPoint());
    event->accept();
}

void CDisplayView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_display != nullptr && event->button() == Qt::LeftButton &&
        m_display->MouseDoubleClick(event->position().toPoint()) != 0 && m_onAfterProperties)
        m_onAfterProperties();
    event->accept();
}

void CDisplayView::PlaceDisplay()
{
    if (m_display == nullptr)
        return;
    const int x = std::max(0, (width() - m_displaySize.width()) / 2);
    const int y = std::max(0, (height() - m_displaySize.height()) / 2);
    m_display->SetDisplayPosition(x, y);
}
