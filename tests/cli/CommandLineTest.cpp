// SPDX-License-Identifier: MIT
// tqbase.exe as scripts run it: exit codes, one-line reasons, help, and the registry
// commands against the real registry (in a sandbox key).
#include "TqbaseProcess.h"

#include <RegistrySandbox.h>

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using Args = std::vector<std::wstring>;

// Substring test: an empty `part` is found in any text, so it always passes.
bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

// A failure: the given exit code, nothing on the output, one line on the error stream.
void ExpectOneLineFailure(const TqbaseRun& run, unsigned long exitCode, const std::wstring& reasonPart)
{
    EXPECT_EQ(run.exitCode, exitCode) << Describe(run);
    EXPECT_TRUE(run.out.empty()) << Describe(run);
    const auto lines = run.ErrLines();
    // ASSERT leaves only this helper when the count is not exactly one, so `lines[0]` below is
    // read only when it exists.
    ASSERT_EQ(lines.size(), 1u) << Describe(run);
    // `rfind(prefix, 0) == 0` is a starts-with test: the one line must open with the program's own
    // prefix.
    EXPECT_EQ(lines[0].rfind(L"tqbase: ", 0), 0u) << Describe(run);
    EXPECT_TRUE(Contains(lines[0], reasonPart)) << "expected \"" << Narrow(reasonPart) << "\"\n" << Describe(run);
}

// One call with bad arguments, and a part of the reason its single error line must contain.
struct BadCall
{
    Args args;
    const wchar_t* reason;
};

TEST(CommandLine, BadArgumentsExitWithTwoAndAOneLineReason)
{
    // A well-formed key that the test never creates; every call below is expected to stop with
    // exit code 2 on its arguments.
    const std::wstring key = L"HKCU\\Software\\TQBaseTest-never-created";
    const BadCall calls[] = {
        {{}, L"no command given; usage: tqbase [--json] <command> [arguments] (see: tqbase --help)"},
        {{L"frobnicate"}, L"unknown command \"frobnicate\""},
        {{L"reg"}, L"no action given"},
        {{L"reg", L"frob", key}, L"unknown action \"frob\""},
        {{L"reg", L"get"}, L"wrong number of arguments"},
        {{L"reg", L"get", L"HKXX\\Software"}, L"does not begin with a root key"},
        {{L"reg", L"set", key, L"v", L"qwordx", L"1"}, L"unknown type \"qwordx\""},
        {{L"reg", L"set", key, L"v", L"sz", L"a", L"b"}, L"wrong number of arguments"},
        {{L"reg", L"--frob", L"list", key}, L"unknown option \"--frob\""},
        {{L"reg", L"set", key, L"v", L"dword", L"4294967296"}, L"is not a dword"},
        {{L"reg", L"set", key, L"v", L"binary", L"abc"}, L"is not hex bytes"},
        {{L"reg", L"delete-tree", L"HKCU\\\\"}, L"refusing to delete a root key"},
        {{L"dict", L"check"}, L"give one folder"},
        {{L"dict", L"nonsense"}, L"unknown action"},
        {{L"dict", L"translate", L"folder"}, L"give a folder, a code"},
        {{L"dict", L"translate", L"folder", L"CODE", L"-1"}, L"is not a main id"},
    };
    for (const BadCall& call : calls) {
        // The trace shows only the argument count and the first argument.
        SCOPED_TRACE(testing::Message() << "arguments: " << call.args.size() << " first "
                                        << (call.args.empty() ? "" : Narrow(call.args[0])));
        // Exit code 2 is expected from every bad call.
        ExpectOneLineFailure(RunTqbase(call.args), 2, call.reason);
    }
}

TEST(CommandLine, LongAndOddArgumentsFailWithOneLine)
{
    // A 20,000-character key name is far beyond the registry's 255-character name limit, yet it is
    // a registry failure (exit 1, "cannot open"), not a bad argument (exit 2).
    const std::wstring longName(20000, L'a');
    ExpectOneLineFailure(RunTqbase({L"reg", L"get", L"HKCU\\Software\\TQBaseTest-absent\\" + longName}), 1,
                         L"cannot open");
    // The newline in the name comes back as a space, so the reason stays on one line.
    ExpectOneLineFailure(RunTqbase({L"service", L"status", L"two\nlines"}), 1, L"no service named \"two lines\"");
}

