// SPDX-License-Identifier: MIT
// A host built against the installed package. It has no main of its own: the framework's
// start-up library enters through its application object, whose InitInstance checks a
// few exports that need no window and turns the outcome into the exit code (0 when every
// check passes).
#include <TQBase.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {
constexpr int kMessageBoxTemplate = 7002;

class CConsumerApp : public CWinApp
{
public:
    CConsumerApp() : CWinApp(L"TQBase consumer") {}

    BOOL InitInstance() override
    {
        m_started = true;
        RunChecks();
        return FALSE;   // no window and no message loop: go straight to ExitInstance
    }

    int ExitInstance() override
    {
        std::printf("consumer (%d-bit): %d checks, %d failed\n", static_cast<int>(sizeof(void*) * 8),
                    m_checks, m_failures);
        return m_started && m_checks > 0 && m_failures == 0 ? 0 : 1;
    }

private:
    void Check(bool ok, const char* what)
    {
        ++m_checks;
        if (!ok)
            ++m_failures;
        std::printf("  %-58s %s\n", what, ok ? "ok" : "FAILED");
    }

    void RunChecks()
    {
        Check(AfxGetApp() == this && m_hInstance == GetModuleHandleW(nullptr),
              "the framework started the application object");

        int narrowLength = 0;
        std::unique_ptr<char[]> narrow(WCharToChar(const_cast<wchar_t*>(L"abc"), narrowLength));
        Check(narrowLength == 4 && narrow && std::strcmp(narrow.get(), "abc") == 0,
              "WCharToChar converts text, terminator counted");

        int wideLength = 0;
        std::unique_ptr<wchar_t[]> wide(CharToWChar(const_cast<char*>("xyz"), wideLength));
        Check(wideLength == 4 && wide && wcscmp(wide.get(), L"xyz") == 0,
              "CharToWChar converts text, terminator counted");

        int nullLength = -1;
        std::unique_ptr<char[]> none(WCharToChar(nullptr, nullLength));
        Check(nullLength == 0, "WCharToChar of a null text has length 0");

        // A CString handed across the boundary: the program's own file exists.
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        Check(IsFileExist(CString(self)) == 1, "IsFileExist finds the program's own file");
        Check(IsFileExist(CString(self) + L".missing") == 0, "IsFileExist misses a file that is not there");

        // At load the library joined the host's resource search: its dialog template is
        // found in TQBase.dll, as the host has none of that number.
        HINSTANCE hFound = AfxFindResourceHandle(MAKEINTRESOURCEW(kMessageBoxTemplate), RT_DIALOG);
        Check(hFound != nullptr && hFound == GetModuleHandleW(L"TQBase.dll"),
              "the library's resources are found through the host");
    }

    bool m_started = false;
    int m_checks = 0;
    int m_failures = 0;
};

CConsumerApp theApp;
}  // namespace
