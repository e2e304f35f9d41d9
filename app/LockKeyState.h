#pragma once

// Whether the keyboard's Caps Lock, Num Lock and Scroll Lock are on, for the
// indicators of the status bar.
struct LockKeyState
{
    bool caps = false;
    bool num = false;
    bool scroll = false;

    bool operator==(const LockKeyState&) const = default;
};

// Asks the X server (directly or under XWayland); every key reads as off
// where there is none, as on the offscreen platform.
LockKeyState ReadLockKeyState();
