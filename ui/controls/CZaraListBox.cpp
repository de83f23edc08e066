// The list box's items, records, messages, heights, hit testing, mouse and
// keyboard; its painting is in CZaraListBoxDraw.cpp and its accessibility
// children in CZaraListBoxAcc.cpp.

#include "CZaraListBox.h"
#include "CZaraAliveCheck.h"
#include "AfxThreadState.h"

#include <algorithm>

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "TooltipFactory.h"
#include "ZaraControlMessages.h"
#include "ZaraMouseLeaveTimer.h"

IMPLEMENT_DYNAMIC(CZaraListBox, CListBox)

void (*CZaraListBox::s_pfnDrawPageListBackground)(CDC*, CZaraListBox*) = nullptr;

// A registered message, so an owner gets the same number by registering the same string. wParam
// carries the list's control ID and lParam the item index.
const UINT ZARA_ON_CLICK_LISTBOX_PIN = ::RegisterWindowMessageW(L"ZARA_ON_CLICK_LISTBOX_PIN");

namespace {

const UINT ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING =
    ::RegisterWindowMessageW(L"ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING");
// Serves both as the type given to the tooltip factory and as the bit that OnUpdateToolTips looks
// for in wParam.
const UINT kListBoxToolTipType = 0x2000;
// The full height of a separator, and also the extra height of a caption that has text.
const int kSeparatorHeight = 10;
// The one stop held from construction on, and again after LB_SETTABSTOPS comes without any stops.
const int kDefaultTabStop = 32;


// Adding an item can fail with either code, so a test for LB_ERR alone would take LB_ERRSPACE for
// an index.
BOOL IsListError(LRESULT l) { return l == LB_ERR || l == LB_ERRSPACE; }

}  // namespace

// The item messages are caught because an owner-draw list stores a record pointer as its item
// data, while callers must see their own value. Code that sends LB_GETITEMDATA gets the caller's
// value through these handlers; DefWindowProc goes past them to the record pointer.
BEGIN_MESSAGE_MAP(CZaraListBox, CListBox)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraListBox::OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CZaraListBox::OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
    ON_WM_KEYDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SETFONT, &CZaraListBox::OnSetFont)
    ON_MESSAGE(LB_ADDSTRING, &CZaraListBox::OnAddString)
    ON_MESSAGE(LB_INSERTSTRING, &CZaraListBox::OnInsertString)
    ON_MESSAGE(LB_GETITEMDATA, &CZaraListBox::OnGetItemData)
    ON_MESSAGE(LB_SETITEMDATA, &CZaraListBox::OnSetItemData)
    ON_MESSAGE(LB_DELETESTRING, &CZaraListBox::OnDeleteString)
    ON_MESSAGE(LB_RESETCONTENT, &CZaraListBox::OnResetContent)
    ON_MESSAGE(LB_SETTABSTOPS, &CZaraListBox::OnSetTabStops)
    ON_MESSAGE(LB_SETCURSEL, &CZaraListBox::OnSetCurSel)
    ON_CONTROL_REFLECT_EX(LBN_SELCHANGE, &CZaraListBox::OnSelChange)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraListBox::OnSetControlAero)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraListBox::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROBACKSTAGEMMODE, &CZaraListBox::OnSetControlBackstageMode)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraListBox::OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraListBox::OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_GETDISPINFO, 0, 0xFFFF, &CZaraListBox::OnNeedTipText)
END_MESSAGE_MAP()

CZaraListBox::CZaraListBox()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(FALSE), m_nHighlightedItem(-1), m_bHotTracking(TRUE),
      m_nExtraItemHeight(0), m_nClickedItem(-1), m_bTracked(FALSE), m_hImageList(nullptr), m_sizeImage(0, 0),
      m_nIconCount(0), m_bIsBackstageMode(FALSE), m_bTallItems(FALSE), m_bIsPinHighlighted(FALSE),
      m_bHasPins(FALSE), m_bIsCheckHighlighted(FALSE), m_bHasCheckBoxes(FALSE), m_bHasDescriptions(FALSE),
      m_bHasColorBoxes(FALSE), m_nColorBoxWidth(0), m_nDescrRows(0), m_hFont(nullptr), m_nTextHeight(-1),
      m_nLookExtraHeight(0), m_bIsAddingCaption(FALSE), m_pToolTip(nullptr), m_bToolTipsDirty(FALSE),
      m_nLastScrollPos(-1), m_lstCaptionIndexes(10), m_bMultiColumn(FALSE)
{
    m_arTabStops.Add(kDefaultTabStop);
}

CZaraListBox::~CZaraListBox() { TooltipFactory::Destroy(m_pToolTip); }

// ---- style queries

