#pragma once

class CItem;

// The two notifications the update worker sends to the item list window,
// before and after each item; both are synchronous.
constexpr int WM_UPDATING_ITEM = 0x432;
constexpr int WM_ITEM_UPDATED = 0x433;

// Implemented by the item list window. Called on the thread that owns the
// notifier (the window's thread), never while the list lock is held by the
// worker.
class CUpdateObserver
{
public:
    virtual ~CUpdateObserver() = default;
    virtual void OnUpdatingItem(CItem* item) = 0; // WM_UPDATING_ITEM
    virtual void OnItemUpdated(CItem* item) = 0;  // WM_ITEM_UPDATED
    // A run has ended: repaint without erasing.
    virtual void OnRunFinished() {}
};
