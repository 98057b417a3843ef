// SPDX-License-Identifier: MIT
// MessageBoxGeometry.h - layout arithmetic for the skinned message box.
//
// Everything here is plain integer geometry in client pixels: no window
// handles, no device contexts, no platform headers.  The window code measures
// the text, loads the skin bitmaps and creates the buttons; it then asks these
// functions where everything goes.  Keeping the arithmetic separate lets it be
// tested on any host.
//
// The box is built from three horizontal bands:
//
//   +--------------------------------------------+  y = 0
//   | top skin band (height hTL, drag band)      |
//   +--------------------------------------------+  y = hTL
//   | content: optional icon cell + wrapped text |
//   +--------------------------------------------+  y = H - hBL - 35
//   | button band (35 px)                        |
//   +--------------------------------------------+  y = H - hBL
//   | bottom skin band (height hBL)              |
//   +--------------------------------------------+  y = H
//
// where hTL is the height of the top-left skin bitmap and hBL the height of
// the bottom-left skin bitmap.
//
// Decisions about awkward input, applied consistently by every function:
//
// * Missing skin bitmaps.  A skin piece whose width or height is <= 0 could
//   not be loaded (for instance a host replaced the bitmap with something
//   unreadable).  For layout it is replaced by its standard size (the sizes of
//   the bitmaps we ship, see SkinMetrics::Standard), so the box keeps its
//   usual proportions instead of collapsing.  The same holds for the band
//   heights hTL / hBL passed as plain integers: a value <= 0 means "bitmap
//   missing" and kStandardTopHeight / kStandardBottomHeight is used.  When
//   painting, missing pieces are flagged (SkinPlacement::PieceDraw::present)
//   so the painter skips them; their area is covered by the body fill instead
//   (SkinPlacement::BodyFillRects).
//
// * Pieces of other sizes.  A host may replace a skin bitmap with one of
//   another size, so the pieces need not meet: a taller top-left corner leaves
//   a gap under the standard top-right corner, a taller bottom-left corner a
//   band above the bottom edge.  Every pixel of the client that no drawn piece
//   covers is filled with the body colour (SkinPlacement::BodyFillRects), so
//   nothing is left unpainted whatever the sizes.
//
// * Negative or absurd input.  A negative cx, cy or fallback line height is
//   treated as 0.  Text extents, line heights and band heights above
//   kMaxExtent are clamped to it so that the arithmetic can never overflow an
//   int; a box that large would be taller than any screen anyway.
//
// * Empty text (cx == 0).  The text column then has width 0 and "how many
//   lines of width 0 does it take" has no answer, so we define it as zero text
//   lines plus the usual two spare lines.  The box therefore opens at the
//   minimum width with room for two lines.
//
// * Zero line height (cy == 0).  Measuring an empty string typically yields a
//   height of 0 although the font has a real height.  Whenever cy is 0 the
//   caller-supplied fallback line height (normally the font height,
//   defaulting to kFallbackLineHeight) is used as the height of one line, so
//   the spare lines still take up sensible room.
//
// Three mends to the plain layout rule, applied by FitBoxToContent after
// LayoutMessageBox and leaving every figure of the rule as it is wherever the
// content already fits:
//
// * Buttons.  A box raised only to kMinBoxWidth is narrower than the Yes and
//   No pair in the usual dialog fonts, which would put the buttons partly
//   outside the box.  The width is raised further until the visible buttons
//   plus kMargin on each side fit.  The text rectangle does not move.
//
// * Text height.  The rule sizes the text from its one-line extent plus two
//   spare lines, which cuts off a text with line breaks or a long text drawn
//   in a narrower font.  When the text, word-wrapped into the text rectangle
//   in the control's own font (a word wider than the rectangle broken across
//   lines, as the window draws it), needs more height, the box and the text
//   rectangle grow by the difference.
//
// * Screen.  The box never gets taller than the work area of its monitor, so
//   its buttons stay reachable; the text is then cut at the bottom of the
//   content band (copying with Ctrl+C still gives all of it).  KeepInWorkArea
//   moves such a box up as far as needed to keep its bottom on the screen.

#ifndef TQBASE_UI_MESSAGEBOXGEOMETRY_H
#define TQBASE_UI_MESSAGEBOXGEOMETRY_H

#include <array>
#include <cstddef>
#include <vector>

