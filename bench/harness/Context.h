// SPDX-License-Identifier: MIT
// What every benchmark may use: the scratch folder and key of this run, and the folder
// of the generated dictionary corpus. main() owns them for the whole run.
#pragma once

#include "Scratch.h"

#include <string>

namespace bench {

struct Context
{
    ScratchFolder* folder = nullptr;
    ScratchKey* key = nullptr;
    std::wstring corpus;   // folder of the big language files; empty when not given
    std::wstring smallCorpus;   // folder of the small ones for the profile-API comparison
    // A folder of 50,000 empty files to list, made beforehand (Wine creates files in a
    // big folder slowly, each new name being looked for in the whole folder); empty: the
    // benchmark makes its own in the scratch folder.
    std::wstring listing;
};

Context& Here();

}  // namespace bench
