// SPDX-License-Identifier: MIT
// Points, sizes and rectangles; the GDI wrappers and CDC (ownership of handles, temporary
// wrappers, drawing into memory DCs); CMenu.
#include "TestApp.h"
#include "TestResources.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <thread>

// Readable failure messages for the value classes (found by argument-dependent lookup).
static void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
// Points print as (x, y) and sizes as [cx x cy], so a failure message shows which of the value
// classes differed.
static void PrintTo(const CPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
static void PrintTo(const CSize& s, std::ostream* os) { *os << "[" << s.cx << " x " << s.cy << "]"; }

namespace {

// RGB puts red in the low byte, so kRed is 0x0000FF. GetPixel results are compared with these
// values exactly.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// ---------------------------------------------------------------------------------------
// CPoint, CSize, CRect

struct RectCase
{
    const char* name;
    // Each lambda copies base before changing it, so base stays the same for every case.
    std::function<CRect()> compute;
    CRect expected;
};

TEST(CRectTest, ArithmeticGivesTheExpectedRectangles)
{
    // The base rectangle is 20 wide (30 - 10) and 40 high (60 - 20).
    const CRect base(10, 20, 30, 60);
    // InflateRect(2, 3) gives 10-2=8, 20-3=17, 30+2=32, 60+3=63. The four-argument form moves each
    // side by its own amount. The disjoint IntersectRect starts from (1,1,2,2) to show that the
    // result is overwritten with zeros. For the operators, base & (0,0,15,25) is (10,20,15,25),
    // and joining (0,0,1,1) gives (0,0,15,25). SetRect keeps an inverted rectangle as given.
    const RectCase cases[] = {
        {"OffsetRect(x, y)", [&] { CRect r = base; r.OffsetRect(3, -5); return r; }, {13, 15, 33, 55}},
        {"OffsetRect(POINT)", [&] { CRect r = base; r.OffsetRect(CPoint(-10, 1)); return r; }, {0, 21, 20, 61}},
        {"OffsetRect(SIZE)", [&] { CRect r = base; r.OffsetRect(CSize(1, 2)); return r; }, {11, 22, 31, 62}},
        {"InflateRect(x, y)", [&] { CRect r = base; r.InflateRect(2, 3); return r; }, {8, 17, 32, 63}},
        {"InflateRect(l, t, r, b)", [&] { CRect r = base; r.InflateRect(1, 2, 3, 4); return r; }, {9, 18, 33, 64}},
        {"DeflateRect(x, y)", [&] { CRect r = base; r.DeflateRect(2, 3); return r; }, {12, 23, 28, 57}},
        {"DeflateRect(l, t, r, b)", [&] { CRect r = base; r.DeflateRect(1, 2, 3, 4); return r; }, {11, 22, 27, 56}},
        {"NormalizeRect, both axes", [] { CRect r(30, 60, 10, 20); r.NormalizeRect(); return r; }, {10, 20, 30, 60}},
        {"NormalizeRect, one axis", [] { CRect r(10, 60, 30, 20); r.NormalizeRect(); return r; }, {10, 20, 30, 60}},
        {"IntersectRect, overlapping",
         [&] { CRect r; r.IntersectRect(base, CRect(25, 0, 100, 30)); return r; }, {25, 20, 30, 30}},
        {"IntersectRect, disjoint",
         [&] { CRect r(1, 1, 2, 2); r.IntersectRect(base, CRect(40, 0, 50, 10)); return r; }, {0, 0, 0, 0}},
        {"UnionRect", [&] { CRect r; r.UnionRect(base, CRect(0, 0, 5, 5)); return r; }, {0, 0, 30, 60}},
        {"UnionRect ignores an empty operand",
         [&] { CRect r; r.UnionRect(base, CRect(100, 100, 100, 200)); return r; }, {10, 20, 30, 60}},
        {"operator& and operator|",
         [&] { return (base & CRect(0, 0, 15, 25)) | CRect(0, 0, 1, 1); }, {0, 0, 15, 25}},
        {"MoveToXY keeps the size", [&] { CRect r = base; r.MoveToXY(-5, 7); return r; }, {-5, 7, 15, 47}},
        {"CRect(POINT, SIZE)", [] { return CRect(CPoint(1, 2), CSize(3, 4)); }, {1, 2, 4, 6}},
        {"CRect(POINT, POINT)", [] { return CRect(CPoint(1, 2), CPoint(3, 4)); }, {1, 2, 3, 4}},
        {"TopLeft and BottomRight write through",
         [&] { CRect r = base; r.TopLeft() = CPoint(0, 0); r.BottomRight().Offset(1, 1); return r; }, {0, 0, 31, 61}},
        {"a RECT* for the platform",
         [&] { CRect r = base; ::InflateRect(r, -1, -1); return r; }, {11, 21, 29, 59}},
        {"SetRect", [] { CRect r; r.SetRect(4, 3, 2, 1); return r; }, {4, 3, 2, 1}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT_EQ uses CRect's operator== and prints both sides with PrintTo when they differ.
        EXPECT_EQ(c.expected, c.compute());
    }
}

TEST(CRectTest, MeasuresAndTestsPointsAndEmptiness)
{
    const CRect r(10, 20, 30, 60);
    EXPECT_EQ(20, r.Width());
    EXPECT_EQ(40, r.Height());
    EXPECT_EQ(CSize(20, 40), r.Size());
    // CenterPoint is ((10+30)/2, (20+60)/2) = (20, 40).
    EXPECT_EQ(CPoint(20, 40), r.CenterPoint());
    EXPECT_EQ(CPoint(10, 20), r.TopLeft());
    EXPECT_EQ(CPoint(30, 60), r.BottomRight());

    // The left and top edges are inside, the right and bottom edges outside.
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    // (29, 59) is the last pixel inside; moving one step right (30) or down (60) leaves the
    // rectangle.
    EXPECT_TRUE(r.PtInRect(CPoint(29, 59)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 59)));
    EXPECT_FALSE(r.PtInRect(CPoint(29, 60)));

    EXPECT_FALSE(r.IsRectEmpty());
    EXPECT_FALSE(r.IsRectNull());
    // A rectangle is empty when its width or height is zero or negative, but it is null only when
    // all four coordinates are zero. (5,5,5,9) has zero width, and (9,5,4,9) has negative width.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
    EXPECT_TRUE(CRect(9, 5, 4, 9).IsRectEmpty());
    EXPECT_TRUE(CRect().IsRectNull());
    CRect cleared = r;
    cleared.SetRectEmpty();
    EXPECT_TRUE(cleared.IsRectNull());

    CRect result(1, 1, 2, 2);
    // On no overlap, IntersectRect returns FALSE and zeroes the result. The overlapping call
    // leaves a single pixel, (10,20,11,21).
    EXPECT_FALSE(result.IntersectRect(r, CRect(40, 0, 50, 10)));
    EXPECT_TRUE(result.IntersectRect(r, CRect(0, 0, 11, 21)));
    EXPECT_EQ(CRect(10, 20, 11, 21), result);
    EXPECT_TRUE(r.EqualRect(CRect(10, 20, 30, 60)));
    EXPECT_NE(r, CRect(10, 20, 30, 61));
}

TEST(CPointTest, PointAndSizeArithmetic)
{
    const CPoint p(3, 4);
    EXPECT_EQ(CPoint(4, 6), p + CSize(1, 2));
    EXPECT_EQ(CPoint(2, 2), p - CSize(1, 2));
    EXPECT_EQ(CPoint(4, 7), p + CPoint(1, 3));
    // A point minus a point gives a CSize: (3-1, 4-3) = (2, 1).
    EXPECT_EQ(CSize(2, 1), p - CPoint(1, 3));
    EXPECT_EQ(CPoint(-3, -4), -p);
    CPoint moved = p;
    moved.Offset(-3, -4);
    EXPECT_EQ(CPoint(), moved);
    POINT raw = {5, 6};
    // A CPoint can be built straight from a raw POINT.
    EXPECT_EQ(CPoint(5, 6), CPoint(raw));
    EXPECT_NE(CPoint(5, 6), CPoint(6, 5));
    EXPECT_NE(CSize(1, 2), CSize(2, 1));
    EXPECT_EQ(CSize(3, 5), CSize(1, 2) + CSize(2, 3));
}

// ---------------------------------------------------------------------------------------
// Helpers for the GDI tests

bool GdiAlive(HANDLE h) { return ::GetObjectType(h) != 0; }

// Puts the framework's resource handle back when the test ends.
class ResourceHandleScope
{
public:
    // The handle is captured at construction and written back in the destructor, so a case that
    // redirects it with AfxSetResourceHandle does not affect the next case or test.
    ResourceHandleScope() : m_saved(AfxGetResourceHandle()) {}
    ~ResourceHandleScope() { AfxSetResourceHandle(m_saved); }
private:
    HINSTANCE m_saved;
};

// Links the test program into the chain of extension libraries for a while, as an
// extension library's start-up does for itself.
class ProgramInExtensionChain
{
public:
    ProgramInExtensionChain()
    {
        AfxInitExtensionModule(m_state, GetModuleHandleW(nullptr));
        // The pointer is not kept. The destructor's AfxTermExtensionModule is relied on to unlink
        // this module's library object from the chain.
        new CDynLinkLibrary(m_state);
    }
    ~ProgramInExtensionChain() { AfxTermExtensionModule(m_state); }
private:
    // The module state starts zeroed before AfxInitExtensionModule fills it.
    AFX_EXTENSION_MODULE m_state{};
};

// A memory DC with a screen-compatible bitmap selected, as double-buffered painting makes.
struct MemoryCanvas
{
    CDC dc;
    CBitmap bitmap;
    // This holds the DC's original bitmap so that the destructor can select it back. Members are
    // destroyed in reverse order, so the bitmap is deleted before the DC, and by then it is no
    // longer selected.
    CBitmap* pOldBitmap = nullptr;

    MemoryCanvas(int cx, int cy)
    {
        // The screen DC is borrowed only as the pattern for both creations and released straight
        // away. The bitmap must match the screen, not the new memory DC, whose default bitmap is
        // monochrome.
        HDC hScreen = ::GetDC(nullptr);
        dc.CreateCompatibleDC(CDC::FromHandle(hScreen));
        bitmap.CreateCompatibleBitmap(CDC::FromHandle(hScreen), cx, cy);
        ::ReleaseDC(nullptr, hScreen);
        // SelectObject gives nullptr if it fails, and Ready() reports that.
        pOldBitmap = dc.SelectObject(&bitmap);
    }
    ~MemoryCanvas()
    {
        // If selection failed there is nothing to restore.
        if (pOldBitmap != nullptr)
            dc.SelectObject(pOldBitmap);
    }
    // Tests assert Ready() first, so a failed setup shows as one failure rather than many pixel
    // mismatches.
    bool Ready() const { return dc.m_hDC != nullptr && bitmap.m_hObject != nullptr && pOldBitmap != nullptr; }
};

struct PixelCase
{
    int x, y;
    COLORREF expected;
};

// Each pixel is read with GetPixel and compared exactly; the trace names its coordinates.
void ExpectPixels(CDC& dc, std::initializer_list<PixelCase> cases)
{
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel (" << c.x << ", " << c.y << ")");
        EXPECT_EQ(c.expected, dc.GetPixel(c.x, c.y));
    }
}

// ---------------------------------------------------------------------------------------
// CBitmap::LoadBitmap and the resource search

struct LoadCase
{
    const char* name;
    bool hostResourcesElsewhere;   // the resource handle is a module without the bitmap
    bool programInChain;           // the test program is linked as an extension library
    // The resource ID that LoadBitmap is asked for.
    UINT nID;
    // Whether the load is expected to succeed.
    bool found;
};

TEST(CBitmapTest, LoadBitmapFindsTheBitmapThroughTheResourceSearch)
{
    // The third case points the resource handle at a module without the bitmap but links the
    // program into the chain, so the bitmap can only be found by searching the chain. The fourth
    // case does the same without the chain and must fail.
    const LoadCase cases[] = {
        {"the host's own resources", false, false, IDB_TEST_BITMAP, true},
        {"an ID that nobody has", false, false, IDB_MISSING_BITMAP, false},
        {"an extension library of the chain", true, true, IDB_TEST_BITMAP, true},
        {"neither the host nor the chain", true, false, IDB_TEST_BITMAP, false},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // restore is declared inside the loop body, so the handle is put back after each case,
        // including after continue or a failed ASSERT.
        ResourceHandleScope restore;
        if (c.hostResourcesElsewhere) {
            HMODULE hFramework = GetModuleHandleW(L"tqafx.dll");   // has no bitmaps
            ASSERT_NE(nullptr, hFramework);
            AfxSetResourceHandle(hFramework);
        }
        // link is declared after restore, so it is destroyed first: the program leaves the chain
        // before the resource handle is restored.
        std::unique_ptr<ProgramInExtensionChain> link;
        if (c.programInChain)
            link = std::make_unique<ProgramInExtensionChain>();

        CBitmap bitmap;
        BOOL loaded = bitmap.LoadBitmap(c.nID);
        EXPECT_EQ(c.found, loaded != FALSE);
        if (!c.found) {
            // A failed load leaves the wrapper without a handle.
            EXPECT_EQ(nullptr, bitmap.GetSafeHandle());
            continue;
        }
        BITMAP info{};
        // GetBitmap returns the number of bytes it wrote, which is sizeof(BITMAP) on success.
        ASSERT_EQ(static_cast<int>(sizeof(info)), bitmap.GetBitmap(&info));
        EXPECT_EQ(8, info.bmWidth);
        EXPECT_EQ(4, info.bmHeight);

        CDC dc;
        // A memory DC made with nullptr matches the screen; selecting the bitmap into it lets
        // GetPixel read it.
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CBitmap* pOld = dc.SelectObject(&bitmap);
        ASSERT_NE(nullptr, pOld);
        // These are edge pixels of each colour area the test expects in the 8 x 4 bitmap.
        ExpectPixels(dc, {{0, 0, kGreen}, {1, 0, kRed}, {3, 3, kRed}, {4, 0, kBlue}, {7, 3, kBlue}});
        // The DC's original bitmap is selected back, so the loaded bitmap is no longer selected
        // when it is destroyed.
        dc.SelectObject(pOld);
    }
}

// ---------------------------------------------------------------------------------------
// CDC drawing

TEST(CDCTest, FillSolidRectPaintsTheRectangleAndKeepsTheFillAsBackground)
{
    MemoryCanvas canvas(16, 16);
    ASSERT_TRUE(canvas.Ready());
    // The white background makes untouched pixels easy to tell apart from painted ones.
    canvas.dc.FillSolidRect(CRect(0, 0, 16, 16), kWhite);
    const COLORREF fill = RGB(12, 34, 56);
    // The four-number form takes x, y, width and height. Here x runs from 2 to 5 and y from 3 to
    // 7, so (5, 7) is the last pixel inside, and (6, 3), (2, 8) and (1, 3) are just outside.
    canvas.dc.FillSolidRect(2, 3, 4, 5, fill);
    ExpectPixels(canvas.dc, {{2, 3, fill}, {5, 7, fill}, {6, 3, kWhite}, {2, 8, kWhite}, {1, 3, kWhite}});
    EXPECT_EQ(fill, canvas.dc.GetBkColor());

    CBrush brush(RGB(200, 0, 100));
    ASSERT_NE(nullptr, brush.GetSafeHandle());
    // FillRect excludes the right and bottom edges, so (12, 12) stays white.
    canvas.dc.FillRect(CRect(10, 10, 12, 12), &brush);
    ExpectPixels(canvas.dc, {{10, 10, RGB(200, 0, 100)}, {11, 11, RGB(200, 0, 100)}, {12, 12, kWhite}});
}

TEST(CDCTest, BitBltAndStretchBltCopyPixels)
{
    MemoryCanvas source(2, 2), target(8, 8);
    ASSERT_TRUE(source.Ready());
    ASSERT_TRUE(target.Ready());
    source.dc.SetPixel(0, 0, kRed);
    source.dc.SetPixel(1, 0, kGreen);
    source.dc.SetPixel(0, 1, kBlue);
    source.dc.SetPixel(1, 1, kYellow);
    target.dc.FillSolidRect(0, 0, 8, 8, kWhite);

    // COLORONCOLOR drops or repeats pixels instead of blending them, so the stretched colours stay
    // exact.
    target.dc.SetStretchBltMode(COLORONCOLOR);
    // Scaling 2 x 2 to 4 x 4 turns each source pixel into a 2 x 2 block: red at x 0..1, y 0..1;
    // green at x 2..3, y 0..1; blue at x 0..1, y 2..3; and yellow at x 2..3, y 2..3.
    ASSERT_TRUE(target.dc.StretchBlt(0, 0, 4, 4, &source.dc, 0, 0, 2, 2, SRCCOPY));
    // BitBlt copies at 1:1, so the four colours land on the pixels (6..7, 6..7).
    ASSERT_TRUE(target.dc.BitBlt(6, 6, 2, 2, &source.dc, 0, 0, SRCCOPY));
    ExpectPixels(target.dc, {{0, 0, kRed}, {1, 1, kRed}, {2, 0, kGreen}, {3, 1, kGreen},
                             {0, 2, kBlue}, {1, 3, kBlue}, {3, 3, kYellow}, {4, 4, kWhite},
                             {6, 6, kRed}, {7, 6, kGreen}, {6, 7, kBlue}, {7, 7, kYellow}, {5, 5, kWhite}});
}

TEST(CDCTest, SelectObjectGivesThePreviousObjectOfTheSameClass)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));

    // A new memory DC holds a 1 x 1 monochrome bitmap, which no wrapper of ours owns.
    CBitmap bitmap;
    // A 4 x 4, 1-bit bitmap matches the monochrome memory DC, so it can be selected into it.
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 1, nullptr));
    // The default bitmap has no owner, so the CBitmap returned here comes from the handle map, not
    // from any object of the test.
    CBitmap* pDefaultBitmap = dc.SelectObject(&bitmap);
    ASSERT_NE(nullptr, pDefaultBitmap);
    EXPECT_TRUE(pDefaultBitmap->IsKindOf(RUNTIME_CLASS(CBitmap)));
    BITMAP info{};
    // A width of 1 confirms that the wrapper stands for the DC's default 1 x 1 bitmap.
    pDefaultBitmap->GetBitmap(&info);
    EXPECT_EQ(1, info.bmWidth);
    EXPECT_EQ(bitmap.m_hObject, ::GetCurrentObject(dc, OBJ_BITMAP));
    // Restoring gives back the object that owns the bitmap we selected.
    EXPECT_EQ(&bitmap, dc.SelectObject(pDefaultBitmap));
    EXPECT_EQ(pDefaultBitmap->m_hObject, ::GetCurrentObject(dc, OBJ_BITMAP));

    CBrush brush(RGB(1, 2, 3));
    CBrush* pOldBrush = dc.SelectObject(&brush);
    ASSERT_NE(nullptr, pOldBrush);
    EXPECT_TRUE(pOldBrush->IsKindOf(RUNTIME_CLASS(CBrush)));
    // A new DC starts with the white stock brush and, as checked below, the black stock pen.
    EXPECT_EQ(::GetStockObject(WHITE_BRUSH), pOldBrush->m_hObject);
    // A stock selection gives the owner of what it replaced, too.
    EXPECT_EQ(static_cast<CGdiObject*>(&brush), dc.SelectStockObject(NULL_BRUSH));
    EXPECT_EQ(::GetStockObject(NULL_BRUSH), ::GetCurrentObject(dc, OBJ_BRUSH));
    dc.SelectObject(pOldBrush);
    EXPECT_EQ(::GetStockObject(WHITE_BRUSH), ::GetCurrentObject(dc, OBJ_BRUSH));

    CPen pen(PS_SOLID, 2, kRed);
    CPen* pOldPen = dc.SelectObject(&pen);
    ASSERT_NE(nullptr, pOldPen);
    EXPECT_EQ(::GetStockObject(BLACK_PEN), pOldPen->m_hObject);
    EXPECT_EQ(&pen, dc.SelectObject(pOldPen));

    LOGFONTW lf{};
    // A negative lfHeight asks for a character height of 12, not a cell height.
    lf.lfHeight = -12;
    wcscpy(lf.lfFaceName, L"Tahoma");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    // No stock object is checked for the default font, so its handle is recorded before the new
    // font is selected.
    HGDIOBJ hDefaultFont = ::GetCurrentObject(dc, OBJ_FONT);
    CFont* pOldFont = dc.SelectObject(&font);
    ASSERT_NE(nullptr, pOldFont);
    EXPECT_EQ(hDefaultFont, pOldFont->m_hObject);
    EXPECT_EQ(&font, dc.SelectObject(pOldFont));

    // SaveDC and RestoreDC bring the selection back.
    int saved = dc.SaveDC();
    ASSERT_NE(0, saved);
    // This brush is selected after SaveDC, so RestoreDC with the saved index must undo it.
    dc.SelectObject(&brush);
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(::GetStockObject(WHITE_BRUSH), ::GetCurrentObject(dc, OBJ_BRUSH));
}

