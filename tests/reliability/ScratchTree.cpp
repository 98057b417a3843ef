// SPDX-License-Identifier: MIT
#include "ScratchTree.h"

namespace {

// Adds each entry of one folder under `prefix`, then recurses into each real subfolder with a
// longer prefix, so "a\b.txt" is reached through "a\"; a folder that cannot be opened adds nothing
// and stops no other branch.
void Walk(const CString& folder, const std::wstring& prefix, std::set<std::wstring>& out)
{
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(folder + L"\\*", &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        out.insert(prefix + name + (isFolder ? L"\\" : L""));
        // Entering a link could leave the scratch folder or loop forever through a junction that
        // points upward.
        if (isFolder && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            Walk(folder + L"\\" + name.c_str(), prefix + name + L"\\", out);
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
}

}  // namespace

std::set<std::wstring> ListTree(const CString& folder)
{
    std::set<std::wstring> out;
    Walk(folder, L"", out);
    return out;
}

bool InsideScratch(const TempFolder& scratch, const CString& path)
{
    // The long-path prefix is removed so that the comparison below works on the plain form.
    CString plain = path.Left(4) == L"\\\\?\\" ? path.Mid(4) : path;
    CString base = scratch.Path() + L"\\";
    // A scratch path of three characters or fewer (such as "C:\") is refused. Equal length refuses
    // the folder itself. Any "..", even inside a name, refuses the path.
    return scratch.Path().GetLength() > 3 && plain.GetLength() > base.GetLength() &&
           plain.Left(base.GetLength()).CompareNoCase(base) == 0 &&
           plain.Find(L"..") < 0;
}
