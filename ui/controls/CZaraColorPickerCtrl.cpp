// The colour picker: its surfaces, cells, markers, mouse and keys.

#include "CZaraColorPickerCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraColorBar.h"

#include <algorithm>
#include <cmath>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraWnd.h"
#include "ZaraColorMath.h"
#include "ZaraControlMessages.h"

namespace {

// Implements one control that can be a hue and saturation plane, a hue strip, a luminance bar, a
// honeycomb, a grey strip or a preview, as m_nType says. The colour is held twice, as m_clr and as
// hue, luminance and saturation, and whatever changes one side recomputes the other. Mouse and key
// handlers change that state, invalidate what moved and tell the parent through NotifyParent. The
// parent may delete the picker in reply, so members may be touched afterwards only if it is still
// alive. Cells are built on first paint; until then there is nothing to hit or step through.
constexpr double InvSqrt3 = 0.57735026;
constexpr double KeyStep = 0.05;

double Clamp01(double d) { return std::min(1.0, std::max(0.0, d)); }

}  // namespace

// ---- cells

CZaraCellObj::CZaraCellObj(CPalette* pPalette, int x, int y, int nSize, COLORREF clr, int nTolerance)
    : m_x(x), m_y(y), m_nSize(nSize)
{
    // Each component is snapped on its own; a tolerance of 0 keeps the colour exact, as the white
    // and black cells need.
    m_clr = RGB(SnapColorComponent(GetRValue(clr), nTolerance), SnapColorComponent(GetGValue(clr), nTolerance),
                SnapColorComponent(GetBValue(clr), nTolerance));
    m_clrDraw = m_clr;
    // On an 8-bit display the cell is painted by palette index, while m_clr keeps the RGB value
    // that selection compares.
    if (pPalette != nullptr && g_globalData.m_nBitsPerPixel == 8)
        m_clrDraw = PALETTEINDEX(pPalette->GetNearestPaletteIndex(m_clr));
    CalcPoints(x, y, nSize, m_pts);
}

CZaraCellObj::~CZaraCellObj() = default;

// Computes a hexagon with a point at top and bottom, clockwise from the upper left. For size 20,
// nHalf is 10 and q is 5, so the corners around the centre are (-10,-5), (0,-10), (10,-5), (10,5),
// (0,10) and (-10,5).
void CZaraCellObj::CalcPoints(int x, int y, int nSize, POINT* pPoints)
{
    const int nHalf = nSize / 2;
    const int q = (int)(nSize * InvSqrt3) / 2;
    pPoints[0] = {x - nHalf, y - q};
    pPoints[1] = {x, y - nHalf};
    pPoints[2] = {x + nHalf, y - q};
    pPoints[3] = {x + nHalf, y + q};
    pPoints[4] = {x, y + nHalf};
    pPoints[5] = {x - nHalf, y + q};
}

// Pulls a component close to 0, 128, 192 or 255 onto that value. With a tolerance of 16, 10
// becomes 0, 120 becomes 128, 200 becomes 192 and 245 becomes 255, while 100 stays.
BYTE CZaraCellObj::SnapColorComponent(int nValue, int nTolerance)
{
    if (nTolerance == 0)
        return (BYTE)nValue;
    if (nValue < nTolerance)
        return 0;
    if (nValue > 255 - nTolerance)
        return 255;
    if (std::abs(nValue - 128) < nTolerance)
        return 128;
    if (std::abs(nValue - 192) < nTolerance)
        return 192;
    return (BYTE)nValue;
}