BOOL CZaraListBox::IsOwnerDraw() const
{
    // This decides whether the item data is a record. Without a window the answer is FALSE, so the
    // record functions then do nothing.
    return GetSafeHwnd() != nullptr && (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

BOOL CZaraListBox::HasStringsFixed() const
{
    // In this one combination of styles the class sets the system's item height itself when the
    // font or the styles change.
    const DWORD dwStyle = GetStyle();
    return (dwStyle & LBS_OWNERDRAWFIXED) != 0 && (dwStyle & LBS_HASSTRINGS) != 0;
}

BOOL CZaraListBox::IsInternalScrollBarThemed()
{
    return (InternalScrollBarControlMask & 0x8) != 0 && m_bVisualManagerStyle;
}

void CZaraListBox::RedrawNow()
{
    if (GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CZaraListBox::InvalidateItem(int nIndex)
{
    // A negative index is accepted, so callers can pass the highlighted item without checking that
    // there is one.
    CRect rect;
    if (nIndex >= 0 && GetItemRect(nIndex, rect) != LB_ERR)
        InvalidateRect(rect);
}

void CZaraListBox::RedrawItem(int nIndex)
{
    CRect rect;
    if (GetSafeHwnd() != nullptr && GetItemRect(nIndex, rect) != LB_ERR)
        RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- records

CZaraListBoxItemInfo* CZaraListBox::RawInfo(int nIndex) const
{
    // In a list that is not owner-drawn the item data belongs to the caller and must not be read
    // as a record.
    if (!IsOwnerDraw())
        return nullptr;
    // DefWindowProc is needed here: a sent message would reach OnGetItemData and return the
    // caller's value. Null comes back both for a bad index and for an item that has no record yet.
    const LRESULT l = const_cast<CZaraListBox*>(this)->DefWindowProc(LB_GETITEMDATA, (WPARAM)nIndex, 0);
    return l == LB_ERR ? nullptr : reinterpret_cast<CZaraListBoxItemInfo*>(l);
}

CZaraListBoxItemInfo* CZaraListBox::GetItemInfo(int nIndex) const { return RawInfo(nIndex); }

CZaraListBoxItemInfo* CZaraListBox::GetOrCreateItemInfo(int nIndex)
{
    if (!IsOwnerDraw())
        return nullptr;
    const LRESULT l = DefWindowProc(LB_GETITEMDATA, (WPARAM)nIndex, 0);
    if (l == LB_ERR)
        return nullptr;
    // Items added as strings start with no record and get one at the first setting made on them.
    // The item then owns it until WM_DELETEITEM frees it.
    if (l != 0)
        return reinterpret_cast<CZaraListBoxItemInfo*>(l);
    CZaraListBoxItemInfo* pInfo = new CZaraListBoxItemInfo;
    // If the list does not take the pointer no item owns the record, so it is freed here.
    if (DefWindowProc(LB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)pInfo) == LB_ERR) {
        delete pInfo;
        return nullptr;
    }
    return pInfo;
}

void CZaraListBox::DeleteItem(LPDELETEITEMSTRUCT lpDIS)
{
    if (lpDIS == nullptr || !IsOwnerDraw())
        return;
    CZaraListBoxItemInfo* pInfo = reinterpret_cast<CZaraListBoxItemInfo*>(lpDIS->itemData);
    if (pInfo == nullptr)
        return;
    // Keeps m_nIconCount equal to the number of records that hold an icon.
    if (pInfo->m_hIcon != nullptr)
        --m_nIconCount;
    delete pInfo;
}

BOOL CZaraListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMPAREITEM && IsOwnerDraw()) {
        // Sorted owner-draw lists compare the caller's data, not the records.
        COMPAREITEMSTRUCT* pCIS = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
        // An item being added to a list without strings already has its record, since AddOrInsert
        // makes it before the list compares. An item without a record compares as 0. The base
        // class then sees the changed structure.
        const CZaraListBoxItemInfo* p1 = reinterpret_cast<const CZaraListBoxItemInfo*>(pCIS->itemData1);
        const CZaraListBoxItemInfo* p2 = reinterpret_cast<const CZaraListBoxItemInfo*>(pCIS->itemData2);
        pCIS->itemData1 = p1 != nullptr ? p1->m_dwData : 0;
        pCIS->itemData2 = p2 != nullptr ? p2->m_dwData : 0;
    }
    // The record is freed here and the message ends, so it does not go on to the base class with a
    // pointer to freed memory.
    if (message == WM_DELETEITEM) {
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        if (pResult != nullptr)
            *pResult = TRUE;
        return TRUE;
    }
    return TZaraInternalScrollBarWrapperWnd<CListBox>::OnChildNotify(message, wParam, lParam, pResult);
}

// ---- captions

void CZaraListBox::AddCaption(LPCWSTR lpszCaption)
{
    if (m_bMultiColumn || GetSafeHwnd() == nullptr)
        return;
    // The list may ask for the item's height during LB_ADDSTRING, before its index is known as a
    // caption. The flag tells MeasureItem and GetItemHeight that the item is one.
    m_bIsAddingCaption = TRUE;
    // A null caption is added as an empty text, which makes it a separator.
    const int nIndex = (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)(lpszCaption != nullptr ? lpszCaption : L""));
    if (!IsListError(nIndex))
        m_lstCaptionIndexes.AddTail(nIndex);
    m_bIsAddingCaption = FALSE;
}

BOOL CZaraListBox::IsCaptionItem(int nIndex) const { return m_lstCaptionIndexes.Find(nIndex) != nullptr; }

BOOL CZaraListBox::IsSeparatorItem(int nIndex) const
{
    if (!IsCaptionItem(nIndex))
        return FALSE;
    // A separator is simply a caption without text; no flag is stored for it.
    CString strText;
    GetText(nIndex, strText);
    return strText.IsEmpty();
}

// ---- per-item settings

BOOL CZaraListBox::SetImageList(HIMAGELIST hImageList, int nVertMargin)
{
    // The old images are dropped first, so a null or empty list leaves the control without images
    // and returns FALSE.
    m_hImageList = nullptr;
    m_ItemImages.Clear();
    m_ImagesGray.Clear();
    m_sizeImage = CSize(0, 0);
    IMAGEINFO info = {};
    if (hImageList == nullptr || !::ImageList_GetImageInfo(hImageList, 0, &info))
        return FALSE;
    m_sizeImage = CRect(info.rcImage).Size();
    // Only the handle is kept, not a copy, so the list must live as long as it is in use here. The
    // gray images are a copy made now and do not follow later changes to the list.
    m_hImageList = hImageList;
    CImageList* pList = CImageList::FromHandle(hImageList);
    if (pList != nullptr && m_ImagesGray.CreateFromImageList(*pList))
        m_ImagesGray.GrayImages(1.0);
    if (GetSafeHwnd() != nullptr) {
        // The row only grows: at a height of 18, images 16 high with a margin of 3 need 16 + 2 * 3
        // = 22 and raise it to 22, while a row of 30 stays as it is.
        const int nHeight = std::max((int)CListBox::GetItemHeight(0), (int)m_sizeImage.cy + 2 * nVertMargin);
        SetItemHeight(0, nHeight);
    }
    return TRUE;
}

void CZaraListBox::SetItemImage(int nIndex, int nImage)
{
    if (CZaraListBoxItemInfo* pInfo = GetOrCreateItemInfo(nIndex))
        pInfo->m_nImage = nImage;
}

int CZaraListBox::GetItemImage(int nIndex) const
{
    const CZaraListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    return pInfo != nullptr ? pInfo->m_nImage : -1;
}

void CZaraListBox::SetItemIcon(int nIndex, HICON hIcon)
{
    CZaraListBoxItemInfo* pInfo = GetOrCreateItemInfo(nIndex);
    if (pInfo == nullptr)
        return;
    // The record owns both icons, so they are destroyed before being replaced. The gray one goes
    // as well, because it belongs to the old icon.
    if (pInfo->m_hIcon != nullptr) {
        ::DestroyIcon(pInfo->m_hIcon);
        pInfo->m_hIcon = nullptr;
        --m_nIconCount;
    }
    if (pInfo->m_hIconGray != nullptr) {
        ::DestroyIcon(pInfo->m_hIconGray);
        pInfo->m_hIconGray = nullptr;
    }
    if (hIcon != nullptr) {
        // A copy is stored and the caller keeps its own icon. The count goes up only if the copy
        // succeeded, to match what DeleteItem later takes off.
        pInfo->m_hIcon = ::CopyIcon(hIcon);
        if (pInfo->m_hIcon != nullptr)
            ++m_nIconCount;
    }
}

HICON CZaraListBox::GetItemIcon(int nIndex) const
{
    const CZaraListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    // The icon still belongs to the record: it is destroyed when another one is set, and the
    // caller must not destroy it.
    return pInfo != nullptr ? pInfo->m_hIcon : nullptr;
}

void CZaraListBox::SetItemDescription(int nIndex, const CString& strDescription)
{
    if (CZaraListBoxItemInfo* pInfo = GetOrCreateItemInfo(nIndex))
        pInfo->m_strDescription = strDescription;
}

CString CZaraListBox::GetItemDescription(int nIndex) const
{
    const CZaraListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    return pInfo != nullptr ? pInfo->m_strDescription : CString();
}

void CZaraListBox::SetItemColor(int nIndex, COLORREF clr)
{
    if (CZaraListBoxItemInfo* pInfo = GetOrCreateItemInfo(nIndex))
        pInfo->m_clr = clr;
}

COLORREF CZaraListBox::GetItemColor(int nIndex) const
{
    const CZaraListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    return pInfo != nullptr ? pInfo->m_clr : (COLORREF)-1;
}

void CZaraListBox::SetItemIndent(int nIndex, int nIndent)
{
    if (CZaraListBoxItemInfo* pInfo = GetOrCreateItemInfo(nIndex))
        pInfo->m_nIndent = nIndent;
}

int CZaraListBox::GetItemIndent(int nIndex) const
{
    const CZaraListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    return pInfo != nullptr ? pInfo->m_nIndent : 0;
}

void CZaraListBox::SetItemToolTip(int nIndex, LPCWSTR lpszToolTip, LPCWSTR lpszDescription)
{
    CZaraListBoxItemInfo* pInfo = GetOrCreateItemInfo(nIndex);
    if (pInfo == nullptr)
        return;
    pInfo->m_strToolTip = lpszToolTip != nullptr ? lpszToolTip : L"";
    pInfo->m_strToolTipDescription = lpszDescription != nullptr ? lpszDescription : L"";
    // The tools are rebuilt at once, so giving tips to many items rebuilds them each time.
    RebuildToolTips();
}

LPCWSTR CZaraListBox::GetItemToolTip(int nIndex) const
{
    const CZaraListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    // The pointer leads into the record and is good only until the tip text is set again or the
    // item is deleted.
    return pInfo != nullptr && !pInfo->m_strToolTip.IsEmpty() ? (LPCWSTR)pInfo->m_strToolTip : nullptr;
}

LPCWSTR CZaraListBox::GetItemToolTipDescription(int nIndex) const
{
    const CZaraListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    return pInfo != nullptr && !pInfo->m_strToolTipDescription.IsEmpty() ? (LPCWSTR)pInfo->m_strToolTipDescription
                                                                          : nullptr;
}

void CZaraListBox::EnablePins(BOOL bEnable)
{
    m_bHasPins = bEnable;
    RedrawNow();
}

void CZaraListBox::SetItemPinned(int nIndex, BOOL bSet, BOOL bRedraw)
{
    CZaraListBoxItemInfo* pInfo = GetOrCreateItemInfo(nIndex);
    if (pInfo == nullptr)
        return;
    pInfo->m_bIsPinned = bSet;
    if (bRedraw)
        RedrawItem(nIndex);
}

BOOL CZaraListBox::IsItemPinned(int nIndex) const
{
    const CZaraListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    return pInfo != nullptr && pInfo->m_bIsPinned;
}

void CZaraListBox::ResetPins()
{
    // Only existing records are visited, since an item without one is not pinned. Nothing is
    // redrawn; the caller has to do that.
    for (int i = 0; i < GetCount(); i++) {
        if (CZaraListBoxItemInfo* pInfo = GetItemInfo(i))
            pInfo->m_bIsPinned = FALSE;
    }
}

void CZaraListBox::EnableItem(int nIndex, BOOL bEnable, BOOL bRedraw)
{
    CZaraListBoxItemInfo* pInfo = GetOrCreateItemInfo(nIndex);
    if (pInfo == nullptr)
        return;
    pInfo->m_bIsEnabled = bEnable;
    if (bRedraw)
        RedrawItem(nIndex);
}

BOOL CZaraListBox::IsItemEnabled(int nIndex) const
{
    const CZaraListBoxItemInfo* pInfo = GetItemInfo(nIndex);
    // An item without a record counts as enabled, so lists that never call EnableItem need no
    // records for it.
    return pInfo == nullptr || pInfo->m_bIsEnabled;
}

int CZaraListBox::GetColorBoxWidth() const
{
    if (!m_bHasColorBoxes)
        return 0;
    return m_nColorBoxWidth > 0 ? m_nColorBoxWidth : DpiScaleValue(6);
}

void CZaraListBox::OnClickPin(int nIndex)
{
    // The message is sent, so the owner handles it before this returns and may even destroy the
    // list. OnLButtonUp therefore makes this call its last step.
    CWnd* pOwner = GetOwner();
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        pOwner->SendMessage(ZARA_ON_CLICK_LISTBOX_PIN, (WPARAM)GetDlgCtrlID(), (LPARAM)nIndex);
}

// ---- heights and fonts

int CZaraListBox::GetTextHeight()
{
    // The height is measured once and kept; ApplyFont sets it to -1 to have it measured again. The
    // DC's old font is put back before the DC is released.
    if (m_nTextHeight < 1) {
        CClientDC dc(nullptr);
        CFont* pOld = dc.SelectObject(m_hFont != nullptr ? CFont::FromHandle(m_hFont) : &g_globalData.m_fontRegular);
        TEXTMETRIC tm = {};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        m_nTextHeight = tm.tmHeight;
    }
    return m_nTextHeight;
}

int CZaraListBox::GetItemHeight()
{
    const int nTextHeight = GetTextHeight();
    // The height is the largest of the text, image or pin, and check box parts, plus the extra
    // heights. Margins for description rows count only when there are such rows.
    const int nDescrExtra = m_nDescrRows > 0 ? ScaledMargin() : 0;
    const int nCheckHeight = m_bHasCheckBoxes ? CZaraVisualManager::GetInstance()->GetCheckRadioDefaultSize().cy + 4 : 0;
    int nImageHeight = m_sizeImage.cy > 0 ? ScaledMargin() + m_sizeImage.cy : 0;
    if (m_bHasPins) {
        const CSize sizePinned = CZaraVisualManager::GetInstance()->GetPinSize(TRUE);
        const CSize sizeUnpinned = CZaraVisualManager::GetInstance()->GetPinSize(FALSE);
        nImageHeight = std::max(nImageHeight, (int)std::max(sizePinned.cy, sizeUnpinned.cy));
    }
    // With a text height of 15, tall items get 15 * 9 / 5 = 27. A plain row gets 17, or 15 in a
    // fixed list with strings. With 2 description rows and a margin of 4 it is (15 + 4) * 3 = 57.
    int nTextPart = 0;
    if (m_bTallItems)
        nTextPart = nTextHeight * 9 / 5;
    else if (m_nDescrRows == 0 || m_bIsAddingCaption)
        nTextPart = nTextHeight + nDescrExtra + (GetSafeHwnd() != nullptr && HasStringsFixed() ? 0 : 2);
    else
        nTextPart = (nTextHeight + nDescrExtra) * (m_nDescrRows + 1);
    // Stored as well as added, because OnChangeVisualManager later needs the look's old share to
    // replace it with the new one.
    if (m_bVisualManagerStyle)
        m_nLookExtraHeight = CZaraVisualManager::GetInstance()->GetListBoxItemExtraHeight(this);
    // The item's own extra counts twice, above and below: parts of 17 and 20 with an extra of 1
    // and a look share of 2 give 20 + 2 + 2 = 24.
    return std::max(nTextPart, std::max(nImageHeight, nCheckHeight)) + 2 * m_nExtraItemHeight + m_nLookExtraHeight;
}

void CZaraListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    if (lpMIS == nullptr)
        return;
    lpMIS->itemHeight = (UINT)GetItemHeight();
    // Only a list with variable heights and strings goes on to the caption heights; in the others
    // a caption is as high as any item.
    const DWORD dwStyle = GetSafeHwnd() != nullptr ? GetStyle() : 0;
    if ((dwStyle & LBS_OWNERDRAWVARIABLE) == 0 || (dwStyle & LBS_HASSTRINGS) == 0)
        return;
    const int nIndex = (int)lpMIS->itemID;
    if (!m_bIsAddingCaption && !IsCaptionItem(nIndex))
        return;
    // The caption being added is not listed yet: its text is the data.
    const LPCWSTR lpszText = m_bIsAddingCaption ? reinterpret_cast<LPCWSTR>(lpMIS->itemData) : nullptr;
    CString strText;
    if (lpszText != nullptr)
        strText = lpszText;
    else if (nIndex >= 0 && nIndex < GetCount())
        GetText(nIndex, strText);
    // A separator is 10 high whatever the font, while a caption with text is 10 higher than its
    // row: 17 becomes 27.
    if (strText.IsEmpty())
        lpMIS->itemHeight = kSeparatorHeight;
    else
        lpMIS->itemHeight += kSeparatorHeight;
}

