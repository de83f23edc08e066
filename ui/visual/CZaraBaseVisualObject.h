#pragma once
// Base of the window-less objects (gauges, tiles, charts, diagrams) that
// visual controls and containers host: a rectangle in owner-window
// coordinates, animated data values, edit-mode handles and hit testing.
// The object draws through a graphics manager; it never owns a window.

#include <afxtempl.h>

#include "CZaraBaseAccessibleObject.h"
#include "CZaraBrush.h"
#include "CZaraLifeline.h"
#include "CZaraRect.h"

class CZaraGestureConfig;
class CZaraGraphicsManager;
class CZaraVisualContainer;
class CZaraVisualDataObject;
class CZaraVisualScrollBar;

// ZARA_POSTREDRAW (ZaraVisualMessages.h) as read at run time.
UINT ZaraPostRedrawMessage();

class CZaraBaseVisualObject : public CZaraBaseAccessibleObject {
    DECLARE_DYNAMIC(CZaraBaseVisualObject)

public:
    // Edit flags.
    enum {
        EDIT_NO_MOVE = 0x001,
        EDIT_NO_RESIZE = 0x002,
        EDIT_KEEP_ASPECT = 0x004,
        EDIT_NO_NORMALIZE = 0x008,
        EDIT_LOCKED = 0x010,
        EDIT_NO_LEFT = 0x020,
        EDIT_NO_RIGHT = 0x040,
        EDIT_NO_TOP = 0x080,
        EDIT_NO_BOTTOM = 0x100,
    };

    explicit CZaraBaseVisualObject(CZaraVisualContainer* pParent = NULL);
    ~CZaraBaseVisualObject() override;

    CZaraBaseVisualObject(const CZaraBaseVisualObject&) = delete;
    CZaraBaseVisualObject& operator=(const CZaraBaseVisualObject&) = delete;

    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    CWnd* GetOwner() override { return m_pWndOwner; }

