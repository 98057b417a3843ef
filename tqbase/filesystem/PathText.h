// SPDX-License-Identifier: MIT
// Text rules of path splitting, free of the platform: they work on plain character
// arrays so that they can be checked with plain data.
#pragma once

namespace tqbase {

// Index of the last `\` or `/` among the first `length` characters, -1 when there is none.
int LastSeparator(const wchar_t* text, int length);

// How many leading characters of a full file name make its folder, as the runtime's path
// splitting gives drive and folder: everything up to and including the last `\` or `/`;
// with no separator, the drive ("C:") when the name starts with one, else nothing.
int FolderPartLength(const wchar_t* fileName, int length);

}  // namespace tqbase

namespace tqbase {

// Length of a folder argument without its one trailing `\` ("C:\dir\" -> "C:\dir").
// A lone "\" thus becomes empty, which folder operations treat as "no folder".
int FolderArgumentLength(const wchar_t* folder, int length);

}  // namespace tqbase

namespace tqbase {

// Length of the root at the start of a path, the part no folder operation may take away:
// "C:\" 3, "C:" 2, a lone "\" or "/" 1, "\\?\C:\" 7, "\\server\share\" (also after
// "\\?\UNC\") up to and including the separator after the share, 0 for a relative path.
// Either separator counts.
int RootLength(const wchar_t* path, int length);

// Length of a folder path without what names no further level at its end: trailing
// separators (any number, either kind) and "." components ("a\b\", "a\b//", "a\b\.",
// "a\b\./" all give "a\b"). Never shorter than RootLength, and a path that is only "."
// keeps it (the current folder).
int FolderLevelsLength(const wchar_t* path, int length);

}  // namespace tqbase
