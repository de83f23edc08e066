#pragma once
// The engine behind the library's dialog-like windows: it turns plain
// controls into library controls and tells them the look, chooses control
// colours, runs the control layout with its size box, draws the background
// picture and group frames, answers the caption queries and keeps the
// stored placement. While a library popup menu is open over the owner it
// routes keys, clicks and the wheel to the menu, and a mouse hook of the
// UI thread closes the menu on a click outside the owner. The owner
// forwards its messages to it.

#include "afxwin.h"
#include "afxcmn.h"

#include <uxtheme.h>

#include "CZaraControlInfoTip.h"
#include "CZaraToolBarImages.h"
#include "ZaraControlMessages.h"

class CZaraControlsLayout;
class CZaraFrameCaptionButton;
class CZaraPopupMenu;
namespace zara {
class IWindowShadow;
}

enum BackgroundPlacement {
    BACKGR_TILE = 0,
    BACKGR_TOPLEFT = 1,
    BACKGR_TOPRIGHT = 2,
    BACKGR_BOTTOMLEFT = 3,
    BACKGR_BOTTOMRIGHT = 4
};

class CZaraDlgImpl {
public:
    // Control kinds of the subclassing.
    enum DAROControlClass {
        ControlButton = 0,
        ControlGroup = 1,
        ControlProgress = 2,
        ControlSlider = 3,
        ControlEdit = 4,
        ControlComboBox = 5,
        ControlScrollBar = 6,
        ControlSpin = 7,
        ControlStatic = 8
    };

    explicit CZaraDlgImpl(CWnd& owner);
    virtual ~CZaraDlgImpl();
    CZaraDlgImpl(const CZaraDlgImpl&) = delete;
    CZaraDlgImpl& operator=(const CZaraDlgImpl&) = delete;

    // The kind of a control by its class name and style; -1 for none.
    static int ControlKindOf(LPCTSTR lpszClassName, DWORD dwStyle);
    // Classes that replace the library class of a kind (none by default).
    static CMap<int, int, CRuntimeClass*, CRuntimeClass*> m_ControlClasses;

    BOOL EnableVisualManagerStyle(BOOL bEnable, BOOL bNCArea = FALSE, const CList<UINT, UINT>* plstNonSubclassedItems = nullptr);
    BOOL EnableLayout(BOOL bEnable = TRUE, CRuntimeClass* pRTC = nullptr, BOOL bResizeBox = TRUE);
    void AdjustControlsLayout();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    BOOL PreTranslateMessage(MSG* pMsg);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    void EnableBackstageMode();

    // ---- the popup menu open over the owner
    // Records the menu as the active one (null: none) and installs the
    // thread's mouse hook for it, or removes the hook.
    void SetActiveMenu(CZaraPopupMenu* pMenu);
    // A button pressed at a screen point while a menu is open; TRUE when
    // the click was spent on the menu.
    BOOL ProcessMouseClick(CPoint ptScreen);
    // TRUE when a move to the screen point must not reach the owner.
    BOOL ProcessMouseMove(CPoint ptScreen);
    // Close an open menu (and give the window the focus back): FALSE when
    // the window was closed with the menu.
    BOOL CloseMenu(CZaraPopupMenu* pMenu);
    BOOL CloseMenuAndFocus(CZaraPopupMenu* pMenu);
    static LRESULT CALLBACK MouseHookProc(int nCode, WPARAM wParam, LPARAM lParam);
    // The calling thread's hook and the implementation its clicks go to.
    static HHOOK GetMouseHook();
    static CZaraDlgImpl* GetMouseHookTarget();
    // The system calls behind the hook and the cursor (tests replace them).
    struct MouseHookApi {
        HHOOK(WINAPI* pfnSetHook)(int idHook, HOOKPROC pfn, HINSTANCE hMod, DWORD dwThreadId);
        BOOL(WINAPI* pfnUnhook)(HHOOK hHook);
        BOOL(WINAPI* pfnGetCursorPos)(LPPOINT lpPoint);
    };
    static MouseHookApi SetMouseHookApi(const MouseHookApi& api);  // answers the previous one
    static MouseHookApi SystemMouseHookApi();

