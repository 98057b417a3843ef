// reg get|set|list|delete-tree: the library's TQReg family, which works in the native
// registry view (the 64-bit view when this 32-bit program runs under WOW64).
//
// The family has no call that names a value's type and no writer for REG_EXPAND_SZ, so
// this command asks the type, and writes expand_sz texts, through the platform itself,
// in the same view (KEY_WOW64_64KEY whenever IsWow64 says so). Everything else goes
// through the library.
#include <TQBase.h>

#include "Command.h"
#include "Console.h"
#include "ErrorText.h"

#include <cwctype>
#include <optional>

namespace cli {
namespace {

const wchar_t kHelp[] =
    L"usage: tqbase reg get <key> [<value name>]\n"
    L"       tqbase reg set <key> <value name> <type> <data>\n"
    L"       tqbase reg list <key>\n"
    L"       tqbase reg delete-tree <key>\n"
    L"\n"
    L"Registry access in the native view (the 64-bit view under WOW64).\n"
    L"\n"
    L"<key>         root and path, e.g. HKCU\\Software\\Example; roots: HKLM, HKCU, HKCR,\n"
    L"              HKU, HKCC or their long names (HKEY_LOCAL_MACHINE, ...)\n"
    L"<value name>  \"\" (or omitted for get) is the key's default value\n"
    L"<type>        sz, expand_sz, dword or binary\n"
    L"<data>        sz, expand_sz: the text; dword: 0 to 4294967295, decimal or 0x hex;\n"
    L"              binary: hex bytes, e.g. 01ff20 or \"01 ff 20\"\n"
    L"\n"
    L"get prints \"<type> <data>\": texts as they are (expand_sz expanded), dword in\n"
    L"decimal, binary and other types as hex bytes. list prints each subkey as\n"
    L"\"<name>\\\" and each value as \"<name> = <type> <data>\" (the default value as\n"
    L"\"(default)\"). set creates the key when it is missing. delete-tree deletes the key\n"
    L"with everything below it; it refuses a root key.\n";

struct KeyName
{
    HKEY root = nullptr;
    std::wstring path;  // below the root, without leading or trailing backslashes
    std::wstring text;  // as the user wrote it, for messages
};

std::wstring Upper(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

std::optional<KeyName> ParseKey(const std::wstring& text)
{
    const std::size_t slash = text.find(L'\\');
    const std::wstring rootName = Upper(text.substr(0, slash));
    struct Root { const wchar_t* shortName; const wchar_t* longName; HKEY key; };
    static const Root roots[] = {
        {L"HKLM", L"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
        {L"HKCU", L"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {L"HKCR", L"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
        {L"HKU", L"HKEY_USERS", HKEY_USERS},
        {L"HKCC", L"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
    };
    for (const Root& root : roots) {
        if (rootName != root.shortName && rootName != root.longName)
            continue;
        KeyName key;
        key.root = root.key;
        key.text = text;
        if (slash != std::wstring::npos)
            key.path = text.substr(slash + 1);
        while (!key.path.empty() && key.path.back() == L'\\')
            key.path.pop_back();
        while (!key.path.empty() && key.path.front() == L'\\')
            key.path.erase(0, 1);
        return key;
    }
    return std::nullopt;
}

// An open key in the library's view, for the two things the library cannot do.
class NativeKey
{
public:
    NativeKey(const KeyName& key, REGSAM access, bool create)
    {
        const REGSAM view = IsWow64() ? KEY_WOW64_64KEY : 0;
        m_status = create ? RegCreateKeyExW(key.root, key.path.c_str(), 0, nullptr, 0, access | view,
                                            nullptr, &m_key, nullptr)
                          : RegOpenKeyExW(key.root, key.path.c_str(), 0, access | view, &m_key);
        if (m_status != ERROR_SUCCESS)
            m_key = nullptr;
    }
    ~NativeKey()
    {
        if (m_key)
            RegCloseKey(m_key);
    }
    NativeKey(const NativeKey&) = delete;
    NativeKey& operator=(const NativeKey&) = delete;

    HKEY get() const { return m_key; }
    LONG status() const { return m_status; }

private:
    HKEY m_key = nullptr;
    LONG m_status = ERROR_SUCCESS;
};

const wchar_t* TypeName(DWORD type)
{
    switch (type) {
    case REG_NONE: return L"none";
    case REG_SZ: return L"sz";
    case REG_EXPAND_SZ: return L"expand_sz";
    case REG_BINARY: return L"binary";
    case REG_DWORD: return L"dword";
    case REG_DWORD_BIG_ENDIAN: return L"dword_big_endian";
    case REG_LINK: return L"link";
    case REG_MULTI_SZ: return L"multi_sz";
    case REG_QWORD: return L"qword";
    default: return nullptr;
    }
}

std::wstring Hex(const unsigned char* bytes, std::size_t count)
{
    static const wchar_t digits[] = L"0123456789abcdef";
    std::wstring text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            text += L' ';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

// "<type> <data>" of one value, or a failure reason in `error`.
bool DescribeValue(const KeyName& key, const std::wstring& name, std::wstring& line,
                   std::wstring& error)
{
    DWORD type = REG_NONE;
    DWORD size = 0;
    {
        NativeKey native(key, KEY_QUERY_VALUE, false);
        if (!native.get()) {
            error = L"cannot open " + key.text + L": " + ErrorText(native.status());
            return false;
        }
        const LONG status = RegQueryValueExW(native.get(), name.c_str(), nullptr, &type, nullptr, &size);
        if (status == ERROR_FILE_NOT_FOUND) {
            error = L"no value " + (name.empty() ? std::wstring(L"(default)") : L"\"" + name + L"\"") +
                    L" in " + key.text;
            return false;
        }
        if (status != ERROR_SUCCESS) {
            error = L"cannot read a value of " + key.text + L": " + ErrorText(status);
            return false;
        }
    }
    std::wstring path = key.path;
    std::wstring valueName = name;
    const wchar_t* typeName = TypeName(type);
    const std::wstring shownType = typeName ? typeName : L"type" + std::to_wstring(type);
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        CString text;
        if (!TQRegGetStringValueW(key.root, path.c_str(), valueName.c_str(), text)) {
            error = L"cannot read the text of that value (longer than 10240 bytes?)";
            return false;
        }
        line = shownType + L" " + static_cast<const wchar_t*>(text);
        return true;
    }
    if (type == REG_DWORD) {
        unsigned long value = 0;
        if (!TQRegGetDWORDValueW(key.root, path.data(), valueName.data(), &value)) {
            error = L"cannot read that dword value";
            return false;
        }
        line = shownType + L" " + std::to_wstring(value);
        return true;
    }
    // Binary and every other type: the bytes as stored. The library copies a value of any
    // type, answering true only for REG_BINARY.
    std::vector<unsigned char> bytes(size + 1);
    unsigned long length = static_cast<unsigned long>(bytes.size());
    const bool isBinary = TQRegGetBinValueW(key.root, path.data(), valueName.data(), bytes.data(), &length);
    if ((type == REG_BINARY && !isBinary) || length > bytes.size()) {
        error = L"cannot read the bytes of that value";
        return false;
    }
    line = shownType + (length ? L" " + Hex(bytes.data(), length) : std::wstring());
    return true;
}

int Get(const KeyName& key, const std::wstring& name)
{
    std::wstring line, error;
    if (!DescribeValue(key, name, line, error))
        return Fail(L"reg get: " + error);
    OutLine(line);
    return 0;
}

int List(const KeyName& key)
{
    std::wstring path = key.path;
    CStringArray subkeys, values;
    if (!TQRegGetSubKeysW(key.root, path.data(), subkeys))
        return Fail(L"reg list: cannot open " + key.text);
    TQRegGetValuesW(key.root, path.data(), values);
    std::wstring text;
    for (int i = 0; i < subkeys.GetSize(); ++i)
        text += std::wstring(static_cast<const wchar_t*>(subkeys[i])) + L"\\\n";
    for (int i = 0; i < values.GetSize(); ++i) {
        const std::wstring name = static_cast<const wchar_t*>(values[i]);
        std::wstring line, error;
        if (!DescribeValue(key, name, line, error))
            line = L"(" + error + L")";
        text += (name.empty() ? L"(default)" : name) + L" = " + line + L"\n";
    }
    Out(text);
    return 0;
}

std::optional<unsigned long> ParseDword(const std::wstring& text)
{
    std::size_t i = 0;
    unsigned base = 10;
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        base = 16;
        i = 2;
    }
    if (i >= text.size())
        return std::nullopt;
    unsigned long long value = 0;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        unsigned digit;
        if (c >= L'0' && c <= L'9') digit = c - L'0';
        else if (base == 16 && c >= L'a' && c <= L'f') digit = c - L'a' + 10;
        else if (base == 16 && c >= L'A' && c <= L'F') digit = c - L'A' + 10;
        else return std::nullopt;
        value = value * base + digit;
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return static_cast<unsigned long>(value);
}

// Hex digit pairs; spaces, commas and colons between bytes are allowed.
std::optional<std::vector<unsigned char>> ParseHex(const std::wstring& text)
{
    std::vector<unsigned char> bytes;
    int pending = -1;
    for (wchar_t c : text) {
        int digit;
        if (c >= L'0' && c <= L'9') digit = c - L'0';
        else if (c >= L'a' && c <= L'f') digit = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F') digit = c - L'A' + 10;
        else if ((c == L' ' || c == L',' || c == L':') && pending < 0) continue;
        else return std::nullopt;
        if (pending < 0) {
            pending = digit;
        } else {
            bytes.push_back(static_cast<unsigned char>(pending * 16 + digit));
            pending = -1;
        }
    }
    if (pending >= 0)
        return std::nullopt;
    return bytes;
}

int Set(const KeyName& key, const Arguments& args)
{
    std::wstring path = key.path;
    std::wstring name = args[0];
    const std::wstring& type = args[1];
    const std::wstring& data = args[2];
    unsigned long status;
    if (type == L"sz") {
        status = TQRegSetStringValueW(key.root, path.c_str(), name.c_str(), data.c_str());
    } else if (type == L"dword") {
        const auto value = ParseDword(data);
        if (!value)
            return BadArguments(L"reg set: \"" + data + L"\" is not a dword (0 to 4294967295, or 0x hex)",
                                L"reg");
        status = TQRegSetDWORDValueW(key.root, path.data(), name.data(), *value);
    } else if (type == L"binary") {
        auto bytes = ParseHex(data);
        if (!bytes)
            return BadArguments(L"reg set: \"" + data + L"\" is not hex bytes", L"reg");
        if (bytes->size() > 0x7FFFFFFF)
            return Fail(L"reg set: too many bytes");
        status = TQRegSetBinValueW(key.root, path.data(), name.data(), bytes->data(),
                                   static_cast<int>(bytes->size()));
    } else if (type == L"expand_sz") {
        NativeKey native(key, KEY_SET_VALUE, true);
        status = native.get() ? RegSetValueExW(native.get(), name.c_str(), 0, REG_EXPAND_SZ,
                                               reinterpret_cast<const BYTE*>(data.c_str()),
                                               static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)))
                              : native.status();
    } else {
        return BadArguments(L"reg set: unknown type \"" + type + L"\" (sz, expand_sz, dword, binary)",
                            L"reg");
    }
    if (status != ERROR_SUCCESS)
        return Fail(L"reg set: " + key.text + L": " + ErrorText(status));
    return 0;
}

int DeleteTree(const KeyName& key)
{
    if (key.path.empty())
        return BadArguments(L"reg delete-tree: refusing to delete a root key", L"reg");
    CString path(key.path.c_str());
    const unsigned long status = TQRegDeleteTreeW(key.root, path);
    if (status != ERROR_SUCCESS)
        return Fail(L"reg delete-tree: " + key.text + L": " + ErrorText(status));
    return 0;
}

int Run(const Arguments& args)
{
    if (args.empty())
        return BadArguments(L"reg: no action given (get, set, list, delete-tree)", L"reg");
    const std::wstring& action = args[0];
    struct Shape { const wchar_t* action; std::size_t least, most; };
    static const Shape shapes[] = {
        {L"get", 1, 2}, {L"set", 4, 4}, {L"list", 1, 1}, {L"delete-tree", 1, 1}};
    const Shape* shape = nullptr;
    for (const Shape& s : shapes)
        if (action == s.action)
            shape = &s;
    if (!shape)
        return BadArguments(L"reg: unknown action \"" + action + L"\" (get, set, list, delete-tree)",
                            L"reg");
    const std::size_t count = args.size() - 1;
    if (count < shape->least || count > shape->most)
        return BadArguments(L"reg " + action + L": wrong number of arguments", L"reg");
    const auto key = ParseKey(args[1]);
    if (!key)
        return BadArguments(L"reg " + action + L": \"" + args[1] +
                                L"\" does not begin with a root key (HKLM, HKCU, HKCR, HKU, HKCC)",
                            L"reg");
    if (action == L"get")
        return Get(*key, count == 2 ? args[2] : std::wstring());
    if (action == L"set")
        return Set(*key, Arguments(args.begin() + 2, args.end()));
    if (action == L"list")
        return List(*key);
    return DeleteTree(*key);
}

}  // namespace

const Command& RegistryCommand()
{
    static const Command command{L"reg", L"read, write, list and delete registry keys (native view)",
                                 kHelp, Run};
    return command;
}

}  // namespace cli
