/*
 * Turns the header options into tag text and back. The three switches start as TRUE and the flags
 * with all bits set, and the writer leaves out just those values, so options that were never
 * changed add no text of their own.
 */
#include "CZaraVisualInfoXGridHeaderOptions.h"

#include "CZaraTagManager.h"
#include "ZaraVisualInfoTags.h"

using namespace zara::vitags;

BOOL CZaraVisualInfo::XGridHeaderOptions::ReadFromTag(const CString& strTag)
{
    CZaraTagManager tm(strTag);
    tm.ReadBool(kEnable, m_bEnable);
    tm.ReadBool(kSelectAllMarker, m_bSelectAllMarker);
    tm.ReadBool(kDragItems, m_bDragItems);
    tm.ReadDWord(kFlags, m_dwFlags);
    return TRUE;
}

void CZaraVisualInfo::XGridHeaderOptions::WriteToTag(CString& strTag) const
{
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kEnable, m_bEnable, TRUE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kSelectAllMarker, m_bSelectAllMarker, TRUE));
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteBool(kDragItems, m_bDragItems, TRUE));
    // A flags value of 0 differs from the default and is therefore written.
    CZaraTagManager::AppendTag(strTag, CZaraTagManager::WriteUIntValue(kFlags, m_dwFlags, 0xFFFFFFFF));
}