    // Glass margins (left, right, top, bottom) extended into the client area.
    BOOL EnableAero(const MARGINS& margins);
    void DrawAeroMargins(CDC* pDC);
    void OnDwmCompositionChanged();
    BOOL HasAeroMargins() const;
    void EnableDragClientArea(BOOL bEnable = TRUE) { m_bDragClientArea = bEnable; }
    int OnCreate();
    void OnDestroy();
    void DrawSizeBox(CDC* pDC);
    void DrawChildGroups(CDC* pDC);
    void DrawBackgroundImage(CDC* pDC, CRect rectClient);
    void BroadcastUnderlineState(BOOL bShow, BOOL bRepaint);
    void AutoSizeControls();
    // FALSE: a handler it called out to closed the window.
    BOOL SetupNonClientArea();

    // The dialog's tooltip: one tool (id 101) over the whole client area
    // whose text the info tips give; gestures for the owner and its children.
    enum { ToolTipToolId = 101, ToolTipMaxWidth = 640 };
    void CreateToolTips();
    void UpdateToolTipRect();
    BOOL OnToolTipNeedText(NMHDR* pNMH);
    void SetupGestures(BOOL bEnable);

    // Info tips: an icon beside a control with a tooltip of its own. A tip
    // declared by id joins when the tooltips are created; one given by
    // window joins at once. A later tip for the same control replaces it.
    void AddInfoTip(UINT nControlId, LPCTSTR lpszText, int nVertAlign = CZaraControlInfoTip::AlignTop,
                    int nImage = 0, UINT nClickable = 0, POINT ptOffset = POINT{0, 0});
    void AddInfoTip(CWnd* pControl, LPCTSTR lpszText, int nVertAlign = CZaraControlInfoTip::AlignTop,
                    int nImage = 0, UINT nClickable = 0, POINT ptOffset = POINT{0, 0});
    BOOL HasInfoTips() const { return !m_InfoTips.IsEmpty(); }
    // FALSE: the owner is gone (its drawing of a tip closed it).
    BOOL DrawInfoTips(CDC* pDC);
    HWND HitTestInfoTip(POINT ptClient, CString& strText, CString& strDescription, UINT& nClickable);
    BOOL ProcessInfoTipClick(POINT ptClient);
    BOOL OnSetCursor();
    // Pops the tooltip when the mouse moves onto another tip's control.
    void TrackHotInfoTip(POINT ptClient);
    SIZE GetInfoTipIconSize();
    void GetInfoTipRect(CWnd* pControl, CRect& rect, int nVertAlign, POINT ptOffset);
    // Seam: where the cursor is.
    static BOOL(WINAPI* s_pfnGetCursorPos)(LPPOINT);
    // Seam: the system menu's modal loop; answers the command chosen, 0
    // for none.
    static UINT (*s_pfnTrackSystemMenu)(CMenu* pMenu, int x, int y, CWnd* pOwner);

