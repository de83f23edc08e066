#pragma once
// The tiles view: a visual object laying out WinUI tiles in groups of
// square cells, with a caption row of buttons and one caption per group.
// The objects it holds draw with its brushes, colours, formats and image
// strips.

#include <afxtempl.h>

#include "CZaraBaseVisualObject.h"
#include "CZaraColor.h"
#include "CZaraImage.h"
#include "CZaraStrokeStyle.h"
#include "CZaraTextFormat.h"
#include "CZaraVisualScrollBar.h"

class CZaraWinUIBaseObject;
class CZaraWinUITile;
class CZaraWinUITilesCaptionButton;
class CZaraWinUITilesGroupCaption;

// Registered messages of the tiles view, to the owner of its owner window.
// Posted with the view's object ID: a tile (no view class), a clickable
// group caption, a caption button (no view class), the Back button with no
// view open (lParam 0). Sent with wParam 0: a view window made (lParam the
// CWnd*), the view window closed (lParam 0).
extern const UINT ZARA_ON_CLICK_WINUI_UI_TILE;
extern const UINT ZARA_ON_CLICK_WINUI_GROUP_CAPTION;
extern const UINT ZARA_ON_CLICK_WINUI_CAPTION_BUTTON;
extern const UINT ZARA_ON_CLICK_WINUI_NAV_BACK_BUTTON;
extern const UINT ZARA_ON_CREATE_WINUI_VIEW;
extern const UINT ZARA_ON_CLOSE_WINUI_VIEW;

