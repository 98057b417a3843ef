// SPDX-License-Identifier: MIT
// The Windows side of the deletion race tests: starts the native link swapper
// (swapper/link-swapper.c) on a race folder and drives it through its control files.
//
// Under Wine a symbolic link can only be made from the Unix side, so the swapper is a Linux
// program; Wine starts it by its Unix path but cannot wait for it through a handle, so the
// two sides speak through files ("go", "running", "idle", "quit") in the race folder.
#pragma once

#include <afx.h>

#include <string>
#include <vector>

struct SwapFigures
{
    long swaps = 0;     // link put in place or taken away, while the deletion ran
    long left = 0;      // entries of the tree that were still there afterwards
    // What reached the outside folder meanwhile, as the kernel reported it:
    long changed = 0;   // attribute or content changes
    long made = 0;      // entries made
    long moved = 0;     // entries moved in or out
    std::vector<std::string> deleted;   // names deleted, relative to it, with '/'
};

class LinkSwapper
{
public:
    // Starts the swapper on `raceFolder` (a Windows path) in `form` (see link-swapper.c)
    // and waits until it is idle. Started() tells whether that worked.
    LinkSwapper(const CString& raceFolder, const std::string& form, unsigned seed);
    // Asks the swapper to end and waits a little for it.
    ~LinkSwapper();
    LinkSwapper(const LinkSwapper&) = delete;
    LinkSwapper& operator=(const LinkSwapper&) = delete;

    bool Started() const { return m_started; }

    // Starts swapping and returns once the swapper runs.
    bool Go();
    // Stops swapping: the swapper puts the folder back in its place, then counts and
    // removes what is left of the tree. False when it does not answer in time.
    bool Stop(SwapFigures& figures);

private:
    CString Control(const wchar_t* name) const { return m_folder + L"\\" + name; }
    bool WaitFor(const wchar_t* name, DWORD milliseconds) const;

    CString m_folder;
    bool m_started = false;
};
