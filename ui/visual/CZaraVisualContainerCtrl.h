#pragma once
// A window showing one visual container, made on first use and owned until
// the control goes. The container keeps its scroll bars in the control's
// border area; input reaches it only for points inside its rectangle (or
// anywhere while the control holds the capture).

#include "CZaraBaseVisualCtrl.h"

class CZaraVisualContainer;

class CZaraVisualContainerCtrl : public CZaraBaseVisualCtrl {
    DECLARE_SERIAL(CZaraVisualContainerCtrl)

public:
    CZaraVisualContainerCtrl();
    ~CZaraVisualContainerCtrl() override;

    void AttachHostedObject() override;
    void NotifyWndCreated() override;
    void NotifyWndDestroyed() override;
    void EnableHosted(BOOL bEnable) override;
    CZaraRect GetHostedRect() override;
    void SetHostedRect(const CZaraRect& rect, BOOL bRedraw) override;
    BOOL IsHostedDirty() override;
    void SetHostedDirty(BOOL bDirty) override;
    void DrawHosted(CZaraGraphicsManager* pGM, const CZaraRect& rectClip) override;
    BOOL CopyToClipboard() override;
    BOOL ExportToFile(const CString& strFilePath) override;
    BOOL OnMouseDown(int nButton, const CZaraPoint& pt) override;
    void OnMouseUp(int nButton, const CZaraPoint& pt) override;
    BOOL OnMouseDblClick(int nButton, const CZaraPoint& pt) override;
    void OnMouseMove(const CZaraPoint& pt) override;
    void OnNcMouseMove(const CPoint& ptScreen) override;
    void OnMouseLeave() override;
    BOOL OnMouseWheel(const CZaraPoint& pt, short nDelta) override;
    void OnCancelMode() override;
    BOOL OnSetMouseCursor(const CZaraPoint& pt) override;
    UINT GetClickAndHoldEvent() override;
    CZaraRect GetClickAndHoldRect() override;
    void OnClickAndHoldEvent(UINT nID, const CZaraPoint& pt) override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL IsReturnKeyHandled() override;
    BOOL OnGestureEventZoom(const CZaraPoint& ptCenter, double dblZoomFactor) override;
    BOOL OnGestureEventPan(const CZaraPoint& ptFrom, const CZaraPoint& ptTo, CZaraSize& sizeOverPan) override;
    BOOL OnGestureEventRotate(const CZaraPoint& ptCenter, double dblAngle) override;
    BOOL OnGestureEventTwoFingerTap(const CZaraPoint& ptCenter) override;
    BOOL OnGestureEventPressAndTap(const CZaraPoint& ptPress, int nDelta) override;
    BOOL GetGestureConfig(CZaraGestureConfig& config) override;
    BOOL OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr) override;
    int OnQuery(const CZaraPoint& pt, int nCode) override;
    void GetNcMargins(CZaraRect& rectMargins) override;
    void OnDrawNc(CZaraGraphicsManager* pGM, const CZaraRect& rectWindow) override;
    BOOL OnNcMouseDown(int nButton, const CZaraPoint& pt) override;
    void OnNcMouseUp(int nButton, const CZaraPoint& pt) override;
    CObject* GetHostedObject() override;

    using CZaraBaseVisualCtrl::OnGestureEventPan;
    using CZaraBaseVisualCtrl::OnGestureEventPressAndTap;
    using CZaraBaseVisualCtrl::OnGestureEventRotate;
    using CZaraBaseVisualCtrl::OnGestureEventTwoFingerTap;
    using CZaraBaseVisualCtrl::OnGestureEventZoom;

    // The container, made when there is none yet: a plain one, or one of the
    // container class when that is set. NULL when the container class makes
    // no visual container.
    virtual CZaraVisualContainer* GetVisualContainer();
    // The whole content, not only the visible part.
    virtual BOOL CopyAllToClipboard();
    virtual BOOL ExportAllToFile(const CString& strFilePath);

    // Takes effect only before the container is first asked for.
    void SetContainerClass(CRuntimeClass* pRTC) { m_pContainerRTC = pRTC; }

protected:
    // The container when the point lies in its rectangle (borders included).
    CZaraVisualContainer* ContainerAt(const CZaraPoint& pt);
    // The container for points inside it, or anywhere while captured.
    CZaraVisualContainer* ContainerForMove(const CZaraPoint& pt);

    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    CRuntimeClass* m_pContainerRTC;
    CZaraVisualContainer* m_pContainer;
};