class CZaraWinUITiles : public CZaraBaseVisualObject {
    DECLARE_DYNCREATE(CZaraWinUITiles)

public:
    CZaraWinUITiles();
    ~CZaraWinUITiles() override;

    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags = 3) override;
    BOOL OnMouseDown(int nButton, const CZaraPoint& pt) override;
    void OnMouseUp(int nButton, const CZaraPoint& pt) override;
    void OnMouseMove(const CZaraPoint& pt) override;
    void OnMouseLeave() override;
    void OnCancelMode() override;
    BOOL OnSetMouseCursor(const CZaraPoint& pt) override;
    BOOL OnGetToolTip(const CZaraPoint& pt, CString& strToolTip, CString& strDescr) override;
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

    // Children: the open view window (id 1), then the visible objects.
    HRESULT get_accChildCount(long* pcountChildren) override;
    HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
    HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
    HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
    HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
    HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
    HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
    HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
    HRESULT accSelect(long flagsSelect, VARIANT varChild) override;
    HRESULT accLocation(long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight, VARIANT varChild) override;
    HRESULT accHitTest(long xLeft, long yTop, VARIANT* pvarChild) override;
    HRESULT accDoDefaultAction(VARIANT varChild) override;

    virtual void CloseView();
    // The arrangement under "<section path>DAROWinUITiles-<index>[<id in hex>]",
    // value "CustomizationData"; index -1 is the object's ID, id (UINT)-1 none.
    virtual BOOL LoadState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1);
    virtual BOOL SaveState(LPCTSTR lpszProfileName = NULL, int nIndex = -1, UINT uiID = (UINT)-1);
    CString GetStateKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
    virtual BOOL OnClickObject(CZaraWinUIBaseObject* pObject);
    virtual void OnClickTile(CZaraWinUITile* pTile);
    virtual void OnClickGroupCaption(CZaraWinUITilesGroupCaption* pCaption);
    virtual void OnClickCaptionButton(CZaraWinUITilesCaptionButton* pButton);
    virtual void OpenView(CZaraWinUIBaseObject* pObject);
    virtual void OnFocusedObjectChanged(CZaraWinUIBaseObject* pObject);
    void OnScaleRatioChanged(const CZaraSize& sizeScaleRatioOld) override;
    BOOL OnMouseWheel(const CZaraPoint& pt, short nDelta) override;
    BOOL GetGestureConfig(CZaraGestureConfig& config) override;
    // Pans along the flow; what the ends cut off goes to the over-pan.
    BOOL OnGestureEventPan(const CZaraPoint& ptFrom, const CZaraPoint& ptTo, CZaraSize& sizeOverPan) override;
    void OnScroll(CZaraVisualScrollBar* pScrollBar, double dblDelta) override;
    // A held arrow of the bar repeats its step until released.
    void OnClickAndHoldEvent(UINT nID, const CZaraPoint& pt) override;
    void OnScrollRepeat(CZaraVisualScrollBar* pScrollBar, const CZaraPoint& pt) override;
    // Takes the look's tile colours when they follow the look.
    void OnChangeVisualManager() override;

    virtual void OnDrawGroupBackground(CZaraGraphicsManager* pGM, const CZaraRect& rect,
                                       CZaraWinUITilesGroupCaption* pCaption);
    virtual void OnDrawCaption(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    virtual void OnDrawGroupCaption(CZaraGraphicsManager* pGM, CZaraWinUITilesGroupCaption* pCaption, BOOL bHot,
                                    BOOL bPressed);
    virtual void OnDrawCaptionButton(CZaraGraphicsManager* pGM, CZaraWinUITilesCaptionButton* pButton, BOOL bHot,
                                     BOOL bPressed);
    virtual void OnDrawFrame(CZaraGraphicsManager* pGM, const CZaraRect& rect);
    virtual double GetCaptionHeight(CZaraGraphicsManager* pGM);
    virtual CZaraSize GetGroupCaptionSize(CZaraGraphicsManager* pGM, int nGroupID);
    virtual CZaraWinUITilesGroupCaption* CreateGroupCaption(int nGroupID);
    // Called for a view class that is no visual control; makes nothing here.
    virtual BOOL CreateCustomView(CWnd* pWnd, CZaraWinUIBaseObject* pObject);

    // ---- properties
    void SetHorizontalLayout(BOOL bSet);
    BOOL IsHorizontalLayout() const { return m_bHorizontalLayout; }
    void SetRoundedShapes(BOOL bSet) { m_bRoundedShapes = bSet; }
    BOOL IsRoundedShapes() const { return m_bRoundedShapes; }
    void EnableImageScaling(BOOL bEnable) { m_bImageScaling = bEnable; }
    BOOL IsImageScaling() const { return m_bImageScaling; }
    // The DPI factor while images scale and DPI scaling is on, else 1.
    double GetImageScale() const;
    void SetHorzMargin(double dblMargin);
    double GetHorzMargin() const { return m_dblMarginH; }
    void SetVertMargin(double dblMargin);
    double GetVertMargin() const { return m_dblMarginV; }
    double GetCornerRadius() const { return m_dblCornerRadius; }
    // A size with a side outside [kMinSquareSide, kMaxSquareSide] (or not a
    // number) is refused and the square stays as it was: below a unit the
    // arrow keys could not step across a tile, above the range the layout
    // leaves the view's coordinates.
    void SetSquareSize(const CZaraSize& size);
    static constexpr double kMinSquareSide = 1.0;
    static constexpr double kMaxSquareSide = 32767.0;
    static BOOL IsUsableSquareSize(const CZaraSize& size)
    {
        return size.cx >= kMinSquareSide && size.cx <= kMaxSquareSide && size.cy >= kMinSquareSide &&
               size.cy <= kMaxSquareSide;
    }
    const CZaraSize& GetSquareSize() const { return m_sizeSquare; }
    // The sizes as given, before the scale ratio: what a saved state keeps.
    CZaraSize GetUnscaledMargin() const { return CZaraSize(m_dblMarginHUnscaled, m_dblMarginVUnscaled); }
    const CZaraSize& GetUnscaledSquareSize() const { return m_sizeSquareUnscaled; }
    void SetFillBrush(const CZaraBrush& brush, BOOL bRedraw = TRUE);
    const CZaraBrush& GetFillBrush() const { return m_brFill; }
    const CZaraBrush& GetFocusBrush() const { return m_brFocus; }
    const CZaraStrokeStyle& GetFocusStrokeStyle() const { return m_strokeFocus; }
    void SetCaptionForegroundColor(const CZaraColor& clr, BOOL bRedraw = TRUE);
    const CZaraBrush& GetCaptionBrush() const { return m_brCaption; }
    void SetCustomBadgeGlyphs(const CZaraImage& image) { m_imageCustomBadges = image; }
    const CZaraImage& GetCustomBadgeGlyphs() const { return m_imageCustomBadges; }
    const CZaraImage& GetBadgeGlyphs() const { return m_imageBadges; }
    const CZaraImage& GetNavigationImages() const { return m_imageNavigation; }
    // Colours from the current look, now and whenever it changes.
    void EnableVisualManagerColors(BOOL bEnable) { m_bVisualManagerColors = bEnable; }
    BOOL IsVisualManagerColors() const { return m_bVisualManagerColors; }
    const CZaraBrush& GetBorderBrush() const { return m_brBorder; }
    void SetBorderBrush(const CZaraBrush& brush) { m_brBorder = brush; }
    void SetScrollBarColorTheme(int nTheme) { m_scrollBar.SetStyle(nTheme); }
    void SetScrollBarCustomColors(const CZaraVisualScrollBarColorTheme& theme) { m_scrollBar.SetColorTheme(theme); }
    // The Back button first on the caption row; a class must make a
    // CZaraWinUITilesNavigationButton.
    void EnableNavigationBackButton(BOOL bEnable = TRUE, CRuntimeClass* pButtonClass = NULL);
    BOOL IsNavigationBackButton() const { return m_bNavigationButton; }
    void SetCaption(LPCTSTR lpszCaption, double dblExtraHeight = 0.0);
    const CString& GetCaption() const { return m_strCaption; }
    // The caption as last set (the shown one is a view's title while a
    // view is open).
    const CString& GetSavedCaption() const { return m_strSavedCaption; }
    double GetCaptionExtraHeight() const { return m_dblCaptionExtraHeight; }

    const CZaraBrush& GetDefaultTileBrush() const { return m_brTileDefault; }
    void SetDefaultTileBrush(const CZaraBrush& brush) { m_brTileDefault = brush; }
    const CZaraBrush& GetDefaultHighlightedTileBrush() const { return m_brTileHighlightedDefault; }
    void SetDefaultHighlightedTileBrush(const CZaraBrush& brush) { m_brTileHighlightedDefault = brush; }
    const CZaraColor& GetDefaultBorderColor() const { return m_clrBorderDefault; }
    void SetDefaultBorderColor(const CZaraColor& clr) { m_clrBorderDefault = clr; }
    const CZaraColor& GetDefaultHotBorderColor() const { return m_clrHotBorderDefault; }
    void SetDefaultHotBorderColor(const CZaraColor& clr) { m_clrHotBorderDefault = clr; }
    const CZaraColor& GetDefaultFocusBorderColor() const { return m_clrFocusBorderDefault; }
    void SetDefaultFocusBorderColor(const CZaraColor& clr) { m_clrFocusBorderDefault = clr; }
    const CZaraColor& GetDefaultTextColor() const { return m_clrTextDefault; }
    void SetDefaultTextColor(const CZaraColor& clr) { m_clrTextDefault = clr; }

    const CZaraTextFormat& GetCaptionFormat() const { return m_formatCaption; }
    const CZaraTextFormat& GetGroupCaptionFormat() const { return m_formatGroupCaption; }
    const CZaraTextFormat& GetCaptionButtonFormat() const { return m_formatCaptionButton; }
    const CZaraTextFormat& GetTileHeaderFormat() const { return m_formatTileHeader; }
    const CZaraTextFormat& GetTileNameFormat() const { return m_formatTileName; }
    const CZaraTextFormat& GetBadgeFormat() const { return m_formatBadge; }
    const CZaraTextFormat& GetTileTextFormat() const { return m_formatTileText; }

    // ---- objects
    // Takes ownership.
    void AddTile(CZaraWinUITile* pTile, int nGroup = 0);
    void AddCaptionButton(CZaraWinUITilesCaptionButton* pButton);
    void RemoveAllCaptionButtons();
    // A NULL name removes the group's caption (and answers NULL).
    CZaraWinUITilesGroupCaption* SetGroupCaption(int nGroupID, LPCTSTR lpszName,
                                                 const CZaraColor& clrText = CZaraColor(), BOOL bClickable = FALSE,
                                                 const CZaraBrush& brFill = CZaraBrush(),
                                                 const CZaraBrush& brOutline = CZaraBrush());
    CZaraWinUITilesGroupCaption* GetGroupCaption(int nGroupID) const;
    void RemoveAll();
    const CList<CZaraWinUITile*, CZaraWinUITile*>& GetTiles() const { return m_lstTiles; }
    const CList<CZaraWinUITile*, CZaraWinUITile*>& GetDisplayOrder() const { return m_lstDisplay; }
    const CList<CZaraWinUITilesCaptionButton*, CZaraWinUITilesCaptionButton*>& GetCaptionButtons() const
    {
        return m_lstCaptionButtons;
    }
    const CList<CZaraWinUITilesGroupCaption*, CZaraWinUITilesGroupCaption*>& GetGroupCaptions() const
    {
        return m_lstGroupCaptions;
    }
    const CList<CZaraWinUIBaseObject*, CZaraWinUIBaseObject*>& GetVisibleObjects() const { return m_lstVisible; }

    CZaraWinUIBaseObject* GetHotObject() const { return m_pHot; }
    CZaraWinUIBaseObject* GetPressedObject() const { return m_pPressed; }
    CZaraWinUIBaseObject* GetFocusedObject() const { return m_pFocused; }
    // Redraws both and tells accessibility clients.
    void SetFocusedObject(CZaraWinUIBaseObject* pObject);

    // ---- interaction
    CZaraWinUIBaseObject* HitTestObject(const CZaraPoint& pt) const;
    CZaraWinUITile* TileFromPoint(const CZaraPoint& pt) const;
    CZaraWinUITile* GetFirstVisibleTile() const;
    CZaraWinUITile* GetLastVisibleTile() const;
    void EnableDragAndDrop(BOOL bEnable = TRUE) { m_bDragAndDrop = bEnable; }
    BOOL IsDragAndDrop() const { return m_bDragAndDrop; }
    BOOL IsDragging() const { return m_ptDrag != CZaraPoint(-1.0, -1.0) && m_pPressed != NULL; }
    const CZaraPoint& GetDragPosition() const { return m_ptDrag; }
    void FinishDrag(BOOL bDrop);
    int GetAccChildId(const CZaraWinUIBaseObject* pObject) const;
    CZaraWinUIBaseObject* GetAccChildObject(int nID) const;
    CWnd* GetViewWnd() const { return m_pWndView; }
    CZaraWinUIBaseObject* GetViewOwner() const { return m_pViewOwner; }

    // Seam for the Shift state read by Tab; NULL restores GetAsyncKeyState.
    typedef SHORT (*PFNKEYSTATE)(int nVirtKey);
    static void SetKeyStateFunction(PFNKEYSTATE pfn);

    // ---- layout
    void RecalcLayout(CZaraGraphicsManager* pGM);
    void UpdateScrollBar(CZaraGraphicsManager* pGM);
    const CZaraRect& GetTileArea() const { return m_rectTiles; }
    // Wholly inside the tile area along the flow (or, when longer than
    // it, starting inside).
    BOOL IsObjectVisible(const CZaraWinUIBaseObject* pObject) const;
    // Scrolls from the start until the object is visible.
    void EnsureVisible(CZaraWinUIBaseObject* pObject);
    void RedrawObject(CZaraWinUIBaseObject* pObject);
    const CZaraRect& GetCaptionArea() const { return m_rectCaption; }
    double GetLayoutExtent() const { return m_dblExtent; }
    CZaraVisualScrollBar& GetScrollBar() { return m_scrollBar; }

protected:
    void InitTextFormats();
    // The tiles' cells, group by group, along the flow.
    void LayoutTiles(CZaraGraphicsManager* pGM);
    // The target of an arrow key, probing from the focused tile.
    CZaraWinUIBaseObject* ProbeTile(UINT nChar);
    CZaraWinUIBaseObject* TabTarget();
    static BOOL IsPopupMenuOpen();

    BOOL m_bHorizontalLayout;
    BOOL m_bRoundedShapes;
    BOOL m_bImageScaling;
    BOOL m_bVisualManagerColors;
    CList<CZaraWinUITile*, CZaraWinUITile*> m_lstTiles;
    CList<CZaraWinUITile*, CZaraWinUITile*> m_lstDisplay;
    CZaraWinUIBaseObject* m_pHot;
    CZaraWinUIBaseObject* m_pPressed;
    CZaraWinUIBaseObject* m_pFocused;
    CZaraWinUIBaseObject* m_pViewOwner;
    BOOL m_bViewOwnerWasFocused;
    CZaraPoint m_ptDrag;
    CZaraPoint m_ptDragOffset;
    BOOL m_bDragAndDrop;
    BOOL m_bDragMoved;
    CList<CZaraWinUITilesGroupCaption*, CZaraWinUITilesGroupCaption*> m_lstGroupCaptions;
    CList<CZaraWinUITilesCaptionButton*, CZaraWinUITilesCaptionButton*> m_lstCaptionButtons;
    CList<CZaraWinUIBaseObject*, CZaraWinUIBaseObject*> m_lstVisible;
    BOOL m_bNavigationButton;
    double m_dblMarginH;
    double m_dblMarginHUnscaled;
    double m_dblMarginV;
    double m_dblMarginVUnscaled;
    double m_dblCornerRadius;
    double m_dblCornerRadiusUnscaled;
    CZaraSize m_sizeSquare;
    CZaraSize m_sizeSquareUnscaled;
    CZaraRect m_rectTiles;
    CZaraRect m_rectCaption;
    double m_dblCaptionExtraHeight;
    double m_dblRightButtonsEdge;
    double m_dblLeftButtonsEdge;
    CString m_strCaption;
    CZaraBrush m_brFill;
    CZaraBrush m_brBorder;
    CZaraBrush m_brFocus;
    CZaraStrokeStyle m_strokeFocus;
    CZaraBrush m_brCaption;
    CZaraBrush m_brTileDefault;
    CZaraBrush m_brTileHighlightedDefault;
    CZaraColor m_clrBorderDefault;
    CZaraColor m_clrHotBorderDefault;
    CZaraColor m_clrFocusBorderDefault;
    CZaraColor m_clrTextDefault;
    CZaraTextFormat m_formatCaption;
    CZaraTextFormat m_formatGroupCaption;
    CZaraTextFormat m_formatCaptionButton;
    CZaraTextFormat m_formatTileHeader;
    CZaraTextFormat m_formatTileName;
    CZaraTextFormat m_formatBadge;
    CZaraTextFormat m_formatTileText;
    double m_dblExtent;
    CZaraVisualScrollBar m_scrollBar;
    CZaraImage m_imageBadges;
    CZaraImage m_imageCustomBadges;
    CZaraImage m_imageNavigation;
    CWnd* m_pWndView;
    CString m_strSavedCaption;
};
