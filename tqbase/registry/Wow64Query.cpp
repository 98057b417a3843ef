// SPDX-License-Identifier: MIT
#include "Wow64Query.h"

#include "../dictionary/LibraryTexts.h"
#include "../ui/MessageBox.h"

namespace tqreg {

int AskWow64(IsWow64ProcessFn isWow64Process, HANDLE process)
{
    if (isWow64Process == nullptr)
        return 0;
    BOOL answer = FALSE;
    // After the box closes, the failure is not passed on; the code goes on to return `answer`.
    if (!isWow64Process(process, &answer))
        MyMessageBox(tqtext::Text(tqtext::LibraryText::Wow64Error), 0);
    // The stored BOOL is returned unchanged, so a non-zero answer reaches the caller as it is, not
    // normalised to 1.
    return answer;
}

}  // namespace tqreg