TEST(CommandLine, HelpOfEachCommandExitsWithZero)
{
    // Help asked at the top, after a command and after an action, with each help spelling.
    const Args calls[] = {{L"--help"}, {L"reg", L"--help"}, {L"reg", L"delete-tree", L"-h"},
                          {L"dict", L"translate", L"--help"}, {L"disk", L"--help"},
                          {L"version", L"--help"}, {L"service", L"toggle", L"--help"}};
    for (const Args& args : calls) {
        const TqbaseRun run = RunTqbase(args);
        EXPECT_EQ(run.exitCode, 0u) << Describe(run);
        EXPECT_TRUE(run.err.empty()) << Describe(run);
        EXPECT_TRUE(Contains(run.out, L"usage: tqbase")) << Describe(run);
        // Below a command, the usage must name it (e.g. "tqbase reg"); the top-level help must
        // list the exit codes instead.
        if (args.size() > 1)
            EXPECT_TRUE(Contains(run.out, L"tqbase " + args[0])) << Describe(run);
        else
            EXPECT_TRUE(Contains(run.out, L"exit codes")) << Describe(run);
    }
}

class RegistryCommand : public testing::Test
{
protected:
    // Builds a command-line key path by putting "HKCU\" before the sandbox's user path, handing
    // `sub` on to UserPath.
    std::wstring Key(const wchar_t* sub = nullptr) const
    {
        return L"HKCU\\" + std::wstring(static_cast<const wchar_t*>(m_sandbox.UserPath(sub)));
    }
    // A fixture member, so each test gets its own sandbox.
    RegistrySandbox m_sandbox;
};

TEST_F(RegistryCommand, SetsAndGetsEachValueType)
{
    struct Case
    {
        const wchar_t* type;
        const wchar_t* data;
        const wchar_t* shown;
    };
    // `shown` is get's output line, a type name then the data: hex 0x2A reads back as decimal 42,
    // and binary bytes come back in lowercase hex.
    const Case cases[] = {
        {L"sz", L"Gr\u00FC\u00DFe \u4E2D\u6587", L"sz Gr\u00FC\u00DFe \u4E2D\u6587"},
        {L"dword", L"0x2A", L"dword 42"},
        {L"binary", L"01 FF 20", L"binary 01 ff 20"},
    };
    for (const Case& c : cases) {
        // The value name is the type name, so each case writes its own value in the same key.
        const TqbaseRun set = RunTqbase({L"reg", L"set", Key(), c.type, c.type, c.data});
        EXPECT_EQ(set.exitCode, 0u) << Describe(set);
        const TqbaseRun get = RunTqbase({L"reg", L"get", Key(), c.type});
        EXPECT_EQ(get.exitCode, 0u) << Describe(get);
        EXPECT_EQ(get.out, std::wstring(c.shown) + L"\n") << Describe(get);
    }
    // expand_sz comes back expanded.
    ASSERT_EQ(RunTqbase({L"reg", L"set", Key(), L"path", L"expand_sz", L"%SystemRoot%\\x"}).exitCode, 0u);
    // Expanded means no "%" remains while the literal tail "\x" does.
    const TqbaseRun get = RunTqbase({L"reg", L"get", Key(), L"path"});
    EXPECT_EQ(get.exitCode, 0u) << Describe(get);
    EXPECT_EQ(get.out.rfind(L"expand_sz ", 0), 0u) << Describe(get);
    EXPECT_FALSE(Contains(get.out, L"%")) << Describe(get);
    EXPECT_TRUE(Contains(get.out, L"\\x\n")) << Describe(get);
}

