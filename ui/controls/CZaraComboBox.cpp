/*
 * Draws a combo box's field, border and drop button in place of the system when a visual style,
 * glass or a prompt asks for it, and otherwise leaves the painting to the system. Set-up attaches
 * helper windows to the inner edit and the drop-down list, and the setters repeat the attaching
 * because a newly set feature may need it. Painting goes from OnPaint to OnDraw, which may print
 * the system's or the owner-drawn contents into its memory bitmap by way of OnPrintClient and
 * DrawItem. Images, indents and separators live in an array of records parallel to the items, and
 * WindowProc keeps the two in step.
 */
#include "CZaraComboBox.h"

#include "AfxMsgMap.h"
#include "CZaraAliveCheck.h"
#include "CZaraDrawManager.h"
#include "CZaraDrawOnGlass.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraToolBar.h"
#include "CZaraVisualManager.h"
#include "CZaraWnd.h"
#include "ZaraLookToolbarsTable.h"
#include "ZaraControlsLookTable.h"

IMPLEMENT_DYNAMIC(CZaraComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CZaraComboBox, CComboBox)
    ON_WM_CREATE()
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLVMMODE, &CZaraComboBox::OnSetControlVMMode)
    ON_REGISTERED_MESSAGE(ZARA_ONSETCONTROLAERO, &CZaraComboBox::OnSetControlAero)
    ON_REGISTERED_MESSAGE(ZARA_CHANGEVISUALMANAGER, &CZaraComboBox::OnChangeVisualManager)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, &CZaraComboBox::OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_CANCELMODE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_SETTEXT, &CZaraComboBox::OnSetText)
    ON_MESSAGE(WM_SETFONT, &CZaraComboBox::OnSetFont)
    ON_MESSAGE(CZaraComboBox::WM_ZARA_COMBO_REDRAW, &CZaraComboBox::OnRedrawInParent)
    ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, &CZaraComboBox::OnDropDown)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, &CZaraComboBox::OnCloseUp)
    ON_CONTROL_REFLECT_EX(CBN_EDITUPDATE, &CZaraComboBox::OnEditUpdate)
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, &CZaraComboBox::OnSelChange)
END_MESSAGE_MAP()

