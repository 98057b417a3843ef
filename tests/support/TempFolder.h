// SPDX-License-Identifier: MIT
// A folder of its own for one test, removed with everything in it afterwards.
#pragma once

#include <afx.h>

class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const CString& Path() const { return m_path; }     // without a trailing backslash
    CString File(const wchar_t* name) const { return m_path + L"\\" + name; }
    // Writes the bytes as they are (no conversion, no line-end change).
    void WriteBytes(const wchar_t* name, const void* data, size_t size) const;

private:
    CString m_path;
};
