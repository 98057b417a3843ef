#include "PathHelpers.h"

#include <io.h>

int IsFileExist(CString path)
{
    return _waccess(path, 0) != -1 ? 1 : 0;
}