namespace combo_impl {

// Means that no colour was given: PromptColor then picks a default, and DrawItem leaves the text
// colour of the device context alone.
const COLORREF None = (COLORREF)-1;
// The combo boxes' bit of the control mask.
const DWORD ComboScrollBarBit = 0x80;

BOOL IsOwnerDraw(DWORD dwStyle) { return (dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
// The low two bits hold the kind as a number: simple is 1, drop-down 2 and drop-down list 3. Since
// 3 contains the bits of the other two, the result must be compared as a whole, not tested bit by
// bit.
DWORD Kind(DWORD dwStyle) { return dwStyle & 0x3; }

// Displays of 8 bits per pixel or fewer take the system's grey instead of a computed shade, which
// a small palette may not hold.
COLORREF GreyPromptColor()
{
    return g_globalData.m_nBitsPerPixel > 8 ? CZaraDrawManager::LightenColor(g_globalData.m_clrWindowText, 0.45, FALSE)
                                            : g_globalData.m_clrGrayedText;
}

}  // namespace combo_impl

// The height of -1 stands until CalcItemHeight first runs, and the drop button's rectangle stays
// empty until OnDraw computes it, so no hover is detected before the first drawing.
CZaraComboBox::CZaraComboBox()
    : m_bOnGlass(FALSE), m_bVisualManagerStyle(FALSE), m_bToolBarMode(FALSE), m_bAutoComplete(FALSE),
      m_bDrawingForList(FALSE), m_bDroppedDown(FALSE), m_rectDropButton(0, 0, 0, 0), m_bButtonHighlighted(FALSE),
      m_bHoverCapture(FALSE), m_clrPrompt(combo_impl::None), m_clrNotice(combo_impl::None), m_bPrintingThrough(FALSE),
      m_nItemHeight(-1), m_nItemSpacing(0), m_nTextMargin(DpiScaleValue(2)), m_hImageList(nullptr),
      m_nImageWidth(0), m_nImageHeight(0), m_nImageMargin(0)
{
    zara::controls::LinkLookTable();
}

CZaraComboBox::~CZaraComboBox()
{
    // The array owns its records. Slots without a record are null, which delete accepts.
    for (INT_PTR i = 0; i < m_arItemData.GetSize(); ++i)
        delete m_arItemData[i];
}

// ---- item records

CZaraComboBoxItemData* CZaraComboBox::GetItemRecord(int nIndex, BOOL bCreate)
{
    // An index without a slot gives null even when bCreate is set, so callers must check the
    // result.
    if (nIndex < 0 || nIndex >= m_arItemData.GetSize())
        return nullptr;
    // Slots start out null and a record is made at the first request, so items without an image,
    // indent or separator cost no record.
    if (m_arItemData[nIndex] == nullptr && bCreate)
        m_arItemData[nIndex] = new CZaraComboBoxItemData;
    return m_arItemData[nIndex];
}

// Answers -1 for an item without a record, which DrawItem and GetItemExtent take as no image,
// since 0 is a valid index.
int CZaraComboBox::GetItemImage(int nIndex) const
{
    const CZaraComboBoxItemData* p = nIndex >= 0 && nIndex < m_arItemData.GetSize() ? m_arItemData[nIndex] : nullptr;
    return p != nullptr ? p->m_nImage : -1;
}

int CZaraComboBox::GetItemIndent(int nIndex) const
{
    const CZaraComboBoxItemData* p = nIndex >= 0 && nIndex < m_arItemData.GetSize() ? m_arItemData[nIndex] : nullptr;
    return p != nullptr ? p->m_nIndent : 0;
}

BOOL CZaraComboBox::IsItemSeparator(int nIndex) const
{
    const CZaraComboBoxItemData* p = nIndex >= 0 && nIndex < m_arItemData.GetSize() ? m_arItemData[nIndex] : nullptr;
    return p != nullptr && p->m_bSeparator;
}

void CZaraComboBox::DrawItemSeparator(CDC* pDC, int nLeft, int nTop, int nRight, int /*nBottom*/, int nIndex)
{
    // A styled combo's own field shows no separator; its list does.
    if (pDC == nullptr || !IsItemSeparator(nIndex) || (m_bVisualManagerStyle && !m_bDrawingForList))
        return;
    CZaraDrawManager dm(*pDC);
    // Both ends lie at nTop, so the line runs along the top edge of the item that carries the
    // flag, not below it.
    dm.DrawLine(nLeft, nTop, nRight, nTop,
                m_bVisualManagerStyle ? g_globalData.m_clrBarShadow : g_globalData.m_clrBtnShadow);
}

void CZaraComboBox::SetItemImages(HIMAGELIST hImageList, int nImageMargin)
{
    // Just the handle is kept and this class does not destroy it, so the image list must live as
    // long as the combo uses it.
    m_hImageList = hImageList;
    m_nImageMargin = nImageMargin;
    m_nImageWidth = m_nImageHeight = 0;
    if (hImageList != nullptr)
        ::ImageList_GetIconSize(hImageList, &m_nImageWidth, &m_nImageHeight);
    // This refreshes the stored height alone; the window's own item height changes when
    // UpdateItemHeight runs.
    CalcItemHeight();
}

BOOL CZaraComboBox::SetItemImages(CZaraToolBarImages& images, int nImageMargin)
{
    // DrawItem prefers the image list handle to the copied images, so an older handle has to go
    // for the new images to show.
    m_hImageList = nullptr;
    m_ItemImages.Clear();
    // An empty source counts as success and removes the images. A failed copy leaves none behind
    // either, but returns FALSE.
    const BOOL bCopied = images.GetCount() == 0 || images.CopyTo(m_ItemImages);
    if (!bCopied)
        m_ItemImages.Clear();
    m_nImageMargin = nImageMargin;
    const SIZE sizeImage = m_ItemImages.GetCount() > 0 ? m_ItemImages.GetImageSize() : SIZE{0, 0};
    m_nImageWidth = sizeImage.cx;
    m_nImageHeight = sizeImage.cy;
    CalcItemHeight();
    return bCopied;
}

CSize CZaraComboBox::GetItemImageSize()
{
    // Without an image source the size is zero, which makes DrawItem reserve no room for a
    // picture.
    if ((m_hImageList != nullptr || m_ItemImages.GetCount() > 0) && (m_nImageWidth != 0 || m_nImageHeight != 0))
        return CSize(m_nImageWidth, m_nImageHeight);
    return CSize(0, 0);
}

// ---- set-up

BOOL CZaraComboBox::HasThemedDropDownList()
{
    // Both conditions are needed: the combo boxes' bit in the shared mask and the style flag of
    // this combo.
    return (InternalScrollBarControlMask & combo_impl::ComboScrollBarBit) != 0 && m_bVisualManagerStyle;
}

BOOL CZaraComboBox::IsOnToolBar() const
{
    // The flag decides before the window is looked at, so a combo without a window can already
    // count as a toolbar one. Otherwise the direct parent must be a toolbar.
    if (m_bToolBarMode)
        return TRUE;
    CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
    return pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CZaraToolBar));
}

int CZaraComboBox::GetDropDownItemHeight()
{
    return IsOnToolBar() ? m_nItemHeight - DpiScaleValue(1) : m_nItemHeight;
}

// Computes m_nItemHeight from the font, then the images, then the spacing. It must run again
// whenever one of these changes.
void CZaraComboBox::CalcItemHeight()
{
    HFONT hFont = GetSafeHwnd() != nullptr ? (HFONT)SendMessage(WM_GETFONT) : nullptr;
    // A combo without a window has no font and ends up here too, which keeps the CClientDC below
    // from being opened without a window.
    if (hFont == nullptr || hFont == (HFONT)g_globalData.m_fontRegular.GetSafeHandle()) {
        m_nItemHeight = g_globalData.m_nTextHeight;
    } else {
        CClientDC dc(this);
        HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hFont);
        TEXTMETRICW tm = {};
        ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
        ::SelectObject(dc.GetSafeHdc(), hOld);
        // A font 16 high gives 16 + 5 = 21, one 13 high gives 13 + 2 = 15.
        m_nItemHeight = tm.tmHeight + (tm.tmHeight >= 15 ? 5 : 2);
    }
    // The margin counts above and below the image. With a text height of 21, an image 24 high and
    // a margin of 1 the row becomes 26.
    if (m_nImageHeight > 0)
        m_nItemHeight = std::max(m_nItemHeight, m_nImageHeight + 2 * m_nImageMargin);
    // Added last, so the spacing also surrounds rows whose height comes from the image: 26 with a
    // spacing of 2 becomes 30.
    m_nItemHeight += 2 * m_nItemSpacing;
}

