// SPDX-License-Identifier: MIT
// A host with a narrow main, linked as the package links hosts (-municode, the framework's
// start-up library): it must not link, because its main would never run.
#include <afxwin.h>

int main()
{
    return 0;
}
