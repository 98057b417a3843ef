// SPDX-License-Identifier: MIT
// Every spelling of a folder names the same entry: DeleteDirectory deletes a folder however
// it is written, and a link to a folder, however it is written, is never followed to its
// target. The spellings: trailing separators of either kind, "\." and "\sub\.." at the end,
// forward slashes inside, the "\\?\" prefix, a relative path through "..", and the short
// (8.3) name that the system makes for a long one.
#include "ScratchFolder.h"
#include "TestText.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Spelling
{
    const char* label;
    CString text;
};

// Runs while it lives with the current folder set to `folder`.
class CurrentFolder
{
public:
    explicit CurrentFolder(const CString& folder)
    {
        wchar_t previous[MAX_PATH * 2];
        DWORD n = GetCurrentDirectoryW(MAX_PATH * 2, previous);
        m_previous = CString(previous, static_cast<int>(n));
        SetCurrentDirectoryW(folder);
    }
    ~CurrentFolder() { SetCurrentDirectoryW(m_previous); }

private:
    CString m_previous;
};

CString Replaced(CString text, wchar_t from, wchar_t to)
{
    text.Replace(from, to);
    return text;
}

// The spellings of `path` (a full path) that can be written without the current folder.
// `relative` is the same entry relative to its grandparent's child folder.
std::vector<Spelling> SpellingsOf(const CString& path)
{
    std::vector<Spelling> spellings = {
        {"as is", path},
        {"trailing \\", path + L"\\"},
        {"trailing /", path + L"/"},
        {"two trailing \\", path + L"\\\\"},
        {"trailing \\.", path + L"\\."},
        {"trailing /.", path + L"/."},
        {"trailing \\.\\", path + L"\\.\\"},
        {"trailing \\sub\\..", path + L"\\sub\\.."},
        {"forward slashes inside", Replaced(path, L'\\', L'/')},
        {"\\\\?\\ prefix", L"\\\\?\\" + path},
        {"\\\\?\\ prefix and trailing \\", L"\\\\?\\" + path + L"\\"},
    };
    wchar_t shortName[MAX_PATH * 2];
    DWORD n = GetShortPathNameW(path, shortName, MAX_PATH * 2);
    if (n > 0 && n < MAX_PATH * 2) {
        // Only the folder's own name is shortened: the scratch folder above it keeps its
        // long spelling (its own short name depends on how long the process id is), so
        // the guard still recognises the path as inside it.
        CString shortFull(shortName, static_cast<int>(n));
        CString shortened = path.Left(path.ReverseFind(L'\\')) + shortFull.Mid(shortFull.ReverseFind(L'\\'));
        if (shortened.CompareNoCase(path) != 0) {
            spellings.push_back({"short name", shortened});
            spellings.push_back({"short name and trailing /", shortened + L"/"});
        }
    }
    return spellings;
}

CString WithoutPrefix(const CString& path)
{
    return path.Left(4) == L"\\\\?\\" ? path.Mid(4) : path;
}

class DeleteDirectorySpelling : public testing::Test
{
protected:
    void SetUp() override
    {
        tree = scratch.File(L"tree");
        ASSERT_TRUE(CreateDirectoryW(tree, nullptr));
        // A long name with spaces, so the system gives it a short name of its own.
        named = tree + L"\\a long folder name.with dots";
    }

    // Deletion through the guard: a spelling that does not lie inside the scratch folder
    // fails the test instead of reaching the library.
    void Delete(const CString& spelling)
    {
        if (!IsInsideScratch(scratch, WithoutPrefix(spelling))) {
            ADD_FAILURE() << "refused outside the scratch folder: " << Narrow(spelling);
            return;
        }
        DeleteDirectory(spelling);
    }

    void MakeFolderWithContent(const CString& folder)
    {
        ASSERT_TRUE(CreateDirectoryW(folder, nullptr)) << Narrow(folder);
        ASSERT_TRUE(CreateDirectoryW(folder + L"\\sub", nullptr));
        for (const CString& file : {folder + L"\\file.txt", folder + L"\\sub\\deep.txt"}) {
            HANDLE h = CreateFileW(file, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, h);
            DWORD written = 0;
            WriteFile(h, "data", 4, &written, nullptr);
            CloseHandle(h);
        }
    }

    TempFolder scratch;
    CString tree;
    CString named;
};

}  // namespace

TEST_F(DeleteDirectorySpelling, AFolderIsDeletedInEverySpelling)
{
    std::vector<Spelling> spellings = SpellingsOf(named);
    MakeFolderWithContent(named);
    spellings = SpellingsOf(named);   // the short name exists only once the folder does
    spellings.push_back({"relative through ..", L"..\\tree\\a long folder name.with dots"});
    ASSERT_TRUE(CreateDirectoryW(scratch.File(L"neighbour"), nullptr));
    for (const Spelling& spelling : spellings) {
        if (GetFileAttributesW(named) == INVALID_FILE_ATTRIBUTES)
            MakeFolderWithContent(named);
        CString text = spelling.text;
        if (std::string(spelling.label) == "short name" || std::string(spelling.label) == "short name and trailing /") {
            // The short name may change when the folder is made again: ask afresh.
            for (const Spelling& again : SpellingsOf(named))
                if (std::string(again.label) == spelling.label)
                    text = again.text;
        }
        {
            CurrentFolder current(tree);
            Delete(text);
        }
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(named)) << spelling.label << ": " << Narrow(text);
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(tree)) << spelling.label;
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(scratch.File(L"neighbour"))) << spelling.label;
    }
}

TEST_F(DeleteDirectorySpelling, ALinkToAFolderNeverLeadsToItsTargetInAnySpelling)
{
    CString target = scratch.File(L"target");
    MakeFolderWithContent(target);
    ASSERT_TRUE(MakeUnixSymlink(scratch, target, named));
    std::vector<Spelling> spellings = SpellingsOf(named);
    spellings.push_back({"relative through ..", L"..\\tree\\a long folder name.with dots"});
    for (const Spelling& spelling : spellings) {
        {
            CurrentFolder current(tree);
            Delete(spelling.text);
        }
        EXPECT_EQ(4, GetFileSize(target + L"\\file.txt")) << spelling.label << ": " << Narrow(spelling.text);
        EXPECT_EQ(4, GetFileSize(target + L"\\sub\\deep.txt")) << spelling.label;
        // Wine cannot delete a Unix symbolic link without following it: it stays. Where the
        // system can, it is gone, and is made again for the next spelling.
        if (GetFileAttributesW(named) == INVALID_FILE_ATTRIBUTES) {
            ASSERT_TRUE(MakeUnixSymlink(scratch, target, named));
        }
    }
    RemoveUnixSymlink(scratch, named);
}
