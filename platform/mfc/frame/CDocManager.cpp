/*
 * Keeps the list of document templates and carries out file commands across it. Opening a file
 * asks the templates in list order how well they know it, then either brings forward the document
 * already open or hands the path to the best match. Saving, closing and counting walk the same
 * list and leave the documents themselves to their templates.
 */
#include "CDocManager.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CView.h"
#include "CWinApp.h"
#include <commdlg.h>

IMPLEMENT_DYNAMIC(CDocManager, CObject)

CDocManager::CDocManager() {}

CDocManager::~CDocManager()
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos) {
        // GetNext moves pos on before the template is deleted, so the walk does not depend on the
        // deleted object.
        CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
        if (pTemplate->m_bAutoDelete)
            delete pTemplate;
    }
    m_templateList.RemoveAll();
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // A template listed twice would be deleted twice by the destructor.
    if (!pTemplate || m_templateList.Find(pTemplate))
        return;
    // The base constructor can reach only CDocTemplate's own LoadTemplate; this call reaches a
    // derived override as well.
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templateList.GetHeadPosition();
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    // Returns the entry at pos and moves pos on, to null after the last one. pos must not be null
    // on entry.
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

int CDocManager::GetDocumentCount()
{
    int nCount = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        POSITION posDoc = pTemplate->GetFirstDocPosition();
        while (posDoc) {
            pTemplate->GetNextDoc(posDoc);
            nCount++;
        }
    }
    return nCount;
}

void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty()) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetHead());
    // A null path asks the template for a new document.
    pTemplate->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    CString strFile;
    if (!DoPromptFileName(strFile, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE,
                          nullptr))
        return;
    OpenDocumentFile(strFile);
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName, BOOL bAddToMRU)
{
    if (!lpszFileName || !*lpszFileName)
        return nullptr;
    // The template that knows the file best; an open document is reused.
    CDocTemplate* pBest = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocument* pOpenDoc = nullptr;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pMatch = nullptr;
        CDocTemplate::Confidence match = pTemplate->MatchDocType(lpszFileName, pMatch);
        // Only a strictly better answer replaces the earlier one, so on a tie the template added
        // first wins. For a .csv file, a .txt template answers yesAttemptForeign and a later .csv
        // template yesAttemptNative, so the later one is taken.
        if (match > bestMatch) {
            bestMatch = match;
            pBest = pTemplate;
        }
        if (match == CDocTemplate::yesAlreadyOpen) {
            pOpenDoc = pMatch;
            // No other template can beat a document that is already open.
            break;
        }
    }
    if (pOpenDoc) {
        // Bring its first view's frame forward.
        POSITION posView = pOpenDoc->GetFirstViewPosition();
        if (posView) {
            CView* pView = pOpenDoc->GetNextView(posView);
            if (CFrameWnd* pFrame = pView->GetParentFrame())
                pFrame->ActivateFrame();
        }
        return pOpenDoc;
    }
    // Reached with no templates, or when each of them answered noAttempt.
    if (!pBest) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return pBest->OpenDocumentFile(lpszFileName, bAddToMRU, TRUE);
}

BOOL CDocManager::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        // The first refusal ends the walk; documents saved before it stay saved.
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags,
                                   BOOL bOpenFileDialog, CDocTemplate*)
{
    wchar_t szFile[MAX_PATH];
    // The current name is the dialog's initial choice, cut to 259 characters and the terminator if
    // longer.
    wcsncpy_s(szFile, MAX_PATH, fileName, _TRUNCATE);
    CString strTitle;
    // Without a title string the pointer below stays null and the dialog uses its default title.
    if (!strTitle.LoadString(nIDSTitle))
        strTitle.Empty();
    // Every template's filter, then all files.
    CString strFilter;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString strName, strExt;
        // A template missing either its filter name or its extension adds no entry.
        if (pTemplate->GetDocString(strName, CDocTemplate::filterName) && !strName.IsEmpty() &&
            pTemplate->GetDocString(strExt, CDocTemplate::filterExt) && !strExt.IsEmpty()) {
            strFilter += strName;
            strFilter += L'|';
            // An extension stored as .txt becomes the pattern *.txt; one that already starts with
            // a star is kept.
            if (strExt[0] == L'.')
                strFilter += L'*';
            strFilter += strExt;
            strFilter += L'|';
        }
    }
    strFilter += L"All Files (*.*)|*.*||";
    // The dialog wants null-separated pairs ending in a double null. The bars hold those places
    // while the string is built, and the closing two become the terminator.
    strFilter.Replace(L'|', L'\0');
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof(ofn);
    CWnd* pMain = AfxGetMainWnd();
    ofn.hwndOwner = pMain ? pMain->GetSafeHwnd() : nullptr;
    ofn.lpstrFilter = strFilter;
    // The same buffer takes the chosen path, so it must last through the call.
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = strTitle.IsEmpty() ? nullptr : (LPCWSTR)strTitle;
    ofn.Flags = lFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    BOOL bResult = bOpenFileDialog ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn);
    // Cancelling and dialog errors both give FALSE and leave fileName as it was.
    if (bResult)
        fileName = szFile;
    return bResult;
}
