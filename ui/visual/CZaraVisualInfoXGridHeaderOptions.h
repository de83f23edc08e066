#pragma once
// The header options of a hosted grid.

#include "CZaraVisualInfo.h"

struct CZaraVisualInfo::XGridHeaderOptions {
    XGridHeaderOptions() : m_bEnable(TRUE), m_bSelectAllMarker(TRUE), m_bDragItems(TRUE), m_dwFlags(0xFFFFFFFF) {}

    // Always TRUE; missing tags keep their values.
    BOOL ReadFromTag(const CString& strTag);
    void WriteToTag(CString& strTag) const;

    BOOL m_bEnable;
    BOOL m_bSelectAllMarker;
    BOOL m_bDragItems;
    DWORD m_dwFlags;
};
