#pragma once
// A page's header static; its colours are the default ones.

#include <afxwin.h>

class CStaticHeader : public CStatic {
    DECLARE_DYNAMIC(CStaticHeader)
public:
    CStaticHeader() = default;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
