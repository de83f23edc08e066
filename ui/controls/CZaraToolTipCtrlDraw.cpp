// Painting of the library's tooltip: the background, the border, the icon,
// the label, the description with its separator, and the footer.

#include "CZaraToolTipCtrl.h"

#include <algorithm>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraToolBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolbarButton.h"
#include "CZaraVisualManager.h"

namespace {

// Tabs as four spaces and, while the library removes ampersands, "&&" as
// "&".
CString ShownText(CString strText)
{
    strText.Replace(L"\t", L"    ");
    if (g_globalUtils.m_bRemoveAmpersands)
        strText.Replace(L"&&", L"&");
    return strText;
}

}  // namespace

// A colour of -1 means "not set". Without a fill colour the visual manager paints and may replace
// both colours, so callers load them with fallbacks first; the other two branches leave them
// alone. A gradient needs both fill colours, and an angle of -1 becomes 90.
void CZaraToolTipCtrl::OnFillBackground(CDC* pDC, CRect rect, COLORREF& clrText, COLORREF& clrLine)
{
    if (m_Params.m_clrFill == (COLORREF)-1) {
        CZaraVisualManager::GetInstance()->OnFillToolTip(pDC, this, rect, clrText, clrLine);
    } else if (m_Params.m_clrFillGradient == (COLORREF)-1) {
        CBrush brush(m_Params.m_clrFill);
        pDC->FillRect(rect, &brush);
    } else {
        CZaraDrawManager dm(*pDC);
        dm.FillGradientByAngle(rect, m_Params.m_clrFillGradient, m_Params.m_clrFill,
                               m_Params.m_nGradientAngle == -1 ? 90 : m_Params.m_nGradientAngle);
    }
}

void CZaraToolTipCtrl::OnDrawBorder(CDC* pDC, CRect rect, COLORREF clrLine)
{
    const int dx = m_sizeThemeMargins.cx / 2;
    const int dy = m_sizeThemeMargins.cy / 2;
    // Half the themed margins become the cut corners. Margins of (6, 6) on a 100x50 tip give dx =
    // dy = 3, and the outline runs from (3, 0) to (96, 0) to (99, 3) and so on round. A margin of
    // 1 halves to 0 and gives the plain rectangle.
    if (!g_globalData.m_bIsWin8OrLater && dx != 0 && dy != 0) {
        // The rectangle's right and bottom edges lie just outside the client area, so the outline
        // is pulled in by one pixel to stay visible.
        rect.right--;
        rect.bottom--;
        const POINT pts[] = {
            {rect.left + dx, rect.top},     {rect.right - dx, rect.top},    {rect.right, rect.top + dy},
            {rect.right, rect.bottom - dy}, {rect.right - dx, rect.bottom}, {rect.left + dx, rect.bottom},
            {rect.left, rect.bottom - dy},  {rect.left, rect.top + dy},     {rect.left + dx, rect.top},
        };
        // Polyline uses the pen DrawTip has selected, not clrLine directly. The ninth point
        // repeats the first to close the shape.
        pDC->Polyline(pts, (int)(sizeof(pts) / sizeof(pts[0])));
        return;
    }
    pDC->Draw3dRect(rect, clrLine, clrLine);
}

