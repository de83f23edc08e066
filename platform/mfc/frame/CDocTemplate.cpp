/*
 * Creates documents and the frames that show them from three runtime classes and one resource id.
 * A derived template supplies the document list and the actual opening; the code here builds the
 * objects, walks that list to save or close, and rates how well a path fits. The document string,
 * loaded once, provides the filter and extension used for that rating.
 */
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CView.h"
#include "CWinApp.h"
#include "AfxMsgMap.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                           CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass), m_hMenuShared(nullptr), m_hAccelTable(nullptr),
      m_bAutoDelete(TRUE)
{
    // A virtual call in a constructor stays in this class, so derived loading has to wait for a
    // later call.
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() {}

void CDocTemplate::LoadTemplate()
{
    // Loaded text is kept, which makes repeated calls harmless; after a failure the next call
    // tries again.
    if (m_strDocStrings.IsEmpty() && !m_strDocStrings.LoadString(m_nIDResource))
        m_strDocStrings.Empty();
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    // Fields are separated by newlines and counted from 0. An empty field still counts as found,
    // which is why callers also test for an empty result.
    return AfxExtractSubString(rString, m_strDocStrings, (int)index);
}

// Sets only the back pointer; keeping the list that GetFirstDocPosition walks is up to the derived
// template.
void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass)
        return nullptr;
    CObject* pObject = m_pDocClass->CreateObject();
    if (!pObject)
        return nullptr;
    // The class is known only at run time, so the object is checked before the cast. A wrong one
    // is deleted before AddDocument could register it.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CDocument))) {
        delete pObject;
        return nullptr;
    }
    CDocument* pDoc = static_cast<CDocument*>(pObject);
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateFrameKeepingDocument(CDocument* pDoc)
{
    // When a failed frame's view goes, a document with m_bAutoDelete set would delete itself with
    // its last view. The old value is put back, not TRUE, because the caller may have cleared it.
    BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    pDoc->m_bAutoDelete = bAutoDelete;
    return pFrame;
}

BOOL CDocTemplate::InitNewDocument(CDocument* pDoc, BOOL bMakeVisible)
{
    SetDefaultTitle(pDoc);
    // Set before OnNewDocument so that an override can already see it. If that returns FALSE, the
    // document is left to the caller.
    if (!bMakeVisible)
        pDoc->m_bEmbedded = TRUE;
    return pDoc->OnNewDocument();
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // The context lives on the stack, so its pointer is good only until LoadFrame returns.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    if (!m_pFrameClass)
        return nullptr;
    CObject* pObject = m_pFrameClass->CreateObject();
    if (!pObject)
        return nullptr;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        delete pObject;
        return nullptr;
    }
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pObject);
    // A frame whose creation fails has deleted itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr,
                           &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CDocument* CDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bAddToMRU,
                                          BOOL bMakeVisible)
{
    // Two arguments select the overload whose BOOL is bMakeVisible, not bAddToMRU. A failed open
    // or a new document does not enter the recent file list.
    CDocument* pDoc = OpenDocumentFile(lpszPathName, bMakeVisible);
    if (pDoc && lpszPathName && bAddToMRU) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(pDoc->GetPathName());
    }
    return pDoc;
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        CDocument* pDoc = GetNextDoc(pos);
        if (!pDoc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        // The position moves on first, because closing may delete the document and take it off the
        // list.
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
    }
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName,
                                                    CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        CDocument* pDoc = GetNextDoc(pos);
        // Untitled documents have no path and cannot match.
        if (!pDoc->GetPathName().IsEmpty() &&
            lstrcmpiW(pDoc->GetPathName(), lpszPathName) == 0) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString strExt;
    if (GetDocString(strExt, filterExt) && !strExt.IsEmpty()) {
        // "*.ext" or ".ext"; several extensions are separated by ';'.
        CString strPath = lpszPathName;
        int nStart = 0;
        // For ".txt;*.csv" the passes yield .txt and then, with the star removed, .csv. The path
        // data.CSV ends in the second, ignoring case, and gives yesAttemptNative.
        while (nStart < strExt.GetLength()) {
            int nEnd = strExt.Find(L';', nStart);
            if (nEnd < 0)
                nEnd = strExt.GetLength();
            CString one = strExt.Mid(nStart, nEnd - nStart);
            if (one.GetLength() > 0 && one[0] == L'*')
                one = one.Mid(1);
            // The length test keeps the start index below from going negative for a path shorter
            // than the extension.
            if (!one.IsEmpty() && strPath.GetLength() >= one.GetLength() &&
                lstrcmpiW(strPath.Mid(strPath.GetLength() - one.GetLength()), one) == 0)
                return yesAttemptNative;
            nStart = nEnd + 1;
        }
    }
    // An unknown extension still gets an answer above noAttempt, so CDocManager can offer the file
    // to this template.
    return yesAttemptForeign;
}
