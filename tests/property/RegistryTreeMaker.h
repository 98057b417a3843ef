// SPDX-License-Identifier: MIT
// Random registry trees for property tests: keys up to six levels deep with up to five
// subkeys a level, values of several types, names that are unusual but legal (leading,
// inner and trailing NUL, 255 characters, names differing only in case, spaces, dots,
// non-ASCII), and registry links (to keys inside or outside the tree, to an ancestor, to
// the key itself, to another link, dangling).
#pragma once

#include "NativeRegistry.h"
#include "PropertyRun.h"

#include <string>
#include <vector>

struct MadeTree
{
    int keys = 0;
    int links = 0;
    int values = 0;
    std::vector<std::wstring> kernelNames;   // of every key made, links included
    std::vector<std::wstring> valueNames;    // of the root key
    bool rootHasDefault = false;
};

class RegistryTreeMaker
{
public:
    explicit RegistryTreeMaker(property::Rng& rng) : m_rng(rng) {}

    // Fills the open key `root` with a random tree of at most `budget` keys; its kernel
    // names join `targets`, the keys that later links may point to.
    MadeTree Fill(HKEY root, int budget);

    // Adds `count` links at random keys among `made`, to random keys among `targets` (or to
    // names that do not exist).
    void AddLinks(MadeTree& made, const std::vector<std::wstring>& targets, int count);

    std::wstring KeyName(const std::vector<std::wstring>& siblings);
    std::wstring ValueName();

private:
    void FillLevel(HKEY key, int depth, int& budget, MadeTree& made);
    void AddValues(HKEY key, MadeTree& made, bool isRoot);

    property::Rng& m_rng;
};