void CZaraListBox::ApplyFont(HFONT hFont)
{
    // The font stays the caller's and is not deleted here. The fonts derived from the old one are,
    // as they no longer match.
    m_hFont = hFont;
    DeleteDerivedFonts();
    m_nTextHeight = -1;
    // Without a font the height stays -1, and GetTextHeight measures the regular font when it is
    // next asked.
    if (hFont != nullptr) {
        CClientDC dc(nullptr);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont);
        TEXTMETRIC tm = {};
        ::GetTextMetrics(dc.GetSafeHdc(), &tm);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        m_nTextHeight = tm.tmHeight;
    }
    // The system asks for the height of a fixed owner-draw list only when it is created, so a new
    // font has to be followed by setting the height directly.
    if (GetSafeHwnd() != nullptr && HasStringsFixed())
        SetSystemItemHeight(GetItemHeight());
}

void CZaraListBox::SetSystemItemHeight(int nHeight)
{
    // A window being taken on (PreSubclassWindow) still runs the system's
    // procedure, which DefWindowProc does not know yet.
    if (m_pfnSuper == nullptr)
        ::SendMessageW(GetSafeHwnd(), LB_SETITEMHEIGHT, 0, MAKELPARAM(nHeight, 0));
    else
        DefWindowProc(LB_SETITEMHEIGHT, 0, MAKELPARAM(nHeight, 0));
}

