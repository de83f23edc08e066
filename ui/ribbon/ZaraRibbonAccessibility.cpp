/*
 * Answers screen readers' questions about containers whose children are numbered from 1, with
 * CHILDID_SELF for the container itself. Child n stands for array index n - 1, so hit testing,
 * default actions and focus events agree only while callers pass the same list of elements in the
 * same order. S_FALSE says there is no answer, and E_INVALIDARG rejects a child that cannot exist.
 */
#include "ZaraRibbonAccessibility.h"

#include "CZaraBaseRibbonElement.h"
#include "CZaraGlobalData.h"

namespace zara {
namespace ribbon {

HRESULT NavigateAmongChildren(long navDir, long nStart, long nCount, VARIANT* pvarEndUpAt)
{
    const bool bSelf = nStart == CHILDID_SELF;
    long nTarget = 0;
    switch (navDir) {
    case NAVDIR_LEFT:
    case NAVDIR_PREVIOUS:
        if (bSelf)
            return S_FALSE;
        nTarget = nStart - 1;
        break;
    case NAVDIR_RIGHT:
    case NAVDIR_NEXT:
        if (bSelf)
            return S_FALSE;
        nTarget = nStart + 1;
        break;
    case NAVDIR_FIRSTCHILD:
    case NAVDIR_LASTCHILD:
        if (!bSelf)
            return S_FALSE;
        nTarget = navDir == NAVDIR_FIRSTCHILD ? 1 : nCount;
        break;
    default:
        return S_FALSE;
    }
    // One range check serves every direction. With nCount 0 the first child is 1 > 0 and the last
    // is 0 < 1, so an empty container gives S_FALSE both ways. The result is written only on
    // success.
    if (nTarget < 1 || nTarget > nCount)
        return S_FALSE;
    pvarEndUpAt->vt = VT_I4;
    pvarEndUpAt->lVal = nTarget;
    return S_OK;
}

HRESULT AnswerLocation(const CRect& rect, long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight)
{
    *pxLeft = rect.left;
    *pyTop = rect.top;
    *pcxWidth = rect.Width();
    *pcyHeight = rect.Height();
    return S_OK;
}

HRESULT WindowDispatch(CWnd* pWnd, IDispatch** ppdisp)
{
    *ppdisp = nullptr;
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return S_FALSE;
    return ::AccessibleObjectFromWindow(pWnd->GetSafeHwnd(), (DWORD)OBJID_CLIENT, IID_IDispatch, (void**)ppdisp) ==
                   S_OK
               ? S_OK
               : S_FALSE;
}

HRESULT DoDefaultActionAmong(const CZaraRibbonElementArray& arElements, const VARIANT& varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    if (varChild.lVal == CHILDID_SELF)
        return S_FALSE;
    if (varChild.lVal < 1 || varChild.lVal > arElements.GetSize())
        return E_INVALIDARG;
    arElements[varChild.lVal - 1]->OnAccDefaultAction();
    return S_OK;
}

void FillValueData(CZaraAccessibilityData& data, int nRole, int nValue)
{
    data.m_nRole = nRole;
    data.m_strDefaultAction.Empty();
    data.m_dwState = 0;
    data.m_strValue.Format(L"%d", nValue);
}

long ChildAtPoint(const CZaraRibbonElementArray& arElements, CPoint point)
{
    // Where rectangles overlap, the lower index wins. PtInRect leaves out the right and bottom
    // edges, so a point on a shared border belongs to the next element.
    for (INT_PTR i = 0; i < arElements.GetSize(); ++i)
        if (arElements[i]->GetRect().PtInRect(point))
            return (long)i + 1;
    return 0;
}

void NotifyKeyboardFocus(CWnd* pWnd, const CZaraRibbonElementArray& arVisible, const CZaraBaseRibbonElement* pElem)
{
    if (!g_globalData.m_bEnableAccessibility || pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    for (INT_PTR i = 0; i < arVisible.GetSize(); ++i)
        if (arVisible[i] == pElem)
            g_globalData.NotifyWinEvent(EVENT_OBJECT_FOCUS, pWnd->GetSafeHwnd(), OBJID_CLIENT, (LONG)i + 1);
}

}  // namespace ribbon
}  // namespace zara
