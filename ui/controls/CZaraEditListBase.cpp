// The edit list's frame: caption, buttons, keys and the New/Delete/Up/Down
// logic.

#include "CZaraEditListBase.h"

#include "CZaraAliveCheck.h"

#include <algorithm>

#include "AfxThreadState.h"
#include "CZaraButton.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraEditListBox.h"
#include "CZaraKeyHelper.h"
#include "CZaraListCtrl.h"
#include "CZaraLocalResource.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "ZaraControlMessages.h"
#include "ZaraControlsResource.h"

IMPLEMENT_DYNAMIC(CZaraEditListBase, CStatic)

BEGIN_MESSAGE_MAP(CZaraEditListBase, CStatic)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraEditListBase::OnPrintClient)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_SETFOCUS()
    ON_WM_ENABLE()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_SETFONT, &CZaraEditListBase::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CZaraEditListBase::OnGetFont)
    ON_MESSAGE(WM_SETTEXT, &CZaraEditListBase::OnSetText)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraEditListBase::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraEditListBase::OnChangeVisualManager)
    ON_REGISTERED_MESSAGE(ZARA_ONCHANGEUNDERLINE, &CZaraEditListBase::OnChangeUnderline)
END_MESSAGE_MAP()

CZaraEditListBase::CZaraEditListBase()
    : m_bGrayDisabledButtons(FALSE), m_bVisualManagerStyle(FALSE), m_lstButtons(10), m_sizeButton(0, 0),
      m_rectCaption(0, 0, 0, 0), m_uiStandardButtons(0), m_bNewItem(FALSE), m_bIsActualDelete(TRUE),
      m_bBrowseButton(FALSE), m_bDefaultCaption(TRUE), m_bShowUnderline(g_globalData.m_bSysKeyboardCues)
{
    // A CMap's table can be sized only while the map is empty, hence here.
    m_mapButtonActions.InitHashTable(10);
}

// The frame owns its button objects: AddButton makes them and they are deleted here.
CZaraEditListBase::~CZaraEditListBase()
{
    while (!m_lstButtons.IsEmpty())
        delete m_lstButtons.RemoveHead();
}

// An index below zero or past the end gives null.
CZaraButton* CZaraEditListBase::GetButton(int nIndex) const
{
    POSITION pos = m_lstButtons.FindIndex(nIndex);
    return pos != nullptr ? m_lstButtons.GetAt(pos) : nullptr;
}

// Adds the chosen buttons to those already there. They appear in the table's order, whatever the
// order of the bits in the call.
BOOL CZaraEditListBase::SetStandardButtons(UINT uiButtons)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    CZaraLocalResource locaRes;
    struct Standard {
        UINT uiBit;
        LPCWSTR lpszCaption;
        UINT uiPng;
        UINT uiBmp;
        UINT uiTip;
        WORD wKey;
        BYTE fVirt;
        int nAction;
    };
    // New and Delete answer to the bare key, Up and Down to Alt with the arrow. The caption
    // becomes the button's window text, which AddButton keeps from being drawn.
    static const Standard standards[] = {
        {BTN_NEW, L"New", IDB_ZARA_EDITLIST_NEW_PNG, IDB_ZARA_EDITLIST_NEW, IDS_ZARA_EDITLIST_NEW, VK_INSERT, 0,
         ACTION_NEW},
        {BTN_DELETE, L"Delete", IDB_ZARA_EDITLIST_DELETE_PNG, IDB_ZARA_EDITLIST_DELETE, IDS_ZARA_EDITLIST_DELETE,
         VK_DELETE, 0, ACTION_DELETE},
        {BTN_UP, L"Up", IDB_ZARA_EDITLIST_UP_PNG, IDB_ZARA_EDITLIST_UP, IDS_ZARA_EDITLIST_UP, VK_UP, FALT,
         ACTION_UP},
        {BTN_DOWN, L"Down", IDB_ZARA_EDITLIST_DOWN_PNG, IDB_ZARA_EDITLIST_DOWN, IDS_ZARA_EDITLIST_DOWN, VK_DOWN,
         FALT, ACTION_DOWN},
    };
    // The PNG images need both the setting and a display of at least 16 bits per pixel.
    const BOOL bHiColor = g_globalData.m_bHiColorGlyphs && g_globalData.m_nBitsPerPixel >= 16;
    for (const Standard& s : standards) {
        if ((uiButtons & s.uiBit) == 0)
            continue;
        CString strTip;
        strTip.LoadString(s.uiTip);
        AddButton(bHiColor ? s.uiPng : s.uiBmp, strTip, s.wKey, s.fVirt, s.nAction, s.lpszCaption);
    }
    // A non-zero value here is also what lets OnClickButton carry out actions.
    m_uiStandardButtons |= uiButtons;
    return TRUE;
}