// Follows the same order of sources as GetIconSize, so the image matches the space reserved for
// it. m_nRibbonImageKind is the value the ribbon reported while measuring.
BOOL CZaraToolTipCtrl::OnDrawIcon(CDC* pDC, CRect rectImage)
{
    if (m_bOwnerDrawImage) {
        CWnd* pOwner = GetParent();
        if (pOwner == nullptr)
            return FALSE;
        return (BOOL)pOwner->SendMessage(ZARA_ON_DRAW_TOOLTIP_IMAGE, (WPARAM)pDC->GetSafeHdc(), (LPARAM)&rectImage);
    }
    if (m_pHotRibbonElement != nullptr) {
        const ZaraToolTipRibbonHooks* pHooks = GetRibbonHooks();
        if (pHooks != nullptr && pHooks->pfnDrawToolTipImage != nullptr)
            pHooks->pfnDrawToolTipImage(m_pHotRibbonElement, pDC, m_nRibbonImageKind, rectImage);
        return TRUE;
    }
    if (m_pHotButton == nullptr)
        return FALSE;
    CZaraToolBarImages* pImages = m_pHotButtonImages;
    // Lets the toolbar replace the image list chosen by FindHotButton; the null check has to
    // follow, since either source may give none.
    if (m_pToolBar != nullptr)
        m_pToolBar->GetButtonImageList(m_pHotButton, pImages);
    if (pImages == nullptr)
        return FALSE;
    CZaraDrawState ds;
    // Tested before the button is touched, so a failure leaves nothing to restore. A success must
    // be matched by EndDraw.
    if (!pImages->PrepareDraw(ds, rectImage.Width(), rectImage.Height()))
        return FALSE;
    // The button draws itself, as its image only, plain and enabled; the
    // look's fill and fading apply as on the bar.
    CZaraToolbarButton& button = *m_pHotButton;
    // This is the toolbar's live button, and m_bLargeIcons is shared by all toolbars, so the
    // values are only borrowed. A return added before they are put back would leave the bar's own
    // button without its text and style, and would skip EndDraw.
    const UINT nStyle = button.m_nStyle;
    const BOOL bText = button.m_bText;
    const BOOL bImage = button.m_bImage;
    const BOOL bTextBelow = button.m_bTextBelow;
    const BOOL bLargeIcons = CZaraToolBar::m_bLargeIcons;
    button.m_nStyle = 0;
    button.m_bText = FALSE;
    button.m_bImage = TRUE;
    button.m_bTextBelow = FALSE;
    CZaraToolBar::m_bLargeIcons = FALSE;
    button.OnDraw(pDC, rectImage, pImages, TRUE, FALSE, FALSE, TRUE, TRUE);
    button.m_nStyle = nStyle;
    button.m_bText = bText;
    button.m_bImage = bImage;
    button.m_bTextBelow = bTextBelow;
    CZaraToolBar::m_bLargeIcons = bLargeIcons;
    pImages->EndDraw(ds);
    return TRUE;
}

// Measures or draws the label, and returns its height so that DrawTip can place the description.
// When a single line is drawn, the width returned is that of the rectangle, not of the text.
CSize CZaraToolTipCtrl::OnDrawLabel(CDC* pDC, CRect rect, BOOL bCalcOnly)
{
    const CString strLabel = ShownText(GetLabel());
    const BOOL bDescription = m_Params.m_bDrawDescription && !m_strDescription.IsEmpty();
    // The bold label is the tooltip font made bold, made for each drawing so
    // that it follows a changed tooltip font.
    CFont fontBold;
    // Bold only sets the label apart from a description; a label on its own keeps the plain
    // tooltip font.
    if (m_Params.m_bBoldLabel && bDescription) {
        LOGFONT lf = {};
        g_globalData.m_fontTooltip.GetLogFont(&lf);
        lf.lfWeight = FW_BOLD;
        fontBold.CreateFontIndirect(&lf);
    }
    // Falls back to the plain font when no bold one was made or its creation failed.
    CFont* pOldFont = pDC->SelectObject(fontBold.GetSafeHandle() != nullptr ? &fontBold : &g_globalData.m_fontTooltip);
    CSize size;
    if (strLabel.Find(L'\n') < 0) {
        if (bCalcOnly) {
            size = pDC->GetTextExtent(strLabel);
        } else {
            UINT nFormat = DT_SINGLELINE | DT_NOCLIP;
            // Centring is allowed only when nothing follows the label. DrawText would otherwise
            // return a height that includes the offset from the top, and DrawTip would put the
            // description or footer too low.
            if (!bDescription && m_strFooter.IsEmpty())
                nFormat |= DT_VCENTER;
            if (m_pHotRibbonElement != nullptr)
                nFormat |= DT_NOPREFIX;
            size.cy = pDC->DrawText(strLabel, rect, nFormat);
            size.cx = rect.Width();
        }
    } else {
        CRect rectText = rect;
        size.cy = pDC->DrawText(strLabel, rectText, DT_NOPREFIX | (bCalcOnly ? DT_CALCRECT : 0));
        size.cx = rectText.Width();
    }
    // The old font has to be back before fontBold goes out of scope, as a font still selected into
    // a DC must not be deleted.
    pDC->SelectObject(pOldFont);
    return size;
}

