#pragma once
// Small shared services of the UI library: DPI scaling (the most used
// service of all: nearly every size a look or control draws passes through
// DpiScaleValue), frame and docking geometry helpers, popup placement on the
// work area, icons, fonts, non-client sizes, mouse-wheel routing, window
// snapshots, menu mnemonics and currency/decimal text conversion.
// One instance, g_globalUtils. UI thread only.

#include "afxwin.h"
#include "afxres.h"  // control-bar alignment bits

class CZaraBarContainerManager;
class CZaraDockManager;
class CZaraToolBarImages;

namespace zara {

// What the utilities ask of the subsystems built above the core (frames,
// docking, menus, controls, dialogs). Each registers the answers it owns
// from a static initialiser; a missing answer counts as "none". Only
// function pointers: registrations merge entry by entry.
struct GlobalUtilsServices {
    // The dock manager a frame window, OLE frame or mini frame holds.
    CZaraDockManager* (*pfnDockManagerOfFrame)(CWnd* pWnd) = nullptr;
    // The frame window a dock manager serves.
    CWnd* (*pfnDockManagerFrame)(CZaraDockManager* pManager) = nullptr;
    // The highlighted smart-docking marker (0-7) while the manager's smart
    // docking is created and shown, -2 when shown with none highlighted,
    // else -1.
    int (*pfnSmartDockingMarker)(const CZaraDockManager* pManager) = nullptr;
    // Caption height and bottom tab-area height of a docking control bar.
    void (*pfnDockingBarMetrics)(CWnd* pBar, int& nCaption, int& nBottomTab) = nullptr;
    // The docking subsystem's layout-adjust switch (off in this system).
    BOOL (*pfnLayoutAdjustEnabled)() = nullptr;
    // The window of the popup menu being shown, NULL when none.
    HWND (*pfnActivePopupMenuWnd)() = nullptr;
    // Whether a window is a calendar whose drop-down is open.
    BOOL (*pfnIsCalendarDroppedDown)(CWnd* pWnd) = nullptr;
    // Whether a dialog or property sheet had the full WS_CAPTION when it
    // was initialised.
    BOOL (*pfnHadCaptionAtInit)(CWnd* pWnd) = nullptr;

    // ---- the docking classes, for the drop-target search. Bars are
    // CZaraBaseControlBar windows, mini frames CZaraMiniFrameWnd windows.
    // The bar of a multi mini frame's caption under the point (TRUE) when
    // the container sits in one with at most one bar.
    BOOL (*pfnBarFromMiniFrameCaption)(CZaraBarContainerManager* pManager, CPoint pt,
                                       CWnd*& pBar) = nullptr;
    // The docking bar of the container at the point (exact: tab areas,
    // caption, window; inexact: window inflated by the sensitivity).
    CWnd* (*pfnBarFromPoint)(CZaraBarContainerManager* pManager, CPoint pt, int nSensitivity,
                             BOOL bExact, BOOL& bTabArea, BOOL& bCaption) = nullptr;
    // Where a dragged window would dock beside the target (rectDragged in/out).
    void (*pfnCalcDockingRects)(CZaraBarContainerManager* pManager, const CRect& rectTarget,
                                CRect& rectDragged, DWORD dwAlignment) = nullptr;
    CWnd* (*pfnMiniFrameVisibleBar)(CWnd* pMiniFrame) = nullptr;
    CWnd* (*pfnMiniFrameControlBar)(CWnd* pMiniFrame) = nullptr;
    BOOL (*pfnCanBeTabbed)(CWnd* pMiniFrameOrBar) = nullptr;
    DWORD (*pfnEnabledAlignment)(CWnd* pBar) = nullptr;
    DWORD (*pfnCurrentAlignment)(CWnd* pBar) = nullptr;
    CWnd* (*pfnParentMiniFrame)(CWnd* pBar) = nullptr;
    BOOL (*pfnIsTabbed)(CWnd* pBar) = nullptr;
    DWORD (*pfnBarStyle)(CWnd* pBar) = nullptr;
    BOOL (*pfnCanAcceptBar)(CWnd* pTarget, CWnd* pBar) = nullptr;
};
// Sets the entries the registration holds and keeps every entry it leaves
// null, so that no registrant wipes another's.
void SetGlobalUtilsServices(const GlobalUtilsServices& services);
// The whole table at once, null entries included: for tests that put back
// the table they found.
void ReplaceGlobalUtilsServices(const GlobalUtilsServices& services);
const GlobalUtilsServices& GetGlobalUtilsServices();

// The pure rules behind CheckAlignment and AdjustRectToWorkArea.
// Zones of a reference rectangle with sensitivity s, tested top, left,
// bottom, right; TRUE with the CBRS_ALIGN_* bit of the first enabled zone
// that holds the point.
BOOL CheckAlignmentZones(const CPoint& point, const CRect& rect, int nSensitivity,
                         BOOL bOuterEdge, int nCaptionHeight, int nBottomTabHeight,
                         DWORD dwEnabledAlignment, DWORD& dwAlignment);
// Moves (never resizes) a rectangle so that it touches the work area less
// its margins.
void MoveRectIntoArea(CRect& rect, const CRect& rectWork, const CRect* pMargins);
// The work area of the monitor nearest to the point (the system work area
// when no monitor answers).
CRect WorkAreaNear(const CPoint& pt);

// Where the work-area lookup reads the monitors and the cursor. Tests
// replace the two (null restores the system's): a headless run has one
// monitor and no cursor to move.
struct WorkAreaSeam {
    BOOL (*pfnWorkArea)(POINT pt, RECT* pRect) = nullptr;
    BOOL (*pfnGetCursorPos)(POINT* pPoint) = nullptr;
};
void SetWorkAreaSeam(const WorkAreaSeam& seam);

}  // namespace zara

