// SPDX-License-Identifier: MIT
// The guided tour (--tour <folder>): shows every page of the main dialog in English and in
// Chinese and one message box, and saves a picture of each into the folder as a BMP file
// (registry-english.bmp, ..., message-box.bmp). It prints one line per step and ends the
// program; the exit code is 0 when every step worked.
//
// A watcher thread looks out for message boxes: the one the tour asks for is pictured and
// answered Yes; any other (a language file the library could not read, say) is pictured
// as unexpected-<n>.bmp, closed, and fails the tour, so the tour never waits for a user.
// The message box step deletes a registry key that the tour has just made for it
// (HKCU\Software\TQBase sample tour), and the tour removes that key again at the end.
#pragma once

#include <afxwin.h>

class CMainDlg;

class CTourGuide
{
public:
    // Makes the folder and starts the watcher; null (with a line saying why) when the
    // folder cannot be made.
    static CTourGuide* Start(const CString& folder);
    // Ends the tour: stops the watcher and removes what the tour made. The exit code.
    static int Finish();

    // Names the main dialog, before it is shown, so that the watcher does not take it for a
    // message box.
    void Attach(HWND mainWindow);
    // Runs the next step on the dialog; false when there is none left.
    bool RunStep(CMainDlg& dialog);

private:
    CTourGuide() = default;
};
