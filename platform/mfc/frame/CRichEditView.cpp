/*
 * Makes a view out of a rich edit control, loading the control's library first and giving up the
 * window if that fails.
 */
#include "CRichEditView.h"

#include "CRichEditCtrl.h"

IMPLEMENT_DYNCREATE(CRichEditView, CCtrlView)

CRichEditView::CRichEditView()
    : CCtrlView(RICHEDIT_CLASSW, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL |
                                     ES_MULTILINE | ES_NOHIDESEL)
{
}

CRichEditView::~CRichEditView() = default;

BOOL CRichEditView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!AfxInitRichEdit2())
        return FALSE;
    return CCtrlView::PreCreateWindow(cs);
}
