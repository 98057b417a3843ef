// The sample host: a console framework program that links TQBase.dll and shows what it
// does: text conversion in both directions, and, with --box [flags] [text], the skinned
// message box (it waits for an answer, so use it on a display someone can see).
#include <TQBase.h>

#include <cstdio>
#include <cwchar>
#include <memory>

namespace {
class CDemoApp : public CWinApp
{
public:
    CDemoApp() : CWinApp(L"TQBase demo") {}
};
CDemoApp theApp;

void PrintBytes(const char* bytes, int length)
{
    for (int i = 0; i < length; ++i)
        std::printf("%02X ", static_cast<unsigned char>(bytes[i]));
}

// Wide text as ASCII, with everything else as \uXXXX, so any console shows it.
void PrintWide(const wchar_t* text, int length)
{
    for (int i = 0; i + 1 < length; ++i) {
        if (text[i] >= 0x20 && text[i] < 0x7F)
            std::printf("%c", static_cast<char>(text[i]));
        else
            std::printf("\\u%04X", static_cast<unsigned>(text[i]));
    }
}

// Converts to the OEM code page and the bytes back from the ANSI code page; a null text
// goes through both directions as null.
void ShowConversion(const char* label, const wchar_t* text)
{
    int oemLength = 0;
    std::unique_ptr<char[]> oem(WCharToChar(const_cast<wchar_t*>(text), oemLength));
    int wideLength = 0;
    std::unique_ptr<wchar_t[]> back(CharToWChar(text ? oem.get() : nullptr, wideLength));
    std::printf("%-18s WCharToChar: length %d, bytes ", label, oemLength);
    PrintBytes(oem.get(), oemLength);
    std::printf("\n%-18s CharToWChar: length %d, text \"", "", wideLength);
    PrintWide(back.get(), wideLength);
    std::printf("\"\n");
}
}  // namespace

int wmain(int argc, wchar_t** argv)
{
    AfxWinInit(GetModuleHandleW(nullptr), nullptr, GetCommandLineW(), SW_SHOWNORMAL);
    if (argc > 1 && wcscmp(argv[1], L"--box") == 0) {
        unsigned flags = argc > 2 ? static_cast<unsigned>(wcstoul(argv[2], nullptr, 0)) : 4;
        const wchar_t* text = argc > 3 ? argv[3] : L"Do you want to keep these settings?";
        unsigned result = MyMessageBox(text, flags);
        std::printf("MyMessageBox(flags 0x%X) returned %d\n", flags, static_cast<int>(result));
        return 0;
    }
    std::printf("TQBase sample host. ANSI code page %u, OEM code page %u\n\n", GetACP(), GetOEMCP());
    ShowConversion("empty text", L"");
    ShowConversion("abc", L"abc");
    ShowConversion("accented letters", L"caf\u00E9 na\u00EFve");
    ShowConversion("euro sign", L"\u20AC 5");
    ShowConversion("two ideographs", L"\u4E2D\u6587");
    ShowConversion("null source", nullptr);
    return 0;
}
