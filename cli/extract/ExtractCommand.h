// SPDX-License-Identifier: MIT
// ExtractCommand.h - "dict extract": the text codes a host looks up, as a PO template.
#pragma once

#include "Command.h"

namespace cli {

int RunExtract(const Arguments& args);
const wchar_t* ExtractHelp();

}  // namespace cli