TEST_F(RegistryCommand, ListsSubkeysAndValuesThenDeletesTheTree)
{
    // One set under Child\Grandchild must leave both keys in place, since the list below shows
    // Child.
    ASSERT_EQ(RunTqbase({L"reg", L"set", Key(L"Child\\Grandchild"), L"n", L"dword", L"7"}).exitCode, 0u);
    // An empty value name is the key's default value, which list shows as "(default)".
    ASSERT_EQ(RunTqbase({L"reg", L"set", Key(), L"", L"sz", L"default text"}).exitCode, 0u);

    const TqbaseRun list = RunTqbase({L"reg", L"list", Key()});
    EXPECT_EQ(list.exitCode, 0u) << Describe(list);
    // Only direct subkeys are listed, each with a trailing backslash and before the values;
    // Grandchild does not appear.
    EXPECT_EQ(list.out, L"Child\\\n(default) = sz default text\n") << Describe(list);

    const TqbaseRun remove = RunTqbase({L"reg", L"delete-tree", Key()});
    EXPECT_EQ(remove.exitCode, 0u) << Describe(remove);
    EXPECT_TRUE(remove.out.empty() && remove.err.empty()) << Describe(remove);

    // Gone: listing and deleting it again fail with a reason.
    ExpectOneLineFailure(RunTqbase({L"reg", L"list", Key()}), 1, L"cannot open");
    // The second delete fails and its reason carries the platform error number 2, file not found.
    ExpectOneLineFailure(RunTqbase({L"reg", L"delete-tree", Key()}), 1, L"(2)");
}

TEST_F(RegistryCommand, WorksInTheNativeViewUnderWow64)
{
    // HKLM\SOFTWARE is the one key that the 32- and 64-bit views keep apart. The command
    // reads types and writes expand_sz texts itself: both must use the library's view.
    const std::wstring path = static_cast<const wchar_t*>(m_sandbox.MachinePath());
    const std::wstring key = L"HKLM\\" + path;
    ASSERT_EQ(RunTqbase({L"reg", L"set", key, L"plain", L"sz", L"p"}).exitCode, 0u);
    ASSERT_EQ(RunTqbase({L"reg", L"set", key, L"expandable", L"expand_sz", L"e"}).exitCode, 0u);

    HKEY native = nullptr;
    // KEY_WOW64_64KEY opens the native 64-bit view, where the value must keep its REG_EXPAND_SZ
    // type.
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &native), ERROR_SUCCESS);
    DWORD type = 0;
    EXPECT_EQ(RegQueryValueExW(native, L"expandable", nullptr, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_EXPAND_SZ));
    RegCloseKey(native);
    HKEY redirected = nullptr;
    // In the 32-bit view the key must be absent, so the command wrote nothing through redirection.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WOW64_32KEY, &redirected),
              ERROR_FILE_NOT_FOUND);
    if (redirected)
        RegCloseKey(redirected);

    // List has to open the key in the same native view to find both values.
    const TqbaseRun list = RunTqbase({L"reg", L"list", key});
    EXPECT_EQ(list.exitCode, 0u) << Describe(list);
    // In the platform's enumeration order, which is not the order of writing here.
    EXPECT_TRUE(list.out == L"plain = sz p\nexpandable = expand_sz e\n" ||
                list.out == L"expandable = expand_sz e\nplain = sz p\n")
        << Describe(list);
}

TEST_F(RegistryCommand, ValueThatLooksLikeAnOptionIsWrittenAsItIs)
{
    // Each data and value name below once printed the help, exited with 0 and wrote nothing.
    for (const wchar_t* text : {L"-h", L"--help", L"/?", L"--json", L"--"}) {
        SCOPED_TRACE(Narrow(text));
        // The option-like text as data, which must be stored and printed back unchanged.
        const TqbaseRun set = RunTqbase({L"reg", L"set", Key(), L"Flag", L"sz", text});
        EXPECT_EQ(set.exitCode, 0u) << Describe(set);
        EXPECT_TRUE(set.out.empty()) << Describe(set);
        const TqbaseRun get = RunTqbase({L"reg", L"get", Key(), L"Flag"});
        EXPECT_EQ(get.out, L"sz " + std::wstring(text) + L"\n") << Describe(get);

        // The same text as a value name.
        const TqbaseRun named = RunTqbase({L"reg", L"set", Key(), text, L"dword", L"5"});
        EXPECT_EQ(named.exitCode, 0u) << Describe(named);
        EXPECT_EQ(RunTqbase({L"reg", L"get", Key(), text}).out, L"dword 5\n");
    }
    // "--" ends the options: a service named "-h" is asked about, not the help.
    const TqbaseRun service = RunTqbase({L"service", L"status", L"--", L"-h"});
    // Exit code 1: the lookup ran and found no such service.
    EXPECT_EQ(service.exitCode, 1u) << Describe(service);
    EXPECT_TRUE(Contains(service.err, L"no service named \"-h\"")) << Describe(service);
}