TEST(CRgnTest, DifferenceRemovesAPixelAndClipsPainting)
{
    CRgn square, pixel, difference, uncreated;
    ASSERT_TRUE(square.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(pixel.CreateRectRgnIndirect(CRect(4, 4, 5, 5)));
    // difference is created empty so that CombineRgn has a region to write into. uncreated has no
    // handle, so its CombineRgn returns ERROR.
    ASSERT_TRUE(difference.CreateRectRgn(0, 0, 0, 0));
    // A 10 x 10 square with one pixel removed cannot be a single rectangle, so the result is
    // COMPLEXREGION.
    EXPECT_EQ(COMPLEXREGION, difference.CombineRgn(&square, &pixel, RGN_DIFF));
    EXPECT_EQ(ERROR, uncreated.CombineRgn(&square, &pixel, RGN_DIFF));

    EXPECT_FALSE(difference.PtInRegion(4, 4));
    EXPECT_TRUE(difference.PtInRegion(3, 4));
    EXPECT_TRUE(difference.PtInRegion(CPoint(5, 5)));
    // CombineRgn writes only to its target, so the square still holds the pixel.
    EXPECT_TRUE(square.PtInRegion(4, 4));
    CRect box;
    // The hole lies inside the square, so the bounding box is still the whole square.
    EXPECT_EQ(COMPLEXREGION, difference.GetRgnBox(&box));
    EXPECT_EQ(CRect(0, 0, 10, 10), box);

    MemoryCanvas canvas(10, 10);
    ASSERT_TRUE(canvas.Ready());
    canvas.dc.FillSolidRect(0, 0, 10, 10, kWhite);
    // Selecting a region sets the clip region and returns the region's type, not a pointer.
    EXPECT_EQ(COMPLEXREGION, canvas.dc.SelectObject(&difference));
    CRect clip;
    canvas.dc.GetClipBox(&clip);
    EXPECT_EQ(CRect(0, 0, 10, 10), clip);
    // The black fill is clipped, so the removed pixel (4, 4) keeps its white.
    canvas.dc.FillSolidRect(0, 0, 10, 10, kBlack);
    ExpectPixels(canvas.dc, {{4, 4, kWhite}, {3, 4, kBlack}, {5, 5, kBlack}});
}

TEST(CDCTest, TextIsMeasuredAndDrawn)
{
    MemoryCanvas canvas(200, 40);
    ASSERT_TRUE(canvas.Ready());
    canvas.dc.FillSolidRect(0, 0, 200, 40, kWhite);
    // The font is selected before measuring, so the extents and the drawing below use the same
    // font.
    canvas.dc.SelectStockObject(DEFAULT_GUI_FONT);
    CSize one = canvas.dc.GetTextExtent(L"MMMM", 4);
    CSize two = canvas.dc.GetTextExtent(CString(L"MMMMMMMM"));
    EXPECT_GT(one.cx, 0);
    // The test relies on "MM" pairs adding no kerning, so eight M's measure exactly twice four.
    EXPECT_EQ(2 * one.cx, two.cx);
    EXPECT_EQ(one.cy, two.cy);

    // With a transparent background only glyph pixels change, so every pixel that is not white
    // counts as drawn.
    canvas.dc.SetBkMode(TRANSPARENT);
    EXPECT_EQ(TRANSPARENT, canvas.dc.GetBkMode());
    canvas.dc.SetTextColor(kBlack);
    CRect box(0, 0, 200, 40);
    EXPECT_GT(canvas.dc.DrawText(CString(L"MMMM"), box, DT_LEFT | DT_TOP | DT_SINGLELINE), 0);
    // Pixels inside the measured extent were painted, and none well beyond it (a glyph
    // may overhang its advance by a pixel or two).
    int painted = 0, beyond = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (canvas.dc.GetPixel(x, y) == kWhite)
                continue;
            // Worked example: if one.cx is 40, drawn pixels at x 0..39 count as painted, x 40..42
            // is tolerated overhang that counts toward neither total, and x of 43 or more counts
            // as beyond.
            if (x < one.cx && y < one.cy)
                ++painted;
            else if (x >= one.cx + 3 || y >= one.cy)
                ++beyond;
        }
    }
    EXPECT_GT(painted, 0);
    EXPECT_EQ(0, beyond);
}

