/*
 * Routes a static control's paint, print and sizing requests either to the system or to its own
 * drawing. OnPaint and OnPrint decide from IsOwnerDraw and the style lists; OnDraw then takes the
 * first that applies of image, icon and text. Text drawing and SizeToContent share DrawFont and
 * DrawnText, so both work with the same font and string. The glass, look and backstage messages
 * only set flags for later paints, while text and enable changes also repaint the parent's area
 * behind the control.
 */
#include "CZaraStatic.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"

#include <algorithm>
#include <climits>

namespace {

// Static types are numbers in the low bits rather than separate flags, so a larger type can match
// a smaller pattern: 0x7 matches 0x4, 0x5 and 0x6 as well as 0x7.
BOOL Matches(DWORD dwStyle, DWORD dwPattern) { return (dwStyle & dwPattern) == dwPattern; }

BOOL MatchesAny(DWORD dwStyle, std::initializer_list<DWORD> patterns)
{
    for (DWORD p : patterns)
        if (Matches(dwStyle, p))
            return TRUE;
    return FALSE;
}

const DWORD EllipsisMask = 0xC000;

}  // namespace

IMPLEMENT_DYNAMIC(CZaraStatic, CStatic)

CZaraStatic::CZaraStatic()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(FALSE), m_bBackstageMode(FALSE), m_clrText((COLORREF)-1),
      m_hFont(nullptr), m_bShowUnderline(g_globalData.m_bSysKeyboardCues)
{
}

CZaraStatic::~CZaraStatic() {}

BEGIN_MESSAGE_MAP(CZaraStatic, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_ENABLE()
    ON_WM_NCPAINT()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETTEXT, &CZaraStatic::OnSetText)
    ON_MESSAGE(WM_SETFONT, &CZaraStatic::OnSetFont)
    ON_MESSAGE(WM_PRINT, &CZaraStatic::OnPrint)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraStatic::OnSetControlAero)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraStatic::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROBACKSTAGEMMODE, &CZaraStatic::OnSetControlBackstageMode)
    ON_REGISTERED_MESSAGE(ZARA_ONCHANGEUNDERLINE, &CZaraStatic::OnChangeUnderline)
END_MESSAGE_MAP()

BOOL CZaraStatic::MatchesPaintList(DWORD dwStyle)
{
    return MatchesAny(dwStyle, {0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xE, 0xA, 0xF, 0x12, 0x10, 0x11});
}

BOOL CZaraStatic::MatchesSizeList(DWORD dwStyle) { return MatchesPaintList(dwStyle) || Matches(dwStyle, 0x3); }

// The etched types 0x10, 0x11 and 0x12 match none of these patterns, which lets OnPrint go on to
// its own etched drawing.
BOOL CZaraStatic::MatchesPrintList(DWORD dwStyle)
{
    return MatchesAny(dwStyle, {0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xA});
}

UINT CZaraStatic::TextFormat(DWORD dwStyle)
{
    UINT uiFormat = 0;
    if (dwStyle & SS_CENTER)
        uiFormat |= DT_CENTER;
    else if (dwStyle & SS_RIGHT)
        uiFormat |= DT_RIGHT;
    if (dwStyle & SS_NOPREFIX)
        uiFormat |= DT_NOPREFIX;
    if (dwStyle & SS_CENTERIMAGE)
        uiFormat |= DT_VCENTER | DT_SINGLELINE;
    // The two ellipsis bits form one value: 0xC000 is a choice of its own, not end plus path, so
    // they are compared together under the mask.
    switch (dwStyle & EllipsisMask) {
    case 0x4000: uiFormat |= DT_END_ELLIPSIS; break;
    case 0x8000: uiFormat |= DT_PATH_ELLIPSIS; break;
    case 0xC000: uiFormat |= DT_WORD_ELLIPSIS; break;
    default: break;
    }
    if ((dwStyle & EllipsisMask) == 0 && !Matches(dwStyle, SS_LEFTNOWORDWRAP))
        uiFormat |= DT_WORDBREAK;
    return uiFormat;
}

