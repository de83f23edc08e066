/*
 * Keeps a single document and its frame and reuses both for every file opened. OpenDocumentFile
 * first lets the user save the old contents, then finds or creates document and frame, loads or
 * initializes the document, and shows the frame last. m_pOnlyDoc decides between reuse and
 * creation; AddDocument and RemoveDocument keep it current.
 */
#include "CSingleDocTemplate.h"
#include "CDocument.h"
#include "CView.h"
#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                       CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(nullptr)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // The document may outlive the template, so its back pointer must not dangle.
    if (m_pOnlyDoc)
        m_pOnlyDoc->m_pDocTemplate = nullptr;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
    CDocTemplate::RemoveDocument(pDoc);
}

// The position is only a marker: GetNextDoc returns the document for it and sets it to null, which
// ends the loop after one step.
POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    return m_pOnlyDoc ? BEFORE_START_POSITION : nullptr;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = rPos == BEFORE_START_POSITION ? m_pOnlyDoc : nullptr;
    rPos = nullptr;
    return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strTitle;
    if (!GetDocString(strTitle, docName) || strTitle.IsEmpty()) {
        if (!strTitle.LoadString(AFX_IDS_UNTITLED))
            strTitle = L"Untitled";
    }
    pDocument->SetTitle(strTitle);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = nullptr;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;
    BOOL bWasModified = FALSE;
    if (m_pOnlyDoc) {
        // The open document makes way, if the user lets it.
        pDoc = m_pOnlyDoc;
        // Asked before anything changes, so a refusal leaves document and frame as they were.
        if (!pDoc->SaveModified())
            return nullptr;
        POSITION pos = pDoc->GetFirstViewPosition();
        if (pos) {
            CView* pView = pDoc->GetNextView(pos);
            // The frame is reached through the first view. A document without views gets a new
            // frame below.
            pFrame = pView->GetParentFrame();
        }
    } else {
        pDoc = CreateNewDocument();
        if (!pDoc) {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            return nullptr;
        }
        bCreated = TRUE;
    }
    if (!pFrame) {
        pFrame = CreateFrameKeepingDocument(pDoc);
        if (!pFrame) {
            // No frame holds the new document yet, so it must be deleted here. A reused document
            // is left alone.
            if (bCreated)
                delete pDoc;
            return nullptr;
        }
    }
    if (!lpszPathName) {
        if (!InitNewDocument(pDoc, bMakeVisible)) {
            if (bCreated)
                pFrame->DestroyWindow();  // takes the document with it
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        bWasModified = pDoc->IsModified();
        pDoc->SetModifiedFlag(FALSE);
        if (!pDoc->OnOpenDocument(lpszPathName)) {
            if (bCreated) {
                pFrame->DestroyWindow();
            } else if (!pDoc->IsModified()) {
                // The old document stays, now empty: start it afresh.
                pDoc->SetModifiedFlag(bWasModified);
                SetDefaultTitle(pDoc);
                if (!pDoc->OnNewDocument())
                    AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            }
            return nullptr;
        }
        // Set only after a successful load, so a failed one does not give the document the new
        // path.
        pDoc->SetPathName(lpszPathName);
    }
    CWinApp* pApp = AfxGetApp();
    // Only a newly created frame can become the main window, and only if the application has none
    // yet.
    if (bCreated && pApp && !pApp->m_pMainWnd)
        pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}
