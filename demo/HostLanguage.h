// SPDX-License-Identifier: MIT
// The languages of the sample host and the one it shows.
//
// The host lays out its dialogs and menu with text codes and has the library translate
// them from its language folder (one file per language, each under its main id). Switching
// to another language is the library's RetranslateWnd and RetranslateMenu: they remember
// the code behind each translated text, and leave texts the host has set since (an edited
// key path, a service state) as they stand. One thing this class takes care of:
// - Language files are 8-bit text read in the system's ANSI code page. A file that holds
//   only ASCII reads the same in every code page; any other file reads correctly only
//   where the ANSI code page is its own (the Chinese file needs 936). Such a language is
//   refused with a message rather than shown as garbage.
#pragma once

#include <afxwin.h>

struct HostLanguageInfo
{
    unsigned long mainId;     // the MAINID of its language file
    unsigned int codePage;    // the code page its file is written in
    UINT command;             // its item in the Language menu
    const wchar_t* fileName;  // its file in the language folder
};

class CHostLanguage
{
public:
    // The languages shipped in the language folder.
    static const HostLanguageInfo* Languages(int& count);
    static const HostLanguageInfo* Find(unsigned long mainId);

    // Loads every language file of `folder` into the library's process-wide dictionary
    // (the library tells the user about files it cannot read). LoadDictionarys' answer.
    long Load(const CString& folder);
    const CString& Folder() const { return m_folder; }

    unsigned long MainId() const { return m_mainId; }
    void SetMainId(unsigned long mainId) { m_mainId = mainId; }

    // The text of `code` in the current language; the code itself when there is none.
    CString Text(const wchar_t* code) const;

    // Why `language` cannot be shown on this system, in the current language, for the
    // user; empty when it can.
    CString WhyNotShown(const HostLanguageInfo& language) const;

    // Switches every descendant window of pWnd (translated or still holding codes) to the
    // current language. pWnd's own caption is not touched.
    void TranslateChildren(CWnd* pWnd) const;

    // Switches the menu (translated or still holding codes) to the current language.
    void TranslateMenuTexts(CMenu& menu) const;

private:
    CString m_folder;
    unsigned long m_mainId = 1033;
};
