// SPDX-License-Identifier: MIT
#include "DictionaryTestSupport.h"

namespace {
// A window counts as a message box when it has a child with this id, and TextOf reads the box's
// text from that same child.
constexpr int kTextControl = 7011;
constexpr int kOkButton = 7007, kYesButton = 7009, kNoButton = 7010;

struct FindData
{
    HWND found = nullptr;
};

// EnumThreadWindows callback: the first visible window of the thread that holds the text control
// is stored in the FindData that lParam points to, and returning FALSE stops the walk there.
BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam)
{
    if (::IsWindowVisible(hWnd) && ::GetDlgItem(hWnd, kTextControl) != nullptr) {
        reinterpret_cast<FindData*>(lParam)->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

// The buffer holds the text length plus one for the terminating NUL, then shrinks to the count
// GetWindowTextW reports copied, so an empty control gives an empty string.
std::wstring TextOf(HWND box)
{
    HWND text = ::GetDlgItem(box, kTextControl);
    int length = ::GetWindowTextLengthW(text);
    std::wstring s(static_cast<size_t>(length) + 1, L'\0');
    s.resize(static_cast<size_t>(::GetWindowTextW(text, &s[0], length + 1)));
    return s;
}
}  // namespace

// Walks the whole map once with GetStartPosition and GetNextAssoc, so the ids come in the map's
// iteration order, not sorted.
std::vector<unsigned long> DictionaryProbe::MainIds() const
{
    std::vector<unsigned long> ids;
    POSITION position = m_mapDictionary.GetStartPosition();
    while (position != nullptr) {
        unsigned long id;
        DICITEMINFO* item;
        m_mapDictionary.GetNextAssoc(position, id, item);
        ids.push_back(id);
    }
    return ids;
}

// An unknown id, a null record or a record without a text map all give an empty table rather than
// an error.
TextTable DictionaryProbe::Texts(unsigned long mainId) const
{
    TextTable table;
    DICITEMINFO* item = nullptr;
    if (!m_mapDictionary.Lookup(mainId, item) || item == nullptr || item->pTextMap == nullptr)
        return table;
    POSITION position = item->pTextMap->GetStartPosition();
    while (position != nullptr) {
        CString code, text;
        item->pTextMap->GetNextAssoc(position, code, text);
        table[code.GetString()] = text.GetString();
    }
    return table;
}

std::string LanguageFile(unsigned long mainId, const std::string& body)
{
    // Example: mainId 9 and body "[A]\r\n1=x\r\n" give
    // "[DICTIONARY_MAINID]\r\nMAINID=9\r\n[A]\r\n1=x\r\n"; the body is appended unchanged.
    return "[DICTIONARY_MAINID]\r\nMAINID=" + std::to_string(mainId) + "\r\n" + body;
}

// Members initialise in declaration order and m_watcher is declared last, so the thread id and the
// actions are set before Watch starts running on the new thread.
BoxAnswers::BoxAnswers(std::vector<BoxAction> actions)
    : m_uiThread(::GetCurrentThreadId()), m_actions(std::move(actions)), m_watcher([this] { Watch(); })
{
}

BoxAnswers::~BoxAnswers() { Finish(); }

// The watcher checks the stop flag only between boxes, so a box still being waited on delays the
// return. A second call, such as the destructor's, finds the thread not joinable and only returns
// the texts.
const std::vector<std::wstring>& BoxAnswers::Finish()
{
    m_stop = true;
    if (m_watcher.joinable())
        m_watcher.join();
    return m_texts;
}

void BoxAnswers::Watch()
{
    // Polls the UI thread's windows every 20 ms until a box appears or Finish asks it to stop.
    while (!m_stop) {
        FindData data;
        ::EnumThreadWindows(m_uiThread, &FindBox, reinterpret_cast<LPARAM>(&data));
        if (data.found == nullptr) {
            ::Sleep(20);
            continue;
        }
        HWND box = data.found;
        ::Sleep(100);   // let it settle
        // The box's position in the series picks its action: the first box gets m_actions[0], and
        // so on. Boxes past the list are recorded, then cancelled.
        size_t index = m_texts.size();
        m_texts.push_back(TextOf(box));
        if (index < m_actions.size())
            m_actions[index](box, m_uiThread);
        else
            ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        // Waits up to about 5 s for the answered box to close or hide. If it still shows, IDCANCEL
        // is posted, and then up to about 2 s more are allowed for the window to go, so the same
        // box is not found and counted twice.
        for (int waited = 0; waited < 5000 && ::IsWindow(box) && ::IsWindowVisible(box); waited += 20)
            ::Sleep(20);
        if (::IsWindow(box) && ::IsWindowVisible(box))
            ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        for (int waited = 0; waited < 2000 && ::IsWindow(box); waited += 20)
            ::Sleep(20);
    }
}

BoxAction AnswerOk() { return ClickButton(kOkButton); }
BoxAction AnswerYes() { return ClickButton(kYesButton); }
BoxAction AnswerNo() { return ClickButton(kNoButton); }

const wchar_t kNoDictionaryFile[] = L"\u6CA1\u6709\u627E\u5230\u5B57\u5178\u6587\u4EF6";
const wchar_t kFolderOpenFailed[] = L"\u521D\u59CB\u5316\u5B57\u5178\u76EE\u5F55\u5931\u8D25\uFF01";

std::wstring ContinueQuestion(const std::wstring& fileName)
{
    return L"\u52A0\u8F7D\u5B57\u5178" + fileName + L"\u51FA\u73B0\u9519\u8BEF,\u662F\u5426\u7EE7\u7EED\uFF1F";
}