void CZaraListBox::DeleteDerivedFonts()
{
    m_fontBold.DeleteObject();
    m_fontCaption.DeleteObject();
}

void CZaraListBox::UpdateStyles()
{
    m_bMultiColumn = (GetStyle() & LBS_MULTICOLUMN) != 0;
    // Columns go without hot tracking and tab stops, and OnSetTabStops and AddCaption refuse them
    // later too.
    if (m_bMultiColumn) {
        m_bHotTracking = FALSE;
        m_arTabStops.RemoveAll();
    }
    if (HasStringsFixed())
        SetSystemItemHeight(GetItemHeight());
}

// ---- creation and look messages

int CZaraListBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (TZaraInternalScrollBarWrapperWnd<CListBox>::OnCreate(lpCreateStruct) == -1)
        return -1;
    UpdateStyles();
    return 0;
}

void CZaraListBox::PreSubclassWindow()
{
    TZaraInternalScrollBarWrapperWnd<CListBox>::PreSubclassWindow();
    // A created list initialises in WM_CREATE, once the system has made it.
    if (afxwin_state::WindowBeingCreated())
        return;
    // An existing window may have had its font set before this object was attached, so the font is
    // asked for. It is applied before the styles, so that the item height comes from it.
    HFONT hFont = nullptr;
    if (g_globalUtils.GetWndFont(GetSafeHwnd(), hFont))
        ApplyFont(hFont);
    UpdateStyles();
}

