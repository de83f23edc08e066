#pragma once
// The MDI client window of the library's MDI frame, subclassed when the
// frame creates it. It paints its border and background through the look,
// lets the frame's menu bar show the children's menus, and places itself
// where the frame's docked bars leave room.

#include "CZaraInternalScrollBarWrapper.h"

class CZaraMDIFrameWnd;

class CZaraMainClientAreaWnd : public TZaraInternalScrollBarWrapperWnd<CWnd> {
    DECLARE_DYNAMIC(CZaraMainClientAreaWnd)
public:
    CZaraMainClientAreaWnd();
    ~CZaraMainClientAreaWnd() override;

    BOOL IsTabbedMode() const { return m_bTabbedMode; }
    BOOL IsGroupedMode() const { return m_bGroupedMode; }
    // The client edge stays while the active child has its own caption.
    BOOL KeepsClientEdge() const;
    BOOL IsInternalScrollBarThemed() override { return (InternalScrollBarControlMask & 0x100) != 0; }
    // The frame hands over the rectangle its bars leave.
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;

protected:
    CZaraMDIFrameWnd* GetMDIFrame() const;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnNcActivate(BOOL bActive);
    afx_msg LRESULT OnMDISetMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMDIRefreshMenu(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The tab modes; both off until the tab windows switch them on.
    BOOL m_bTabbedMode;
    BOOL m_bGroupedMode;
};
