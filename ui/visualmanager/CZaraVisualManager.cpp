// The current look: creation on first use, switching looks and telling the
// frames, bars and toolbars, the colour rebuild and the Office 2000 switch.

#include "CZaraVisualManager.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalDataHooks.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBarImages.h"
#include "TooltipFactory.h"
#include "ZaraColorMath.h"
#include "ZaraImageServices.h"
#include "ZaraLookDockingTable.h"
#include "ZaraLookFramesTable.h"
#include "ZaraLookToolbarsTable.h"
#include "afxdlgs.h"
#include "afxext.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

IMPLEMENT_DYNCREATE(CZaraVisualManager, CObject)

const UINT ZARA_CHANGEVISUALMANAGER = ::RegisterWindowMessageW(L"ZARA_CHANGEVISUALMANAGER");

CZaraVisualManager* CZaraVisualManager::s_pInstance = nullptr;
CRuntimeClass* CZaraVisualManager::s_pDefaultManagerClass = nullptr;
BOOL CZaraVisualManager::s_bOwnerDrawCaption = TRUE;

namespace {

// RDW_UPDATENOW makes the paint happen inside the RedrawWindow call, which is why the rounds below
// watch their windows. The frame set also has RDW_FRAME, which repaints the non-client area.
const UINT kRedrawFrameFlags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN;
const UINT kRedrawBarFlags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN;

// The window when it still exists and is the permanent object of its handle.
BOOL IsLivePermanent(CWnd* pWnd)
{
    HWND hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    return hwnd && ::IsWindow(hwnd) && CWnd::FromHandlePermanent(hwnd) == pWnd;
}

// Windows gathered for a round of calls, each watched from before the
// first call: a frame's, bar's or toolbar's reaction (or its repaint) may
// close a later one of the round, whose object is then gone.
typedef std::vector<std::pair<CWnd*, std::unique_ptr<CZaraAliveCheck>>> WatchedWindows;

void Watch(CWnd* pWnd, WatchedWindows& windows)
{
    // The watcher lives on the heap, so its address stays the same while the vector grows and
    // moves its pairs.
    windows.emplace_back(pWnd, std::unique_ptr<CZaraAliveCheck>(new CZaraAliveCheck(pWnd)));
}

void GetLiveFrames(WatchedWindows& frames)
{
    CArray<CWnd*, CWnd*> all;
    // With no function in the table the list stays empty and the round that follows does nothing.
    if (zara::LookFrames().pfnGetFrames)
        zara::LookFrames().pfnGetFrames(all);
    for (INT_PTR i = 0; i < all.GetSize(); i++)
        if (IsLivePermanent(all[i]))
            Watch(all[i], frames);
}

// The live control bars that are of the named class.
void GetLiveBars(LPCSTR lpszClassName, WatchedWindows& bars)
{
    CArray<CWnd*, CWnd*> all;
    if (zara::LookDocking().pfnGetControlBars)
        zara::LookDocking().pfnGetControlBars(all);
    for (INT_PTR i = 0; i < all.GetSize(); i++)
        if (IsLivePermanent(all[i]) && zara::IsKindOfClassName(all[i], lpszClassName))
            Watch(all[i], bars);
}

void GetHandles(void (*pfnGet)(CArray<HWND, HWND>&), CArray<HWND, HWND>& handles)
{
    if (pfnGet)
        pfnGet(handles);
}

// Main windows of these kinds get the change message straight from SetDefaultManager, as the
// broadcast goes through the frame list.
BOOL IsMainWindowOutsideFrames(CWnd* pMainWnd)
{
    return pMainWnd->IsKindOf(RUNTIME_CLASS(CDialog)) || pMainWnd->IsKindOf(RUNTIME_CLASS(CPropertySheet)) ||
           zara::IsKindOfClassName(pMainWnd, "CZaraAppBarWnd");
}

// ---- what the layers below ask of the current look

void AnswerImagesLook(zara::ToolBarImagesLook& look)
{
    // Asking for the current look here creates it if there is none yet.
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    look.bFadeInactiveImages = pLook->m_bFadeInactiveImage;
    look.bShadowHighlightedImages = pLook->m_bShadowHighlightedImage;
    look.bEmbossDisabledImages = pLook->m_bEmbossDisabledImage;
    look.clrToolbarDisabled = pLook->GetToolbarDisabledColor();
    look.dblImageScaleFactor = pLook->GetImageScaleFactor();
    look.clrToolbarBackground = pLook->GetToolbarBackgroundColor();
}

// The constructor of this static object registers the query during static initialisation. It
// passes a function address and creates no look itself.
const struct LookRegistrar {
    LookRegistrar()
    {
        zara::SetToolBarImagesLookQuery(&AnswerImagesLook);
    }
} s_lookRegistrar;

}  // namespace

