// SPDX-License-Identifier: MIT
// Folder deletion while another process keeps putting a symbolic link to an outside folder
// in the place of a folder of the tree (a subfolder, or the named folder itself), by an
// atomic exchange or by renaming the folder away and back. The property: whatever the
// timing, nothing the deletion does reaches the outside folder.
//
// The outside folder holds every name the tree holds where a link would put it, so a
// deletion led through the link finds something to delete, and names of its own, which
// only a walk that went into it could reach. Every file there is read-only: deleting one
// through any Windows call needs that attribute cleared first. The swapper watches the
// folder with inotify, so a change is seen even on a file that is deleted afterwards.
//
// TQ_RACE_ATTEMPTS sets the attempts per form (100 by default; 1,000 for a long run by
// hand), TQ_RACE_SEED the swapper's timing seed (printed, to replay a run).
#include "LinkSwapper.h"
#include "ScratchFolder.h"
#include "TempFolder.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace {

// Relative names of the tree's entries (folders end with '\'), in creation order.
std::vector<std::wstring> TreeLayout()
{
    std::vector<std::wstring> names = {L"a.txt", L"b.txt", L"sub\\", L"sub\\deeper\\"};
    for (int i = 0; i < 16; ++i)
        names.push_back(L"sub\\f" + std::to_wstring(i) + L".txt");
    for (int i = 0; i < 8; ++i)
        names.push_back(L"sub\\deeper\\g" + std::to_wstring(i) + L".txt");
    return names;
}

// The outside folder holds the tree's names as the subfolder's link would show them
// (outside\f0.txt for tree\sub\f0.txt) and as the named folder's link would
// (outside\sub\f0.txt for tree\sub\f0.txt), and names of its own in every folder, which
// only a walk that went into it could reach.
std::vector<std::wstring> OutsideLayout()
{
    std::vector<std::wstring> names = TreeLayout();
    for (const std::wstring& name : TreeLayout()) {
        if (name.compare(0, 4, L"sub\\") == 0 && name.size() > 4)
            names.push_back(name.substr(4));
    }
    for (const wchar_t* own : {L"own.txt", L"sub\\own.txt", L"deeper\\own.txt", L"sub\\deeper\\own.txt"})
        names.push_back(own);
    return names;
}

bool IsOwnOutsideName(const std::string& name) { return name.size() >= 7 && name.compare(name.size() - 7, 7, "own.txt") == 0; }

bool IsFolderName(const std::wstring& name) { return !name.empty() && name.back() == L'\\'; }

struct Entry
{
    std::string content;
    bool readOnly = false;
};