    virtual CWnd* SetOwner(CWnd* pWndOwner, BOOL bRedraw = FALSE);
    virtual void SetRect(const CZaraRect& rect, BOOL bRedraw = FALSE);
    // FALSE when there is no such value, or when the repaint asked for closed
    // the view and took the object with it.
    virtual BOOL SetValue(double dblValue, int nIndex = 0, UINT uiAnimationTime = 100, BOOL bRedraw = FALSE);
    virtual void SetDirty(BOOL bDirty = TRUE, BOOL bRedraw = FALSE);
    virtual void SetSelected(BOOL bSet = TRUE);
    // Flags: 1 the static layer, 2 the dynamic layer, 3 both.
    virtual void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) = 0;
    // Both paint at once, and an object drawn there may make its owner
    // close the view: FALSE when this object did not outlive the paint.
    virtual BOOL Redraw();
    virtual BOOL RedrawRect(const CZaraRect& rect);
    virtual void PostRedraw(BOOL bSetDirty);
    virtual void Invalidate();
    virtual void InvalidateRect(const CZaraRect& rect);
    virtual void Update();
    // Also the minimum size in edit mode.
    virtual void GetDefaultSize(CZaraSize& size);
    virtual CZaraBaseVisualObject* CreateCopy() const { return NULL; }
    virtual void CopyFrom(const CZaraBaseVisualObject& src);
    virtual BOOL OnMouseDown(int nButton, const CZaraPoint& pt);
    virtual void OnMouseUp(int nButton, const CZaraPoint& pt);
    virtual BOOL OnMouseDblClick(int nButton, const CZaraPoint& pt);
    virtual void OnMouseMove(const CZaraPoint& pt);
    virtual void OnNcMouseMove(const CPoint& ptScreen);
    virtual void OnMouseLeave();
    virtual BOOL OnMouseWheel(const CZaraPoint& pt, short nDelta);
    virtual BOOL OnSetMouseCursor(const CZaraPoint& pt);
    virtual void OnCancelMode();
    virtual BOOL OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr);
    virtual int OnQuery(const CZaraPoint& pt, int nCode);
    virtual BOOL GetGestureConfig(CZaraGestureConfig& config);
    virtual BOOL OnGestureEventZoom(const CZaraPoint& ptCenter, double dblZoomFactor);
    virtual BOOL OnGestureEventPan(const CZaraPoint& ptFrom, const CZaraPoint& ptTo, CZaraSize& sizeOverPan);
    virtual BOOL OnGestureEventRotate(const CZaraPoint& ptCenter, double dblAngle);
    virtual BOOL OnGestureEventTwoFingerTap(const CZaraPoint& ptCenter);
    virtual BOOL OnGestureEventPressAndTap(const CZaraPoint& ptPress, int nDelta);
    virtual int HitTest(const CZaraPoint& pt);
    virtual BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual BOOL IsReturnKeyHandled() { return FALSE; }
    virtual void DrawTracker(CZaraGraphicsManager* pGM, const CZaraBrush& brOutline, const CZaraBrush& brFill);
    virtual void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld);
    virtual BOOL IsCaptured() const { return FALSE; }
    virtual void OnClickAndHoldEvent(UINT nID, const CZaraPoint& pt);
    virtual void OnScroll(CZaraVisualScrollBar* pScrollBar, double dblDelta);
    // A scroll bar of the object is held at the point: one more step.
    virtual void OnScrollRepeat(CZaraVisualScrollBar*, const CZaraPoint&) {}
    virtual void SetDrawOffset(const CZaraPoint& ptOffset) { m_ptDrawOffset = ptOffset; }
    virtual void ResetDrawOffset() { m_ptDrawOffset = CZaraPoint(); }
    virtual void SetScrollOffset(const CZaraPoint& ptOffset) { m_ptScrollOffset = ptOffset; }
    virtual void OnOwnerWndCreated() {}
    virtual void OnOwnerWndDestroyed() {}
    virtual void OnChangeVisualManager() {}
    virtual void SetEnabled(BOOL bEnabled = TRUE) { m_bIsEnabled = bEnabled; }
    virtual BOOL CanSnapToGrid() const { return TRUE; }
    virtual void OnDataAnimationValueChanged(CZaraVisualDataObject* pDataObject);
    virtual void OnDataAnimationFinished(CZaraVisualDataObject* pDataObject);
    virtual double GetValueRange(int nIndex);
    virtual void BuildTrackers(const CZaraRect& rect);
    virtual void OnRectChanged(const CZaraRect& rectPrev);
    virtual void OnAddedToContainer(CZaraVisualContainer* pContainer);

    int AddData(CZaraVisualDataObject* pObject);
    void RemoveAllData();
    int GetDataCount() const { return static_cast<int>(m_arData.GetSize()); }
    CZaraVisualDataObject* GetData(int nIndex) const;
    double GetValue(int nIndex = 0) const;

    const CString& GetName() const { return m_strName; }
    void SetName(const CString& strName) { m_strName = strName; }
    int GetID() const { return m_nID; }
    void SetID(int nID) { m_nID = nID; }
    const CZaraRect& GetRect() const { return m_rect; }
    BOOL IsVisible() const { return m_bIsVisible; }
    void SetVisible(BOOL bVisible) { m_bIsVisible = bVisible; }
    BOOL IsInteractive() const { return m_bIsInteractive; }
    void SetInteractive(BOOL bInteractive) { m_bIsInteractive = bInteractive; }
    BOOL IsEnabled() const { return m_bIsEnabled; }
    BOOL IsDirty() const { return m_bIsDirty; }
    BOOL IsSelected() const { return m_bIsSelected; }
    BOOL IsAutoDestroy() const { return m_bIsAutoDestroy; }
    void EnableRedraw(BOOL bEnable) { m_bRedrawEnabled = bEnable; }
    void EnableImageCache(BOOL bEnable) { m_bCacheImage = bEnable; }
    BOOL IsImageCache() const { return m_bCacheImage; }
    DWORD GetEditFlags() const { return m_dwEditFlags; }
    void SetEditFlags(DWORD dwFlags) { m_dwEditFlags = dwFlags; }
    int GetTransitionType() const { return m_nTransitionType; }
    void SetTransitionType(int nType) { m_nTransitionType = nType; }
    BOOL IsMouseOver() const { return m_bIsMouseOver; }
    void SetMouseOver(BOOL bOver) { m_bIsMouseOver = bOver; }
    CZaraVisualContainer* GetParentContainer() const { return m_pParentContainer; }
    const CZaraPoint& GetScrollOffset() const { return m_ptScrollOffset; }
    const CZaraPoint& GetDrawOffset() const { return m_ptDrawOffset; }
    const CZaraSize& GetScaleRatio() const { return m_sizeScaleRatio; }
    void SetScaleRatio(const CZaraSize& sizeScaleRatio);
    BOOL RestoreUnscaledRect();
    const CZaraRect& GetTrackerRect() const { return m_rectTrackers; }
    // Handle rectangles by hit code.
    const CMap<UINT, UINT, CZaraRect, const CZaraRect&>& GetTrackers() const { return m_mapTrackers; }
    void SetClickAndHoldEvent(const CZaraRect& rect, UINT nID)
    {
        m_rectClickAndHold = rect;
        m_nClickAndHoldID = nID;
    }
    UINT GetClickAndHoldEvent() const { return m_nClickAndHoldID; }
    const CZaraRect& GetClickAndHoldRect() const { return m_rectClickAndHold; }
    BOOL IsEditMode() const;
    // Set while the object is printed.
    void SetPrinting(BOOL bSet) { m_bIsPrinting = bSet; }
    BOOL IsPrinting() const { return m_bIsPrinting; }
    void UpdateGestureConfig();

    HBITMAP RenderToBitmap(CZaraGraphicsManager* pGM);
    BOOL CopyToClipboard(CZaraGraphicsManager* pGM);
    BOOL ExportToFile(const CString& strFilePath, CZaraGraphicsManager* pGM);
    // .png (any case) writes PNG; any other extension a bitmap file.
    static BOOL SaveBitmapToFile(HBITMAP hbmp, const CString& strFilePath);

    static CZaraRect MakeTrackerRect(const CZaraPoint& pt);
    static CZaraRect MakeTrackerRect(double x, double y) { return MakeTrackerRect(CZaraPoint(x, y)); }

    // Watched by code that calls out and then would read the object again
    // (see CZaraAliveCheck): an owner may delete the object in its message.
    CZaraLifeline& GetLifeline() { return m_lifeline; }

