/*
 * Fills a list box with pinned and recent paths, or with their folders, and opens what the user
 * clicks. Fill gathers and checks both stored lists, FillList rebuilds the entries, and AddItem
 * turns one path into a two-line text, name above folder, that GetItemPath and OnDrawItem later
 * take apart. The item data steers a click: a command ID for a recent file, 0 for a pinned one.
 * m_arIcons runs parallel to the list's indices, so the two must change together. Opening an entry
 * closes the backstage view around the list, so the code after that uses locals and statics.
 */
#include "CZaraRecentFilesListBox.h"

#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraWorkspace.h"
#include "ZaraRibbonResource.h"
#include "ZaraToolbarFrameTable.h"

#include <afxadv.h>
#include <algorithm>

IMPLEMENT_DYNAMIC(CZaraRecentFilesListBox, CZaraListBox)

BEGIN_MESSAGE_MAP(CZaraRecentFilesListBox, CZaraListBox)
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

// Without an owner the box stands alone; the null caption makes Windows show its default error
// title.
void ReportWithMessageBox(CWnd* pOwner, LPCTSTR lpszText)
{
    ::MessageBoxW(pOwner != nullptr ? pOwner->GetSafeHwnd() : nullptr, lpszText, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

// strPath is written only after OK, so a cancelled dialog leaves the caller's string as it was.
BOOL PickWithDialog(CFileDialog& dlg, CString& strPath)
{
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return TRUE;
}

CString LoadLibraryString(UINT nID, LPCTSTR lpszFallback)
{
    CString str;
    if (!str.LoadString(nID))
        str = lpszFallback;
    return str;
}

// The entries of a stored list, or none when one of them is unsound.
BOOL TakeSoundList(const CStringArray& arFrom, CStringArray& arTo)
{
    arTo.RemoveAll();
    for (INT_PTR i = 0; i < arFrom.GetSize(); ++i) {
        // Empty entries are kept, because FillList derives a recent file's command from its
        // position: in "C:\a.txt", "", "C:\b.txt" the last must stay at index 2.
        if (!arFrom[i].IsEmpty() && !CZaraRecentFilesListBox::IsSoundPath(arFrom[i])) {
            arTo.RemoveAll();
            return FALSE;
        }
        arTo.Add(arFrom[i]);
    }
    return TRUE;
}

}  // namespace

// Either hook may be null: Fill and CheckExists then report nothing, and BrowseFolder picks no
// file.
CZaraRecentFilesListBox::ReportFn CZaraRecentFilesListBox::s_pfnReportFailure = &ReportWithMessageBox;
CZaraRecentFilesListBox::PickFileFn CZaraRecentFilesListBox::s_pfnPickFile = &PickWithDialog;

CZaraRecentFilesListBox::CZaraRecentFilesListBox() : m_bFoldersMode(FALSE)
{
    m_bVisualManagerStyle = TRUE;
}

CZaraRecentFilesListBox::~CZaraRecentFilesListBox()
{
    DestroyIcons();
}

// The list owns these handles. Null slots stand for the separator and for entries without an icon.
void CZaraRecentFilesListBox::DestroyIcons()
{
    for (INT_PTR i = 0; i < m_arIcons.GetSize(); ++i) {
        if (m_arIcons[i] != nullptr)
            ::DestroyIcon(m_arIcons[i]);
    }
    m_arIcons.RemoveAll();
}

BOOL CZaraRecentFilesListBox::IsSoundPath(LPCTSTR lpszPath)
{
    if (lpszPath == nullptr)
        return FALSE;
    const CString strPath(lpszPath);
    const int nLength = strPath.GetLength();
    // The shortest root, such as C:\, has three characters, and the checks below rely on index 2
    // being there. The upper limit leaves room for the closing null in a MAX_PATH buffer.
    if (nLength < 3 || nLength >= MAX_PATH)
        return FALSE;
    for (int i = 0; i < nLength; ++i) {
        const wchar_t ch = strPath[i];
        if (ch < 0x20 || wcschr(L"<>\"|?*", ch) != nullptr)
            return FALSE;
        if (ch == L':' && i != 1)
            return FALSE;
    }
    const BOOL bDrive = iswalpha(strPath[0]) && strPath[1] == L':' && (strPath[2] == L'\\' || strPath[2] == L'/');
    // After the two backslashes something other than a third must follow: \\srv\a.txt passes, \\\a
    // does not.
    const BOOL bShare = strPath.Left(2) == L"\\\\" && nLength > 2 && strPath[2] != L'\\';
    return bDrive || bShare;
}

void CZaraRecentFilesListBox::SetFoldersMode(BOOL bSet)
{
    if (m_bFoldersMode == bSet)
        return;
    m_bFoldersMode = bSet;
    // Before the window exists only the flag is stored, for a later Fill to use.
    if (GetSafeHwnd() != nullptr)
        Fill(nullptr);
}

void CZaraRecentFilesListBox::Fill(LPCTSTR lpszSelect)
{
    CStringArray arStored;
    const int nCount = GetRecentFileCount();
    for (int i = 0; i < nCount; ++i)
        arStored.Add(GetRecentFileName(i));
    CStringArray arRecent;
    BOOL bSound = TakeSoundList(arStored, arRecent);

    CStringArray arPinned;
    // The call stands left of && so that it runs even after a damaged recent list; sound pinned
    // entries are then still shown.
    if (CZaraWorkspace* pWorkspace = GetWorkspace())
        bSound = TakeSoundList(pWorkspace->GetPinnedPaths(!m_bFoldersMode), arPinned) && bSound;
    FillList(arRecent, arPinned, lpszSelect);
    if (bSound || m_bDamageReported)
        return;
    m_bDamageReported = TRUE;
    if (s_pfnReportFailure != nullptr)
        s_pfnReportFailure(GetFrame(), LoadLibraryString(IDS_ZARA_RIBBON_RECENT_DAMAGED,
                                                          L"The stored list of recent files is damaged; it is not shown."));
}

void CZaraRecentFilesListBox::FillList(const CStringArray& arRecent, const CStringArray& arPinned, LPCTSTR lpszSelect)
{
    if (GetSafeHwnd() == nullptr)
        return;
    SendMessage(LB_RESETCONTENT);
    // Room for the icon or for two and a half text lines, whichever is more. With an icon of 32
    // and a text height of 16 that is max(36, 40) = 40; with 13 it is max(36, 32) = 36.
    const int nHeight = std::max<int>(DpiScaleValue(32) + 4, g_globalData.m_nTextHeight * 5 / 2);
    SendMessage(LB_SETITEMHEIGHT, (WPARAM)-1, nHeight);
    DestroyIcons();

    const CString strSelect = lpszSelect != nullptr ? lpszSelect : L"";
    auto add = [&](LPCTSTR lpszPath, DWORD_PTR dwData, BOOL bPinned) {
        const int nIndex = AddItem(lpszPath, dwData, bPinned);
        // Compared without regard to case and in the form GetItemPath gives, which is also what
        // OnClickPin hands to Fill.
        if (nIndex >= 0 && !strSelect.IsEmpty() && strSelect.CompareNoCase(GetItemPath(nIndex)) == 0)
            SetCurSel(nIndex);
        return nIndex;
    };
    BOOL bPinnedAdded = FALSE;
    for (INT_PTR i = 0; i < arPinned.GetSize(); ++i)
        bPinnedAdded = add(arPinned[i], 0, TRUE) >= 0 || bPinnedAdded;
    if (bPinnedAdded) {
        AddSeparator();
        m_arIcons.Add(nullptr);
    }
    for (INT_PTR i = 0; i < arRecent.GetSize(); ++i)
        add(arRecent[i], ID_FILE_MRU_FILE1 + (UINT)i, FALSE);
    // A separator left at the end has nothing under it, as when every recent file is already
    // pinned. Its icon slot goes with it.
    const int nLast = GetCount() - 1;
    if (nLast >= 0 && IsSeparatorItem(nLast)) {
        DeleteString(nLast);
        if (m_arIcons.GetSize() > nLast)
            m_arIcons.RemoveAt(nLast);
    }
}

// Gives the new index, or -1 when the path is empty, cannot be split, is listed already or is
// refused by the list box.
int CZaraRecentFilesListBox::AddItem(LPCTSTR lpszPath, DWORD_PTR dwData, BOOL bPinned)
{
    if (lpszPath == nullptr || *lpszPath == 0)
        return -1;
    wchar_t szDrive[_MAX_DRIVE] = {}, szDir[_MAX_DIR] = {}, szName[_MAX_FNAME] = {}, szExt[_MAX_EXT] = {};
    if (_wsplitpath_s(lpszPath, szDrive, szDir, szName, szExt) != 0)
        return -1;
    CString strFolder = CString(szDrive) + szDir;
    CString strDisplay = CString(szName) + szExt;
    CString strDescription = lpszPath;
    // For C:\Docs\a.txt the folder is C:\Docs\, the bare form C:\Docs and the name shown Docs.
    // Without a slash ReverseFind gives -1, so Mid(0) keeps the whole text.
    if (m_bFoldersMode) {
        CString strBare = strFolder;
        if (!strBare.IsEmpty() && (strBare.Right(1) == L"\\" || strBare.Right(1) == L"/"))
            strBare.Delete(strBare.GetLength() - 1);
        const int nSlash = std::max(strBare.ReverseFind(L'\\'), strBare.ReverseFind(L'/'));
        strDisplay = strBare.Mid(nSlash + 1);
        strDescription = strBare;
    }
    const CString strText = strDisplay + L"\n" + strFolder;
    // Pinned entries are added first, so a file that is both pinned and recent appears once, as
    // pinned. In folders mode this also merges the files of one folder.
    if (FindStringExact(-1, strText) != LB_ERR)
        return -1;
    const int nIndex = AddString(strText);
    if (nIndex < 0)
        return -1;
    SetItemData(nIndex, dwData);
    SetItemDescription(nIndex, strDescription);
    if (bPinned)
        SetItemPinned(nIndex, TRUE);

    // A frame of neither type leaves the icon null, and OnDrawItem then gives its room to the
    // text.
    HICON hIcon = nullptr;
    const CString strIconPath = m_bFoldersMode ? strDescription : CString(lpszPath);
    CFrameWnd* pFrame = GetFrame();
    // The frame learns which entry of which list asks (its third argument).
    if (auto* pZaraFrame = DYNAMIC_DOWNCAST(CZaraFrameWnd, pFrame))
        hIcon = pZaraFrame->GetFileMenuIcon(this, strIconPath, nIndex);
    else if (auto* pMDIFrame = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pFrame))
        hIcon = pMDIFrame->GetFileMenuIcon(this, strIconPath, nIndex);
    m_arIcons.SetAtGrow(nIndex, hIcon);
    return nIndex;
}

