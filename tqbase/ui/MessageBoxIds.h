// SPDX-License-Identifier: MIT
// Resource and control numbers of the message box. Bitmap numbers and control numbers are
// separate name spaces, although 7007 to 7011 occur in both.
#pragma once

namespace tqbase::ui {
constexpr unsigned kMessageBoxTemplate = 7002;

constexpr unsigned kBitmapTopRight = 7007;
constexpr unsigned kBitmapTop = 7008;
constexpr unsigned kBitmapTopLeft = 7009;
constexpr unsigned kBitmapBottomRight = 7010;
constexpr unsigned kBitmapBottom = 7011;
constexpr unsigned kBitmapBottomLeft = 7012;
constexpr unsigned kBitmapRight = 7013;
constexpr unsigned kBitmapLeft = 7014;

constexpr int kControlOk = 7007;
constexpr int kControlCancel = 7008;
constexpr int kControlYes = 7009;
constexpr int kControlNo = 7010;
constexpr int kControlText = 7011;
}  // namespace tqbase::ui