LRESULT CZaraListBox::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // The class updates its own measurements first; Default then gives the font to the list
    // itself.
    ApplyFont((HFONT)wParam);
    return Default();
}

LRESULT CZaraListBox::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = (BOOL)wParam;
    return 0;
}

LRESULT CZaraListBox::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wParam;
    return 0;
}

LRESULT CZaraListBox::OnSetControlBackstageMode(WPARAM, LPARAM)
{
    // wParam is not looked at: the message can switch this mode on but not off.
    m_bIsBackstageMode = TRUE;
    return 0;
}

LRESULT CZaraListBox::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (m_bVisualManagerStyle && HasStringsFixed()) {
        // Only the difference between the looks is applied to the height in use, so a height
        // raised for images is kept. A row of 20 with an old share of 2 and a new one of 5 becomes
        // 23.
        const int nOld = m_nLookExtraHeight;
        m_nLookExtraHeight = CZaraVisualManager::GetInstance()->GetListBoxItemExtraHeight(this);
        if (m_nLookExtraHeight != nOld)
            SetItemHeight(0, CListBox::GetItemHeight(0) + m_nLookExtraHeight - nOld);
    }
    return 0;
}

void CZaraListBox::OnDestroy()
{
    // The handle is only forgotten, since the font belongs to whoever set it. The derived fonts
    // and the tooltip are this object's own and are destroyed.
    m_hFont = nullptr;
    DeleteDerivedFonts();
    TooltipFactory::Destroy(m_pToolTip);
    TZaraInternalScrollBarWrapperWnd<CListBox>::OnDestroy();
}

// ---- item messages

LRESULT CZaraListBox::AddOrInsert(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_bToolTipsDirty = TRUE;
    // Captions below an inserted item move down with it, and back again
    // when the list refuses the item.
    const BOOL bMoveCaptions = message == LB_INSERTSTRING && (int)wParam >= 0;
    // Done before the list takes the item, because it may ask for the new item's height meanwhile.
    // With the old indexes, a plain item put where a caption stands would be measured as that
    // caption.
    if (bMoveCaptions)
        MoveCaptionsFrom((int)wParam, 1);
    LRESULT l;
    // Here lParam is a text that the list stores itself, so the message goes through unchanged and
    // a record is made later if one is needed.
    if (!IsOwnerDraw() || (GetStyle() & LBS_HASSTRINGS) != 0) {
        l = Default();
    } else {
        // Without strings, lParam is the caller's data. It is wrapped in a record, and the list
        // gets the record in its place.
        CZaraListBoxItemInfo* pInfo = new CZaraListBoxItemInfo;
        pInfo->m_dwData = (DWORD_PTR)lParam;
        l = DefWindowProc(message, wParam, (LPARAM)pInfo);
        if (IsListError(l))
            delete pInfo;
    }
    // Undoes the move from one index further on: after an insertion at 3, the caption that stood
    // at 3 is at 4, so the captions from 4 on go back by one.
    if (bMoveCaptions && IsListError(l))
        MoveCaptionsFrom((int)wParam + 1, -1);
    return l;
}

void CZaraListBox::MoveCaptionsFrom(int nFirst, int nDelta)
{
    for (POSITION pos = m_lstCaptionIndexes.GetHeadPosition(); pos != nullptr;) {
        // GetNext returns a reference, so the index is changed in place in the list.
        int& n = m_lstCaptionIndexes.GetNext(pos);
        if (n >= nFirst)
            n += nDelta;
    }
}

LRESULT CZaraListBox::OnAddString(WPARAM wParam, LPARAM lParam) { return AddOrInsert(LB_ADDSTRING, wParam, lParam); }

LRESULT CZaraListBox::OnInsertString(WPARAM wParam, LPARAM lParam)
{
    return AddOrInsert(LB_INSERTSTRING, wParam, lParam);
}

