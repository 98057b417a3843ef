// SPDX-License-Identifier: MIT
// TextCodeMemory.h - which text code a translated window or menu item came from.
//
// Translating a window or menu item replaces its code by the text, so the code is gone
// from the window. To switch to another language later, the library remembers, per window
// and per menu item (the Key), the code it looked up and the text it set. Plain data: the
// keys are whatever the caller names windows and items with, and nothing here touches a
// window.
//
// Choices:
// - A text is switched from its remembered code only while it is still the text that the
//   library set. A text that the host changed since is taken as it stands (as a code, the
//   way the first translation took it): a text that is no code stays as it is.
// - Menu texts "CODE\tCtrl+O": only the part before the first tab is a code; the tab and
//   what follows it (the accelerator shown at the right) are kept. A translation that holds
//   a tab of its own brings its own accelerator text and is used whole.
// - Records of windows and menus that are gone are dropped by ForgetIf, which the caller
//   runs with its own test of "gone"; a key that is used again (a new window with a handle
//   of an old one) starts from its text, unless that text is exactly the one remembered.
#pragma once

#include <map>
#include <string>
#include <utility>

namespace tqdict {

template <typename Key>
class TextCodeMemory
{
public:
    // The code to look up for the text `current` now shown under `key`.
    std::wstring CodeFor(const Key& key, const std::wstring& current) const
    {
        auto found = m_records.find(key);
        if (found != m_records.end() && found->second.shown == current)
            return found->second.code;
        return current;
    }

    // After the text of `key` was set to `shown`, the translation of `code`.
    void Remember(const Key& key, std::wstring code, std::wstring shown)
    {
        Record& record = m_records[key];
        record.code = std::move(code);
        record.shown = std::move(shown);
    }

    // Drops the records whose key `isGone(key)` names as gone.
    template <typename IsGone>
    void ForgetIf(IsGone isGone)
    {
        for (auto it = m_records.begin(); it != m_records.end();)
            it = isGone(it->first) ? m_records.erase(it) : std::next(it);
    }

    size_t Size() const { return m_records.size(); }

private:
    struct Record
    {
        std::wstring code;
        std::wstring shown;
    };
    std::map<Key, Record> m_records;
};

// A menu text split at its first tab: the code before it, and the tab with the rest.
struct MenuText
{
    std::wstring code;
    std::wstring accelerator;   // empty, or starts with the tab
};

MenuText SplitMenuText(const std::wstring& text);

// The text to show for a translated menu code: the translation followed by the
// accelerator part, unless the translation holds a tab of its own.
std::wstring JoinMenuText(const std::wstring& translation, const std::wstring& accelerator);

}  // namespace tqdict
