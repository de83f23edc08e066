#pragma once
// The program's only top-level window: a frame of fixed size with a menu
// bar, a toolbar and a status bar over a locked splitter whose left pane
// shows the banner and whose right pane holds the wizard. It asks before the
// program closes and refuses while a merge runs.

// The framework's frame classes first: a window-layer header of the same
// name as theirs comes earlier on some include paths.
#include "CFrameWnd.h"
#include "CSplitterWnd.h"
#include "CView.h"

#include "CZaraFrameWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraStatusBar.h"
#include "CZaraToolBar.h"

#include "CUsefulSplitterWnd.h"

class CVSLeftView;
class CVSMainView;
class CVSMainSheet;

namespace wizard {

constexpr int kFrameWidth = 830;
constexpr int kFrameHeight = 560;
constexpr int kLeftPaneWidth = 200;

// The frame's rectangle, centred in a full-screen area of cx x cy.
CRect MainFrameRect(int cxFullScreen, int cyFullScreen);

}  // namespace wizard

class CMainFrame : public CZaraFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    CUsefulSplitterWnd& GetSplitter() { return m_wndSplitter; }
    CZaraMenuBar& GetMenuBar() { return m_wndMenuBar; }
    CZaraToolBar& GetToolBar() { return m_wndToolBar; }
    CZaraStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CVSLeftView* GetLeftView() const { return m_pLeftView; }
    CVSMainView* GetRightView() const { return m_pRightView; }
    // The wizard once its window exists, else null.
    CVSMainSheet* GetSheet() const;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    bool IsMergeRunning() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg LRESULT OnWizardStartup(WPARAM wParam, LPARAM lParam);
    afx_msg void OnWizardBack();
    afx_msg void OnWizardNext();
    afx_msg void OnStopMerge();
    afx_msg void OnHelpManual();
    afx_msg void OnHomePage();
    afx_msg void OnUpdateWizardBack(CCmdUI* pCmdUI);
    afx_msg void OnUpdateWizardNext(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStopMerge(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    int m_nLeftWidth;
    CUsefulSplitterWnd m_wndSplitter;
    CZaraStatusBar m_wndStatusBar;
    CZaraMenuBar m_wndMenuBar;
    CZaraToolBar m_wndToolBar;
    CVSLeftView* m_pLeftView;
    CVSMainView* m_pRightView;
};
