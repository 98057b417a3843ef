// SPDX-License-Identifier: MIT
// A look inside folder deletion (run by name only): what each platform call that
// DeleteDirectory makes per entry costs here, on one folder of 2,000 files.
//
// Ours: the calls made for each file besides the deletion (the listing, opening the entry
// and asking the system for its path, resetting its attributes); baseline: DeleteFileW
// alone. The notes give every step's median per file.
#include "../harness/Benchmark.h"
#include "../harness/Context.h"
#include "../harness/Statistics.h"
#include "../harness/Timer.h"

#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kFiles = 2000;

class FileStepsFixture : public Fixture
{
public:
    FileStepsFixture() : m_folder(Here().folder->Inside(L"Steps")) {}
    ~FileStepsFixture() override { Here().folder->Remove(m_folder); }

    void Prepare(Side) override
    {
        CreateDirectoryW(m_folder.c_str(), nullptr);
        m_files.clear();
        for (int i = 0; i < kFiles; ++i) {
            m_files.push_back(m_folder + L"\\file " + std::to_wstring(i) + L".dat");
            WriteFileOfSize(m_files.back(), 100);
        }
    }

    double Measure(Side side) override
    {
        double perFile = 0;
        if (side == Side::Ours) {
            perFile += Step("listing (FindFirstFileW/FindNextFileW)", [&] {
                WIN32_FIND_DATAW data;
                HANDLE find = FindFirstFileW((m_folder + L"\\*").c_str(), &data);
                int n = 0;
                if (find != INVALID_HANDLE_VALUE) {
                    do
                        ++n;
                    while (FindNextFileW(find, &data));
                    FindClose(find);
                }
                Expect(n == kFiles + 2, "listing differs");
            });
            perFile += Step("CreateFileW + CloseHandle", [&] { OpenEach(0); });
            double dos = Step("  + GetFinalPathNameByHandleW (DOS name)", [&] { OpenEach(VOLUME_NAME_DOS); });
            Step("  + GetFinalPathNameByHandleW (NT name)", [&] { OpenEach(VOLUME_NAME_NT); });
            perFile += dos - m_steps["CreateFileW + CloseHandle"].back();
            perFile += Step("SetFileAttributesW", [&] {
                for (const std::wstring& file : m_files)
                    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            });
            Step("GetFileAttributesW", [&] {
                for (const std::wstring& file : m_files)
                    GetFileAttributesW(file.c_str());
            });
            Step("DeleteFileW", [&] { DeleteEach(); });
        } else {
            perFile = Step("DeleteFileW", [&] { DeleteEach(); });
        }
        return perFile;
    }

    std::vector<std::string> Notes() override
    {
        std::vector<std::string> notes;
        for (const auto& [name, samples] : m_steps) {
            char text[160];
            std::snprintf(text, sizeof text, "%s: %.1f us per file", name.c_str(), Median(samples));
            notes.push_back(text);
        }
        return notes;
    }

private:
    template <typename Work>
    double Step(const std::string& name, Work work)
    {
        Stopwatch watch;
        work();
        double perFile = watch.Seconds() * 1e6 / kFiles;
        m_steps[name].push_back(perFile);
        return perFile;
    }

    void OpenEach(DWORD nameKind)
    {
        wchar_t path[MAX_PATH * 2];
        for (const std::wstring& file : m_files) {
            HANDLE handle = CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                        nullptr);
            Expect(handle != INVALID_HANDLE_VALUE, "cannot open a file");
            if (nameKind != 0)
                Expect(GetFinalPathNameByHandleW(handle, path, MAX_PATH * 2, FILE_NAME_NORMALIZED | nameKind) != 0,
                       "no final path");
            CloseHandle(handle);
        }
    }

    void DeleteEach()
    {
        for (const std::wstring& file : m_files)
            Expect(DeleteFileW(file.c_str()) != 0, "cannot delete a file");
    }

    std::wstring m_folder;
    std::vector<std::wstring> m_files;
    std::map<std::string, std::vector<double>> m_steps;
};

Registrar fileSteps([] {
    BenchmarkInfo info;
    info.name = "profile: DeleteDirectory steps per file";
    info.baseline = "DeleteFileW alone";
    info.kind = Kind::Value;
    info.valueUnit = "us/file";
    info.repetitions = 3;
    info.warmups = 0;
    info.profileOnly = true;
    info.make = [] { return std::make_unique<FileStepsFixture>(); };
    return info;
}());

}  // namespace
}  // namespace bench