// Wraps the text to a width and returns the measured size in both modes: OnShow uses it to size
// the window, DrawTip to find where the footer starts.
CSize CZaraToolTipCtrl::OnDrawDescription(CDC* pDC, CRect rect, BOOL bCalcOnly)
{
    if (!m_Params.m_bDrawDescription)
        return CSize(0, 0);
    int nWidth = m_Params.m_nMaxDescrWidth;
    if (GetMaxDescriptionWidth() >= 1 && m_sizeIcon.cx <= 32) {
        nWidth = GetMaxDescriptionWidth();
        // The limit covers icon and text together, so the icon's share comes off: a limit of 300
        // with a 32 wide icon and a margin of 6 leaves 262 for the text.
        if (m_sizeIcon.cx > 0 && m_Params.m_bDrawIcon)
            nWidth -= m_sizeIcon.cx + m_sizeMargin.cx;
    }
    // The limit only applies while the given rectangle is narrower; a wider one is used in full.
    nWidth = std::max(nWidth, rect.Width());
    CFont* pOldFont = pDC->SelectObject(&g_globalData.m_fontTooltip);
    CRect rectText(rect.left, rect.top, rect.left + nWidth, rect.bottom);
    const CString strText = ShownText(m_strDescription);
    const UINT nFormat = DT_WORDBREAK | DT_NOPREFIX | DT_NOCLIP;
    pDC->DrawText(strText, rectText, nFormat | DT_CALCRECT);
    if (!bCalcOnly) {
        // A fresh rectangle, because DT_CALCRECT has already changed rectText to the measured
        // text.
        CRect rectDraw(rect.left, rect.top, rect.left + nWidth, rect.bottom);
        pDC->DrawText(strText, rectDraw, nFormat);
    }
    pDC->SelectObject(pOldFont);
    return rectText.Size();
}

void CZaraToolTipCtrl::OnDrawSeparator(CDC* pDC, int x1, int x2, int y)
{
    // Drawn with the pen selected by DrawTip, so it has the border's colour.
    pDC->MoveTo(x1, y);
    pDC->LineTo(x2, y);
}

CSize CZaraToolTipCtrl::OnDrawFooter(CDC* pDC, CRect rect, BOOL bCalcOnly)
{
    if (m_strFooter.IsEmpty())
        return CSize(0, 0);
    int cxIconPart = 0;
    if (m_Params.m_hIconFooter != nullptr) {
        const int cxIcon = ::GetSystemMetrics(SM_CXSMICON);
        const int cyIcon = ::GetSystemMetrics(SM_CYSMICON);
        // The icon has a margin on both sides: 16 + 2 * 6 = 28 pixels before the text starts.
        cxIconPart = cxIcon + 2 * m_sizeMargin.cx;
        if (!bCalcOnly) {
            // Centres the icon in the row, rounding up: a 21 high row with a 16 high icon gives an
            // offset of 3. In a row lower than the icon it starts at the top instead of above it.
            const int y = rect.top + std::max(0, (int)((rect.Height() - cyIcon) * 0.5 + 0.5));
            ::DrawIconEx(pDC->GetSafeHdc(), rect.left + m_sizeMargin.cx, y, m_Params.m_hIconFooter, cxIcon, cyIcon, 0,
                         nullptr, DI_NORMAL);
        }
        rect.left += cxIconPart;
    }
    CFont* pOldFont = pDC->SelectObject(&g_globalData.m_fontTooltip);
    // Measured without centring: a centred measure counts the offset from the
    // top into the height.
    CRect rectCalc = rect;
    pDC->DrawText(m_strFooter, rectCalc, DT_SINGLELINE | DT_CALCRECT);
    if (bCalcOnly)
        rect.right = rectCalc.right;
    else
        pDC->DrawText(m_strFooter, rect, DT_SINGLELINE | DT_VCENTER);
    // rect.left has already moved past the icon, so the icon part is added back: a 90 wide text
    // after a 28 wide icon part measures 118. When drawing, the result is the full row width.
    const CSize size(rect.right + cxIconPart - rect.left, rectCalc.Height());
    pDC->SelectObject(pOldFont);
    return size;
}