CString CZaraRecentFilesListBox::GetItemPath(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CString();
    CString strText;
    GetText(nIndex, strText);
    const int nBreak = strText.Find(L'\n');
    if (nBreak < 0)
        return strText;
    CString strPath = strText.Mid(nBreak + 1);
    if (!m_bFoldersMode)
        strPath += strText.Left(nBreak);
    return strPath;
}

CFrameWnd* CZaraRecentFilesListBox::GetFrame() const
{
    // An in-place frame, while one is active, stands for the top-level one.
    if (GetSafeHwnd() == nullptr)
        return nullptr;
    return g_pTopLevelFrameOverride != nullptr ? g_pTopLevelFrameOverride : GetTopLevelFrame();
}

// ---- drawing

void CZaraRecentFilesListBox::OnDrawItem(CDC* pDC, CRect rect, int nIndex)
{
    if (IsSeparatorItem(nIndex)) {
        CZaraListBox::OnDrawItem(pDC, rect, nIndex);
        return;
    }
    // The array can be shorter than the list, since AddItem adds the text before it stores the
    // icon.
    const HICON hIcon = nIndex < m_arIcons.GetSize() ? m_arIcons[nIndex] : nullptr;
    if (hIcon != nullptr) {
        const CSize sizeIcon = DpiScaleSize(CSize(32, 32));
        const int y = rect.top + std::max<int>(0, (rect.Height() - sizeIcon.cy) / 2);
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left + 3, y, hIcon, sizeIcon.cx, sizeIcon.cy, 0, nullptr, DI_NORMAL);
        rect.left += sizeIcon.cx + 1;
    }
    rect.DeflateRect(10, 0);
    CString strText;
    GetText(nIndex, strText);
    const int nBreak = strText.Find(L'\n');
    if (nBreak < 0) {
        pDC->DrawText(strText, rect, 0);
        return;
    }
    const CString strName = strText.Left(nBreak);
    const CString strPath = strText.Mid(nBreak + 1);
    CFont* pOldFont = pDC->SelectObject(&g_globalData.m_fontBold);
    const int cyName = pDC->GetTextExtent(strName).cy;
    pDC->SelectObject(pOldFont);
    const int cyPath = pDC->GetTextExtent(strPath).cy;
    // The spare height is split into gaps above, between and below the lines. Height 40 with lines
    // of 16 and 13 leaves 11, so each gap is 3: the name takes 3 to 19, the path 22 to 35.
    const int nGap = std::max<int>(0, (rect.Height() - cyName - cyPath) / 3);
    CRect rectName = rect;
    rectName.top += nGap;
    rectName.bottom = rectName.top + cyName;
    pOldFont = pDC->SelectObject(&g_globalData.m_fontBold);
    pDC->DrawText(strName, rectName, DT_SINGLELINE | DT_END_ELLIPSIS);
    pDC->SelectObject(pOldFont);
    CRect rectPath = rect;
    rectPath.top = rectName.bottom + nGap;
    rectPath.bottom = rectPath.top + cyPath;
    pDC->DrawText(strPath, rectPath, DT_SINGLELINE | DT_END_ELLIPSIS);
}

void CZaraRecentFilesListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    // While an item is held as clicked, the base list sees no mouse moves.
    if (m_nClickedItem < 0)
        CZaraListBox::OnMouseMove(nFlags, point);
}

// ---- pins and opening

void CZaraRecentFilesListBox::OnClickPin(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    const BOOL bPin = !IsItemPinned(nIndex);
    CZaraWorkspace* pWorkspace = GetWorkspace();
    if (pWorkspace == nullptr) {
        // Without a workspace there is nowhere to store the pin: only the mark changes, and the
        // entry keeps its place.
        SetItemPinned(nIndex, bPin, FALSE);
        return;
    }
    // Copied before Fill empties the list; the entry may come back at another index.
    const CString strPath = GetItemPath(nIndex);
    // A folder keeps its closing backslash, so that it is read back as
    // the folder itself and its pin finds it again.
    pWorkspace->PinPath(!m_bFoldersMode, strPath, bPin);
    Fill(strPath);
}

void CZaraRecentFilesListBox::OnClickItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetCount() || IsSeparatorItem(nIndex))
        return;
    if (m_bFoldersMode) {
        BrowseFolder(GetItemDescription(nIndex));
        return;
    }
    const DWORD_PTR dwData = GetItemData(nIndex);
    if (dwData != 0)
        OpenRecentFileCommand((UINT)dwData);
    else
        OpenFile(GetItemPath(nIndex));
}

