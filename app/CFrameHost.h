#pragma once

class QString;
class QWidget;

// What the item list window needs of the main window around it.
class CFrameHost
{
public:
    virtual ~CFrameHost() = default;

    // The first pane of the status bar.
    virtual void SetStatusText(const QString& text) = 0;
    virtual void SetFrameTitle(const QString& title) = 0;
    virtual bool IsFrameMinimized() const = 0;
    // The timer window stands in for the main window: hidden, then shown again.
    virtual void HideFrame() = 0;
    virtual void ShowFrame() = 0;
    // Queues a command for the main window's routing (list window first).
    virtual void PostCommand(int id) = 0;
    // Opens the help at the topic of a context (0 for the contents).
    virtual void ShowHelp(int context) = 0;
    virtual QWidget* FrameWidget() = 0;
};