    // Caption and frame: under a look that draws frame captions the
    // dialog gets its caption, buttons, region and shadow from it (the
    // default look keeps the system's).
    enum : UINT { HitClose = 19, HitMaximize = 26, HitMinimize = 27, HitHelp = 28 };
    BOOL IsOwnerDrawCaption();
    int GetCaptionHeight();
    CRect GetCaptionRect();
    BOOL OnNcPaint();
    BOOL OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    LRESULT OnNcHitTest(CPoint point);
    void OnNcMouseMove(UINT nHitTest, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(CPoint point);
    // TRUE when the release was an info tip's click.
    BOOL OnLButtonUp(CPoint point);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnActivate(UINT nState, CWnd* pWndOther);
    void OnNcActivate(BOOL& bActive);
    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    void OnSysCommand(UINT nID);
    // Creates the caption buttons when missing, places them and repaints the frame.
    // FALSE: the window's handler of the caption's notice closed it.
    BOOL UpdateCaptionButtons();
    BOOL UpdateCaptionButtonsState();
    BOOL NotifyCaptionUpdated();
    CZaraFrameCaptionButton* GetCaptionButton(UINT nHit) const;
    const CObList& GetCaptionButtons() const { return m_lstCaptionSysButtons; }
    zara::IWindowShadow* GetShadow() const { return m_pShadow; }
    BOOL HasWindowRgn() const { return m_bHasWindowRgn; }
    int GetHotSysButton() const { return m_nHotSysButton; }
    int GetPressedSysButton() const { return m_nHitSysButton; }

    // Placement under "...DARODialog-<template>".
    BOOL GetPlacementSection(LPCTSTR lpszSection, CString& strKey);
    BOOL LoadPlacement(LPCTSTR lpszSection = nullptr);
    BOOL SavePlacement(LPCTSTR lpszSection = nullptr);
    BOOL SetPlacement(WINDOWPLACEMENT& wp);
    // Where a window's work area lies inside its monitor (tests replace it).
    typedef CPoint (*PFNWORKAREAOFFSET)(HWND hwnd);
    static PFNWORKAREAOFFSET SetWorkAreaOffsetQuery(PFNWORKAREAOFFSET pfn);
    static CPoint WorkAreaOffset(HWND hwnd);

    BOOL IsVisualManagerStyle() const { return m_bVisualManagerStyle; }
    BOOL IsVisualManagerNCArea() const { return m_bVisualManagerNCArea; }
    BOOL IsBackstageMode() const { return m_bBackstageMode; }
    CZaraControlsLayout* GetLayout() { return m_pLayout; }
    int GetSubclassedCount() const { return (int)m_arSubclassedCtrls.GetSize(); }

    CWnd* m_pOwner;
    BOOL m_bNoShadow;
    BOOL m_bDrawGroups;
    BOOL m_bVisualManagerStyle;
    BOOL m_bVisualManagerNCArea;
    CArray<CWnd*, CWnd*> m_arSubclassedCtrls;
    MARGINS m_AeroMargins;
    BOOL m_bTransparentStaticCtrls;
    BOOL m_bHasBorder;
    BOOL m_bHasCaption;
    BOOL m_bWhiteBackground;
    BOOL m_bDragClientArea;
    CToolTipCtrl* m_pToolTip;
    CMap<UINT, UINT, CZaraControlInfoTip, const CZaraControlInfoTip&> m_InfoTipsByID;
    CMap<HWND, HWND, CZaraControlInfoTip, const CZaraControlInfoTip&> m_InfoTips;
    HWND m_hwndInfoTipHot;
    CZaraToolBarImages m_InfoTipIcons;
    CList<UINT, UINT> m_lstNonSubclassedItems;
    CStringList m_lstNonSubclassedClasses;
    BOOL m_bAutoSizeControls;
    CList<UINT, UINT> m_lstNoAutoSize;
    CZaraControlsLayout* m_pLayout;
    MINMAXINFO m_MinMaxInfo;
    CRect m_rectSizeBox;
    BOOL m_bSizeBox;
    BOOL m_bBackstageMode;
    BOOL m_bSavePlacement;
    BOOL m_bPlacementRestored;
    CString m_strPlacementSection;
    CZaraToolBarImages m_BackgroundImage;
    int m_BackgroundPlacement;
    CObList m_lstCaptionSysButtons;
    int m_nHotSysButton;
    int m_nHitSysButton;
    CRect m_rectRedraw;
    BOOL m_bWindowPosChanging;
    BOOL m_bHasWindowRgn;
    zara::IWindowShadow* m_pShadow;

protected:
    CWnd* CreateControl(int nKind);
    // Destroys the windows of the controls made by subclassing, then their objects.
    void DeleteSubclassedCtrls();
    BOOL IsExcluded(UINT nId, const CList<UINT, UINT>* plst) const;
    BOOL IsClassExcluded(LPCTSTR lpszClass) const;
    // The four glass bands of the client area (empty where a margin is 0).
    void GetAeroBands(CRect bands[4]) const;
    // The key and the current placement of an owner whose placement is kept.
    BOOL PreparePlacement(LPCTSTR lpszSection, CString& strKey, WINDOWPLACEMENT& wp);
    static void RemoveMouseHook();
    // The open menu that keys and clicks of the owner go to, or null.
    CZaraPopupMenu* ActiveMenu() const;
    // A key for the open menu: FALSE without one; otherwise the key went
    // to it and bConsumed tells whether the owner is done with it.
    BOOL OnMenuKeyDown(MSG* pMsg, BOOL& bConsumed);
    BOOL OnKeyDown(MSG* pMsg);
    BOOL OnBackstageKeyDown(MSG* pMsg);
    BOOL OnMouseWheel(MSG* pMsg);
    // The system menu of an owner with the library's caption, at a
    // right click on the caption; TRUE when it was shown.
    BOOL TrackSystemMenu(MSG* pMsg);
    void SetupShadow();
    // FALSE when the owner closed on the restyling.
    BOOL ApplyFrameStyle();
    void DeleteCaptionButtons();
    void LayoutCaptionButtons();
    void RedrawCaptionButton(CZaraFrameCaptionButton* pButton);
    void TrackCaptionButtons(CPoint ptScreen);
    void StopCaptionButtonsTracking();
    void ShowShadowByState(BOOL bActive);
};
