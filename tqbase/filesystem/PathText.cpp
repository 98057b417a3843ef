#include "PathText.h"

namespace tqbase {

int LastSeparator(const wchar_t* text, int length)
{
    for (int i = length - 1; i >= 0; --i) {
        if (text[i] == L'\\' || text[i] == L'/')
            return i;
    }
    return -1;
}

int FolderPartLength(const wchar_t* fileName, int length)
{
    int last = LastSeparator(fileName, length);
    if (last >= 0)
        return last + 1;
    return (length >= 2 && fileName[1] == L':') ? 2 : 0;
}

}  // namespace tqbase

namespace tqbase {

int FolderArgumentLength(const wchar_t* folder, int length)
{
    return (length > 0 && folder[length - 1] == L'\\') ? length - 1 : length;
}

}  // namespace tqbase