void CZaraStatic::PreSubclassWindow()
{
    // A control from a dialog template can get its WM_SETFONT before it is subclassed, so the font
    // is asked for here; later changes come through OnSetFont.
    g_globalUtils.GetWndFont(GetSafeHwnd(), m_hFont, FALSE);
    CStatic::PreSubclassWindow();
}

BOOL CZaraStatic::IsOwnerDraw()
{
    return m_bVisualManagerStyle || m_bOnGlass || m_clrText != (COLORREF)-1 || m_Images.GetCount() > 0;
}

CSize CZaraStatic::GetImageSize() const
{
    return m_Images.GetCount() > 0 ? CSize(m_Images.GetImageSize()) : CSize(0, 0);
}

// Later tests override earlier ones: disabled beats everything, then comes an own m_clrText, then
// the backstage colour, then the look's dialog colour.
COLORREF CZaraStatic::GetForegroundColor()
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    COLORREF clr = m_clrText != (COLORREF)-1 ? m_clrText : pLook->GetDialogTextColor(GetParent());
    if (m_bBackstageMode && m_clrText == (COLORREF)-1)
        clr = pLook->GetBackstageTextColor();
    if (GetSafeHwnd() != nullptr && !IsWindowEnabled())
        clr = pLook->GetToolbarDisabledTextColor();
    return clr;
}

// Leaves *pbHorz untouched for styles without bit 0x10, so callers set it first. An etched frame
// (0x12) lacks the low bit of SS_ETCHEDVERT (0x11) and counts as horizontal.
BOOL CZaraStatic::IsOwnerDrawEtched(BOOL* pbHorz)
{
    const DWORD dwStyle = GetStyle();
    if ((dwStyle & 0x10) == 0)
        return FALSE;
    if (pbHorz != nullptr)
        *pbHorz = !Matches(dwStyle, SS_ETCHEDVERT);
    return CZaraVisualManager::GetInstance()->IsOwnerDrawListBoxStyle(this);
}

