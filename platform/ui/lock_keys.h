#pragma once
// The state of the three lock keys, for the status bar's indicator panes. On X11 it comes from
// the keyboard's indicator lights; elsewhere (Qt's offscreen display, Wayland) all three read
// off.

struct LockKeys {
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// Reads the current state through the installed source (the window system by default).
LockKeys QueryLockKeys();

// Replaces the source of the state (tests); null puts the window system's back.
using LockKeySource = LockKeys (*)();
void SetLockKeySource(LockKeySource source);