void CZaraToolTipCtrl::DrawTip(CDC* pDC)
{
    CRect rectClient;
    GetClientRect(rectClient);
    CRect rectSystemMargins(0, 0, 0, 0);
    GetMargin(rectSystemMargins);
    CRect rectText = rectClient;
    // Text and icon stay inside both the control's own margins and the tooltip's, while the
    // background and border use the whole client area.
    rectText.DeflateRect(rectSystemMargins.left, rectSystemMargins.top, rectSystemMargins.right,
                         rectSystemMargins.bottom);
    rectText.DeflateRect(m_sizeMargin.cx, m_sizeMargin.cy);

    COLORREF clrLine = m_Params.m_clrBorder != (COLORREF)-1 ? m_Params.m_clrBorder : ::GetSysColor(COLOR_INFOTEXT);
    COLORREF clrText = m_Params.m_clrText != (COLORREF)-1 ? m_Params.m_clrText : ::GetSysColor(COLOR_INFOTEXT);
    // Has to come before the pen is made and the text colour is set, since the visual manager may
    // change both colours.
    OnFillBackground(pDC, rectClient, clrText, clrLine);

    CPen pen(PS_SOLID, 1, clrLine);
    CPen* pOldPen = pDC->SelectObject(&pen);
    OnDrawBorder(pDC, rectClient, clrLine);

    int nIconBottom = 0;
    if (m_sizeIcon != CSize(0, 0) && m_Params.m_bDrawIcon) {
        const CRect rectIcon(rectText.left, rectText.top, rectText.left + m_sizeIcon.cx,
                             rectText.top + m_sizeIcon.cy);
        OnDrawIcon(pDC, rectIcon);
        // The label and description start to the right of the icon, by the same amount OnShow
        // added to the width.
        rectText.left += m_sizeIcon.cx + m_sizeMargin.cx;
        nIconBottom = rectIcon.bottom + m_sizeMargin.cy;
    }

    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    const CSize sizeLabel = OnDrawLabel(pDC, rectText, FALSE);
    // Leaves one and a half margins under the label. With text from 4, a 15 high label and a
    // margin of 4, the description starts at 4 + 15 + 6 = 25 and the separator lies at 23.
    int y = rectText.top + sizeLabel.cy + (3 * m_sizeMargin.cy) / 2;

    if (!m_strDescription.IsEmpty() && m_Params.m_bDrawDescription) {
        const CRect rectDescr(rectText.left, y, rectText.right, rectText.bottom);
        if (m_Params.m_bDrawSeparator)
            OnDrawSeparator(pDC, rectText.left, rectText.right, y - m_sizeMargin.cy / 2);
        y += OnDrawDescription(pDC, rectDescr, FALSE).cy + m_sizeMargin.cy;
    }

    if (!m_strFooter.IsEmpty()) {
        // Keeps the footer clear of an icon taller than the text: an icon from 4 to 36 plus a
        // margin of 4 gives 40, which wins over a text that ended at 25.
        y = std::max(y, nIconBottom);
        const COLORREF clrFooterLine = m_Params.m_clrBorder != (COLORREF)-1
                                           ? m_Params.m_clrBorder
                                           : CZaraVisualManager::GetInstance()->GetSeparatorColor();
        const int nInset = DpiScaleValue(5);
        CZaraDrawManager dm(*pDC);
        dm.DrawLine(rectClient.left + nInset, y, rectClient.right - nInset, y, clrFooterLine);
        // The footer starts from the client rectangle, so it also runs under the icon. It reaches
        // down to the bottom edge, and OnDrawFooter centres its content in that space.
        CRect rectFooter = rectClient;
        rectFooter.DeflateRect(m_sizeMargin.cx, 0);
        rectFooter.top = y;
        OnDrawFooter(pDC, rectFooter, FALSE);
    }
    // The pen is a local object and must leave the DC before it is destroyed.
    pDC->SelectObject(pOldPen);
}
