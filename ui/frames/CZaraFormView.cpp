/*
 * Builds a form view from a dialog template, by id or by name, and reports its scroll position.
 */
#include "CZaraFormView.h"

IMPLEMENT_DYNAMIC(CZaraFormView, CFormView)

CZaraFormView::CZaraFormView(UINT nIDTemplate) : CFormView(nIDTemplate) {}

CZaraFormView::CZaraFormView(LPCTSTR lpszTemplateName) : CFormView(lpszTemplateName) {}

CPoint CZaraFormView::GetScrollBarPositions() const
{
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}
