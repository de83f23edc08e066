// The dialog's info tips: icons beside controls, their tooltip texts,
// clicks and the hand cursor over clickable ones.

#include "CZaraDlgImpl.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraVisualManager.h"
#include "ZaraCoreResource.h"
#include "ZaraDialogsResource.h"
#include "ZaraImageServices.h"

namespace {

// The text handed to the tooltip must outlive the notification.
CString& NeedTextBuffer()
{
    // One buffer serves all callers, so text handed out earlier is overwritten when the next
    // notification assigns its own.
    static CString s_strBuffer;
    return s_strBuffer;
}

// Leaves the image list empty when the SVG functions are absent or the load fails;
// GetInfoTipIconSize tests the count afterwards and falls back to bitmaps.
void LoadStandardSvgIcons(CZaraToolBarImages& images)
{
    const zara::SvgImageOps* pOps = zara::GetSvgImageOps();
    if (pOps == nullptr || pOps->pfnLoad == nullptr)
        return;
    zara::SvgImageArray arImages;
    if (pOps->pfnLoad(MAKEINTRESOURCE(IDR_ZARA_STANDARD_ICONS_SVG), nullptr, arImages)) {
        // The size is set before the images are added: 16 by 16, scaled for the current DPI.
        images.SetImageSize(DpiScaleSize(CSize(16, 16)));
        images.AddSvgImages(arImages);
    }
    // This runs after a failed load too, so entries the loader put into the array before giving up
    // are also released.
    if (pOps->pfnDelete != nullptr)
        for (INT_PTR i = 0; i < arImages.GetSize(); ++i)
            if (arImages[i] != nullptr)
                pOps->pfnDelete(arImages[i]);
}

}  // namespace

// OnSetCursor and OnToolTipNeedText both read the cursor through this pointer, so replacing it
// changes the position that either one tests.
BOOL(WINAPI* CZaraDlgImpl::s_pfnGetCursorPos)(LPPOINT) = ::GetCursorPos;

// Files the tip under the control's ID with no window attached. Drawing and hit testing walk
// m_InfoTips alone, so an entry in this map has no icon by itself. A second call with the same ID
// replaces the first.
void CZaraDlgImpl::AddInfoTip(UINT nControlId, LPCTSTR lpszText, int nVertAlign, int nImage, UINT nClickable,
                              POINT ptOffset)
{
    m_InfoTipsByID.SetAt(nControlId,
                         CZaraControlInfoTip(nullptr, lpszText, nVertAlign, nImage, nClickable, ptOffset));
}

// Files the tip under the window handle, which must already exist, or the call does nothing.
// DrawInfoTips fills in the icon's rectangle later.
void CZaraDlgImpl::AddInfoTip(CWnd* pControl, LPCTSTR lpszText, int nVertAlign, int nImage, UINT nClickable,
                              POINT ptOffset)
{
    if (pControl == nullptr || pControl->GetSafeHwnd() == nullptr)
        return;
    m_InfoTips.SetAt(pControl->GetSafeHwnd(),
                     CZaraControlInfoTip(pControl, lpszText, nVertAlign, nImage, nClickable, ptOffset));
}

// Places the icon a third of its size to the right of the control, in the owner's client
// coordinates. With a 16 pixel icon, no offset and a control spanning x 100 to 200 and y 10 to 34,
// centering gives y = 10 + (24 - 16) / 2 = 14 and x = 200 + 5, so the rectangle is 205, 14, 221,
// 30. Any alignment other than center or bottom means top.
void CZaraDlgImpl::GetInfoTipRect(CWnd* pControl, CRect& rect, int nVertAlign, POINT ptOffset)
{
    CRect rectControl;
    pControl->GetWindowRect(rectControl);
    m_pOwner->ScreenToClient(rectControl);
    const int a = DpiScaleValue(16);
    int y = rectControl.top + ptOffset.y;
    if (nVertAlign == CZaraControlInfoTip::AlignCenter)
        y += (rectControl.Height() - a) / 2;
    else if (nVertAlign == CZaraControlInfoTip::AlignBottom)
        y += rectControl.Height() - a;
    const int x = rectControl.right + a / 3 + ptOffset.x;
    rect.SetRect(x, y, x + a, y + a);
}