BOOL CZaraRecentFilesListBox::OnReturn()
{
    const int nIndex = GetCurSel();
    if (nIndex >= 0)
        OnClickItem(nIndex);
    return TRUE;
}

BOOL CZaraRecentFilesListBox::CheckExists(LPCTSTR lpszPath, BOOL bFolder)
{
    const DWORD dwAttr = ::GetFileAttributesW(lpszPath);
    // The kind must match too: a file standing where a folder was counts as gone. Both sides
    // become true or false first, because the directory bit is not 1.
    if (dwAttr != INVALID_FILE_ATTRIBUTES && ((dwAttr & FILE_ATTRIBUTE_DIRECTORY) != 0) == (bFolder != FALSE))
        return TRUE;
    if (s_pfnReportFailure != nullptr) {
        CString strText;
        strText.Format(LoadLibraryString(IDS_ZARA_RIBBON_RECENT_MISSING, L"%s cannot be opened: it no longer exists."),
                       lpszPath);
        s_pfnReportFailure(GetFrame(), strText);
    }
    return FALSE;
}

BOOL CZaraRecentFilesListBox::OpenRecentFileCommand(UINT nID)
{
    const int nRecent = (int)nID - ID_FILE_MRU_FILE1;
    if (nRecent >= 0 && nRecent < GetRecentFileCount() && !CheckExists(GetRecentFileName(nRecent), FALSE))
        return FALSE;
    if (CFrameWnd* pFrame = GetFrame())
        pFrame->PostMessage(WM_COMMAND, nID);
    return CloseBackstageView();
}

