// SPDX-License-Identifier: MIT
// CString: the operations that the library and its hosts rely on.
#include <afx.h>
#include <gtest/gtest.h>

namespace {

TEST(CStringTest, ExtractionClampsOutOfRangeCounts)
{
    // Six characters. Negative counts give empty results, a negative start is taken as 0, and
    // counts past the end are cut at the end.
    const CString s(L"abcdef");
    struct Case { CString got; const wchar_t* expected; };
    // All results are built from the constant s, so the cases also show that extraction leaves the
    // source unchanged.
    const Case cases[] = {
        {s.Left(2), L"ab"},       {s.Left(-1), L""},       {s.Left(99), L"abcdef"},
        {s.Mid(2), L"cdef"},      {s.Mid(2, 3), L"cde"},   {s.Mid(-5, 2), L"ab"},
        {s.Mid(4, 99), L"ef"},    {s.Mid(99), L""},        {s.Mid(1, -3), L""},
        {s.Right(2), L"ef"},      {s.Right(-2), L""},      {s.Right(99), L"abcdef"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, c.got);
}

TEST(CStringTest, FindsCharactersAndSubstrings)
{
    const CString s(L"a.b.c\\d");
    EXPECT_EQ(1, s.Find(L'.'));
    // Starting at index 2 skips the dot at 1; a start past the end gives -1.
    EXPECT_EQ(3, s.Find(L'.', 2));
    EXPECT_EQ(-1, s.Find(L'.', 99));
    EXPECT_EQ(-1, s.Find(L'x'));
    EXPECT_EQ(2, s.Find(L"b.c"));
    EXPECT_EQ(-1, s.Find(L"b.c", 3));
    // In "a.b.c\d" the backslash is at index 5; FindOneOf finds the dot at 1 first.
    EXPECT_EQ(5, s.ReverseFind(L'\\'));
    EXPECT_EQ(-1, s.ReverseFind(L'/'));
    EXPECT_EQ(1, s.FindOneOf(L"\\."));
}

TEST(CStringTest, ComparesExactlyOrWithoutCase)
{
    CString s(L"Dictionary_MainID");
    EXPECT_NE(0, s.Compare(L"DICTIONARY_MAINID"));
    EXPECT_EQ(0, s.CompareNoCase(L"DICTIONARY_MAINID"));
    EXPECT_LT(CString(L"a").Compare(L"b"), 0);
    EXPECT_TRUE(s == L"Dictionary_MainID");
    EXPECT_TRUE(CString(L"x") != CString(L"X"));
    EXPECT_TRUE(CString() == L"");
}

TEST(CStringTest, TrimsWhiteSpaceAsIswspaceSees)
{
    // The leading run is space, tab, CR, LF, VT, FF and space; a Trim with no argument removes all
    // of them.
    CString s(L" \t\r\n\v\f 1 = abc \r\n");
    EXPECT_STREQ(L"1 = abc", CString(s).Trim());
    EXPECT_STREQ(L"1 = abc \r\n", CString(s).TrimLeft());
    EXPECT_STREQ(L" \t\r\n\v\f 1 = abc", CString(s).TrimRight());
    // A character argument removes repeats of that character only; a string argument removes any
    // character of the set from both ends.
    EXPECT_STREQ(L"abc", CString(L"\\\\abc\\").Trim(L'\\'));
    EXPECT_STREQ(L"C:\\Lang", CString(L"C:\\Lang\\\\\\").TrimRight(L'\\'));
    EXPECT_STREQ(L"mid", CString(L"xyxmidyx").Trim(L"xy"));
    EXPECT_STREQ(L"", CString(L"   ").Trim());
}

TEST(CStringTest, ReplacesRemovesInsertsAndDeletes)
{
    CString s(L"a/b/c");
    // Replace returns the number of replacements; the new text may be longer, or empty, which
    // deletes each match.
    EXPECT_EQ(2, s.Replace(L'/', L'\\'));
    EXPECT_STREQ(L"a\\b\\c", s);
    EXPECT_EQ(2, s.Replace(L"\\", L"::"));
    EXPECT_STREQ(L"a::b::c", s);
    EXPECT_EQ(0, s.Replace(L"zz", L"y"));
    EXPECT_EQ(2, s.Replace(L"::", L""));
    EXPECT_STREQ(L"abc", s);
    EXPECT_EQ(1, s.Remove(L'b'));
    // Insert and Delete return the new length: "aXYc" is 4, then "ac" is 2.
    EXPECT_EQ(4, s.Insert(1, L"XY"));
    EXPECT_STREQ(L"aXYc", s);
    EXPECT_EQ(2, s.Delete(1, 2));
    EXPECT_STREQ(L"ac", s);
}

TEST(CStringTest, FormatsTheUsualConversions)
{
    CString s;
    // %5.1f pads 3.1 to five characters, and %I64d and %lld both take 64-bit values.
    s.Format(L"%s|%d|%c|%x|%04x|%5.1f|%I64d|%lld", L"wide", -42, L'Z', 255u, 10u, 3.14159,
             9876543210LL, -9876543210LL);
    EXPECT_STREQ(L"wide|-42|Z|ff|000a|  3.1|9876543210|-9876543210", s);
    s.AppendFormat(L"+%u", 7u);
    EXPECT_STREQ(L"wide|-42|Z|ff|000a|  3.1|9876543210|-9876543210+7", s);
    s.Format(L"%s", L"");
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, FormatTakesStringsAsArguments)
{
    const CString name(L"MainID");
    CString value(L"2052");
    CString s;
    // CString objects are passed directly for %s, as well as plain pointers.
    s.Format(L"%s=%s", name, value);
    EXPECT_STREQ(L"MainID=2052", s);
    // %-6s left-aligns "temp" in six characters.
    s.AppendFormat(L" [%-6s|%d|%s|%s]", CString(L"temp"), 7, L"literal", static_cast<LPCWSTR>(value));
    EXPECT_STREQ(L"MainID=2052 [temp  |7|literal|2052]", s);
    s.Format(L"no arguments, 100%%");
    EXPECT_STREQ(L"no arguments, 100%", s);
}

TEST(CStringTest, FormatsNarrowStringsAndLongResults)
{
    CString s;
    s.Format(L"%hs|%s", "narrow", L"wide");
    EXPECT_STREQ(L"narrow|wide", s);
    // 2000000 characters plus two brackets; the checks show the result is not cut to a fixed-size
    // buffer.
    const CString big(L'z', 2000000);
    s.Format(L"[%s]", big);
    ASSERT_EQ(2000002, s.GetLength());
    EXPECT_EQ(L'z', s[1999999]);
    EXPECT_EQ(L']', s[2000001]);
}

// The argument is the string's own text: formatting must read it before the buffer changes.
TEST(CStringTest, AppendFormatMayReadTheStringItself)
{
    struct Case
    {
        const char* name;
        CString text;
        int spare;        // room made in the buffer beforehand
        bool shared;      // a copy shares the buffer while formatting
    };
    // Three buffer situations: growth into a new block, room already spare, and a buffer shared
    // with a copy.
    const Case cases[] = {
        // Large enough for the heap to give its memory back to the system when freed.
        {"a long text whose buffer must grow", CString(L'x', 300000) + L"end", 0, false},
        {"a short text with room to spare", CString(L"abc"), 100, false},
        {"a text whose buffer is shared", CString(L"shared text"), 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString s = c.text;
        if (c.spare > 0) {
            // GetBuffer grows the capacity, and ReleaseBuffer puts the length back, so the text is
            // unchanged but has room.
            s.GetBuffer(s.GetLength() + c.spare);
            s.ReleaseBuffer(c.text.GetLength());
        }
        CString copy;
        if (c.shared)
            copy = s;
        // The argument points into s's own buffer, so formatting has to read it before that buffer
        // is reallocated or written; the second call passes s itself.
        s.AppendFormat(L" (%s)", static_cast<LPCWSTR>(s));
        EXPECT_STREQ(c.text + L" (" + c.text + L")", s);
        s.AppendFormat(L"<%s>", s);
        EXPECT_STREQ(c.text + L" (" + c.text + L")<" + c.text + L" (" + c.text + L")>", s);
    }
}

TEST(CStringTest, CopiesShareUntilOneIsChanged)
{
    CString a(L"shared");
    CString b = a;
    // A copy points at the same characters until one of them is written; += and SetAt each detach
    // the string being written.
    EXPECT_EQ(static_cast<const wchar_t*>(a), static_cast<const wchar_t*>(b));
    b += L"!";
    EXPECT_STREQ(L"shared", a);
    EXPECT_STREQ(L"shared!", b);
    CString c = a;
    c.SetAt(0, L'S');
    EXPECT_STREQ(L"shared", a);
    EXPECT_STREQ(L"Shared", c);
}

TEST(CStringTest, BufferAccessSetsTheLength)
{
    CString s(L"keep");
    CString copy = s;
    // GetBuffer on a shared string gives that string a buffer of its own, so the copy keeps
    // "keep". ReleaseBuffer with no argument measures up to the terminator, which gives 10.
    wchar_t* p = s.GetBuffer(260);
    wcscpy(p, L"C:\\Windows");
    s.ReleaseBuffer();
    EXPECT_EQ(10, s.GetLength());
    EXPECT_STREQ(L"C:\\Windows", s);
    EXPECT_STREQ(L"keep", copy);
    s.GetBuffer()[0] = L'D';
    // An explicit length cuts the text to "D:".
    s.ReleaseBuffer(2);
    EXPECT_STREQ(L"D:", s);
}

TEST(CStringTest, AppendsPiecesOfItself)
{
    CString s(L"abc");
    // Appending itself gives "abcabc", and Mid(2) leaves "cabc". The Append source points into s's
    // own buffer, so "ab" is read before the buffer changes.
    s += s;
    EXPECT_STREQ(L"abcabc", s);
    s = s.Mid(2);
    EXPECT_STREQ(L"cabc", s);
    s.Append(static_cast<const wchar_t*>(s) + 1, 2);
    EXPECT_STREQ(L"cabcab", s);
}

TEST(CStringTest, ConcatenatesAndEmpties)
{
    CString s = CString(L"a") + L"b" + L'c' + CString(L"d");
    EXPECT_STREQ(L"abcd", s);
    EXPECT_STREQ(L"xabcd", L'x' + s);
    EXPECT_STREQ(L"yabcd", L"y" + s);
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(0, s.GetLength());
    EXPECT_STREQ(L"", s);
}

TEST(CStringTest, IndexOutsideTheTextThrowsInvalidArgument)
{
    CString s(L"ab");
    try {
        // Index 2 is one past the end of "ab"; the thrown exception pointer has to be released
        // with Delete.
        s.GetAt(2);
        FAIL() << "no exception";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

TEST(CStringTest, FailedAllocationThrowsMemoryExceptionAndKeepsTheText)
{
    CString s(L"before");
    AfxTestFailAllocation(0);
    try {
        s += CString(L"this text needs a new buffer");
        FAIL() << "no exception";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    AfxTestFailAllocation(-1);
    // The failed append leaves the text as it was, and the string still works afterwards.
    EXPECT_STREQ(L"before", s);
    s += L" and after";
    EXPECT_STREQ(L"before and after", s);
}

TEST(CStringTest, AllocationFailureCanSkipSomeAllocationsFirst)
{
    AfxTestFailAllocation(2);
    CString a(L"first allocation");
    CString b(L"second allocation");
    EXPECT_THROW(CString(L"third allocation"), CMemoryException*);
    CString d(L"fourth is fine again");
    EXPECT_STREQ(L"fourth is fine again", d);
}

TEST(CStringTest, NarrowTextIsTakenInTheAnsiCodePage)
{
    EXPECT_STREQ(L"plain", CString("plain"));
    // A null narrow pointer gives an empty string.
    EXPECT_STREQ(L"", CString(static_cast<const char*>(nullptr)));
}

}  // namespace