// ---------------------------------------------------------------------------------------
// Handle maps and ownership

TEST(GdiHandleMapTest, FromHandleGivesOneTemporaryPerHandleOrTheOwner)
{
    // The bitmap has no wrapper at first and is deleted by hand at the end.
    HBITMAP raw = ::CreateBitmap(2, 2, 1, 1, nullptr);
    ASSERT_NE(nullptr, raw);
    // FromHandle makes a temporary wrapper and keeps it per handle, so a second call gives the
    // same pointer.
    CBitmap* pTemp = CBitmap::FromHandle(raw);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(raw, pTemp->m_hObject);
    EXPECT_EQ(pTemp, CBitmap::FromHandle(raw));
    EXPECT_EQ(nullptr, CBitmap::FromHandle(nullptr));

    {
        CBitmap owner;
        // After Attach, the permanent owner is found before the temporary.
        ASSERT_TRUE(owner.Attach(raw));
        EXPECT_EQ(&owner, CBitmap::FromHandle(raw));
        EXPECT_EQ(static_cast<CGdiObject*>(&owner), CGdiObject::FromHandle(raw));
        // Detach returns the handle without freeing it. FromHandle then falls back to the
        // temporary, which still exists.
        EXPECT_EQ(raw, owner.Detach());
    }
    EXPECT_EQ(pTemp, CBitmap::FromHandle(raw));

    {
        // Owned by a plain CGdiObject: CBitmap::FromHandle still gives a CBitmap.
        CGdiObject generic;
        ASSERT_TRUE(generic.Attach(raw));
        EXPECT_EQ(&generic, CGdiObject::FromHandle(raw));
        CBitmap* pTyped = CBitmap::FromHandle(raw);
        ASSERT_NE(nullptr, pTyped);
        EXPECT_TRUE(pTyped->IsKindOf(RUNTIME_CLASS(CBitmap)));
        EXPECT_EQ(raw, pTyped->m_hObject);
        // The Detach keeps generic's destructor from freeing raw.
        generic.Detach();
    }

    // A temporary whose handle a caller took away gets it back when found again.
    pTemp->Detach();
    // The temporary is now used again with m_hObject set back to raw.
    EXPECT_EQ(raw, CBitmap::FromHandle(raw)->m_hObject);

    HDC rawDC = ::CreateCompatibleDC(nullptr);
    ASSERT_NE(nullptr, rawDC);
    CDC* pTempDC = CDC::FromHandle(rawDC);
    ASSERT_NE(nullptr, pTempDC);
    EXPECT_EQ(rawDC, pTempDC->m_hDC);
    // A temporary DC uses the same handle for output and for attributes.
    EXPECT_EQ(rawDC, pTempDC->m_hAttribDC);
    EXPECT_EQ(pTempDC, CDC::FromHandle(rawDC));
    CDC ownedDC;
    ASSERT_TRUE(ownedDC.CreateCompatibleDC(nullptr));
    // A DC created through a wrapper is found through that wrapper.
    EXPECT_EQ(&ownedDC, CDC::FromHandle(ownedDC.m_hDC));

    // Deleting the temporaries frees none of their handles.
    AfxDeleteTempMaps();
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(raw));
    EXPECT_EQ(static_cast<DWORD>(OBJ_MEMDC), ::GetObjectType(rawDC));
    // The permanent entry for ownedDC outlives the removal of temporaries.
    EXPECT_EQ(&ownedDC, CDC::FromHandle(ownedDC.m_hDC));
    ::DeleteDC(rawDC);
    ::DeleteObject(raw);
}

