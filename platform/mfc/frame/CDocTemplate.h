#pragma once
// Document template: ties a document class, a frame class and a view class
// to one resource id (menu, accelerators, icon and the document string
// "window\nnew\nfilter name\nextension\nfile type id\nfile type name").

#include "CFrameWnd.h"

class CDocument;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    ~CDocTemplate() override;

    enum DocStringIndex {
        windowTitle = 0,
        docName = 1,
        fileNewName = 2,
        filterName = 3,
        filterExt = 4,
        regFileTypeId = 5,
        regFileTypeName = 6,
        filterExtStandard = 7  // unused
    };
    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;

    // Loads the document string (and, in derived templates, the shared
    // menu and accelerators).
    virtual void LoadTemplate();

    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;

    virtual CDocument* CreateNewDocument();
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // Opens lpszPathName, or a new document when it is null.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bAddToMRU, BOOL bMakeVisible);
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);

    enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign,
                      yesAttemptNative, yesAlreadyOpen };
    virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    // Shared by the template's frames (MDI); the SDI frame loads its own.
    HMENU m_hMenuShared;
    HACCEL m_hAccelTable;
    BOOL m_bAutoDelete;

protected:
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);
    // CreateNewFrame for pDoc, but a frame that fails does not take the
    // document along.
    CFrameWnd* CreateFrameKeepingDocument(CDocument* pDoc);
    // Starts pDoc as a new, untitled document; hidden ones count as embedded.
    BOOL InitNewDocument(CDocument* pDoc, BOOL bMakeVisible);
};