// Makes the button and records its key and its action under the same position, then lays the frame
// out again. On failure nothing has been recorded.
BOOL CZaraEditListBase::AddButton(UINT uiImageId, LPCTSTR lpszTooltip, WORD wKeyAccelerator, BYTE fVirt,
                                  int nAction, LPCTSTR lpszCaption)
{
    if (GetSafeHwnd() == nullptr)
        return FALSE;
    CZaraButton* pButton = new CZaraButton;
    // Ids count up from 2, so the third button gets 4. OnCommand finds a button by its window
    // handle, not by this id.
    const UINT nId = (UINT)m_lstButtons.GetCount() + 2;
    // The empty rectangle is only a start; AdjustLayout gives the button its place.
    if (!pButton->Create(lpszCaption != nullptr ? lpszCaption : L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                         CRect(0, 0, 0, 0), this, nId)) {
        delete pButton;
        return FALSE;
    }
    pButton->m_nBorderStyle = 1;  // flat
    pButton->m_bFocusFrame = FALSE;
    pButton->m_bGreyWhenDisabled = m_bGrayDisabledButtons;
    pButton->m_bDoubleClickClicks = FALSE;
    pButton->m_bVisualManagerStyle = m_bVisualManagerStyle;
    pButton->SetDrawText(FALSE, FALSE);
    pButton->ScaleImages();
    pButton->SetImage(uiImageId);

    if (lpszTooltip != nullptr && lpszTooltip[0] != 0) {
        CString strTip = lpszTooltip;
        if (wKeyAccelerator != 0) {
            // The key is a virtual-key code, so FVIRTKEY is always added. The structure only
            // serves to get the key's name for the tooltip, so its command is 0.
            ACCEL accel = {(BYTE)(fVirt | FVIRTKEY), wKeyAccelerator, 0};
            CString strKey;
            CZaraKeyHelper(&accel).Format(strKey);
            strTip += L" (" + strKey + L")";
        }
        pButton->SetTooltip(strTip);
    }
    pButton->SizeToContent();
    // The first button's size becomes the size of every button, whatever image a later one has.
    if (m_lstButtons.IsEmpty()) {
        CRect rect;
        pButton->GetWindowRect(rect);
        m_sizeButton = rect.Size();
    }
    const int nIndex = (int)m_lstButtons.GetCount();
    m_lstButtons.AddTail(pButton);
    // The modifiers go into the high word and the key into the low word: Alt (0x10) with VK_UP
    // (0x26) gives 0x00100026. A button without a key still adds 0, which keeps this list in step
    // with m_lstButtons.
    m_lstKeyAccell.AddTail(((DWORD)(wKeyAccelerator != 0 ? (fVirt & 0xFF) : 0) << 16) | wKeyAccelerator);
    // A button without an action gets no entry; its lookup in OnClickButton then leaves 0.
    if (nAction != 0)
        m_mapButtonActions.SetAt(nIndex, nAction);
    AdjustLayout();
    return TRUE;
}

// May return null when neither the frame nor its parent has a font; callers then leave the device
// context's own font selected.
HFONT CZaraEditListBase::GetCaptionFont() const
{
    if (m_font.GetSafeHandle() != nullptr)
        return (HFONT)m_font.GetSafeHandle();
    CWnd* pParent = GetParent();
    return pParent != nullptr ? (HFONT)pParent->SendMessage(WM_GETFONT) : nullptr;
}