TEST(GdiHandleMapTest, AThreadHasItsOwnTemporariesWhichFreeNothingWhenItEnds)
{
    HBRUSH raw = ::CreateSolidBrush(RGB(1, 2, 3));
    HMENU rawMenu = ::CreatePopupMenu();
    ASSERT_NE(nullptr, raw);
    ASSERT_NE(nullptr, rawMenu);
    CBrush* pMine = CBrush::FromHandle(raw);
    ASSERT_NE(nullptr, pMine);

    bool ownTemporary = false;
    std::thread worker([&] {
        // On this thread FromHandle uses the thread's own maps, so it must make a new temporary
        // rather than return pMine.
        CBrush* pTheirs = CBrush::FromHandle(raw);
        CMenu* pMenu = CMenu::FromHandle(rawMenu);
        // The result is written to a captured bool; join() makes the write visible before it is
        // read below.
        ownTemporary = pTheirs != nullptr && pTheirs != pMine && pTheirs->m_hObject == raw &&
                       pMenu != nullptr && pMenu->m_hMenu == rawMenu;
    });
    worker.join();

    EXPECT_TRUE(ownTemporary);
    // Both handles are still alive after the worker thread has ended.
    EXPECT_EQ(static_cast<DWORD>(OBJ_BRUSH), ::GetObjectType(raw));
    EXPECT_TRUE(::IsMenu(rawMenu));
    // The main thread's temporary is the same object as before.
    EXPECT_EQ(pMine, CBrush::FromHandle(raw));
    AfxDeleteTempMaps();
    ::DestroyMenu(rawMenu);
    ::DeleteObject(raw);
}

