/*
 * Measures and paints a large outlook button, with its label under the image in a vertical pane or
 * beside it in a horizontal one. OnCalculateSize must run before OnDraw, because it records in
 * m_bIsWholeText whether the label fits, and OnDraw picks centred or shortened text from that.
 * AttachToParent stores the pane, from which OnDraw takes the background kind, the text colour and
 * a chance to draw the image differently. Both methods place things around m_sizeImage, so it has
 * to hold the real image size by then.
 */
#include "CZaraOutlookButton.h"

#include <algorithm>

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraOutlookBarPane.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManager.h"

IMPLEMENT_SERIAL(CZaraOutlookButton, CZaraToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

// Gap between a button's edge and its image, and below the image.
const int kImageMargin = 5;
// Used only under the image; beside it the label keeps 2 * kImageMargin, or 10 pixels, away.
const int kLabelGap = 2;

}  // namespace

CZaraOutlookButton::CZaraOutlookButton() : m_pWndParentBar(nullptr), m_sizeImage(0, 0), m_bIsWholeText(TRUE) {}

CZaraOutlookButton::~CZaraOutlookButton() = default;

// A null toolbar is refused; classes derived from the pane are accepted.
BOOL CZaraOutlookButton::CanBeDropped(CZaraToolBar* pToolbar)
{
    return pToolbar != nullptr && pToolbar->IsKindOf(RUNTIME_CLASS(CZaraOutlookBarPane));
}

void CZaraOutlookButton::AttachToParent(CWnd* pWndParent)
{
    CZaraToolbarButton::AttachToParent(pWndParent);
    // The result is null when the parent is not an outlook pane, so users of this pointer must
    // test it.
    m_pWndParentBar = DYNAMIC_DOWNCAST(CZaraOutlookBarPane, pWndParent);
}

SIZE CZaraOutlookButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    if (!bHorz) {
        const int cxSpaces = pDC->GetTextExtent(L"   ").cx;
        // The label wraps three spaces short of the full width. DT_CALCRECT widens the rectangle
        // when a single word is longer than that: with a width of 100 and spaces of 12 the limit
        // is 88, a word of 95 still counts as whole, and one of 120 does not, so OnDraw shortens
        // it.
        CRect rectText(0, 0, sizeDefault.cx - cxSpaces, 1);
        int cyText = 0;
        if (m_bText)
            cyText = pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK);
        m_bIsWholeText = rectText.Width() <= sizeDefault.cx;
        // Never narrower than the image plus 4, which is the frame OnDraw puts 2 pixels outside
        // the image on both sides.
        const int cx = std::max<int>(std::min<int>(sizeDefault.cx, rectText.Width()), m_sizeImage.cx + 4);
        return CSize(cx, sizeDefault.cy + cyText + 10);
    }
    // Beside the image: the label is measured from one pixel wide, and
    // widened while it measures less than a line yet stays taller than the
    // button.
    CRect rectText(0, 0, 0, sizeDefault.cy);
    int cyText = 0;
    if (m_bText) {
        const CSize sizeLine = pDC->GetTextExtent(m_strText);
        // A label that measures no height at all could widen for ever; past
        // its width on one line no widening changes it.
        int nWidened = 0;
        // The first measurement already stretches to the longest word and normally returns at
        // least one line of height, so the loop usually ends after one pass.
        do {
            ++rectText.right;
            cyText = pDC->DrawText(m_strText, rectText, DT_CALCRECT | DT_WORDBREAK);
        } while (cyText < sizeLine.cy && rectText.Height() > sizeDefault.cy && ++nWidened <= sizeLine.cx);
    }
    m_bIsWholeText = TRUE;
    // The height is capped by the default but not below the image: with a default of 40 and an
    // image of 32, a label of 48 gives 40 and one of 16 gives 32.
    return CSize(sizeDefault.cx + rectText.Width() + 10,
                 std::max<int>(std::min<int>(sizeDefault.cy, cyText), m_sizeImage.cy));
}

void CZaraOutlookButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz,
                                BOOL bCustomizeMode, BOOL bHighlight, BOOL /*bDrawBorder*/,
                                BOOL /*bGrayDisabledButtons*/)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bPressed = (m_nStyle & TBBS_PRESSED) != 0;
    const BOOL bChecked = (m_nStyle & TBBS_CHECKED) != 0;
    const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
    // Only the image moves by this pixel; the frame and the label stay where they are.
    const CSize sizeShift = !bCustomizeMode && bHighlight && bPressed ? CSize(1, 1) : CSize(0, 0);
    const BOOL bHighColor = m_pWndParentBar != nullptr && m_pWndParentBar->IsHighColor();
    const BOOL bBackImage = m_pWndParentBar != nullptr && m_pWndParentBar->HasBackImage();

    CRect rectInner = rect;
    CRect rectText = rect;
    const CSize sizeExtra = m_bHasExtraSize ? pLook->GetButtonExtraBorder() : CSize(0, 0);
    const BOOL bExtra = sizeExtra != CSize(0, 0);
    if (bExtra) {
        // The extra border is taken off the inner rectangle on both sides, while the label gives
        // way only on the side facing the image.
        rectInner.DeflateRect(sizeExtra.cx / 2 + 1, sizeExtra.cy / 2 + 1);
        if (bHorz)
            rectText.left += sizeExtra.cx;
        else
            rectText.top += sizeExtra.cy;
    }
    rectText.top += kImageMargin;
    CRect rectFrame = rectInner;

    const int iImage = m_bUserButton ? m_iUserImage : m_iImage;
    if (pImages != nullptr && iImage >= 0) {
        const CSize sizeImage = m_sizeImage;
        CPoint ptImage;
        if (!bHorz) {
            // In a button 100 wide at the origin with no extra border, an image of 32 by 32 lands
            // at 34, 5 and its label starts at 5 + 32 + 2 = 39.
            ptImage = CPoint(rectInner.left + (rectInner.Width() - sizeImage.cx) / 2, rectInner.top + kImageMargin);
            rectText.top = ptImage.y + sizeImage.cy + kLabelGap;
        } else {
            ptImage = CPoint(rectInner.left + kImageMargin, rectInner.top + (rectInner.Height() - sizeImage.cy) / 2);
            rectText.left = ptImage.x + sizeImage.cx + 2 * kImageMargin;
            // The label is measured on a copy, since DT_CALCRECT changes the rectangle, and then
            // centred: 16 high in a button of 40 it runs from 12 to 28.
            CRect rectCalc = rectText;
            const int cyText = pDC->DrawText(m_strText, rectCalc, DT_CALCRECT | DT_WORDBREAK);
            rectText.top = rectInner.top + (rectInner.Height() - cyText) / 2;
            rectText.bottom = rectText.top + cyText;
        }
        // From here the frame surrounds the image only; a button without an image keeps its whole
        // inner rectangle as the frame.
        rectFrame = CRect(ptImage, sizeImage);
        rectFrame.InflateRect(2, 2);
        // Over a textured background only the highlight is laid on, as filling the interior would
        // cover the texture.
        if (bHighColor) {
            if (bHighlight && !bCustomizeMode) {
                CZaraDrawManager dm(*pDC);
                dm.HighlightRect(rectFrame, 85);
            }
        } else {
            if (bExtra)
                rectFrame.InflateRect(sizeExtra.cx / 2 - 1, sizeExtra.cy / 2 - 1);
            FillInterior(pDC, rectFrame, bHighlight);
        }
        // Moved after the frame was derived from it, so the pressed image shifts inside a fixed
        // frame.
        ptImage += sizeShift;
        if (m_pWndParentBar == nullptr ||
            !m_pWndParentBar->OnDrawButtonImage(pDC, this, pImages, iImage, CRect(ptImage, sizeImage)))
            pImages->Draw(pDC, ptImage.x, ptImage.y, iImage, FALSE, bDisabled);
    } else if (bHighColor && bHighlight && !bCustomizeMode) {
        CZaraDrawManager dm(*pDC);
        dm.HighlightRect(rectInner, 85);
    }

    if (!bCustomizeMode && (bHighlight || bPressed || bChecked)) {
        const CZaraVisualManager::ButtonState state = (bPressed && bHighlight) || bChecked
                                                          ? CZaraVisualManager::BtnStatePressed
                                                          : CZaraVisualManager::BtnStateHighlighted;
        pLook->OnDrawButtonBorder(pDC, this, rectFrame, state);
    }

    if (!m_bText || m_strText.IsEmpty())
        return;
    // Highlight is tested first here, unlike for the border, so a checked button under the mouse
    // has highlighted text inside a pressed border.
    const CZaraVisualManager::ButtonState state = bHighlight ? CZaraVisualManager::BtnStateHighlighted
                                                  : (bPressed || bChecked) ? CZaraVisualManager::BtnStatePressed
                                                                            : CZaraVisualManager::BtnStateRegular;
    // -1 stands for no colour chosen yet. The pane's own colour may also be -1, and a disabled
    // button without a back image stays at -1; both then take the fallback below.
    COLORREF clrText = static_cast<COLORREF>(-1);
    if (bDisabled)
        clrText = bBackImage ? g_globalData.m_clrGrayedText : static_cast<COLORREF>(-1);
    else if (m_pWndParentBar != nullptr)
        clrText = m_pWndParentBar->GetTextColor();
    if (clrText == static_cast<COLORREF>(-1))
        clrText = bBackImage ? g_globalData.m_clrWindowText : pLook->GetToolbarButtonTextColor(this, state);
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    if (m_bIsWholeText) {
        pDC->DrawText(m_strText, rectText, DT_CENTER | DT_WORDBREAK);
    } else {
        CString strText = m_strText;
        pDC->DrawText(strText, rectText, DT_WORDBREAK | DT_END_ELLIPSIS);
    }
    // The device context belongs to the caller, so its text colour is put back.
    pDC->SetTextColor(clrOld);
}
