#pragma once
// The main frame of the tests, made as an application's main frame uses
// the library's frame: through a single-document template and LoadFrame of
// its own resource; on WM_CREATE the base first, then the menu bar, the
// toolbar and the status bar, menu bar and toolbar docked; a 1x2 static
// splitter as its client.
// Headless tests and the GUI check share it.

#include "CZaraFrameWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraSplitterWnd.h"
#include "CZaraStatusBar.h"
#include "CZaraToolBar.h"

#include <afxext.h>

class CHarnessDoc : public CDocument {
    DECLARE_DYNCREATE(CHarnessDoc)
public:
    // Asked when the frame closes; FALSE keeps the frame open.
    static BOOL s_bAllowClose;
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
};

class CHarnessMainFrame : public CZaraFrameWnd {
    DECLARE_DYNCREATE(CHarnessMainFrame)
public:
    // The template that makes harness frames (its document, this frame
    // and a plain view in each splitter pane).
    static CSingleDocTemplate* NewTemplate();

    CZaraSplitterWnd m_wndSplitter;
    CZaraMenuBar m_wndMenuBar;
    CZaraToolBar m_wndToolBar;
    CZaraStatusBar m_wndStatusBar;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()
};