// Loads the icons on first use, SVG first and then a bitmap strip. A size of 0 by 0 reports that
// neither loaded, and DrawInfoTips then draws no stock icon.
SIZE CZaraDlgImpl::GetInfoTipIconSize()
{
    if (m_InfoTipIcons.GetCount() == 0)
        LoadStandardSvgIcons(m_InfoTipIcons);
    if (m_InfoTipIcons.GetCount() == 0) {
        UINT nId = IDB_ZARA_INFOTIP_ICONS_16;
        int nSize = 16;
        if (g_globalData.m_nBitsPerPixel >= 16 && g_globalData.m_bScaledInfoTipIcons) {
            const double s = g_globalData.m_bScaling ? g_globalData.m_dblScale : 1.0;
            // The limits sit just above the usual scale steps, so 1.25 takes the 20 pixel strip,
            // 1.5 the 24 pixel one and 1.75 the 32 pixel one.
            if (s > 1.51) {
                nId = IDB_ZARA_INFOTIP_ICONS_32;
                nSize = 32;
            } else if (s > 1.26) {
                nId = IDB_ZARA_INFOTIP_ICONS_24;
                nSize = 24;
            } else if (s > 1.1) {
                nId = IDB_ZARA_INFOTIP_ICONS_20;
                nSize = 20;
            }
        }
        m_InfoTipIcons.SetImageSize(CSize(nSize, nSize));
        m_InfoTipIcons.SetTransparentColor(RGB(255, 0, 255));
        if (!m_InfoTipIcons.Load(nId))
            return CSize(0, 0);
    }
    return m_InfoTipIcons.GetImageSize();
}

// Besides drawing, this records where each icon lies, and HitTestInfoTip relies on those
// rectangles. FALSE means the dialog went away during the owner's drawing, so the caller must not
// touch this object any more.
BOOL CZaraDlgImpl::DrawInfoTips(CDC* pDC)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    for (POSITION pos = m_InfoTips.GetStartPosition(); pos != nullptr;) {
        HWND hwnd = nullptr;
        CZaraControlInfoTip tip;
        m_InfoTips.GetNextAssoc(pos, hwnd, tip);
        if (!::IsWindow(hwnd) || !::IsWindowVisible(hwnd))
            continue;
        CWnd* pControl = CWnd::FromHandle(hwnd);
        CRect rect;
        GetInfoTipRect(pControl, rect, tip.m_nVertAlign, tip.m_ptOffset);
        tip.m_rect = rect;
        // The tip is a copy, so the rectangle has to be written back. The key already exists, so
        // the map gains no entry and the running iteration stays valid.
        m_InfoTips.SetAt(hwnd, tip);

        if (tip.m_nImage == CZaraControlInfoTip::OwnerDrawnImage) {
            // The owner's drawing may close the dialog, and these tips with it.
            CZaraAliveCheck ownerAlive(m_pOwner);
            // A nonzero answer means the owner drew the icon itself; zero hands the drawing to the
            // visual manager.
            const LRESULT lDrawn =
                m_pOwner->SendMessage(ZARA_ONDRAWCUSTOMINFOTIP, (WPARAM)pDC->GetSafeHdc(), (LPARAM)&tip);
            if (ownerAlive.IsGone())
                return FALSE;
            if (lDrawn != 0)
                continue;
            // Without the visual manager style, the qualified call below skips the current look's
            // override and runs the base class drawing.
            if (m_bVisualManagerStyle)
                pLook->OnDrawDialogInfoTip(pDC, rect, pControl);
            else
                pLook->CZaraVisualManager::OnDrawDialogInfoTip(pDC, rect, pControl);
        } else if (CSize(GetInfoTipIconSize()) != CSize(0, 0)) {
            m_InfoTipIcons.DrawAligned(pDC, rect, tip.m_nImage, 1, 1, CRect(0, 0, 0, 0), 255);
        }
    }
    return TRUE;
}

