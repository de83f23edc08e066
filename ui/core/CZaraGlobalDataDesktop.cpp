// Window and desktop services of the global data.
#include "CZaraGlobalData.h"

#include "CZaraDrawManager.h"
#include "CZaraGestureManager.h"
#include "CZaraGlobalDataHooks.h"
#include "CZaraLocalResource.h"
#include "CZaraToolBarImages.h"
#include "RegistryAccessor.h"
#include "ZaraDebugOutput.h"
#include "ZaraCoreResource.h"
#include "ZaraImageServices.h"

#include <shellapi.h>
#include <shobjidl.h>


namespace global_data_desktop {

const UINT kIdUserToolIcon = IDI_ZARA_WEB_LINK;
const UINT kIdStandardIcons = IDR_ZARA_STANDARD_ICONS_SVG;
const UINT kIdHandCursor = 0x4217;

// Spelled out here: taking them from libuuid drags in its whole IID table,
// which clashes with oleacc's.
const CLSID kClsidTaskbarList = {0x56FDF344, 0xFD6D, 0x11D0, {0x95, 0x8A, 0x00, 0x60, 0x97, 0xC9, 0xA0, 0x90}};
// CoCreateInstance hands back an untyped pointer, so this id must stay the one of the interface
// GetTaskbarList casts it to.
const IID kIidTaskbarList3 = {0xEA1AFB91, 0x9E28, 0x4B86, {0x90, 0xE9, 0x9E, 0x9F, 0x8A, 0x5E, 0xEF, 0xAF}};
const IID kIidTaskbarList4 = {0xC43DC798, 0x95D1, 0x4BEA, {0x90, 0x30, 0xBB, 0x99, 0xE2, 0x98, 0x3A, 0x1A}};

// The message number is assigned by the system at run time, the same for every caller that
// registers this string. It is fetched on the first call and kept, so it cannot be a case label in
// a switch.
UINT ChangeVisualManagerMessage()
{
    static const UINT s_nMsg = ::RegisterWindowMessage(L"ZARA_CHANGEVISUALMANAGER");
    return s_nMsg;
}

// FALSE covers both a key that does not open and a value that does not read; dwValue counts only
// after TRUE.
BOOL ReadDwordValue(LPCTSTR lpszPath, LPCTSTR lpszValue, DWORD& dwValue)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    return reg.Open(lpszPath) && reg.Read(lpszValue, dwValue);
}

// The result says whether the value was read, bPrevalent what it says. Keeping the two apart lets
// IsAccentColorPrevalent tell a stored 0 from a missing value.
BOOL ReadColorPrevalence(LPCTSTR lpszPath, BOOL& bPrevalent)
{
    DWORD dw = 0;
    if (!ReadDwordValue(lpszPath, L"ColorPrevalence", dw))
        return FALSE;
    bPrevalent = dw != 0;
    return TRUE;
}

// EnumChildWindows walks grandchildren too, so nested windows get the message directly, but not
// the main window itself. Returning TRUE keeps the enumeration going.
BOOL CALLBACK SendSysColorChange(HWND hwnd, LPARAM)
{
    ::SendMessage(hwnd, WM_SYSCOLORCHANGE, 0, 0);
    return TRUE;
}

}  // namespace global_data_desktop

// The name spells out everything the class depends on, so equal settings lead to an equal name and
// the class is found again instead of registered twice. With prefix "Bar", instance 0x400000,
// CS_DBLCLKS (8), cursor 0x10003 and background 15 + 1 = 16, it is "Bar:400000:8:10003:10".
CString CZaraGlobalData::RegisterWindowClass(LPCTSTR lpszClassNamePrefix)
{
    HINSTANCE hInst = AfxGetInstanceHandle();
    const UINT nClassStyle = CS_DBLCLKS;
    HCURSOR hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    // WNDCLASS accepts a system colour index plus one in place of a brush handle; there is no
    // brush to delete.
    HBRUSH hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);

    CString strClassName;
    strClassName.Format(L"%s:%x:%x:%x:%x", lpszClassNamePrefix, (UINT)(UINT_PTR)hInst, nClassStyle,
                        (UINT)(UINT_PTR)hCursor, (UINT)(UINT_PTR)hbrBackground);

    WNDCLASS wndcls = {};
    if (!::GetClassInfo(hInst, strClassName, &wndcls)) {
        wndcls.style = nClassStyle;
        wndcls.lpfnWndProc = ::DefWindowProc;
        wndcls.hInstance = hInst;
        wndcls.hCursor = hCursor;
        wndcls.hbrBackground = hbrBackground;
        wndcls.lpszClassName = strClassName;
        if (!AfxRegisterClass(&wndcls))
            AfxThrowResourceException();
    }
    return strClassName;
}