CZaraVisualManager::CZaraVisualManager(BOOL bIsTemporary) : m_mapFrameActive(10)
{
    // The 10 given to the map's constructor is its allocation block; this one is the number of
    // hash buckets and has to be set while the map is empty.
    m_mapFrameActive.InitHashTable(10);
    m_bIsTemporary = bIsTemporary;
    // Claiming the pointer before the rest lets a GetInstance call made during construction find
    // this object instead of building a second look.
    if (!bIsTemporary && !s_pInstance)
        s_pInstance = this;

    m_bLook2000 = FALSE;
    m_nMenuShadowDepth = 6;
    m_bMenuFlatLook = FALSE;
    m_bShadowHighlightedImage = FALSE;
    m_bEmbossDisabledImage = TRUE;
    m_bFadeInactiveImage = FALSE;
    m_bFillButtonInterior = TRUE;
    m_bHighlightCheckedMenuItem = FALSE;
    m_nTasksPaneVertMargin = DpiScaleValue(12);
    m_nTasksPaneHorzMargin = DpiScaleValue(12);
    m_nTasksGroupVertOffset = DpiScaleValue(15);
    m_nTasksGroupCaptionHeight = DpiScaleValue(25);
    m_nTasksGroupCaptionHorzOffset = DpiScaleValue(13);
    m_nTasksGroupCaptionVertOffset = DpiScaleValue(7);
    m_nTasksIconHorzOffset = 0;
    m_nTasksIconVertOffset = 0;
    m_nTasksHorzOffset = DpiScaleValue(12);
    m_nTasksIconTextGap = DpiScaleValue(5);
    m_nTasksSpacing = DpiScaleValue(4);
    m_clrReportGroupText = (COLORREF)-1;
    m_nPopupMenuBorderSize = 0;
    m_nPopupMenuGap = 2;
    m_bFillTabsAlways = FALSE;
    m_bTabs3DLook = TRUE;
    m_bTasksGroupButtonTransparent = FALSE;
    m_bNoExpandBoxFill = FALSE;
    m_clrMenuShadowBase = (COLORREF)-1;
    m_nFrameBorderSizeActive = -1;
    m_nFrameBorderSizeInactive = -1;
    m_clrPlannerTodayCaption = (COLORREF)-1;
    m_clrPlannerSelection = (COLORREF)-1;
    m_bPlannerBackItemToday = FALSE;
    m_bPlannerBackItemSelected = FALSE;
    m_pPlannerContext = nullptr;
    m_sizeRibbonImageOffset = CSize(0, 0);
    m_clrSelectedBack = m_clrSelectedText = (COLORREF)-1;
    m_clrSelectedBackInactive = m_clrSelectedTextInactive = (COLORREF)-1;
    m_clrMainButton = (COLORREF)-1;
    m_nTabCloseButtonState = 0;
    m_dblImageScale = 1.0;
    m_clrSliderTic = m_clrSliderThumbArrow = (COLORREF)-1;
    // Must be null before the rebuild at the end, which deletes what it points to.
    m_pRibbonZoomImages = nullptr;
    m_bEmbossDisabledMenuText = TRUE;
    m_nMenuButtonRedrawMargin = 6;
    m_bRibbonCategoryShadowOff = FALSE;
    m_bRibbonTabOutline = TRUE;

    if (!bIsTemporary) {
        // A new look draws the smart-docking markers afresh.
        g_bRebuildSmartDocking = TRUE;
        if (zara::LookDocking().pfnResetLookSwitches)
            zara::LookDocking().pfnResetLookSwitches();
        // The global colours are refreshed first because the rebuild below copies from them; a
        // temporary look uses them as they are.
        g_globalData.UpdateSysColors();
    }

    // Runs this class's rebuild: a derived look's members are not built yet.
    OnUpdateSystemColors();
}

CZaraVisualManager::~CZaraVisualManager()
{
    // A temporary look goes without disturbing the current one.
    if (!m_bIsTemporary)
        s_pInstance = nullptr;
    delete m_pRibbonZoomImages;
    m_pRibbonZoomImages = nullptr;
}

