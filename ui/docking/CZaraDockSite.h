#pragma once
// What a frame that manages docking offers its bars. The library's frame
// classes (the frame, MDI frame, MDI child and OLE frames) implement it by
// forwarding to the dock manager they embed; a frame that does not
// implement it gets nothing from the bars.

#include <afxwin.h>

class CMDIChildWnd;
class CZaraBaseControlBar;
class CZaraDockManager;
class CZaraDockingControlBar;

class CZaraDockSite {
public:
    virtual ~CZaraDockSite() {}

    virtual CZaraDockManager* GetDockManager() = 0;
    virtual BOOL AddControlBar(CZaraBaseControlBar* pBar, BOOL bTail = TRUE) = 0;
    virtual BOOL InsertControlBar(CZaraBaseControlBar* pBar, CZaraBaseControlBar* pTarget, BOOL bAfter = TRUE) = 0;
    virtual void RemoveControlBarFromDockManager(CZaraBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout,
                                                 BOOL bAutoHide, CZaraBaseControlBar* pBarReplacement) = 0;
    // Screen point; the side and whether it is the frame's outer edge.
    virtual BOOL IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) = 0;
    // The bar at the screen point within the sensitivity, of pRTCBarType
    // when given.
    virtual CZaraBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, bool bExactBar,
                                                     CRuntimeClass* pRTCBarType) = 0;
    virtual void DockControlBar(CZaraBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr) = 0;
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr) = 0;

    // A mini frame moves: TRUE while it may go on moving, FALSE when its
    // bar was docked. By default the dock manager decides.
    virtual BOOL OnMoveMiniFrame(CWnd* pMiniFrame);
    // A mini frame asks to close (TRUE: it may).
    virtual BOOL OnCloseMiniFrame(CWnd* /*pMiniFrame*/) { return TRUE; }
    // The close button of a docking pane was pressed (TRUE: it may close).
    virtual BOOL OnCloseDockingBar(CWnd* /*pBar*/) { return TRUE; }
    // A bar torn off a popup menu joins the frame's list of torn-off bars;
    // one that was not placed leaves it.
    virtual void AddTearOffBar(CWnd* /*pBar*/) {}
    virtual void RemoveTearOffBar(CWnd* /*pBar*/) {}

    // Docking panes as tabbed documents: a frame that allows them makes a
    // pane the content of a new MDI child (NULL when it cannot) and turns
    // such a child back into a docking pane (FALSE when it hosts none).
    virtual BOOL CanConvertPanesToDocuments() { return FALSE; }
    // The MDI frame shows one of its special layouts (tabbed documents).
    virtual BOOL IsInSpecialLayoutMode() { return FALSE; }
    virtual CMDIChildWnd* ControlBarToTabbedDocument(CZaraDockingControlBar* /*pBar*/) { return nullptr; }
    virtual BOOL TabbedDocumentToControlBar(CWnd* /*pHost*/) { return FALSE; }
    // The frame shows full-screen mode.
    virtual BOOL IsFullScreenMode() { return FALSE; }
    // The frame has started closing: its panes send no frame changes then.
    virtual BOOL IsClosing() { return FALSE; }
    // The frame was made to hold a tab torn off an MDI frame: the tab
    // windows in it notify the main window instead.
    virtual BOOL IsTornOffTabFrame() { return FALSE; }

    // The interface of a window, or null.
    static CZaraDockSite* FromWnd(CWnd* pWnd) { return dynamic_cast<CZaraDockSite*>(pWnd); }
};
