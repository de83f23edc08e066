// The ribbon's answers to the tables the libraries below it declare.

#include "CZaraBaseRibbonElement.h"
#include "CZaraParentRibbonButtonPtr.h"
#include "CZaraRibbonBackstageView.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonPanelMenuBar.h"
#include "CZaraFrameWnd.h"
#include "CZaraKeyboardManager.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraRibbonCaptionButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonTab.h"
#include "CZaraRibbonFloaty.h"
#include "CZaraRibbonStatusBar.h"
#include "CZaraToolTipCtrl.h"
#include "ZaraFramesRibbonTable.h"
#include "ZaraRibbonFrameQueries.h"
#include "ZaraOverlayRibbonTable.h"
#include "ZaraToolbarRibbonTable.h"

#include <algorithm>

namespace {

void PopupClosed(CZaraBaseRibbonElement* pElement)
{
    pElement->SetDroppedDown(nullptr);
}

// The command itself reaches the frame by its message; the element closes
// up, and the popup showing the element (when it stands on a panel menu)
// closes too. That close is posted: the popup's bar is still running the
// command when the element is told.
void ClosePopupMenu(CZaraBaseRibbonElement* pElement, UINT /*uiCmd*/)
{
    if (!pElement->SetDroppedDown(nullptr))
        return;  // the notice closed the frame, and the element with it
    CZaraPopupMenuBar* pMenuBar = pElement->GetParentMenuBar();
    CWnd* pHolder = pMenuBar != nullptr && pMenuBar->GetSafeHwnd() != nullptr ? pMenuBar->GetParent() : nullptr;
    if (pHolder != nullptr)
        pHolder->PostMessage(WM_CLOSE);
}

CZaraPopupMenuBar* ElementMenuBar(CZaraBaseRibbonElement* pElement)
{
    return pElement->GetParentMenuBar();
}

UINT ButtonCommandID(const CZaraRibbonButton* pButton)
{
    return pButton->GetID();
}

// A tooltip shows the button's large image when it has one, else its small.
CSize ButtonToolTipImageSize(CZaraRibbonButton* pButton, int& nImageKind)
{
    const CSize sizeLarge = pButton->GetImageSize(CZaraBaseRibbonElement::kLargeImage);
    const bool bLarge = sizeLarge.cx > 0 && sizeLarge.cy > 0;
    nImageKind = bLarge ? CZaraBaseRibbonElement::kLargeImage : CZaraBaseRibbonElement::kSmallImage;
    return bLarge ? sizeLarge : pButton->GetImageSize(CZaraBaseRibbonElement::kSmallImage);
}

HWND ButtonRibbonBarWindow(CZaraRibbonButton* pButton)
{
    CZaraRibbonBar* pBar = pButton->GetParentRibbonBar();
    return pBar != nullptr ? pBar->GetSafeHwnd() : nullptr;
}

void ForgetButtonHelpElement(CZaraRibbonButton* pButton)
{
    CZaraRibbonBar* pBar = pButton->GetParentRibbonBar();
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr)
        pBar->SetHelpElement(nullptr);
}

void DrawButtonToolTipImage(CZaraRibbonButton* pButton, CDC* pDC, int nImageKind, const CRect& rect)
{
    pButton->DrawImage(pDC, nImageKind, rect);
}

// What a dialog dropped down from a button asks of it.
void ClosePopupDlg(CZaraRibbonButton* pButton, LPCTSTR lpszText, BOOL bOK, DWORD_PTR)
{
    pButton->ClosePopupDlg(lpszText, bOK);
}

void OnPopupDlgDestroyed(CZaraRibbonButton* pButton)
{
    pButton->OnPopupDlgDestroyed();
}

CWnd* ButtonHostWnd(CZaraRibbonButton* pButton)
{
    return pButton->GetHostWnd();
}

// The dialog hangs from the menu part, or from the whole button without one.
void ButtonRects(CZaraRibbonButton* pButton, CRect& rect, CRect& rectAlternative)
{
    rect = pButton->GetMenuRect();
    rectAlternative = pButton->GetRect();
}

void ButtonTextValue(CZaraRibbonButton* pButton, CString& strText)
{
    pButton->GetTextValue(strText);
}

