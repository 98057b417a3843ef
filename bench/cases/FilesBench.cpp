// Folders: deleting 10,000 files in 100 folders, and listing a folder of 50,000 files,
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

constexpr int kFolders = 100;
constexpr int kFilesPerFolder = 100;
constexpr int kListedFiles = 50000;

std::wstring Numbered(const wchar_t* stem, int n, const wchar_t* suffix = L"")
{
    return stem + std::to_wstring(n) + suffix;
}

class DeleteDirectoryFixture : public Fixture
{
public:
    DeleteDirectoryFixture() : m_path(Here().folder->Inside(L"Deleted")) {}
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
        } else {
            std::wstring from = m_path;
            from.push_back(L'\0');   // the list ends with a second NUL
            SHFILEOPSTRUCTW operation{};
            operation.wFunc = FO_DELETE;
            operation.pFrom = from.c_str();
            operation.fFlags = FOF_NO_UI;
            m_shellStatus = SHFileOperationW(&operation);
        }
    }

    void Verify(Side side) override
    {
        if (side == Side::Baseline)
            Expect(m_shellStatus == 0, "SHFileOperationW answered " + std::to_string(m_shellStatus));
        Expect(!PathExists(m_path), "the tree is still there");
    }

private:
    std::wstring m_path;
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

Registrar deleteDirectory([] {
    BenchmarkInfo info;
    info.name = "DeleteDirectory, 10,000 files in 100 folders";
    info.baseline = "SHFileOperationW FO_DELETE (FOF_NO_UI) on an identical tree of 100-byte files";
    info.target = 1.2;
    // Each run builds and deletes 10,000 files, which takes minutes under Wine here: few
    // runs, no warm-up (the sides alternate which one goes first all the same).
    info.repetitions = 4;
    info.warmups = 0;
    info.make = [] { return std::make_unique<DeleteDirectoryFixture>(); };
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
