#pragma once
// An ordered list of visual objects shown in one rectangle of one owner
// window: index 0 is drawn first (bottom), the last index is on top. The
// container routes its host's input to the objects, draws them in two
// layers, scrolls them with two window-less scroll bars and zooms them
// with Ctrl+wheel. Objects added with auto-destroy belong to it.

#include <afxtempl.h>

#include "CZaraBaseAccessibleObject.h"
#include "CZaraBrush.h"
#include "CZaraImage.h"
#include "CZaraLifeline.h"
#include "CZaraRect.h"
#include "CZaraVisualScrollBar.h"
#include "ZaraVisualMessages.h"

class CZaraBaseVisualObject;
class CZaraWndHostVisualObject;
class CZaraGestureConfig;
class CZaraGraphicsManager;

// The registered messages sent to the owner of the container's window
// (ZaraVisualMessages.h), as read at run time.
UINT ZaraContainerSelChangedMessage();
UINT ZaraContainerScaleChangedMessage();
UINT ZaraContainerBeforeObjectMoveMessage();
UINT ZaraContainerObjectMovedMessage();

// Places a container's objects when installed with SetLayout.
class CZaraVisualLayout {
public:
    virtual ~CZaraVisualLayout() = default;
    virtual void AdjustLayout(CZaraVisualContainer* pContainer) = 0;
};

class CZaraVisualContainer : public CZaraBaseAccessibleObject {
    DECLARE_DYNCREATE(CZaraVisualContainer)

public:
    explicit CZaraVisualContainer(CWnd* pWndOwner = NULL);
    ~CZaraVisualContainer() override;

    CZaraVisualContainer(const CZaraVisualContainer&) = delete;
    CZaraVisualContainer& operator=(const CZaraVisualContainer&) = delete;

    HRESULT get_accParent(IDispatch** ppdispParent) override;
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    CWnd* GetOwner() override { return m_pWndOwner; }