// Places the caption band, the buttons and the list. It does nothing until both windows exist, so
// a size message that arrives before the list is made does no harm.
void CZaraEditListBase::AdjustLayout()
{
    CWnd* pList = CWnd::FromHandle(GetListHwnd());
    if (GetSafeHwnd() == nullptr || GetListHwnd() == nullptr)
        return;
    CRect rectClient;
    GetClientRect(rectClient);
    m_rectCaption = rectClient;

    const HFONT hFont = GetCaptionFont();
    pList->SendMessage(WM_SETFONT, (WPARAM)hFont);
    CClientDC dc(this);
    const HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(dc.GetSafeHdc(), hFont) : nullptr;
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    if (hOldFont != nullptr)
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
    // The band fits the taller of the button and the text with a third added: a text height of 15
    // gives 20, so a button 18 high leaves the band at 20.
    const int nCaptionHeight = std::max((int)m_sizeButton.cy, (int)(tm.tmHeight * 4 / 3));
    m_rectCaption.bottom = m_rectCaption.top + nCaptionHeight;

    // Buttons are placed from the right edge, starting with the last one added, so the first added
    // stands leftmost. With a client width of 200 and buttons 20 wide, the last starts at 179 and
    // the one before it at 159.
    int x = rectClient.right - m_sizeButton.cx - 1;
    for (POSITION pos = m_lstButtons.GetTailPosition(); pos != nullptr;) {
        CZaraButton* pButton = m_lstButtons.GetPrev(pos);
        pButton->MoveWindow(x, rectClient.top + 1, m_sizeButton.cx, nCaptionHeight - 2);
        x -= m_sizeButton.cx;
    }
    pList->MoveWindow(rectClient.left, rectClient.top + nCaptionHeight, rectClient.Width(),
                      rectClient.Height() - nCaptionHeight);
    // Called last, so the derived class finds the list at its final size.
    OnSizeList();
}

// Shared by both ways the window can come about. The layout needs the list, so it follows only if
// OnCreateList succeeded.
void CZaraEditListBase::Init()
{
    ModifyStyle(0, SS_USERITEM);  // the system draws no text of its own
    if (OnCreateList() != nullptr)
        AdjustLayout();
}

// MFC calls this both for a window being created and for an existing one being attached, such as a
// dialog's control. The test keeps Init from running twice.
void CZaraEditListBase::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // A created frame initialises in OnCreate.
    if (!afxwin_state::WindowBeingCreated())
        Init();
}

int CZaraEditListBase::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CStatic::OnCreate(lpCreateStruct) == -1)
        return -1;
    Init();
    return 0;
}

// Paints the caption band only, for OnPaint and OnPrintClient alike; the list and the buttons are
// windows of their own.
void CZaraEditListBase::OnDraw(CDC* pDC)
{
    COLORREF clrText = g_globalData.m_clrBtnText;
    if (m_bVisualManagerStyle)
        clrText = CZaraVisualManager::GetInstance()->OnFillEditListCaption(
            pDC, DYNAMIC_DOWNCAST(CZaraEditListBox, this), m_rectCaption);
    else {
        pDC->FillRect(m_rectCaption, &g_globalData.m_brBtnFace);
        pDC->Draw3dRect(m_rectCaption, g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnHilite);
    }
    CRect rectText = m_rectCaption;
    rectText.DeflateRect(5, 0);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(IsWindowEnabled() ? clrText : g_globalData.m_clrGrayedText);
    const HFONT hFont = GetCaptionFont();
    const HGDIOBJ hOldFont = hFont != nullptr ? ::SelectObject(pDC->GetSafeHdc(), hFont) : nullptr;
    CString strCaption = m_strCaption;
    // The window text is read at each drawing as long as no caption of its own has been set.
    if (m_bDefaultCaption)
        GetWindowText(strCaption);
    // DrawText turns an ampersand into an underline, so with the cues off the text is treated
    // first.
    if (!m_bShowUnderline)
        g_globalUtils.FixMenuAmpersands(strCaption);
    pDC->DrawText(strCaption, rectText, DT_SINGLELINE | DT_VCENTER);
    if (hOldFont != nullptr)
        ::SelectObject(pDC->GetSafeHdc(), hOldFont);
}

void CZaraEditListBase::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

LRESULT CZaraEditListBase::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    // Without the client flag the request is left to the default handling.
    if ((lParam & PRF_CLIENT) == 0)
        return Default();
    OnDraw(CDC::FromHandle((HDC)wParam));
    return 0;
}

void CZaraEditListBase::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    AdjustLayout();
}

// Reporting the background as erased avoids flicker; OnDraw fills the band and the list covers the
// area below.
BOOL CZaraEditListBase::OnEraseBkgnd(CDC*) { return TRUE; }