// Tries the theme call first and falls back to having the parent erase itself into this DC. lpRect
// is in pWnd's client coordinates and limits both ways through the clip region. Afterwards the
// clip is removed altogether, so a caller with a clip region of its own has to select it again.
BOOL CZaraGlobalData::DrawParentBackground(CWnd* pWnd, CDC* pDC, LPRECT lpRect)
{
    if (!pWnd || !pWnd->GetSafeHwnd() || !pDC)
        return FALSE;
    CRgn rgn;
    if (lpRect) {
        rgn.CreateRectRgnIndirect(lpRect);
        pDC->SelectClipRgn(&rgn);
    }
    CWnd* pParent = pWnd->GetParent();
    BOOL bPainted = FALSE;
    // Children of a dialog bar skip the theme call and take the WM_ERASEBKGND route below.
    if (m_pfDrawThemeParentBackground && !zara::IsKindOfClassName(pParent, "CZaraDialogBar"))
        bPainted = m_pfDrawThemeParentBackground(pWnd->GetSafeHwnd(), pDC->GetSafeHdc(), lpRect) == S_OK;
    if (!bPainted && pParent && pParent->GetSafeHwnd()) {
        CPoint pt(0, 0);
        pWnd->MapWindowPoints(pParent, &pt, 1);
        // Shifts the DC so that the parent's coordinates fall in the right place on the child. For
        // a child at (30, 20) in its parent, the parent's point (30, 20) now lands on the child's
        // (0, 0). The call returns the previous origin, which pt holds until it is restored below.
        pt = pDC->OffsetWindowOrg(pt.x, pt.y);
        bPainted = (BOOL)pParent->SendMessage(WM_ERASEBKGND, (WPARAM)pDC->GetSafeHdc());
        pDC->SetWindowOrg(pt.x, pt.y);
    }
    if (lpRect)
        pDC->SelectClipRgn(nullptr);
    return bPainted;
}

CWnd* GetParentFrameWindow(CWnd* pWnd)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return nullptr;
    CWnd* pCur = pWnd;
    for (;;) {
        // A mini frame's dock site comes from a hook, because that class belongs to a layer built
        // on this one and is known here only by name.
        CWnd* pNext = zara::IsKindOfClassName(pCur, "CZaraMiniFrameWnd")
                          ? zara::QueryMiniFrameDockSite(pCur)
                          : pCur->GetParent();
        // Ends the climb at the top of the chain, and also when a window names itself as its next
        // step, which would otherwise loop for ever.
        if (!pNext || pNext == pCur)
            return nullptr;
        if (pNext->IsFrameWnd())
            return pNext;
        pCur = pNext;
    }
}

// The result tells which way was taken, not whether drawing worked: TRUE for the theme call, FALSE
// for plain DrawText, which has drawn the text as well. Glow and clrText apply to the theme call
// only; the plain way uses the DC's current text colour. rect is a copy, so a size measured with
// DT_CALCRECT does not reach the caller.
BOOL CZaraGlobalData::DrawTextOnGlass(HTHEME hTheme, CDC* pDC, int iPartId, int iStateId,
                                      CString strText, CRect rect, DWORD dwFlags, int nGlowSize,
                                      COLORREF clrText)
{
    if (!pDC)
        return FALSE;
    if (hTheme && m_pfDrawThemeTextEx && IsDwmCompositionEnabled()) {
        DTTOPTS opts = {};
        opts.dwSize = sizeof(opts);
        // Makes the theme call write alpha along with colour. Plain GDI text leaves alpha at zero
        // and would look transparent on glass.
        opts.dwFlags = DTT_COMPOSITED;
        if (nGlowSize > 0) {
            opts.dwFlags |= DTT_GLOWSIZE;
            opts.iGlowSize = nGlowSize;
        }
        // (COLORREF)-1 leaves the colour to the theme; GetAccentColor answers the same value when
        // it has no colour to offer.
        if (clrText != (COLORREF)-1) {
            opts.dwFlags |= DTT_TEXTCOLOR;
            opts.crText = clrText;
        }
        CString strCopy = strText;
        m_pfDrawThemeTextEx(hTheme, pDC->GetSafeHdc(), iPartId, iStateId, strCopy, -1, dwFlags,
                            rect, &opts);
        return TRUE;
    }
    pDC->DrawText(strText, rect, dwFlags);
    return FALSE;
}