protected:
    friend class CZaraVisualContainer;
    friend class CZaraVisualConstructor;

    int m_nID;
    int m_nReserved;
    CString m_strName;
    BOOL m_bIsVisible;
    BOOL m_bIsPrinting;
    int m_nTransitionType;
    CZaraRect m_rect;
    CZaraRect m_rectUnscaled;
    BOOL m_bIsScaling;
    CZaraRect m_rectTrackers;
    CWnd* m_pWndOwner;
    BOOL m_bIsInteractive;
    BOOL m_bIsEnabled;
    CZaraVisualContainer* m_pParentContainer;
    BOOL m_bIsAutoDestroy;
    BOOL m_bIsDirty;
    BOOL m_bRedrawEnabled;
    BOOL m_bCacheImage;
    BOOL m_bIsSelected;
    DWORD m_dwEditFlags;
    BOOL m_bIsMouseOver;
    CZaraSize m_sizeScaleRatio;
    UINT m_nClickAndHoldID;
    CZaraRect m_rectClickAndHold;
    CZaraPoint m_ptScrollOffset;
    CZaraPoint m_ptDrawOffset;
    CArray<CZaraVisualDataObject*, CZaraVisualDataObject*> m_arData;
    CMap<UINT, UINT, CZaraRect, const CZaraRect&> m_mapTrackers;
    CZaraLifeline m_lifeline;

    // Posts (or sends) a message to the MFC owner of the owner window when
    // both have windows; FALSE otherwise.
    BOOL NotifyOwnerOfOwner(UINT nMsg, WPARAM wParam, LPARAM lParam, BOOL bSend = FALSE) const;

private:
    BOOL HasOwnerWindow() const;
    // The object's rectangle in the owner window after scrolling.
    CZaraRect ScrolledRect(const CZaraRect& rect) const;
    BOOL IsSelfChild(const VARIANT& varChild) const;
};