// The frame does not keep the focus itself; it goes on to the list as soon as there is one.
void CZaraEditListBase::OnSetFocus(CWnd* pOldWnd)
{
    CStatic::OnSetFocus(pOldWnd);
    if (GetListHwnd() != nullptr)
        ::SetFocus(GetListHwnd());
}

// Asks the dialog to send the keys here, so Enter, Tab and the arrows are not used up for moving
// between controls.
UINT CZaraEditListBase::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

void CZaraEditListBase::EnableButtons(BOOL bEnable)
{
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;)
        m_lstButtons.GetNext(pos)->EnableWindow(bEnable);
}

// While the frame is disabled its buttons are greyed even if m_bGrayDisabledButtons is off;
// enabling brings that setting back. EnableButtons, in contrast, leaves the look alone.
void CZaraEditListBase::OnEnable(BOOL bEnable)
{
    CStatic::OnEnable(bEnable);
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
        CZaraButton* pButton = m_lstButtons.GetNext(pos);
        pButton->m_bGreyWhenDisabled = bEnable ? m_bGrayDisabledButtons : TRUE;
        pButton->EnableWindow(bEnable);
    }
    if (GetListHwnd() != nullptr)
        ::EnableWindow(GetListHwnd(), bEnable);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Keeps a copy of the font, so the frame does not depend on the caller's handle. With a null or
// unreadable handle m_font stays empty and GetCaptionFont turns to the parent.
LRESULT CZaraEditListBase::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = Default();
    // The old font must go first, as a CFont that still holds a handle cannot take a new one.
    m_font.DeleteObject();
    LOGFONT lf = {};
    if (wParam != 0 && ::GetObject((HFONT)wParam, sizeof(lf), &lf) != 0)
        m_font.CreateFontIndirect(&lf);
    if (GetSafeHwnd() != nullptr) {
        AdjustLayout();
        if (lParam != 0) {
            Invalidate();
            UpdateWindow();
        }
    }
    return lResult;
}

// Gives only the frame's own font, null if it has none; the parent's font is not reported here.
LRESULT CZaraEditListBase::OnGetFont(WPARAM, LPARAM) { return (LRESULT)m_font.GetSafeHandle(); }

LRESULT CZaraEditListBase::OnSetText(WPARAM, LPARAM lParam)
{
    LPCTSTR lpszText = reinterpret_cast<LPCTSTR>(lParam);
    m_bDefaultCaption = lpszText == nullptr;
    // The redraw that follows takes a given text from this copy, since Default stores the window
    // text only afterwards.
    m_strCaption = lpszText != nullptr ? lpszText : L"";
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return Default();
}

LRESULT CZaraEditListBase::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wParam;
    // The list takes the style without its own handling.
    if (CZaraListCtrl* pList = DYNAMIC_DOWNCAST(CZaraListCtrl, CWnd::FromHandlePermanent(GetListHwnd())))
        pList->SetVisualManagerStyle(m_bVisualManagerStyle);
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr;) {
        CZaraButton* pButton = m_lstButtons.GetNext(pos);
        pButton->m_bVisualManagerStyle = m_bVisualManagerStyle;
        pButton->RedrawWindow();
    }
    return 0;
}

LRESULT CZaraEditListBase::OnChangeVisualManager(WPARAM wParam, LPARAM lParam)
{
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetNextWindow()) {
        // Children known to MFC only by their handle are passed over, as no control object stands
        // behind them.
        if (CWnd::FromHandlePermanent(pChild->GetSafeHwnd()) != nullptr)
            pChild->SendMessage(ZARA_CHANGEVISUALMANAGER, wParam, lParam);
    }
    return 0;
}

LRESULT CZaraEditListBase::OnChangeUnderline(WPARAM wParam, LPARAM lParam)
{
    zara::ApplyUnderlineChange(this, m_bShowUnderline, wParam, lParam);
    return 0;
}

BOOL CZaraEditListBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Counts along with the list, so it matches the position under which AddButton stored the
    // action.
    int iButton = 0;
    for (POSITION pos = m_lstButtons.GetHeadPosition(); pos != nullptr; ++iButton) {
        if (m_lstButtons.GetNext(pos)->GetSafeHwnd() == (HWND)lParam && lParam != 0) {
            // The focus leaves the button before the action runs, since New goes on to open an
            // item for editing.
            if (GetListHwnd() != nullptr)
                ::SetFocus(GetListHwnd());
            OnClickButton(iButton);
            return TRUE;
        }
    }
    return CStatic::OnCommand(wParam, lParam);
}