LRESULT CZaraListBox::OnDeleteString(WPARAM wParam, LPARAM)
{
    // The list deletes first, so a bad index leaves the captions untouched.
    const LRESULT l = Default();
    if (IsListError(l))
        return l;
    // The deleted caption leaves the list; the captions below it move up.
    for (POSITION pos = m_lstCaptionIndexes.GetHeadPosition(); pos != nullptr;) {
        // GetNext has already moved pos on, so the entry can be removed without breaking the walk.
        // With captions at 2 and 5, deleting item 2 leaves one caption at 4.
        const POSITION posCurr = pos;
        int& n = m_lstCaptionIndexes.GetNext(pos);
        if (n == (int)wParam)
            m_lstCaptionIndexes.RemoveAt(posCurr);
        else if (n > (int)wParam)
            --n;
    }
    m_bToolTipsDirty = TRUE;
    return l;
}

LRESULT CZaraListBox::OnResetContent(WPARAM, LPARAM)
{
    // The indexes are dropped before the list is emptied, so none of them points at an item that
    // is gone.
    m_lstCaptionIndexes.RemoveAll();
    m_nHighlightedItem = -1;
    m_nClickedItem = -1;
    m_bToolTipsDirty = TRUE;
    return Default();
}

LRESULT CZaraListBox::OnGetItemData(WPARAM wParam, LPARAM lParam)
{
    if (!IsOwnerDraw())
        return Default();
    const LRESULT l = DefWindowProc(LB_GETITEMDATA, wParam, lParam);
    if (l == LB_ERR)
        return l;
    const CZaraListBoxItemInfo* pInfo = reinterpret_cast<const CZaraListBoxItemInfo*>(l);
    // Without a record the caller's value was never set, and 0 is returned as the system would for
    // a new item.
    return pInfo != nullptr ? (LRESULT)pInfo->m_dwData : 0;
}

LRESULT CZaraListBox::OnSetItemData(WPARAM wParam, LPARAM lParam)
{
    if (!IsOwnerDraw())
        return Default();
    // Only the value inside the record changes. Writing lParam to the list directly would lose the
    // record and its settings.
    CZaraListBoxItemInfo* pInfo = GetOrCreateItemInfo((int)wParam);
    if (pInfo == nullptr)
        return LB_ERR;
    pInfo->m_dwData = (DWORD_PTR)lParam;
    return 0;
}

LRESULT CZaraListBox::OnSetTabStops(WPARAM wParam, LPARAM lParam)
{
    if (m_bMultiColumn)
        return 0;
    m_arTabStops.RemoveAll();
    const int* pStops = reinterpret_cast<const int*>(lParam);
    // A call without stops brings back the default one. The list gets the message in either case,
    // so its own stops are set as well.
    if ((int)wParam <= 0 || pStops == nullptr)
        m_arTabStops.Add(kDefaultTabStop);
    else
        for (int i = 0; i < (int)wParam; i++)
            m_arTabStops.Add(pStops[i]);
    return Default();
}

LRESULT CZaraListBox::OnSetCurSel(WPARAM, LPARAM)
{
    const LRESULT l = Default();
    RedrawNow();
    return l;
}

BOOL CZaraListBox::OnSelChange()
{
    RedrawNow();
    // FALSE lets the notification go on to the parent, which still learns of the selection.
    return FALSE;
}

// ---- hit testing and mouse

CRect CZaraListBox::GetCheckBoxRect(const CRect& rectItem) const
{
    // The box is centered in a column at the left, as wide as the glyph plus the margin. For an
    // item (0, 0)-(200, 20), a glyph of 13 and a margin of 4 the column is 17 wide and the box is
    // (2, 3)-(15, 16).
    const CSize sizeGlyph = CZaraVisualManager::GetInstance()->GetCheckRadioDefaultSize();
    CRect rect = rectItem;
    rect.right = rect.left + sizeGlyph.cx + ScaledMargin();
    // With description rows the box is not centered in the whole item: it starts half a text
    // height below the top, near the first row.
    if (m_nDescrRows > 0) {
        const int nHalf = const_cast<CZaraListBox*>(this)->GetTextHeight() / 2;
        rect.DeflateRect(0, nHalf);
        rect.bottom = rect.top + sizeGlyph.cy;
    }
    const int dx = std::max(0, (rect.Width() - (int)sizeGlyph.cx) / 2);
    const int dy = std::max(0, (rect.Height() - (int)sizeGlyph.cy) / 2);
    return CRect(CPoint(rect.left + dx, rect.top + dy), sizeGlyph);
}

int CZaraListBox::GetPinAreaWidth() const
{
    return CZaraVisualManager::GetInstance()->GetPinSize(TRUE).cx + ScaledPinGap();
}

