#include "Wow64Query.h"

#include "../ui/MessageBox.h"

namespace tqreg {

int AskWow64(IsWow64ProcessFn isWow64Process, HANDLE process)
{
    if (isWow64Process == nullptr)
        return 0;
    BOOL answer = FALSE;
    if (!isWow64Process(process, &answer))
        MyMessageBox(L"IsWow64 error!", 0);
    return answer;
}

}  // namespace tqreg
