#pragma once
#include "AfxDefs.h"
#include "CTime.h"

// What CFile::GetStatus reports about a file.
struct CFileStatus {
    CTime m_ctime;      // creation time
    CTime m_mtime;      // last write time
    CTime m_atime;      // last access time
    ULONGLONG m_size;   // length in bytes
    BYTE m_attribute;   // CFile::Attribute bits
    TCHAR m_szFullName[MAX_PATH];
};