int CZaraListBox::HitTest(CPoint pt, BOOL* pbPin, BOOL* pbCheck)
{
    // Both answers are cleared before the first return, so a caller can read them even when no
    // item is hit.
    if (pbPin != nullptr)
        *pbPin = FALSE;
    if (pbCheck != nullptr)
        *pbCheck = FALSE;
    if (GetSafeHwnd() == nullptr || (GetStyle() & LBS_NOSEL) != 0)
        return -1;
    int nIndex = -1;
    CRect rectItem;
    // The search starts at the first visible item, since items above it cannot be under the point.
    for (int i = GetTopIndex(); i >= 0 && i < GetCount(); i++) {
        CRect rect;
        if (GetItemRect(i, rect) == LB_ERR)
            break;
        if (rect.PtInRect(pt)) {
            nIndex = i;
            rectItem = rect;
            break;
        }
    }
    // Captions count as no item, so they are never highlighted or clicked.
    if (nIndex < 0 || IsCaptionItem(nIndex))
        return -1;
    const BOOL bEnabled = IsItemEnabled(nIndex);
    const int nScroll = GetHorizontalExtent() > 0 ? GetScrollPos(SB_HORZ) : 0;
    // The scroll position is added to bring the point into the item's full width. With a right
    // edge of 200 and a pin area of 20, a point at 155 scrolled by 30 counts as 185, beyond 180,
    // and is on the pin.
    if (m_bHasPins && bEnabled && pbPin != nullptr)
        *pbPin = pt.x + nScroll > rectItem.right - GetPinAreaWidth();
    if (m_bHasCheckBoxes && bEnabled && IsCheckEnabled(nIndex) && pbCheck != nullptr) {
        CRect rect = rectItem;
        const int nIndent = GetItemIndent(nIndex) - nScroll;
        // The colour box stays on the left in both alignments, as drawn.
        rect.left += GetColorBoxWidth();
        if ((GetExStyle() & WS_EX_RIGHT) != 0)
            rect.right -= nIndent;
        else
            rect.left += nIndent;
        // A cheap first test: the exact rectangle is worked out only within one row height of the
        // left edge. It is then narrowed by a pixel on each side, so the glyph's border does not
        // count.
        if (pt.x < rect.left + rect.Height()) {
            CRect rectCheck = GetCheckBoxRect(rect);
            rectCheck.DeflateRect(1, 1);
            *pbCheck = rectCheck.PtInRect(pt);
        }
    }
    return nIndex;
}

void CZaraListBox::OnMouseMove(UINT nFlags, CPoint point)
{
    TZaraInternalScrollBarWrapperWnd<CListBox>::OnMouseMove(nFlags, point);
    if ((GetStyle() & LBS_NOSEL) != 0)
        return;
    // Without hot tracking in the visual manager's style, a move repaints only while the left
    // button is held. The highlighted item is recorded in both cases.
    const BOOL bRedrawOnHover = (m_bHotTracking && m_bVisualManagerStyle) || (nFlags & MK_LBUTTON) != 0;
    BOOL bPin = FALSE;
    BOOL bCheck = FALSE;
    const int nIndex = HitTest(point, &bPin, &bCheck);
    const BOOL bFirst = !m_bTracked;
    // Leave tracking starts once for each visit of the mouse; OnMouseLeave clears the flag so that
    // the next visit starts it again.
    if (bFirst) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, GetSafeHwnd(), HOVER_DEFAULT};
        zara::StartMouseLeaveTimer(&tme);
    }
    if (nIndex != m_nHighlightedItem || bPin != m_bIsPinHighlighted || bCheck != m_bIsCheckHighlighted) {
        // The old item is invalidated before its index is overwritten. When only the pin or check
        // box state changed, the item is the same and the call further down is enough.
        if (bRedrawOnHover && nIndex != m_nHighlightedItem)
            InvalidateItem(m_nHighlightedItem);
        m_nHighlightedItem = nIndex;
        m_bIsPinHighlighted = bPin;
        m_bIsCheckHighlighted = bCheck;
        if (bRedrawOnHover) {
            InvalidateItem(m_nHighlightedItem);
            UpdateWindow();
        }
    }
    // Sent only with the first move of a visit, not with each one.
    if (bFirst && IsBackstagePageList()) {
        CWnd* pTop = GetTopLevelParent();
        if (pTop != nullptr)
            pTop->SendMessage(ZARA_ON_CHANGE_BACKSTAGE_PROP_HIGHLIGHTING, 0, 0);
    }
}

LRESULT CZaraListBox::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracked = FALSE;
    m_bIsPinHighlighted = FALSE;
    m_bIsCheckHighlighted = FALSE;
    if (m_nHighlightedItem >= 0) {
        // The highlight is cleared before the redraw, because the item is painted at once and
        // would otherwise still be drawn as highlighted.
        const int nOld = m_nHighlightedItem;
        m_nHighlightedItem = -1;
        if (m_bHotTracking && m_bVisualManagerStyle) {
            CRect rect;
            if (GetItemRect(nOld, rect) != LB_ERR)
                RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
    }
    return 0;
}

void CZaraListBox::OnLButtonDown(UINT nFlags, CPoint point)
{
    if ((GetStyle() & LBS_NOSEL) != 0) {
        Default();
        return;
    }
    // A press on a caption (or below the items) selects nothing.
    if (!m_lstCaptionIndexes.IsEmpty() && HitTest(point) < 0)
        return;
    // The parent hears of the focus and the selection at once and may close the list's dialog.
    const CZaraAliveCheck alive(this);
    TZaraInternalScrollBarWrapperWnd<CListBox>::OnLButtonDown(nFlags, point);
    if (alive.IsGone())
        return;
    // Remembered for OnLButtonUp, which reports a click only if the button is released on the same
    // item.
    m_nClickedItem = HitTest(point);
    if (!(m_bHotTracking && m_bVisualManagerStyle))
        RedrawNow();
}

void CZaraListBox::OnLButtonUp(UINT nFlags, CPoint point)
{
    if ((GetStyle() & LBS_NOSEL) != 0) {
        Default();
        return;
    }
    const CZaraAliveCheck alive(this);
    TZaraInternalScrollBarWrapperWnd<CListBox>::OnLButtonUp(nFlags, point);
    if (alive.IsGone())
        return;
    if (m_nClickedItem < 0 || IsCaptionItem(m_nClickedItem))
        return;
    RedrawNow();
    // The press is forgotten before anything else runs, so it can lead to one click at most, even
    // if the release is on another item.
    const int nClicked = m_nClickedItem;
    m_nClickedItem = -1;
    BOOL bPin = FALSE;
    if (HitTest(point, &bPin) != nClicked)
        return;
    // Must stay the last step: these calls can run code that destroys the list, and the check made
    // earlier does not cover them.
    if (bPin)
        OnClickPin(nClicked);
    else
        OnClickItem(nClicked);
}

