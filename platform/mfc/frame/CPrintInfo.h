#pragma once
// State of one print or preview job, handed to the view's printing hooks.

#include "afx.h"
#include <commdlg.h>

class CPrintDialog;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_pPD->nMinPage = (WORD)nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_pPD->nMaxPage = (WORD)nMaxPage; }
    UINT GetMinPage() const { return m_pPD->nMinPage; }
    UINT GetMaxPage() const { return m_pPD->nMaxPage; }
    UINT GetFromPage() const;
    UINT GetToPage() const;

    // The print dialog's data: a PRINTDLGW the job owns (hDevMode, hDevNames
    // and hDC are freed with it).
    PRINTDLGW* m_pPD;
    BOOL m_bPreview;
    BOOL m_bDirect;
    BOOL m_bContinuePrinting;
    UINT m_nCurPage;
    UINT m_nNumPreviewPages;
    CString m_strPageDesc;
    LPVOID m_lpUserData;
    CRect m_rectDraw;
    DWORD m_dwFlags;
};

// Save of the frame's state while it shows print preview.
class CFrameWnd;
struct CPrintPreviewState {
    UINT nIDMainPane = 0xE900;   // AFX_IDW_PANE_FIRST
    HMENU hMenu = nullptr;       // menu while the preview is up
    DWORD dwStates = 0;          // visible control bars (AFX_CONTROLBAR_MASK bits)
    HWND hWndFocus = nullptr;
    HACCEL hAccelTable = nullptr;
    class CView* pViewActiveOld = nullptr;
    BOOL(CALLBACK* lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
};
