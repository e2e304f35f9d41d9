/*
 * Drives a display manager under a controlled clock and turns its output into images, bytes and
 * recorded events that can be compared. Freeze the clock first, then advance it, then set the
 * countdown, since the countdown end is computed from the clock at the time of the call. Painting
 * runs an update before it draws, and pixels are compared as 0x00BBGGRR values.
 */
#include "DisplayTestSupport.h"

#include "CArchive.h"
#include "CClock.h"

#include <QPainter>
#include <cstdlib>

bool RecordingHost::event(QEvent* event)
{
    if (event->type() == CDisplayNotifyEvent::eventType)
    {
        auto* notify = static_cast<CDisplayNotifyEvent*>(event);
        codes.push_back(notify->GetCode());
        senders.push_back(notify->GetDisplayMgr());
        // Returning true marks the notification as handled, so QWidget sees only other events.
        return true;
    }
    return QWidget::event(event);
}

void RecordingDisplayMgr::InvalidateRect(const QRect& rect)
{
    invalidated.push_back(rect);
    CDisplayMgr::InvalidateRect(rect);
}

std::uint32_t PixelRef(const QImage& image, int x, int y)
{
    const QRgb pixel = image.pixel(x, y);
    // QRgb holds red in the high colour byte, so the channels are swapped and alpha dropped:
    // 0xFFFF0000 becomes 0x0000FF.
    return static_cast<std::uint32_t>(qRed(pixel)) |
           (static_cast<std::uint32_t>(qGreen(pixel)) << 8) |
           (static_cast<std::uint32_t>(qBlue(pixel)) << 16);
}

int CountPixels(const QImage& image, std::uint32_t color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
    {
        for (int x = 0; x < image.width(); ++x)
            count += PixelRef(image, x, y) == color ? 1 : 0;
    }
    return count;
}

std::string StoreBarObject(const CBar& bar)
{
    std::string bytes;
    CArchive ar(bytes);
    ar.WriteObject(&bar);
    ar.Close();
    return bytes;
}

std::unique_ptr<CBar> LoadBarObject(const std::string& bytes)
{
    CArchive in{std::string_view(bytes)};
    std::unique_ptr<CSerializable> object = in.ReadNewObject(&CBar::classRecord);
    // Checked before release(), so an object of another class is still owned and gets deleted on
    // the null return.
    if (dynamic_cast<CBar*>(object.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<CBar>(static_cast<CBar*>(object.release()));
}

QImage UpdateAndPaint(CDisplayMgr& manager, const char* pngName)
{
    const QSize size = manager.GetDisplaySize(nullptr);
    manager.UpdateDisplay();
    QImage image(size, QImage::Format_RGB32);
    // Pixels the manager leaves unpainted stay magenta.
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    manager.Draw(&painter);
    painter.end();
    if (const char* folder = std::getenv("LOTWICK_DISPLAY_PNG_DIR"))
        image.save(QString::fromUtf8(folder) + QStringLiteral("/") + QString::fromUtf8(pngName));
    return image;
}

void FreezeClock()
{
    const DateTime start(2009, 6, 14, 12, 0, 0);
    CClock::Freeze(static_cast<std::int64_t>(start.ToUnixTime()) * 1000);
}

void AdvanceTickTo(std::int64_t phase, std::int64_t period)
{
    const std::int64_t now = CClock::TickMs() % period;
    // The inner remainder can be negative; adding the period keeps the step in 0 to period - 1, so
    // time never runs back. With now 700, phase 200 and period 1000: -500, then 500.
    CClock::Advance(((phase - now) % period + period) % period);
}

void SetCountdownLeft(CDisplayMgr& manager, double seconds)
{
    // The engine counts in milliseconds of the clock, not whole seconds.
    const std::int64_t ms = CClock::EpochMs();
    DateTime end = DateTime::FromUnixTime(static_cast<std::time_t>(ms / 1000));
    // m_dt counts days, hence 86400. FromUnixTime got whole seconds, so the dropped milliseconds
    // are added back: at 250 ms, 1.5 seconds left adds 1.75 / 86400.
    end.m_dt += (static_cast<double>(ms % 1000) / 1000.0 + seconds) / 86400.0;
    manager.SetCountdownTime(end);
}

std::string SerializeBar(CBar& bar)
{
    std::string bytes;
    CArchive ar(bytes);
    bar.Serialize(ar);
    ar.Close();
    return bytes;
}

QImage RenderDisplay(CDisplayMgr& manager)
{
    const QSize size = manager.GetDisplaySize(nullptr);
    manager.UpdateDisplay();
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    manager.DrawToBitmap(&painter, 0, 0, size.width(), size.height());
    painter.end();
    return image;
}
