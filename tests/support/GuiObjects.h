// SPDX-License-Identifier: MIT
// Counts this process's live GDI and USER objects, for leak checks.
//
// GetGuiResources answers 0 under Wine, so neither count can come from it:
// - GDI objects: every handle value of the process's GDI table (low word 0..0xFFFF, high
//   word 0, which the system accepts for any generation) is probed with GetObjectType;
//   stock objects are counted too, but they never change.
// - USER objects: the windows this process owns (top-level, message-only and every
//   descendant, found by enumeration and kept when their process is this one) and the
//   menus it owns (every user-handle value probed with IsMenu, which sees only this
//   process's menus). Icons and cursors are left out: this library only loads shared ones.
#pragma once

long CountGdiObjects();
long CountUserObjects();

// The three counts at one moment, to compare before and after a run of calls.
struct ProcessResources
{
    long handles = 0;
    long gdi = 0;
    long user = 0;

    static ProcessResources Now();
};

bool operator==(const ProcessResources& a, const ProcessResources& b);
inline bool operator!=(const ProcessResources& a, const ProcessResources& b) { return !(a == b); }
// "handles 57, GDI 31, USER 2", for failure messages.
#include <ostream>
std::ostream& operator<<(std::ostream& out, const ProcessResources& r);
