/*
 * Answers what toolbars and popup menus ask of their frame, through a table of function pointers.
 * AddFrameWndToolbarHooks saves the table it is given in s_previous and then puts the functions
 * here into it. Most of them run a generic lambda through WithOwnFrame, which finds the frame's
 * class by run-time type. When it finds none, the call goes on to the saved entry, or gets a
 * default answer where that entry is null.
 */
#include "ZaraFrameWndToolbarHooks.h"

#include "CZaraFrameWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraOleDocIPFrameWnd.h"
#include "CZaraOleIPFrameWnd.h"

namespace {

// What was registered before, for frames that are not ours.
zara::ToolbarFrameTable s_previous;

// Runs f on the library's SDI, MDI or OLE in-place frame; FALSE: pFrame is
// none of them.
template <class F>
BOOL WithOwnFrame(CWnd* pFrame, F f)
{
    // Each cast gives a different pointer type, so f has to be a generic lambda whose body
    // compiles for all four classes. A null pFrame matches no cast and ends in FALSE.
    if (CZaraFrameWnd* pSdi = DYNAMIC_DOWNCAST(CZaraFrameWnd, pFrame)) {
        f(pSdi);
        return TRUE;
    }
    if (CZaraMDIFrameWnd* pMdi = DYNAMIC_DOWNCAST(CZaraMDIFrameWnd, pFrame)) {
        f(pMdi);
        return TRUE;
    }
    if (CZaraOleDocIPFrameWnd* pDocIP = DYNAMIC_DOWNCAST(CZaraOleDocIPFrameWnd, pFrame)) {
        f(pDocIP);
        return TRUE;
    }
    if (CZaraOleIPFrameWnd* pIP = DYNAMIC_DOWNCAST(CZaraOleIPFrameWnd, pFrame)) {
        f(pIP);
        return TRUE;
    }
    return FALSE;
}

BOOL ShowPopupMenu(CWnd* pFrame, CZaraPopupMenu* pMenu)
{
    BOOL bResult = FALSE;
    // WithOwnFrame only tells whether the frame is one of the library's; its answer arrives in
    // bResult. A FALSE from such a frame is therefore final and does not reach the previous entry.
    if (WithOwnFrame(pFrame, [&](auto* pOwn) { bResult = pOwn->ShowPopupMenu(pMenu); }))
        return bResult;
    // With no previous entry the popup is allowed, whereas the tooltip and image questions below
    // answer FALSE in that case.
    return s_previous.pfnShowPopupMenu == nullptr || s_previous.pfnShowPopupMenu(pFrame, pMenu);
}

void OnClosePopupMenu(CWnd* pFrame, CZaraPopupMenu* pMenu)
{
    if (!WithOwnFrame(pFrame, [&](auto* pOwn) { pOwn->OnClosePopupMenu(pMenu); }) &&
        s_previous.pfnOnClosePopupMenu != nullptr)
        s_previous.pfnOnClosePopupMenu(pFrame, pMenu);
}

BOOL OnMenuButtonToolHitTest(CWnd* pFrame, CZaraToolbarButton* pButton, TOOLINFO* pTI)
{
    BOOL bResult = FALSE;
    if (WithOwnFrame(pFrame, [&](auto* pOwn) { bResult = pOwn->GetMenuButtonToolInfo(pButton, pTI); }))
        return bResult;
    return s_previous.pfnOnMenuButtonToolHitTest != nullptr &&
           s_previous.pfnOnMenuButtonToolHitTest(pFrame, pButton, pTI);
}

BOOL GetToolbarButtonToolTipText(CWnd* pFrame, CZaraToolbarButton* pButton, CString& strText)
{
    BOOL bResult = FALSE;
    if (WithOwnFrame(pFrame, [&](auto* pOwn) { bResult = pOwn->GetToolTipTextForButton(pButton, strText); }))
        return bResult;
    return s_previous.pfnGetToolbarButtonToolTipText != nullptr &&
           s_previous.pfnGetToolbarButtonToolTipText(pFrame, pButton, strText);
}

BOOL OnDrawMenuImage(CWnd* pFrame, CDC* pDC, CZaraToolbarMenuButton* pItem, const CRect& rectImage)
{
    BOOL bResult = FALSE;
    if (WithOwnFrame(pFrame, [&](auto* pOwn) { bResult = pOwn->DrawMenuItemImage(pDC, pItem, rectImage); }))
        return bResult;
    return s_previous.pfnOnDrawMenuImage != nullptr && s_previous.pfnOnDrawMenuImage(pFrame, pDC, pItem, rectImage);
}

void OnDrawMenuSideStrip(CWnd* pFrame, CDC* pDC, CZaraPopupMenu* pMenu, CRect rectStrip)
{
    if (!WithOwnFrame(pFrame, [&](auto* pOwn) { pOwn->OnDrawMenuSideStrip(pDC, pMenu, rectStrip); }) &&
        s_previous.pfnOnDrawMenuSideStrip != nullptr)
        s_previous.pfnOnDrawMenuSideStrip(pFrame, pDC, pMenu, rectStrip);
}

// The frame implementation of the bar's parent records the bar and gives
// it the frame's menu.
BOOL AttachMenuBar(CZaraMenuBar* pBar)
{
    // The parent is found through its frame implementation and not by class, so this test does not
    // depend on the list in WithOwnFrame.
    if (CZaraFrameImpl* pImpl = CZaraFrameImpl::FromFrame(pBar->GetParent())) {
        pImpl->SetMenuBar(pBar);
        return TRUE;
    }
    return s_previous.pfnAttachMenuBar != nullptr && s_previous.pfnAttachMenuBar(pBar);
}

// A library frame decides whether a torn-off popup may become its toolbar.
BOOL OnTearOffMenu(CWnd* pFrame, CZaraPopupMenu* pMenu, CZaraControlBar* pBar)
{
    // Only the SDI frame is asked here; MDI and in-place frames take the previous entry, or TRUE
    // without one.
    if (CZaraFrameWnd* pOwn = DYNAMIC_DOWNCAST(CZaraFrameWnd, pFrame))
        return pOwn->OnTearOffMenu(pMenu, pBar);
    return s_previous.pfnOnTearOffMenu == nullptr || s_previous.pfnOnTearOffMenu(pFrame, pMenu, pBar);
}

}  // namespace

void zara::AddFrameWndToolbarHooks(ToolbarFrameTable& table)
{
    // The copy has to come before the assignments, and a table may pass through here only once.
    // Otherwise s_previous would hold these same functions, and a call for a foreign frame would
    // recurse without end.
    s_previous = table;
    table.pfnShowPopupMenu = ShowPopupMenu;
    table.pfnOnClosePopupMenu = OnClosePopupMenu;
    table.pfnOnMenuButtonToolHitTest = OnMenuButtonToolHitTest;
    table.pfnGetToolbarButtonToolTipText = GetToolbarButtonToolTipText;
    table.pfnOnDrawMenuImage = OnDrawMenuImage;
    table.pfnOnDrawMenuSideStrip = OnDrawMenuSideStrip;
    table.pfnAttachMenuBar = AttachMenuBar;
    table.pfnOnTearOffMenu = OnTearOffMenu;
    table.pfnReactivateTearOffFrame = CZaraMDIFrameWnd::ReactivateTearOffFrame;
}
