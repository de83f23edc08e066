/*
 * Implements the document's side of the document, view and frame triangle: it keeps the view list,
 * names and numbers the frames that show it, and runs opening, saving and closing. Changes to the
 * view list pass through one hook, which either renumbers the frames or, when the last view of an
 * auto-delete document has gone, closes the document. Saving runs from the menu commands or the
 * save question down to a write into a temporary file, and only a successful save changes the
 * path. Closing may end in "delete this", so callers must not touch the document afterwards.
 */
#include "CDocument.h"
#include "CView.h"
#include "CDocTemplate.h"
#include "CWinApp.h"
#include "AfxMsgMap.h"
#include <commdlg.h>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace afxdoc_detail {

// Gives the string resource when it exists, else the built-in text, so prompts are never blank for
// want of a resource.
CString LoadOr(UINT nID, LPCWSTR lpszDefault)
{
    CString str;
    if (!str.LoadString(nID))
        str = lpszDefault;
    return str;
}

// The file part of a path, shown as the document's title.
CString FileTitleOf(const CString& strPath)
{
    // Ends as the index of the last separator. In "C:\a\b.txt" that is 4, so the title is "b.txt";
    // without a separator it stays -1 and the whole string is taken.
    int nSlash = -1;
    for (int i = 0; i < strPath.GetLength(); i++) {
        if (strPath[i] == L'\\' || strPath[i] == L'/' || strPath[i] == L':')
            nSlash = i;
    }
    return strPath.Mid(nSlash + 1);
}

}  // namespace afxdoc_detail

using namespace afxdoc_detail;

CDocument::CDocument()
    : m_bAutoDelete(TRUE), m_bEmbedded(FALSE), m_pDocTemplate(nullptr), m_bModified(FALSE)
{
}

CDocument::~CDocument()
{
    // Views that outlive us must not point back.
    POSITION pos = m_viewList.GetHeadPosition();
    // Clears the back pointers directly instead of calling RemoveView, which would report an empty
    // list and could start closing a document that is already being destroyed.
    while (pos)
        static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
    m_viewList.RemoveAll();
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

// ---------------------------------------------------------------------------
// Title and path

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    // A null title counts as an empty one.
    m_strTitle = lpszTitle ? lpszTitle : L"";
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    wchar_t szFull[MAX_PATH * 2];
    // The result is 0 on failure and the needed size when the buffer is too small. In both cases
    // the path is kept as it was given.
    DWORD n = ::GetFullPathNameW(lpszPathName, MAX_PATH * 2, szFull, nullptr);
    m_strPathName = (n > 0 && n < MAX_PATH * 2) ? CString(szFull) : CString(lpszPathName);
    SetTitle(FileTitleOf(m_strPathName));
    if (bAddToMRU) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
    }
}

void CDocument::ClearPathName()
{
    // Unlike SetTitle, this does not refresh the frame captions; they keep the old text until the
    // next update.
    m_strPathName.Empty();
    m_strTitle.Empty();
}

// ---------------------------------------------------------------------------
// Views

