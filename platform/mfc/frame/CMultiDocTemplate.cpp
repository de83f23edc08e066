/*
 * Opens documents for a template that can have many at once: it makes the document, then its
 * frame, then loads or initialises the content, and shows the frame last. The template lists its
 * documents without owning them; each keeps a back pointer that the destructor clears. Menu and
 * accelerator table are loaded once and destroyed with the template.
 */
#include "CMultiDocTemplate.h"
#include "CDocument.h"
#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                     CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_nUntitledCount(0)
{
    // A virtual call inside a constructor runs this class's LoadTemplate, not an override in a
    // derived class.
    LoadTemplate();
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents can outlive the template, so their back pointers are cleared before it goes.
    POSITION pos = m_docList.GetHeadPosition();
    while (pos)
        static_cast<CDocument*>(m_docList.GetNext(pos))->m_pDocTemplate = nullptr;
    if (m_hMenuShared)
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    HINSTANCE hInst = AfxGetInstanceHandle();
    // The null tests make repeated calls harmless: a handle already loaded is kept, not leaked.
    if (!m_hMenuShared && ::FindResourceW(hInst, MAKEINTRESOURCEW(m_nIDResource), (LPCWSTR)RT_MENU))
        m_hMenuShared = ::LoadMenuW(hInst, MAKEINTRESOURCEW(m_nIDResource));
    if (!m_hAccelTable)
        m_hAccelTable = ::LoadAcceleratorsW(hInst, MAKEINTRESOURCEW(m_nIDResource));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const { return m_docList.GetHeadPosition(); }

// rPos must be non-null on entry; it moves to the next document and becomes null after the last.
CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strTitle;
    if (GetDocString(strTitle, docName) && !strTitle.IsEmpty()) {
        // With the template name "Chart" the titles run "Chart1", "Chart2"; closing a document
        // frees no number. The fallback titles below carry no number and leave the counter alone.
        strTitle.AppendFormat(L"%u", ++m_nUntitledCount);
    } else if (!strTitle.LoadString(AFX_IDS_UNTITLED)) {
        strTitle = L"Untitled";
    }
    pDocument->SetTitle(strTitle);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    CFrameWnd* pFrame = CreateFrameKeepingDocument(pDoc);
    if (!pFrame) {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        // No frame exists to take the document down, so it is deleted here; the later failures
        // destroy the frame instead.
        delete pDoc;
        return nullptr;
    }
    if (!lpszPathName) {
        if (!InitNewDocument(pDoc, bMakeVisible)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        if (!pDoc->OnOpenDocument(lpszPathName)) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        // The path is set after a successful load, so a failed open does not name the document.
        pDoc->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}