struct OwnerCase
{
    const char* name;
    // Makes a wrapper that owns a new handle, and gives the handle.
    std::function<std::unique_ptr<CObject>(HANDLE&)> make;
    // Takes the handle out of the wrapper, so destroying the wrapper leaves the handle alive.
    std::function<void(CObject*)> detach;
    // Checks in a type-specific way whether the handle still exists.
    std::function<bool(HANDLE)> alive;
    // Frees a detached handle once the check is done.
    std::function<void(HANDLE)> release;
};

// Builds a T, runs create on it, and sets h to the new m_hObject, or to nullptr if create fails,
// which the test asserts against. The result is returned as a CObject pointer so the table can
// treat every type alike.
template <class T>
std::unique_ptr<CObject> OwnGdi(HANDLE& h, const std::function<BOOL(T&)>& create)
{
    auto p = std::make_unique<T>();
    h = create(*p) ? p->m_hObject : nullptr;
    return p;
}

// Works for all five GDI cases because each of those wrappers derives from CGdiObject.
const auto kDetachGdi = [](CObject* p) { static_cast<CGdiObject*>(p)->Detach(); };
const auto kReleaseGdi = [](HANDLE h) { ::DeleteObject(h); };

TEST(GdiOwnershipTest, DestructorsFreeOwnedHandlesAndDetachedOnesSurvive)
{
    const OwnerCase cases[] = {
        {"CBitmap",
         [](HANDLE& h) { return OwnGdi<CBitmap>(h, [](CBitmap& o) { return o.CreateBitmap(2, 2, 1, 1, nullptr); }); },
         kDetachGdi, GdiAlive, kReleaseGdi},
        {"CBrush",
         [](HANDLE& h) { return OwnGdi<CBrush>(h, [](CBrush& o) { return o.CreateSolidBrush(kRed); }); },
         kDetachGdi, GdiAlive, kReleaseGdi},
        {"CPen",
         [](HANDLE& h) { return OwnGdi<CPen>(h, [](CPen& o) { return o.CreatePen(PS_DOT, 1, kBlue); }); },
         kDetachGdi, GdiAlive, kReleaseGdi},
        {"CFont",
         [](HANDLE& h) { return OwnGdi<CFont>(h, [](CFont& o) { return o.CreatePointFont(90, L"Tahoma"); }); },
         kDetachGdi, GdiAlive, kReleaseGdi},
        {"CRgn",
         [](HANDLE& h) { return OwnGdi<CRgn>(h, [](CRgn& o) { return o.CreateEllipticRgn(0, 0, 5, 5); }); },
         kDetachGdi, GdiAlive, kReleaseGdi},
        {"CDC",
         [](HANDLE& h) {
             // CDC and CMenu keep their handles in m_hDC and m_hMenu, not m_hObject, so they have
             // their own lambdas.
             auto p = std::make_unique<CDC>();
             h = p->CreateCompatibleDC(nullptr) ? p->m_hDC : nullptr;
             return std::unique_ptr<CObject>(std::move(p));
         },
         [](CObject* p) { static_cast<CDC*>(p)->Detach(); },
         [](HANDLE h) { return ::GetObjectType(h) == OBJ_MEMDC; },
         [](HANDLE h) { ::DeleteDC(static_cast<HDC>(h)); }},
        {"CMenu",
         [](HANDLE& h) {
             auto p = std::make_unique<CMenu>();
             h = p->CreatePopupMenu() ? p->m_hMenu : nullptr;
             return std::unique_ptr<CObject>(std::move(p));
         },
         [](CObject* p) { static_cast<CMenu*>(p)->Detach(); },
         [](HANDLE h) { return ::IsMenu(static_cast<HMENU>(h)) != FALSE; },
         [](HANDLE h) { ::DestroyMenu(static_cast<HMENU>(h)); }},
    };
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        HANDLE h = nullptr;
        std::unique_ptr<CObject> owner = c.make(h);
        ASSERT_NE(nullptr, h);
        ASSERT_TRUE(c.alive(h));
        // In the first round, destroying the owner must free the handle.
        owner.reset();
        EXPECT_FALSE(c.alive(h));

        // In the second round, the handle is detached first, so it must survive the owner and is
        // then released by hand.
        owner = c.make(h);
        ASSERT_NE(nullptr, h);
        c.detach(owner.get());
        owner.reset();
        EXPECT_TRUE(c.alive(h));
        c.release(h);
    }
}

