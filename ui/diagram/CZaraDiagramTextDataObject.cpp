/*
 * Holds a text with its brush, format and last measured size, and measures or draws it through a
 * graphics manager given by the caller. CalcTextSize only returns a size; the item stores it with
 * SetTextSize and lays itself out from it. Setters that take a redraw flag report to the owner, if
 * there is one, while the plain CString overload changes the text silently. A format without a
 * font family is filled with the default before it is used.
 */
#include "CZaraDiagramTextDataObject.h"

#include "CZaraBaseVisualObject.h"
#include "CZaraGlobalData.h"
#include "CZaraGraphicsManager.h"

IMPLEMENT_DYNCREATE(CZaraDiagramTextDataObject, CZaraVisualDataObject)

namespace {

const double kWrapMargin = 4.0;

}  // namespace

CZaraDiagramTextDataObject::CZaraDiagramTextDataObject() : CZaraDiagramTextDataObject(NULL, CZaraColor(RGB(0, 0, 0), 1.0))
{
}

CZaraDiagramTextDataObject::CZaraDiagramTextDataObject(LPCTSTR lpszText, const CZaraColor& color)
    : CZaraVisualDataObject(0.0)
{
    SetText(lpszText, color, FALSE);
}

CZaraDiagramTextDataObject::CZaraDiagramTextDataObject(LPCTSTR lpszText, const CZaraBrush& brush)
    : CZaraVisualDataObject(0.0)
{
    SetText(lpszText, brush, FALSE);
}

CZaraDiagramTextDataObject::CZaraDiagramTextDataObject(const CZaraDiagramTextDataObject& src)
    : CZaraVisualDataObject(src.m_dblValue),
      m_strText(src.m_strText),
      m_brText(src.m_brText),
      m_textFormat(src.m_textFormat),
      m_szText(src.m_szText)
{
    // The copy reports to the same owner as its source, so a setter that marks dirty reaches that
    // item from the copy too.
    m_pOwner = src.m_pOwner;
}

CZaraDiagramTextDataObject::~CZaraDiagramTextDataObject() {}

// The caller owns the new object.
CZaraVisualDataObject* CZaraDiagramTextDataObject::CreateCopy() const { return new CZaraDiagramTextDataObject(*this); }

void CZaraDiagramTextDataObject::CopyFrom(const CZaraVisualDataObject& src)
{
    CZaraVisualDataObject::CopyFrom(src);
    const CZaraDiagramTextDataObject* pSrc = DYNAMIC_DOWNCAST(CZaraDiagramTextDataObject, const_cast<CZaraVisualDataObject*>(&src));
    if (pSrc == NULL || pSrc == this)
        return;
    m_strText = pSrc->m_strText;
    m_brText = pSrc->m_brText;
    m_textFormat = pSrc->m_textFormat;
    m_szText = pSrc->m_szText;
}

void CZaraDiagramTextDataObject::MarkOwnerDirty(BOOL bRedraw)
{
    if (m_pOwner == NULL)
        return;
    // Marks without repainting, so that a caller changing several texts can ask for a single
    // redraw at the end.
    m_pOwner->SetDirty(TRUE, FALSE);
    if (bRedraw)
        m_pOwner->Redraw();
}

void CZaraDiagramTextDataObject::SetText(LPCTSTR lpszText, BOOL bRedraw)
{
    m_strText = lpszText != NULL ? lpszText : _T("");
    MarkOwnerDirty(bRedraw);
}

void CZaraDiagramTextDataObject::SetText(LPCTSTR lpszText, const CZaraColor& color, BOOL bRedraw)
{
    SetText(lpszText, CZaraBrush(color, 1.0), bRedraw);
}

void CZaraDiagramTextDataObject::SetText(LPCTSTR lpszText, const CZaraBrush& brush, BOOL bRedraw)
{
    m_strText = lpszText != NULL ? lpszText : _T("");
    m_brText = brush;
    EnsureDefaultTextFormat();
    MarkOwnerDirty(bRedraw);
}

BOOL CZaraDiagramTextDataObject::SetText(const CString& strText)
{
    m_strText = strText;
    return TRUE;
}

// Accepts any text; a derived class can override it to refuse some.
BOOL CZaraDiagramTextDataObject::ValidateText(const CString&) { return TRUE; }

void CZaraDiagramTextDataObject::SetTextFormat(const CZaraTextFormat& textFormat)
{
    // The stored size still belongs to the old format until the owner measures again, which is why
    // it is marked dirty.
    m_textFormat = textFormat;
    if (m_pOwner != NULL)
        m_pOwner->SetDirty(TRUE, FALSE);
}

void CZaraDiagramTextDataObject::CreateDefaultTextFormat(CZaraTextFormat& textFormat)
{
    // Zeroed first, so that a failed font query leaves defined values to build the format from.
    LOGFONT lf = {};
    ::GetObjectW(g_globalData.m_fontRegular.GetSafeHandle(), sizeof(lf), &lf);
    textFormat.CreateFromLogFont(lf);
    textFormat.SetTextAlignment(2);
    textFormat.SetTextVerticalAlignment(2);
}

void CZaraDiagramTextDataObject::EnsureDefaultTextFormat()
{
    // An empty family name stands for a format not yet set. One that names a family is left as it
    // is, alignment included.
    if (m_textFormat.GetFontFamily().IsEmpty())
        CreateDefaultTextFormat(m_textFormat);
}

CZaraSize CZaraDiagramTextDataObject::CalcTextSize(CZaraGraphicsManager* pGM, CZaraBaseVisualObject* pOwner)
{
    if (pGM == NULL)
        return CZaraSize();
    EnsureDefaultTextFormat();
    double dblWidth = 0.0;
    if (m_textFormat.IsWordWrap()) {
        // The limit follows the owner's current width less a scaled margin: 200 wide at scale 2
        // gives 200 - 8 = 192. Without an owner it stays 0 and the text is measured as one line.
        if (pOwner != NULL)
            dblWidth = pOwner->GetRect().Width() - kWrapMargin * pOwner->GetScaleRatio().cx;
        if (dblWidth <= 0.0) {
            // Too narrow to wrap in: one line.
            CZaraTextFormat format(m_textFormat);
            // Changed on a copy, so the text wraps again once the owner is wide enough.
            format.SetWordWrap(FALSE);
            return pGM->GetTextSize(m_strText, format, 0.0);
        }
    }
    return pGM->GetTextSize(m_strText, m_textFormat, dblWidth);
}

void CZaraDiagramTextDataObject::OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rect, const CZaraRect&)
{
    if (pGM == NULL || rect.Width() == 0.0 || rect.Height() == 0.0 || m_strText.IsEmpty())
        return;
    EnsureDefaultTextFormat();
    // The alignment changes below are for this draw only, so they too are made on a copy. A
    // centred text 80 wide in a rectangle 50 wide would lose both its ends; alignment 0 keeps its
    // beginning in view. Height is looked at only when the width fits.
    CZaraTextFormat format(m_textFormat);
    const CZaraSize size = pGM->GetTextSize(m_strText, format, rect.Width());
    // A text that does not fit starts where it can be read.
    if (rect.Width() < size.cx)
        format.SetTextAlignment(0);
    else if (rect.Height() < size.cy)
        format.SetTextVerticalAlignment(0);
    // Keeps a text larger than its rectangle from running into the neighbouring row.
    format.SetClipText(TRUE);
    pGM->DrawText(m_strText, rect, format, m_brText);
}
