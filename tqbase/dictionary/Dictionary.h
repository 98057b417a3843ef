// SPDX-License-Identifier: MIT
// CTQDictionary: the texts of one or more language files in memory, each file held apart
// under its main id (the number that names its language), and the lookup of a text code.
//
// A dictionary is loaded once, by its constructor, from one language file or from every
// "*.ini" file of a folder; afterwards it answers lookups and can add a text to one of its
// files. Problems while loading and adding are shown to the user with MyMessageBox;
// everything else is reported by results. The class is exported whole.
//
// Choices worth knowing:
// - The main-id map is the framework's CMap with its 17 buckets: walking it (a search
//   over all files, VerifyDictionary, ResetContent) visits main id k in bucket
//   (k >> 4) % 17, buckets in order, and within a bucket the file loaded last first. So
//   in a search over all files, main ids 1 and 2 (one bucket) answer from the later file,
//   1 and 16 (buckets 0 and 1) from main id 1.
// - The first file of a main id keeps it; a later file with the same main id is not read.
// - A file that exists but cannot be read still gets a record, with no texts and an empty
//   path (VerifyDictionary then answers -2).
// - A section of a file without its own entry "1" is no text: its code translates to
//   itself (a section never takes the text of the section before it).
// - Text codes match exactly, case included.
// - Running out of memory: inside a file's load it is caught and shown ("Error in Loading
//   Dictionary <path>"), and the files loaded before and after it stay usable. In the
//   constructor's own work between loads (the folder's path, each listed name) the
//   framework's CMemoryException passes to the caller, after what was loaded is dropped.
#pragma once

#include <afxtempl.h>

#include "../frame/TQExport.h"

// The texts of one language file, or of every language file of a folder (see above).
class TQBASE_API CTQDictionary
{
public:
    // One language file.
    struct DICITEMINFO
    {
        CString strFileName;              // full path; empty until the file was read through
        CMapStringToString* pTextMap;     // text code -> text; owned by the record
    };

    // bSingleFile non-zero: strPath names one language file (a relative name is taken
    // from the current folder and kept as its full path); 0: a folder whose "*.ini" files
    // are all loaded (trailing backslashes do not matter).
    CTQDictionary(CString strPath, int bSingleFile);
    ~CTQDictionary();
    CTQDictionary(const CTQDictionary&) = delete;
    CTQDictionary& operator=(const CTQDictionary&) = delete;

    // Sets the text of a code in memory and in the file of that main id, so that the next
    // load reads exactly this text back: the whole old text (continuation lines included)
    // is replaced in the section the reader keeps, and every other byte of the file stays
    // as it was (LanguageFileEntryWriter.h).
    // 0 when the text is in memory and in the file. -1 when the text will not survive a
    // restart: no file has that main id (nothing changes), the file could not take it (its
    // record has no readable file, the file is read-only, gone or a folder, or the text
    // has no exact form in the file: a character outside the ANSI code page, white space
    // at either end, a line break after ']' or before '['), in which case the text is still
    // set in memory; or something went wrong (shown to the user).
    long Add(CString strCode, CString strText, unsigned long nMainId);
    // Path of the file loaded under the main id; empty when there is none or it was
    // unreadable.
    CString GetDicFileName(unsigned long nMainId);
    // The text of a code: from the file of the main id when bSearchAll is 0, else from the
    // first file in walking order that has it; the code itself when none has it.
    CString Translate(CString strCode, unsigned long nMainId, int bSearchAll);
    // 0: files loaded from a folder and each holds texts; -1: no file loaded; -2: a loaded
    // file holds no text; -3: built from one file (which holds texts).
    long VerifyDictionary();

protected:
    // The lookup behind Translate: the text of strCode under nMainId (or, with bSearchAll,
    // in the first file in walking order that has it); empty when none has it.
    CString Find(CString strCode, unsigned long nMainId, int bSearchAll);
    // Walks one section of a file's bytes (cut into lines as the loader cuts them, between
    // pPosition and pEnd): sets strSection when a header is found and strValue when the
    // section has the entry strKey; returns where the next walk starts.
    unsigned char* GetOneSection(unsigned char* pPosition, unsigned char* pEnd, CString& strSection,
                                 CString& strKey, CString& strValue);
    // 0, or -1 when the file is missing or loading threw (shown).
    long LoadDictionary(CString strPath);
    // Drops every record; keeps the folder. Always 0.
    long ResetContent();

    // The folder (or the one file) the dictionary was loaded from.
    CString m_strDicFolder;
    // Each loaded file's record under its main id.
    CMap<unsigned long, unsigned long, DICITEMINFO*, DICITEMINFO*> m_mapDictionary;
};