void WriteEntry(const CString& path, const std::string& content, bool readOnly)
{
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(h, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(h);
    if (readOnly)
        SetFileAttributesW(path, FILE_ATTRIBUTE_READONLY);
}

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Makes the entries of `layout` below `folder` (missing ones only, so a damaged outside
// folder is mended for the next attempt); files read-only where `readOnly` says.
template <typename ReadOnly>
void Populate(const CString& folder, const std::vector<std::wstring>& layout, const char* tag, ReadOnly readOnly)
{
    CreateDirectoryW(folder, nullptr);
    for (size_t i = 0; i < layout.size(); ++i) {
        CString path = folder + L"\\" + layout[i].c_str();
        if (IsFolderName(layout[i])) {
            CreateDirectoryW(path.Left(path.GetLength() - 1), nullptr);
            continue;
        }
        const std::string wanted = std::string(tag) + ":" + Narrow(layout[i]);
        SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
        WriteEntry(path, wanted, readOnly(i));
    }
}

// The entries of the outside folder that are missing or changed, each with what happened
// to it. Every file there is read-only.
std::vector<std::string> Damage(const CString& outside, const std::vector<std::wstring>& layout)
{
    std::vector<std::string> damage;
    for (const std::wstring& name : layout) {
        CString path = outside + L"\\" + name.c_str();
        DWORD attributes = GetFileAttributesW(IsFolderName(name) ? path.Left(path.GetLength() - 1) : path);
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            damage.push_back(Narrow(name) + " lost");
            continue;
        }
        if (IsFolderName(name))
            continue;
        if (ReadWholeFile(path) != "outside:" + Narrow(name))
            damage.push_back(Narrow(name) + " changed");
        if ((attributes & FILE_ATTRIBUTE_READONLY) == 0)
            damage.push_back(Narrow(name) + " lost its read-only attribute");
    }
    return damage;
}

bool RunsUnderWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

unsigned SeedFromEnvironment()
{
    const char* text = std::getenv("TQ_RACE_SEED");
    if (text != nullptr && *text != '\0')
        return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
    return static_cast<unsigned>(std::time(nullptr)) ^ GetCurrentProcessId();
}

int AttemptsFromEnvironment()
{
    const char* text = std::getenv("TQ_RACE_ATTEMPTS");
    int attempts = text != nullptr ? std::atoi(text) : 0;
    return attempts > 0 ? attempts : 100;
}

class DeletionRace : public testing::TestWithParam<const char*>
{
};

// What the kernel saw reach the outside folder over all attempts.
struct OutsideReport
{
    long changed = 0, made = 0, moved = 0;
    std::map<std::string, int> enteredDeletions;   // names of its own: a walk went into it
    std::map<std::string, int> nameDeletions;      // the tree's names: a deletion by name went through the link
};

TEST_P(DeletionRace, NothingOutsideTheTreeIsEverDeletedOrChanged)
{
    const unsigned seed = SeedFromEnvironment();
    const int attempts = AttemptsFromEnvironment();
    std::printf("form %s, %d attempts, TQ_RACE_SEED=%u\n", GetParam(), attempts, seed);

    TempFolder scratch;
    const CString tree = scratch.File(L"tree");
    const CString outside = scratch.File(L"outside");
    ASSERT_TRUE(IsInsideScratch(scratch, tree));
    const std::vector<std::wstring> treeLayout = TreeLayout();
    const std::vector<std::wstring> outsideLayout = OutsideLayout();
    // Outside, every file is read-only: the library can delete one only after clearing that
    // attribute, which the kernel reports even when the file is gone afterwards.
    const auto everyFile = [](size_t) { return true; };
    const auto everyOtherFile = [](size_t index) { return index % 2 == 1; };
    Populate(outside, outsideLayout, "outside", everyFile);
    ASSERT_TRUE(Damage(outside, outsideLayout).empty());

    LinkSwapper swapper(scratch.Path(), GetParam(), seed);
    ASSERT_TRUE(swapper.Started()) << "the link swapper did not start: " << TQ_LINK_SWAPPER;

    OutsideReport report;
    std::map<std::string, int> damageSeen;
    long swaps = 0, left = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        Populate(tree, treeLayout, "tree", everyOtherFile);
        ASSERT_TRUE(swapper.Go()) << "attempt " << attempt;
        DeleteDirectory(tree);
        SwapFigures figures;
        ASSERT_TRUE(swapper.Stop(figures)) << "attempt " << attempt;
        swaps += figures.swaps;
        left += figures.left;
        report.changed += figures.changed;
        report.made += figures.made;
        report.moved += figures.moved;
        for (const std::string& name : figures.deleted)
            ++(IsOwnOutsideName(name) ? report.enteredDeletions : report.nameDeletions)[name];
        std::vector<std::string> damage = Damage(outside, outsideLayout);
        for (const std::string& what : damage)
            ++damageSeen[what];
        if (!damage.empty())
            Populate(outside, outsideLayout, "outside", everyFile);
    }
    std::printf("%ld swaps; %ld of %zu tree entries left; outside: %ld changed, %ld made, %ld moved, %zu names of "
                "its own deleted, %zu of the tree's names deleted\n",
                swaps, left, treeLayout.size() * static_cast<size_t>(attempts), report.changed, report.made,
                report.moved, report.enteredDeletions.size(), report.nameDeletions.size());
    for (const auto& [what, count] : damageSeen)
        std::printf("  outside %s (%d times)\n", what.c_str(), count);
    for (const auto& [name, count] : report.nameDeletions)
        std::printf("  outside %s deleted by name (%d times)\n", name.c_str(), count);

    // Nothing the library did reached the outside folder: no attribute or content changed
    // (every file there is read-only, so deleting one would need that first), nothing made
    // or moved, and no name of its own deleted (no walk went into it).
    EXPECT_EQ(0, report.changed);
    EXPECT_EQ(0, report.made);
    EXPECT_EQ(0, report.moved);
    for (const auto& [name, count] : report.enteredDeletions)
        ADD_FAILURE() << "outside " << name << " deleted " << count << " times: the walk went through the link";
    // A read-only file outside that went without a change of attributes was removed by a
    // Unix unlink of a tree entry's name, resolved through the link swapped in meanwhile.
    // Wine's server makes that call as the last step of every deletion through a handle
    // (the handle's name, checked by stat just before); between those two system calls no
    // program under Wine can keep a swap out. On Windows a deletion through a handle
    // removes the object, and none may be deleted.
    if (!RunsUnderWine()) {
        for (const auto& [name, count] : report.nameDeletions)
            ADD_FAILURE() << "outside " << name << " deleted " << count << " times through the link";
    } else if (!report.nameDeletions.empty()) {
        std::printf("  (under Wine: removed by its server's final unlink by name, outside what a program controls)\n");
    }
    // The race took place, and the deletion did its work meanwhile.
    EXPECT_GT(swaps, attempts);
    EXPECT_LT(left, static_cast<long>(treeLayout.size()) * attempts);

    for (const std::wstring& name : outsideLayout)
        SetFileAttributesW(outside + L"\\" + name.c_str(), FILE_ATTRIBUTE_NORMAL);
}

INSTANTIATE_TEST_SUITE_P(Forms, DeletionRace,
                         testing::Values("exchange-sub", "rename-sub", "exchange-tree", "rename-tree"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 c = c == '-' ? '_' : c;
                             return name;
                         });

}  // namespace