void SetButtonTextValue(CZaraRibbonButton* pButton, LPCTSTR lpszText)
{
    pButton->SetTextValue(lpszText);
}

// The frames reach the backstage view as a window and hand it their keys.
CWnd* BackstageWindow(CZaraRibbonBackstageView* pView)
{
    return pView;
}

void BackstageKey(CZaraRibbonBackstageView* pView, UINT nKey)
{
    pView->OnKey(nKey);
}

BOOL BackstageRect(CZaraRibbonBackstageView* pView, CRect& rect)
{
    return pView->GetViewRect(rect);
}

// The first ribbon bar among the frame's children that asks for the
// backstage view at start opens it.
void ShowBackstageAtStart(CFrameWnd* pFrame)
{
    for (CWnd* pChild = pFrame->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow()) {
        auto* pBar = DYNAMIC_DOWNCAST(CZaraRibbonBar, CWnd::FromHandlePermanent(pChild->GetSafeHwnd()));
        if (pBar == nullptr || !pBar->IsBackstageAtStart())
            continue;
        if (!pFrame->IsWindowVisible()) {
            pFrame->ShowWindow(SW_SHOW);
            pFrame->UpdateWindow();
        }
        pBar->ShowBackstageView();
        return;
    }
}

// What a frame's overlay page and a backstage page ask of the bar.
CZaraRibbonBar* AsRibbonBar(CWnd* pWnd)
{
    return pWnd != nullptr ? DYNAMIC_DOWNCAST(CZaraRibbonBar, CWnd::FromHandlePermanent(pWnd->GetSafeHwnd()))
                           : nullptr;
}

BOOL IsRibbonBar(CWnd* pWnd)
{
    return AsRibbonBar(pWnd) != nullptr;
}

BOOL IsCaptionRibbonBar(CWnd* pWnd)
{
    CZaraRibbonBar* pBar = AsRibbonBar(pWnd);
    return pBar != nullptr && !pBar->IsStatusBar() && pBar->IsReplaceFrameCaption();
}

int CaptionHeight(CWnd* pRibbonBar)
{
    CZaraRibbonBar* pBar = AsRibbonBar(pRibbonBar);
    return pBar != nullptr ? pBar->GetCaptionHeight() : 0;
}

BOOL HitsClosingElement(CWnd* pRibbonBar, CPoint ptClient)
{
    CZaraRibbonBar* pBar = AsRibbonBar(pRibbonBar);
    CZaraBaseRibbonElement* pHit = pBar != nullptr ? pBar->HitTest(ptClient) : nullptr;
    return pHit != nullptr && !pHit->IsKindOf(RUNTIME_CLASS(CZaraRibbonCaptionButton));
}

// The first ribbon bar among the window's children that is not a status bar.
CZaraRibbonBar* ChildRibbonBar(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return nullptr;
    for (CWnd* pChild = pWnd->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow()) {
        CZaraRibbonBar* pBar = AsRibbonBar(pChild);
        if (pBar != nullptr && !pBar->IsStatusBar())
            return pBar;
    }
    return nullptr;
}

// The frame's ribbon bar.
CWnd* FrameRibbonBar(CWnd* pFrame)
{
    if (pFrame == nullptr || (!pFrame->IsKindOf(RUNTIME_CLASS(CZaraFrameWnd)) &&
                              !pFrame->IsKindOf(RUNTIME_CLASS(CZaraMDIFrameWnd))))
        return nullptr;
    return ChildRibbonBar(pFrame);
}

// Keys loaded for a frame whose ribbon hides their command by its mode.
BOOL IsCommandHiddenInFrame(CFrameWnd* pFrame, UINT uiCmd)
{
    CZaraRibbonBar* pBar = ChildRibbonBar(pFrame);
    return pBar != nullptr && pBar->IsCommandHiddenByMode(uiCmd);
}

CZaraToolBarImages* BackgroundImages(CWnd* pRibbonBar)
{
    CZaraRibbonBar* pBar = AsRibbonBar(pRibbonBar);
    return pBar != nullptr ? &pBar->GetBackgroundImages() : nullptr;
}

// What the looks ask about a frame's ribbon bar.
CZaraRibbonBar* LookFrameRibbonBar(CWnd* pFrame)
{
    return AsRibbonBar(FrameRibbonBar(pFrame));
}

