/*
 * Shows one docking guide as a small window shaped by its picture. Create loads the picture first,
 * because the region, the size and the window are all derived from it; LoadImages can also refresh
 * a window that already exists. Where layered windows are available, a colour key or the alpha
 * channel hides the background and HitTest asks m_rgn; elsewhere a copy of that region cuts the
 * window itself and HitTest asks the window. Highlight, Show and SetPosition then act on the
 * finished window.
 */
#include "CZaraSmartDockingMarker.h"

#include "CZaraBaseControlBar.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraLocalResource.h"
#include "CZaraSmartDockingManager.h"
#include "CZaraVisualManager.h"
#include "ZaraDockingResource.h"

IMPLEMENT_DYNCREATE(CZaraSmartDockingMarker, CObject)

namespace sd_marker_impl {

// The themes' images: normal, hot (0: none); left, right, top, bottom,
// centre. The classic look has no hot images.
const UINT kNormal[4][5] = {
    {IDB_ZARA_SD_LEFT, IDB_ZARA_SD_RIGHT, IDB_ZARA_SD_TOP, IDB_ZARA_SD_BOTTOM, IDB_ZARA_SD_CENTER},
    {IDB_ZARA_SD2008_LEFT, IDB_ZARA_SD2008_RIGHT, IDB_ZARA_SD2008_TOP, IDB_ZARA_SD2008_BOTTOM,
     IDB_ZARA_SD2008_CENTER},
    {IDB_ZARA_SD2010_LEFT, IDB_ZARA_SD2010_RIGHT, IDB_ZARA_SD2010_TOP, IDB_ZARA_SD2010_BOTTOM,
     IDB_ZARA_SD2010_CENTER},
    {IDB_ZARA_SD2012_LEFT, IDB_ZARA_SD2012_RIGHT, IDB_ZARA_SD2012_TOP, IDB_ZARA_SD2012_BOTTOM,
     IDB_ZARA_SD2012_CENTER},
};
// Rows are themes 1 to 4, as in kNormal. Only theme 2 has hot pictures, which is why Highlight
// swaps built-in pictures for that theme alone.
const UINT kHot[4][5] = {
    {0, 0, 0, 0, 0},
    {IDB_ZARA_SD2008_LEFT_HOT, IDB_ZARA_SD2008_RIGHT_HOT, IDB_ZARA_SD2008_TOP_HOT, IDB_ZARA_SD2008_BOTTOM_HOT,
     IDB_ZARA_SD2008_CENTER_HOT},
    {0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0},
};
// The distance of an edge marker from its side of the dock site.
const int kEdgeGap = 16;

}  // namespace sd_marker_impl

CZaraSmartDockingMarker::CZaraSmartDockingMarker()
    : m_nKind(sdNone), m_cx(-1), m_cy(-1), m_nInset(0), m_bHighlighted(FALSE), m_bLayered(FALSE),
      m_bIsDefaultImage(TRUE)
{
}

CZaraSmartDockingMarker::~CZaraSmartDockingMarker()
{
    Destroy();
}

BOOL CZaraSmartDockingMarker::LoadSingleImage(CZaraToolBarImages& images, UINT uiResID, COLORREF clrTransparent)
{
    // The former colour is kept to tell below whether the state images have to be remade for a new
    // transparent colour.
    const COLORREF clrOld = images.SetTransparentColor(clrTransparent);
    CZaraLocalResource locaRes;
    if (!images.Load(uiResID))
        return FALSE;
    // The whole bitmap counts as one image, so a bitmap of 32 by 32 sets an image size of 32 by
    // 32. abs is there because a height may be negative.
    BITMAP bm = {};
    if (images.GetImageWell() != nullptr && ::GetObject(images.GetImageWell(), sizeof(bm), &bm))
        images.SetImageSize(CSize(bm.bmWidth, abs(bm.bmHeight)));
    images.UpdateSvgImages();
    if (clrOld != clrTransparent) {
        images.CreateStateImage(0);
        images.CreateStateImage(1);
    }
    return TRUE;
}

int CZaraSmartDockingMarker::GetTheme()
{
    // Pictures from the settings come first, judged by the left one alone, and give theme 0, which
    // has no row in the built-in tables. Next comes a theme set on the control bar class, and last
    // the visual manager's.
    if (CZaraSmartDockingManager::GetParams().m_uiMarkerBmpResID[0] != 0)
        return 0;
    if (CZaraBaseControlBar::GetSmartDockingTheme() != 0)
        return CZaraBaseControlBar::GetSmartDockingTheme();
    return CZaraVisualManager::GetInstance()->GetSmartDockingTheme();
}

