#pragma once
// What the options page collects for one merge. The page owns it and fills
// it on Next; the merge and the status page read it through a pointer.

#include "afx.h"

struct OptionRecord {
    // Values of m_nMode.
    static constexpr int ModeJoin = 0;
    static constexpr int ModeMerge = 1;
    static constexpr int ModeMergeContacts = 2;

    CString m_strTargetFolder;    // as typed or browsed
    CString m_strFileName;        // target file name
    CString m_strStoreName;       // never empty once filled; not used by the merge
    CString m_strPassword;
    int m_nAddToProfile;          // 0/1
    CString m_strProfileName;     // only when m_nAddToProfile is 1
    int m_nExcludeDuplicates;     // 0/1, not used by the merge
    int m_nExcludeDeleted;        // 1: skip "($Trash)" and "($JunkMail)"
    int m_nExcludeAllDocuments;   // 1: skip "($All)"
    int m_nMode;                  // ModeJoin, ModeMerge or ModeMergeContacts
    CString m_strSpare;

    OptionRecord()
        : m_nAddToProfile(0), m_nExcludeDuplicates(0), m_nExcludeDeleted(0),
          m_nExcludeAllDocuments(0), m_nMode(ModeJoin)
    {
    }
};
