// SPDX-License-Identifier: MIT
// CString against std::wstring: copying and concatenating short and long texts.
//
// A run repeats the operation many times; the result of each is kept alive so that the
// compiler cannot drop it. Short texts are of 16 characters (past the in-place buffer of
// std::wstring, which holds 7 here: most interface texts do not fit in it); long ones of
// 1,000.
#include "../harness/Benchmark.h"

#include <afx.h>

#include <string>

namespace bench {
namespace {

constexpr int kOperations = 1000000;

std::wstring Text(size_t length, wchar_t first)
{
    std::wstring text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<wchar_t>(first + i % 26);
    return text;
}

// A copy, and optionally a change of its first character: a CString copy shares the
// buffer until then, so only the change makes it copy the characters. A copy alone is
// therefore a reference count against the baseline's copy of every character: not the
// same work, reported only. Copy-then-write is the row that counts.
class CopyFixture : public Fixture
{
public:
    CopyFixture(size_t length, bool write) : m_std(Text(length, L'a')), m_cstr(m_std.c_str()), m_write(write) {}

    void Run(Side side) override
    {
        if (side == Side::Ours) {
            for (int i = 0; i < kOperations; ++i) {
                CString copy(m_cstr);
                if (m_write)
                    copy.SetAt(0, L'x');
                KeepAlive(copy.GetString());
            }
        } else {
            for (int i = 0; i < kOperations; ++i) {
                std::wstring copy(m_std);
                if (m_write)
                    copy[0] = L'x';
                KeepAlive(copy.data());
            }
        }
    }

    void Verify(Side) override
    {
        CString copy(m_cstr);
        copy.SetAt(0, L'x');
        Expect(m_cstr[0] == L'a' && copy[0] == L'x', "a changed copy changed its original");
    }

private:
    std::wstring m_std;
    CString m_cstr;
    bool m_write;
};

class ConcatFixture : public Fixture
{
public:
    explicit ConcatFixture(size_t length)
        : m_left(Text(length / 2, L'a')), m_right(Text(length - length / 2, L'A')),
          m_cleft(m_left.c_str()), m_cright(m_right.c_str())
    {
    }

    void Run(Side side) override
    {
        if (side == Side::Ours) {
            for (int i = 0; i < kOperations; ++i) {
                CString joined = m_cleft + m_cright;
                KeepAlive(joined.GetString());
            }
        } else {
            // One allocation, as a careful caller writes it (operator+ of two lvalues
            // may allocate twice: a copy of the left one, then its growth).
            for (int i = 0; i < kOperations; ++i) {
                std::wstring joined;
                joined.reserve(m_left.size() + m_right.size());
                joined.append(m_left).append(m_right);
                KeepAlive(joined.data());
            }
        }
    }

    void Verify(Side) override
    {
        CString joined = m_cleft + m_cright;
        Expect(std::wstring(joined.GetString()) == m_left + m_right, "concatenation differs");
    }

private:
    std::wstring m_left, m_right;
    CString m_cleft, m_cright;
};

BenchmarkInfo StringCase(const char* name, const char* baseline, double target,
                         std::function<std::unique_ptr<Fixture>()> make)
{
    BenchmarkInfo info;
    info.name = name;
    info.baseline = baseline;
    info.target = target;
    info.operationsPerRun = kOperations;
    info.repetitions = 15;
    info.warmups = 2;
    info.make = std::move(make);
    return info;
}

// The copy rows: a shared buffer against a deep copy, different work (report only).
constexpr double kReportOnly = 0;
Registrar copyShort(StringCase("CString copy (shares the buffer: a reference count), 16 chars",
                               "std::wstring copy of the same text (copies every character: other work)",
                               kReportOnly, [] { return std::make_unique<CopyFixture>(16, false); }));
Registrar copyLong(StringCase("CString copy (shares the buffer: a reference count), 1,000 chars",
                              "std::wstring copy of the same text (copies every character: other work)",
                              kReportOnly, [] { return std::make_unique<CopyFixture>(1000, false); }));
Registrar writtenShort(StringCase("CString copy + write, 16 chars",
                                  "std::wstring copy of the same text + the same write", 1.3,
                                  [] { return std::make_unique<CopyFixture>(16, true); }));
Registrar writtenLong(StringCase("CString copy + write, 1,000 chars",
                                 "std::wstring copy of the same text + the same write", 1.3,
                                 [] { return std::make_unique<CopyFixture>(1000, true); }));
Registrar concatShort(StringCase("CString a + b, 8 + 8 chars",
                                 "std::wstring reserve + append of the same texts (one allocation)", 1.5,
                                 [] { return std::make_unique<ConcatFixture>(16); }));
Registrar concatLong(StringCase("CString a + b, 500 + 500 chars",
                                "std::wstring reserve + append of the same texts (one allocation)", 1.5,
                                [] { return std::make_unique<ConcatFixture>(1000); }));

}  // namespace
}  // namespace bench
