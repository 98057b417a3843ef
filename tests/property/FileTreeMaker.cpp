// SPDX-License-Identifier: MIT
#include "FileTreeMaker.h"

#include "ScratchFolder.h"

namespace {

constexpr int kMaxDepth = 6;
constexpr int kMaxChildren = 5;

// Splits a Unix path on '/' and drops empty pieces, so leading, trailing or doubled slashes give
// no empty names; for example, "/a//b/" gives {"a", "b"}. Looping while start <= size takes the
// piece after the last slash, and start = end + 1 then passes the size and ends the loop.
std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The relative Unix path from folder `from` to `to` (both absolute Unix paths).
std::string RelativeUnixPath(const std::string& from, const std::string& to)
{
    // The shared leading pieces are skipped, then one "../" is added for each remaining piece of
    // `from` and the rest of `to` is appended; for example, from "/s/x/y" to "/s/z" gives common
    // 1, then "../../" and "z", so "../../z".
    std::vector<std::string> a = Components(from), b = Components(to);
    size_t common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common])
        ++common;
    std::string result;
    for (size_t i = common; i < a.size(); ++i)
        result += "../";
    for (size_t i = common; i < b.size(); ++i)
        result += b[i] + (i + 1 < b.size() ? "/" : "");
    // The result is empty only when both paths have the same pieces, and then the folder itself,
    // ".", is returned.
    return result.empty() ? "." : result;
}

}  // namespace

// Each name takes a word and then a space and the next counter value, so two names from one maker
// never repeat even when the word does. CREATE_NEW and CreateDirectoryW would fail on a repeated
// name.
std::wstring FileTreeMaker::EntryName()
{
    static const wchar_t* const kWords[] = {L"plain", L"with spaces", L"many.dots.in.it", L".leading dot",
                                            L"Gr\u00FC\u00DFe", L"\u0416\u0443\u043A", L"\u4E2D\u6587",
                                            L"a", L"name-with-dash"};
    // The word count comes from sizeof, so a word can be added to the array with no other change.
    std::wstring name = kWords[m_rng.Below(static_cast<int>(sizeof kWords / sizeof kWords[0]))];
    name += L" " + std::to_wstring(++m_counter);
    // One name in five gets a ".txt" ending.
    if (m_rng.Chance(20))
        name += L".txt";
    return name;
}