// m_hFont is a handle set from outside, and its owner may delete it while it is stored here.
// GetObjectType then no longer reports OBJ_FONT, and the stock GUI font takes over.
HFONT CZaraStatic::DrawFont()
{
    if (m_hFont != nullptr && ::GetObjectType(m_hFont) != OBJ_FONT)
        m_hFont = nullptr;
    return m_hFont != nullptr ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

// Adds tab flags to the caller's uiFormat, so the format has to be filled in before the call and
// used after it.
CString CZaraStatic::DrawnText(UINT& uiFormat)
{
    CString strText;
    GetWindowText(strText);
    if (!m_bShowUnderline)
        g_globalUtils.FixMenuAmpersands(strText, FALSE);
    if (strText.Find(L'\t') >= 0)
        uiFormat |= DT_EXPANDTABS | DT_TABSTOP;
    return strText;
}

BOOL CZaraStatic::OnEraseBkgnd(CDC* pDC)
{
    if (m_bOnGlass)
        return TRUE;
    return CStatic::OnEraseBkgnd(pDC);
}

void CZaraStatic::OnPaint()
{
    // Without an image, types in the paint list stay with the system. The icon type is not in it,
    // so an owner-drawn icon reaches OnDraw.
    if (!IsOwnerDraw() || (MatchesPaintList(GetStyle()) && m_Images.GetCount() == 0)) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CZaraMemDC memDC(dc, this);
    CDC* pDC = &memDC.GetDC();
    CRect rect;
    GetClientRect(rect);
    g_globalData.DrawParentBackground(this, pDC, rect);
    OnDraw(pDC);
}

void CZaraStatic::OnDraw(CDC* pDC)
{
    CRect rect;
    GetClientRect(rect);
    const DWORD dwStyle = GetStyle();
    if (m_Images.GetCount() > 0) {
        const CSize size = m_Images.GetImageSize();
        if (size.cx <= 0 || size.cy <= 0)
            return;
        // Scales down only and keeps proportions: a 200 x 100 image in a 100 x 80 area gives 0.5
        // and 0.8, so 0.5 is used and the image is drawn 100 x 50, from y = 15 to 65. The clamp to
        // 1.0 makes the exact comparison below reliable.
        const double dblHorz = std::min(1.0, (double)rect.Width() / size.cx);
        const double dblVert = std::min(1.0, (double)rect.Height() / size.cy);
        const double dblScale = std::min(dblHorz, dblVert);
        if (dblScale == 1.0) {
            const int nAlign = (dwStyle & SS_CENTERIMAGE) ? 1 : 0;
            m_Images.DrawAligned(pDC, rect, 0, nAlign, nAlign);
            return;
        }
        const int cx = (int)(size.cx * dblScale), cy = (int)(size.cy * dblScale);
        if (cx <= 1 || cy <= 1)
            return;
        const CPoint ptCenter((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        const CRect rectDest(ptCenter.x - cx / 2, ptCenter.y - cy / 2, ptCenter.x - cx / 2 + cx,
                             ptCenter.y - cy / 2 + cy);
        const int nOldMode = pDC->SetStretchBltMode(HALFTONE);
        m_Images.DrawAligned(pDC, rectDest, 0, 3, 3);
        pDC->SetStretchBltMode(nOldMode);
        return;
    }
    if (Matches(dwStyle, SS_ICON)) {
        HICON hIcon = (HICON)SendMessage(STM_GETICON);
        if (hIcon == nullptr)
            return;
        CRect rectIcon = rect;
        // Without SS_REALSIZEIMAGE the icon is stretched over the client area. With it and
        // SS_CENTERIMAGE, a 32 x 32 icon in a 100 x 50 area lands at 34, 9.
        if (dwStyle & SS_REALSIZEIMAGE) {
            const CSize sizeIcon = CZaraGlobalUtils::GetIconSize(hIcon);
            if (dwStyle & SS_CENTERIMAGE) {
                rectIcon.left += (rect.Width() - sizeIcon.cx) / 2;
                rectIcon.top += (rect.Height() - sizeIcon.cy) / 2;
            }
            rectIcon.right = rectIcon.left + sizeIcon.cx;
            rectIcon.bottom = rectIcon.top + sizeIcon.cy;
        }
        if (m_bOnGlass)
            CZaraVisualManager::GetInstance()->DrawIconOnGlass(pDC, hIcon, rectIcon);
        else
            ::DrawIconEx(pDC->GetSafeHdc(), rectIcon.left, rectIcon.top, hIcon, rectIcon.Width(),
                         rectIcon.Height(), 0, nullptr, DI_NORMAL);
        return;
    }
    HGDIOBJ hOldFont = ::SelectObject(pDC->GetSafeHdc(), DrawFont());
    UINT uiFormat = TextFormat(dwStyle);
    const CString strText = DrawnText(uiFormat);
    if (!m_bOnGlass) {
        const COLORREF clrOld = pDC->SetTextColor(GetForegroundColor());
        pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(strText, rect, uiFormat);
        pDC->SetTextColor(clrOld);
    } else {
        // Passes m_clrText on as stored, even when it is (COLORREF)-1; GetForegroundColor is used
        // only off glass.
        const COLORREF clr = IsWindowEnabled() ? m_clrText : g_globalData.m_clrGrayedText;
        CZaraVisualManager::GetInstance()->OnDrawControlText(pDC, strText, rect, uiFormat, 6, clr);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

void CZaraStatic::SizeToContent(int nMode)
{
    if (m_Images.GetCount() > 0) {
        const CSize size = GetImageSize();
        SetWindowPos(nullptr, -1, -1, size.cx, size.cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        return;
    }
    const DWORD dwStyle = GetStyle();
    CString strWindow;
    GetWindowText(strWindow);
    // Types in the size list and empty captions leave the window at its present size.
    if (MatchesSizeList(dwStyle) || strWindow.IsEmpty())
        return;
    CRect rect;
    GetClientRect(rect);
    CClientDC dc(this);
    HGDIOBJ hOldFont = ::SelectObject(dc.GetSafeHdc(), DrawFont());
    BOOL bSingleLine = TRUE;
    if (nMode == 0) {
        TEXTMETRICW tm = {};
        dc.GetTextMetrics(&tm);
        // With a font 16 pixels high, a client height of 31 counts as one line and 32 as several.
        bSingleLine = rect.Height() < 2 * tm.tmHeight;
    } else if (nMode == 2) {
        bSingleLine = FALSE;
    }
    UINT uiFormat = 0;
    if (!bSingleLine && (dwStyle & (0x4000 | 0x8000)) == 0 && !Matches(dwStyle, SS_LEFTNOWORDWRAP))
        uiFormat = DT_WORDBREAK;
    const CString strText = DrawnText(uiFormat);
    // DT_CALCRECT measures within the given width. The huge right edge lets a single line take its
    // natural width, while wrapped text breaks at the current width and grows in height.
    if (bSingleLine)
        rect.right = INT_MAX;
    dc.DrawText(strText, rect, uiFormat | DT_CALCRECT);
    SetWindowPos(nullptr, -1, -1, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
}

void CZaraStatic::RedrawParentArea()
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return;
    CRect rect;
    GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    // The control shows its parent's background, so the parent's area is repainted along with its
    // children, and this is done before the call returns.
    pParent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CZaraStatic::OnEnable(BOOL bEnable)
{
    CStatic::OnEnable(bEnable);
    RedrawParentArea();
}

void CZaraStatic::OnNcPaint()
{
    BOOL bHorz = TRUE;
    if (!IsOwnerDrawEtched(&bHorz)) {
        Default();
        return;
    }
    CWindowDC dc(this);
    CRect rect;
    GetWindowRect(rect);
    rect.OffsetRect(-rect.left, -rect.top);
    CZaraVisualManager::GetInstance()->OnFillListBoxBackground(&dc, this, rect, bHorz);
}

void CZaraStatic::OnDestroy()
{
    m_hFont = nullptr;
    CStatic::OnDestroy();
}

LRESULT CZaraStatic::OnSetText(WPARAM, LPARAM)
{
    const BOOL bHighContrast = g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast;
    // The system static can paint straight from WM_SETTEXT, so redraw is held off around Default()
    // and the control is painted once afterwards. High contrast skips this.
    const BOOL bQuiet = m_bBackstageMode && !bHighContrast;
    if (bQuiet)
        SendMessage(WM_SETREDRAW, FALSE);
    const LRESULT lResult = Default();
    if (bQuiet) {
        SendMessage(WM_SETREDRAW, TRUE);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    RedrawParentArea();
    return lResult;
}

LRESULT CZaraStatic::OnSetFont(WPARAM wp, LPARAM)
{
    m_hFont = (HFONT)wp;
    return Default();
}

LRESULT CZaraStatic::OnPrint(WPARAM wp, LPARAM lp)
{
    if (MatchesPrintList(GetStyle()) && m_Images.GetCount() == 0)
        return Default();
    CDC* pDC = CDC::FromHandle((HDC)wp);
    BOOL bHorz = TRUE;
    const BOOL bEtched = IsOwnerDrawEtched(&bHorz);
    // Backstage mode draws here even when IsOwnerDraw() is FALSE, and returns 0 without drawing
    // when the client part is not asked for.
    if (m_bBackstageMode && !bEtched) {
        if (lp & PRF_CLIENT)
            OnDraw(pDC);
        return 0;
    }
    if (IsOwnerDraw() && (lp & PRF_CLIENT)) {
        OnDraw(pDC);
        return 0;
    }
    if ((lp & PRF_NONCLIENT) && bEtched) {
        CRect rect;
        GetWindowRect(rect);
        rect.OffsetRect(-rect.left, -rect.top);
        CZaraVisualManager::GetInstance()->OnFillListBoxBackground(pDC, this, rect, bHorz);
    }
    return Default();
}

LRESULT CZaraStatic::OnSetControlAero(WPARAM wp, LPARAM)
{
    m_bOnGlass = (BOOL)wp;
    return 0;
}

LRESULT CZaraStatic::OnSetControlVMMode(WPARAM wp, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wp;
    return 0;
}

LRESULT CZaraStatic::OnSetControlBackstageMode(WPARAM, LPARAM)
{
    // wp is ignored: the message can turn this mode on but not off.
    m_bBackstageMode = TRUE;
    return 0;
}

LRESULT CZaraStatic::OnChangeUnderline(WPARAM wp, LPARAM lp)
{
    zara::ApplyUnderlineChange(this, m_bShowUnderline, wp, lp);
    return 0;
}
