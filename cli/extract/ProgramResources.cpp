// SPDX-License-Identifier: MIT
#include "ProgramResources.h"

#include "ErrorText.h"

#include <windows.h>

namespace extract {
namespace {

// Owns the handle from a data-file load, so no code in the file runs. The handle is null when the
// load fails. Copying is deleted so that FreeLibrary runs once for each load that succeeded.
class DataModule
{
public:
    explicit DataModule(const std::wstring& path)
        : m_module(LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
    {
    }
    ~DataModule()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;
    HMODULE get() const { return m_module; }

private:
    HMODULE m_module;
};

// A resource name as the enumeration hands it over: a number or a string.
struct Name
{
    bool isNumber;
    WORD number;
    std::wstring text;

    // IS_INTRESOURCE holds when the pointer's high bits are zero, so the low word is the number. A
    // string name is copied into text, so the Name keeps it after the enumeration callback has
    // returned.
    explicit Name(LPCWSTR name)
        : isNumber(IS_INTRESOURCE(name)), number(isNumber ? static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)) : 0),
          text(isNumber ? L"" : name)
    {
    }
    // Rebuilds the pointer form that EnumResourceLanguagesW and FindResourceExW take. For a string
    // name it points into this Name's own text.
    LPCWSTR get() const { return isNumber ? MAKEINTRESOURCEW(number) : text.c_str(); }
    // Gives the part after the kind in a reference: "102" for a numbered resource, the name itself
    // for a named one.
    std::wstring Shown() const { return isNumber ? std::to_wstring(number) : text; }
};

struct Listing
{
    std::vector<Name> names;
};

// Returning TRUE keeps the enumeration going, so every name of the type is collected before any of
// them is read.
BOOL CALLBACK OnName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR context)
{
    reinterpret_cast<Listing*>(context)->names.emplace_back(name);
    return TRUE;
}

BOOL CALLBACK OnLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR context)
{
    reinterpret_cast<std::vector<WORD>*>(context)->push_back(language);
    return TRUE;
}

// Gives an empty view when the resource is not found or cannot be loaded. Each template reader
// then reports the empty input as a cut template, which becomes a warning rather than a failure of
// the whole file.
std::string_view Bytes(HMODULE module, HRSRC resource)
{
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return std::string_view(static_cast<const char*>(data), SizeofResource(module, resource));
}

}  // namespace

bool ReadProgramTexts(const std::wstring& path, std::vector<ProgramText>& texts, std::vector<std::wstring>& warnings,
                      std::wstring& error)
{
    DataModule module(path);
    if (!module.get()) {
        error = L"cannot load " + path + L" as a program: " + cli::ErrorText(GetLastError());
        return false;
    }
    struct Kind
    {
        LPCWSTR type;
        const wchar_t* name;
    } const kinds[] = {{RT_DIALOG, L"dialog"}, {RT_MENU, L"menu"}, {RT_STRING, L"string"}};
    // The kinds run in this order, so a program's dialog texts come before its menu texts, and
    // those before its string tables.
    for (const Kind& kind : kinds) {
        Listing listing;
        // A program without resources of the type answers ERROR_RESOURCE_TYPE_NOT_FOUND.
        EnumResourceNamesW(module.get(), kind.type, OnName, reinterpret_cast<LONG_PTR>(&listing));
        for (const Name& name : listing.names) {
            std::vector<WORD> languages;
            EnumResourceLanguagesW(module.get(), kind.type, name.get(), OnLanguage,
                                   reinterpret_cast<LONG_PTR>(&languages));
            // Each language copy is read on its own, so a resource present in two languages gives
            // its texts twice, both under the same reference.
            for (const WORD language : languages) {
                const std::string_view bytes =
                    Bytes(module.get(), FindResourceExW(module.get(), kind.type, name.get(), language));
                const std::wstring where = std::wstring(kind.name) + L"-" + name.Shown();
                TemplateRead read;
                // For a string table the resource's number is its block id, which ReadStringBlock
                // needs to work out each string's id; a block named by a string passes 0.
                if (kind.type == RT_DIALOG)
                    read = ReadDialogTemplate(bytes);
                else if (kind.type == RT_MENU)
                    read = ReadMenuTemplate(bytes);
                else
                    read = ReadStringBlock(bytes, name.isNumber ? name.number : 0);
                if (!read.error.empty()) {
                    // Each byte of the message becomes one wchar_t, which leaves the ASCII
                    // messages of the template readers unchanged.
                    std::wstring message(read.error.begin(), read.error.end());
                    warnings.push_back(path + L": " + where + L" (language " + std::to_wstring(language) + L"): " +
                                       message);
                }
                for (TemplateText& text : read.texts)
                    texts.push_back({std::move(text), where});
            }
        }
    }
    return true;
}

}  // namespace extract
