// SPDX-License-Identifier: MIT
// Random folder trees for property tests: folders up to six levels deep with up to five
// entries a level, files of random bytes, names with spaces, dots and non-ASCII letters,
// and Unix symbolic links (Wine's only kind of link) that are relative, absolute, chained,
// dangling, to a file, to an ancestor, or to a place outside the tree.
//
// Links are made from the Unix side by one shell script per batch of trees (starting a
// Unix program costs far more than making a folder), so a batch is: Fill each tree, then
// MakeLinks once.
#pragma once

#include "PropertyRun.h"
#include "TempFolder.h"

#include <afx.h>

#include <set>
#include <string>
#include <vector>

struct PlannedLink
{
    CString link;          // Windows path of the link
    std::string target;    // what the link holds: a relative or absolute Unix path
};

class FileTreeMaker
{
public:
    FileTreeMaker(const TempFolder& scratch, property::Rng& rng) : m_scratch(scratch), m_rng(rng) {}

    // Makes a random tree of at most `budget` entries below `folder` (which must exist).
    // Every folder made is added to `folders`, every file to `files`.
    void Fill(const CString& folder, int budget, std::vector<CString>& folders, std::vector<CString>& files);

    // Plans a link in a random folder of `places`, to a random target among `targets`
    // (folders or files), or dangling; relative or absolute at random.
    void PlanLink(const std::vector<CString>& places, const std::vector<CString>& targets);

    // Hands over the links planned so far, for MakeLinks.
    std::vector<PlannedLink> TakePlanned();

    std::wstring EntryName();

private:
    void FillLevel(const CString& folder, int depth, int& budget, std::vector<CString>& folders,
                   std::vector<CString>& files);

    const TempFolder& m_scratch;
    property::Rng& m_rng;
    std::vector<PlannedLink> m_planned;
    int m_counter = 0;
};

// Relative names of everything below `folder` with each file's bytes, not entering links
// to folders ("name\" for folders, "name@" for links to folders; a link to a file shows as
// the file, with its target's bytes).
std::set<std::wstring> Contents(const CString& folder);

// Makes the planned links (one Unix shell for all); how many were asked for inside the
// scratch folder.
int MakeLinks(const TempFolder& scratch, const std::vector<PlannedLink>& planned);
