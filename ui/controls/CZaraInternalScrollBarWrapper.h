#pragma once
// Library-drawn scroll bars for a standard control's own bars. The control
// keeps its WS_HSCROLL / WS_VSCROLL scroll state; the wrapper hides the bar
// styles from the system while the control computes and paints its frame,
// paints two internal engines over the strips it reserves, and turns mouse
// input on those strips into the WM_HSCROLL / WM_VSCROLL requests the
// control already understands. It is active only while the control mask is
// not 0, the control says its bars are themed and the look draws scroll bars.
// All rectangles are in window coordinates.

#include "afxwin.h"
#include "CZaraScrollBarImpl.h"

// One bit per kind of control whose bars the library draws: 0x1 trees,
// 0x2 list controls, 0x8 list boxes, 0x10 multi-line edits, 0x20 print
// preview, 0x80 combo boxes, 0x100 the MDI client area.
extern DWORD InternalScrollBarControlMask;

class CZaraInternalScrollBarWrapper {
public:
    explicit CZaraInternalScrollBarWrapper(CWnd* pWnd);
    virtual ~CZaraInternalScrollBarWrapper();
    CZaraInternalScrollBarWrapper(const CZaraInternalScrollBarWrapper&) = delete;
    CZaraInternalScrollBarWrapper& operator=(const CZaraInternalScrollBarWrapper&) = delete;

    // The wrapped class's own window procedure.
    virtual LRESULT CallBaseWindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual BOOL IsInternalScrollBarThemed() { return TRUE; }
    // TRUE: the control scrolled itself to the dragged position.
    virtual BOOL OnThumbTrack(BOOL /*bVert*/, int /*nPos*/) { return FALSE; }
    // Messages after which the scroll state may have changed.
    virtual BOOL IsScrollInfoChangingMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // *pbHandled FALSE: the message goes on to CallBaseWindowProc.
    LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL* pbHandled);
    // Paints SB_HORZ, SB_VERT or (-1) both bars and the size box.
    void DoNcPaint(CRgn* pRgnUpdate, int nWhich);

    static void ScreenToWindowRelative(CWnd* pWnd, POINT* pt);
    // The class's own no-scroll styles, set while the bar styles are hidden.
    static DWORD GetNoScrollClassStyle(CWnd* pWnd);

    DWORD GetBarStyles() const { return m_dwBarStyles; }
    BOOL IsBusy() const { return m_bBusy; }
    CZaraScrollBarImpl& GetVertEngine() { return m_VertBar; }
    CZaraScrollBarImpl& GetHorzEngine() { return m_HorzBar; }
    CRect GetSizeBox() const { return m_rectSizeBox; }

protected:
    BOOL IsActive();
    void ReadStyles();
    // The client rectangle in window coordinates.
    CRect ClientInWindow() const;
    // Runs the control's own handling with the bar styles hidden.
    LRESULT CallHidingBars(UINT message, WPARAM wParam, LPARAM lParam, BOOL& bAlive);
    BOOL RefreshCache();
    LRESULT OnPrint(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(LPARAM lParam);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam, BOOL* pbHandled);
    BOOL OnNcMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void OnEngineTimer(CZaraScrollBarImpl& engine, UINT_PTR nIDEvent);
    void OnClientMouseMove(LPARAM lParam);
    // A client press outside the client area becomes its non-client twin
    // when it falls on a bar; 0 when it does not.
    UINT NonClientTwin(UINT message, LPARAM lParam, WPARAM& wParamNc, LPARAM& lParamNc);

    CWnd* m_pWnd;
    DWORD m_dwBarStyles;
    DWORD m_dwBarExStyles;
    BOOL m_bBusy;
    CZaraScrollBarImpl m_VertBar;
    CZaraScrollBarImpl m_HorzBar;
    CRect m_rectSizeBox;
    SCROLLINFO m_Cache[2];
};

template <class T>
class TZaraInternalScrollBarWrapperWnd : public T, public CZaraInternalScrollBarWrapper {
public:
    TZaraInternalScrollBarWrapperWnd() : CZaraInternalScrollBarWrapper(this) {}

    LRESULT CallBaseWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return T::WindowProc(message, wParam, lParam);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        BOOL bHandled = FALSE;
        const LRESULT lResult = ProcessMessage(message, wParam, lParam, &bHandled);
        return bHandled ? lResult : CallBaseWindowProc(message, wParam, lParam);
    }
};
