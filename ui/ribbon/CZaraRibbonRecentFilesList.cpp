// The recent files list: filled from the pinned files and the application's
// recent file list, stacked under its caption, opened by its digit keys.

#include "CZaraRibbonRecentFilesList.h"

#include "CZaraGlobalData.h"
#include "CZaraRecentFileButton.h"
#include "CZaraRecentFileLabel.h"
#include "CZaraWorkspace.h"

#include <afxres.h>
#include <shlwapi.h>

// Builds a column of buttons whose order is also their numbering: one running index goes through
// the pinned files and then the recent ones, and the digit it puts behind the ampersand is what
// OnMenuKey later looks for. The list is filled on the first layout that finds it empty; after
// that the buttons stay until FillList runs again. Measuring and layout walk the same button
// array, so the height reported by GetRegularSize matches the stack that OnAfterChangeRect places.
IMPLEMENT_DYNCREATE(CZaraRibbonRecentFilesList, CZaraRibbonButtonsGroup)

CZaraRibbonRecentFilesList::CZaraRibbonRecentFilesList(LPCTSTR lpszLabel) : m_bShowPins(FALSE)
{
    SetText(lpszLabel != nullptr ? lpszLabel : L"");
}

CZaraRibbonRecentFilesList::~CZaraRibbonRecentFilesList() = default;

CString CZaraRibbonRecentFilesList::FormatItemText(int nIndex, LPCTSTR lpszPath)
{
    const CString strName = ::PathFindFileNameW(lpszPath != nullptr ? lpszPath : L"");
    CString str;
    // Index 0 gives "&1 name" and index 8 gives "&9 name"; index 9 puts the ampersand before the
    // zero, so the tenth file answers to the 0 key. A negative index gets no number.
    if (nIndex >= 0 && nIndex < 9)
        str.Format(L"&%d %s", nIndex + 1, (LPCTSTR)strName);
    else if (nIndex == 9)
        str.Format(L"1&0 %s", (LPCTSTR)strName);
    else
        str = strName;
    return str;
}

void CZaraRibbonRecentFilesList::FillList()
{
    RemoveAll();
    AddButton(new CZaraRecentFileLabel(m_strText));
    int nIndex = 0;
    CZaraWorkspace* pWorkspace = GetWorkspace();
    if (m_bShowPins && pWorkspace != nullptr) {
        const CStringArray& arPinned = pWorkspace->GetPinnedPaths(TRUE);
        for (INT_PTR i = 0; i < arPinned.GetSize(); ++i) {
            AddButton(new CZaraRecentFileButton((UINT)-2, FormatItemText(nIndex++, arPinned[i]), arPinned[i], TRUE,
                                                TRUE));
        }
    }
    WCHAR szCurDir[MAX_PATH + 2] = {};
    ::GetCurrentDirectoryW(MAX_PATH, szCurDir);
    CString strCurDir = szCurDir;
    if (!strCurDir.IsEmpty() && strCurDir[strCurDir.GetLength() - 1] != L'\\')
        strCurDir += L'\\';
    const int nCount = GetRecentFileCount();
    for (int i = 0; i < nCount; ++i) {
        CString strName;
        if (!GetRecentFileDisplayName(strName, i, strCurDir, strCurDir.GetLength(), TRUE) || strName.IsEmpty())
            continue;
        const CString strPath = GetRecentFileName(i);
        BOOL bListed = FALSE;
        // Compares with every file button added so far, pinned or recent, ignoring case. A skipped
        // file uses up no number, so the digits stay consecutive.
        for (INT_PTR j = 0; j < m_arButtons.GetSize() && !bListed; ++j) {
            auto* pButton = DYNAMIC_DOWNCAST(CZaraRecentFileButton, m_arButtons[j]);
            bListed = pButton != nullptr && pButton->GetPath().CompareNoCase(strPath) == 0;
        }
        if (bListed)
            continue;
        // The command follows the slot i in the recent list, not the number shown: with two pinned
        // files and nothing skipped, slot 0 shows as 3 but keeps ID_FILE_MRU_FILE1.
        AddButton(new CZaraRecentFileButton(ID_FILE_MRU_FILE1 + i, FormatItemText(nIndex++, strName), strPath,
                                            m_bShowPins, FALSE));
    }
}

CSize CZaraRibbonRecentFilesList::GetRegularSize(CDC* pDC)
{
    // The 4 pixels are the 2 left above the first button in OnAfterChangeRect and 2 below the
    // last.
    int cy = 4;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        m_arButtons[i]->OnCalcTextSize(pDC);
        cy += m_arButtons[i]->GetRegularSize(pDC).cy;
    }
    // Scaled as the other ribbon sizes: not at all while scaling is off.
    const double dblScale = g_globalData.m_bScaling ? g_globalData.m_dblScale : 1.0;
    return CSize(dblScale != 1.0 ? (int)(300 * dblScale) : 300, cy);
}

void CZaraRibbonRecentFilesList::OnAfterChangeRect(CDC* pDC)
{
    CZaraBaseRibbonElement::OnAfterChangeRect(pDC);
    if (m_arButtons.GetSize() == 0)
        FillList();
    int y = m_rect.top + 2;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        CZaraBaseRibbonElement* pButton = m_arButtons[i];
        pButton->SetParentMenu(m_pParentMenu);
        // The text is measured before GetSize is asked, in the same order as in GetRegularSize.
        pButton->OnCalcTextSize(pDC);
        const CSize size = pButton->GetSize(pDC);
        pButton->SetRect(CRect(m_rect.left + 1, y, m_rect.right - 1, y + size.cy));
        y += size.cy;
        pButton->OnAfterChangeRect(pDC);
    }
}

void CZaraRibbonRecentFilesList::CopyFrom(const CZaraBaseRibbonElement& src)
{
    CZaraRibbonButtonsGroup::CopyFrom(src);
    if (auto* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonRecentFilesList, const_cast<CZaraBaseRibbonElement*>(&src)))
        m_bShowPins = pSrc->m_bShowPins;
}

void CZaraRibbonRecentFilesList::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->OnDraw(pDC);
}

BOOL CZaraRibbonRecentFilesList::OnMenuKey(UINT nUpperChar)
{
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        auto* pButton = DYNAMIC_DOWNCAST(CZaraRibbonButton, m_arButtons[i]);
        if (pButton == nullptr || pButton->IsDisabled())
            continue;
        const CString& strText = pButton->GetText();
        const int nAmp = strText.Find(L'&');
        // An ampersand at the very end has no key after it; the test keeps the index below within
        // the text.
        if (nAmp < 0 || nAmp >= strText.GetLength() - 1)
            continue;
        CString strKey(strText[nAmp + 1]);
        strKey.MakeUpper();
        if (strKey[0] == (WCHAR)nUpperChar) {
            // Returns straight after the click and does not touch the buttons again, as the click
            // may change the list.
            pButton->OnClick(pButton->GetRect().TopLeft());
            return TRUE;
        }
    }
    return FALSE;
}
