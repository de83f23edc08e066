#pragma once
// The picture of MDI children being torn off their frame by a tab drag:
// a disabled top-most popup with their tabs and a snapshot of the dragged
// child, following the cursor until the drag ends.

#include <afxtempl.h>
#include <afxwin.h>

class CZaraMDIChildWnd;
class CZaraTabWnd;
class CZaraVisualManager;

class CZaraMDIChildDragWnd : public CWnd {
public:
    explicit CZaraMDIChildDragWnd(HWND hwndOwnerClient);
    ~CZaraMDIChildDragWnd() override;

    // FALSE without children, when the tab window's active tab is no MDI
    // child, or when the window cannot be made; the caller then still owns
    // the object. Once made, the window deletes its object.
    virtual BOOL Create(const CList<CZaraMDIChildWnd*, CZaraMDIChildWnd*>& children, CZaraTabWnd* pTabWnd);
    // Puts the dragged tab under the cursor and finds another MDI frame
    // there that would take the children.
    void FollowCursor();
    // The picture: the dragged tabs, the snapshot, a frame around them.
    void Draw(CDC* pDC, const CRect& rectClient);

    // The live drag window (one drag at a time).
    static HWND s_hwndDragWnd;

    CList<CZaraMDIChildWnd*, CZaraMDIChildWnd*> m_lstChildren;
    HWND m_hwndOwnerClient;
    HWND m_hwndTargetFrame;
    CBitmap m_bmpSnapshot;
    CZaraTabWnd* m_pTabWnd;

protected:
    // TRUE once the window was made: only then does its end delete the object.
    BOOL m_bWindowMade;

    // One dragged tab at rectTab (pDC's coordinates).
    void DrawTab(CDC* pDC, int iTab, const CRect& rectTab, CZaraVisualManager* pLook);
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