LPCTSTR CZaraSmartDockingMarker::GetWindowClass()
{
    static CString s_strClass;
    // Registered at the first call, after which the name is reused. CS_SAVEBITS lets Windows
    // restore what lay beneath a marker when it is hidden, with less repainting.
    if (s_strClass.IsEmpty())
        s_strClass = AfxRegisterWndClass(CS_OWNDC | CS_SAVEBITS, ::LoadCursor(nullptr, IDC_ARROW));
    return s_strClass;
}

int CZaraSmartDockingMarker::GetImageIndex() const
{
    // Edge and central markers of one side share a picture: kinds 2 and 6 both give 2, the top
    // one. The centre needs its own case, since 8 % 4 would give the left picture.
    return m_nKind == sdCMiddle ? 4 : m_nKind % 4;
}

void CZaraSmartDockingMarker::LoadImages(const CZaraSmartDockingParams& params)
{
    // Emptied first, so that a reload which finds no picture does not keep the former one.
    m_Image.Clear();
    m_ImageHot.Clear();
    m_nInset = 0;
    if (m_nKind < sdLeft || m_nKind > sdCMiddle)
        return;
    const int nIndex = GetImageIndex();
    UINT uiNormal = params.m_uiMarkerBmpResID[nIndex];
    UINT uiHot = params.m_uiMarkerLightBmpResID[nIndex];
    m_bIsDefaultImage = uiNormal == 0;
    const int nTheme = GetTheme();
    // A built-in picture also brings its own hot entry, so a light picture from the settings
    // counts only together with a normal one.
    if (m_bIsDefaultImage && nTheme >= 1 && nTheme <= 4) {
        uiNormal = sd_marker_impl::kNormal[nTheme - 1][nIndex];
        uiHot = sd_marker_impl::kHot[nTheme - 1][nIndex];
        if (nTheme == 4)
            m_nInset = 3;
    }
    if (uiNormal != 0)
        LoadSingleImage(m_Image, uiNormal, params.m_clrTransparent);
    if (uiHot != 0)
        LoadSingleImage(m_ImageHot, uiHot, params.m_clrTransparent);
    // Only pictures from the settings are recoloured; built-in ones keep their colours. Without a
    // target tone the visual manager's highlight colour is used.
    if (!m_bIsDefaultImage && params.m_clrToneSrc != (COLORREF)-1) {
        const COLORREF clrDest = params.m_clrToneDest != (COLORREF)-1
                                     ? params.m_clrToneDest
                                     : CZaraVisualManager::GetInstance()->GetSmartDockingHighlightColor();
        m_Image.AdjustColors(params.m_clrToneSrc, clrDest);
        m_ImageHot.AdjustColors(params.m_clrToneSrc, clrDest);
    }
    // Skipped during the first Create, whose window does not exist yet and which does these steps
    // itself. It serves a reload with the window already up.
    if (m_wndBmp.GetSafeHwnd() != nullptr) {
        m_wndBmp.SetBitmap(m_Image.GetImageWell());
        if (!params.m_bIsAlphaMarkers && !IsAlphaTheme(nTheme))
            g_globalData.SetLayeredWindowAttributes(m_wndBmp.GetSafeHwnd(), params.m_clrTransparent, 0,
                                                    LWA_COLORKEY);
        UpdateLayered();
    }
}