void CZaraListBox::OnCancelMode()
{
    TZaraInternalScrollBarWrapperWnd<CListBox>::OnCancelMode();
    // After a cancelled press the next release finds no clicked item and reports nothing.
    m_nClickedItem = -1;
}

void CZaraListBox::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const int nOld = GetCurSel();
    // The parent hears of the new selection at once and may close the list's dialog.
    const CZaraAliveCheck alive(this);
    TZaraInternalScrollBarWrapperWnd<CListBox>::OnKeyDown(nChar, nRepCnt, nFlags);
    if (alive.IsGone())
        return;
    if ((GetStyle() & LBS_NOSEL) != 0 || m_lstCaptionIndexes.IsEmpty())
        return;
    const int nNew = GetCurSel();
    if (nNew < 0 || nNew == nOld || !IsCaptionItem(nNew))
        return;
    // The selection never rests on a caption: it moves on in the key's direction.
    const BOOL bForward = nChar == VK_NEXT || nChar == VK_HOME || nChar == VK_DOWN;
    int nSel = -1;
    for (int i = nNew; i >= 0 && i < GetCount(); i += bForward ? 1 : -1) {
        if (!IsCaptionItem(i)) {
            nSel = i;
            break;
        }
    }
    // If there are only captions in that direction, the old selection returns: Up from item 1
    // below a caption at 0 goes back to 1. DefWindowProc passes by OnSetCurSel, so the list is
    // redrawn once, by the next line.
    DefWindowProc(LB_SETCURSEL, (WPARAM)(nSel >= 0 ? nSel : nOld), 0);
    RedrawNow();
}

BOOL CZaraListBox::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (!TZaraInternalScrollBarWrapperWnd<CListBox>::OnMouseWheel(nFlags, zDelta, pt))
        return FALSE;
    RedrawNow();
    return TRUE;
}

void CZaraListBox::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The item under the tip is about to move, so the tip is taken down first.
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
        m_pToolTip->Pop();
    TZaraInternalScrollBarWrapperWnd<CListBox>::OnVScroll(nSBCode, nPos, pScrollBar);
    RedrawNow();
}

void CZaraListBox::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    TZaraInternalScrollBarWrapperWnd<CListBox>::OnHScroll(nSBCode, nPos, pScrollBar);
    RedrawNow();
}

void CZaraListBox::OnSize(UINT nType, int cx, int cy)
{
    TZaraInternalScrollBarWrapperWnd<CListBox>::OnSize(nType, cx, cy);
    // Item rectangles may have changed with the size. The tools are only marked as out of date
    // here, not rebuilt.
    m_bToolTipsDirty = TRUE;
}

// ---- tooltips

void CZaraListBox::RebuildToolTips()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The tools are fixed rectangles, so the whole tooltip is made anew instead of moving each of
    // them.
    TooltipFactory::Destroy(m_pToolTip);
    if (!TooltipFactory::Create(m_pToolTip, this, kListBoxToolTipType) || m_pToolTip == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    for (int i = GetTopIndex(); i >= 0 && i < GetCount(); i++) {
        CRect rect;
        // Items come from the top down, so the first one that starts below the client area ends
        // the walk; only items in view get a tool.
        if (GetItemRect(i, rect) == LB_ERR || rect.top >= rectClient.bottom)
            break;
        if (rect.bottom <= rectClient.top || GetItemToolTip(i) == nullptr)
            continue;
        // The pin area is left out, so the item's tip does not show while the mouse is over the
        // pin.
        if (m_bHasPins && !IsCaptionItem(i))
            rect.right -= GetPinAreaWidth();
        // The ID is the index plus one, which keeps 0 free, and OnNeedTipText takes the one off
        // again. The text is asked for when the tip is shown, so it is not copied here.
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, rect, (UINT_PTR)(i + 1));
    }
}

LRESULT CZaraListBox::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // Acts only on a tooltip that exists already, and only if the message names this type among
    // its bits.
    if (m_pToolTip != nullptr && (wParam & kListBoxToolTipType) != 0)
        RebuildToolTips();
    return 0;
}

BOOL CZaraListBox::OnNeedTipText(UINT, NMHDR* pNMH, LRESULT* pResult)
{
    // Static because the tooltip still reads the text after this handler has returned. It is
    // shared by the list boxes, and the next request overwrites it.
    static CString s_strTipText;
    NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMH);
    const int nIndex = (int)pNMH->idFrom - 1;
    LPCWSTR lpszTip = GetItemToolTip(nIndex);
    if (lpszTip == nullptr)
        return FALSE;
    s_strTipText = lpszTip;
    pInfo->lpszText = const_cast<LPWSTR>((LPCWSTR)s_strTipText);
    LPCWSTR lpszDescr = GetItemToolTipDescription(nIndex);
    // Only the library's own tooltip class can show a description; with another kind the cast
    // gives null and just the text appears.
    CZaraToolTipCtrl* pTip = DYNAMIC_DOWNCAST(CZaraToolTipCtrl, m_pToolTip);
    if (lpszDescr != nullptr && pTip != nullptr)
        pTip->SetDescription(lpszDescr);
    if (pResult != nullptr)
        *pResult = 0;
    return TRUE;
}

BOOL CZaraListBox::PreTranslateMessage(MSG* pMsg)
{
    // Mouse and key messages are shown to the tooltip before they are dispatched, which lets it
    // time its display and hide. They are then handled as usual.
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr)
            m_pToolTip->RelayEvent(pMsg);
        break;
    default: break;
    }
    // Enter is offered to OnEnterKey only while the list itself has the focus. When that takes it,
    // TRUE stops the message here, so a dialog does not also press its default button.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && ::GetFocus() == GetSafeHwnd() && OnEnterKey())
        return TRUE;
    return TZaraInternalScrollBarWrapperWnd<CListBox>::PreTranslateMessage(pMsg);
}