void CZaraCellObj::Draw(CDC* pDC)
{
    CBrush brush(m_clrDraw);
    CPen pen(PS_SOLID, 1, m_clrDraw);
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Polygon(m_pts, 6);
    // The old objects go back before the local pen and brush are destroyed, as a selected GDI
    // object must not be deleted.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

// Draws three nested outlines: a light one that turns grey without the focus, and two black ones
// over it. The corners go into a local array, so the cell's own shape for hit testing stays as it
// is.
void CZaraCellObj::DrawSelection(CDC* pDC, BOOL bFocused)
{
    POINT pts[6];
    auto Frame = [&](int y, int nSize, HGDIOBJ hBrush, int nWidth) {
        CalcPoints(m_x, y, nSize, pts);
        CRgn rgn;
        rgn.CreatePolygonRgn(pts, 6, WINDING);
        ::FrameRgn(pDC->GetSafeHdc(), (HRGN)rgn.GetSafeHandle(), (HBRUSH)hBrush, nWidth, nWidth);
    };
    Frame(m_y - 1, m_nSize + 2, ::GetStockObject(bFocused ? WHITE_BRUSH : GRAY_BRUSH), 2);
    Frame(m_y, m_nSize + 2, ::GetStockObject(BLACK_BRUSH), 1);
    Frame(m_y, m_nSize - 1, ::GetStockObject(BLACK_BRUSH), 1);
}

BOOL CZaraCellObj::HitTest(CPoint pt) const
{
    CRgn rgn;
    rgn.CreatePolygonRgn(const_cast<POINT*>(m_pts), 6, WINDING);
    return rgn.PtInRegion(pt);
}

// ---- the control

IMPLEMENT_DYNAMIC(CZaraColorPickerCtrl, CButton)

BEGIN_MESSAGE_MAP(CZaraColorPickerCtrl, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SIZE()
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_QUERYNEWPALETTE()
    ON_WM_PALETTECHANGED()
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraColorPickerCtrl::OnSetControlVMMode)
END_MESSAGE_MAP()

CZaraColorPickerCtrl::CZaraColorPickerCtrl()
    : m_bVisualManagerStyle(FALSE), m_nType(PICKER), m_dblLum(0.5), m_dblSat(0.0), m_dblHue(0.0),
      m_clr(RGB(0, 0, 0)), m_clrOriginal(0), m_nLumBarWidth(DpiScaleValue(20)), m_pPalette(nullptr)
{
    EnableActiveAccessibility();
}

CZaraColorPickerCtrl::~CZaraColorPickerCtrl() { RemoveCells(); }

// The array owns its cells as plain pointers, so they have to be deleted before it is emptied.
void CZaraColorPickerCtrl::RemoveCells()
{
    for (INT_PTR i = 0; i < m_arCells.GetSize(); ++i)
        delete m_arCells[i];
    m_arCells.RemoveAll();
}

BOOL CZaraColorPickerCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style = (cs.style & ~BS_DEFPUSHBUTTON) | BS_OWNERDRAW;
    return CButton::PreCreateWindow(cs);
}