BOOL CZaraGlobalData::DrawIconOnGlass(HTHEME hTheme, CDC* pDC, HICON hIcon, CRect rect)
{
    if (!pDC)
        return FALSE;
    if (hTheme && m_pfDrawThemeIcon && IsDwmCompositionEnabled()) {
        // DrawThemeIcon draws from an image list, not from an icon handle, so a list of one image
        // is made for the call, in the size of rect. The list takes a copy; hIcon stays the
        // caller's.
        HIMAGELIST hList = ::ImageList_Create(rect.Width(), rect.Height(), ILC_COLOR32 | ILC_MASK, 0, 0);
        if (hList) {
            ::ImageList_ReplaceIcon(hList, -1, hIcon);
            m_pfDrawThemeIcon(hTheme, pDC->GetSafeHdc(), 0, 0, rect, hList, 0);
            ::ImageList_Destroy(hList);
        }
        return TRUE;
    }
    ::DrawState(pDC->GetSafeHdc(), nullptr, nullptr, (LPARAM)hIcon, 0, rect.left, rect.top,
                rect.Width(), rect.Height(), DST_ICON);
    return FALSE;
}

// ---------------------------------------------------------------------------
// Accent colour

COLORREF CZaraGlobalData::GetAccentColor(BOOL bActive, BOOL bMaximized, int* pGlowSize)
{
    // The cases go from special to general: maximized before Windows 7 is white without glow, an
    // inactive caption gets grey or no colour, and only the active caption uses the cached accent
    // colour. pGlowSize may be null.
    if (bMaximized && !m_bIsWin7OrLater) {
        if (pGlowSize)
            *pGlowSize = 0;
        return RGB(255, 255, 255);
    }
    if (pGlowSize)
        *pGlowSize = 10;
    if (!bActive)
        return m_bIsWin10OrLater ? m_clrGrayedText : (COLORREF)-1;
    // A separate flag is needed because (COLORREF)-1, "no colour", is itself an answer worth
    // caching.
    if (m_bAccentTextValid)
        return m_clrAccentText;
    // The flag is set before the registry is asked, so "no colour" is kept too and is not looked
    // up at every paint. ResetAccentColorCache ends that.
    m_clrAccentText = (COLORREF)-1;
    m_bAccentTextValid = TRUE;
    if (IsAccentColorPrevalent()) {
        const COLORREF clrAccent = ReadAccentColorFromRegistry();
        if (clrAccent != (COLORREF)-1)
            m_clrAccentText = CZaraDrawManager::IsDarkColor(clrAccent) ? RGB(255, 255, 255)
                                                                       : RGB(10, 10, 10);
    }
    return m_clrAccentText;
}

// Asks the registry, then DWM, then settles for the system highlight colour, which is returned as
// it is, without the darkening below.
COLORREF CZaraGlobalData::ReadAccentColorFromRegistry()
{
    DWORD dwArgb = 0;
    if (!global_data_desktop::ReadDwordValue(L"Software\\Microsoft\\Windows\\DWM",
                                             L"ColorizationColor", dwArgb)) {
        BOOL bOpaque = FALSE;
        if (!DwmGetColorizationColor(&dwArgb, &bOpaque))
            return ::GetSysColor(COLOR_HIGHLIGHT);
    }
    // The stored value is ARGB, while COLORREF keeps red in the low byte. 0xC40078D7 gives red
    // 0x00, green 0x78 and blue 0xD7, that is 0x00D77800; the alpha byte is dropped.
    COLORREF clr = RGB((dwArgb >> 16) & 0xFF, (dwArgb >> 8) & 0xFF, dwArgb & 0xFF);
    // Darkening comes before the return, so GetAccentColor picks white or near-black text by the
    // adjusted colour.
    if (CZaraDrawManager::IsLightColor(clr))
        clr = CZaraDrawManager::DarkenColor(clr, 0.3, TRUE);
    return clr;
}