BOOL IsReplacingCaption(CZaraRibbonBar* pBar)
{
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr && (pBar->GetStyle() & WS_VISIBLE) != 0 &&
           !pBar->IsStatusBar() && pBar->IsReplaceFrameCaption();
}

// The right end of the last tab shown, 0 without one.
int LastTabRight(CZaraRibbonBar& bar)
{
    int nRight = 0;
    for (int i = 0; i < bar.GetCategoryCount(); ++i) {
        const CRect& rect = bar.GetCategory(i)->GetTab().GetRect();
        if (!rect.IsRectEmpty())
            nRight = std::max<int>(nRight, rect.right);
    }
    return nRight;
}

int RibbonCaptionHeight(CZaraRibbonBar* pBar)
{
    return pBar != nullptr ? pBar->GetCaptionHeight() : 0;
}

// Under the backstage view the command column takes the tabs' place; the
// bar draws nothing below its caption row in the caption's colour.
void GetRibbonFrame(CZaraRibbonBar* pBar, zara::LookRibbonFrame& frame)
{
    frame.bBackstage = pBar->IsBackstageViewShown();
    frame.bHidden = (pBar->GetHideFlags() & 2) != 0;
    // The caption reaches its extra height down into the frame's border.
    frame.nCaptionTopExtent = pBar->GetCaptionExtraHeight();
    frame.nTabsExtent = frame.bBackstage ? pBar->GetBackstageCommandsWidth() : LastTabRight(*pBar);
    frame.nCaptionLeftOffset = pBar->GetBackstageHorzScrollPos();
    frame.bTabsScrolled = pBar->IsBackstageHorzScrollVisible();
}

BOOL IsFrameCaptionReplaced(CFrameWnd* pFrame)
{
    return IsReplacingCaption(LookFrameRibbonBar(pFrame));
}

// The frame's status bar, when it is a visible ribbon status bar, keeps
// whether it covers the frame's bottom border.
BOOL StatusBarOverBottomBorder(CFrameWnd* pFrame, BOOL bMay)
{
    auto* pBar = DYNAMIC_DOWNCAST(CZaraRibbonStatusBar, pFrame->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE));
    if (pBar == nullptr)
        return FALSE;
    pBar->m_bBottomBorder = bMay && (pBar->GetStyle() & WS_VISIBLE) != 0;
    return pBar->m_bBottomBorder;
}

// Ctrl+F1 in a frame whose ribbon bar shows with an active category.
BOOL ToggleRibbonMinimized(CFrameWnd* pFrame)
{
    CZaraRibbonBar* pBar = AsRibbonBar(FrameRibbonBar(pFrame));
    if (pBar == nullptr || !pBar->IsWindowVisible() || pBar->GetActiveCategory() == nullptr)
        return FALSE;
    pBar->ToggleMinimizeState();
    return TRUE;
}

// Alt and F10 in the frame go to its ribbon bar first; only the bar's
// answer is read back.
BOOL RibbonSysKeyDown(CFrameWnd* pFrame, WPARAM wParam, LPARAM lParam)
{
    CZaraRibbonBar* pBar = AsRibbonBar(FrameRibbonBar(pFrame));
    return pBar != nullptr && pBar->OnSysKeyDown(pFrame, wParam, lParam);
}

BOOL RibbonSysKeyUp(CFrameWnd* pFrame, WPARAM wParam, LPARAM lParam)
{
    CZaraRibbonBar* pBar = AsRibbonBar(FrameRibbonBar(pFrame));
    return pBar != nullptr && pBar->OnSysKeyUp(pFrame, wParam, lParam);
}