void CZaraSmartDockingMarker::Create(int nKind, CWnd* pwndOwner)
{
    m_nKind = nKind;
    const CZaraSmartDockingParams& params = CZaraSmartDockingManager::GetParams();
    LoadImages(params);
    // Attach expects an empty CRgn, so a region from an earlier Create has to go first.
    m_rgn.DeleteObject();
    CRect rectBox(0, 0, 0, 0);
    if (HRGN hrgn = CreateShapeRegion(m_Image.GetImageWell(), params.m_clrTransparent)) {
        m_rgn.Attach(hrgn);
        // The marker's size is that of the region's bounding box, not of the bitmap.
        m_rgn.GetRgnBox(rectBox);
        m_cx = rectBox.Width();
        m_cy = rectBox.Height();
    }
    // When no region was ever made the sizes are still -1, and the window is created 0 by 0.
    const CRect rectWnd(0, 0, m_cx > 0 ? m_cx : 0, m_cy > 0 ? m_cy : 0);
    const BOOL bVertical = nKind == sdTop || nKind == sdBottom;
    m_bLayered = g_globalData.m_pfSetLayeredWindowAttributes != nullptr;
    HRGN hrgnWnd = nullptr;
    if (!m_bLayered && m_rgn.GetSafeHandle() != nullptr) {
        // The window owns the region it is given: hand it a copy.
        hrgnWnd = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(hrgnWnd, static_cast<HRGN>(m_rgn.GetSafeHandle()), nullptr, RGN_COPY);
    }
    // Windows owns a region only once a window has taken it, so after a failure the copy is freed
    // here. Show and SetPosition then do nothing and HitTest answers FALSE.
    if (!m_wndBmp.Create(rectWnd, pwndOwner, hrgnWnd, m_bIsDefaultImage, bVertical)) {
        if (hrgnWnd != nullptr)
            ::DeleteObject(hrgnWnd);
        return;
    }
    if (m_bLayered) {
        // The style has to be set before the colour key, which Windows accepts only for a layered
        // window. The key is used exactly where UpdateLayered would do nothing, so a marker relies
        // on either the key or its alpha.
        m_wndBmp.ModifyStyleEx(0, WS_EX_LAYERED);
        if (!params.m_bIsAlphaMarkers && !IsAlphaTheme(GetTheme()))
            g_globalData.SetLayeredWindowAttributes(m_wndBmp.GetSafeHwnd(), params.m_clrTransparent, 0,
                                                    LWA_COLORKEY);
    }
    m_wndBmp.ModifyStyleEx(0, WS_EX_TOPMOST);
    m_wndBmp.SetBitmap(m_Image.GetImageWell());
    UpdateLayered();
}

void CZaraSmartDockingMarker::UpdateLayered()
{
    // Alpha pixels show on a layered window only through its layered image.
    if (m_bLayered && (CZaraSmartDockingManager::GetParams().m_bIsAlphaMarkers || IsAlphaTheme(GetTheme())))
        m_wndBmp.UpdateLayered();
}