TEST(GdiOwnershipTest, DeleteObjectFreesOnceAndASecondCreateIsRefused)
{
    CBrush brush;
    ASSERT_TRUE(brush.CreateSolidBrush(kRed));
    HGDIOBJ first = brush.m_hObject;
    // A create is refused while a handle is held, and m_hObject is left unchanged.
    EXPECT_FALSE(brush.CreateSolidBrush(kBlue));
    EXPECT_EQ(first, brush.m_hObject);
    // Attach is refused too; the log brush still shows red.
    EXPECT_FALSE(brush.Attach(::GetStockObject(BLACK_BRUSH)));
    LOGBRUSH lb{};
    brush.GetLogBrush(&lb);
    EXPECT_EQ(kRed, lb.lbColor);

    // DeleteObject frees the handle and clears m_hObject, so a second call has nothing to free and
    // returns FALSE.
    EXPECT_TRUE(brush.DeleteObject());
    EXPECT_FALSE(GdiAlive(first));
    EXPECT_EQ(nullptr, brush.m_hObject);
    EXPECT_FALSE(brush.DeleteObject());
    EXPECT_EQ(nullptr, CBrush::FromHandle(nullptr));
}

// ---------------------------------------------------------------------------------------
// CMenu

const UINT kOpen = 101, kExit = 102, kLong = 201, kChecked = 202;

