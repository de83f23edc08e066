#pragma once
// The soft drop shadow that dialogs and floating mini frames keep beside
// them. The shadow windows are the frames library's; it registers the maker
// at start-up. Until then, or in a program without the frames library, no
// shadow is made and the owners go without one.

#include <afxwin.h>

namespace zara {

class IWindowShadow {
public:
    virtual ~IWindowShadow() {}
    // Builds the shadow's windows (hidden): size (0, 0) for the owner's
    // border thickness, opacities in percent (-1 for the defaults), factors
    // 0 for the defaults. FALSE when a window could not be made.
    virtual BOOL Create(const CSize& size, int nMinOpacity, int nMaxOpacity, double dblSmooth,
                        double dblDarkRatio) = 0;
    // (COLORREF)-1: the look's shadow colour.
    virtual void SetColor(COLORREF clr) = 0;
    // Wants or stops wanting the shadow.
    virtual void Show(BOOL bShow) = 0;
    // Places and shows the shadow windows, or hides them.
    virtual void UpdateVisibility(BOOL bShow) = 0;
    // Follows the owner after a move or a resize.
    virtual void UpdatePosition() = 0;
};

// Makes an uncreated shadow for a top-level window; the caller owns it.
typedef IWindowShadow* (*PFNNEWWINDOWSHADOW)(CWnd* pOwner, BOOL bCanResize);

// Answers the maker registered before.
PFNNEWWINDOWSHADOW SetWindowShadowMaker(PFNNEWWINDOWSHADOW pfn);
// Null without a registered maker.
IWindowShadow* NewWindowShadow(CWnd* pOwner, BOOL bCanResize);

}  // namespace zara