CZaraVisualManager* CZaraVisualManager::GetInstance()
{
    if (s_pInstance)
        return s_pInstance;

    CZaraVisualManager* pLook = nullptr;
    // The cast holds because SetDefaultManager refuses classes that are not derived from this one.
    if (s_pDefaultManagerClass)
        pLook = static_cast<CZaraVisualManager*>(s_pDefaultManagerClass->CreateObject());
    if (!pLook)  // no class stored, or one that cannot be created by name
        pLook = new CZaraVisualManager(FALSE);
    s_pInstance = pLook;
    // The constructor ran this class's rebuild; the call below reaches the override of a derived
    // look. That code may call SetDefaultManager, which deletes pLook, so the watcher is set up
    // first and pLook is returned only if it is still there.
    CZaraAliveCheck alive(pLook->m_lifeline);
    pLook->OnUpdateSystemColors();
    // A look that switched to another in its rebuild is gone: the current
    // one is asked for again.
    return alive.IsAlive() ? pLook : GetInstance();
}

void CZaraVisualManager::SetDefaultManager(CRuntimeClass* pRTI)
{
    // A null class is accepted and brings back this class; an unrelated one leaves everything as
    // it was.
    if (pRTI && !pRTI->IsDerivedFrom(RUNTIME_CLASS(CZaraVisualManager)))
        return;

    // The class is stored before the old look is deleted, and no new look is made at this point:
    // the next GetInstance call creates it from the stored class.
    s_pDefaultManagerClass = pRTI;
    if (CZaraVisualManager* pOld = s_pInstance) {
        s_pInstance = nullptr;
        delete pOld;
    }

    // Done before the next look is asked for, so that its rebuild reads current values.
    g_globalData.UpdateSysColors();

    const zara::LookDockingTable& docking = zara::LookDocking();
    if (docking.pfnResetDefaultBarStyle)
        docking.pfnResetDefaultBarStyle();

    if (docking.pfnApplyTabbedBarLook) {
        CArray<HWND, HWND> tabbedBars;
        GetHandles(docking.pfnGetTabbedBars, tabbedBars);
        for (INT_PTR i = 0; i < tabbedBars.GetSize(); i++) {
            CWnd* pBar = ::IsWindow(tabbedBars[i]) ? CWnd::FromHandlePermanent(tabbedBars[i]) : nullptr;
            if (!pBar)
                continue;
            // Asked for again in each round, so that a switch made while one bar was handled is
            // picked up for the next.
            CZaraVisualManager* pLook = GetInstance();
            docking.pfnApplyTabbedBarLook(pBar, pLook->GetDockingTabsStyle(TRUE),
                                          pLook->GetDockingTabsFrameMode(), pLook->GetDockingTabsFlag());
        }
    }

    BroadcastChangeVisualManager();
    AdjustToolbars();

    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd && ::IsWindow(pMainWnd->GetSafeHwnd()) && IsMainWindowOutsideFrames(pMainWnd))
        pMainWnd->SendMessage(ZARA_CHANGEVISUALMANAGER);

    RedrawAll();

    if (TooltipFactory::GetManager())
        TooltipFactory::UpdateTooltips();
}

void CZaraVisualManager::RedrawAll()
{
    // The repaints are synchronous: a window's paint may close another.
    CWnd* pMainWnd = AfxGetMainWnd();
    // Set up before the first repaint; afterwards pMainWnd may be a dead pointer and is used only
    // once IsAlive has agreed.
    CZaraAliveCheck mainAlive(pMainWnd);
    BOOL bMainRedrawn = FALSE;

    WatchedWindows frames;
    GetLiveFrames(frames);
    for (const auto& frame : frames) {
        if (frame.second->IsGone())
            continue;
        frame.first->RedrawWindow(nullptr, nullptr, kRedrawFrameFlags);
        if (frame.first == pMainWnd)
            bMainRedrawn = TRUE;
    }
    if (!bMainRedrawn && pMainWnd && mainAlive.IsAlive() && ::IsWindow(pMainWnd->GetSafeHwnd()))
        pMainWnd->RedrawWindow(nullptr, nullptr, kRedrawFrameFlags);

    WatchedWindows bars;
    GetLiveBars("CZaraControlBar", bars);
    for (const auto& bar : bars)
        if (bar.second->IsAlive())
            bar.first->RedrawWindow(nullptr, nullptr, kRedrawBarFlags);

    // Handles are enough here: IsWindow is asked right before each repaint, because an earlier one
    // may have destroyed the window.
    CArray<HWND, HWND> miniFrames;
    GetHandles(zara::LookDocking().pfnGetMiniFrames, miniFrames);
    for (INT_PTR i = 0; i < miniFrames.GetSize(); i++)
        if (::IsWindow(miniFrames[i]))
            ::RedrawWindow(miniFrames[i], nullptr, nullptr, kRedrawFrameFlags);
}

