// SPDX-License-Identifier: MIT
// MessageBoxGeometry.cpp - layout arithmetic for the skinned message box.

#include "MessageBoxGeometry.h"

#include <algorithm>

namespace tqbase {
namespace ui {

namespace {

// Negative extents become 0 and large ones become kMaxExtent, so every size taken from outside
// enters the arithmetic within [0, kMaxExtent].
int ClampExtent(int v)
{
    return std::min(std::max(v, 0), kMaxExtent);
}

Size PieceOrStandard(Size piece, Size standard)
{
    return IsMissingPiece(piece) ? standard : piece;
}

// A stretched edge spans [from, to); if the corners overlap it is left empty
// at `from` rather than inverted.
int NotBefore(int from, int to)
{
    // Example: corners ending at 102 and starting at 95 give an edge [102, 102), which is empty
    // instead of the inverted [102, 95).
    return std::max(from, to);
}

bool IsEmpty(const Rect& r)
{
    return r.left >= r.right || r.top >= r.bottom;
}

Rect Intersect(const Rect& a, const Rect& b)
{
    // Disjoint inputs give an inverted rectangle, which IsEmpty then reports as empty.
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top),
                std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// Appends what of `from` lies outside `cut`, as at most four disjoint
// rectangles: the bands above and below the overlap, then its left and right.
void AppendDifference(const Rect& from, const Rect& cut, std::vector<Rect>& out)
{
    if (IsEmpty(from)) {
        return;
    }
    const Rect overlap = Intersect(from, cut);
    if (IsEmpty(overlap)) {
        out.push_back(from);
        return;
    }
    // The top and bottom bands take the full width, and the side parts take only the overlap's
    // rows, so the parts never overlap. Example: (0,0,10,10) minus (3,3,6,6) gives (0,0,10,3),
    // (0,6,10,10), (0,3,3,6) and (6,3,10,6).
    if (from.top < overlap.top) {
        out.push_back({from.left, from.top, from.right, overlap.top});
    }
    if (overlap.bottom < from.bottom) {
        out.push_back({from.left, overlap.bottom, from.right, from.bottom});
    }
    if (from.left < overlap.left) {
        out.push_back({from.left, overlap.top, overlap.left, overlap.bottom});
    }
    if (overlap.right < from.right) {
        out.push_back({overlap.right, overlap.top, from.right, overlap.bottom});
    }
}

// The rectangles of `area` that none of `cuts` covers, disjoint.
std::vector<Rect> Uncovered(const Rect& area, const std::vector<Rect>& cuts)
{
    std::vector<Rect> left{area};
    // Each cut splits every remaining piece. Parts of disjoint pieces stay disjoint, so the result
    // is disjoint after every cut.
    for (const Rect& cut : cuts) {
        std::vector<Rect> next;
        for (const Rect& r : left) {
            AppendDifference(r, cut, next);
        }
        left.swap(next);
    }
    return left;
}

}  // namespace

// ---------------------------------------------------------------------------
// Skin metrics

SkinMetrics SkinMetrics::Standard()
{
    SkinMetrics m;
    m.topLeft = {102, kStandardTopHeight};
    m.top = {7, kStandardTopHeight};
    m.topRight = {7, kStandardTopHeight};
    m.left = {4, 10};
    m.right = {4, 11};
    m.bottomLeft = {7, kStandardBottomHeight};
    m.bottomRight = {16, kStandardBottomHeight};
    m.bottom = {7, kStandardBottomHeight};
    return m;
}

SkinMetrics SkinMetrics::WithFallbacks() const
{
    // Each piece is judged alone: one missing corner takes its standard size while the loaded
    // pieces keep theirs.
    const SkinMetrics s = Standard();
    SkinMetrics m;
    m.topLeft = PieceOrStandard(topLeft, s.topLeft);
    m.top = PieceOrStandard(top, s.top);
    m.topRight = PieceOrStandard(topRight, s.topRight);
    m.left = PieceOrStandard(left, s.left);
    m.right = PieceOrStandard(right, s.right);
    m.bottomLeft = PieceOrStandard(bottomLeft, s.bottomLeft);
    m.bottomRight = PieceOrStandard(bottomRight, s.bottomRight);
    m.bottom = PieceOrStandard(bottom, s.bottom);
    return m;
}

int EffectiveTopHeight(int topLeftHeight)
{
    // A height of 0 or below, as a missing bitmap gives, falls back to the standard height; any
    // other height is clamped.
    return topLeftHeight > 0 ? ClampExtent(topLeftHeight) : kStandardTopHeight;
}

int EffectiveBottomHeight(int bottomLeftHeight)
{
    return bottomLeftHeight > 0 ? ClampExtent(bottomLeftHeight)
                                : kStandardBottomHeight;
}

// ---------------------------------------------------------------------------
// Box layout

BoxLayout LayoutMessageBox(Size textExtent, bool hasIcon, int topLeftHeight,
                           int bottomLeftHeight, int fallbackLineHeight)
{
    const int hTL = EffectiveTopHeight(topLeftHeight);
    const int hBL = EffectiveBottomHeight(bottomLeftHeight);
    const int cx = ClampExtent(textExtent.cx);
    const int cy = ClampExtent(textExtent.cy);

    BoxLayout out;
    out.hasIcon = hasIcon;

    // Horizontal: [margin][icon][gap][text ... up to maxWidth - margin]
    out.iconCell.left = kMargin;
    out.iconCell.right = hasIcon ? kMargin + kIconWidth : kMargin;
    const int iconSpace = hasIcon ? out.iconCell.Width() + kIconGap : 0;

    out.text.left = kMargin + iconSpace;
    // The column is as wide as the text, but it is capped so the box stays within kMaxBoxWidth. A
    // longer text wraps into more lines.
    out.text.right = std::min(out.text.left + cx, kMaxBoxWidth - kMargin);
    const int tw = out.text.Width();

    // Lines needed to wrap the one-line extent into the text column, rounded
    // up, plus the spare lines.  An empty text has no lines of its own.
    int lines = 0;
    if (tw > 0) {
        // This is ceiling division: a one-line width of 950 in a 400-wide column gives 2 full
        // lines plus 1 for the remainder of 150, so 3.
        lines = cx / tw + (cx % tw != 0 ? 1 : 0);
    }
    out.lineCount = lines + kSpareLines;
    // An extent without height, as for an empty text, takes the fallback line height, so the spare
    // lines still get room.
    out.lineHeight = cy > 0 ? cy : ClampExtent(fallbackLineHeight);
    out.textHeight = out.lineCount * out.lineHeight;
    const int th = out.textHeight;

    const int frame = hTL + hBL + kButtonBandHeight;
    // When the icon is taller than the text, the content band is just the icon's height, without
    // margins. Otherwise it is the text with a margin above and below.
    if (hasIcon && th <= kIconHeight) {
        out.height = frame + kIconHeight;
    } else {
        out.height = frame + 2 * kMargin + th;
    }
    out.width = std::max(tw + 2 * kMargin + iconSpace, kMinBoxWidth);

    // Vertical: text centred in the content band.
    const int content = out.height - frame;
    // With a short text beside an icon, content equals kIconHeight, so the text sits (kIconHeight
    // - th) / 2 below the top band.
    out.text.top = hTL + (content - th) / 2;
    out.text.bottom = out.text.top + th + kTextBottomSlack;

    if (hasIcon) {
        out.iconCell.top = hTL + (content - kIconHeight) / 2;
        out.iconCell.bottom = out.iconCell.top + kIconHeight;
    } else {
        // Without an icon the cell is empty, at the top band's lower edge and at the left margin.
        out.iconCell.top = hTL;
        out.iconCell.bottom = hTL;
    }
    return out;
}

BoxLayout FitBoxToContent(const BoxLayout& layout, const ContentNeeds& needs,
                          int topLeftHeight, int bottomLeftHeight)
{
    const int hTL = EffectiveTopHeight(topLeftHeight);
    const int hBL = EffectiveBottomHeight(bottomLeftHeight);
    const int frame = hTL + hBL + kButtonBandHeight;
    BoxLayout out = layout;

    // Buttons: the row and a margin on each side.
    const int buttonRow = ClampExtent(needs.buttonRowWidth);
    // A row width of 0, meaning no buttons, leaves the width alone. The width only ever grows, and
    // the text column is not touched.
    if (buttonRow > 0) {
        out.width = std::max(out.width, buttonRow + 2 * kMargin);
    }

    // Text: never shorter than the wrapped text needs.
    const int missing = ClampExtent(needs.wrappedTextHeight) - out.text.Height();
    if (missing > 0) {
        out.height += missing;
        out.text.bottom += missing;
    }

    // Screen: no taller than the work area (but always with its bands); the
    // text rectangle then ends where the button band begins.
    if (needs.maxHeight > 0 && out.height > needs.maxHeight) {
        // The frame bands are kept even in a work area smaller than they are, and the box then
        // still passes that area.
        out.height = std::max(needs.maxHeight, frame);
        const int buttonBandTop = out.height - hBL - kButtonBandHeight;
        out.text.bottom = std::min(out.text.bottom, buttonBandTop);
        // When the text rectangle is cut to nothing, top is moved to bottom so the rectangle never
        // inverts.
        out.text.top = std::min(out.text.top, out.text.bottom);
    }

    // The icon cell stays centred in the content band.
    if (out.hasIcon) {
        const int content = out.height - frame;
        // When the content band is shorter than the icon, the icon starts at the band's top
        // instead of above it.
        out.iconCell.top = hTL + std::max(0, (content - kIconHeight) / 2);
        out.iconCell.bottom = out.iconCell.top + kIconHeight;
    }
    return out;
}

int KeepInWorkArea(int top, int height, int areaTop, int areaBottom)
{
    // Example: top 700 and height 400 in a work area 0..1000 move the top to 600. A box taller
    // than the area is pinned at areaTop, and its bottom passes.
    if (top + height > areaBottom) {
        top = areaBottom - height;
    }
    return std::max(top, areaTop);
}

// ---------------------------------------------------------------------------
// Buttons

ButtonSet ButtonSetForFlags(unsigned flags)
{
    // Only flags of exactly 0 give OK. Any other flags without kFlagYesNo, such as the icon flag
    // alone, give no button.
    if (flags == 0) {
        return ButtonSet::Ok;
    }
    if ((flags & kFlagYesNo) != 0) {
        return ButtonSet::YesNo;
    }
    return ButtonSet::None;
}

int ButtonRowWidth(unsigned flags, Size okSize, Size yesSize, Size noSize)
{
    switch (ButtonSetForFlags(flags)) {
    case ButtonSet::Ok:
        return ClampExtent(okSize.cx);
    case ButtonSet::YesNo:
        return ClampExtent(yesSize.cx) + kButtonSpacing + ClampExtent(noSize.cx);
    case ButtonSet::None:
        break;
    }
    return 0;
}

ButtonPlacement PlaceButtons(unsigned flags, Size client, int bottomLeftHeight,
                             Size okSize, Size yesSize, Size noSize)
{
    ButtonPlacement out;
    out.set = ButtonSetForFlags(flags);
    // The buttons start at the top of the button band, which lies directly above the bottom band.
    const int top =
        client.cy - EffectiveBottomHeight(bottomLeftHeight) - kButtonBandHeight;

    auto at = [top](int left, Size size) {
        return Rect{left, top, left + size.cx, top + size.cy};
    };

    switch (out.set) {
    case ButtonSet::Ok:
        // The button is centred: a client 300 wide and a button 80 wide put it at 110.
        out.ok = at((client.cx - okSize.cx) / 2, okSize);
        break;
    case ButtonSet::YesNo:
        // The Yes and No pair, with the spacing between them, is centred as one row.
        out.yes = at((client.cx - yesSize.cx - noSize.cx - kButtonSpacing) / 2,
                     yesSize);
        out.no = at(out.yes.right + kButtonSpacing, noSize);
        break;
    case ButtonSet::None:
        break;
    }
    return out;
}

// ---------------------------------------------------------------------------
// Window shape

std::vector<Point> NotchedCornerPixels(int width, int height)
{
    // Offsets inward from one corner pixel, row by row.
    static const Point kCornerOffsets[] = {
        {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0},
        {0, 1}, {1, 1},         {3, 1}, {4, 1},
        {0, 2},                         {4, 2},
    };

    std::vector<Point> out;
    if (width <= 0 || height <= 0) {
        return out;
    }
    const int r = width - 1;
    const int b = height - 1;

    // Out-of-window points and repeats are dropped. In a window a few pixels across, mirrored
    // offsets of two corners can land on the same pixel.
    auto add = [&](int x, int y) {
        if (x < 0 || x >= width || y < 0 || y >= height) {
            return;
        }
        const Point p{x, y};
        if (std::find(out.begin(), out.end(), p) == out.end()) {
            out.push_back(p);
        }
    };

    // There are at most 4 × 11 = 44 pixels, one set per corner: as given, then mirrored in x, in
    // y, and in both.
    out.reserve(4 * (sizeof kCornerOffsets / sizeof kCornerOffsets[0]));
    for (const Point& d : kCornerOffsets) add(d.x, d.y);
    for (const Point& d : kCornerOffsets) add(r - d.x, d.y);
    for (const Point& d : kCornerOffsets) add(d.x, b - d.y);
    for (const Point& d : kCornerOffsets) add(r - d.x, b - d.y);
    return out;
}

// ---------------------------------------------------------------------------
// Skin placement

std::vector<Rect> SkinPlacement::BodyFillRects() const
{
    // Coverage is the present pieces plus the body itself. Missing pieces are not coverage, so the
    // area reserved for them appears among the gaps.
    std::vector<Rect> covered;
    for (const PieceDraw& p : pieces) {
        if (p.present) {
            covered.push_back(p.dest);
        }
    }
    covered.push_back(body);
    // The result is the body first, then the disjoint uncovered gaps of the client.
    std::vector<Rect> out{body};
    for (const Rect& gap : Uncovered(client, covered)) {
        out.push_back(gap);
    }
    return out;
}

SkinPlacement PlaceSkin(const SkinMetrics& metrics, int width, int height)
{
    // There are two sets of sizes. m, with standard sizes for missing pieces, gives every
    // position; metrics, as loaded, only decides whether a piece is drawn.
    const SkinMetrics m = metrics.WithFallbacks();
    const int W = width;
    const int H = height;

    SkinPlacement out;
    auto set = [&](SkinPiece piece, Size original, Rect dest) {
        SkinPlacement::PieceDraw& d =
            out.pieces[static_cast<std::size_t>(piece)];
        d.dest = dest;
        d.present = !IsMissingPiece(original);
    };

    // Corners unscaled, edges stretched between them.
    set(SkinPiece::TopLeft, metrics.topLeft,
        {0, 0, m.topLeft.cx, m.topLeft.cy});
    set(SkinPiece::TopRight, metrics.topRight,
        {W - m.topRight.cx, 0, W, m.topRight.cy});
    set(SkinPiece::Top, metrics.top,
        {m.topLeft.cx, 0, NotBefore(m.topLeft.cx, W - m.topRight.cx),
         m.topLeft.cy});
    set(SkinPiece::BottomLeft, metrics.bottomLeft,
        {0, H - m.bottomLeft.cy, m.bottomLeft.cx, H});
    set(SkinPiece::BottomRight, metrics.bottomRight,
        {W - m.bottomRight.cx, H - m.bottomRight.cy, W, H});
    set(SkinPiece::Bottom, metrics.bottom,
        {m.bottomLeft.cx, H - m.bottom.cy,
         NotBefore(m.bottomLeft.cx, W - m.bottomRight.cx), H});
    set(SkinPiece::Left, metrics.left,
        {0, m.topLeft.cy, m.left.cx,
         NotBefore(m.topLeft.cy, H - m.bottomLeft.cy)});
    set(SkinPiece::Right, metrics.right,
        {W - m.right.cx, m.topRight.cy, W,
         NotBefore(m.topRight.cy, H - m.bottomRight.cy)});

    // Negative sizes give an empty client rather than an inverted one.
    out.client = {0, 0, std::max(W, 0), std::max(H, 0)};
    // The body lies inside the left and right edges and between the top-left and bottom-left
    // heights, and it is empty when those overlap.
    out.body = {m.left.cx, m.topLeft.cy, NotBefore(m.left.cx, W - m.right.cx),
                NotBefore(m.topLeft.cy, H - m.bottomLeft.cy)};
    return out;
}

// ---------------------------------------------------------------------------
// Hit testing

bool IsInDragBand(int clientY, int topLeftHeight)
{
    // The band is the top rows down to the effective top height, which is the standard height when
    // the top-left bitmap is missing.
    return clientY < EffectiveTopHeight(topLeftHeight);
}

}  // namespace ui
}  // namespace tqbase