// A menu bar: "&File" (Open, a separator, Exit) and "&Edit" (an item with a 600-character
// text, and "Checked", checked).
class MenuTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The text cycles through a to z: i = 0 gives 'a', 25 gives 'z' and 26 gives 'a' again.
        // Its 600 characters test reads of any length.
        for (int i = 0; i < 600; ++i)
            m_longText.AppendChar(static_cast<wchar_t>(L'a' + i % 26));

        ASSERT_TRUE(m_bar.CreateMenu());
        CMenu file, edit;
        ASSERT_TRUE(file.CreatePopupMenu());
        ASSERT_TRUE(file.AppendMenu(MF_STRING, kOpen, L"&Open"));
        ASSERT_TRUE(file.AppendMenu(MF_SEPARATOR));
        ASSERT_TRUE(file.AppendMenu(MF_STRING, kExit, L"E&xit"));
        ASSERT_TRUE(edit.CreatePopupMenu());
        ASSERT_TRUE(edit.AppendMenu(MF_STRING, kLong, m_longText));
        ASSERT_TRUE(edit.AppendMenu(MF_STRING | MF_CHECKED, kChecked, L"Checked"));
        // With MF_POPUP, the submenu handle goes in the ID argument.
        ASSERT_TRUE(m_bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.m_hMenu), L"&File"));
        m_hFile = file.Detach();   // the bar owns it now
        ASSERT_TRUE(m_bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(edit.m_hMenu), L"&Edit"));
        // The raw handles are kept so tests can check with IsMenu whether the pop-ups still exist.
        m_hEdit = edit.Detach();
    }

    // nFlags decides whether nItem is a command ID or a position.
    CString Text(const CMenu& menu, UINT nItem, UINT nFlags)
    {
        CString text;
        menu.GetMenuString(nItem, text, nFlags);
        return text;
    }

    // The bar is the only owner left, so destroying it takes both pop-ups with it.
    CMenu m_bar;
    HMENU m_hFile = nullptr;
    HMENU m_hEdit = nullptr;
    CString m_longText;
};

TEST_F(MenuTest, CountsItemsAndGivesIdsAndSubmenus)
{
    EXPECT_EQ(2u, m_bar.GetMenuItemCount());
    // An item that opens a pop-up has no command ID, so -1 is returned.
    EXPECT_EQ(static_cast<UINT>(-1), m_bar.GetMenuItemID(0));
    CMenu* pFile = m_bar.GetSubMenu(0);
    ASSERT_NE(nullptr, pFile);
    EXPECT_EQ(m_hFile, pFile->m_hMenu);
    // Asking for the same submenu twice gives the same temporary wrapper.
    EXPECT_EQ(pFile, m_bar.GetSubMenu(0));
    EXPECT_EQ(&m_bar, CMenu::FromHandle(m_bar.m_hMenu));

    EXPECT_EQ(3u, pFile->GetMenuItemCount());
    // A separator has ID 0, and a position past the end gives -1.
    const struct { int nPos; UINT id; } ids[] = {{0, kOpen}, {1, 0}, {2, kExit}, {3, static_cast<UINT>(-1)}};
    for (const auto& c : ids) {
        SCOPED_TRACE(testing::Message() << "position " << c.nPos);
        EXPECT_EQ(c.id, pFile->GetMenuItemID(c.nPos));
    }
    EXPECT_EQ(nullptr, pFile->GetSubMenu(0));
    EXPECT_EQ(nullptr, m_bar.GetSubMenu(5));

    CMenu empty;
    // A CMenu without a handle reports -1 items.
    EXPECT_EQ(static_cast<UINT>(-1), empty.GetMenuItemCount());

    // Temporaries never destroy their menu; the bar destroys its pop-ups with itself.
    AfxDeleteTempMaps();
    EXPECT_TRUE(::IsMenu(m_hFile));
    HMENU hBar = m_bar.m_hMenu;
    EXPECT_TRUE(m_bar.DestroyMenu());
    EXPECT_FALSE(::IsMenu(hBar));
    EXPECT_FALSE(::IsMenu(m_hFile));
    // The first DestroyMenu cleared the handle, so a second one fails.
    EXPECT_FALSE(m_bar.DestroyMenu());
}

