// SPDX-License-Identifier: MIT
// The process-wide dictionary and the translation of codes, windows and menus.
//
// LoadDictionarys builds one process-wide CTQDictionary from a folder, replacing the
// earlier one (its texts are gone even when the new folder gives none). Every translation
// below goes through TranslateCode: with bSearchAll 0 only the file of nMainId is asked,
// otherwise every loaded file in the dictionary's walking order. A code that no file
// holds comes back unchanged, as it does before the first LoadDictionarys. Not for use
// from several threads at once: LoadDictionarys destroys what the others read.
#pragma once

#include <afxwin.h>

#include "Dictionary.h"

// Loads every language file of the folder into the process-wide dictionary and returns its
// VerifyDictionary answer (0, -1 or -2). A path that names no drive and is not UNC gets
// the current drive in front (\Lang -> C:\Lang, Lang -> C:Lang, resolved by the platform
// against drive C's current folder), however long the current folder is.
TQBASE_API long LoadDictionarys(CString strFolder);

// The text of a code in the process-wide dictionary, else the code.
TQBASE_API CString TranslateCode(CString strCode, unsigned long nMainId, int bSearchAll);

// Replaces the text of every descendant of the window (not its own caption) by its
// translation, depth first: each window, then its children, then its next sibling.
// 1, or 0 for a null pointer or an object without a window.
TQBASE_API int TranslateWnd(CWnd* pWnd, unsigned long nMainId, int bSearchAll);

// Replaces the text of every string item of the menu and its submenus by its translation,
// submenus before the item that opens them. Only the text changes: each item keeps its
// identifier, submenu, check mark, grayed or disabled state and the rest of its look;
// separators, bitmap and owner-drawn items, which have no text, are left as they are.
// 1, or 0 for a null pointer or an object without a menu.
TQBASE_API int TranslateMenu(CMenu* pMenu, unsigned long nMainId, int bSearchAll);

// Switches a window tree that TranslateWnd or an earlier RetranslateWnd translated to the
// language of nMainId. The library remembers, per window, the code it translated and the
// text it set; a window that still shows that text is translated from the remembered code.
// A text that the host changed since (an edited path, a status it set) is taken as it
// stands, as TranslateWnd takes every text: one that is no code stays as it is. Windows
// never translated before are translated as TranslateWnd does, so this call also serves
// for the first translation. The window's own caption is not touched. 1, or 0 for a null
// pointer or an object without a window.
TQBASE_API int RetranslateWnd(CWnd* pWnd, unsigned long nMainId, int bSearchAll);

// Switches a menu that TranslateMenu or an earlier RetranslateMenu translated to the
// language of nMainId, from the code remembered for each item (by menu and item id, or
// submenu), with the rule of RetranslateWnd for texts the host changed since. An item text
// "CODE\tCtrl+O" keeps its accelerator part: only the part before the first tab is looked
// up and the tab and the rest stay, unless the translation brings a tab of its own (then it
// is used whole). Only the texts change: identifiers, submenus, check marks, grayed and
// disabled states stay; separators, bitmap and owner-drawn items are left as they are.
// 1, or 0 for a null pointer or an object without a menu.
TQBASE_API int RetranslateMenu(CMenu* pMenu, unsigned long nMainId, int bSearchAll);