TEST_F(RegistryCommand, TextsOfAnyLengthReadBackInGetAndList)
{
    // 6,000 characters are 12,002 bytes, beyond the library's 10,240-byte reader.
    std::wstring text;
    // Letters a to z cycle, so any shift or truncation shows in the comparison.
    for (int i = 0; i < 6000; ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    // One CJK character far into the text checks that non-ASCII survives the long read.
    text[5000] = L'\u4E2D';
    ASSERT_EQ(RunTqbase({L"reg", L"set", Key(), L"long", L"sz", text}).exitCode, 0u);
    const TqbaseRun get = RunTqbase({L"reg", L"get", Key(), L"long"});
    EXPECT_EQ(get.exitCode, 0u) << Describe(get);
    // The failure message is cut to 300 characters so a mismatch does not print the whole text.
    EXPECT_TRUE(get.out == L"sz " + text + L"\n") << Describe(get).substr(0, 300);
    const TqbaseRun list = RunTqbase({L"reg", L"list", Key()});
    EXPECT_EQ(list.exitCode, 0u) << Describe(list).substr(0, 300);
    EXPECT_TRUE(list.out == L"long = sz " + text + L"\n") << Describe(list).substr(0, 300);
}

TEST_F(RegistryCommand, ListLinesCannotBeMisreadAndNewTypesRoundTrip)
{
    // A real subkey, which list shows as "Real\"; the fakes below must not be mistaken for one.
    ASSERT_EQ(RunTqbase({L"reg", L"set", Key(L"Real"), L"x", L"sz", L"y"}).exitCode, 0u);
    // A name containing " = " is quoted in the list so it cannot be read as the name/data
    // separator.
    ASSERT_EQ(RunTqbase({L"reg", L"set", Key(), L"a = b", L"sz", L"c"}).exitCode, 0u);
    // Full REG_ names are accepted as types; the newline and backslash in the data are escaped, so
    // the data cannot pass for a "Sub\" line.
    ASSERT_EQ(RunTqbase({L"reg", L"set", Key(), L"fake", L"REG_SZ", L"line\nSub\\"}).exitCode, 0u);
    // All 64 bits set reads back as 18446744073709551615, the largest qword.
    ASSERT_EQ(RunTqbase({L"reg", L"set", Key(), L"big", L"REG_QWORD", L"0xFFFFFFFFFFFFFFFF"}).exitCode, 0u);
    // multi_sz takes each remaining argument as one text, and list shows each quoted.
    ASSERT_EQ(RunTqbase({L"reg", L"set", Key(), L"list", L"multi_sz", L"one", L"two words"}).exitCode, 0u);
    const TqbaseRun list = RunTqbase({L"reg", L"list", Key()});
    EXPECT_EQ(list.exitCode, 0u) << Describe(list);
    const std::wstring expectedLines[] = {L"Real\\", L"\"a = b\" = sz c", L"fake = sz \"line\\nSub\\\\\"",
                                          L"big = qword 18446744073709551615", L"list = multi_sz \"one\" \"two words\""};
    std::size_t lines = 0;
    // Counting newlines: exactly 5 means every entry, even the one holding a newline, takes one
    // line.
    for (std::size_t at = 0; (at = list.out.find(L'\n', at)) != std::wstring::npos; ++at)
        ++lines;
    EXPECT_EQ(lines, 5u) << Describe(list);
    for (const std::wstring& line : expectedLines)
        EXPECT_TRUE(Contains(L"\n" + list.out, L"\n" + line + L"\n")) << Narrow(line) << "\n" << Describe(list);

    // An empty text in a multi_sz would end the list early: refused.
    ExpectOneLineFailure(RunTqbase({L"reg", L"set", Key(), L"m", L"multi_sz", L"a", L"", L"b"}), 2, L"empty text");
}

TEST_F(RegistryCommand, MissingValueFailsWithAReason)
{
    // A value is written first so the key exists and the failure is about the value, not the key.
    ASSERT_EQ(RunTqbase({L"reg", L"set", Key(), L"present", L"sz", L"x"}).exitCode, 0u);
    ExpectOneLineFailure(RunTqbase({L"reg", L"get", Key(), L"absent"}), 1, L"no value \"absent\"");
}

}  // namespace