HRGN CZaraSmartDockingMarker::CreateShapeRegion(HBITMAP hbmp, COLORREF clrTransparent)
{
    HRGN hrgn = CZaraToolBarImages::CreateRegionFromImage(hbmp, clrTransparent);
    DIBSECTION ds = {};
    // The region starts from the transparent colour. GetObject fills a whole DIBSECTION only for a
    // DIB section, so other bitmaps, and those without 32 bits per pixel, keep this plain region.
    if (hrgn == nullptr || ::GetObject(hbmp, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == nullptr ||
        ds.dsBm.bmBitsPixel != 32)
        return hrgn;
    // Read from a bottom-up copy: a section does not tell whether it lies
    // top-down.
    HBITMAP hbmpCopy = CZaraDrawManager::CreateBitmap32FromBitmap(hbmp);
    DIBSECTION dsCopy = {};
    // If the copy fails, the region made from the transparent colour is still usable and is
    // returned as it is.
    if (hbmpCopy == nullptr || ::GetObject(hbmpCopy, sizeof(dsCopy), &dsCopy) != sizeof(dsCopy) ||
        dsCopy.dsBm.bmBits == nullptr) {
        if (hbmpCopy != nullptr)
            ::DeleteObject(hbmpCopy);
        return hrgn;
    }
    const int cx = dsCopy.dsBm.bmWidth, cy = abs(dsCopy.dsBm.bmHeight);
    const DWORD* pBits = static_cast<const DWORD*>(dsCopy.dsBm.bmBits);
    const size_t nPixels = static_cast<size_t>(cx) * cy;
    // A picture whose alpha is 0 everywhere carries no alpha at all.
    BOOL bAlpha = FALSE;
    // Stops at the first pixel with alpha. Without this test a picture with an unused alpha
    // channel would lose its whole region.
    for (size_t i = 0; i < nPixels && !bAlpha; i++)
        bAlpha = (pBits[i] >> 24) != 0;
    if (bAlpha) {
        // One scratch region of a single pixel is moved about and subtracted, which saves creating
        // a region for each clear pixel.
        HRGN hrgnPixel = ::CreateRectRgn(0, 0, 0, 0);
        // Rows are stored from the bottom up while the region counts from the top. In a 32 by 32
        // picture, y = 0 reads row 31, starting at index 992. Rows of 32-bit pixels have no
        // padding, so cx is the full stride.
        for (int y = 0; y < cy; y++)
            for (int x = 0; x < cx; x++)
                if ((pBits[static_cast<size_t>(cy - 1 - y) * cx + x] >> 24) == 0) {
                    ::SetRectRgn(hrgnPixel, x, y, x + 1, y + 1);
                    ::CombineRgn(hrgn, hrgn, hrgnPixel, RGN_DIFF);
                }
        ::DeleteObject(hrgnPixel);
    }
    ::DeleteObject(hbmpCopy);
    // The caller owns the region; Create attaches it to m_rgn.
    return hrgn;
}

void CZaraSmartDockingMarker::Destroy()
{
    // Only the window goes. The region and the pictures stay until the next Create or the end of
    // the object.
    if (m_wndBmp.GetSafeHwnd() != nullptr)
        m_wndBmp.DestroyWindow();
}

void CZaraSmartDockingMarker::Show(BOOL bShow)
{
    if (m_wndBmp.GetSafeHwnd() != nullptr)
        m_wndBmp.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CZaraSmartDockingMarker::SetPosition(CRect rectOuter)
{
    const int w = m_cx, h = m_cy;
    CPoint pt;
    // Each edge marker is centred along its side and set in by the gap. With an outer rectangle
    // from (0, 100) to (1000, 700) and a marker of 32 by 32, the left one goes to (16, 384) and
    // the right one to (952, 384).
    switch (m_nKind) {
    case sdLeft:
        pt = CPoint(rectOuter.left + sd_marker_impl::kEdgeGap, ((rectOuter.top + rectOuter.bottom) >> 1) - (h >> 1));
        break;
    case sdRight:
        pt = CPoint(rectOuter.right - w - sd_marker_impl::kEdgeGap,
                    ((rectOuter.top + rectOuter.bottom) >> 1) - (h >> 1));
        break;
    case sdTop:
        pt = CPoint(((rectOuter.left + rectOuter.right) >> 1) - (w >> 1), rectOuter.top + sd_marker_impl::kEdgeGap);
        break;
    case sdBottom:
        pt = CPoint(((rectOuter.left + rectOuter.right) >> 1) - (w >> 1),
                    rectOuter.bottom - h - sd_marker_impl::kEdgeGap);
        break;
    // Markers of the central group are not placed against the dock site; they move with their
    // group.
    default:
        return;
    }
    if (m_wndBmp.GetSafeHwnd() != nullptr)
        m_wndBmp.SetWindowPos(&CWnd::wndTopMost, pt.x, pt.y, -1, -1, SWP_NOSIZE | SWP_NOACTIVATE);
}

void CZaraSmartDockingMarker::Highlight(BOOL bOn)
{
    // The manager calls this for its markers at each mouse move, so an unchanged state skips the
    // bitmap swap and only refreshes the layered image.
    if (m_bHighlighted == bOn) {
        UpdateLayered();
        return;
    }
    m_bHighlighted = bOn;
    // The classic look keeps its image and frames it; the others swap to
    // the hot image where there is one.
    if (!m_bIsDefaultImage || GetTheme() == 2) {
        // Without a hot picture the normal one stays, and only the window's own Highlight shows
        // the difference.
        HBITMAP hbmpHot = m_ImageHot.GetImageWell() != nullptr ? m_ImageHot.GetImageWell() : m_Image.GetImageWell();
        m_wndBmp.SetBitmap(bOn ? hbmpHot : m_Image.GetImageWell());
    }
    m_wndBmp.Highlight(bOn);
    UpdateLayered();
}

BOOL CZaraSmartDockingMarker::HitTest(CPoint ptScreen)
{
    // A hidden marker is never hit, so edge markers of sides that are not allowed cannot be
    // chosen.
    if (m_wndBmp.GetSafeHwnd() == nullptr || !m_wndBmp.IsWindowVisible())
        return FALSE;
    // Both regions below count from the marker's own corner, not from the screen's.
    m_wndBmp.ScreenToClient(&ptScreen);
    // A layered window was given no region of its own, so the one kept in m_rgn answers.
    if (m_bLayered)
        return m_rgn.GetSafeHandle() != nullptr && m_rgn.PtInRegion(ptScreen);
    CRgn rgnWnd;
    // GetWindowRgn copies into an existing region, so an empty one is made first. ERROR means that
    // the window has none, and then nothing is hit.
    rgnWnd.CreateRectRgn(0, 0, 0, 0);
    if (m_wndBmp.GetWindowRgn(rgnWnd) == ERROR)
        return FALSE;
    return rgnWnd.PtInRegion(ptScreen);
}