    virtual CWnd* SetOwner(CWnd* pWndOwner, BOOL bRedraw = FALSE);
    virtual void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip);
    // Both paint at once, and an object drawn there may make its owner
    // close the view: FALSE when the container did not outlive the paint.
    virtual BOOL Redraw();
    virtual BOOL RedrawRect(const CZaraRect& rect);
    virtual void OnChangeVisualManager();
    virtual void OnFillBackground(CZaraGraphicsManager* pGM);
    virtual void OnDrawBorder(CZaraGraphicsManager* pGM);
    virtual BOOL OnMouseDown(int nButton, const CZaraPoint& pt);
    virtual void OnMouseUp(int nButton, const CZaraPoint& pt);
    virtual BOOL OnMouseDblClick(int nButton, const CZaraPoint& pt);
    virtual void OnMouseMove(const CZaraPoint& pt);
    virtual void OnNcMouseMove(const CPoint& ptScreen);
    virtual void OnMouseLeave();
    virtual BOOL OnMouseWheel(const CZaraPoint& pt, short nDelta);
    virtual void OnCancelMode();
    virtual BOOL OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr);
    virtual int OnQuery(const CZaraPoint& pt, int nCode);
    virtual BOOL IsReturnKeyHandled() { return FALSE; }
    virtual BOOL GetGestureConfig(CZaraGestureConfig&) { return FALSE; }
    virtual BOOL OnGestureEventZoom(const CZaraPoint& ptCenter, double dblZoomFactor);
    virtual BOOL OnGestureEventPan(const CZaraPoint& ptFrom, const CZaraPoint& ptTo, CZaraSize& sizeOverPan);
    virtual BOOL OnGestureEventRotate(const CZaraPoint& ptCenter, double dblAngle);
    virtual BOOL OnGestureEventTwoFingerTap(const CZaraPoint& ptCenter);
    virtual BOOL OnGestureEventPressAndTap(const CZaraPoint& ptPress, int nDelta);
    virtual void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld);
    virtual void OnClickAndHoldEvent(UINT nID, const CZaraPoint& pt);
    // A scroll bar moved by delta content units.
    virtual void OnScroll(CZaraVisualScrollBar* pScrollBar, double dblDelta);
    virtual void GetNcMargins(CZaraRect& rectMargins);
    virtual void OnDrawNc(CZaraGraphicsManager* pGM, const CZaraRect& rectWindow);
    virtual BOOL OnNcMouseDown(int nButton, const CZaraPoint& pt);
    virtual void OnNcMouseUp(int nButton, const CZaraPoint& pt);
    // The host control window was created (or subclassed) or is going.
    virtual void OnOwnerWndCreated() {}
    virtual void OnOwnerWndDestroyed() {}
    // Sets every object's enabled flag; nothing is redrawn.
    virtual void SetEnabled(BOOL bEnabled);
    // Creates the window of a window-host object whose class only the
    // container knows; FALSE leaves the object without a window.
    virtual BOOL CreateHostedWnd(CZaraWndHostVisualObject*, CWnd*, const CRect&, UINT, CWnd*) { return FALSE; }
    // A child control of the host window reported a changed list item.
    virtual void OnChildItemChanged(UINT) {}
    virtual BOOL OnSetMouseCursor(const CZaraPoint& pt);
    // In edit mode the arrow keys may move or resize the selection; keys
    // not taken there go to the objects in list order.
    virtual BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual BOOL OnKeyboardUp(UINT nChar, UINT nRepCnt, UINT nFlags);

    BOOL Add(CZaraBaseVisualObject* pObject, BOOL bAutoDestroy = TRUE);
    // nIndex -1 appends. FALSE also when the owner, told the object moved
    // as it was scaled to the container, took it out again or closed the
    // view (an auto-destroyed object is deleted then).
    virtual BOOL InsertAt(CZaraBaseVisualObject* pObject, int nIndex, BOOL bAutoDestroy);
    virtual void RemoveAll();
    // Run as an object enters, before it is told its container and the
    // layout is refreshed: the base scales it to the container.
    virtual void OnAdd(CZaraBaseVisualObject* pObject);
    // Run as an object leaves: the base takes it off the selection.
    virtual void OnRemove(CZaraBaseVisualObject* pObject);
    int GetCount() const { return static_cast<int>(m_arObjects.GetSize()); }
    CZaraBaseVisualObject* GetAt(int nIndex) const;
    int IndexOf(const CZaraBaseVisualObject* pObject) const;
    BOOL BringToFront(CZaraBaseVisualObject* pObject);
    void GetBoundsRect(CZaraRect& rect, BOOL bVisibleOnly = FALSE) const;
    // The topmost visible object under the point, or NULL.
    CZaraBaseVisualObject* HitTestObject(const CZaraPoint& pt) const;

    void SetRect(const CZaraRect& rect, BOOL bMoveObjects = TRUE, BOOL bRedraw = FALSE);
    const CZaraRect& GetRect() const { return m_rect; }
    int SetDirty(BOOL bDirty = TRUE) const;
    BOOL IsDirty() const;
    void EnableScrollBars(BOOL bEnable = TRUE, CZaraVisualScrollBarColorTheme* pColorTheme = NULL, int nStyle = 0);
    BOOL IsScrollBarsEnabled() const { return m_bScrollBars; }
    void SetDrawDynamicLayerSeparately(BOOL bSet);
    void SetOutlineBrush(const CZaraBrush& brush) { m_brOutline = brush; }
    const CZaraBrush& GetOutlineBrush() const { return m_brOutline; }
    void SetFillBrush(const CZaraBrush& brush) { m_brFill = brush; }
    const CZaraBrush& GetFillBrush() const { return m_brFill; }
    void SetDrawDynamicObjectsOnTop(BOOL bSet) { m_bDrawDynamicObjectsOnTop = bSet; }
    BOOL IsDrawDynamicObjectsOnTop() const { return m_bDrawDynamicObjectsOnTop; }
    void EnableImageCache(BOOL bEnable) { m_bCacheImage = bEnable; }
    BOOL HasCachedImage() const { return !m_ImageCache.IsNull() || !m_ImageCache.IsEmpty(); }
    void SetScaleRatio(const CZaraSize& sizeScaleRatio);
    const CZaraSize& GetScaleRatio() const { return m_sizeScaleRatio; }
    void EnableCtrlWheelZoom(BOOL bEnable, double dblMinScale = 0.01, double dblMaxScale = 4.0);
    void SetClickAndHoldEvent(const CZaraRect& rect, UINT nID)
    {
        m_rectClickAndHold = rect;
        m_nClickAndHoldID = nID;
    }
    UINT GetClickAndHoldEvent() const;
    CZaraRect GetClickAndHoldRect() const;
    CZaraBaseVisualObject* GetByChildId(long nChildId) const;
    long GetChildId(const CZaraBaseVisualObject* pObject) const;
    // The container control keeps the scroll bars in its border area.
    void SetScrollBarsInNcArea(BOOL bSet) { m_bScrollBarsInNcArea = bSet; }
    // Owned; NULL removes it.
    void SetLayout(CZaraVisualLayout* pLayout);
    void SetLayoutSuspended(BOOL bSet) { m_bLayoutSuspended = bSet; }
    BOOL IsLayoutSuspended() const { return m_bLayoutSuspended; }
    virtual void AdjustLayout();
    virtual void AdjustScrollBars(BOOL bRedraw);

    // ---- visual-info text: the objects are added to those already here.
    // A stored document is outside input. Items of no known kind, records no
    // object can be made for (a kind whose library is not registered) and
    // values that do not parse are left out and the rest is read;
    // GetLoadError says what was left out. Text that cannot be read, or that
    // would hang or break the objects (lists nested too deep, tick marks or
    // digit cells by the million, value formats that read more than their
    // one number, tag-cloud weights out of range) is refused whole: the
    // container stays as it was and GetLoadError says why. Resources are of
    // type "DARO_VISUAL_XML".
    virtual BOOL LoadFromXML(LPCTSTR lpszResourceName);
    virtual BOOL LoadFromXML(UINT nResID);
    virtual BOOL LoadFromFile(LPCTSTR lpszPath);
    virtual BOOL LoadFromBuffer(const CString& strXML);
    // FALSE for an empty path or a file that cannot be written (a read-only
    // file is left as it was). Objects the document has no record for (a
    // kind whose library is not linked) are left out and the rest is
    // written; GetSaveError names them.
    virtual BOOL SaveToFile(const CString& strPath);
    // Why the last save failed, or what a save that went through left out;
    // empty after a save that wrote everything.
    const CString& GetSaveError() const { return m_strSaveError; }
    // Why the last load failed, or what a load that went through left out;
    // empty after a load that made everything.
    const CString& GetLoadError() const { return m_strLoadError; }

    CZaraVisualScrollBar& GetVertScrollBar() { return m_ScrollBarV; }
    CZaraVisualScrollBar& GetHorzScrollBar() { return m_ScrollBarH; }
    const CZaraRect& GetCornerRect() const { return m_rectCorner; }
    const CZaraPoint& GetScrollOffset() const { return m_ptScrollOffset; }
    const CZaraSize& GetContentExtent() const { return m_sizeContent; }

    // ---- edit mode: objects are selected, moved and resized with handles
    // Edit options.
    enum {
        EDIT_OPTION_SINGLE_SELECTION = 0x01,
        EDIT_OPTION_GRID = 0x02,           // grid shown; needed for snapping
        EDIT_OPTION_KEYBOARD_MOVE = 0x04,  // arrows move, Shift+arrows resize
        EDIT_OPTION_CAPTURE_KEYS = 0x08,   // objects get no keys in edit mode
        EDIT_OPTION_CTRL_COPY = 0x10,      // a drop with Ctrl held adds copies
        EDIT_OPTION_SNAP_TO_GRID = 0x20,
    };

    BOOL IsEditMode() const { return m_bIsEditMode; }
    // The accessors below set their field only; nothing is redrawn.
    void SetEditMode(BOOL bSet) { m_bIsEditMode = bSet; }
    DWORD GetEditOptions() const { return m_dwEditFlags; }
    void SetEditOptions(DWORD dwOptions) { m_dwEditFlags = dwOptions; }
    const CZaraSize& GetGridSize() const { return m_sizeGrid; }
    void SetGridSize(const CZaraSize& size) { m_sizeGrid = size; }
    // 0 lines, otherwise dots.
    int GetGridStyle() const { return m_nGridStyle; }
    void SetGridStyle(int nStyle) { m_nGridStyle = nStyle; }
    BOOL IsAddNewObjectMode() const { return m_bAddNewObjectMode; }
    void SetAddNewObjectMode(BOOL bSet) { m_bAddNewObjectMode = bSet; }

    // An unselected object joins the selection (alone unless additive); a
    // selected one leaves it when additive.
    void Select(CZaraBaseVisualObject* pObject, BOOL bAdditive = FALSE);
    // Nothing outside edit mode.
    virtual void ClearSelection(BOOL bRedraw = TRUE);
    // Takes the object off the list only; its flag and handles stay.
    virtual void RemoveFromSelection(CZaraBaseVisualObject* pObject);
    int GetSelectedCount() const { return static_cast<int>(m_lstSel.GetCount()); }
    CZaraBaseVisualObject* GetSelectedAt(int nPosition) const;
    // The object a drag in add-new-object mode draws; the container owns it
    // once added.
    virtual CZaraBaseVisualObject* CreateNewObject(const CZaraPoint&) { return NULL; }
    virtual BOOL CanAddNewObject(CZaraBaseVisualObject*, const CZaraRect&) { return TRUE; }
    // Adds a copy of the source (or a new object of its class) over rect.
    virtual BOOL AddCopy(CZaraBaseVisualObject* pSource, const CZaraRect& rect);
    // Moves the handles of the selection by the drag; objects keep their
    // rectangles until the drop.
    virtual void MoveTrackers(const CZaraPoint& pt);
    virtual void DrawSelection(CZaraGraphicsManager* pGM);
    virtual void DrawRubberBand(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    virtual void OnDrawGrid(CZaraGraphicsManager* pGM);
    // Moves the rectangle's edges that the current drag moves onto the grid;
    // TRUE when a coordinate changed. FALSE unless grid and snapping are on.
    virtual BOOL SnapToGrid(CZaraRect& rect);
    // Puts rect back to rectPrev when it is smaller than the minimum size
    // (1 x 1 for a zero component when bAtLeastOne).
    static void CheckMinSize(const CZaraRect& rectPrev, CZaraRect& rect, CZaraSize sizeMin, BOOL bAtLeastOne);

    // Draws the hosted windows as pictures of them at their objects'
    // top-left corners. A print makes missing windows and stretches each
    // picture to its object's rectangle; otherwise only existing windows
    // are drawn, at their own size.
    void DrawHostedWindows(CZaraGraphicsManager* pGM, BOOL bPrint);
    HBITMAP RenderToBitmap(CZaraGraphicsManager* pGM, BOOL bFullImage = FALSE);
    BOOL CopyToClipboard(CZaraGraphicsManager* pGM, BOOL bFullImage = FALSE);
    BOOL ExportToFile(const CString& strFilePath, CZaraGraphicsManager* pGM, BOOL bFullImage = FALSE);

    // Seam for the Ctrl and Shift key state read by the wheel; NULL restores
    // GetAsyncKeyState.
    typedef SHORT (*PFNKEYSTATE)(int nVirtKey);
    static void SetKeyStateFunction(PFNKEYSTATE pfn);

    virtual void FireSelectionChanged();
    virtual void FireObjectMoved(BOOL bAfter, BOOL bMoved);

    // Watched across calls out (see CZaraAliveCheck): an object's handler or
    // the owner may delete the container.
    CZaraLifeline& GetLifeline() { return m_lifeline; }

protected:
    // One load from a resource (lpszSource a name or an integer resource),
    // a file or a text.
    enum LoadSource { LOAD_RESOURCE, LOAD_FILE, LOAD_BUFFER };
    BOOL LoadDocument(LoadSource source, LPCWSTR lpszSource);
    // The edit-mode halves of the mouse routing.
    BOOL OnEditMouseDown(int nButton, const CZaraPoint& pt);
    void OnEditMouseMove(const CZaraPoint& pt);
    void OnEditMouseUp(const CZaraPoint& pt);
    BOOL MoveSelectionByKey(UINT nChar);
    // Through the key-state seam; named apart from derived containers' own helpers.
    static BOOL IsContainerKeyDown(int nVirtKey);
    // Held now, or pressed since the key state was last asked.
    static BOOL IsContainerKeyTouched(int nVirtKey);
    virtual void DrawObjects(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags,
                             const CZaraPoint& ptOffset);
    virtual void ApplyScale(CZaraBaseVisualObject* pObject);
    void SetScrollOffsetToObjects();
    // Moves the scroll bars drawn inside the container, and their corner.
    void MoveScrollBars(const CZaraPoint& delta);
    void RefreshNcFrame();
    // Sends a registered message to the owner of the owner window.
    void NotifyOwner(UINT nMsg, WPARAM wParam);
    // A layered control repaints its whole image; TRUE when the owner is one.
    BOOL UpdateLayeredOwner();
    CZaraBaseVisualObject* ChildOf(const VARIANT& varChild, BOOL& bSelf) const;
    double MeanScale() const;

    CWnd* m_pWndOwner;
    CZaraRect m_rect;
    BOOL m_bScrollBars;
    BOOL m_bIsEditMode;
    BOOL m_bDrawDynamicObjectsOnTop;
    DWORD m_dwEditFlags;
    BOOL m_bCacheImage;
    CZaraImage m_ImageCache;
    CZaraSize m_sizeScaleRatio;
    BOOL m_bLayoutSuspended;
    CZaraVisualLayout* m_pLayout;
    CZaraBrush m_brOutline;
    CZaraBrush m_brFill;
    CArray<CZaraBaseVisualObject*, CZaraBaseVisualObject*> m_arObjects;
    CList<CZaraBaseVisualObject*, CZaraBaseVisualObject*> m_lstSel;
    BOOL m_bReserved;
    CZaraPoint m_ptDragStart;
    CZaraPoint m_ptDragCurr;
    CZaraPoint m_ptMouseDown;
    CZaraSize m_sizeDragThreshold;
    CZaraBaseVisualObject* m_pNewObject;
    BOOL m_bAddNewObjectMode;
    CZaraBrush m_brSelFill;
    CZaraBrush m_brSelOutline;
    CZaraBrush m_brGrid;
    CZaraBrush m_brGridDots;
    CZaraSize m_sizeGrid;
    int m_nGridStyle;
    int m_nDragHitCode;
    int m_nReserved;
    CZaraVisualScrollBar m_ScrollBarV;
    CZaraVisualScrollBar m_ScrollBarH;
    CZaraRect m_rectCorner;
    BOOL m_bDrawDecorations;
    BOOL m_bScrollBarsInNcArea;
    CZaraPoint m_ptScrollOffset;
    CZaraSize m_sizeContent;
    UINT m_nClickAndHoldID;
    CZaraRect m_rectClickAndHold;
    BOOL m_bCtrlWheelZoom;
    double m_dblMinScale;
    double m_dblMaxScale;
    CString m_strLoadError;
    CString m_strSaveError;
    CZaraLifeline m_lifeline;
};
