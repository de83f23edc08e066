#pragma once
// Answers that the ribbon's accessible containers (categories, panels)
// share.

#include "afxwin.h"

#include <afxtempl.h>
#include <oleacc.h>

class CZaraAccessibilityData;
class CZaraBaseRibbonElement;
typedef CArray<CZaraBaseRibbonElement*, CZaraBaseRibbonElement*> CZaraRibbonElementArray;

namespace zara {
namespace ribbon {

// From child n (1-based) to its neighbour, or from the container to its
// first or last child; S_FALSE (and an empty result) leaving the range or
// for any other direction.
HRESULT NavigateAmongChildren(long navDir, long nStart, long nCount, VARIANT* pvarEndUpAt);

// The rectangle (screen coordinates) as left, top, width and height; S_OK.
HRESULT AnswerLocation(const CRect& rect, long* pxLeft, long* pyTop, long* pcxWidth, long* pcyHeight);

// With accessibility on, tells screen readers that the keyboard moved to
// the element: its 1-based place among the visible elements of the popup
// window.
void NotifyKeyboardFocus(CWnd* pWnd, const CZaraRibbonElementArray& arVisible, const CZaraBaseRibbonElement* pElem);

// The default action of the child-th (1-based) of the elements:
// E_INVALIDARG for a child out of range or not an integer, S_FALSE for the
// container itself.
HRESULT DoDefaultActionAmong(const CZaraRibbonElementArray& arElements, const VARIANT& varChild);

// The 1-based number of the first element holding the point; 0 for none.
long ChildAtPoint(const CZaraRibbonElementArray& arElements, CPoint point);

// A value element (slider, progress bar): its role, no default action, no
// state, and the value as a number.
void FillValueData(CZaraAccessibilityData& data, int nRole, int nValue);

// The window's accessible object, with a reference for the caller;
// S_FALSE without one.
HRESULT WindowDispatch(CWnd* pWnd, IDispatch** ppdisp);

}  // namespace ribbon
}  // namespace zara
