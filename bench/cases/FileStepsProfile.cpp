// SPDX-License-Identifier: MIT
// A look inside folder deletion (run by name only): what each platform call that
// DeleteDirectory makes per entry costs here, on one folder of 2,000 files.
//
// Ours: the calls made for each file, one after the other: the listing, opening the entry
// once without following a link (and closing it), asking the handle where it opened, and
// the whole deletion through the handle (open, path, disposition, close); baseline:
// DeleteFileW alone. The notes give every step's median per file; the open + close step
// and the path step alone show what deleting through one handle adds to the platform's
// own open inside DeleteFileW.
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
            double open = Step("CreateFileW (delete access, no link followed) + CloseHandle", [&] { OpenEach(false); });
            double withPath = Step("  + GetFinalPathNameByHandleW (DOS name)", [&] { OpenEach(true); });
            m_steps["  = GetFinalPathNameByHandleW alone"].push_back(withPath - open);
            perFile += Step("open, path, FileDispositionInfo, close (the deletion)", [&] { DeleteThroughEach(); });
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

    static HANDLE OpenForDeletion(const std::wstring& file)
    {
        return CreateFileW(file.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    }

    void OpenEach(bool askPath)
    {
        wchar_t path[MAX_PATH];
        for (const std::wstring& file : m_files) {
            HANDLE handle = OpenForDeletion(file);
            Expect(handle != INVALID_HANDLE_VALUE, "cannot open a file");
            if (askPath)
                Expect(GetFinalPathNameByHandleW(handle, path, MAX_PATH, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS) != 0,
                       "no final path");
            CloseHandle(handle);
        }
    }

    void DeleteThroughEach()
    {
        wchar_t path[MAX_PATH];
        for (const std::wstring& file : m_files) {
            HANDLE handle = OpenForDeletion(file);
            Expect(handle != INVALID_HANDLE_VALUE, "cannot open a file");
            Expect(GetFinalPathNameByHandleW(handle, path, MAX_PATH, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS) != 0,
                   "no final path");
            FILE_DISPOSITION_INFO disposition{};
            disposition.DeleteFile = TRUE;
            Expect(SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition) != 0,
                   "cannot mark a file for deletion");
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
