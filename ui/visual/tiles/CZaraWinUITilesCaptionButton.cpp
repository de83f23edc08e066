/*
 * Measures a caption button and draws it with the same margins. GetSize works out the room needed
 * and stores the two text heights; OnDraw centres the text with them, so GetSize has to run after
 * a text or format change and before drawing. Both go through GetImageSize, which keeps measured
 * and drawn image sizes alike.
 */
#include "CZaraWinUITilesCaptionButton.h"

#include <algorithm>

#include "CZaraGraphicsManager.h"
#include "CZaraWinUITiles.h"

IMPLEMENT_DYNCREATE(CZaraWinUITilesCaptionButton, CZaraWinUIBaseObject)

namespace {

BOOL IsButtonSizeEmpty(const CZaraSize& size) { return size.cx == 0.0 || size.cy == 0.0; }

CZaraSize MeasureButtonText(CZaraGraphicsManager* pGM, const CString& str, const CZaraTextFormat& format)
{
    if (str.IsEmpty())
        return CZaraSize();
    return pGM->GetTextSize(str, format, format.IsWordWrap() ? 32676.0 : 0.0);
}

}  // namespace

CZaraWinUITilesCaptionButton::CZaraWinUITilesCaptionButton(UINT nCommandID)
    : m_nCommandID(nCommandID), m_dblNameHeight(0.0), m_dblTextHeight(0.0)
{
}

CZaraSize CZaraWinUITilesCaptionButton::GetImageSize(CZaraGraphicsManager* pGM, BOOL* pbScaled) const
{
    if (pbScaled != NULL)
        *pbScaled = FALSE;
    CZaraSize size = m_image.IsEmpty() ? CZaraSize() : pGM->GetImageSize(m_image);
    const double dblScale = m_pOwner != NULL ? m_pOwner->GetImageScale() : 1.0;
    // Scaling only enlarges: at 1.5 a 16 x 16 image becomes 24 x 24 and the flag turns TRUE, while
    // factors up to 1.0 leave the size and flag alone.
    if (!IsButtonSizeEmpty(size) && dblScale > 1.0) {
        size = CZaraSize(size.cx * dblScale, size.cy * dblScale);
        if (pbScaled != NULL)
            *pbScaled = TRUE;
    }
    return size;
}

CZaraSize CZaraWinUITilesCaptionButton::GetSize(CZaraGraphicsManager* pGM)
{
    if (m_pOwner == NULL)
        return CZaraSize();
    const double hm = m_pOwner->GetHorzMargin();
    const double vm = m_pOwner->GetVertMargin();
    const CZaraSize i = GetImageSize(pGM);
    CZaraSize n = MeasureButtonText(pGM, m_strName, m_pOwner->GetCaptionButtonFormat());
    CZaraSize d = MeasureButtonText(pGM, m_strDescriptionText, m_pOwner->GetTileNameFormat());
    // The gap of a quarter margin counts only between two lines. With vm 8, a 60 x 16 name and a
    // 90 x 12 description give width 90 and text height 16 + 14 = 30.
    if (!IsButtonSizeEmpty(n) && !IsButtonSizeEmpty(d)) {
        d.cy += vm / 4.0;
        n.cx = std::max(n.cx, d.cx);
    }
    m_dblNameHeight = n.cy;
    m_dblTextHeight = n.cy + d.cy;
    if (IsButtonSizeEmpty(i)) {
        if (IsButtonSizeEmpty(n))
            return CZaraSize();
        return CZaraSize(n.cx + hm, m_dblTextHeight + vm);
    }
    // A description without a name gets no room here, and OnDraw skips it too.
    if (IsButtonSizeEmpty(n))
        return CZaraSize(i.cx + 1.5 * hm, i.cy + 1.5 * vm);
    // With a 32 x 32 image, hm 10, vm 8 and that text, this is 147 x 48.
    return CZaraSize(i.cx + 2.5 * hm + n.cx, 2.0 * vm + std::max(m_dblTextHeight, i.cy));
}

void CZaraWinUITilesCaptionButton::OnDraw(CZaraWinUITiles* pOwner, CZaraGraphicsManager* pGM, BOOL bPressed,
                                          BOOL bHot)
{
    if (pOwner == NULL)
        return;
    const double hm = pOwner->GetHorzMargin();
    const double vm = pOwner->GetVertMargin();
    CZaraRect r(m_rect);
    r.DeflateRect(CZaraSize(hm / 2.0, vm / 2.0));
    // Copied before the image moves r.left, so the focus frame takes in image and text.
    const CZaraRect rectFocus(r);

    BOOL bScaled = FALSE;
    const CZaraSize sizeImage = GetImageSize(pGM, &bScaled);
    if (!IsButtonSizeEmpty(sizeImage)) {
        pGM->DrawImage(m_image, CZaraPoint(r.left + hm / 2.0, r.top + vm / 2.0), bScaled ? sizeImage : CZaraSize(),
                       1.0, 1);
        r.left += hm + sizeImage.cx;
    }
    if (!m_strName.IsEmpty()) {
        const CZaraBrush brText(GetCaptionTextColor(bPressed || bHot), 1.0);
        const double c = r.CenterPoint().y;
        CZaraRect rectName(r.left, c - m_dblTextHeight / 2.0, r.right, c + m_dblTextHeight / 2.0);
        if (!m_strDescriptionText.IsEmpty()) {
            // With the centre at 24 and heights 16 and 30, the name runs from 9 to 26 and the
            // description starts at 26.
            rectName.bottom = c - m_dblTextHeight / 2.0 + m_dblNameHeight + 1.0;
            const CZaraRect rectDescr(r.left, rectName.bottom, r.right, r.bottom);
            pGM->DrawText(m_strDescriptionText, rectDescr, pOwner->GetTileNameFormat(), brText);
        }
        pGM->DrawText(m_strName, rectName, pOwner->GetCaptionButtonFormat(), brText);
    }
    DrawFocusFrame(pGM, rectFocus, 1.0);
}