namespace tqbase {
namespace ui {

// ---------------------------------------------------------------------------
// Plain value types

struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int cx = 0;
    int cy = 0;
};

// Half-open rectangle: contains x in [left, right) and y in [top, bottom).
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

inline bool operator==(Point a, Point b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(Point a, Point b) { return !(a == b); }
inline bool operator==(Size a, Size b) { return a.cx == b.cx && a.cy == b.cy; }
inline bool operator!=(Size a, Size b) { return !(a == b); }
inline bool operator==(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right &&
           a.bottom == b.bottom;
}
inline bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

// ---------------------------------------------------------------------------
// Constants

constexpr int kMinBoxWidth = 180;      // the box is never narrower
constexpr int kMaxBoxWidth = 600;      // the text column never reaches past
                                       // kMaxBoxWidth - kMargin
constexpr int kIconWidth = 32;
constexpr int kIconHeight = 32;
constexpr int kIconGap = 10;           // between icon cell and text
constexpr int kMargin = 20;
constexpr int kButtonBandHeight = 35;  // directly above the bottom skin band
constexpr int kButtonSpacing = 20;     // between the Yes and No buttons
constexpr int kSpareLines = 2;         // added to the measured line count
constexpr int kTextBottomSlack = 5;    // extra pixels below the text rectangle

constexpr int kFallbackLineHeight = 16;
constexpr int kMaxExtent = 100000;

// Heights of the standard top-left and bottom-left skin bitmaps.
constexpr int kStandardTopHeight = 31;
constexpr int kStandardBottomHeight = 23;

// Style flag bits that affect the geometry.
constexpr unsigned kFlagYesNo = 0x4;   // Yes and No buttons
constexpr unsigned kFlagIcon = 0x10;   // reserve an icon cell

// True when the flags ask for an icon cell.
inline bool HasIconCell(unsigned flags) { return (flags & kFlagIcon) != 0; }

// ---------------------------------------------------------------------------
// Skin

// Sizes of the eight skin bitmaps.  A piece with a width or height <= 0 is
// treated as missing (see the notes at the top of this file).
struct SkinMetrics {
    Size topLeft;
    Size top;
    Size topRight;
    Size left;
    Size right;
    Size bottomLeft;
    Size bottomRight;
    Size bottom;

    // Sizes of the bitmaps shipped with the library:
    // 102x31, 7x31, 7x31, 4x10, 4x11, 7x23, 16x23, 7x23 (in field order).
    static SkinMetrics Standard();

    // Copy in which every missing piece has its standard size.
    SkinMetrics WithFallbacks() const;
};

// True when a piece of this size could not have been loaded.
inline bool IsMissingPiece(Size s) { return s.cx <= 0 || s.cy <= 0; }

// The band heights used for layout: hTL / hBL with missing bitmaps replaced by
// the standard heights (and clamped to kMaxExtent).
int EffectiveTopHeight(int topLeftHeight);
int EffectiveBottomHeight(int bottomLeftHeight);

// ---------------------------------------------------------------------------
// Box layout

struct BoxLayout {
    bool hasIcon = false;

    // Icon cell.  With an icon it is kIconWidth x kIconHeight at x = kMargin,
    // vertically centred in the content band (so with a short text it fills
    // that band exactly).  Without an icon it is empty: left == right ==
    // kMargin.
    Rect iconCell;

    // Where the text is drawn (word-wrapped inside text.Width()).
    Rect text;

    int lineCount = 0;   // measured lines plus the spare lines
    int lineHeight = 0;  // height of one line used for the computation
    int textHeight = 0;  // lineCount * lineHeight

    int width = 0;       // client width of the box, kMinBoxWidth..kMaxBoxWidth
    int height = 0;      // client height of the box
};

// Computes the box size and the text / icon rectangles.
//   textExtent     size of the whole text measured as a single line
//   hasIcon        reserve an icon cell (see HasIconCell)
//   topLeftHeight  height of the top-left skin bitmap (hTL)
//   bottomLeftHeight  height of the bottom-left skin bitmap (hBL)
//   fallbackLineHeight  line height used when textExtent.cy is 0
BoxLayout LayoutMessageBox(Size textExtent, bool hasIcon, int topLeftHeight,
                           int bottomLeftHeight,
                           int fallbackLineHeight = kFallbackLineHeight);

// What FitBoxToContent needs besides the plain layout (see the notes at the
// top of this file).  Zero means "not known" and leaves that mend out.
struct ContentNeeds {
    int wrappedTextHeight = 0;  // the text word-wrapped into text.Width()
    int buttonRowWidth = 0;     // see ButtonRowWidth
    int maxHeight = 0;          // height of the monitor's work area
};

// Applies the three mends to a layout from LayoutMessageBox; the skin band
// heights are the ones given to it.  An icon cell stays centred in the
// content band.
BoxLayout FitBoxToContent(const BoxLayout& layout, const ContentNeeds& needs,
                          int topLeftHeight, int bottomLeftHeight);

// The top edge for a box of this height so that it lies inside the vertical
// span [areaTop, areaBottom) of its work area, moved as little as possible:
// unchanged when it already fits; a box taller than the area keeps its top at
// areaTop.
int KeepInWorkArea(int top, int height, int areaTop, int areaBottom);

// ---------------------------------------------------------------------------
// Buttons

enum class ButtonSet { Ok, YesNo, None };

// Flags exactly 0 give an OK button; otherwise kFlagYesNo gives Yes and No;
// anything else gives no button at all.
ButtonSet ButtonSetForFlags(unsigned flags);

// Rectangles of the buttons that are shown; the others stay empty (all 0).
// Every button keeps the size it was created with.
struct ButtonPlacement {
    ButtonSet set = ButtonSet::None;
    Rect ok;
    Rect yes;
    Rect no;
};

// Width of the row of buttons that the flags show, with the gap between Yes
// and No; 0 when no button is shown.
int ButtonRowWidth(unsigned flags, Size okSize, Size yesSize, Size noSize);

// Places the buttons on the top edge of the button band of a client of the
// given size.  Buttons are centred horizontally with signed integer halving
// (truncating toward zero); a client narrower than its buttons therefore gets
// a negative left edge: the buttons stay centred rather than being pushed to
// the right.  The box itself never is that narrow: FitBoxToContent widens it
// to its buttons first.
ButtonPlacement PlaceButtons(unsigned flags, Size client, int bottomLeftHeight,
                             Size okSize, Size yesSize, Size noSize);

// ---------------------------------------------------------------------------
// Window shape

// The pixels cut from each corner of the (0, 0, width, height) rectangle to
// round it off.  Offsets are counted inward from each corner pixel:
//   row 0: 0 1 2 3 4     row 1: 0 1 _ 3 4     row 2: 0 _ _ _ 4
// i.e. 11 pixels per corner, 44 in all for any box of at least 10 x 6.
// Points that would fall outside a smaller rectangle are dropped and pixels
// shared by two corners are listed once, so the result is always a list of
// distinct pixels inside the rectangle (empty for a non-positive size).
std::vector<Point> NotchedCornerPixels(int width, int height);

// ---------------------------------------------------------------------------
// Skin placement

// Index of each piece in SkinPlacement::pieces, which is also the order in
// which the pieces are drawn.
enum class SkinPiece : std::size_t {
    TopLeft = 0,
    TopRight,
    Top,
    BottomLeft,
    BottomRight,
    Bottom,
    Left,
    Right,
    Count
};

struct SkinPlacement {
    struct PieceDraw {
        Rect dest;            // where the bitmap goes (stretched if needed)
        bool present = true;  // false: bitmap missing, do not draw it
    };

    std::array<PieceDraw, static_cast<std::size_t>(SkinPiece::Count)> pieces;
    Rect body;    // area inside the frame, filled with the body colour
    Rect client;  // (0, 0, width, height)

    const PieceDraw& operator[](SkinPiece p) const
    {
        return pieces[static_cast<std::size_t>(p)];
    }

    // Rectangles to fill with the body colour: the body, followed by what of
    // the client no drawn piece and not the body covers (the places of
    // missing pieces and the gaps between pieces of other sizes), so that no
    // part of the client is left unpainted.  Only the body may overlap a
    // drawn piece; the other rectangles never do, and they do not overlap
    // each other.
    std::vector<Rect> BodyFillRects() const;
};

// Destination rectangles for painting the skin into a width x height client.
// Corner pieces are drawn unscaled; edge pieces are stretched between the
// corners.  Layout uses WithFallbacks() sizes; a stretched edge is never
// inverted (if the client is too small it becomes empty).
SkinPlacement PlaceSkin(const SkinMetrics& metrics, int width, int height);

// ---------------------------------------------------------------------------
// Hit testing

// True when a client point at this y lies in the top skin band, which acts as
// the caption for dragging the box.
bool IsInDragBand(int clientY, int topLeftHeight);

}  // namespace ui
}  // namespace tqbase

#endif  // TQBASE_UI_MESSAGEBOXGEOMETRY_H
