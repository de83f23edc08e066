#pragma once
// A window hosting exactly one visual object, named by the derived control.
// Input is forwarded only for points inside the object's rectangle, or
// anywhere while the control holds the capture.

#include "CZaraBaseVisualCtrl.h"

class CZaraBaseVisualObject;

class CZaraVisualCtrl : public CZaraBaseVisualCtrl {
    DECLARE_DYNAMIC(CZaraVisualCtrl)

public:
    CZaraVisualCtrl();
    ~CZaraVisualCtrl() override;

    // The hosted object; NULL when there is none (the control then does
    // nothing with it).
    virtual CZaraBaseVisualObject* GetVisualObject() = 0;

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
    CObject* GetHostedObject() override;

    using CZaraBaseVisualCtrl::OnGestureEventPan;
    using CZaraBaseVisualCtrl::OnGestureEventPressAndTap;
    using CZaraBaseVisualCtrl::OnGestureEventRotate;
    using CZaraBaseVisualCtrl::OnGestureEventTwoFingerTap;
    using CZaraBaseVisualCtrl::OnGestureEventZoom;

protected:
    // The object when the point lies in its rectangle (borders included).
    CZaraBaseVisualObject* ObjectAt(const CZaraPoint& pt);

    afx_msg LRESULT OnChangeVisualManager(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};
