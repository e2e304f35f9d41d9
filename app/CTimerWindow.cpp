/*
 * Runs a countdown bar and a caption bar inside one display manager that fills the client area.
 * The constructor sets up the bars before it asks the manager for the size, then places and shows
 * the window and starts the timer. After that each tick has the manager advance the display, and
 * paint events have it draw. The close box and Escape meet in CloseByUser, which stores the
 * position and tells the owner; the window does not delete itself.
 */
#include "CTimerWindow.h"

#include "CDisplayAccessible.h"
#include "CountdownDisplays.h"
#include "Cp1252.h"
#include "HelpContexts.h"
#include "KivoDisplay.h"
#include "ProgramIcon.h"
#include "ScreenPlacement.h"
#include "SettingsKeyAccess.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <cstdint>

namespace
{
// Left, top, right, bottom in screen coordinates.
struct StoredRect
{
    std::int32_t left, top, right, bottom;
};
// The struct is stored and read back as raw bytes, four 4-byte values making 16; padding or
// another field would change the stored form.
static_assert(sizeof(StoredRect) == 16);
} // namespace

CTimerWindow::CTimerWindow(std::function<void()> onClose, std::function<void()> onPaste)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_display(std::make_unique<CDisplayMgr>()), m_onClose(std::move(onClose)),
      m_onPaste(std::move(onPaste))
{
    setObjectName(QStringLiteral("timerWindow"));
    setWindowTitle(QStringLiteral("Lotwick"));
    setWindowIcon(ProgramIcon());
    // Qt does not clear the background before painting, so Draw has to cover the whole client
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    SetHelpContext(this, WindowHelpContext(IDD_TIMER));
    CDisplayAccessible::Attach(this, QStringLiteral("Timer window"),
                               QStringLiteral("Time left until the next item ends"),
                               [this] { return FromCp1252(m_display->GetAccessibleText()); });

    using namespace CountdownDisplays;
    // 1-2. Time above, caption below.
    Prepare(*m_display, *this);
    // The casts are unchecked: the bar kind asked of AddBar must match the pointer's type.
    m_pTime = static_cast<CBarTimeDigital*>(m_display->AddBar(barTimeDigital));
    m_pCaption = static_cast<CBarCaption*>(m_display->AddBar(barCaption));

    // 3.
    SetUpTimeBar(*m_pTime);
    m_pTime->m_nDigitHeight = 31;
    m_pTime->m_nDigitWidth = 18;
    m_pTime->m_nSegmentWeight = 3;
    m_pTime->m_nBorder = 2;
    m_pTime->m_nSegmentGap = 1;
    m_pTime->GenerateDigitBitmaps(m_display->GetThreshold());

    // 4.
    AddWarnings(*m_display);

    // 5.
    const LogFont font = CaptionFont(10);
    m_pCaption->SetFont(&font);
    m_pCaption->m_crBright = green;
    m_pCaption->m_nScrollSpeed = 70;

    // 6.
    // A missing value leaves the default in place.
    StoredRect rect{defaultLeft, defaultTop, 0, 0};
    if (auto key = OpenSettingsKey())
        key->QueryBinary(positionName, &rect, sizeof rect);

    // 7. The window's client area is the display.
    m_display->m_nMinDisplayWidth = 100;
    const QSize size = m_display->GetDisplaySize(nullptr);
    m_display->SetDisplayPosition(0, 0);
    setFixedSize(size);
    // Just left and top are taken from the stored rectangle; the size comes from the display.
    // move() and frameGeometry() both count the title bar, so the window does not creep from one
    // opening to the next.
    move(FitOnScreen(QRect(QPoint(rect.left, rect.top), size)).topLeft());
    show();

    // 8.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CTimerWindow::OnTimer);
    m_timer.start(periodMs);
}

CTimerWindow::~CTimerWindow()
{
    m_timer.stop();
    // The bars point at the window they paint; they go first.
    m_display.reset();
}

void CTimerWindow::SetCountdownTime(const DateTime& end)
{
    m_display->SetCountdownTime(end);
}

void CTimerWindow::SetCaption(const std::string& text)
{
    m_pCaption->SetCaptionText(text.c_str());
    update();
}

void CTimerWindow::OnTimer()
{
    m_display->UpdateDisplay();
    // Screen readers hear of the text when it changes, not every 5 ms.
    if (QAccessible::isActive())
    {
        const std::string text = m_display->GetAccessibleText();
        // The kept text starts empty, so the first non-empty text is announced as a change.
        if (text != m_strAccessibleText)
        {
            m_strAccessibleText = text;
            CDisplayAccessible::ValueChanged(this);
        }
    }
}

void CTimerWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_display->Draw(&painter);
}

void CTimerWindow::keyPressEvent(QKeyEvent* event)
{
    // The paste key is consumed here even when no callback is set.
    if (event->matches(QKeySequence::Paste))
    {
        if (m_onPaste)
            m_onPaste();
        return;
    }
    switch (event->key())
    {
    case Qt::Key_Escape:
        CloseByUser();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Nothing: the window has no default button.
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void CTimerWindow::closeEvent(QCloseEvent* event)
{
    // The list window deletes the window when the command comes back.
    event->ignore();
    CloseByUser();
}

void CTimerWindow::CloseByUser()
{
    // The flag is never cleared, so a second Escape or close request neither stores the position
    // nor calls back again.
    if (m_bClosing)
        return;
    m_bClosing = true;
    // The position is stored first, as the callback leads to the window's deletion.
    StorePosition();
    if (m_onClose)
        m_onClose();
}

void CTimerWindow::StorePosition() const
{
    const QRect frame = frameGeometry();
    // Right and bottom lie one past the last pixel: left 100 and width 200 store 300, where
    // QRect::right() would give 299.
    const StoredRect rect{frame.left(), frame.top(), frame.left() + frame.width(),
                          frame.top() + frame.height()};
    if (auto key = CreateSettingsKey())
    {
        key->SetBinary(positionName, &rect, sizeof rect);
        CommitSettingsKey(*key, false);
    }
}
