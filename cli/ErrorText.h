// SPDX-License-Identifier: MIT
// ErrorText.h - a platform status code as a short sentence for one-line reasons.
#pragma once

#include <string>

namespace cli {

// "The system cannot find the file specified. (2)"; "error 1234" when the platform has
// no text for it.
std::wstring ErrorText(unsigned long status);

}  // namespace cli
