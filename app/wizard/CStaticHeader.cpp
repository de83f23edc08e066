/*
 * Hands colour requests straight to the base static, which picks the brush and text colours.
 */
#include "CStaticHeader.h"

IMPLEMENT_DYNAMIC(CStaticHeader, CStatic)

BEGIN_MESSAGE_MAP(CStaticHeader, CStatic)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

HBRUSH CStaticHeader::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return CStatic::OnCtlColor(pDC, pWnd, nCtlColor);
}
