// SPDX-License-Identifier: MIT
// Tests for the skinned message box layout arithmetic.

#include "ui/MessageBoxGeometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace tqbase {
namespace ui {

// Readable failure messages.
void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", "
        << r.bottom << ")";
}
// GoogleTest looks these PrintTo overloads up by argument-dependent lookup, so they sit in the
// same namespace as Rect and Point. A failing EXPECT_EQ then prints coordinates instead of raw
// bytes.
void PrintTo(const Point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

namespace {

// These match kStandardTopHeight and kStandardBottomHeight, as the skin test checks, so cases
// using them and cases passing 0 or -1 for a missing bitmap should give the same figures.
constexpr int kHTL = 31;
constexpr int kHBL = 23;

// ---------------------------------------------------------------------------
// LayoutMessageBox

struct LayoutCase {
    const char* name;
    Size extent;
    bool icon;
    int hTL;
    int hBL;
    int lines;
    int textHeight;
    int width;
    int height;
    Rect text;
};

// The expected figures follow a pattern. Height is hTL + hBL + 75 + textHeight, e.g. 31 + 23 + 75
// + 48 = 177. Line count is the whole 560-pixel text lines rounded up, plus two spare lines. Width
// is the text width plus margins, between 180 and 600.
TEST(MessageBoxLayout, ComputesBoxAndTextRectangle)
{
    // Worked limits. 1500 / 560 is 2 rest 380, giving 3 + 2 = 5 lines; 1120 gives exactly 2 + 2 =
    // 4, and 1121 again 5. Beside an icon the text column is 580 - 62 = 518 wide. A text height of
    // 32 or less keeps the box at 121, but 33 jumps it to 162.
    const LayoutCase cases[] = {
        {"short text, no icon", {100, 16}, false, kHTL, kHBL,
         3, 48, 180, 177, {20, 51, 120, 104}},
        {"short text, icon, text taller than icon", {100, 16}, true, kHTL, kHBL,
         3, 48, 182, 177, {62, 51, 162, 104}},
        {"just over minimum width", {141, 16}, false, kHTL, kHBL,
         3, 48, 181, 177, {20, 51, 161, 104}},
        {"long text capped at maximum width", {1500, 16}, false, kHTL, kHBL,
         5, 80, 600, 209, {20, 51, 580, 136}},
        {"exactly two whole lines", {2 * 560, 16}, false, kHTL, kHBL,
         4, 64, 600, 193, {20, 51, 580, 120}},
        {"one pixel over two lines", {2 * 560 + 1, 16}, false, kHTL, kHBL,
         5, 80, 600, 209, {20, 51, 580, 136}},
        {"icon taller than text", {60, 10}, true, kHTL, kHBL,
         3, 30, 180, 121, {62, 32, 122, 67}},
        {"icon exactly as tall as text", {2 * 518, 8}, true, kHTL, kHBL,
         4, 32, 600, 121, {62, 31, 580, 68}},
        {"text one pixel taller than icon", {60, 11}, true, kHTL, kHBL,
         3, 33, 180, 162, {62, 51, 122, 89}},
        {"custom skin band heights", {100, 16}, false, 40, 30,
         3, 48, 180, 193, {20, 60, 120, 113}},
        // Empty text: no text lines, two spare lines of the font height.
        {"empty text", {0, 16}, false, kHTL, kHBL,
         2, 32, 180, 161, {20, 51, 20, 88}},
        {"empty text with icon", {0, 16}, true, kHTL, kHBL,
         2, 32, 180, 121, {62, 31, 62, 68}},
        {"empty text, zero height uses fallback line height", {0, 0}, false,
         kHTL, kHBL, 2, 32, 180, 161, {20, 51, 20, 88}},
        {"negative extent treated as empty", {-5, -7}, false, kHTL, kHBL,
         2, 32, 180, 161, {20, 51, 20, 88}},
        // Missing skin bitmaps fall back to the standard band heights.
        {"missing skin bitmaps", {100, 16}, false, 0, -1,
         3, 48, 180, 177, {20, 51, 120, 104}},
    };

    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same call is checked field by field, so a failure names the exact quantity that
        // drifted under the case name from SCOPED_TRACE.
        const BoxLayout box = LayoutMessageBox(c.extent, c.icon, c.hTL, c.hBL);
        EXPECT_EQ(c.icon, box.hasIcon);
        EXPECT_EQ(c.lines, box.lineCount);
        EXPECT_EQ(c.textHeight, box.textHeight);
        EXPECT_EQ(c.width, box.width);
        EXPECT_EQ(c.height, box.height);
        EXPECT_EQ(c.text, box.text);
    }
}

TEST(MessageBoxLayout, IconCellIsCentredInContentBand)
{
    // Short text: the cell fills the content band exactly.
    const BoxLayout small = LayoutMessageBox({60, 10}, true, kHTL, kHBL);
    // The cell is 32 x 32 and sits at the 20-pixel margin. Its top is the top band height, 31.
    EXPECT_EQ((Rect{20, 31, 52, 63}), small.iconCell);

    // Taller text: content band is 177 - 89 = 88 high, cell centred in it.
    const BoxLayout tall = LayoutMessageBox({100, 16}, true, kHTL, kHBL);
    // Centring gives 31 + (88 - 32) / 2 = 59. An odd remainder would be truncated.
    EXPECT_EQ((Rect{20, 59, 52, 91}), tall.iconCell);

    // No icon: an empty cell at the margin.
    const BoxLayout none = LayoutMessageBox({100, 16}, false, kHTL, kHBL);
    EXPECT_EQ(20, none.iconCell.left);
    EXPECT_EQ(0, none.iconCell.Width());
    EXPECT_EQ(0, none.iconCell.Height());
}

// The last argument replaces the default fallback line height. The default, as the empty-text
// cases show, gives 2 x 16 = 32.
TEST(MessageBoxLayout, FallbackLineHeightAppliesOnlyWithoutMeasuredHeight)
{
    const BoxLayout fallback = LayoutMessageBox({0, 0}, false, kHTL, kHBL, 20);
    EXPECT_EQ(20, fallback.lineHeight);
    EXPECT_EQ(40, fallback.textHeight);
    // Same height formula as the layout table: the two bands, 35 + 40 of fixed space, and two
    // spare lines of 20.
    EXPECT_EQ(31 + 23 + 35 + 40 + 40, fallback.height);

    // A measured cy of 14 wins over the fallback of 20, so three lines cost 42.
    const BoxLayout measured =
        LayoutMessageBox({100, 14}, false, kHTL, kHBL, 20);
    EXPECT_EQ(14, measured.lineHeight);
    EXPECT_EQ(3 * 14, measured.textHeight);
}

TEST(MessageBoxLayout, AbsurdExtentsAreClampedWithoutOverflow)
{
    // INT_MAX for both the extent and the top band height checks that clamping happens before any
    // multiplication or sum. The band height is also clamped, as the expected height starts with
    // kMaxExtent.
    const BoxLayout box =
        LayoutMessageBox({INT_MAX, INT_MAX}, false, INT_MAX, kHBL);
    // cx and cy clamped to kMaxExtent; 100000 / 560 = 178 rest 320.
    EXPECT_EQ(179 + 2, box.lineCount);
    // 181 lines of kMaxExtent each must still fit in an int, which this product relies on.
    EXPECT_EQ(181 * kMaxExtent, box.textHeight);
    EXPECT_EQ(kMaxExtent + 23 + 35 + 40 + 181 * kMaxExtent, box.height);
    EXPECT_EQ(600, box.width);
}

// ---------------------------------------------------------------------------
// Fitting the box to its buttons, its wrapped text and the screen

struct FitCase {
    const char* name;
    Size extent;
    bool icon;
    ContentNeeds needs;
    int width;
    int height;
    Rect text;
    Rect iconCell;  // checked only with an icon
};

// FitBoxToContent takes the plain layout and mends it. Judging by the cases, ContentNeeds holds
// the measured wrapped-text height, the button row width and the work-area height. Zeros mean
// nothing to fit.
TEST(MessageBoxFit, KeepsTheLayoutWhereEverythingFitsAndMendsItElsewhere)
{
    const int screen = 1024;
    // Mending traces. Yes/No of 194 need 194 + 2 x 20 = 234 of width. Wrapped text of 104 in a
    // 53-high rectangle adds 51 to the height, 177 to 228. A 1200-high need caps the box at 1024,
    // with the text ending at 1024 - 23 - 35 = 966 and the icon at 31 + (1024 - 89 - 32) / 2 =
    // 482. A 50-high area still keeps 89 for the bands and collapses the text to an empty
    // rectangle at 31.
    const FitCase cases[] = {
        // The plain layout's figures, where text and buttons already fit.
        {"OK button fits the minimum width", {100, 16}, false, {14, 75, screen},
         180, 177, {20, 51, 120, 104}, {}},
        {"long text at the maximum width", {1500, 16}, false, {70, 194, screen},
         600, 209, {20, 51, 580, 136}, {}},
        {"no buttons, no measurement", {100, 16}, false, {0, 0, 0},
         180, 177, {20, 51, 120, 104}, {}},
        {"short text beside the icon", {60, 10}, true, {10, 0, screen},
         180, 121, {62, 32, 122, 67}, {20, 31, 52, 63}},
        // Yes and No of 87 pixels need 87 + 20 + 87 plus two margins of 20.
        {"Yes and No widen the minimum box", {100, 16}, false, {14, 194, screen},
         234, 177, {20, 51, 120, 104}, {}},
        {"Yes and No widen the box with an icon", {100, 16}, true, {14, 194, screen},
         234, 177, {62, 51, 162, 104}, {20, 59, 52, 91}},
        {"a wide box keeps its width", {300, 16}, false, {14, 194, screen},
         340, 177, {20, 51, 320, 104}, {}},
        // Eight lines of 13 pixels in a text rectangle of 53: 51 more.
        {"line breaks need more lines", {409, 16}, false, {104, 194, screen},
         449, 228, {20, 51, 429, 155}, {}},
        {"taller wrapped text beside a short icon", {60, 10}, true, {52, 0, screen},
         180, 138, {62, 32, 122, 84}, {20, 39, 52, 71}},
        // Capped at the work area: the text ends at the button band.
        {"very long text capped at the screen", {100000, 16}, false, {1200, 75, screen},
         600, 1024, {20, 51, 580, 966}, {}},
        {"capped box with an icon", {100000, 16}, true, {1200, 75, screen},
         600, 1024, {62, 51, 580, 966}, {20, 482, 52, 514}},
        {"a work area lower than the bands keeps the bands", {100, 16}, false, {400, 75, 50},
         180, 89, {20, 31, 120, 31}, {}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxLayout plain = LayoutMessageBox(c.extent, c.icon, kHTL, kHBL);
        // Fitting is applied to the result of LayoutMessageBox with the same band heights. Passing
        // different heights here would make the mended figures disagree with the plain ones.
        const BoxLayout box = FitBoxToContent(plain, c.needs, kHTL, kHBL);
        EXPECT_EQ(c.width, box.width);
        EXPECT_EQ(c.height, box.height);
        EXPECT_EQ(c.text, box.text);
        if (c.icon) {
            EXPECT_EQ(c.iconCell, box.iconCell);
        }
        // Whatever was mended, the buttons fit with their margins and the
        // text stays above the button band.
        EXPECT_GE(box.width, c.needs.buttonRowWidth + 2 * kMargin);
        EXPECT_LE(box.text.bottom, box.height - kHBL - kButtonBandHeight + kTextBottomSlack);
    }
}

TEST(MessageBoxFit, CentredButtonsStayInsideAWidenedBox)
{
    const Size button{87, 24};
    const BoxLayout plain = LayoutMessageBox({100, 16}, false, kHTL, kHBL);
    ContentNeeds needs;
    // Flags 4 select Yes and No, so the row width is 87 + 20 + 87 = 194. FitBoxToContent widens
    // 180 to 234 from that.
    needs.buttonRowWidth = ButtonRowWidth(4, button, button, button);
    const BoxLayout box = FitBoxToContent(plain, needs, kHTL, kHBL);
    // The placement is run on the fitted size. With the row exactly filling 234 minus margins, the
    // pair starts at 20 and ends 20 short of the right side.
    const ButtonPlacement p =
        PlaceButtons(4, {box.width, box.height}, kHBL, button, button, button);
    EXPECT_EQ(20, p.yes.left);
    EXPECT_EQ(box.width - 20, p.no.right);
}

// Each width matches the ButtonSet its flags give: Ok for 0, YesNo for 4 and 0x14, and nothing for
// 0x10 and 1.
TEST(MessageBoxFit, ButtonRowWidthCountsTheVisibleButtons)
{
    const Size ok{70, 23}, yes{80, 23}, no{90, 23};
    EXPECT_EQ(70, ButtonRowWidth(0, ok, yes, no));
    EXPECT_EQ(80 + 20 + 90, ButtonRowWidth(4, ok, yes, no));
    EXPECT_EQ(80 + 20 + 90, ButtonRowWidth(0x14, ok, yes, no));
    EXPECT_EQ(0, ButtonRowWidth(0x10, ok, yes, no));
    EXPECT_EQ(0, ButtonRowWidth(1, ok, yes, no));
}

// KeepInWorkArea first pulls a box whose bottom passes areaBottom up to areaBottom - height, e.g.
// 1024 - 177 = 847 and 600 - 177 = 423. It then keeps the top no higher than areaTop, which wins
// when the box is taller than the area.
TEST(MessageBoxFit, KeepInWorkAreaMovesTheBoxOnlyAsFarAsNeeded)
{
    struct Case {
        int top, height, areaTop, areaBottom, expected;
    };
    const Case cases[] = {
        {0, 177, 0, 1024, 0},        // fits: stays
        {300, 177, 0, 1024, 300},    // fits lower down: stays
        {900, 177, 0, 1024, 847},    // would pass the bottom: moved up
        {300, 1024, 0, 1024, 0},     // as tall as the area
        {-50, 177, 0, 1024, 0},      // above the area: moved down
        {500, 177, 40, 600, 423},    // an area that does not start at 0
        {0, 2000, 0, 1024, 0},       // taller than the area: top kept on it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, KeepInWorkArea(c.top, c.height, c.areaTop, c.areaBottom))
            << "top " << c.top << ", height " << c.height;
    }
}

// ---------------------------------------------------------------------------
// Buttons

TEST(MessageBoxButtons, ButtonSetFollowsFlags)
{
    // 0x5 and 0x6 still give YesNo, while 0x1 to 0x3 and 0x10 give no buttons. The low bits and
    // 0x10 are not simply a count of buttons.
    const std::pair<unsigned, ButtonSet> cases[] = {
        {0x0, ButtonSet::Ok},     {0x4, ButtonSet::YesNo},
        {0x5, ButtonSet::YesNo},  {0x6, ButtonSet::YesNo},
        {0x14, ButtonSet::YesNo}, {0x1, ButtonSet::None},
        {0x2, ButtonSet::None},   {0x3, ButtonSet::None},
        {0x10, ButtonSet::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.second, ButtonSetForFlags(c.first)) << "flags " << c.first;
    }
}

struct ButtonCase {
    const char* name;
    unsigned flags;
    Size client;
    int hBL;
    Size ok, yes, no;
    ButtonSet set;
    Rect okRect, yesRect, noRect;
};

// All shown buttons share one top, clientHeight - hBL - 35, e.g. 177 - 23 - 35 = 119. Buttons of
// different heights therefore differ only in their bottoms.
TEST(MessageBoxButtons, PlacesShownButtonsCentredOnButtonBand)
{
    const Size b75{75, 23};
    // Horizontal traces. A single OK sits at (180 - 75) / 2 = 52. A pair of 75 with a gap of 20
    // starts at (182 - 170) / 2 = 6, with No at 6 + 75 + 20 = 101. Rows wider than the client give
    // negative left edges rather than being clamped.
    const ButtonCase cases[] = {
        {"OK centred", 0, {180, 177}, kHBL, b75, b75, b75, ButtonSet::Ok,
         {52, 119, 127, 142}, {}, {}},
        {"OK centred, odd remainder", 0, {181, 177}, kHBL, b75, b75, b75,
         ButtonSet::Ok, {53, 119, 128, 142}, {}, {}},
        {"Yes/No centred as a pair", 0x14, {182, 177}, kHBL, b75, b75, b75,
         ButtonSet::YesNo, {}, {6, 119, 81, 142}, {101, 119, 176, 142}},
        {"Yes/No of different sizes", 0x4, {300, 200}, kHBL, b75, {60, 20},
         {80, 25}, ButtonSet::YesNo, {}, {70, 142, 130, 162},
         {150, 142, 230, 167}},
        // Truncation toward zero: (100 - 151) / 2 is -25, not -26.
        {"OK wider than box", 0, {100, 177}, kHBL, {151, 23}, b75, b75,
         ButtonSet::Ok, {-25, 119, 126, 142}, {}, {}},
        // (100 - 75 - 76 - 20) / 2 = -71 / 2 = -35.
        {"Yes/No wider than box", 0x4, {100, 177}, kHBL, b75, b75, {76, 23},
         ButtonSet::YesNo, {}, {-35, 119, 40, 142}, {60, 119, 136, 142}},
        {"no buttons", 0x10, {180, 177}, kHBL, b75, b75, b75, ButtonSet::None,
         {}, {}, {}},
        {"missing bottom bitmap uses standard height", 0, {180, 177}, 0, b75,
         b75, b75, ButtonSet::Ok, {52, 119, 127, 142}, {}, {}},
        {"custom bottom height", 0, {180, 177}, 30, b75, b75, b75,
         ButtonSet::Ok, {52, 112, 127, 135}, {}, {}},
    };

    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ButtonPlacement p =
            PlaceButtons(c.flags, c.client, c.hBL, c.ok, c.yes, c.no);
        EXPECT_EQ(c.set, p.set);
        EXPECT_EQ(c.okRect, p.ok);
        EXPECT_EQ(c.yesRect, p.yes);
        EXPECT_EQ(c.noRect, p.no);
    }
}

// ---------------------------------------------------------------------------
// Window shape

std::set<std::pair<int, int>> AsSet(const std::vector<Point>& points)
{
    // Converting to a set of pairs both removes duplicates and allows lookup by coordinate, which
    // the shape tests use for each.
    std::set<std::pair<int, int>> s;
    for (const Point& p : points) s.insert({p.x, p.y});
    return s;
}

// Each corner removes 11 pixels, so four corners give 44. At width 9 the corners share column 4 in
// three rows top and bottom, giving 44 - 6 = 38. At height 5 row 2 holds two shared pixels on each
// side, giving 44 - 4 = 40.
TEST(MessageBoxShape, NotchedPixelsAreDistinctAndInside)
{
    struct Case {
        int w, h;
        size_t count;
    };
    const Case cases[] = {
        {180, 177, 44},
        {10, 6, 44},   // smallest box whose corners do not touch
        {9, 6, 38},    // column x = 4 shared by left and right corners
        {10, 5, 40},   // row y = 2 shared by top and bottom corners
        {3, 2, 6},     // every pixel of the box
        {0, 5, 0},
        {-1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const std::vector<Point> pixels = NotchedCornerPixels(c.w, c.h);
        EXPECT_EQ(c.count, pixels.size());
        EXPECT_EQ(pixels.size(), AsSet(pixels).size()) << "duplicates";
        for (const Point& p : pixels) {
            EXPECT_TRUE(p.x >= 0 && p.x < c.w && p.y >= 0 && p.y < c.h)
                << testing::PrintToString(p);
        }
    }
}

TEST(MessageBoxShape, EachCornerIsCutToTheSamePattern)
{
    const int W = 180;
    const int H = 177;
    const auto removed = AsSet(NotchedCornerPixels(W, H));

    // Pattern seen from each corner (offsets inward):
    //   dy 0: X X X X X .      dy 1: X X . X X .     dy 2: X . . . X .
    //   dy 3: . (kept)
    struct Spot {
        int dx, dy;
        bool cut;
    };
    // Offsets are measured from the corner inward, so one table describes all four corners once
    // mirrored. The spots at dx 5 and dy 3 check that the cut stops where the pattern ends.
    const Spot spots[] = {
        {0, 0, true},  {4, 0, true},  {5, 0, false}, {0, 1, true},
        {1, 1, true},  {2, 1, false}, {3, 1, true},  {5, 1, false},
        {0, 2, true},  {1, 2, false}, {2, 2, false}, {3, 2, false},
        {4, 2, true},  {0, 3, false}, {4, 3, false},
    };
    struct Corner {
        const char* name;
        bool mirrorX, mirrorY;
    };
    const Corner corners[] = {{"top-left", false, false},
                              {"top-right", true, false},
                              {"bottom-left", false, true},
                              {"bottom-right", true, true}};

    for (const Corner& corner : corners) {
        for (const Spot& s : spots) {
            // Mirroring maps offset 0 to the last column or row, W - 1 or H - 1, not W or H.
            const int x = corner.mirrorX ? W - 1 - s.dx : s.dx;
            const int y = corner.mirrorY ? H - 1 - s.dy : s.dy;
            EXPECT_EQ(s.cut, removed.count({x, y}) == 1)
                << corner.name << " pixel (" << x << ", " << y << ")";
        }
    }
}

// ---------------------------------------------------------------------------
// Skin

TEST(MessageBoxSkin, StandardMetricsAndFallbacks)
{
    // The standard pieces are not all alike: left and right differ in height, 10 against 11, and
    // bottom-right is 16 wide against 7 for bottom-left.
    const SkinMetrics s = SkinMetrics::Standard();
    EXPECT_EQ((Size{102, 31}), s.topLeft);
    EXPECT_EQ((Size{7, 31}), s.top);
    EXPECT_EQ((Size{7, 31}), s.topRight);
    EXPECT_EQ((Size{4, 10}), s.left);
    EXPECT_EQ((Size{4, 11}), s.right);
    EXPECT_EQ((Size{7, 23}), s.bottomLeft);
    EXPECT_EQ((Size{16, 23}), s.bottomRight);
    EXPECT_EQ((Size{7, 23}), s.bottom);
    EXPECT_EQ(kStandardTopHeight, s.topLeft.cy);
    EXPECT_EQ(kStandardBottomHeight, s.bottomLeft.cy);

    // Only the missing pieces (a zero or negative dimension) are replaced.
    SkinMetrics custom = SkinMetrics::Standard();
    custom.topLeft = {0, 0};
    // A size with only one dimension at zero still counts as missing. The whole size is replaced
    // by the standard {4, 11}, not just the zero height.
    custom.right = {5, 0};
    custom.bottom = {-1, 9};
    custom.top = {9, 40};
    // top keeps {9, 40} though it differs from the standard, because neither dimension is zero or
    // negative.
    const SkinMetrics fixed = custom.WithFallbacks();
    EXPECT_EQ(s.topLeft, fixed.topLeft);
    EXPECT_EQ(s.right, fixed.right);
    EXPECT_EQ(s.bottom, fixed.bottom);
    EXPECT_EQ((Size{9, 40}), fixed.top);
}

struct SkinCase {
    const char* name;
    SkinMetrics metrics;
    int w, h;
    Rect dest[8];  // in drawing order
    Rect body;
    std::vector<Rect> fills;  // body colour: the body, then the gaps
};

// Placement in these cases follows the piece sizes. Corners are anchored to the client's corners.
// The top edge fills between the top corners at the top-left height, e.g. 30 although its own
// piece is 28. The bottom edge keeps its own height. The left edge runs from the top-left's bottom
// to the bottom-left's top, and the right edge from the top-right's bottom to the bottom-right's
// top.
TEST(MessageBoxSkin, PlacesPiecesInDrawingOrder)
{
    SkinMetrics distinct;  // every size different, to tell pieces apart
    distinct.topLeft = {50, 30};
    distinct.top = {8, 28};
    distinct.topRight = {12, 26};
    distinct.left = {5, 9};
    distinct.right = {6, 9};
    distinct.bottomLeft = {9, 20};
    distinct.bottomRight = {14, 22};
    distinct.bottom = {3, 18};

    // In the distinct case the body is bounded by the top-left height, the bottom-left top, the
    // left width and the right width: 5..194 by 30..130. The 2-pixel strip 130..132 over the
    // bottom edge and the strip 188..194 by 26..30 are left for the gap fills.
    const SkinCase cases[] = {
        {"standard skin",
         SkinMetrics::Standard(),
         180,
         177,
         {{0, 0, 102, 31},      // top-left
          {173, 0, 180, 31},    // top-right
          {102, 0, 173, 31},    // top edge
          {0, 154, 7, 177},     // bottom-left
          {164, 154, 180, 177}, // bottom-right
          {7, 154, 164, 177},   // bottom edge
          {0, 31, 4, 154},      // left edge
          {176, 31, 180, 154}}, // right edge
         {4, 31, 176, 154},
         {{4, 31, 176, 154}}},
        {"distinct piece sizes",
         distinct,
         200,
         150,
         {{0, 0, 50, 30},
          {188, 0, 200, 26},
          {50, 0, 188, 30},
          {0, 130, 9, 150},
          {186, 128, 200, 150},
          {9, 132, 186, 150},
          {0, 30, 5, 130},
          {194, 26, 200, 128}},
         {5, 30, 194, 130},
         // Pieces that do not meet leave gaps: above the bottom edge, and
         // under the top-right corner beside the right edge.
         {{5, 30, 194, 130}, {9, 130, 186, 132}, {188, 26, 194, 30}}},
    };

    for (const SkinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every piece is expected present here, as no size is zero or negative.
        const SkinPlacement p = PlaceSkin(c.metrics, c.w, c.h);
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(c.dest[i], p.pieces[i].dest) << "piece " << i;
            EXPECT_TRUE(p.pieces[i].present) << "piece " << i;
        }
        EXPECT_EQ(c.body, p.body);
        // Comparing the whole vector checks the order too: the body comes first and the gap
        // rectangles follow.
        EXPECT_EQ(c.fills, p.BodyFillRects());
    }
}

// A missing piece keeps its standard destination and is flagged not present. Its rectangle then
// appears in the body fill list, after the body, so the body colour covers where the bitmap would
// have gone.
TEST(MessageBoxSkin, MissingPiecesAreSkippedAndFilledWithBody)
{
    SkinMetrics m = SkinMetrics::Standard();
    m.topLeft = {0, 0};
    m.bottom = {7, 0};
    const SkinPlacement p = PlaceSkin(m, 180, 177);
    const SkinPlacement standard = PlaceSkin(SkinMetrics::Standard(), 180, 177);

    // Layout is unchanged: the missing pieces take their standard size.
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(standard.pieces[i].dest, p.pieces[i].dest) << "piece " << i;
    }
    EXPECT_EQ(standard.body, p.body);

    EXPECT_FALSE(p[SkinPiece::TopLeft].present);
    EXPECT_FALSE(p[SkinPiece::Bottom].present);
    EXPECT_TRUE(p[SkinPiece::Top].present);
    EXPECT_TRUE(p[SkinPiece::BottomRight].present);

    // The expected order lists the missing bottom edge before the missing top-left corner.
    const std::vector<Rect> fill = p.BodyFillRects();
    const std::vector<Rect> expected{
        {4, 31, 176, 154}, {7, 154, 164, 177}, {0, 0, 102, 31}};
    EXPECT_EQ(expected, fill);
}

