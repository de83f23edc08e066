/*
 * Hands out ids from a fixed range and counts their uses in m_arTearOffIDsUsage, indexed by the id
 * minus the first id. SetupTearOffMenus walks a menu tree and writes new ids into the item texts;
 * Reset walks a tree the same way, reads the tags back and zeroes their counts. SetInUse moves a
 * count up or down in between, and an id whose count is zero can be handed out again.
 */
#include "TearOffManager.h"

TearOffManager* g_pTearOffMenuManager = nullptr;

namespace {

const WCHAR kTagMark = 1;

CString MenuText(HMENU hMenu, int iPos)
{
    CString str;
    // The first call only measures; the length leaves out the terminating null, hence the + 1 for
    // the buffer.
    const int nLength = ::GetMenuStringW(hMenu, iPos, nullptr, 0, MF_BYPOSITION);
    if (nLength > 0) {
        ::GetMenuStringW(hMenu, iPos, str.GetBuffer(nLength + 1), nLength + 1, MF_BYPOSITION);
        str.ReleaseBuffer();
    }
    return str;
}

}  // namespace

TearOffManager::TearOffManager(UINT uiFirstID, UINT uiLastID)
    : m_uiTearOffMenuFirst(uiFirstID), m_uiTearOffMenuLast(uiLastID)
{
    // Both ends belong to the range, so 100 to 104 gives five counters, which SetSize sets to
    // zero. A bad range becomes 0 to 0, for which IsInRange refuses every id and GetFreeTearOffID
    // returns 0.
    if (m_uiTearOffMenuFirst != 0 && m_uiTearOffMenuLast >= m_uiTearOffMenuFirst)
        m_arTearOffIDsUsage.SetSize(static_cast<INT_PTR>(m_uiTearOffMenuLast - m_uiTearOffMenuFirst + 1));
    else
        m_uiTearOffMenuFirst = m_uiTearOffMenuLast = 0;
    g_pTearOffMenuManager = this;
}

TearOffManager::~TearOffManager()
{
    // A manager built later has taken over the pointer, and it must survive the end of this one.
    if (g_pTearOffMenuManager == this)
        g_pTearOffMenuManager = nullptr;
}

int TearOffManager::GetUseCount(UINT uiID) const
{
    return IsInRange(uiID) ? m_arTearOffIDsUsage[static_cast<INT_PTR>(uiID - m_uiTearOffMenuFirst)] : 0;
}

void TearOffManager::Reset(HMENU hMenu)
{
    if (hMenu == nullptr) {
        for (INT_PTR i = 0; i < m_arTearOffIDsUsage.GetSize(); i++)
            m_arTearOffIDsUsage[i] = 0;
        return;
    }
    if (!::IsMenu(hMenu))
        return;
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++) {
        CString strText = MenuText(hMenu, i);
        // GetMenuID cuts the tag from the local copy only; the menu's text is untouched. Untagged
        // text gives 0, which is never in range.
        const UINT uiID = GetMenuID(strText);
        if (IsInRange(uiID))
            m_arTearOffIDsUsage[static_cast<INT_PTR>(uiID - m_uiTearOffMenuFirst)] = 0;
        if (HMENU hSub = ::GetSubMenu(hMenu, i))
            Reset(hSub);
    }
}

UINT TearOffManager::GetFreeTearOffID()
{
    if (m_uiTearOffMenuFirst == 0 || m_uiTearOffMenuLast == 0)
        return 0;
    for (INT_PTR i = 0; i < m_arTearOffIDsUsage.GetSize(); i++) {
        if (m_arTearOffIDsUsage[i] == 0) {
            // Taken at once, so the next call moves on: with 100 in use, a range from 100 gives
            // 101.
            m_arTearOffIDsUsage[i] = 1;
            return m_uiTearOffMenuFirst + static_cast<UINT>(i);
        }
    }
    return 0;
}

void TearOffManager::SetupTearOffMenus(HMENU hMenu)
{
    if (hMenu != nullptr && ::IsMenu(hMenu))
        SetupMenu(hMenu);
}

BOOL TearOffManager::SetupMenu(HMENU hMenu)
{
    const int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; i++) {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub == nullptr)
            continue;
        if (::GetMenuState(hMenu, i, MF_BYPOSITION) & MF_MENUBARBREAK) {
            CString strText = MenuText(hMenu, i);
            // An item that already has a tag keeps its id, so running over the same menu again
            // uses up no further ids.
            if (strText.IsEmpty() || strText[0] != kTagMark) {
                const UINT uiID = GetFreeTearOffID();
                if (uiID == 0)
                    return FALSE;
                AddTag(uiID, strText);
                MENUITEMINFOW info = {sizeof(info)};
                info.fMask = MIIM_STRING;
                info.dwTypeData = const_cast<LPWSTR>(strText.GetString());
                ::SetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info);
            }
        }
        // Sub-menus are searched whether or not the item itself is marked. FALSE ends the walk at
        // every level, and the tags written so far remain.
        if (!SetupMenu(hSub))
            return FALSE;
    }
    return TRUE;
}

void TearOffManager::SetInUse(UINT uiCmdId, BOOL bUse)
{
    if (!IsInRange(uiCmdId))
        return;
    int& nCount = m_arTearOffIDsUsage[static_cast<INT_PTR>(uiCmdId - m_uiTearOffMenuFirst)];
    if (bUse)
        nCount++;
    else if (nCount > 0)
        nCount--;
}

UINT TearOffManager::GetMenuID(CString& str)
{
    if (str.IsEmpty() || str[0] != kTagMark)
        return 0;
    // For mark, 101, mark, File the last mark is at 4: Mid(1, 3) gives the id and Mid(5) the text.
    // A result of 0 means there is only the opening mark, and the text stays whole.
    const int iLast = str.ReverseFind(kTagMark);
    if (iLast <= 0)
        return 0;
    const UINT uiID = static_cast<UINT>(_wtoi(str.Mid(1, iLast - 1)));
    str = str.Mid(iLast + 1);
    return uiID;
}

void TearOffManager::AddTag(UINT uiID, CString& str)
{
    CString strTagged;
    strTagged.Format(L"%c%d%c%s", kTagMark, static_cast<int>(uiID), kTagMark, str.GetString());
    str = strTagged;
}