void CZaraComboBox::UpdateItemHeight()
{
    // Rows of variable height are measured one by one, so one common height makes sense for the
    // fixed owner-drawn style alone.
    if ((GetStyle() & CBS_OWNERDRAWFIXED) == 0)
        return;
    MEASUREITEMSTRUCT mis = {};
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = GetDlgCtrlID();
    // An owner-drawn combo's measuring may reach the owner, whose handler
    // may delete the combo.
    CZaraAliveCheck alive(this);
    SendMessage(WM_MEASUREITEM, mis.CtlID, (LPARAM)&mis);
    if (alive.IsGone())
        return;
    // The measured height starts at zero, so a message that nobody answers leaves the height of
    // this class in force.
    const int nHeight = std::max(GetDropDownItemHeight(), (int)mis.itemHeight);
    if (m_wndDropDownList.GetSafeHwnd() != nullptr)
        m_wndDropDownList.SendMessage(LB_SETITEMHEIGHT, (WPARAM)-1, nHeight);
    // For this message the index -1 means the selection field, not a row of the list. On a toolbar
    // the field keeps the height it has.
    if (!IsOnToolBar())
        SendMessage(CB_SETITEMHEIGHT, (WPARAM)-1, nHeight);
}

// Attaches m_wndEdit to the combo's inner edit once there is a reason to. Repeated calls are
// harmless, because an attached edit ends the method at once.
void CZaraComboBox::SubclassEditCtrl()
{
    if (GetSafeHwnd() == nullptr || m_wndEdit.GetSafeHwnd() != nullptr || combo_impl::Kind(GetStyle()) == 0)
        return;
    // A plain combo keeps the system's edit untouched. The setters call this method again when a
    // style, glass, prompt or notice arrives.
    if (!m_bVisualManagerStyle && !m_bOnGlass && m_strPrompt.IsEmpty() && m_strNotice.IsEmpty())
        return;
    for (HWND hwnd = ::GetWindow(GetSafeHwnd(), GW_CHILD); hwnd != nullptr; hwnd = ::GetWindow(hwnd, GW_HWNDNEXT)) {
        wchar_t szClass[16] = {};
        ::GetClassNameW(hwnd, szClass, 15);
        // An edit that already belongs to a permanent CWnd is passed over, since a window cannot
        // be attached to two objects.
        if (::lstrcmpiW(szClass, L"Edit") != 0 || CWnd::FromHandlePermanent(hwnd) != nullptr)
            continue;
        // The flags are copied before attaching, so they already hold when the first message
        // reaches the edit object.
        m_wndEdit.m_bOnGlass = m_bOnGlass;
        m_wndEdit.m_bVisualManagerStyle = m_bVisualManagerStyle;
        m_wndEdit.SubclassWindow(hwnd);
        // Completion is for the drop-down kind; a simple combo has an edit too but gets none.
        if (m_bAutoComplete && combo_impl::Kind(GetStyle()) == CBS_DROPDOWN)
            m_wndEdit.SetCompletionSource(this);
        return;
    }
}

// Attaches m_wndDropDownList to the system's list. FALSE means that the combo was destroyed
// meanwhile and the caller must not touch it again; having nothing to attach is TRUE.
BOOL CZaraComboBox::SubclassDropDownList()
{
    // Runs ahead of the early returns because the height is needed for measuring even when the
    // list stays the system's.
    CalcItemHeight();
    if (GetSafeHwnd() == nullptr || !HasThemedDropDownList() || m_wndDropDownList.GetSafeHwnd() != nullptr)
        return TRUE;
    COMBOBOXINFO cbi = {};
    cbi.cbSize = sizeof(cbi);  // the structure's size of this architecture
    if (!g_globalData.GetComboBoxInfo(GetSafeHwnd(), &cbi) || cbi.hwndList == nullptr)
        return TRUE;
    m_wndDropDownList.m_pOwnerCombo = this;
    m_wndDropDownList.SubclassWindow(cbi.hwndList);
    CZaraAliveCheck alive(this);
    // Measuring may end in a handler that deletes the combo, hence the check around it and the
    // local variable that outlives the object.
    UpdateItemHeight();
    if (alive.IsGone())
        return FALSE;
    // The list of a simple combo is permanently visible. The redraw is posted, so it happens after
    // the set-up has finished.
    if (combo_impl::Kind(GetStyle()) == CBS_SIMPLE)
        PostMessage(WM_ZARA_COMBO_REDRAW, 0);
    return TRUE;
}

// Runs from PreSubclassWindow and from OnCreate. The second run does no harm, because windows that
// are already attached are skipped.
void CZaraComboBox::SetUp()
{
    SubclassEditCtrl();
    // Hands over a prompt that was set before the edit existed.
    if (!m_strPrompt.IsEmpty() && m_wndEdit.GetSafeHwnd() != nullptr)
        m_wndEdit.SetPrompt(m_strPrompt, m_clrPrompt, FALSE);
    if (!SubclassDropDownList())
        return;
    // These styles put the button on the left. The parameter 1 asks OnRedrawInParent to repaint
    // the combo as well as the parent's area under it.
    if ((GetExStyle() & (WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR)) != 0)
        PostMessage(WM_ZARA_COMBO_REDRAW, 1);
}

void CZaraComboBox::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    SetUp();
}

int CZaraComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base comes first, because the system creates the edit and the list while it handles this
    // message.
    if (CComboBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetUp();
    return 0;
}

void CZaraComboBox::SetPrompt(LPCTSTR lpszPrompt, COLORREF clrPrompt, BOOL bRedraw)
{
    // May be called before the window exists: the text is then just stored and SetUp passes it on.
    // Null counts as an empty prompt.
    m_strPrompt = lpszPrompt != nullptr ? lpszPrompt : L"";
    m_clrPrompt = clrPrompt;
    SubclassEditCtrl();
    if (m_wndEdit.GetSafeHwnd() != nullptr)
        m_wndEdit.SetPrompt(m_strPrompt, m_clrPrompt, bRedraw);
    if (bRedraw && GetSafeHwnd() != nullptr)
        FullRedraw();
}

