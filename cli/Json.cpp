// SPDX-License-Identifier: MIT
#include "Json.h"

#include "Utf8.h"

namespace cli {

std::string JsonText(std::wstring_view text) { return Utf8Of(text); }

}  // namespace cli