// Draws 0 to kMaxChildren entries for this folder. The budget is shared by reference through the
// whole recursion, so the entries of the tree together stay within what Fill was given. Each entry
// counts against the budget even if making it fails.
void FileTreeMaker::FillLevel(const CString& folder, int depth, int& budget, std::vector<CString>& folders,
                              std::vector<CString>& files)
{
    int children = m_rng.Below(kMaxChildren + 1);
    for (int i = 0; i < children && budget > 0; ++i) {
        CString entry = folder + L"\\" + EntryName().c_str();
        --budget;
        // Folders are made only above kMaxDepth, so depth 6 holds only files. The chance to
        // descend falls with depth: 65% at depth 1 and 25% at depth 5.
        if (depth < kMaxDepth && m_rng.Chance(50)) {
            // An entry that could not be made is left out of `folders` and `files`, so callers see
            // only what exists.
            if (!CreateDirectoryW(entry, nullptr))
                continue;
            folders.push_back(entry);
            if (m_rng.Chance(75 - depth * 10))
                FillLevel(entry, depth + 1, budget, folders, files);
        } else {
            // CREATE_NEW fails rather than overwrite an entry of the same name.
            HANDLE h = CreateFileW(entry, GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
            if (h == INVALID_HANDLE_VALUE)
                continue;
            // From 0 to 63 random bytes, so some files are empty.
            std::string bytes(static_cast<size_t>(m_rng.Below(64)), '\0');
            for (char& c : bytes)
                c = static_cast<char>(m_rng.Below(256));
            DWORD written = 0;
            WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
            CloseHandle(h);
            // Attributes are set only after the bytes are written and the handle is closed: one
            // file in ten becomes read-only, and half of those are also hidden.
            if (m_rng.Chance(10))
                SetFileAttributesW(entry, FILE_ATTRIBUTE_READONLY | (m_rng.Chance(50) ? FILE_ATTRIBUTE_HIDDEN : 0));
            files.push_back(entry);
        }
    }
}

// The root is recorded too, so it can host links, and its children start at depth 1.
void FileTreeMaker::Fill(const CString& folder, int budget, std::vector<CString>& folders, std::vector<CString>& files)
{
    folders.push_back(folder);
    FillLevel(folder, 1, budget, folders, files);
}

// Makes nothing yet; it records the link's Windows path and Unix target in m_planned for
// MakeLinks. The shared counter keeps the "link N" names apart from the entry names.
void FileTreeMaker::PlanLink(const std::vector<CString>& places, const std::vector<CString>& targets)
{
    if (places.empty())
        return;
    const CString& place = m_rng.Pick(places);
    CString link = place + L"\\link " + std::to_wstring(++m_counter).c_str();
    std::string unixPlace = UnixFileName(place);
    std::string target;
    // With no targets, or one time in seven roughly (15%), the link dangles: either a bare
    // relative name or a path through a "missing" folder beside the place.
    if (targets.empty() || m_rng.Chance(15)) {
        target = m_rng.Chance(50) ? "no such entry" : unixPlace + "/../missing/" + std::to_string(m_counter);
    } else {
        std::string unixTarget = UnixFileName(m_rng.Pick(targets));
        // Half the links to a real target hold its absolute Unix path, and the rest hold the path
        // relative to the link's folder.
        target = m_rng.Chance(50) ? unixTarget : RelativeUnixPath(unixPlace, unixTarget);
    }
    m_planned.push_back({link, target});
}

// The swap leaves m_planned empty, so each planned link is handed over once.
std::vector<PlannedLink> FileTreeMaker::TakePlanned()
{
    std::vector<PlannedLink> planned;
    planned.swap(m_planned);
    return planned;
}

// Builds one `ln -s` line per link, skipping links outside the scratch folder or without a Unix
// name. It writes the lines to links.sh in the scratch folder, runs that once with sh, and deletes
// it. The count is of lines written, not of links checked to exist.
int MakeLinks(const TempFolder& scratch, const std::vector<PlannedLink>& planned)
{
    std::string script;
    int count = 0;
    for (const PlannedLink& link : planned) {
        if (!IsInsideScratch(scratch, link.link))
            continue;
        std::string unixLink = UnixFileName(link.link);
        if (unixLink.empty())
            continue;
        script += "ln -s '" + link.target + "' '" + unixLink + "'\n";
        ++count;
    }
    // When there is nothing to link, no script is written and no shell is started.
    if (count == 0)
        return 0;
    CString scriptFile = scratch.File(L"links.sh");
    scratch.WriteBytes(L"links.sh", script.data(), script.size());
    RunUnixShell(scratch, "sh '" + UnixFileName(scriptFile) + "'");
    DeleteFileW(scriptFile);
    return count;
}

namespace {

// Adds each entry below `folder` to `out`, named relative to where the walk began by `prefix`. A
// folder that is also a reparse point is recorded with "@" and not entered, so links that loop
// back cannot recurse without end.
void Walk(const CString& folder, const std::wstring& prefix, std::set<std::wstring>& out)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(folder + L"\\*", &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        CString path = folder + L"\\" + name.c_str();
        const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        if (isFolder && isLink) {
            out.insert(prefix + name + L"@");
        } else if (isFolder) {
            out.insert(prefix + name + L"\\");
            Walk(path, prefix + name + L"\\", out);
        } else {
            // A file's entry is its name, the low three attribute bits (read-only, hidden and
            // system in Win32), and then its bytes in hex.
            std::wstring entry = prefix + name + L"|" + std::to_wstring(data.dwFileAttributes & 0x7) + L"|";
            HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            if (file != INVALID_HANDLE_VALUE) {
                unsigned char bytes[256];
                DWORD got = 0;
                const wchar_t* hex = L"0123456789abcdef";
                // The file is read in 256-byte chunks until a read fails or returns nothing.
                while (ReadFile(file, bytes, sizeof bytes, &got, nullptr) && got > 0) {
                    for (DWORD i = 0; i < got; ++i) {
                        entry += hex[bytes[i] >> 4];
                        entry += hex[bytes[i] & 15];
                    }
                }
                CloseHandle(file);
            } else {
                // A file that cannot be opened still appears, with this mark in place of its
                // bytes.
                entry += L"(unreadable)";
            }
            out.insert(entry);
        }
    } while (FindNextFileW(find, &data));
    FindClose(find);
}

}  // namespace

// A set, so two trees compare equal whatever order the folders were listed in.
std::set<std::wstring> Contents(const CString& folder)
{
    std::set<std::wstring> out;
    Walk(folder, L"", out);
    return out;
}