void CZaraComboBox::SetNotice(LPCTSTR lpszNotice, COLORREF clrNotice, BOOL bRedraw)
{
    const CString strNotice = lpszNotice != nullptr ? lpszNotice : L"";
    // Compared before the members are overwritten. The edit receives the notice in either case,
    // but the combo is repainted only for a real change.
    const BOOL bChanged = strNotice != m_strNotice || clrNotice != m_clrNotice;
    m_strNotice = strNotice;
    m_clrNotice = clrNotice;
    SubclassEditCtrl();
    if (m_wndEdit.GetSafeHwnd() != nullptr)
        m_wndEdit.SetNotice(m_strNotice, m_clrNotice, bRedraw);
    if (bRedraw && bChanged && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
}

LRESULT CZaraComboBox::OnSetControlVMMode(WPARAM wParam, LPARAM)
{
    m_bVisualManagerStyle = (BOOL)wParam;
    SubclassEditCtrl();
    // The result can be ignored, as nothing of the object is used afterwards.
    SubclassDropDownList();
    return 0;
}

LRESULT CZaraComboBox::OnSetControlAero(WPARAM wParam, LPARAM)
{
    m_bOnGlass = (BOOL)wParam;
    // Set directly as well, because SubclassEditCtrl leaves an edit that is already attached
    // unchanged.
    m_wndEdit.m_bOnGlass = m_bOnGlass;
    SubclassEditCtrl();
    return 0;
}

LRESULT CZaraComboBox::OnChangeVisualManager(WPARAM, LPARAM)
{
    if (m_wndEdit.GetSafeHwnd() != nullptr)
        m_wndEdit.SendMessage(ZARA_CHANGEVISUALMANAGER);
    if (m_wndDropDownList.GetSafeHwnd() != nullptr)
        m_wndDropDownList.SendMessage(ZARA_CHANGEVISUALMANAGER);
    return 0;
}

// ---- painting

BOOL CZaraComboBox::IsButtonOnLeft() const { return (GetExStyle() & (WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR)) != 0; }

// Paints before it returns, children included, so a caller's state must be up to date before the
// call.
void CZaraComboBox::FullRedraw()
{
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
}

// The notice shows even over existing text, while the prompt shows only as long as the text is
// empty.
BOOL CZaraComboBox::IsPromptDrawn()
{
    if (m_strPrompt.IsEmpty() && m_strNotice.IsEmpty())
        return FALSE;
    return GetWindowTextLength() == 0 || !m_strNotice.IsEmpty();
}

COLORREF CZaraComboBox::PromptColor(COLORREF clr)
{
    if (clr != combo_impl::None)
        return clr;
    return m_bVisualManagerStyle ? CZaraVisualManager::GetInstance()->GetEditPromptColor() : combo_impl::GreyPromptColor();
}

void CZaraComboBox::DrawLabel(CDC* pDC, const CString& strText, CRect rect, UINT nFormat, COLORREF clrText)
{
    // Plain GDI text does not set the alpha channel, so on glass it would come out transparent;
    // the visual manager draws it there.
    if (m_bOnGlass) {
        CZaraVisualManager::GetInstance()->OnDrawControlText(pDC, strText, rect, nFormat, 0, clrText);
        return;
    }
    const COLORREF clrOld = pDC->SetTextColor(clrText);
    pDC->DrawText(strText, rect, nFormat);
    pDC->SetTextColor(clrOld);
}

void CZaraComboBox::OnPaint()
{
    if (g_globalData.m_bIsWin9x) {
        Default();
        return;
    }
    BOOL bDrawPrompt = FALSE;
    if (!m_strPrompt.IsEmpty() || !m_strNotice.IsEmpty()) {
        const BOOL bEmpty = GetWindowTextLength() == 0;
        // With an edit attached the text is drawn by the edit, so bDrawPrompt stays FALSE. An
        // empty string withdraws the prompt as soon as the combo has text.
        if (m_wndEdit.GetSafeHwnd() != nullptr) {
            if (!m_strNotice.IsEmpty())
                m_wndEdit.SetNotice(m_strNotice, m_clrNotice, TRUE);
            else
                m_wndEdit.SetPrompt(bEmpty ? (LPCTSTR)m_strPrompt : L"", m_clrPrompt, TRUE);
        } else {
            bDrawPrompt = bEmpty || !m_strNotice.IsEmpty();
        }
    }
    // This has to be decided before the CPaintDC exists, because its BeginPaint validates the
    // update region and would leave the system nothing to paint.
    if (!m_bVisualManagerStyle && !m_bOnGlass && !bDrawPrompt) {
        Default();
        return;
    }
    CPaintDC dc(this);
    OnDraw(&dc, bDrawPrompt);
}

// Works from back to front: background, prompt or contents, drop button, border. It serves both
// OnPaint and OnPrintClient, so it must draw on the given context alone.
void CZaraComboBox::OnDraw(CDC* pDCPaint, BOOL bDrawPrompt)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const int d4 = DpiScaleValue(4);
    const BOOL bLeft = IsButtonOnLeft();
    const DWORD dwStyle = GetStyle();
    const BOOL bBordered = (dwStyle & WS_BORDER) != 0 || (GetExStyle() & WS_EX_CLIENTEDGE) != 0;
    CRect rectClient;
    GetClientRect(rectClient);

    CZaraMemDC memDC(*pDCPaint, this, m_bOnGlass ? 255 : 0);
    CDC* pDC = &memDC.GetDC();
    CZaraDrawManager dm(*pDC);

    CRect rectList(0, 0, 0, 0);
    if (combo_impl::Kind(dwStyle) == CBS_SIMPLE) {
        CRect rectFill = rectClient;
        COMBOBOXINFO cbi = {};
        cbi.cbSize = sizeof(cbi);
        if (g_globalData.GetComboBoxInfo(GetSafeHwnd(), &cbi) && ::IsWindow(cbi.hwndList)) {
            g_globalData.DrawParentBackground(this, pDC);
            ::GetWindowRect(cbi.hwndList, &rectList);
            ScreenToClient(rectList);
            // The field of a simple combo ends where its list begins: with the list's top at 24,
            // rows 0 to 23 are filled.
            rectFill.bottom = rectList.top;
        }
        pDC->FillRect(rectFill, pLook->GetEditBackgroundBrush(&m_wndEdit));
    } else {
        dm.DrawRect(rectClient, m_bVisualManagerStyle ? g_globalData.m_clrBarHilite : g_globalData.m_clrWindow,
                    combo_impl::None);
    }

    // Stays TRUE while the contents are still to be printed through and the border is plain. It
    // becomes FALSE once the visual manager has a part in the contents.
    BOOL bPlainBorder = TRUE;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(CFont::FromHandle((HFONT)SendMessage(WM_GETFONT)));
    UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if ((GetExStyle() & WS_EX_RIGHT) != 0)
        nFormat |= DT_RIGHT;
    if (bDrawPrompt) {
        CRect rectText = rectClient;
        if (bLeft)
            rectText.right -= d4;
        else
            rectText.left += d4;
        if (bBordered)
            rectText.DeflateRect(1, 1);
        DrawLabel(pDC, !m_strNotice.IsEmpty() ? m_strNotice : m_strPrompt, rectText, nFormat,
                  PromptColor(!m_strNotice.IsEmpty() ? m_clrNotice : m_clrPrompt));
    } else if (!combo_impl::IsOwnerDraw(dwStyle)) {
        // A TRUE answer skips both the text below and the printing through, and leaves the border
        // to the visual manager.
        const BOOL bHandled = pLook->IsComboBoxOwnerDraw(pDC, this);
        bPlainBorder = !bHandled;
        if (!bHandled && m_bVisualManagerStyle) {
            CString strText;
            GetWindowText(strText);
            const BOOL bFocused = CWnd::GetFocus() == this;
            // The call is needed even for a disabled combo, because it fills the background; just
            // its text colour is replaced.
            COLORREF clrText = pLook->OnFillComboBoxItem(pDC, this, GetCurSel(), rectClient, bFocused, bFocused);
            if (!IsWindowEnabled())
                clrText = pLook->GetToolbarDisabledTextColor();
            CRect rectText = rectClient;
            // Leaves room for the button on one side and a small gap on the other. A client 120
            // wide with a scroll bar width of 17 and a gap of 4 puts the text from 4 to 103.
            if (bLeft) {
                rectText.right -= d4;
                rectText.left += ::GetSystemMetrics(SM_CXVSCROLL);
            } else {
                rectText.left += d4;
                rectText.right -= ::GetSystemMetrics(SM_CXVSCROLL);
            }
            DrawLabel(pDC, strText, rectText, nFormat, clrText);
            bPlainBorder = FALSE;
        }
    }
    // Owner-drawn combos keep the plain border, so their selection field is
    // printed through here too (OnPrintClient hands it to DrawItem).
    const DWORD dwKind = combo_impl::Kind(dwStyle);
    if (!bDrawPrompt && (dwKind == CBS_DROPDOWN || dwKind == CBS_DROPDOWNLIST) && bPlainBorder) {
        // The flag makes OnPrintClient deliver the real contents. Without it a styled combo would
        // call OnDraw again and recurse without end. SendMessage returns after the drawing, so the
        // flag covers just this call.
        m_bPrintingThrough = TRUE;
        SendMessage(WM_PRINTCLIENT, (WPARAM)pDC->GetSafeHdc(), PRF_CLIENT);
        m_bPrintingThrough = FALSE;
    }
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
    // Removes a clip region that item drawing may have left, which would otherwise cut off the
    // button and the border.
    if (combo_impl::IsOwnerDraw(dwStyle))
        pDC->SelectClipRgn(nullptr);

    CRect rectBorder = rectClient;
    if (combo_impl::Kind(dwStyle) == CBS_SIMPLE) {
        if (!rectList.IsRectEmpty())
            rectBorder.bottom = rectList.top;
    } else {
        // Kept in a member because OnMouseMove tests the pointer against it. With a client 120
        // wide, a scroll bar width of 17 and a gap of 4 it spans 99 to 120, and the drawn button,
        // 2 smaller on each side, 101 to 118.
        m_rectDropButton = rectClient;
        const int cxButton = ::GetSystemMetrics(SM_CXVSCROLL) + d4;
        if (bLeft)
            m_rectDropButton.right = m_rectDropButton.left + cxButton;
        else
            m_rectDropButton.left = m_rectDropButton.right - cxButton;
        CRect rectButton = m_rectDropButton;
        rectButton.DeflateRect(2, 2);
        CZaraDrawOnGlass onGlass(m_bOnGlass);
        const zara::ControlComboButton button(TRUE);
        pLook->OnDrawComboDropButton(pDC, rectButton, !IsWindowEnabled(), m_bDroppedDown, m_bButtonHighlighted,
                                     button.Get());
    }
    if (bPlainBorder)
        dm.DrawRect(rectBorder, combo_impl::None, g_globalData.m_clrBarShadow);
    else
        pLook->OnDrawControlBorder(pDC, rectBorder, this, m_bOnGlass);

    CRect rectInner = rectClient;
    rectInner.DeflateRect(1, 1);
    // The inner frame has the fill colour of the drop-down kinds, which keeps a gap of one pixel
    // between the border and the contents.
    dm.DrawRect(rectInner, combo_impl::None,
                m_bVisualManagerStyle ? g_globalData.m_clrBarHilite : g_globalData.m_clrWindow);
}

