// SPDX-License-Identifier: MIT
#include "LibraryLanguage.h"

#include "LibraryTexts.h"

// Both exports only forward to tqtext, which holds the copied texts.
void SetLibraryLanguage(unsigned long nMainId) { tqtext::SetLanguage(nMainId); }

void ResetLibraryLanguage() { tqtext::ResetLanguage(); }
