// SPDX-License-Identifier: MIT
// Folders: deleting 2,000 files in 20 folders, and listing a folder of 50,000 files,
// each against the platform doing the same job directly. Everything happens inside the
// run's scratch folder.
#include "../harness/Benchmark.h"
#include "../harness/Context.h"

#include <TQBase.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 100;
constexpr int kListedFiles = 50000;

std::wstring Numbered(const wchar_t* stem, int n, const wchar_t* suffix = L"")
{
    return stem + std::to_wstring(n) + suffix;
}

// The baselines of folder deletion.
enum class DeleteBaseline {
    PlainWalk,   // FindFirstFileW / DeleteFileW / RemoveDirectoryW, depth first
    Shell,       // SHFileOperationW, which under Wine is several times slower than the walk
};

// The plain walk: every file deleted by name, every folder emptied first and then removed.
// A folder that is a link is removed itself, never entered (the tree here holds none).
bool DeleteByPlainWalk(const std::wstring& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const wchar_t* name = data.cFileName;
            if (name[0] == L'.' && (name[1] == 0 || (name[1] == L'.' && name[2] == 0)))
                continue;
            std::wstring entry = folder + L"\\" + name;
            bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            bool isLink = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            if (isFolder && !isLink)
                DeleteByPlainWalk(entry);
            else if (isFolder)
                RemoveDirectoryW(entry.c_str());
            else
                DeleteFileW(entry.c_str());
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    return RemoveDirectoryW(folder.c_str()) != 0;
}

class DeleteDirectoryFixture : public Fixture
{
public:
    explicit DeleteDirectoryFixture(DeleteBaseline baseline)
        : m_path(Here().folder->Inside(L"Deleted")), m_baseline(baseline)
    {
    }
    ~DeleteDirectoryFixture() override { Here().folder->Remove(m_path); }

    void Prepare(Side) override
    {
        Expect(CreateDirectoryW(m_path.c_str(), nullptr) != 0, "cannot create the tree");
        for (int f = 0; f < kFolders; ++f) {
            std::wstring folder = m_path + L"\\" + Numbered(L"Folder ", f);
            Expect(CreateDirectoryW(folder.c_str(), nullptr) != 0, "cannot create the tree");
            for (int i = 0; i < kFilesPerFolder; ++i)
                WriteFileOfSize(folder + L"\\" + Numbered(L"file ", i, L".dat"), 100);
        }
    }

    void Run(Side side) override
    {
        if (side == Side::Ours) {
            DeleteDirectory(CString(m_path.c_str()));
        } else if (m_baseline == DeleteBaseline::PlainWalk) {
            m_baselineDone = DeleteByPlainWalk(m_path);
        } else {
            std::wstring from = m_path;
            from.push_back(L'\0');   // the list ends with a second NUL
            SHFILEOPSTRUCTW operation{};
            operation.wFunc = FO_DELETE;
            operation.pFrom = from.c_str();
            operation.fFlags = FOF_NO_UI;
            m_shellStatus = SHFileOperationW(&operation);
            m_baselineDone = m_shellStatus == 0;
        }
    }

    void Verify(Side side) override
    {
        if (side == Side::Baseline)
            Expect(m_baselineDone, "the baseline failed (SHFileOperationW answered " + std::to_string(m_shellStatus) +
                                       ")");
        Expect(!PathExists(m_path), "the tree is still there");
    }

private:
    std::wstring m_path;
    DeleteBaseline m_baseline;
    bool m_baselineDone = false;
    int m_shellStatus = 0;
};

class EnumFilesFixture : public Fixture
{
public:
    EnumFilesFixture() : m_path(Here().listing), m_own(Here().listing.empty())
    {
        if (!m_own)
            return;
        m_path = Here().folder->Inside(L"Listed");
        Expect(CreateDirectoryW(m_path.c_str(), nullptr) != 0, "cannot create the folder");
        for (int i = 0; i < kListedFiles; ++i)
            WriteFileBytes(m_path + L"\\" + Numbered(L"listed file ", i, L".txt"), "", 0);
    }
    ~EnumFilesFixture() override
    {
        if (m_own)
            Here().folder->Remove(m_path);
    }

    void Run(Side side) override
    {
        if (side == Side::Ours) {
            CStringArray names;
            EnumFiles(CString(m_path.c_str()), names, CString());
            m_count = static_cast<size_t>(names.GetSize());
        } else {
            std::vector<std::wstring> names;
            WIN32_FIND_DATAW data;
            HANDLE find = FindFirstFileW((m_path + L"\\*.*").c_str(), &data);
            if (find != INVALID_HANDLE_VALUE) {
                do {
                    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                        names.emplace_back(data.cFileName);
                } while (FindNextFileW(find, &data));
                FindClose(find);
            }
            m_count = names.size();
        }
    }

    void Verify(Side) override
    {
        Expect(m_count == kListedFiles, "listed " + std::to_string(m_count) + " files");
    }

private:
    std::wstring m_path;
    bool m_own;   // made here, and removed afterwards
    size_t m_count = 0;
};

// Each run builds and deletes 2,000 files, which takes seconds under Wine here (a shared
// machine took over 100 s for a pair of runs of 10,000): no warm-up (the sides alternate
// which one goes first all the same). The cost is per file, so the ratio holds.
Registrar deleteDirectory([] {
    BenchmarkInfo info;
    info.name = "DeleteDirectory, 2,000 files in 20 folders";
    info.baseline = "FindFirstFileW / DeleteFileW / RemoveDirectoryW walk of an identical tree of 100-byte files";
    info.target = 1.3;
    info.repetitions = 7;
    info.warmups = 0;
    info.make = [] { return std::make_unique<DeleteDirectoryFixture>(DeleteBaseline::PlainWalk); };
    return info;
}());

Registrar deleteDirectoryShell([] {
    BenchmarkInfo info;
    info.name = "DeleteDirectory vs the shell, 2,000 files in 20 folders";
    info.baseline = "SHFileOperationW FO_DELETE (FOF_NO_UI) on an identical tree (slower than the plain walk)";
    info.target = 1.2;
    info.repetitions = 3;
    info.warmups = 0;
    info.make = [] { return std::make_unique<DeleteDirectoryFixture>(DeleteBaseline::Shell); };
    return info;
}());

Registrar enumFiles([] {
    BenchmarkInfo info;
    info.name = "EnumFiles, 50,000 files";
    info.baseline = "FindFirstFileW/FindNextFileW loop into a std::vector<std::wstring>";
    info.target = 1.3;
    info.repetitions = 9;
    info.make = [] { return std::make_unique<EnumFilesFixture>(); };
    return info;
}());

}  // namespace
}  // namespace bench