// Has two uses: while m_bPrintingThrough is set it supplies the contents for OnDraw, otherwise it
// prints the whole control for an outside caller.
LRESULT CZaraComboBox::OnPrintClient(WPARAM wParam, LPARAM lParam)
{
    if ((lParam & PRF_CLIENT) == 0)
        return 0;
    const DWORD dwStyle = GetStyle();
    if (m_bPrintingThrough) {
        if (!combo_impl::IsOwnerDraw(dwStyle))
            return Default();
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = GetDlgCtrlID();
        // Without a selection this is -1, stored unsigned. The signed casts here and in DrawItem
        // turn it back, so no item data is fetched and just the background is drawn.
        dis.itemID = (UINT)GetCurSel();
        dis.itemAction = ODA_DRAWENTIRE;
        // Marks the selection field, by which DrawItem tells it from a row of the list.
        dis.itemState = ODS_COMBOBOXEDIT;
        if (CWnd::GetFocus() == this)
            dis.itemState |= ODS_SELECTED;
        if (!IsWindowEnabled())
            dis.itemState |= ODS_DISABLED;
        if ((int)dis.itemID >= 0)
            dis.itemData = (ULONG_PTR)GetItemData((int)dis.itemID);
        dis.hwndItem = GetSafeHwnd();
        dis.hDC = (HDC)wParam;
        GetClientRect(&dis.rcItem);
        ::InflateRect(&dis.rcItem, -2, -2);
        // Keeps the item clear of the border and the button: a client of 120 by 24 with a scroll
        // bar width of 17 leaves 2 to 101 across and 2 to 22 down.
        if (combo_impl::Kind(dwStyle) != CBS_SIMPLE) {
            if (IsButtonOnLeft())
                dis.rcItem.left += ::GetSystemMetrics(SM_CXVSCROLL);
            else
                dis.rcItem.right -= ::GetSystemMetrics(SM_CXVSCROLL);
        }
        HGDIOBJ hOld = ::SelectObject(dis.hDC, (HFONT)SendMessage(WM_GETFONT));
        DrawItem(&dis);
        ::SelectObject(dis.hDC, hOld);
        return 0;
    }
    const DWORD dwKind = combo_impl::Kind(dwStyle);
    if (dwKind == CBS_DROPDOWN || dwKind == CBS_DROPDOWNLIST) {
        const BOOL bPrompt = IsPromptDrawn();
        if (m_bVisualManagerStyle || bPrompt) {
            OnDraw(CDC::FromHandle((HDC)wParam), bPrompt);
            return 0;
        }
    }
    return Default();
}