void CZaraVisualManager::AdjustToolbars()
{
    const zara::LookToolbarsTable& toolbars = zara::LookToolbars();
    if (!toolbars.pfnOnChangeVisualManager)
        return;
    WatchedWindows bars;
    GetLiveBars("CZaraToolBar", bars);
    for (const auto& bar : bars)
        if (bar.second->IsAlive())
            toolbars.pfnOnChangeVisualManager(bar.first);
}

void CZaraVisualManager::BroadcastChangeVisualManager()
{
    WatchedWindows frames;
    GetLiveFrames(frames);
    for (const auto& frame : frames)
        if (frame.second->IsAlive())  // an earlier frame's reaction may have closed it
            frame.first->SendMessage(ZARA_CHANGEVISUALMANAGER);
}

void CZaraVisualManager::SetLook2000(BOOL bLook2000)
{
    m_bLook2000 = bLook2000;
    CWnd* pMainWnd = AfxGetMainWnd();
    if (pMainWnd && ::IsWindow(pMainWnd->GetSafeHwnd()))
        pMainWnd->RedrawWindow(nullptr, nullptr,
                               RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASENOW | RDW_ALLCHILDREN | RDW_FRAME);
    RedrawAll();
}

void CZaraVisualManager::OnUpdateSystemColors()
{
    m_clrPlannerTodayCaption = RGB(255, 255, 0);
    m_clrPlannerSelection = RGB(128, 128, 128);

    m_clrReportGroupText = m_clrSelectedBackInactive = m_clrSelectedBack = g_globalData.m_clrHilite;
    m_clrSelectedTextInactive = m_clrSelectedText = g_globalData.m_clrTextHilite;

    // Displays of 8 bits or fewer and the two high contrast modes keep the exact system colours.
    if (g_globalData.m_nBitsPerPixel > 8 && !g_globalData.m_bIsBlackHighContrast &&
        !g_globalData.m_bIsWhiteHighContrast) {
        double dHue, dSaturation, dLightness;
        ColorToHls(m_clrSelectedBackInactive, dHue, dSaturation, dLightness);
        // The order changes between the two calls: ColorToHls gives hue, saturation, lightness,
        // while HlsToColor takes hue, lightness, saturation. A lightness of 0.5 becomes 0.55; 0.95
        // would become 1.045 and is cut to 1.0.
        m_clrSelectedBackInactive =
            HlsToColor(dHue, std::min(1.0, dLightness * 1.1), std::min(1.0, dSaturation * 1.1));
        m_clrSelectedTextInactive = ScaleColorPercent(m_clrSelectedTextInactive, 110);
    }

    // CreateSolidBrush needs an empty CBrush, so the brush of the previous rebuild is released
    // first.
    m_brBarShadow.DeleteObject();
    m_brBarShadow.CreateSolidBrush(g_globalData.m_clrBarShadow);

    m_clrSliderTic = g_globalData.m_clrBarShadow;
    m_clrSliderThumbArrow = g_globalData.m_clrBarText;

    delete m_pRibbonZoomImages;
    // Cleared at once because the destructor and the next rebuild delete it again.
    m_pRibbonZoomImages = nullptr;

    m_mapFrameActive.RemoveAll();
}

BOOL CZaraVisualManager::IsWindowsThemeActive()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsDarkTheme()
{
    return FALSE;
}

BOOL CZaraVisualManager::HasPlainGradients()
{
    return TRUE;
}

BOOL CZaraVisualManager::IsDwmCaptionSupported()
{
    return g_globalData.IsDwmCompositionEnabled();
}

BOOL CZaraVisualManager::IsOwnerDrawCaption()
{
    return FALSE;
}

BOOL CZaraVisualManager::IsOwnerDrawCaptionEnabled()
{
    // IsOwnerDrawCaption is virtual: a derived look that overrides just that gets TRUE here unless
    // the switch is off or the session is remote. In this class it answers FALSE, and so does this
    // method.
    return s_bOwnerDrawCaption && IsOwnerDrawCaption() && !g_globalData.m_bRemoteSession;
}