// Counts, pixel by pixel, what painting leaves uncovered (`unpainted`) and
// where a body-colour fill other than the body paints over a drawn piece.
struct Coverage {
    // Pixels covered by no present piece, no gap fill and not the body.
    int unpainted = 0;
    // Pixels where a gap fill, any fill after the first, paints over a present piece. Overlap of
    // the body with a piece is not counted.
    int fillOverPiece = 0;
    // Pixels covered by more than one gap fill.
    int fillsOverlapping = 0;
};

// A brute-force scan over every pixel of the client, so it costs w x h times the number of
// rectangles. The test keeps sizes small.
Coverage PaintCoverage(const SkinPlacement& p, int w, int h)
{
    auto inside = [](const Rect& r, int x, int y) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    };
    const std::vector<Rect> fills = p.BodyFillRects();
    Coverage c;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            bool piece = false;
            for (const auto& d : p.pieces) {
                piece = piece || (d.present && inside(d.dest, x, y));
            }
            int gapFills = 0;
            // Index 0 is skipped because the expected fill vectors always put the body first. Only
            // the rectangles after it count as gap fills.
            for (size_t i = 1; i < fills.size(); ++i) {
                gapFills += inside(fills[i], x, y) ? 1 : 0;
            }
            // The body is tested last and only for unpainted pixels, as the body is allowed to lie
            // under pieces.
            if (!piece && gapFills == 0 && !inside(fills[0], x, y)) {
                ++c.unpainted;
            }
            c.fillOverPiece += piece && gapFills > 0 ? 1 : 0;
            c.fillsOverlapping += gapFills > 1 ? 1 : 0;
        }
    }
    return c;
}