// A styled combo reports the background as erased, since OnDraw covers it in one go and a separate
// erase would flicker.
BOOL CZaraComboBox::OnEraseBkgnd(CDC*) { return m_bVisualManagerStyle ? TRUE : (BOOL)Default(); }

void CZaraComboBox::OnNcPaint()
{
    // The client drawing covers the whole control, except on old systems
    // where the client is left to the system too.
    if (g_globalData.m_bIsWin9x)
        Default();
}

// ---- items

void CZaraComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    CRect rect;
    GetWindowRect(rect);
    lpMeasureItemStruct->itemWidth = rect.Width();
    // The larger height wins, so a height already entered by the caller is not reduced.
    lpMeasureItemStruct->itemHeight = std::max((int)lpMeasureItemStruct->itemHeight, GetDropDownItemHeight());
}

// Fills the background and returns the text colour to go with it. The three looks exclude each
// other, and glass comes before the visual style.
COLORREF CZaraComboBox::OnFillItem(CDC* pDC, int nIndex, CRect rect, BOOL bFocused, BOOL bSelected)
{
    COLORREF clrText;
    if (m_bOnGlass) {
        CZaraDrawManager dm(*pDC);
        dm.DrawRect(rect, g_globalData.m_clrWindow, combo_impl::None);
        clrText = IsWindowEnabled() ? g_globalData.m_clrWindowText : g_globalData.m_clrGrayedText;
    } else if (m_bVisualManagerStyle) {
        clrText = CZaraVisualManager::GetInstance()->OnFillComboBoxItem(pDC, this, nIndex, rect, bFocused, bSelected);
    } else {
        pDC->FillRect(rect, CBrush::FromHandle(::GetSysColorBrush(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW)));
        clrText = ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    }
    // A disabled combo gets grey text whichever branch filled the background.
    return IsWindowEnabled() ? clrText : g_globalData.m_clrGrayedText;
}

void CZaraComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const COLORREF clrOld = pDC->GetTextColor();
    // While its list is down, the field being printed through counts as selected even without the
    // state bit.
    const BOOL bSelected =
        (lpDIS->itemState & ODS_SELECTED) != 0 || (m_bPrintingThrough && SendMessage(CB_GETDROPPEDSTATE) != 0);
    const BOOL bRight = (GetExStyle() & WS_EX_RIGHT) != 0;
    const BOOL bListItem = (lpDIS->itemState & ODS_COMBOBOXEDIT) == 0;
    const BOOL bGlass = m_bOnGlass;
    // The list is a window of its own and not on glass. OnFillItem reads the member, so it is
    // switched off for that call and restored right after it.
    if (bListItem)
        m_bOnGlass = FALSE;
    const COLORREF clrText = OnFillItem(pDC, (int)lpDIS->itemID, lpDIS->rcItem, FALSE, bSelected);
    m_bOnGlass = bGlass;
    if (clrText != combo_impl::None)
        pDC->SetTextColor(clrText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);

    CRect rect = lpDIS->rcItem;
    const int nIndex = (int)lpDIS->itemID;
    // A negative index means no selection, and the filled background is then the whole result.
    if (nIndex >= 0) {
        // Indents show the structure of the list; in the field the text starts at the edge.
        if (!m_bPrintingThrough) {
            if (bRight)
                rect.right -= GetItemIndent(nIndex);
            else
                rect.left += GetItemIndent(nIndex);
        }
        const CSize sizeImage = GetItemImageSize();
        if (sizeImage.cx > 0 || sizeImage.cy > 0) {
            // Centres the image: 16 in a row of 24 starts 4 below the top. An image taller than
            // the row starts at the top instead of above it.
            const int y = rect.top + std::max(0, (rect.Height() - (int)sizeImage.cy) / 2);
            const int x = bRight ? rect.right - m_nTextMargin - sizeImage.cx : rect.left + m_nTextMargin;
            const int nImage = GetItemImage(nIndex);
            if (nImage >= 0) {
                if (m_hImageList != nullptr) {
                    ::ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), x, y, ILD_TRANSPARENT);
                } else if (m_ItemImages.GetCount() > 0) {
                    CZaraDrawState ds;
                    if (m_ItemImages.PrepareDraw(ds)) {
                        m_ItemImages.Draw(pDC, x, y, nImage, FALSE, FALSE, FALSE, FALSE, FALSE,
                                          (lpDIS->itemState & ODS_DISABLED) != 0 ? 127 : 255);
                        m_ItemImages.EndDraw(ds);
                    }
                }
            }
            // Done for items without an image too, so that the texts line up under each other.
            if (bRight)
                rect.right -= DpiScaleValue(2) + sizeImage.cx;
            else
                rect.left += DpiScaleValue(2) + sizeImage.cx;
        }
        CString strText;
        GetLBText(nIndex, strText);
        CRect rectText = rect;
        rectText.DeflateRect(m_nTextMargin, 0);
        UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
        if (bRight)
            nFormat |= DT_RIGHT;
        if (m_bOnGlass)
            CZaraVisualManager::GetInstance()->OnDrawControlText(pDC, strText, rectText, nFormat, 0,
                                                                 pDC->GetTextColor());
        else
            pDC->DrawText(strText, rectText, nFormat);
        // Uses the full item rectangle, not the narrowed one, so the line also crosses the indent
        // and the image column.
        DrawItemSeparator(pDC, lpDIS->rcItem.left, lpDIS->rcItem.top, lpDIS->rcItem.right, lpDIS->rcItem.bottom,
                          nIndex);
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
}

// The caller must have selected the items' font into pDC, because the text is measured with
// whatever font is there.
CSize CZaraComboBox::GetItemExtent(CDC* pDC, int nIndex)
{
    // No item, no extent.
    if (nIndex < 0 || nIndex >= GetCount())
        return CSize(0, 0);
    CString strText;
    GetLBText(nIndex, strText);
    TEXTMETRICW tm = {};
    pDC->GetTextMetrics(&tm);
    const CSize sizeText = pDC->GetTextExtent(strText);
    const CSize sizeImage = GetItemImageSize();
    // With an indent of 10, an average character of 7, margins of 2 and a text of 80 this is 10 +
    // 7 + 4 + 80 = 101; an image 16 wide with a gap of 2 makes it 119.
    int cx = GetItemIndent(nIndex) + tm.tmAveCharWidth + 2 * m_nTextMargin + sizeText.cx;
    if (GetItemImage(nIndex) >= 0 && sizeImage.cx > 0)
        cx += sizeImage.cx + DpiScaleValue(2);
    return CSize(cx, std::max(sizeText.cy, sizeImage.cy));
}

int CZaraComboBox::FindAutoCompleteItem(const CString& strTyped, CString& strFound)
{
    // Starting after -1 searches from the first item, and the match is a prefix regardless of
    // case. A miss empties strFound and leaves the selection alone.
    const int nIndex = (int)SendMessage(CB_FINDSTRING, (WPARAM)-1, (LPARAM)(LPCWSTR)strTyped);
    if (nIndex < 0) {
        strFound.Empty();
        return nIndex;
    }
    GetLBText(nIndex, strFound);
    // Also puts the item's text into the edit, and the system sends no CBN_SELCHANGE for it.
    SetCurSel(nIndex);
    return nIndex;
}

// ---- mouse, focus and notifications

void CZaraComboBox::ReleaseHover()
{
    if (m_bHoverCapture) {
        m_bHoverCapture = FALSE;
        // Another window may have taken the capture meanwhile and must not lose it.
        if (CWnd::GetCapture() == this)
            ReleaseCapture();
    }
}

