// SPDX-License-Identifier: MIT
#include "RegistryTreeMaker.h"

namespace {

constexpr int kMaxDepth = 6;
constexpr int kMaxChildren = 5;

const wchar_t* const kWords[] = {L"Alpha", L"beta", L"Key with spaces", L"dotted.name.", L".leading",
                                 L"Gr\u00FC\u00DFe", L"\u0416\u0443\u043A", L"\u4E2D\u6587", L"x", L"SymbolicLinkValue"};

}  // namespace

// The word is drawn from kWords by its element count, and a number from Below(100) is appended, so
// every word ends in at least one digit and is at least two characters long.
std::wstring RegistryTreeMaker::KeyName(const std::vector<std::wstring>& siblings)
{
    std::wstring word = kWords[m_rng.Below(static_cast<int>(sizeof kWords / sizeof kWords[0]))];
    word += std::to_wstring(m_rng.Below(100));
    switch (m_rng.Below(9)) {
    case 0: return std::wstring(1, L'\0') + word;                 // leading NUL
    // Because every word has at least two characters, the NUL always lands after the first two.
    case 1: return word.substr(0, 2) + std::wstring(1, L'\0') + word.substr(2);   // inner NUL
    case 2: return word + std::wstring(1, L'\0');                 // trailing NUL
    case 3: {                                                     // the longest key name
        std::wstring longest = word;
        // The word is padded with random lowercase letters until it has 255 characters; the substr
        // then caps the result at exactly 255.
        while (longest.size() < 255)
            longest += static_cast<wchar_t>(L'a' + m_rng.Below(26));
        return longest.substr(0, 255);
    }
    // Every character of a sibling's name has its case flipped; before any sibling exists, the
    // plain word is returned instead.
    case 4:                                                       // a sibling's name in other case
        if (!siblings.empty()) {
            std::wstring other = m_rng.Pick(siblings);
            for (wchar_t& c : other)
                c = iswupper(c) ? towlower(c) : towupper(c);
            return other;
        }
        return word;
    // The length argument is needed because the constructor taking only a pointer would stop at
    // the first NUL and yield an empty string; cases 1 to 3 of ValueName rely on the same
    // constructor.
    case 5: return std::wstring(L"\0\0", 2) + word;              // only NULs before the name
    default: return word;
    }
}

std::wstring RegistryTreeMaker::ValueName()
{
    switch (m_rng.Below(8)) {
    // An empty name sets the key's default value.
    case 0: return std::wstring();   // the default value
    case 1: return std::wstring(L"\0hidden", 7);
    case 2: return std::wstring(L"in\0ner", 6);
    case 3: return std::wstring(L"trail\0", 6);
    // This name equals the part of case 2 before its NUL, so the two differ only in what follows
    // the NUL.
    case 4: return L"in";
    case 5: return std::wstring(255, L'v');
    case 6: return L"Value with spaces.and.dots";
    default: return L"v" + std::to_wstring(m_rng.Below(20));
    }
}

void RegistryTreeMaker::AddValues(HKEY key, MadeTree& made, bool isRoot)
{
    int count = m_rng.Below(4);
    for (int i = 0; i < count; ++i) {
        std::wstring name = ValueName();
        // Up to 23 random bytes whatever the type, so string types may get data with no
        // terminator.
        std::vector<unsigned char> data(static_cast<size_t>(m_rng.Below(24)));
        for (unsigned char& byte : data)
            byte = static_cast<unsigned char>(m_rng.Below(256));
        const DWORD types[] = {REG_DWORD, REG_SZ, REG_BINARY, REG_MULTI_SZ, REG_NONE};
        DWORD type = types[m_rng.Below(5)];
        // A DWORD needs exactly four bytes: shorter data is padded with zero bytes and longer data
        // is cut.
        if (type == REG_DWORD)
            data.resize(4);
        // A rejected set is skipped and not counted.
        if (native::SetValue(key, name, type, data.data(), static_cast<DWORD>(data.size())) != ERROR_SUCCESS)
            continue;
        ++made.values;
        if (isRoot) {
            // Only root names are kept, and a name drawn twice is pushed twice even though the
            // second set overwrites the first.
            made.valueNames.push_back(name);
            made.rootHasDefault = made.rootHasDefault || name.empty();
        }
    }
}

void RegistryTreeMaker::FillLevel(HKEY key, int depth, int& budget, MadeTree& made)
{
    if (depth >= kMaxDepth)
        return;
    int children = m_rng.Below(kMaxChildren + 1);
    std::vector<std::wstring> names;
    // `budget` is shared by reference through the whole recursion, so the tree as a whole never
    // exceeds it, and each level stops drawing children once it reaches zero.
    for (int i = 0; i < children && budget > 0; ++i) {
        std::wstring name = KeyName(names);
        native::NativeKey child;
        // A child that cannot be created costs no budget and is left out of `names`.
        if (native::CreateChild(key, name, child) != ERROR_SUCCESS)
            continue;
        --budget;
        ++made.keys;
        names.push_back(name);
        made.kernelNames.push_back(native::KernelName(child.Get()));
        AddValues(child.Get(), made, false);
        // Deeper levels grow less often, so trees of all shapes come up.
        if (m_rng.Chance(70 - depth * 8))
            FillLevel(child.Get(), depth + 1, budget, made);
    }
}

MadeTree RegistryTreeMaker::Fill(HKEY root, int budget)
{
    MadeTree made;
    // The root goes in first, so kernelNames[0] is always the root.
    made.kernelNames.push_back(native::KernelName(root));
    AddValues(root, made, true);
    FillLevel(root, 1, budget, made);
    return made;
}

void RegistryTreeMaker::AddLinks(MadeTree& made, const std::vector<std::wstring>& targets, int count)
{
    // A copy is needed because push_back below can reallocate made.kernelNames and leave `place`
    // dangling; it also keeps links made in this call from being picked as places.
    const std::vector<std::wstring> places = made.kernelNames;
    for (int i = 0; i < count; ++i) {
        const std::wstring& place = m_rng.Pick(places);
        // A dangling target replaces the last path component, so a place ending in X\A becomes
        // X\NoSuchKey42 when Below gives 42.
        std::wstring target = m_rng.Chance(15) ? place.substr(0, place.rfind(L'\\')) + L"\\NoSuchKey" +
                                                     std::to_wstring(m_rng.Below(1000))
                                               : m_rng.Pick(targets);
        // The place is opened by its kernel name relative to nothing: the native open takes
        // the full name.
        native::NativeKey parent;
        if (native::OpenChildItself(nullptr, place, parent) != ERROR_SUCCESS)
            continue;
        native::NativeKey link;
        // The link name is random, so it can clash with an existing child; that failure is skipped
        // and not counted.
        if (native::CreateLinkChild(parent.Get(), L"Link" + std::to_wstring(m_rng.Below(1000)), target, link) !=
            ERROR_SUCCESS)
            continue;
        ++made.links;
        made.kernelNames.push_back(native::KernelName(link.Get()));
    }
}