// Tests the rectangles stored by the last DrawInfoTips. The first match in map order wins, and on
// a miss the output arguments keep the values the caller gave them.
HWND CZaraDlgImpl::HitTestInfoTip(POINT ptClient, CString& strText, CString& strDescription, UINT& nClickable)
{
    for (POSITION pos = m_InfoTips.GetStartPosition(); pos != nullptr;) {
        HWND hwnd = nullptr;
        CZaraControlInfoTip tip;
        m_InfoTips.GetNextAssoc(pos, hwnd, tip);
        if (::PtInRect(&tip.m_rect, ptClient)) {
            strText = tip.m_strText;
            strDescription = tip.m_strDescription;
            nClickable = tip.m_nClickable;
            return hwnd;
        }
    }
    return nullptr;
}

// Returns TRUE only when the owner was told of the click. A tip that is not clickable counts as a
// miss, and the message carries the control's window handle rather than the tip.
BOOL CZaraDlgImpl::ProcessInfoTipClick(POINT ptClient)
{
    CString strText, strDescription;
    UINT nClickable = 0;
    const HWND hwnd = HitTestInfoTip(ptClient, strText, strDescription, nClickable);
    if (hwnd == nullptr || nClickable == 0)
        return FALSE;
    m_pOwner->SendMessage(ZARA_ONCLICKINFOTIP, 0, (LPARAM)hwnd);
    return TRUE;
}

// TRUE tells the caller that the hand cursor is set; FALSE leaves the choice of cursor to others.
BOOL CZaraDlgImpl::OnSetCursor()
{
    if (m_InfoTips.IsEmpty())
        return FALSE;
    CPoint pt;
    s_pfnGetCursorPos(&pt);
    m_pOwner->ScreenToClient(&pt);
    CString strText, strDescription;
    UINT nClickable = 0;
    if (HitTestInfoTip(pt, strText, strDescription, nClickable) == nullptr || nClickable == 0)
        return FALSE;
    ::SetCursor(g_globalData.GetHandCursor());
    return TRUE;
}

// Pops the tooltip whenever the pointer moves to another tip or off the tips altogether, so that
// text for the previous icon does not linger. Moves within one icon change nothing.
void CZaraDlgImpl::TrackHotInfoTip(POINT ptClient)
{
    if (m_InfoTips.IsEmpty())
        return;
    CString strText, strDescription;
    UINT nClickable = 0;
    const HWND hwndHit = HitTestInfoTip(ptClient, strText, strDescription, nClickable);
    if (hwndHit == m_hwndInfoTipHot)
        return;
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->SendMessage(TTM_POP);
    m_hwndInfoTipHot = hwndHit;
}

// Answers just the dialog's own tooltip, and not while a popup menu is active. A tip with empty
// text still returns TRUE but leaves the notification's text pointer as it was.
BOOL CZaraDlgImpl::OnToolTipNeedText(NMHDR* pNMH)
{
    if (m_InfoTips.IsEmpty() || pNMH == nullptr || m_pToolTip == nullptr ||
        pNMH->hwndFrom != m_pToolTip->GetSafeHwnd() || CZaraPopupMenu::GetActive() != nullptr)
        return FALSE;
    CPoint pt;
    s_pfnGetCursorPos(&pt);
    m_pOwner->ScreenToClient(&pt);
    CString strText, strDescription;
    UINT nClickable = 0;
    if (HitTestInfoTip(pt, strText, strDescription, nClickable) == nullptr)
        return FALSE;
    CString& strBuffer = NeedTextBuffer();
    strBuffer = strText;
    if (!strBuffer.IsEmpty()) {
        // The description goes to the tooltip separately, because the notification structure has
        // room for the main text only.
        if (m_pToolTip->IsKindOf(RUNTIME_CLASS(CZaraToolTipCtrl)))
            static_cast<CZaraToolTipCtrl*>(m_pToolTip)->SetDescription(strDescription);
        reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>(strBuffer.GetString());
    }
    return TRUE;
}