// The first key that has the value decides, even when it says 0: with 0 under DWM and 1 under
// Personalize the answer is FALSE. The second key counts only if the first cannot be read.
BOOL CZaraGlobalData::IsAccentColorPrevalent()
{
    if (!m_bIsWin10OrLater)
        return FALSE;
    BOOL bPrevalent = FALSE;
    if (global_data_desktop::ReadColorPrevalence(L"Software\\Microsoft\\Windows\\DWM", bPrevalent))
        return bPrevalent;
    if (global_data_desktop::ReadColorPrevalence(
            L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize", bPrevalent))
        return bPrevalent;
    return FALSE;
}

void CZaraGlobalData::ResetAccentColorCache()
{
    m_bAccentTextValid = FALSE;
    m_clrAccentText = (COLORREF)-1;
}

// lpszSection may be null; the section name is compared without regard to case, and other sections
// are ignored.
void CZaraGlobalData::OnSettingChange(LPCTSTR lpszSection)
{
    if (!lpszSection || ::lstrcmpi(lpszSection, L"ImmersiveColorSet") != 0)
        return;
    // The cache goes first, even when the looks do not follow the accent colour, so that windows
    // repainting because of the messages below read the new colour.
    ResetAccentColorCache();
    if (!zara::QueryAccentFollow())
        return;
    CWnd* pMainWnd = AfxGetApp() ? AfxGetMainWnd() : nullptr;
    if (!pMainWnd || !pMainWnd->GetSafeHwnd())
        return;
    HWND hwndMain = pMainWnd->GetSafeHwnd();
    // WM_SETREDRAW with TRUE makes a hidden window visible, so redraw is switched only for a
    // window that was visible. The state is read once to keep the off and on calls paired.
    const BOOL bVisible = ::IsWindowVisible(hwndMain);
    if (bVisible)
        ::SendMessage(hwndMain, WM_SETREDRAW, FALSE, 0);
    ::EnumChildWindows(hwndMain, global_data_desktop::SendSysColorChange, 0);
    ::SendMessage(hwndMain, global_data_desktop::ChangeVisualManagerMessage(), 0, 0);
    // Nothing was painted while redraw was off, so the window, its frame and all its children are
    // repainted in one go.
    if (bVisible) {
        ::SendMessage(hwndMain, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(hwndMain, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    }
}

// bEnable FALSE switches DWM's frame rendering off; it does not bring back the default policy,
// which goes by the window style.
BOOL CZaraGlobalData::SetNcRenderingPolicy(HWND hWnd, BOOL bEnable)
{
    const DWORD dwPolicy = bEnable ? DWMNCRP_ENABLED : DWMNCRP_DISABLED;
    return DwmSetWindowAttribute(hWnd, DWMWA_NCRENDERING_POLICY, &dwPolicy, sizeof(dwPolicy));
}

// ---------------------------------------------------------------------------
// Cursors and icons on demand

HCURSOR CZaraGlobalData::GetHandCursor()
{
    if (!m_hcurHand) {
        // IDC_HAND is not among the system cursors of Windows NT 4, so the old systems load one
        // from the resources. A failed load leaves the field NULL and the next call tries again.
        if (m_bIsWinNT4 || m_bIsWin9x) {
            CZaraLocalResource localRes;
            m_hcurHand = ::LoadCursor(AfxGetResourceHandle(),
                                      MAKEINTRESOURCE(global_data_desktop::kIdHandCursor));
        } else {
            m_hcurHand = ::LoadCursor(nullptr, IDC_HAND);
        }
    }
    return m_hcurHand;
}

HICON CZaraGlobalData::GetUserToolIcon()
{
    // The size is taken at the first call; a later change of m_sizeSmallIcon does not affect the
    // icon already kept. LR_SHARED leaves the icon to the system, so callers must not destroy it.
    if (!m_hiconUserTool) {
        CZaraLocalResource localRes;
        m_hiconUserTool = (HICON)::LoadImage(AfxGetResourceHandle(),
                                             MAKEINTRESOURCE(global_data_desktop::kIdUserToolIcon),
                                             IMAGE_ICON, m_sizeSmallIcon.cx, m_sizeSmallIcon.cy,
                                             LR_SHARED);
    }
    return m_hiconUserTool;
}

HICON CZaraGlobalData::GetStandardIcon(LPCTSTR lpszIconId)
{
    // One missing icon is enough to load the strip again, so after a failed load the next call
    // makes another attempt. Until one succeeds, the answer for a missing icon is NULL.
    if (!m_hiconError || !m_hiconQuestion || !m_hiconWarning || !m_hiconInformation) {
        CZaraLocalResource localRes;
        const zara::SvgImageOps* pOps =
            zara::RegisteredHook(zara::GetSvgImageOps(), L"zara::SetSvgImageOps (message-box icons)");
        zara::SvgImageArray images;
        if (pOps && pOps->pfnLoad &&
            pOps->pfnLoad(MAKEINTRESOURCE(global_data_desktop::kIdStandardIcons), nullptr, images)) {
            CZaraToolBarImages strip;
            const int cy = ::GetSystemMetrics(SM_CYICON);
            strip.SetImageSize(CSize(cy, cy));
            if (strip.AddSvgImages(images) >= 0 && strip.GetCount() > 0) {
                // Only empty slots are filled; handles already given out stay valid.
                auto fill = [&strip](HICON& hIcon, int nImage) {
                    if (!hIcon)
                        hIcon = strip.ExtractIcon(nImage);
                };
                // The numbers are positions in the strip resource and have to change with it.
                fill(m_hiconWarning, 4);
                fill(m_hiconQuestion, 6);
                fill(m_hiconError, 1);
                fill(m_hiconInformation, 5);
            }
        }
        // The strip copies what it keeps; the loaded images are ours.
        if (pOps && pOps->pfnDelete)
            for (INT_PTR i = 0; i < images.GetSize(); ++i)
                if (images[i])
                    pOps->pfnDelete(images[i]);
    }
    // Only ids made by MAKEINTRESOURCE are matched. Any other, IDI_APPLICATION included, answers
    // NULL.
    switch ((UINT)(UINT_PTR)lpszIconId) {
    case 32513: return m_hiconError;        // IDI_HAND
    case 32514: return m_hiconQuestion;     // IDI_QUESTION
    case 32515: return m_hiconWarning;      // IDI_EXCLAMATION
    case 32516: return m_hiconInformation;  // IDI_ASTERISK
    default: return nullptr;
    }
}

// ---------------------------------------------------------------------------
// Power, COM, task bar

BOOL CZaraGlobalData::OnPowerResume()
{
    // Fetches the icon and the entry points again rather than trusting those from before the
    // suspend. The result is TRUE whatever the single steps did.
    m_hiconApplication = ::LoadIcon(nullptr, IDI_APPLICATION);
    BindThemeFunctions();
    BindUserFunctions();
    BindDwmFunctions();
    // Done only if accessibility support was on; the pointer is cleared first so that the old one
    // does not outlive the resume.
    if (m_bEnableAccessibility) {
        m_pfNotifyWinEvent = nullptr;
        EnableAccessibilitySupport(TRUE);
    }
    // A bound pointer shows that alpha blending was in use; otherwise there is nothing to renew.
    if (CZaraToolBarImages::s_pfAlphaBlend)
        CZaraToolBarImages::BindMsimg32();
    zara::RunPowerResumeHooks();  // the looks forget their style module and make the default look anew
    g_gestureManager.BindGestureFunctions();
    g_gestureManager.BindPanningFeedbackFunctions();
    return TRUE;
}

BOOL CZaraGlobalData::InitCom()
{
    // The flag is shared with GetTaskbarList, so whichever runs first makes the one CoInitialize
    // call. That call also succeeds if COM is already running in a single-threaded apartment on
    // this thread, and fails if the thread is in a multithreaded one.
    if (m_bComInitialized)
        return TRUE;
    if (FAILED(::CoInitialize(nullptr)))
        return FALSE;
    m_bComInitialized = TRUE;
    return TRUE;
}

void CZaraGlobalData::DetectAutoHideTaskBars()
{
    // Rebuilt from zero at each call, so a bar that no longer hides drops out. The system is asked
    // edge by edge: hiding bars at the bottom and the left give 8 | 1 = 9.
    m_nAutoHideTaskBarEdges = 0;
    if (m_bIsWin9x || m_bIsWinNT4)
        return;
    static const struct {
        UINT uEdge;
        int nBit;
    } s_edges[] = {{ABE_BOTTOM, 8}, {ABE_TOP, 4}, {ABE_LEFT, 1}, {ABE_RIGHT, 2}};
    for (const auto& edge : s_edges) {
        APPBARDATA abd = {};
        abd.cbSize = sizeof(abd);
        abd.uEdge = edge.uEdge;
        if (::SHAppBarMessage(ABM_GETAUTOHIDEBAR, &abd))
            m_nAutoHideTaskBarEdges |= edge.nBit;
    }
}

// Created on first use and kept. The pointer is lent: callers must not release it,
// ReleaseTaskbarList does. A failure is not remembered, so a call made too early, before the
// thread has a main window, does no harm to later ones.
ITaskbarList3* CZaraGlobalData::GetTaskbarList()
{
    if (!m_bIsWin7OrLater)
        return nullptr;
    if (m_pTaskbarList)
        return m_pTaskbarList;
    CWinThread* pThread = AfxGetThread();
    if (!pThread || !pThread->m_pMainWnd)
        return nullptr;
    if (!m_bComInitialized) {
        if (FAILED(::CoInitialize(nullptr)))
            return nullptr;
        m_bComInitialized = TRUE;
    }
    void* pList = nullptr;
    if (SUCCEEDED(::CoCreateInstance(global_data_desktop::kClsidTaskbarList, nullptr,
                                     CLSCTX_INPROC_SERVER, global_data_desktop::kIidTaskbarList3, &pList)))
        m_pTaskbarList = static_cast<ITaskbarList3*>(pList);
    return m_pTaskbarList;
}

// Has to run while COM is still initialised. Clearing the pointer makes a second call harmless and
// lets GetTaskbarList create a new list.
void CZaraGlobalData::ReleaseTaskbarList()
{
    if (m_pTaskbarList) {
        m_pTaskbarList->Release();
        m_pTaskbarList = nullptr;
    }
}

// As in the other tab calls below, FALSE means either no task-bar list or a refusal by the shell;
// the caller cannot tell which.
BOOL CZaraGlobalData::TaskbarRegisterTab(HWND hwndTab, HWND hwndMDI)
{
    ITaskbarList3* p = GetTaskbarList();
    return p && SUCCEEDED(p->RegisterTab(hwndTab, hwndMDI));
}

BOOL CZaraGlobalData::TaskbarUnregisterTab(HWND hwndTab)
{
    ITaskbarList3* p = GetTaskbarList();
    return p && SUCCEEDED(p->UnregisterTab(hwndTab));
}

// A null hwndInsertBefore puts the tab at the end of the list.
BOOL CZaraGlobalData::TaskbarSetTabOrder(HWND hwndTab, HWND hwndInsertBefore)
{
    ITaskbarList3* p = GetTaskbarList();
    return p && SUCCEEDED(p->SetTabOrder(hwndTab, hwndInsertBefore));
}

BOOL CZaraGlobalData::TaskbarSetTabActive(HWND hwndTab, HWND hwndMDI, DWORD dwReserved)
{
    ITaskbarList3* p = GetTaskbarList();
    return p && SUCCEEDED(p->SetTabActive(hwndTab, hwndMDI, dwReserved));
}

// A null prcClip removes the clip, and the thumbnail shows the whole window again.
BOOL CZaraGlobalData::TaskbarSetThumbnailClip(HWND hwnd, LPRECT prcClip)
{
    ITaskbarList3* p = GetTaskbarList();
    return p && SUCCEEDED(p->SetThumbnailClip(hwnd, prcClip));
}

// SetTabProperties belongs to ITaskbarList4, so the kept list is asked for that interface at each
// call. The extra reference is released here; the kept pointer is untouched.
BOOL CZaraGlobalData::TaskbarSetTabProperties(HWND hwndTab, UINT stpFlags)
{
    ITaskbarList3* p = GetTaskbarList();
    if (!p)
        return FALSE;
    ITaskbarList4* p4 = nullptr;
    if (FAILED(p->QueryInterface(global_data_desktop::kIidTaskbarList4, reinterpret_cast<void**>(&p4))) || !p4)
        return FALSE;
    const BOOL bOk = SUCCEEDED(p4->SetTabProperties(hwndTab, (STPFLAG)stpFlags));
    p4->Release();
    return bOk;
}