TEST_F(MenuTest, ReadsTextsOfAnyLength)
{
    CString text = L"left over";
    // The CString form returns the full length, 600, and replaces the earlier contents.
    EXPECT_EQ(600, m_bar.GetMenuString(kLong, text, MF_BYCOMMAND));
    EXPECT_STREQ(m_longText, text);
    EXPECT_STREQ(L"&Edit", Text(m_bar, 1, MF_BYPOSITION));

    wchar_t buffer[4];
    // The buffer form copies at most 3 characters plus the terminator and returns the number
    // copied.
    EXPECT_EQ(3, m_bar.GetMenuString(0, buffer, 4, MF_BYPOSITION));
    EXPECT_STREQ(L"&Fi", buffer);

    text = L"left over";
    // An unknown ID returns 0 and empties the string.
    EXPECT_EQ(0, m_bar.GetMenuString(999, text, MF_BYCOMMAND));
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(MenuTest, ModifyMenuOnAPopUpKeepsItsSubmenu)
{
    const struct { const char* name; UINT_PTR nIDNewItem; const wchar_t* text; } cases[] = {
        {"the submenu passed again", reinterpret_cast<UINT_PTR>(m_hEdit), L"&Changed"},
        {"no submenu given", 0, L"C&hanged again"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Position 1 is the Edit pop-up. Each case either passes its handle again or passes 0.
        ASSERT_TRUE(m_bar.ModifyMenu(1, MF_BYPOSITION | MF_POPUP, c.nIDNewItem, c.text));
        EXPECT_STREQ(c.text, Text(m_bar, 1, MF_BYPOSITION));
        CMenu* pEdit = m_bar.GetSubMenu(1);
        ASSERT_NE(nullptr, pEdit);
        EXPECT_EQ(m_hEdit, pEdit->m_hMenu);
        EXPECT_TRUE(::IsMenu(m_hEdit));
        EXPECT_EQ(2u, pEdit->GetMenuItemCount());
        EXPECT_STREQ(L"Checked", Text(*pEdit, kChecked, MF_BYCOMMAND));
    }
    // Without a submenu, MF_POPUP on an ordinary item is refused.
    EXPECT_FALSE(m_bar.GetSubMenu(0)->ModifyMenu(0, MF_BYPOSITION | MF_POPUP, 0, L"x"));
}

TEST_F(MenuTest, ModifyMenuRewritesTheStateAndChecksAndEnablesGiveThePreviousState)
{
    CMenu* pEdit = m_bar.GetSubMenu(1);
    ASSERT_NE(nullptr, pEdit);
    EXPECT_TRUE(pEdit->GetMenuState(kChecked, MF_BYCOMMAND) & MF_CHECKED);

    // ModifyMenu sets the whole state anew, so leaving out MF_CHECKED clears the check.
    ASSERT_TRUE(pEdit->ModifyMenu(1, MF_BYPOSITION, kChecked, L"&Rewritten"));
    EXPECT_FALSE(pEdit->GetMenuState(kChecked, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(kChecked, pEdit->GetMenuItemID(1));
    EXPECT_STREQ(L"&Rewritten", Text(*pEdit, 1, MF_BYPOSITION));

    // kOpen lives in the File pop-up, yet the bar finds it because MF_BYCOMMAND searches submenus.
    // Each call returns the state before the change.
    EXPECT_EQ(static_cast<UINT>(MF_UNCHECKED), m_bar.CheckMenuItem(kOpen, MF_BYCOMMAND | MF_CHECKED));
    EXPECT_EQ(static_cast<UINT>(MF_CHECKED), m_bar.CheckMenuItem(kOpen, MF_BYCOMMAND | MF_UNCHECKED));
    EXPECT_EQ(static_cast<UINT>(MF_ENABLED), m_bar.EnableMenuItem(kExit, MF_BYCOMMAND | MF_GRAYED));
    EXPECT_TRUE(m_bar.GetMenuState(kExit, MF_BYCOMMAND) & MF_GRAYED);
    // An unknown item gives -1.
    EXPECT_EQ(static_cast<UINT>(-1), m_bar.CheckMenuItem(999, MF_BYCOMMAND | MF_CHECKED));
}

TEST_F(MenuTest, InsertRemoveAndDeleteItems)
{
    CMenu* pFile = m_bar.GetSubMenu(0);
    ASSERT_NE(nullptr, pFile);
    // Inserting at position 0 moves Open to position 1.
    ASSERT_TRUE(pFile->InsertMenu(0, MF_BYPOSITION | MF_STRING, 100, L"&New"));
    EXPECT_EQ(100u, pFile->GetMenuItemID(0));
    EXPECT_EQ(kOpen, pFile->GetMenuItemID(1));

    // RemoveMenu leaves the pop-up alive (ours to destroy); DeleteMenu destroys it.
    ASSERT_TRUE(m_bar.RemoveMenu(1, MF_BYPOSITION));
    EXPECT_TRUE(::IsMenu(m_hEdit));
    ::DestroyMenu(m_hEdit);
    // DeleteMenu destroys the File pop-up, which leaves the bar with no items.
    ASSERT_TRUE(m_bar.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_FALSE(::IsMenu(m_hFile));
    EXPECT_EQ(0u, m_bar.GetMenuItemCount());
}

TEST(CMenuTest, LoadMenuFindsTheMenuResource)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    EXPECT_EQ(1u, menu.GetMenuItemCount());
    CMenu* pFile = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, pFile);
    EXPECT_EQ(static_cast<UINT>(ID_TEST_EXIT), pFile->GetMenuItemID(2));
    CString text;
    pFile->GetMenuString(ID_TEST_OPEN, text, MF_BYCOMMAND);
    EXPECT_STREQ(L"&Open", text);
    // A failed second load leaves the first menu in place.
    EXPECT_FALSE(menu.LoadMenu(IDR_TEST_MENU));   // already holds one

    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(IDR_MISSING_MENU));
    // A failed load leaves the wrapper without a menu handle.
    EXPECT_EQ(nullptr, missing.m_hMenu);
}

}  // namespace
