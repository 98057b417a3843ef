// SPDX-License-Identifier: MIT
// The texts the dictionary shows to the user (Chinese ones as UTF-16 escapes).
#pragma once

namespace tqdict {

// "No dictionary file was found."
constexpr wchar_t kNoDictionaryFile[] = L"\u6CA1\u6709\u627E\u5230\u5B57\u5178\u6587\u4EF6";
// "Failed to prepare the dictionary folder!" (full-width exclamation mark)
constexpr wchar_t kFolderOpenFailed[] = L"\u521D\u59CB\u5316\u5B57\u5178\u76EE\u5F55\u5931\u8D25\uFF01";
// "Loading dictionary %s went wrong, continue?" (%s: the file name alone; ASCII comma,
// full-width question mark)
constexpr wchar_t kContinueQuestion[] =
    L"\u52A0\u8F7D\u5B57\u5178%s\u51FA\u73B0\u9519\u8BEF,\u662F\u5426\u7EE7\u7EED\uFF1F";
// Followed directly by the path.
constexpr wchar_t kLoadingError[] = L"Error in Loading Dictionary ";
constexpr wchar_t kAddError[] = L"Error in Add Dictionary Item!";

}  // namespace tqdict