// The cases mix pieces smaller, larger and missing against the standard, plus a client smaller
// than its corners. Together they show the gap rectangles close every hole without covering a
// drawn piece or each other.
TEST(MessageBoxSkin, EveryPixelIsPaintedWhateverTheSizesOfThePieces)
{
    // A host's top-left of 102 x 45 and bottom-left of 7 x 40 leave a gap
    // under the standard top-right corner and a band above the bottom edge.
    SkinMetrics host = SkinMetrics::Standard();
    host.topLeft = {102, 45};
    host.bottomLeft = {7, 40};
    SkinMetrics small = SkinMetrics::Standard();  // every piece smaller
    small.topLeft = {20, 12};
    small.top = {3, 9};
    small.topRight = {5, 10};
    small.left = {2, 3};
    small.right = {3, 3};
    small.bottomLeft = {4, 6};
    small.bottomRight = {6, 8};
    small.bottom = {2, 5};
    SkinMetrics large = SkinMetrics::Standard();  // every piece larger
    large.topLeft = {150, 50};
    large.top = {9, 40};
    large.topRight = {30, 45};
    large.left = {12, 10};
    large.right = {8, 10};
    large.bottomLeft = {25, 30};
    large.bottomRight = {40, 35};
    large.bottom = {9, 28};
    SkinMetrics missing = host;
    missing.right = {0, 0};
    missing.bottom = {-1, 5};

    struct Case {
        const char* name;
        SkinMetrics metrics;
        int w, h;
    };
    const Case cases[] = {
        {"standard", SkinMetrics::Standard(), 180, 177},
        {"host's taller corners", host, 234, 191},
        {"smaller pieces", small, 180, 120},
        {"larger pieces", large, 200, 160},
        {"other sizes and missing pieces", missing, 181, 150},
        {"client smaller than the corners", host, 60, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Coverage cov = PaintCoverage(PlaceSkin(c.metrics, c.w, c.h), c.w, c.h);
        EXPECT_EQ(0, cov.unpainted);
        EXPECT_EQ(0, cov.fillOverPiece);
        EXPECT_EQ(0, cov.fillsOverlapping);
    }

    // The host's pieces: the 3 x 14 gap under the top-right corner and the
    // 17-pixel band between the bottom-left corner's top and the bottom edge.
    const SkinPlacement p = PlaceSkin(host, 234, 191);
    // The host case's gaps are summed by area. 3 x 14 is x 227..230 under the 31-high top-right
    // down to the top-left's 45. The band 151..168 runs from x 7 to the right edge at 230.
    int gapPixels = 0;
    for (size_t i = 1; i < p.BodyFillRects().size(); ++i) {
        const Rect r = p.BodyFillRects()[i];
        gapPixels += r.Width() * r.Height();
    }
    EXPECT_EQ(3 * 14 + (230 - 7) * 17, gapPixels);
}

// With 102 + 7 > 50 and 31 + 23 > 40 the edges have no room. Their sizes and the body come out
// empty, so Width and Height are never negative.
TEST(MessageBoxSkin, TooSmallClientGivesEmptyNotInvertedEdges)
{
    const SkinPlacement p = PlaceSkin(SkinMetrics::Standard(), 50, 40);
    // Corners overlap: 102 + 7 > 50 and 31 + 23 > 40.
    EXPECT_EQ(0, p[SkinPiece::Top].dest.Width());
    EXPECT_EQ(0, p[SkinPiece::Left].dest.Height());
    EXPECT_EQ(0, p[SkinPiece::Right].dest.Height());
    EXPECT_GE(p[SkinPiece::Bottom].dest.Width(), 0);
    EXPECT_EQ(0, p.body.Height());
    EXPECT_GE(p.body.Width(), 0);
}

// ---------------------------------------------------------------------------
// Hit testing

TEST(MessageBoxHitTest, OnlyTopBandDrags)
{
    // Dragging is allowed only for y in [0, hTL). An hTL of 0 falls back to the standard 31, so 30
    // drags and 31 does not.
    struct Case {
        int y, hTL;
        bool drag;
    };
    const Case cases[] = {
        {0, 31, true},  {30, 31, true},  {31, 31, false}, {100, 31, false},
        {39, 40, true}, {40, 40, false},
        {30, 0, true},  {31, 0, false},  // missing bitmap: standard height
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.drag, IsInDragBand(c.y, c.hTL))
            << "y " << c.y << ", hTL " << c.hTL;
    }
}

}  // namespace
}  // namespace ui
}  // namespace tqbase