void CZaraColorPickerCtrl::PreSubclassWindow()
{
    // Attaching to an existing window, as from a dialog template, skips PreCreateWindow, so the
    // owner-draw style is set here too. Without it DrawItem would not be called.
    ModifyStyle(BS_DEFPUSHBUTTON, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

// The palette is only borrowed: the caller keeps it alive while the picker uses it. The cached
// plane is dropped so that the next paint renders it anew.
void CZaraColorPickerCtrl::SetPalette(CPalette* pPalette)
{
    m_pPalette = pPalette;
    m_bmpPicker.DeleteObject();
    if (GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

void CZaraColorPickerCtrl::SetColor(COLORREF clr)
{
    m_clr = clr;
    // Mind the argument order: ColorToHls fills hue, saturation, luminance, while HlsToColor takes
    // hue, luminance, saturation.
    ColorToHls(clr, m_dblHue, m_dblSat, m_dblLum);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// Unlike SetColor, this repaints before it returns. Neither of them notifies the parent.
void CZaraColorPickerCtrl::SelectColor(COLORREF clr)
{
    m_clr = clr;
    ColorToHls(clr, m_dblHue, m_dblSat, m_dblLum);
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// A component of -1 keeps its present value, so SetHLS(-1, 0.5, -1, TRUE) changes the luminance
// alone.
void CZaraColorPickerCtrl::SetHLS(double dHue, double dLightness, double dSaturation, BOOL bRedraw)
{
    if (dHue != -1)
        m_dblHue = dHue;
    if (dLightness != -1)
        m_dblLum = dLightness;
    if (dSaturation != -1)
        m_dblSat = dSaturation;
    m_clr = HlsToColor(m_dblHue, m_dblLum, m_dblSat);
    if (bRedraw && GetSafeHwnd() != nullptr) {
        Invalidate();
        UpdateWindow();
    }
}

void CZaraColorPickerCtrl::GetHLS(double* pdHue, double* pdLightness, double* pdSaturation) const
{
    *pdHue = m_dblHue;
    *pdLightness = m_dblLum;
    *pdSaturation = m_dblSat;
}

void CZaraColorPickerCtrl::SetLuminanceBarWidth(int nWidth)
{
    CRect rect(0, 0, 0, 0);
    if (GetSafeHwnd() != nullptr)
        GetClientRect(rect);
    // At most three quarters of the client width go to the bar, leaving room for the marker beside
    // it: asking for 90 in a window 100 wide gives 75. The window must exist, as its width counts
    // as 0 before that.
    m_nLumBarWidth = std::min(nWidth, (int)rect.Width() * 3 / 4);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// Returns FALSE if the picker was deleted during the call; the caller must then leave without
// touching a member. Having no parent counts as alive.
BOOL CZaraColorPickerCtrl::NotifyParent()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return TRUE;
    // The parent's handler may close its dialog and delete the picker.
    CZaraAliveCheck alive(this);
    pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)GetSafeHwnd());
    return alive.IsAlive();
}

CRect CZaraColorPickerCtrl::LuminanceRect()
{
    CRect rect;
    GetClientRect(rect);
    // The margin above and below keeps the marker inside the window at both ends: it is 9 units
    // high and so reaches about 4 past its centre.
    rect.DeflateRect(0, DpiScaleValue(5));
    return rect;
}

// The top of the bar is 1 and the bottom 0, and positions beyond the ends are clamped. In a bar
// from 5 to 105, y = 30 gives 75 / 100 = 0.75.
double CZaraColorPickerCtrl::LuminanceFromY(int y)
{
    const CRect rect = LuminanceRect();
    if (rect.Height() <= 0)
        return 0.0;
    y = std::min((int)rect.bottom, std::max((int)rect.top, y));
    return (double)(rect.bottom - y) / (rect.bottom - rect.top);
}

// The inverse of LuminanceFromY: in a bar from 5 to 105, 0.75 leads back to 25 + 5 = 30.
int CZaraColorPickerCtrl::YFromLuminance(double dLum)
{
    const CRect rect = LuminanceRect();
    return (int)((1.0 - dLum) * (rect.bottom - rect.top)) + rect.top;
}

CPoint CZaraColorPickerCtrl::GetMarkerPoint()
{
    CRect rect;
    GetClientRect(rect);
    switch (m_nType) {
    case LUMINANCE:
        return CPoint(rect.left + m_nLumBarWidth + DpiScaleValue(6), YFromLuminance(m_dblLum));
    case PICKER:
        // Hue runs from left to right and saturation from bottom to top, matching how the plane is
        // rendered and how OnMouse reads a point.
        return CPoint((int)(rect.Width() * m_dblHue), (int)(rect.Height() * (1.0 - m_dblSat)));
    case HUE:
        return CPoint((int)(rect.Width() * m_dblHue), rect.CenterPoint().y);
    default:
        return CPoint(0, 0);
    }
}

// Gives the area the marker takes up. It is used both to draw the marker and to invalidate its old
// and new place, so the two must agree.
CRect CZaraColorPickerCtrl::GetMarkerRect()
{
    const CPoint pt = GetMarkerPoint();
    CRect rect;
    switch (m_nType) {
    case LUMINANCE:
    case PICKER: {
        const int n = DpiScaleValue(m_nType == LUMINANCE ? 9 : 19);
        return CRect(CPoint(pt.x - n / 2, pt.y - n / 2), CSize(n, n));
    }
    case HUE: {
        GetClientRect(rect);
        const int n = DpiScaleValue(9);
        return CRect(pt.x - n / 2, rect.top, pt.x - n / 2 + n, rect.bottom);
    }
    default:
        return CRect(0, 0, 0, 0);
    }
}

void CZaraColorPickerCtrl::CreateHexagonCells()
{
    CRect rect;
    GetClientRect(rect);
    // Trims the longer side so that the honeycomb sits in a centred square.
    if (rect.Width() > rect.Height())
        rect.DeflateRect((rect.Width() - rect.Height()) / 2, 0);
    else
        rect.DeflateRect(0, (rect.Height() - rect.Width()) / 2);
    // The centre cell with six rings on either side makes 13 cells across.
    const int s = rect.Height() / 13 + 1;
    const int cx = rect.CenterPoint().x;
    const int cy = rect.CenterPoint().y;
    m_arCells.Add(new CZaraCellObj(m_pPalette, cx, cy, s, RGB(255, 255, 255), 0));
    // One step per side of a ring, each leading to the next cell. With s = 10 the first step is 5
    // left and 8 down.
    static const double steps[6][2] = {{-0.5, 0.8660254}, {-1, 0},  {-0.5, -0.8660254},
                                       {0.5, -0.8660254}, {1, 0},   {0.5, 0.8660254}};
    // Ring r holds 6 * r cells, walked clockwise from the right, so there are 1 + 6 * 21 = 127 in
    // all. Index 0 is the centre and index 1 the cell to its right, which OnKeyDown relies on when
    // it comes back from the greys.
    for (int r = 1; r <= 6; ++r) {
        int x = cx + s * r;
        int y = cy;
        for (const auto& step : steps) {
            const int dx = (int)(s * step[0]);
            const int dy = (int)(s * step[1]);
            for (int i = 0; i < r; ++i) {
                // The direction from the centre gives the hue and the ring gives the lightness:
                // ring 1 gets 6/7 + 0.1, about 0.96, and ring 6 gets 1/7 + 0.1, about 0.24.
                const int nAngle = (int)(std::atan2((double)(y - cy), (double)(x - cx)) * 180.0 / 3.141592653589793);
                const double dLum = (7.0 - r) / 7.0 + 0.1;
                m_arCells.Add(new CZaraCellObj(m_pPalette, x, y, s,
                                               CZaraDrawManager::HlsToColorDegrees(nAngle, dLum, 1.0), 16));
                x += dx;
                y += dy;
            }
        }
    }
}

void CZaraColorPickerCtrl::CreateGreyCells()
{
    CRect rect;
    GetClientRect(rect);
    int p = std::min((int)rect.Height() / 2 - 2, (int)rect.Width() / 13);
    // An even size makes the half-cell steps of p / 2 below exact.
    if (p % 2 != 0)
        ++p;
    const int nBig = 2 * p;
    const int y = rect.CenterPoint().y;
    const int d = (int)(p * InvSqrt3 * 1.5);
    int x0 = rect.left;
    // The first pass creates nothing: it lays the strip out from the left edge to find where it
    // ends, and from that sets x0 so that the second pass is centred.
    for (int nPass = 0; nPass < 2; ++nPass) {
        const BOOL bCreate = nPass == 1;
        if (bCreate)
            m_arCells.Add(new CZaraCellObj(m_pPalette, x0 + nBig / 2, y, nBig, RGB(255, 255, 255), 0));
        int x = x0 + nBig + p;
        for (int n = 0; n < 15; ++n) {
            // Small cells alternate between an upper and a lower row, each half a cell further
            // right, so the two rows interlock.
            const int yCell = n % 2 == 0 ? y - d / 2 : y + d - d / 2;
            // The greys run from 240 down to 30 in steps of 15. Snapping by 7 alters only 195,
            // which becomes 192. White comes before them and black after, so stepping through the
            // indices goes from light to dark.
            const BYTE nGrey = (BYTE)(255 - 15 * (n + 1));
            if (bCreate)
                m_arCells.Add(new CZaraCellObj(m_pPalette, x, yCell, p, RGB(nGrey, nGrey, nGrey), 7));
            x += p / 2;
        }
        const int xBlack = x + p + p / 2 - 1;
        if (bCreate)
            m_arCells.Add(new CZaraCellObj(m_pPalette, xBlack, y, nBig, RGB(0, 0, 0), 0));
        else
            x0 = (rect.right - (xBlack + nBig / 2)) / 2;
    }
}

void CZaraColorPickerCtrl::DrawCells(CDC* pDC)
{
    CZaraCellObj* pSelected = nullptr;
    for (INT_PTR i = 0; i < m_arCells.GetSize(); ++i) {
        CZaraCellObj* pCell = GetCell((int)i);
        pCell->Draw(pDC);
        if (pCell->GetColor() == m_clr)
            pSelected = pCell;
    }
    // The outline is larger than the cell, so it is drawn after all cells; otherwise later
    // neighbours would cover part of it.
    if (pSelected != nullptr)
        pSelected->DrawSelection(pDC, GetFocus() == this);
}

void CZaraColorPickerCtrl::DrawColorPlane(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    // The plane is rendered pixel by pixel once and kept until the size or palette changes. Its
    // luminance is fixed at 0.5, so changes of colour do not make it stale.
    if (m_bmpPicker.GetSafeHandle() == nullptr && rect.Width() > 0 && rect.Height() > 0) {
        CDC dcMem;
        dcMem.CreateCompatibleDC(pDC);
        m_bmpPicker.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height());
        CBitmap* pOld = dcMem.SelectObject(&m_bmpPicker);
        // With few colours, blocks of 4 by 4 pixels are filled instead of single ones.
        const int nStep = g_globalData.m_nBitsPerPixel < 9 ? 4 : 1;
        for (int x = 0; x < rect.Width(); x += nStep) {
            for (int y = 0; y < rect.Height(); y += nStep) {
                const COLORREF clr =
                    HlsToColor((double)x / rect.Width(), 0.5, (double)y / rect.Height());
                if (nStep == 1)
                    dcMem.SetPixelV(x, rect.Height() - y - 1, clr);
                else
                    dcMem.FillSolidRect(x, rect.Height() - y - nStep, nStep, nStep, clr);
            }
        }
        // The bitmap must leave the memory DC before DrawState can use it.
        dcMem.SelectObject(pOld);
    }
    if (m_bmpPicker.GetSafeHandle() != nullptr)
        pDC->DrawState(CPoint(0, 0), rect.Size(), (HBITMAP)m_bmpPicker.GetSafeHandle(), DST_BITMAP);
}

void CZaraColorPickerCtrl::DrawLuminanceBar(CDC* pDC)
{
    const CRect rect = LuminanceRect();
    // One line per pixel row, with hue and saturation held, so each row shows the colour that a
    // click there would choose.
    for (int y = rect.top; y <= rect.bottom; ++y)
        pDC->FillSolidRect(0, y, m_nLumBarWidth, 1, HlsToColor(m_dblHue, LuminanceFromY(y), m_dblSat));
}

void CZaraColorPickerCtrl::DrawCursor(CDC* pDC, const CRect& rectCursor)
{
    const BOOL bFocused = GetFocus() == this;
    const int a = rectCursor.Width() / 2;
    switch (m_nType) {
    // Four short bars around an open centre leave the chosen colour visible; they are black with
    // the focus and white without.
    case PICKER: {
        const COLORREF clr = bFocused ? RGB(0, 0, 0) : RGB(255, 255, 255);
        pDC->FillSolidRect(rectCursor.left + a - 1, rectCursor.top, 3, 5, clr);
        pDC->FillSolidRect(rectCursor.left + a - 1, rectCursor.bottom - 5, 3, 5, clr);
        pDC->FillSolidRect(rectCursor.left, rectCursor.top + a - 1, 5, 3, clr);
        pDC->FillSolidRect(rectCursor.right - 5, rectCursor.top + a - 1, 5, 3, clr);
        break;
    }
    case HUE: {
        CRect rect = rectCursor;
        rect.DeflateRect(0, rect.Height() / 3);
        const int m = rect.CenterPoint().x;
        // Half the base is the height plus 1: a triangle 10 high reaches 11 to each side of the
        // middle. It can thus be wider than the marker rectangle, which ChangeMarker allows for.
        const int x1 = m + rect.top - rect.bottom - 1;
        const int x2 = m + rect.bottom - rect.top + 1;
        POINT pts[3] = {{x1, rect.top}, {x2, rect.top}, {(x1 + x2) / 2, rect.bottom + 1}};
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CBrush brush(bFocused ? RGB(0, 0, 0) : RGB(255, 255, 255));
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        const int nOldFill = pDC->SetPolyFillMode(WINDING);
        pDC->Polygon(pts, 3);
        pDC->SetPolyFillMode(nOldFill);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
        break;
    }
    case LUMINANCE: {
        // The triangle points left at the bar. The marker is square here, so half its width also
        // serves as half its height.
        POINT pts[3] = {{rectCursor.left, rectCursor.top + a},
                        {rectCursor.right - 1, rectCursor.top},
                        {rectCursor.right - 1, rectCursor.bottom - 1}};
        const COLORREF clrPen = m_bVisualManagerStyle ? g_globalData.m_clrBarText : g_globalData.m_clrBtnText;
        const COLORREF clrShadow = m_bVisualManagerStyle ? g_globalData.m_clrBarShadow : g_globalData.m_clrBtnShadow;
        CPen pen(PS_SOLID, 1, clrPen);
        CBrush brush(bFocused ? clrPen : clrShadow);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        pDC->Polygon(pts, 3);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
        break;
    }
    default:
        break;
    }
}

void CZaraColorPickerCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    // Nothing is painted until SetPalette has supplied a palette.
    if (m_pPalette == nullptr)
        return;
    CDC* pDCItem = CDC::FromHandle(lpDIS->hDC);
    const CRect rect = lpDIS->rcItem;
    CPalette* pOldPalItem = pDCItem->SelectPalette(m_pPalette, FALSE);
    pDCItem->RealizePalette();

    CDC dcMem;
    CBitmap bmpMem;
    CDC* pDC = pDCItem;
    CBitmap* pOldBmp = nullptr;
    CPalette* pOldPalMem = nullptr;
    // Painting goes to a memory bitmap to avoid flicker; if that cannot be created, pDC stays on
    // the item's own DC and drawing goes there directly.
    if (dcMem.CreateCompatibleDC(pDCItem) && bmpMem.CreateCompatibleBitmap(pDCItem, rect.Width(), rect.Height())) {
        pOldBmp = dcMem.SelectObject(&bmpMem);
        pOldPalMem = dcMem.SelectPalette(m_pPalette, FALSE);
        dcMem.RealizePalette();
        pDC = &dcMem;
    }
    // OnEraseBkgnd erases nothing, so the background has to be drawn here.
    g_globalData.DrawParentBackground(this, pDC);

    const CZaraGlobalData& g = g_globalData;
    switch (m_nType) {
    case PREVIEW: {
        CRect rectTop = rect;
        // The upper half shows the current colour and the lower half the original; an odd height
        // gives the lower one the extra row.
        rectTop.bottom = rect.top + rect.Height() / 2;
        pDC->FillSolidRect(rectTop, m_clr);
        pDC->FillSolidRect(CRect(rect.left, rectTop.bottom, rect.right, rect.bottom), m_clrOriginal);
        const COLORREF clrFrame = m_bVisualManagerStyle ? g.m_clrBarDkShadow : g.m_clrBtnDkShadow;
        pDC->Draw3dRect(rect, clrFrame, clrFrame);
        break;
    }
    case LUMINANCE:
        DrawLuminanceBar(pDC);
        DrawCursor(pDC, GetMarkerRect());
        break;
    case HEX:
        if (m_arCells.GetSize() == 0)
            CreateHexagonCells();
        DrawCells(pDC);
        break;
    case HEX_GREYSCALE:
        if (m_arCells.GetSize() == 0)
            CreateGreyCells();
        DrawCells(pDC);
        break;
    default:
        DrawColorPlane(pDC);
        DrawCursor(pDC, GetMarkerRect());
        if (m_bVisualManagerStyle)
            pDC->Draw3dRect(rect, g.m_clrBarShadow, g.m_clrBarLight);
        else
            pDC->Draw3dRect(rect, g.m_clrBtnDkShadow, g.m_clrBtnLight);
        break;
    }

    if (pDC == &dcMem) {
        CRect rectClip;
        pDCItem->GetClipBox(rectClip);
        pDCItem->BitBlt(rectClip.left, rectClip.top, rectClip.Width(), rectClip.Height(), &dcMem, rectClip.left,
                        rectClip.top, SRCCOPY);
        // The bitmap is a local declared after the DC and so destroyed first; it has to be
        // deselected by then.
        dcMem.SelectPalette(pOldPalMem, FALSE);
        dcMem.SelectObject(pOldBmp);
    }
    pDCItem->SelectPalette(pOldPalItem, FALSE);
}

// Looks among the siblings for another picker of the given type. Only windows with a lasting C++
// object are considered, and one that has no cells yet is passed over.
CZaraColorPickerCtrl* CZaraColorPickerCtrl::FindPartnerWithCells(int nType) const
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return nullptr;
    for (HWND hwnd = ::GetWindow(pParent->GetSafeHwnd(), GW_CHILD); hwnd != nullptr;
         hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        auto* pPicker = DYNAMIC_DOWNCAST(CZaraColorPickerCtrl, CWnd::FromHandlePermanent(hwnd));
        if (pPicker != nullptr && pPicker != this && pPicker->m_nType == nType && pPicker->GetCellCount() > 0)
            return pPicker;
    }
    return nullptr;
}

// The focus moves to the partner, but this picker takes the cell's colour and notifies the parent.
// The index must exist in the partner, and the caller must check that this picker is still alive
// afterwards.
void CZaraColorPickerCtrl::MoveToPartner(CZaraColorPickerCtrl& partner, int nCell)
{
    partner.SetFocus();
    m_clr = partner.GetCell(nCell)->GetColor();
    ColorToHls(m_clr, m_dblHue, m_dblSat, m_dblLum);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    NotifyParent();
}

// TRUE means that a cell was hit, not that the picker survived the notification; callers that go
// on need their own check.
BOOL CZaraColorPickerCtrl::SelectCellAt(CPoint pt)
{
    for (INT_PTR i = 0; i < m_arCells.GetSize(); ++i) {
        CZaraCellObj* pCell = GetCell((int)i);
        if (pCell->HitTest(pt)) {
            m_clr = pCell->GetColor();
            ColorToHls(m_clr, m_dblHue, m_dblSat, m_dblLum);
            Invalidate();
            if (NotifyParent())
                UpdateWindow();
            return TRUE;
        }
    }
    return FALSE;
}

// Takes the marker's rectangle from before the change, so that the old place is repainted as well
// as the new one. The caller has already set hue, luminance or saturation.
void CZaraColorPickerCtrl::ChangeMarker(const CRect& rectOld)
{
    m_clr = HlsToColor(m_dblHue, m_dblLum, m_dblSat);
    CRect rectNew = GetMarkerRect();
    CRect rectOldGrown = rectOld;
    if (m_nType == HUE) {
        // The hue triangle can stick out of its rectangle, so both areas grow by their own size.
        rectOldGrown.InflateRect(rectOld.Width(), rectOld.Height());
        rectNew.InflateRect(rectNew.Width(), rectNew.Height());
    } else {
        rectOldGrown.InflateRect(1, 1);
        rectNew.InflateRect(1, 1);
    }
    InvalidateRect(rectOldGrown);
    InvalidateRect(rectNew);
    if (NotifyParent())
        UpdateWindow();
}

void CZaraColorPickerCtrl::OnMouse(UINT nFlags, CPoint point)
{
    CRect rect;
    GetClientRect(rect);
    // With the mouse captured, points can lie outside the window; clamping keeps the results
    // between 0 and 1.
    point.x = std::min((int)rect.right, std::max((int)rect.left, (int)point.x));
    point.y = std::min((int)rect.bottom, std::max((int)rect.top, (int)point.y));
    const CRect rectOld = GetMarkerRect();
    switch (m_nType) {
    case LUMINANCE:
        m_dblLum = LuminanceFromY(point.y);
        break;
    case PICKER: {
        const CPoint ptMarker = GetMarkerPoint();
        // Ctrl holds the hue and Shift the saturation by putting that coordinate back on the
        // marker.
        if ((nFlags & MK_CONTROL) != 0)
            point.x = ptMarker.x;
        if ((nFlags & MK_SHIFT) != 0)
            point.y = ptMarker.y;
        m_dblHue = rect.Width() > 0 ? (double)point.x / rect.Width() : 0.0;
        m_dblSat = rect.Height() > 0 ? 1.0 - (double)point.y / rect.Height() : 0.0;
        break;
    }
    case HUE:
        if ((nFlags & MK_CONTROL) != 0)
            point.x = GetMarkerPoint().x;
        m_dblHue = rect.Width() > 0 ? (double)point.x / rect.Width() : 0.0;
        break;
    default:
        // Honeycomb and grey strip pick a cell; a preview has none, so a click there changes
        // nothing.
        SelectCellAt(point);
        return;
    }
    ChangeMarker(rectOld);
}

void CZaraColorPickerCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetCapture();
    // The focus is taken first, so that the repaint caused by OnMouse shows the focused marker.
    // OnMouse comes last because the picker may be gone after it.
    SetFocus();
    OnMouse(nFlags, point);
}

void CZaraColorPickerCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    // Only a drag that began in this control counts, which holding the capture shows.
    if (GetCapture() == this)
        OnMouse(nFlags, point);
}

void CZaraColorPickerCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (GetCapture() == this)
        ReleaseCapture();
    CButton::OnLButtonUp(nFlags, point);
}

void CZaraColorPickerCtrl::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Preview and luminance bar leave the double click to the button; the other types report it to
    // the parent.
    if (m_nType == PREVIEW || m_nType == LUMINANCE) {
        CButton::OnLButtonDblClk(nFlags, point);
        return;
    }
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_DOUBLECLICKED), (LPARAM)GetSafeHwnd());
}

void CZaraColorPickerCtrl::OnSize(UINT nType, int cx, int cy)
{
    CButton::OnSize(nType, cx, cy);
    // The cached plane has the old size and must be rendered again.
    m_bmpPicker.DeleteObject();
    Invalidate();
    UpdateWindow();
}

// Without this a dialog would use the arrow keys to move between controls.
UINT CZaraColorPickerCtrl::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CZaraColorPickerCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Each move tells the parent, whose handler may delete the picker.
    CZaraAliveCheck alive(this);
    // Marker and values are noted before the key changes them, to repaint the old place and to
    // tell whether anything changed.
    const CRect rectOld = GetMarkerRect();
    const double dHue = m_dblHue;
    const double dSat = m_dblSat;
    const double dLum = m_dblLum;
    switch (m_nType) {
    case LUMINANCE:
        if (nChar == VK_UP)
            m_dblLum = Clamp01(m_dblLum + KeyStep);
        else if (nChar == VK_DOWN)
            m_dblLum = Clamp01(m_dblLum - KeyStep);
        break;
    case PICKER:
    case HUE:
        if (nChar == VK_LEFT)
            m_dblHue = Clamp01(m_dblHue - KeyStep);
        else if (nChar == VK_RIGHT)
            m_dblHue = Clamp01(m_dblHue + KeyStep);
        else if (m_nType == PICKER && nChar == VK_UP)
            m_dblSat = Clamp01(m_dblSat + KeyStep);
        else if (m_nType == PICKER && nChar == VK_DOWN)
            m_dblSat = Clamp01(m_dblSat - KeyStep);
        break;
    case HEX:
    case HEX_GREYSCALE: {
        int iCurr = -1;
        for (INT_PTR i = 0; i < m_arCells.GetSize() && iCurr < 0; ++i)
            if (GetCell((int)i)->GetColor() == m_clr)
                iCurr = (int)i;
        // A colour that no cell has gives no starting point, so the key goes on to the base class.
        if (iCurr < 0)
            break;
        if (m_nType == HEX) {
            const CZaraCellObj* pCell = GetCell(iCurr);
            const int s = pCell->GetSize();
            // The key becomes a point near the neighbour's centre, which is then hit-tested. Rows
            // lie about 0.87 of a cell apart, so a full cell up or down still lands inside the
            // next row. Up also goes half a cell left and Down half a cell right, so the one
            // undoes the other.
            CPoint pt = pCell->GetCenter();
            if (nChar == VK_LEFT)
                pt.x -= s;
            else if (nChar == VK_RIGHT)
                pt.x += s;
            else if (nChar == VK_UP)
                pt.Offset(-s / 2, -s);
            else if (nChar == VK_DOWN)
                pt.Offset(s / 2, s);
            else
                break;
            // Down past the last row goes on to the grey strip.
            if (!SelectCellAt(pt) && nChar == VK_DOWN) {
                // A picker deleted by its parent does not get here, as SelectCellAt returned TRUE
                // for the hit.
                if (CZaraColorPickerCtrl* pGreys = FindPartnerWithCells(HEX_GREYSCALE))
                    MoveToPartner(*pGreys, 0);
            }
        } else {
            int iNew = iCurr;
            if (nChar == VK_RIGHT || nChar == VK_DOWN)
                iNew = std::min(iCurr + 1, (int)m_arCells.GetSize() - 1);
            else if (nChar == VK_LEFT || nChar == VK_UP)
                iNew = std::max(iCurr - 1, 0);
            // Back from the first grey goes up to the honeycomb.
            if (iCurr == 0 && (nChar == VK_LEFT || nChar == VK_UP)) {
                if (CZaraColorPickerCtrl* pHex = FindPartnerWithCells(HEX); pHex != nullptr && pHex->GetCellCount() > 1)
                    MoveToPartner(*pHex, 1);
                if (alive.IsGone())
                    return;
            }
            // At either end of the strip the index stays as it was and the parent hears nothing.
            if (iNew != iCurr) {
                m_clr = GetCell(iNew)->GetColor();
                ColorToHls(m_clr, m_dblHue, m_dblSat, m_dblLum);
                RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
                NotifyParent();
            }
        }
        break;
    }
    default:
        break;
    }
    if (alive.IsGone())
        return;
    // Cell types have already notified the parent above. For the others a key at the limit, such
    // as Up at luminance 1, changes nothing and sends nothing.
    if ((m_nType == LUMINANCE || m_nType == PICKER || m_nType == HUE) &&
        (dHue != m_dblHue || dSat != m_dblSat || dLum != m_dblLum)) {
        m_clr = HlsToColor(m_dblHue, m_dblLum, m_dblSat);
        InvalidateRect(rectOld);
        InvalidateRect(GetMarkerRect());
        if (!NotifyParent())
            return;
    }
    CButton::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CZaraColorPickerCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    // Marker and cell outline are drawn differently with and without the focus.
    Invalidate();
}

void CZaraColorPickerCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    Invalidate();
}

// Claims the erasing as done, because DrawItem paints the whole area and erasing first would
// flicker.
BOOL CZaraColorPickerCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

LRESULT CZaraColorPickerCtrl::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    // Chooses between the bar and the button system colours from the next paint on; it does not
    // ask for one itself.
    m_bVisualManagerStyle = (BOOL)wParam;
    return 0;
}

BOOL CZaraColorPickerCtrl::OnQueryNewPalette()
{
    Invalidate();
    return CButton::OnQueryNewPalette();
}

void CZaraColorPickerCtrl::OnPaletteChanged(CWnd* pFocusWnd)
{
    CButton::OnPaletteChanged(pFocusWnd);
    // If this window caused the palette change itself, repainting would be needless.
    if (pFocusWnd != this)
        Invalidate();
}

HRESULT CZaraColorPickerCtrl::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    // The picker exposes no children, so only the control itself has a name.
    if (varChild.vt != VT_I4 || varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    CString strName;
    GetWindowText(strName);
    if (strName.IsEmpty())
        strName = L"ColorPicker";
    *pszName = strName.AllocSysString();
    return S_OK;
}

HRESULT CZaraColorPickerCtrl::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (varChild.vt != VT_I4 || pszValue == nullptr)
        return E_INVALIDARG;
    if (varChild.lVal != CHILDID_SELF)
        return S_FALSE;
    // A colour without a name is spelled out.
    CString strValue;
    // For example, RGB(255, 128, 0) without a name reads Hex={FF,80,00}.
    if (!CZaraColorBar::GetColorName(m_clr, strValue))
        strValue.Format(L"Hex={%02X,%02X,%02X}", GetRValue(m_clr), GetGValue(m_clr), GetBValue(m_clr));
    *pszValue = strValue.AllocSysString();
    return S_OK;
}
