#pragma once

#include <string>

class CItem;

// The two notifications the update worker sends to the item list window,
// before and after each item. They arrive in the order they were sent; the
// worker goes on meanwhile (see CUpdateNotifier).
constexpr int WM_UPDATING_ITEM = 0x432;
constexpr int WM_ITEM_UPDATED = 0x433;

// Implemented by the item list window. Called on the thread that owns the
// notifier (the window's thread). The worker never waits for the window while
// it holds the list lock, so these may take it.
class CUpdateObserver
{
public:
    virtual ~CUpdateObserver() = default;
    // WM_UPDATING_ITEM; shown is the item's description, or its URL when the
    // description is empty, as it was when the worker took the item.
    virtual void OnUpdatingItem(CItem* item, const std::string& shown) = 0;
    virtual void OnItemUpdated(CItem* item) = 0; // WM_ITEM_UPDATED
    // A run has ended: repaint without erasing.
    virtual void OnRunFinished() {}
};