class CZaraGlobalUtils {
public:
    CZaraGlobalUtils();
    virtual ~CZaraGlobalUtils();

    BOOL m_bMainWndIsDialog;
    BOOL m_bUseCursorPosForWorkArea;
    BOOL m_bRemoveAmpersands;
    BOOL m_bForcedLayoutMaximized;

    static BOOL s_bClassicNcBorder;  // TRUE; nothing changes it
    static BOOL IsClassicNcBorder() { return s_bClassicNcBorder; }

    // ---- frames and docking
    CZaraDockManager* DockManagerOfFrame(CWnd* pWnd);
    BOOL CheckAlignment(CPoint point, CWnd* pBar, int nSensitivity,
                        const CZaraDockManager* pDockManager, BOOL bOuterEdge,
                        DWORD& dwAlignment, DWORD dwEnabledDockBars = CBRS_ALIGN_ANY,
                        LPCRECT lpRectBounds = nullptr);
    // The drop-target search of a dragged bar (bars and mini frames as their
    // windows: CZaraDockingControlBar, CZaraMiniFrameWnd).
    BOOL FindBarAtPoint(CZaraBarContainerManager* pManager, CPoint pt, CWnd*& pBar,
                        DWORD& dwAlignment, BOOL& bTabArea, BOOL& bCaption);
    int FindDropTargetBar(CZaraBarContainerManager* pManager, CWnd* pDragged, CPoint pt,
                          CRect& rectDrop, BOOL& bDrawTab, CWnd*& pTargetBar);
    BOOL CanBeTabbed(CObject* pObject);
    BOOL CanFloatInMultiMiniFrame(CObject* pObject);
    // A bar (or a mini frame's bar) that may float together with others.
    BOOL CanFloatMulti(CObject* pObject);
    // Re-parents bars (CWnd objects; a CZaraSlider is only re-parented).
    void SetNewParent(CObList& lstControlBars, CWnd* pNewParent, BOOL bCheckVisibility = TRUE);
    void RotateRect(CRect& rect, int nAngle);
    void AdjustRectToWorkArea(CRect& rect, CRect* pRectDelta = nullptr);
    void ForceAdjustLayout(CZaraDockManager* pDockManager, BOOL bForce = FALSE,
                           BOOL bForceInvisible = FALSE, BOOL bForceNcArea = FALSE);
    BOOL IsInActivePopupMenu(CWnd* pWnd);
    // The window of the library popup menu being shown; NULL when none.
    HWND GetActivePopupMenuWnd() const;
    BOOL ProcessMouseWheel(WPARAM wParam, LPARAM lParam);
    void NotifyParentClick(CWnd* pControl);
    CRuntimeClass* RuntimeClassFromName(LPCTSTR lpszClassName);

    // ---- icons, fonts and frames
    HICON GetWndIcon(CWnd* pWnd, BOOL* pbDestroyIcon = nullptr, BOOL bNoDefault = FALSE);
    HICON CreateImagesFromIcon(HICON hIcon);  // a greyed copy; the caller owns it
    static CSize GetIconSize(HICON hIcon);
    BOOL GetWndFont(HWND hWnd, HFONT& hFont, BOOL bTwoLevels = FALSE);
    void SetClassShadow(CWnd* pWnd, BOOL bOn);
    CSize CalcNcSize(CWnd* pWnd);
    CSize CalcBorderSizeFromStyle(DWORD dwStyle);
    CSize GetSystemCaptionButtonSize(CWnd* pWnd, UINT nSysCommand);
    BOOL CreateWndSnapshot(CBitmap& bitmap, CWnd* pWnd = nullptr);
    // Drops mnemonic ampersands; "&&" stays one "&" (bToSingle) or "&&".
    void FixMenuAmpersands(CString& strText, BOOL bToSingle = TRUE);
    CSize ScaleToolBarImages(CZaraToolBarImages& images);

    // ---- value conversions through VariantChangeType
    BOOL StringFromCurrency(CString& str, const CURRENCY& cy);
    BOOL CurrencyFromString(CURRENCY& cy, LPCTSTR lpszText);
    BOOL StringFromDecimal(CString& str, const DECIMAL& dec);
    BOOL DecimalFromString(DECIMAL& dec, LPCTSTR lpszText);
};

extern CZaraGlobalUtils g_globalUtils;

// DPI scaling by g_globalData.m_dblScale (1.0 when m_bScaling is FALSE).
int DpiScaleValue(int nValue);
CSize DpiScaleSize(const CSize& size);
double DpiScaleDouble(double dblValue);
float DpiScaleFloat(float fValue);