void CDocument::AddView(CView* pView)
{
    // A view already in the list is ignored, so it can't be listed or notified twice.
    if (!pView || m_viewList.Find(pView))
        return;
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (!pos)
        return;
    m_viewList.RemoveAt(pos);
    // The view is unlinked completely before the hook runs, because OnChangedViewList may delete
    // this document. Nothing may use a member after that call.
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        // GetNextView has already moved pos on when OnUpdate runs, so the loop does not depend on
        // the current view staying in the list.
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::OnChangedViewList()
{
    // The last view gone takes an auto-delete document with it.
    if (m_viewList.IsEmpty() && m_bAutoDelete) {
        // May delete this object, so the return has to follow at once.
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    // Distinct frames, in view order.
    CPtrList frames;
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* pView = GetNextView(pos);
        // Views that are hidden or have no window do not count, so a frame being built gets its
        // number only after it is shown.
        if (!pView->m_hWnd || !pView->IsWindowVisible())
            continue;
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && !frames.Find(pFrame))
            frames.AddTail(pFrame);
    }
    // One frame shows no number; several are numbered 1, 2, ...
    int nFrames = (int)frames.GetCount();
    int iFrame = 1;
    pos = frames.GetHeadPosition();
    while (pos) {
        CFrameWnd* pFrame = static_cast<CFrameWnd*>(frames.GetNext(pos));
        // Two frames get 1 and 2, a single one gets 0. CFrameWnd adds ":n" to the caption only for
        // numbers above 0.
        pFrame->m_nWindow = nFrames == 1 ? 0 : iFrame++;
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

// ---------------------------------------------------------------------------
// Life cycle

BOOL CDocument::OnNewDocument()
{
    // Contents, path and modified flag are reset; the title is left for the caller to set.
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFile file;
    CFileException fe;
    // The file is opened before DeleteContents, so a path that can't be opened leaves the present
    // contents untouched.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary,
                   &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag();  // dirty while loading
    try {
        // With bNoFlushOnDelete the archive's destructor does not flush while an exception
        // unwinds. The normal path must therefore call Close itself.
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        Serialize(ar);
        ar.Close();
    } catch (CException* e) {
        // Abort closes the file without throwing, which matters inside a handler.
        file.Abort();
        // A damaged file leaves an empty document, never half a one.
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    file.Close();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    // Written beside the target and moved over it at the end, so a failed
    // save leaves the old file as it was.
    CString strTemp = CString(lpszPathName) + L".tmp~";
    CFile file;
    CFileException fe;
    // The temporary name is the full target path plus a suffix, so both files share a folder and
    // the final move is a rename within one volume.
    if (!file.Open(strTemp, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        Serialize(ar);
        // The archive goes first, since closing it flushes its buffer into the file. Both closes
        // stay inside the try block: a disk that fills up during the flush then reaches the
        // handler while the target is still intact.
        ar.Close();
        file.Close();
    } catch (CException* e) {
        file.Abort();
        ::DeleteFileW(strTemp);
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    if (!::MoveFileExW(strTemp, lpszPathName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(strTemp);
        CFileException moveError(CFileException::OsErrorToException((LONG)::GetLastError()),
                                 (LONG)::GetLastError(), lpszPathName);
        ReportSaveLoadException(lpszPathName, &moveError, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving,
                                        UINT nIDPDefault)
{
    // A CUserException means the user has been told already. Otherwise the exception's own message
    // is shown, and the default text with the path put in for %1 serves when there is none.
    if (e && e->IsKindOf(RUNTIME_CLASS(CUserException)))
        return;  // already reported
    wchar_t szMessage[512] = L"";
    if (!e || !e->GetErrorMessage(szMessage, 512) || !szMessage[0]) {
        CString strFormat = LoadOr(nIDPDefault, bSaving ? L"Failed to save document \"%1\"."
                                                        : L"Failed to open document \"%1\".");
        strFormat.Replace(L"%1", lpszPathName ? lpszPathName : L"");
        AfxMessageBox(strFormat, MB_ICONEXCLAMATION);
        return;
    }
    AfxMessageBox(szMessage, MB_ICONEXCLAMATION);
}

void CDocument::OnCloseDocument()
{
    // Frames go first; their views must not close us a second time.
    BOOL bAutoDelete = m_bAutoDelete;
    // With the flag off, OnChangedViewList cannot call back into this method when the last view
    // leaves.
    m_bAutoDelete = FALSE;
    // Takes the head afresh on each pass instead of walking a position, because destroying one
    // frame can remove several views at once.
    while (!m_viewList.IsEmpty()) {
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else {
            pView->DestroyWindow();
        }
        // A view without a window leaves the list here.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    // Restored before DeleteContents, so overrides see the real setting. The delete must stay the
    // last step.
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::DeleteContents() {}

void CDocument::Serialize(CArchive&) {}

void CDocument::PreCloseFrame(CFrameWnd*) {}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // Another frame of ours stays open: no question yet.
    POSITION pos = GetFirstViewPosition();
    // Only when no view sits in another frame does the save question come up; with two frames
    // open, closing one asks nothing.
    while (pos) {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame && pFrame != pFrameArg)
            return TRUE;
    }
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    // The prompt names the full path, else the title, else "Untitled".
    CString strName = m_strPathName;
    if (strName.IsEmpty())
        strName = m_strTitle;
    if (strName.IsEmpty())
        strName = LoadOr(AFX_IDS_UNTITLED, L"Untitled");
    CString strPrompt = LoadOr(AFX_IDP_ASK_TO_SAVE, L"Save changes to %1?");
    strPrompt.Replace(L"%1", strName);
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // A failed or cancelled save returns FALSE here, which stops the close just as Cancel
        // does.
        return DoFileSave();
    // The remaining answer is No: the changes are given up and closing goes on.
    default:
        return TRUE;
    }
}

BOOL CDocument::DoFileSave()
{
    // INVALID_FILE_ATTRIBUTES has all bits set, the read-only bit too, so it must be ruled out
    // before that bit is tested. A path whose file no longer exists is thus saved to directly,
    // while a read-only file leads to the name dialog.
    DWORD dwAttrib = m_strPathName.IsEmpty() ? INVALID_FILE_ATTRIBUTES
                                             : ::GetFileAttributesW(m_strPathName);
    if (m_strPathName.IsEmpty() ||
        (dwAttrib != INVALID_FILE_ATTRIBUTES && (dwAttrib & FILE_ATTRIBUTE_READONLY)))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

// A null or empty path asks the user for one. With bReplace FALSE the data is written but the
// document keeps its old path and title.
BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString strNew = lpszPathName ? lpszPathName : L"";
    if (strNew.IsEmpty()) {
        // Ask for a name, starting from the title.
        wchar_t szFile[MAX_PATH] = L"";
        CString strStart = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
        // Cut to fit if the path or title is longer than the dialog's buffer.
        wcsncpy_s(szFile, MAX_PATH, strStart, _TRUNCATE);
        OPENFILENAMEW ofn = {};
        ofn.lStructSize = sizeof(ofn);
        CWnd* pMain = AfxGetMainWnd();
        ofn.hwndOwner = pMain ? pMain->GetSafeHwnd() : nullptr;
        ofn.lpstrFile = szFile;
        ofn.nMaxFile = MAX_PATH;
        // The filter list must end in two nulls: one is written here, the literal's own terminator
        // is the second.
        ofn.lpstrFilter = L"All Files (*.*)\0*.*\0";
        ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
        if (!::GetSaveFileNameW(&ofn))
            return FALSE;
        strNew = szFile;
    }
    if (!OnSaveDocument(strNew))
        return FALSE;
    // Reached only after a successful write, so a failed save never renames the document.
    if (bReplace)
        SetPathName(strNew);
    return TRUE;
}

HMENU CDocument::GetDefaultMenu() { return nullptr; }
HACCEL CDocument::GetDefaultAccelerator() { return nullptr; }

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers come first; the template sees only what they leave.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // May delete this document, so it has to be the last statement.
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

void CDocument::OnFileSaveAs() { DoSave(nullptr); }
