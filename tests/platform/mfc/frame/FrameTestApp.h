#pragma once
// The test program's application and the document, view and frame classes
// that its single-document template makes. Each records the commands it
// receives, so tests can see where routing delivered them.

#include "afxext.h"
#include "FrameTestIds.h"
#include <string>
#include <vector>

class CTestDoc : public CDocument {
    DECLARE_DYNCREATE(CTestDoc)
public:
    int m_nDocCmd = 0;
    int m_nShared = 0;
    afx_msg void OnDocCmd() { m_nDocCmd++; }
    afx_msg void OnShared() { m_nShared++; }
    // While set, an open records the name it was asked for and reads nothing.
    static std::vector<std::wstring>* s_pOpenLog;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override
    {
        if (!s_pOpenLog)
            return CDocument::OnOpenDocument(lpszPathName);
        s_pOpenLog->push_back(lpszPathName ? lpszPathName : L"");
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

class CTestView : public CView {
    DECLARE_DYNCREATE(CTestView)
public:
    int m_nViewCmd = 0;
    int m_nShared = 0;
    int m_nInitialUpdate = 0;
    void OnInitialUpdate() override
    {
        m_nInitialUpdate++;
        CView::OnInitialUpdate();
    }
    afx_msg void OnViewCmd() { m_nViewCmd++; }
    afx_msg void OnShared() { m_nShared++; }
    DECLARE_MESSAGE_MAP()
};

class CTestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CTestFrame)
public:
    int m_nFrameCmd = 0;
    int m_nAccel = 0;
    int m_nSetText = 0;
    BOOL m_bDisableFrameCmd = FALSE;
    afx_msg void OnFrameCmd() { m_nFrameCmd++; }
    afx_msg void OnUpdateFrameCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_bDisableFrameCmd); }
    afx_msg void OnAccel() { m_nAccel++; }
    afx_msg LRESULT OnSetTextMsg(WPARAM, LPARAM)
    {
        m_nSetText++;
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp(L"Frame Test") {}
    int m_nAppCmd = 0;
    CSingleDocTemplate* m_pTemplate = nullptr;
    // The start-up of a single-document program, as InitInstance runs it.
    BOOL StartDocument();
    afx_msg void OnAppCmd() { m_nAppCmd++; }
    DECLARE_MESSAGE_MAP()
};

extern CTestApp theApp;

// Dispatches what is queued (through the thread's PreTranslateMessage, as
// the message loop does) and runs the idle update once.
void PumpMessages();
