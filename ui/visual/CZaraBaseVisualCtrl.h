#pragma once
// Base of the windows that host a visual object or container: paints it
// off-screen through a graphics manager and turns window messages into its
// mouse, keyboard, wheel, gesture and cursor events. What is hosted is
// reached only through the virtual operations below.

#include <afxwin.h>
#include <afxcmn.h>

#include "CZaraGestureBase.h"
#include "CZaraInfoTipOptions.h"
#include "CZaraRect.h"

class CPrintInfo;
class CZaraPopupWindow;
class CZaraGestureConfig;
class CZaraGraphicsManager;
struct CZaraGraphicsManagerParams;

class CZaraBaseVisualCtrl : public CStatic, public CZaraGestureBase {
    DECLARE_DYNAMIC(CZaraBaseVisualCtrl)

public:
    // Click-and-hold repeats at this interval while the button is held.
    enum { CLICK_AND_HOLD_MS = 200 };

    CZaraBaseVisualCtrl();
    ~CZaraBaseVisualCtrl() override;

    virtual BOOL Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                        CCreateContext* pContext = NULL);
    virtual void AttachHostedObject() = 0;
    virtual void NotifyWndCreated() {}
    virtual void NotifyWndDestroyed() {}
    virtual void EnableHosted(BOOL) {}
    virtual CZaraRect GetHostedRect() = 0;
    virtual void SetHostedRect(const CZaraRect& rect, BOOL bRedraw) = 0;
    virtual BOOL IsHostedDirty() = 0;
    virtual void SetHostedDirty(BOOL bDirty) = 0;
    virtual void DrawHosted(CZaraGraphicsManager* pGM, const CZaraRect& rectClip) = 0;
    virtual BOOL CopyToClipboard() = 0;
    virtual BOOL ExportToFile(const CString& strFilePath) = 0;
    virtual BOOL OnMouseDown(int nButton, const CZaraPoint& pt) = 0;
    virtual void OnMouseUp(int nButton, const CZaraPoint& pt) = 0;
    virtual BOOL OnMouseDblClick(int nButton, const CZaraPoint& pt) = 0;
    virtual void OnMouseMove(const CZaraPoint& pt) = 0;
    virtual void OnNcMouseMove(const CPoint& ptScreen) = 0;
    virtual void OnMouseLeave() = 0;
    virtual BOOL OnMouseWheel(const CZaraPoint& pt, short nDelta) = 0;
    virtual void OnCancelMode() = 0;
    virtual BOOL OnSetMouseCursor(const CZaraPoint& pt) = 0;
    virtual UINT GetClickAndHoldEvent() = 0;
    virtual CZaraRect GetClickAndHoldRect() = 0;
    virtual BOOL IsPointOutside(POINT ptScreen);
    virtual void StartClickAndHold();
    virtual void StopClickAndHold();
    virtual void OnClickAndHoldEvent(UINT nID, const CZaraPoint& pt) = 0;
    virtual BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags) = 0;
    virtual BOOL IsReturnKeyHandled() = 0;
    virtual BOOL OnGestureEventZoom(const CZaraPoint& ptCenter, double dblZoomFactor) = 0;
    virtual BOOL OnGestureEventPan(const CZaraPoint& ptFrom, const CZaraPoint& ptTo, CZaraSize& sizeOverPan) = 0;
    virtual BOOL OnGestureEventRotate(const CZaraPoint& ptCenter, double dblAngle) = 0;
    virtual BOOL OnGestureEventTwoFingerTap(const CZaraPoint& ptCenter) = 0;
    virtual BOOL OnGestureEventPressAndTap(const CZaraPoint& ptPress, int nDelta) = 0;
    virtual BOOL GetGestureConfig(CZaraGestureConfig& config) = 0;
    virtual BOOL OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr) = 0;
    virtual int OnQuery(const CZaraPoint&, int) { return -1; }
    // Draws the hosted thing into a 32-bit image shown by UpdateLayeredWindow
    // (windows with WS_EX_LAYERED).
    virtual void UpdateLayered();
    virtual void DoPaint(CDC* pDC, CRect rectClip);
    virtual void GetNcMargins(CZaraRect&) {}
    virtual void OnDrawNc(CZaraGraphicsManager*, const CZaraRect&) {}
    virtual BOOL OnNcMouseDown(int, const CZaraPoint&) { return FALSE; }
    virtual void OnNcMouseUp(int, const CZaraPoint&) {}
    virtual CObject* GetHostedObject() = 0;

    // The gesture decoder's integer events, handed on in doubles.
    BOOL OnGestureEventZoom(const CPoint& ptCenter, double dblZoomFactor) override;
    BOOL OnGestureEventPan(const CPoint& ptFrom, const CPoint& ptTo, CSize& sizeOverPan) override;
    BOOL OnGestureEventRotate(const CPoint& ptCenter, double dblAngle) override;
    BOOL OnGestureEventTwoFingerTap(const CPoint& ptCenter) override;
    BOOL OnGestureEventPressAndTap(const CPoint& ptPress, long lDelta) override;

    CZaraGraphicsManager* SetGraphicsManager(int nType, CZaraGraphicsManagerParams* pParams = NULL);
    CZaraGraphicsManager* SetGraphicsManager(CRuntimeClass* pRTC);
    CZaraGraphicsManager* GetGraphicsManager() const { return m_pGM; }
    void SetDrawScale(double dblScale) { m_dblScale = dblScale; }
    void SetDlgCode(UINT nCode) { m_nDlgCode = nCode; }
    BOOL IsCaptured() const { return m_bIsCaptured; }
    BOOL HasFocus() const { return m_bHasFocus; }
    void SetLayeredAlpha(BYTE nAlpha) { m_nLayeredAlpha = nAlpha; }
    void SetAlphaOverride(BYTE nAlpha) { m_nAlphaOverride = nAlpha; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- popup mode: a top-level window that takes no focus on a click,
    // follows its owner's activation (style bit 0x0100), closes when the
    // application is deactivated unless POPUP_STAY_OPEN is set, and deletes
    // itself once its window is gone. Set before the window is created.
    enum { POPUP_STAY_OPEN = 0x1, POPUP_SYNC_ACTIVATION_STYLE = 0x0100 };
    void SetPopupMode(BOOL bSet) { m_bPopupMode = bSet; }
    BOOL IsPopupMode() const { return m_bPopupMode; }
    void SetPopupFlags(DWORD dwFlags) { m_dwPopupFlags = dwFlags; }
    DWORD GetPopupFlags() const { return m_dwPopupFlags; }

    // ---- printing: the hosted thing scaled to fit the page, through the
    // graphics manager or as one bitmap. Without a DC the control runs the
    // job itself with the print dialog; pass both or neither.
    virtual BOOL DoPrint(CDC* pDC = NULL, CPrintInfo* pInfo = NULL);
    void SetPrintAsBitmap(BOOL bSet) { m_bPrintAsBitmap = bSet; }
    void SetPrintThroughGDI(BOOL bSet) { m_bPrintThroughGDI = bSet; }

    // ---- tips: the hosted thing's OnGetToolTip through a tooltip control
    // With bUpdateMode a changed tip updates the shown one (TTM_UPDATE)
    // instead of popping it.
    void EnableTooltip(BOOL bEnable = TRUE, BOOL bUpdateMode = FALSE);
    BOOL IsTooltipEnabled() const { return m_bTooltipEnabled; }
    CToolTipCtrl* GetToolTip() const { return m_pToolTip; }
    const CString& GetLastToolTip() const { return m_strLastToolTip; }
    const CString& GetLastToolTipDescription() const { return m_strLastToolTipDescr; }
    enum { TOOLTIP_TYPE = 0x40 };
    // Seam: where the tooltip's text request takes the cursor from.
    static BOOL(WINAPI* s_pfnGetCursorPos)(LPPOINT);

    // ---- info tips: the tip and its description together in a popup
    // window that follows the cursor (EnableTooltip switches them off).
    void EnableInfoTip(BOOL bEnable = TRUE) { m_bInfoTipMode = bEnable; }
    BOOL IsInfoTipMode() const { return m_bInfoTipMode; }
    void SetInfoTipOptions(const CZaraInfoTipOptions& options) { m_InfoTipOptions = options; }
    const CZaraInfoTipOptions& GetInfoTipOptions() const { return m_InfoTipOptions; }
    // The popup showing the tip, NULL when none (it frees itself).
    CZaraPopupWindow* GetInfoTip() const { return m_pInfoTip; }
    void HideInfoTip();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void CreateToolTip();
    // The tooltip step of a mouse move at a client point.
    void UpdateToolTip(const CZaraPoint& pt);
    void UpdateInfoTip(const CZaraPoint& pt, const CString& strTip, const CString& strDescr);
    // Where the info tip stands for the cursor (screen coordinates).
    CPoint InfoTipPosition(const CPoint& ptCursor) const;
    void PreSubclassWindow() override;
    // The graphics manager, made on first use.
    CZaraGraphicsManager* GraphicsManager();
    // Sizes the hosted thing to the client area and applies its gesture
    // configuration; the tooltip first when asked.
    void SetUp(BOOL bToolTip);
    void RedrawAll();
    // Draws the border area into a DC of the whole window.
    void DrawNcArea(CDC* pDC, BOOL bPrint);
    // A screen point relative to the window's top-left corner.
    CZaraPoint WindowPoint(LPARAM lParam);

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnDestroy();
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg LRESULT OnMouseLeaveMsg(WPARAM, LPARAM);
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPostRedraw(WPARAM wParam, LPARAM);
    afx_msg LRESULT OnNcCalcSizeMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcPaintMsg(WPARAM, LPARAM);
    afx_msg LRESULT OnPrintMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNcLButtonDownMsg(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnNcLButtonUpMsg(WPARAM, LPARAM lParam);
    afx_msg BOOL OnNeedToolTipText(UINT id, NMHDR* pNMH, LRESULT* pResult);
    afx_msg LRESULT OnUpdateToolTips(WPARAM wParam, LPARAM);
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnFloatStatus(WPARAM wParam, LPARAM);
    afx_msg LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGestureMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabletQuerySystemGestureStatus(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    CZaraGraphicsManager* m_pGM;
    double m_dblScale;
    BOOL m_bIsCaptured;
    BOOL m_bIsTracked;
    BOOL m_bHasFocus;
    UINT m_nDlgCode;
    BYTE m_nLayeredAlpha;
    BYTE m_nAlphaOverride;
    BOOL m_bInitialSizing;
    BOOL m_bCreating;
    BOOL m_bPrintAsBitmap;
    BOOL m_bPrintThroughGDI;
    BOOL m_bTooltipEnabled;
    CToolTipCtrl* m_pToolTip;
    BOOL m_bTipRepeatGuard;
    BOOL m_bTooltipUpdateMode;
    CString m_strLastToolTip;
    CString m_strLastToolTipDescr;
    BOOL m_bPopupMode;
    DWORD m_dwPopupFlags;
    BOOL m_bInfoTipMode;
    CZaraInfoTipOptions m_InfoTipOptions;
    CZaraPopupWindow* m_pInfoTip;
};
