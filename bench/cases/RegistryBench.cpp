// SPDX-License-Identifier: MIT
// Registry: deleting a tree of 10,000 keys and listing 10,000 subkeys, each against the
// platform doing the same job directly. Everything happens below the run's scratch key
// (HKCU\Software\TQBaseBench-<pid>).
#include "../harness/Benchmark.h"
#include "../harness/Context.h"

#include <TQBase.h>

#include <string>
#include <vector>

namespace bench {
namespace {

constexpr int kBranches = 100;
constexpr int kLeavesPerBranch = 99;   // 100 + 100 * 99 = 10,000 keys below the root

// An open key, closed at the end of its scope.
class OpenKey
{
public:
    // RegCreateKeyExW opens the key if it exists and creates it otherwise. On failure the
    // constructor throws, so the destructor never runs.
    OpenKey(HKEY root, const std::wstring& path)
    {
        LONG status = RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                      &m_key, nullptr);
        Expect(status == ERROR_SUCCESS, "cannot create a benchmark key");
    }
    ~OpenKey() { RegCloseKey(m_key); }
    // Copying is deleted so that each handle is closed exactly once.
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY Get() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

std::wstring Numbered(const wchar_t* stem, int n) { return stem + std::to_wstring(n); }

class DeleteTreeFixture : public Fixture
{
public:
    DeleteTreeFixture() : m_path(Here().key->Inside(L"Tree")) {}
    ~DeleteTreeFixture() override { Here().key->Remove(m_path); }

    void Prepare(Side) override
    {
        // Runs before every repetition, because each run deletes the whole tree. Every leaf is
        // created and closed within its own loop step, so only the root and one branch stay open
        // at a time.
        OpenKey root(HKEY_CURRENT_USER, m_path);
        for (int b = 0; b < kBranches; ++b) {
            OpenKey branch(root.Get(), Numbered(L"Branch", b));
            for (int l = 0; l < kLeavesPerBranch; ++l)
                OpenKey leaf(branch.Get(), Numbered(L"Leaf", l));
        }
    }

    void Run(Side side) override
    {
        if (side == Side::Ours) {
            CString path(m_path.c_str());
            m_status = TQRegDeleteTreeW(HKEY_CURRENT_USER, path);
        } else {
            // Given a subkey, the platform's function deletes that key too.
            m_status = static_cast<unsigned long>(RegDeleteTreeW(HKEY_CURRENT_USER, m_path.c_str()));
        }
    }

    void Verify(Side side) override
    {
        // Each side's status is checked first, so a nonzero code is reported even if the tree
        // happens to be gone.
        Expect(m_status == ERROR_SUCCESS, std::string(side == Side::Ours ? "ours" : "baseline") +
                                              " reported " + std::to_string(m_status));
        Expect(!KeyExists(HKEY_CURRENT_USER, m_path), "the tree is still there");
    }

private:
    std::wstring m_path;
    unsigned long m_status = 0;
};

class SubKeysFixture : public Fixture
{
public:
    // Builds 100 * (99 + 1) = 10,000 subkeys once in the constructor. Listing does not change
    // them, so every repetition reuses the same key.
    SubKeysFixture() : m_path(Here().key->Inside(L"Wide"))
    {
        OpenKey root(HKEY_CURRENT_USER, m_path);
        for (int i = 0; i < kBranches * (kLeavesPerBranch + 1); ++i)
            OpenKey child(root.Get(), Numbered(L"Subkey number ", i));
    }
    ~SubKeysFixture() override { Here().key->Remove(m_path); }

    void Run(Side side) override
    {
        if (side == Side::Ours) {
            CStringArray names;
            std::wstring path = m_path;
            // The function gets a modifiable buffer from a copy, so m_path itself is never passed.
            TQRegGetSubKeysW(HKEY_CURRENT_USER, &path[0], names);
            m_count = static_cast<size_t>(names.GetSize());
        } else {
            std::vector<std::wstring> names;
            HKEY key = nullptr;
            if (RegOpenKeyExW(HKEY_CURRENT_USER, m_path.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
                wchar_t name[1024];
                // The loop stops at the first status other than success, which includes the end of
                // the list.
                for (DWORD index = 0;; ++index) {
                    // Reset on every round, because RegEnumKeyExW replaces it with the length of
                    // the name it returned, without the terminator. That length is then used to
                    // build the string.
                    DWORD capacity = 1024;
                    if (RegEnumKeyExW(key, index, name, &capacity, nullptr, nullptr, nullptr,
                                      nullptr) != ERROR_SUCCESS)
                        break;
                    names.emplace_back(name, capacity);
                }
                RegCloseKey(key);
            }
            m_count = names.size();
        }
    }

    void Verify(Side) override
    {
        Expect(m_count == kBranches * (kLeavesPerBranch + 1),
               "listed " + std::to_string(m_count) + " subkeys");
    }

private:
    std::wstring m_path;
    size_t m_count = 0;
};

// No warm-up count is set, so the default applies. Registrar adds this entry to the registry
// during static initialisation.
Registrar deleteTree([] {
    BenchmarkInfo info;
    info.name = "TQRegDeleteTreeW, 10,000 keys";
    info.baseline = "RegDeleteTreeW on an identical tree (100 keys of 99 subkeys each)";
    info.target = 1.5;
    info.repetitions = 7;
    info.make = [] { return std::make_unique<DeleteTreeFixture>(); };
    return info;
}());

Registrar subKeys([] {
    BenchmarkInfo info;
    info.name = "TQRegGetSubKeysW, 10,000 subkeys";
    info.baseline = "RegOpenKeyExW + RegEnumKeyExW loop into a std::vector<std::wstring>";
    info.target = 1.2;
    info.repetitions = 11;
    info.make = [] { return std::make_unique<SubKeysFixture>(); };
    return info;
}());

}  // namespace
}  // namespace bench
