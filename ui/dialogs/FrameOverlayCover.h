#pragma once
// The top-level window under a frame's overlay page: it spans the frame's
// client area below the caption of a caption-drawing ribbon bar and keeps
// the frame's other windows disabled while the page is up; they are enabled
// again when it goes.

#include <afxwin.h>

class FrameOverlayCover : public CWnd {
public:
    FrameOverlayCover() : m_pOwnerFrame(nullptr), m_lstLockedWindows(10), m_rectPage(0, 0, 0, 0), m_hwndLockRoot(nullptr) {}

    // Disables and records the parent's enabled visible children; inside a
    // caption-drawing ribbon bar its children, the bar becoming the lock root.
    void LockWindows(CWnd* pParent);
    void RelockWindows();
    // Over the owner's client area below the ribbon caption, then locks again.
    void Reposition();
    // Enables again every locked window that still exists.
    void UnlockWindows();

    CWnd* m_pOwnerFrame;
    CList<HWND, HWND> m_lstLockedWindows;
    CRect m_rectPage;
    HWND m_hwndLockRoot;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