void CZaraComboBox::OnMouseMove(UINT nFlags, CPoint point)
{
    // With the left button held or the list down the mouse is in use for something else, so the
    // highlight is left alone.
    if ((nFlags & MK_LBUTTON) == 0 && !m_bDroppedDown) {
        const BOOL bHighlighted = m_rectDropButton.PtInRect(point);
        if (bHighlighted != m_bButtonHighlighted) {
            m_bButtonHighlighted = bHighlighted;
            if (bHighlighted) {
                // Without the capture a pointer that leaves the combo quickly would send no
                // further move, and the button would stay lit.
                SetCapture();
                m_bHoverCapture = TRUE;
            } else {
                ReleaseHover();
            }
            RedrawWindow(m_rectDropButton, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    }
    Default();
}

void CZaraComboBox::OnLButtonDown(UINT, CPoint)
{
    // The hover capture must be given up before the default handling, which needs the mouse itself
    // to open the list.
    if (m_bHoverCapture) {
        ReleaseHover();
        m_bButtonHighlighted = FALSE;
        FullRedraw();
    }
    Default();
}

void CZaraComboBox::OnCancelMode()
{
    Default();
    if (m_bHoverCapture) {
        ReleaseHover();
        m_bButtonHighlighted = FALSE;
        FullRedraw();
    }
}

void CZaraComboBox::OnSetFocus(CWnd* pOldWnd)
{
    // The parent hears of the focus and may destroy the combo.
    const CZaraAliveCheck alive(this);
    CComboBox::OnSetFocus(pOldWnd);
    if (alive.IsGone())
        return;
    // A combo with a visible prompt or notice lights its button while it has the focus; no capture
    // goes with this highlight, and OnKillFocus ends it.
    if ((!m_strPrompt.IsEmpty() && GetWindowTextLength() == 0) || !m_strNotice.IsEmpty())
        m_bButtonHighlighted = TRUE;
    FullRedraw();
}

void CZaraComboBox::OnKillFocus(CWnd*)
{
    // The handle is copied first, because the parent may destroy the combo during Default, and the
    // member could not be read after that.
    const HWND hwnd = GetSafeHwnd();
    Default();
    if (!::IsWindow(hwnd))
        return;
    const BOOL bPrompt = (!m_strPrompt.IsEmpty() && GetWindowTextLength() == 0) || !m_strNotice.IsEmpty();
    if (bPrompt)
        m_bButtonHighlighted = FALSE;
    if (m_bVisualManagerStyle || bPrompt)
        FullRedraw();
}

LRESULT CZaraComboBox::OnSetText(WPARAM, LPARAM)
{
    // The system has to store the new text first, or the redraw would show the old one.
    const LRESULT lResult = Default();
    if (m_bVisualManagerStyle)
        FullRedraw();
    return lResult;
}

LRESULT CZaraComboBox::OnSetFont(WPARAM, LPARAM)
{
    const LRESULT lResult = Default();
    // Comes after Default, because CalcItemHeight asks the window for its current font.
    CalcItemHeight();
    if (m_wndDropDownList.GetSafeHwnd() != nullptr)
        UpdateItemHeight();
    return lResult;
}

// Repaints the parent's area under the combo, and the combo itself as well when wParam is not
// zero.
LRESULT CZaraComboBox::OnRedrawInParent(WPARAM wParam, LPARAM)
{
    CWnd* pParent = GetParent();
    if (pParent == nullptr)
        return 0;
    CRect rect;
    GetWindowRect(rect);
    pParent->ScreenToClient(rect);
    pParent->RedrawWindow(rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (wParam != 0)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

// The flag set here makes the button look pressed, stops the hover tracking and blocks the context
// menu until OnCloseUp. The handlers of this kind return FALSE so that the parent receives the
// notification too.
BOOL CZaraComboBox::OnDropDown()
{
    ReleaseHover();
    m_bDroppedDown = TRUE;
    m_bButtonHighlighted = FALSE;
    FullRedraw();
    return FALSE;
}

BOOL CZaraComboBox::OnCloseUp()
{
    m_bDroppedDown = FALSE;
    m_bButtonHighlighted = FALSE;
    FullRedraw();
    if (m_wndDropDownList.GetSafeHwnd() != nullptr)
        m_wndDropDownList.m_bFirstPress = FALSE;
    return FALSE;
}

// Typing withdraws the notice, which would otherwise keep covering the text. The colour is passed
// unchanged.
BOOL CZaraComboBox::OnEditUpdate()
{
    if (!m_strNotice.IsEmpty())
        SetNotice(nullptr, m_clrNotice, TRUE);
    return FALSE;
}

BOOL CZaraComboBox::OnSelChange()
{
    if (!m_strNotice.IsEmpty())
        SetNotice(nullptr, m_clrNotice, TRUE);
    if (m_bVisualManagerStyle)
        FullRedraw();
    return FALSE;
}

BOOL CZaraComboBox::PreTranslateMessage(MSG* pMsg)
{
    // Swallows the context menu while the list is down.
    if (pMsg->message == WM_CONTEXTMENU && m_bDroppedDown)
        return TRUE;
    return CComboBox::PreTranslateMessage(pMsg);
}

LRESULT CZaraComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base runs first, because its result tells where an item went or whether the command
    // failed. Messages without a case below touch no member afterwards, as the window may be gone
    // by then.
    const LRESULT lResult = CComboBox::WindowProc(message, wParam, lParam);
    switch (message) {
    case CB_SETCURSEL:
        if (m_bVisualManagerStyle && GetSafeHwnd() != nullptr)
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
        break;
    // The result is the item's real place. Adding B to a sorted A and C returns 1, so a slot is
    // inserted at 1 and C's record moves to 2 with its item.
    case CB_ADDSTRING:
    case CB_INSERTSTRING:
        // Every item gets a slot, so later deletions keep the records on
        // their items in a sorted combo too.
        if ((int)lResult >= 0 && (int)lResult <= m_arItemData.GetSize())
            m_arItemData.InsertAt((INT_PTR)lResult, (CZaraComboBoxItemData*)nullptr);
        break;
    case CB_DELETESTRING:
        // The result is the number of items left, or negative on failure, in which case the record
        // must stay. The index comes from wParam, and later records move down by one like their
        // items.
        if ((int)lResult >= 0 && (int)wParam >= 0 && (int)wParam < m_arItemData.GetSize()) {
            delete m_arItemData[(INT_PTR)wParam];
            m_arItemData.RemoveAt((INT_PTR)wParam);
        }
        break;
    case CB_RESETCONTENT:
        // The records are deleted before the slots, as RemoveAll drops just the pointers.
        for (INT_PTR i = 0; i < m_arItemData.GetSize(); ++i)
            delete m_arItemData[i];
        m_arItemData.RemoveAll();
        break;
    default:
        break;
    }
    return lResult;
}