BOOL CZaraRecentFilesListBox::OpenFile(LPCTSTR lpszPath)
{
    if (!CheckExists(lpszPath, FALSE))
        return FALSE;
    // The list may be destroyed when this returns, so lpszPath must not point into it.
    CloseBackstageView();
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OpenDocumentFile(lpszPath) != nullptr;
}

BOOL CZaraRecentFilesListBox::BrowseFolder(LPCTSTR lpszFolder)
{
    if (!CheckExists(lpszFolder, TRUE))
        return FALSE;
    // Built before the view closes, since GetFrame needs the list's window.
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, nullptr, GetFrame());
    CloseBackstageView();
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    CString strTitle = LoadLibraryString(AFX_IDS_OPENFILE, L"Open");
    CString strFilter;
    CString strDefExt;
    int nFilterIndex = 0, nFilters = 0;
    if (CDocManager* pManager = pApp->m_pDocManager) {
        for (POSITION pos = pManager->GetFirstDocTemplatePosition(); pos != nullptr;) {
            CDocTemplate* pTemplate = pManager->GetNextDocTemplate(pos);
            CString strName, strExt;
            // Templates lacking a filter name or extension are left out. Filter numbers start at
            // 1, so nFilterIndex stays 0 when no template gives one.
            if (!pTemplate->GetDocString(strName, CDocTemplate::filterName) || strName.IsEmpty() ||
                !pTemplate->GetDocString(strExt, CDocTemplate::filterExt) || strExt.IsEmpty())
                continue;
            ++nFilters;
            if (strDefExt.IsEmpty()) {
                strDefExt = strExt;
                strDefExt.TrimLeft(L'.');
                nFilterIndex = nFilters;
            }
            // A filter is a pair of null-terminated strings: "Text" with ".txt" adds
            // Text\0*.txt\0. The last null and the string's own terminator make the double null
            // that ends the list.
            strFilter += strName + L'\0' + L"*" + (strExt.Left(1) == L"." ? strExt : L"." + strExt) + L'\0';
        }
    }
    strFilter += LoadLibraryString(AFX_IDS_ALLFILTER, L"All Files (*.*)") + L'\0' + L"*.*" + L'\0';
    wchar_t szFile[MAX_PATH] = {};
    const CString strFolder = lpszFolder;
    // m_ofn holds bare pointers, so these strings and szFile must live until the picker returns.
    dlg.m_ofn.lpstrTitle = strTitle;
    dlg.m_ofn.lpstrFilter = strFilter;
    dlg.m_ofn.nFilterIndex = (DWORD)nFilterIndex;
    dlg.m_ofn.lpstrDefExt = strDefExt.IsEmpty() ? nullptr : (LPCTSTR)strDefExt;
    dlg.m_ofn.lpstrFile = szFile;
    dlg.m_ofn.nMaxFile = MAX_PATH;
    dlg.m_ofn.lpstrInitialDir = strFolder;
    CString strPath;
    if (s_pfnPickFile == nullptr || !s_pfnPickFile(dlg, strPath))
        return FALSE;
    return pApp->OpenDocumentFile(strPath) != nullptr;
}

BOOL CZaraRecentFilesListBox::CloseBackstageView()
{
    CZaraRibbonBackstageView* pView = CZaraRibbonBackstageView::FromChild(this);
    if (pView == nullptr)
        return FALSE;
    // SendMessage returns only after the view has handled WM_CLOSE; callers must not touch the
    // list's members afterwards.
    pView->SendMessage(WM_CLOSE);
    return TRUE;
}