// Carries out the standard action of a button. A derived class with buttons of its own overrides
// this, as an action not listed below does nothing.
void CZaraEditListBase::OnClickButton(int iButton)
{
    if (m_uiStandardButtons == 0)
        return;
    const int iSel = GetSelItem();
    int nAction = 0;
    m_mapButtonActions.Lookup(iButton, nAction);
    switch (nAction) {
    case ACTION_NEW:
        CreateNewItem();
        return;
    case ACTION_DELETE: {
        // The application, asked first, may close the list's window.
        const CZaraAliveCheck alive(this);
        // The order matters: there must be a selection, the hook must agree, and the window must
        // have survived the hook before the item is removed.
        if (iSel >= 0 && OnBeforeRemoveItem(iSel) && alive.IsAlive())
            RemoveItem(iSel);
        return;
    }
    case ACTION_UP:
    case ACTION_DOWN: {
        const BOOL bUp = nAction == ACTION_UP;
        // The ends have nowhere to go: of three items, item 0 cannot move up and item 2 cannot
        // move down.
        if (iSel < 0 || (bUp && iSel == 0) || (!bUp && iSel == GetCount() - 1))
            return;
        CWnd* pList = CWnd::FromHandle(GetListHwnd());
        pList->SetRedraw(FALSE);
        // Text and data are read before the removal, which would lose them. A move is a removal
        // and a new insertion, so nothing else the item holds is carried over.
        const CString strText = GetItemText(iSel);
        const DWORD_PTR dwData = GetItemData(iSel);
        // IsRemovalDeletion returns FALSE during this call, so a derived class can tell a move
        // from a real deletion and keep what the item's data refers to.
        m_bIsActualDelete = FALSE;
        RemoveItem(iSel);
        m_bIsActualDelete = TRUE;
        // The index counts in the list without the item. With A, B, C and B selected, A, C
        // remains: up inserts at 0 for B, A, C, and down inserts at 2 for A, C, B.
        const int iNew = AddItem(strText, dwData, bUp ? iSel - 1 : iSel + 1);
        SelectItem(iNew);
        pList->SetRedraw(TRUE);
        // Changes made while redrawing was off have not been painted, so the whole list is marked
        // for it.
        pList->Invalidate();
        if (bUp)
            OnAfterMoveItemUp(iNew);
        else
            OnAfterMoveItemDown(iNew);
        return;
    }
    default:
        return;
    }
}

void CZaraEditListBase::CreateNewItem()
{
    const int iIndex = AddItem(L"", 0, -1);
    // Must be set before the editing starts, because OnEndEditLabel reads it to tell a new item
    // from a renamed one.
    m_bNewItem = TRUE;
    EditItem(iIndex);
}

// Ends an edit of the selected item. A non-empty text is stored and reported as an addition or a
// rename; an empty or cancelled one removes a new item and leaves an existing one unchanged.
void CZaraEditListBase::OnEndEditLabel(LPCTSTR lpszLabel)
{
    const int iSel = GetSelItem();
    if (iSel >= 0) {
        if (lpszLabel != nullptr && lpszLabel[0] != 0) {
            SetItemText(iSel, lpszLabel);
            // The application's hook may close the list's window: its
            // caller finds it gone through its own check.
            const CZaraAliveCheck alive(this);
            if (m_bNewItem)
                OnAfterAddItem(iSel);
            else
                OnAfterRenameItem(iSel);
            // The members may no longer be touched here, so m_bNewItem is left as it is.
            if (alive.IsGone())
                return;
        } else if (m_bNewItem)
            RemoveItem(iSel);
    }
    // Cleared on the normal way out, so the next edit counts as a rename.
    m_bNewItem = FALSE;
}

// Space and F2 open the selected item for editing. A key with any modifier flag is ignored, and so
// is one pressed with nothing selected.
void CZaraEditListBase::OnKey(WORD wKey, BYTE fFlags)
{
    const int iSel = GetSelItem();
    if (fFlags != 0 || iSel < 0)
        return;
    if (::MapVirtualKeyW(wKey, MAPVK_VK_TO_CHAR) == L' ' || wKey == VK_F2)
        EditItem(iSel);
}
