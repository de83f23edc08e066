#pragma once
// The library's form view: a view made from a dialog template. A controls
// layout over it works from the scrolled content's origin.

#include <afxext.h>

class CZaraFormView : public CFormView {
    DECLARE_DYNAMIC(CZaraFormView)
public:
    explicit CZaraFormView(UINT nIDTemplate);
    explicit CZaraFormView(LPCTSTR lpszTemplateName);

    // Where its scroll bars stand (pixels).
    CPoint GetScrollBarPositions() const;
};