struct Registration {
    Registration()
    {
        static zara::ToolbarRibbonTable s_toolbars;
        s_toolbars.pfnPopupClosed = &PopupClosed;
        s_toolbars.pfnPopupOpened = [](CZaraBaseRibbonElement* pElement, CZaraPopupMenu* pPopup) {
            pElement->SetPopupMenu(pPopup);
        };
        s_toolbars.pfnPopupDestroying = [](CZaraBaseRibbonElement* pElement, CZaraPopupMenu* pPopup) {
            if (pElement->m_pPopupMenu == pPopup)
                pElement->m_pPopupMenu = nullptr;
        };
        s_toolbars.pfnResetPopupMenu = [](CZaraBaseRibbonElement* pElement) { pElement->ResetPopupMenu(); };
        s_toolbars.pfnElementMenuBar = &ElementMenuBar;
        s_toolbars.pfnClosePopupMenu = &ClosePopupMenu;
        s_toolbars.pfnElementText = [](CZaraBaseRibbonElement* pElement) { return CString(pElement->GetText()); };
        s_toolbars.pfnElementToolTip = [](CZaraBaseRibbonElement* pElement) {
            return pElement->GetOwnToolTipText();
        };
        s_toolbars.pfnFloatyExists = [] { return static_cast<BOOL>(CZaraRibbonFloaty::GetCurrent() != nullptr); };
        s_toolbars.pfnElementRect = [](CZaraBaseRibbonElement* pElement, CRect& rect) -> CWnd* {
            rect = pElement->GetRect();
            return pElement->GetAccParentWnd();
        };
        s_toolbars.pfnElementInMenuPanel = [](CZaraBaseRibbonElement* pElement) {
            return pElement->GetMenuPanelFlag();
        };
        zara::SetToolbarRibbonTable(&s_toolbars);

        static const ZaraToolTipRibbonHooks s_toolTip = {&ButtonCommandID, &ButtonToolTipImageSize,
                                                         &DrawButtonToolTipImage, &ButtonRibbonBarWindow,
                                                         &ForgetButtonHelpElement};
        CZaraToolTipCtrl::SetRibbonHooks(&s_toolTip);

        zara::DialogsRibbonTable dialogs;
        dialogs.pfnClosePopupDlg = &ClosePopupDlg;
        dialogs.pfnOnPopupDestroyed = &OnPopupDlgDestroyed;
        dialogs.pfnGetParentWnd = &ButtonHostWnd;
        dialogs.pfnGetRects = &ButtonRects;
        dialogs.pfnGetText = &ButtonTextValue;
        dialogs.pfnSetText = &SetButtonTextValue;
        zara::SetDialogsRibbonTable(dialogs);

        static zara::FramesRibbonTable s_frames;
        s_frames.pfnBackstageWindow = &BackstageWindow;
        s_frames.pfnBackstageKey = &BackstageKey;
        s_frames.pfnBackstageRect = &BackstageRect;
        s_frames.pfnShowBackstageAtStart = &ShowBackstageAtStart;
        s_frames.pfnIsCaptionReplaced = &IsFrameCaptionReplaced;
        s_frames.pfnStatusBarOverBottomBorder = &StatusBarOverBottomBorder;
        s_frames.pfnToggleRibbonMinimized = &ToggleRibbonMinimized;
        s_frames.pfnRibbonSysKeyDown = &RibbonSysKeyDown;
        s_frames.pfnRibbonSysKeyUp = &RibbonSysKeyUp;
        zara::SetFramesRibbonTable(&s_frames);

        static zara::OverlayRibbonTable s_overlay;
        s_overlay.pfnIsRibbonBar = &IsRibbonBar;
        s_overlay.pfnIsCaptionRibbonBar = &IsCaptionRibbonBar;
        s_overlay.pfnCaptionHeight = &CaptionHeight;
        s_overlay.pfnHitsClosingElement = &HitsClosingElement;
        s_overlay.pfnFrameRibbonBar = &FrameRibbonBar;
        s_overlay.pfnBackgroundImages = &BackgroundImages;
        zara::SetOverlayRibbonTable(&s_overlay);

        CZaraKeyboardManager::SetHiddenCommandQuery(&IsCommandHiddenInFrame);
    }
} s_registration;

}  // namespace

namespace zara {

void AddRibbonFrameQueries(LookRibbonTable& table)
{
    table.pfnFrameRibbonBar = &LookFrameRibbonBar;
    table.pfnIsRibbonReplacingCaption = &IsReplacingCaption;
    table.pfnRibbonCaptionHeight = &RibbonCaptionHeight;
    table.pfnGetRibbonFrame = &GetRibbonFrame;
    table.pfnAsRibbonBar = &AsRibbonBar;
}

}  // namespace zara
