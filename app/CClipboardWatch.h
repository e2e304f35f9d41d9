#pragma once

#include <QObject>

class CItemView;

// The list window's watch on the clipboard: whether it holds text (for the
// Paste command's state), and the automatic paste of what is copied while
// the AutoPaste setting is on. Nothing is pasted before the window is made,
// so that what the clipboard already held at start is not added.
class CClipboardWatch : public QObject
{
public:
    explicit CClipboardWatch(CItemView& view) : m_view(view) {}

    CClipboardWatch(const CClipboardWatch&) = delete;
    CClipboardWatch& operator=(const CClipboardWatch&) = delete;

    // Starts watching (at the end of the window's creation).
    void Join();
    // The clipboard changed: pastes when AutoPaste is set and the window is
    // not still being made.
    void OnChanged();
    // Whether the clipboard held text when it last changed.
    bool HasText() const { return m_bHasText; }

private:
    CItemView& m_view;
    bool m_bSuppressAutoPaste = true;
    bool m_bHasText = false;
};
