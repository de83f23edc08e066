/*
 * Owns a row of ribbon elements and lets its host treat them as one. AddButton, CopyFrom and
 * ReplaceByID put members into m_arButtons and tie them to the group, which deletes them later.
 * GetRegularSize measures the members, OnAfterChangeRect divides the group's rectangle among them,
 * and OnDraw then paints those that received a place. Most other calls are passed on to the
 * members, either to each in turn or until one answers. A member taken out of a living group has
 * to go through ForgetInHosts before it is deleted, because a panel or bar may still point at it.
 */
#include "CZaraRibbonButtonsGroup.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalUtils.h"
#include "CZaraRibbonBar.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonCmdUI.h"
#include "CZaraRibbonPanel.h"
#include "CZaraVisualManager.h"
#include "ZaraRibbonStateImages.h"

// CopyFrom creates members through their runtime class, so a group nested in another element can
// be copied only because it supports dynamic creation.
IMPLEMENT_DYNCREATE(CZaraRibbonButtonsGroup, CZaraBaseRibbonElement)

namespace {

typedef CArray<CZaraBaseRibbonElement*, CZaraBaseRibbonElement*> Members;

// The size is read again on each pass and the array is not copied, so an action that adds or
// removes members changes the walk under way.
template <class Do>
void ForEach(const Members& arButtons, Do action)
{
    for (INT_PTR i = 0; i < arButtons.GetSize(); ++i)
        action(arButtons[i]);
}

// The members are asked in order; the first that answers wins.
template <class Ask>
CZaraBaseRibbonElement* FirstAnswer(const Members& arButtons, Ask ask)
{
    for (INT_PTR i = 0; i < arButtons.GetSize(); ++i)
        if (CZaraBaseRibbonElement* pFound = ask(arButtons[i]))
            return pFound;
    return nullptr;
}

}  // namespace

// Both flags start off. m_bAutoGrayImages is raised only when MakeGrayImages has filled the
// disabled list itself or when a copied group had done so.
CZaraRibbonButtonsGroup::CZaraRibbonButtonsGroup() : m_bAutoGrayImages(FALSE), m_bDrawLikeQAT(FALSE) {}

CZaraRibbonButtonsGroup::~CZaraRibbonButtonsGroup()
{
    // What holds the group forgot it (and its members) before deleting
    // it; the bar may already be gone, so it is not asked again.
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        delete m_arButtons[i];
}

// Takes over a non-null element, which the group deletes from then on. The category and group are
// set before the element enters the array, so it is never found there without its parents.
void CZaraRibbonButtonsGroup::AddButton(CZaraBaseRibbonElement* pButton)
{
    ASSERT_VALID(pButton);
    pButton->SetParentCategory(m_pParent);
    pButton->SetParentGroup(this);
    // A mask with all bits set is taken as not chosen, and the member gets the group's. With a
    // group mask of 3, a member at 0xFFFFFFFF receives 3, while one at 1 keeps 1.
    if (pButton->GetModeMask() == (DWORD)-1)
        pButton->SetModeMask(m_dwModeMask, TRUE);
    if (IsBackstageViewMode())
        pButton->SetBackstageViewMode();
    m_arButtons.Add(pButton);
}

void CZaraRibbonButtonsGroup::RemoveAll()
{
    // A member's command may empty the group while the panel or the bar
    // still points at the member pressed or highlighted.
    // All are forgotten before any goes: finding the panel walks them.
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        ForgetInHosts(m_arButtons[i]);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        delete m_arButtons[i];
    m_arButtons.RemoveAll();
}

// The panel clears its own references to the member. The bar is asked directly only if the group
// has no panel. The member must still be alive, and m_arButtons is left as it is.
void CZaraRibbonButtonsGroup::ForgetInHosts(CZaraBaseRibbonElement* pButton) const
{
    if (CZaraRibbonPanel* pPanel = GetParentPanel())
        pPanel->ForgetInHosts(pButton);
    else if (CZaraRibbonBar* pBar = pButton->GetParentRibbonBar())
        pBar->ForgetElement(pButton);
}

// Asking the first member is enough, because OnAfterChangeRect gives the same group value to the
// whole row. The quick access toolbar and an empty group have no frame.
BOOL CZaraRibbonButtonsGroup::IsFramed() const
{
    if (IsQuickAccessToolbar() || GetCount() == 0)
        return FALSE;
    // The layout marks each member with its group value.
    const CZaraBaseRibbonElement* pFirst = GetButton(0);
    return pFirst != nullptr && pFirst->m_nGroupValue != 0;
}

// A null pointer never enters the comparison and gives -1, as does an element that is not a direct
// member.
int CZaraRibbonButtonsGroup::IndexOf(const CZaraBaseRibbonElement* pButton) const
{
    for (INT_PTR i = 0; pButton != nullptr && i < m_arButtons.GetSize(); ++i)
        if (m_arButtons[i] == pButton)
            return (int)i;
    return -1;
}

// The normal list alone decides the size. Hot or disabled images without normal ones still give
// (0,0).
CSize CZaraRibbonButtonsGroup::GetImageSize() const
{
    return m_Images.GetCount() > 0 ? m_Images.GetImageSize() : CSize(0, 0);
}

// ---- size, layout and drawing

CSize CZaraRibbonButtonsGroup::GetRegularSize(CDC* pDC)
{
    // Widths add up and the tallest member sets the height. Members of 20 by 22 and 30 by 18 give
    // 50 by 22, and a margin of 3 on a normal panel makes that 56 by 22. On the quick access
    // toolbar the look's extra size is added to each member first.
    const BOOL bQAT = IsQuickAccessToolbar();
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const CSize sizeExtra = DpiScaleSize(pLook->GetRibbonButtonsGroupExtraSize());
    CSize size(0, 0);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        CZaraBaseRibbonElement* pButton = m_arButtons[i];
        // The order matters: the member returns to its initial mode and measures its text before
        // GetSize is asked. Otherwise the size could come from an earlier layout or font.
        pButton->SetInitialMode(TRUE);
        pButton->OnCalcTextSize(pDC);
        CSize sizeButton = pButton->GetSize(pDC);
        if (bQAT)
            sizeButton += sizeExtra;
        size.cx += sizeButton.cx;
        size.cy = std::max(size.cy, sizeButton.cy);
    }
    if (m_bIsOnStatusBar)
        size.cx += DpiScaleValue(2);
    // The same margin is taken off both sides in OnAfterChangeRect under the same condition. The
    // two have to agree, or the last member would no longer fit the width asked for here.
    if (!bQAT && !m_bIsOnStatusBar && m_pParentMenu == nullptr)
        size.cx += 2 * pLook->GetRibbonButtonsGroupMargin();
    return size;
}

void CZaraRibbonButtonsGroup::OnAfterChangeRect(CDC* pDC)
{
    CZaraBaseRibbonElement::OnAfterChangeRect(pDC);
    const BOOL bQAT = IsQuickAccessToolbar();
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const CSize sizeExtra = DpiScaleSize(pLook->GetRibbonButtonsGroupExtraSize());
    // In the frame caption the toolbar takes the caption row's own top.
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    const BOOL bInCaption = pBar != nullptr && pBar->IsReplaceFrameCaption() && pBar->IsQuickAccessToolbarOnTop();
    // The toolbar keeps 2 pixels free above its members outside the caption, the status bar 1, and
    // any other group none.
    const int nTopOffset = bQAT && !bInCaption ? 2 : (m_bIsOnStatusBar ? 1 : 0);
    const int nLeftOffset = bQAT ? 2 : 0;
    const int nBottomCut = bQAT || m_bIsOnStatusBar ? 1 : 0;
    // This is the height one member can use. A toolbar 26 high outside the caption, with an extra
    // height of 4, leaves 26 - 2 - 1 - 4 = 19.
    int nHeight = m_rect.Height() - nTopOffset - nBottomCut;
    if (bQAT)
        nHeight -= sizeExtra.cy;

    CRect rectArea = m_rect;
    if (!bQAT && !m_bIsOnStatusBar && m_pParentMenu == nullptr)
        rectArea.DeflateRect(pLook->GetRibbonButtonsGroupMargin(), 0);
    int x = rectArea.left + nLeftOffset;
    const int nCount = (int)m_arButtons.GetSize();
    int nPinned = -1;
    if (bQAT && nCount > 0) {
        // The customise button stays at the right end.
        nPinned = nCount - 1;
        // The room for the last button is reserved before the others are placed, so they overflow
        // early enough to leave it free.
        rectArea.right -= m_arButtons[nPinned]->GetRect().Width();
    }

    BOOL bOverflow = FALSE;
    BOOL bFirst = TRUE;
    for (int i = 0; i < nCount; ++i) {
        CZaraBaseRibbonElement* pButton = m_arButtons[i];
        pButton->m_nGroupValue = 1;
        // A group without a place passes that on. Members keeping their old rectangles would still
        // be found by HitTest at positions no longer shown.
        if (m_rect.IsRectEmpty()) {
            pButton->SetRect(CRect(0, 0, 0, 0));
            pButton->OnAfterChangeRect(pDC);
            continue;
        }
        pButton->SetParentCategory(m_pParent);
        CSize sizeButton = pButton->GetSize(pDC);
        const BOOL bPinned = i == nPinned;
        int nOffset = 0;
        // A member that fills the row or is too tall gets the full row height. Others are centred:
        // 13 high in a row of 19 gives an offset of 3. The pinned button is one pixel lower than
        // the row and starts at the area's top.
        if (pButton->FillsGroupRowHeight() || sizeButton.cy > nHeight)
            sizeButton.cy = bPinned ? nHeight - 1 : nHeight;
        else
            nOffset = (nHeight - sizeButton.cy) / 2;
        const int nTop = rectArea.top + (bPinned ? 0 : nTopOffset);
        pButton->SetRect(CRect(x, nTop + nOffset, x + sizeButton.cx, nTop + nOffset + sizeButton.cy));

        // A member past the right edge gets an empty rectangle, which hides it, and x does not
        // move. With the edge at 100 and x at 80, a member 30 wide is hidden but a later one 15
        // wide still fits at 80-95. After the first overflow separators are hidden too, as they
        // might divide nothing. The pinned button is exempt.
        if (!bPinned && (pButton->GetRect().right > rectArea.right || (bOverflow && pButton->IsSeparator()))) {
            pButton->SetRect(CRect(0, 0, 0, 0));
            bOverflow = TRUE;
        } else {
            x += sizeButton.cx + (bQAT ? sizeExtra.cx : 0);
        }
        // Hidden members are told as well, so what they derive from their rectangle becomes empty
        // with it.
        pButton->OnAfterChangeRect(pDC);

        // The position follows the index and not what is visible. If the last member overflowed it
        // is still kGroupLast, and the one before it stays kGroupMiddle.
        if (bFirst && i == nCount - 1)
            pButton->m_nGroupPosition = kGroupSingle;
        else if (bFirst)
            pButton->m_nGroupPosition = kGroupFirst;
        else if (i == nCount - 1)
            pButton->m_nGroupPosition = kGroupLast;
        else
            pButton->m_nGroupPosition = kGroupMiddle;
        bFirst = FALSE;
    }
}

void CZaraRibbonButtonsGroup::OnDraw(CDC* pDC)
{
    if (m_rect.IsRectEmpty())
        return;
    // The look's frame and background go under the members; it may also
    // choose their text colour.
    const COLORREF clrText = CZaraVisualManager::GetInstance()->OnDrawRibbonButtonsGroup(pDC, this, m_rect);
    // The value -1 means that the look chose no colour. The device context then keeps its own, and
    // nothing is restored at the end.
    const COLORREF clrOldText = clrText != (COLORREF)-1 ? pDC->SetTextColor(clrText) : (COLORREF)-1;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        CZaraBaseRibbonElement* pButton = m_arButtons[i];
        if (pButton->GetRect().IsRectEmpty())
            continue;
        // The text and the disabled state are changed only for the drawing below, so both are
        // saved here and put back right after it. Leaving the loop body between the two points
        // would make the change permanent.
        const CString strText = pButton->m_strText;
        const BOOL bDisabled = pButton->m_bIsDisabled;
        CZaraRibbonBar* pBar = pButton->GetParentRibbonBar();
        // While the backstage view covers the window, toolbar members are painted as disabled
        // although their real state has not changed.
        if ((IsQuickAccessToolbar() || m_bDrawLikeQAT) && pBar != nullptr && pBar->IsBackstageActive()) {
            pButton->m_bIsDisabled = TRUE;
            pButton->SetHostDisabled(TRUE);
        }
        // Members with images show the image only.
        if (pButton->GetImageSize(kSmallImage) != CSize(0, 0))
            pButton->m_strText.Empty();
        pButton->OnDraw(pDC);
        pButton->m_strText = strText;
        pButton->m_bIsDisabled = bDisabled;
        pButton->SetHostDisabled(FALSE);
    }
    if (clrText != (COLORREF)-1)
        pDC->SetTextColor(clrOldText);
}

// Picks the list by state: disabled first, then hot, then normal. A disabled member without a
// disabled list can still get the hot image while highlighted, which is then greyed as it is
// drawn.
void CZaraRibbonButtonsGroup::DrawButtonImage(CDC* pDC, const CRect& rectImage, CZaraBaseRibbonElement* pButton,
                                              int nImageIndex)
{
    const BOOL bDisabled = pButton->IsDisabled();
    CZaraToolBarImages* pImages = &m_Images;
    if (bDisabled && m_DisabledImages.GetCount() > 0)
        pImages = &m_DisabledImages;
    else if (pButton->IsHighlighted() && m_HotImages.GetCount() > 0)
        pImages = &m_HotImages;
    if (pImages->GetCount() == 0)
        return;
    // Each list has a colour slot of its own: 0 for normal, 1 for hot and 2 for disabled. A list
    // that was not drawn for a while can so be brought up to date independently of the others.
    COLORREF& clrFace = m_clrImagesFace[pImages == &m_Images ? 0 : (pImages == &m_HotImages ? 1 : 2)];
    zara::ribbon::RefreshStateImages(*pImages, clrFace);
    CZaraDrawState ds;
    // EndDraw belongs only to a PrepareDraw that succeeded, so a failure leaves before both the
    // drawing and the clean-up.
    if (!pImages->PrepareDraw(ds))
        return;
    // A colour change that came while the series was being prepared.
    zara::ribbon::RefreshStateImages(*pImages, clrFace);
    // A designer's disabled list is drawn as it is; greying applies to the
    // normal list and to one greyed here.
    const BOOL bDrawDisabled = bDisabled && (m_DisabledImages.GetCount() == 0 || m_bAutoGrayImages);
    pImages->Draw(pDC, rectImage.left + 1, rectImage.top, nImageIndex, FALSE, bDrawDisabled, FALSE, FALSE, FALSE,
                  255);
    pImages->EndDraw(ds);
}

// Builds a grey copy of the normal images, at most once. It does nothing if a disabled list
// exists, whether supplied or made earlier, so SetParentRibbonBar and SetParentCategory can both
// call it in either order.
void CZaraRibbonButtonsGroup::MakeGrayImages(BOOL bOwnerWantsGray)
{
    if (m_DisabledImages.GetCount() != 0 || m_Images.GetCount() == 0 || !bOwnerWantsGray)
        return;
    if (m_Images.CopyTo(m_DisabledImages)) {
        m_DisabledImages.GrayImages(1.0, TRUE);
        // Raised only after the copy succeeded. DrawButtonImage uses it to tell this list from a
        // supplied one, which it draws unchanged.
        m_bAutoGrayImages = TRUE;
    }
}

// ---- parents and copies

void CZaraRibbonButtonsGroup::SetExtraSize(CSize size)
{
    ForEach(m_arButtons, [&](CZaraBaseRibbonElement* p) { p->SetExtraSize(size); });
}

void CZaraRibbonButtonsGroup::SetParentRibbonBar(CZaraRibbonBar* pRibbonBar)
{
    CZaraBaseRibbonElement::SetParentRibbonBar(pRibbonBar);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->SetParentRibbonBar(pRibbonBar);
    // The bar's wish is known only from here on, so the grey images are made now. A null bar asks
    // for none.
    MakeGrayImages(pRibbonBar != nullptr && pRibbonBar->IsGrayDisabledImages());
}

// Overwrites the mask of every member, including one that had kept its own in AddButton.
void CZaraRibbonButtonsGroup::SetModeMask(DWORD dwMask, BOOL bWithSubItems)
{
    m_dwModeMask = dwMask;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->SetModeMask(dwMask, bWithSubItems);
}

void CZaraRibbonButtonsGroup::SetParentCategory(CZaraRibbonCategory* pParent)
{
    CZaraBaseRibbonElement::SetParentCategory(pParent);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->SetParentCategory(pParent);
    // The category is a second source for the wish to grey images. It matters when the bar did not
    // ask or is not set yet.
    MakeGrayImages(pParent != nullptr && pParent->UseGrayImagesForDisabled());
}

void CZaraRibbonButtonsGroup::SetParentMenu(CZaraRibbonPanelMenuBar* pMenuBar)
{
    CZaraBaseRibbonElement::SetParentMenu(pMenuBar);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->SetParentMenu(pMenuBar);
}

// Pairs the members with those of the original group by index. If the counts differ, the pairs
// could be wrong, so the members keep the origins they have.
void CZaraRibbonButtonsGroup::SetOrigin(CZaraBaseRibbonElement* pOrigin)
{
    CZaraBaseRibbonElement::SetOrigin(pOrigin);
    auto* pGroup = DYNAMIC_DOWNCAST(CZaraRibbonButtonsGroup, m_pOriginal);
    if (pGroup == nullptr || pGroup->GetCount() != GetCount())
        return;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->SetOrigin(pGroup->m_arButtons[i]);
}

// Replaces the members with new copies and takes over the image lists. If the source is not a
// group, the base data is still copied and this group ends up empty.
void CZaraRibbonButtonsGroup::CopyFrom(const CZaraBaseRibbonElement& src)
{
    CZaraBaseRibbonElement::CopyBaseFrom(src);
    RemoveAll();
    auto* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonButtonsGroup, const_cast<CZaraBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    for (INT_PTR i = 0; i < pSrc->m_arButtons.GetSize(); ++i) {
        CZaraBaseRibbonElement* pSrcButton = pSrc->m_arButtons[i];
        auto* pButton = DYNAMIC_DOWNCAST(CZaraBaseRibbonElement, pSrcButton->GetRuntimeClass()->CreateObject());
        // A member whose class cannot be created dynamically is left out. The copy then has fewer
        // members than its source, and SetOrigin will not pair them.
        if (pButton == nullptr)
            continue;
        pButton->CopyFrom(*pSrcButton);
        pButton->SetParentGroup(this);  // the copy takes the source's group
        m_arButtons.Add(pButton);
    }
    pSrc->m_Images.CopyTo(m_Images);
    pSrc->m_HotImages.CopyTo(m_HotImages);
    pSrc->m_DisabledImages.CopyTo(m_DisabledImages);
    // The flag travels with the disabled list it describes. Without it a list greyed by
    // MakeGrayImages would pass for a supplied one in DrawButtonImage.
    m_bAutoGrayImages = pSrc->m_bAutoGrayImages;
}

// Replaces the first match only, in member order, and searches inside members as well. TRUE means
// pElem now belongs to the group or to a member that took it. On FALSE it was not placed and stays
// with the caller.
BOOL CZaraRibbonButtonsGroup::ReplaceByID(UINT uiCmdID, CZaraBaseRibbonElement* pElem)
{
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        CZaraBaseRibbonElement* pButton = m_arButtons[i];
        if (pButton->GetID() == uiCmdID) {
            // The new element takes its settings from the old one, so this comes before the
            // delete. The copy also brings the old parent data, hence the group is set again
            // afterwards.
            pElem->CopyFrom(*pButton);
            pElem->SetParentGroup(this);
            // Done while the old member is alive and still in its slot, since the way to the panel
            // may lead through the group's members.
            ForgetInHosts(pButton);
            m_arButtons[i] = pElem;
            delete pButton;
            return TRUE;
        }
        if (pButton->ReplaceByID(uiCmdID, pElem))
            return TRUE;
    }
    return FALSE;
}

// ---- forwarded to the members

void CZaraRibbonButtonsGroup::OnShow(BOOL bShow)
{
    ForEach(m_arButtons, [&](CZaraBaseRibbonElement* p) { p->OnShow(bShow); });
}

// Gives the direct member under the point and does not look inside it. Members hidden by overflow
// have empty rectangles, which contain no point, so they are passed over.
CZaraBaseRibbonElement* CZaraRibbonButtonsGroup::HitTest(CPoint point)
{
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        if (m_arButtons[i]->GetRect().PtInRect(point))
            return m_arButtons[i];
    return nullptr;
}

int CZaraRibbonButtonsGroup::AddToListBox(CListBox* pWndListBox, BOOL bDeep)
{
    // The result is what the last member returned, and -1 for an empty group.
    int nIndex = -1;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        nIndex = m_arButtons[i]->AddToListBox(pWndListBox, bDeep);
    return nIndex;
}

CZaraGridRow* CZaraRibbonButtonsGroup::AddToGrid(CZaraGridCtrl* pGrid, CZaraGridRow* pParentRow)
{
    // Returns the last member's row, which may be null even if earlier members added rows. The
    // group gets no row of its own.
    CZaraGridRow* pRow = nullptr;
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        pRow = m_arButtons[i]->AddToGrid(pGrid, pParentRow);
    return pRow;
}

void CZaraRibbonButtonsGroup::CleanUpSizes()
{
    ForEach(m_arButtons, [&](CZaraBaseRibbonElement* p) { p->CleanUpSizes(); });
}

void CZaraRibbonButtonsGroup::OnChangeFont()
{
    ForEach(m_arButtons, [&](CZaraBaseRibbonElement* p) { p->OnChangeFont(); });
}

// The members are searched before the group itself, so an element nested in one of them is found
// at its own level.
CZaraBaseRibbonElement* CZaraRibbonButtonsGroup::Find(const CZaraBaseRibbonElement* pElement)
{
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        if (CZaraBaseRibbonElement* pFound = m_arButtons[i]->Find(pElement))
            return pFound;
    return CZaraBaseRibbonElement::Find(pElement);
}

CZaraBaseRibbonElement* CZaraRibbonButtonsGroup::FindByID(UINT uiCmdID)
{
    // Only the members are asked. An ID set on the group itself is not matched here.
    return FirstAnswer(m_arButtons, [&](CZaraBaseRibbonElement* p) { return p->FindByID(uiCmdID); });
}

CZaraBaseRibbonElement* CZaraRibbonButtonsGroup::FindByIDNonCustom(UINT uiCmdID)
{
    return FirstAnswer(m_arButtons, [&](CZaraBaseRibbonElement* p) { return p->FindByIDNonCustom(uiCmdID); });
}

CZaraBaseRibbonElement* CZaraRibbonButtonsGroup::FindByData(DWORD_PTR dwData)
{
    return FirstAnswer(m_arButtons, [&](CZaraBaseRibbonElement* p) { return p->FindByData(dwData); });
}

CZaraBaseRibbonElement* CZaraRibbonButtonsGroup::FindByOrigin(CZaraBaseRibbonElement* pOrigin)
{
    return FirstAnswer(m_arButtons, [&](CZaraBaseRibbonElement* p) { return p->FindByOrigin(pOrigin); });
}

CZaraBaseRibbonElement* CZaraRibbonButtonsGroup::GetPressed()
{
    // The group is never reported as the pressed element. The member, or something inside it,
    // answers in its place, and null means that none is pressed.
    return FirstAnswer(m_arButtons, [&](CZaraBaseRibbonElement* p) { return p->GetPressed(); });
}

CZaraBaseRibbonElement* CZaraRibbonButtonsGroup::GetDroppedDown()
{
    return FirstAnswer(m_arButtons, [&](CZaraBaseRibbonElement* p) { return p->GetDroppedDown(); });
}

CZaraBaseRibbonElement* CZaraRibbonButtonsGroup::GetHighlighted()
{
    return FirstAnswer(m_arButtons, [&](CZaraBaseRibbonElement* p) { return p->GetHighlighted(); });
}

CZaraBaseRibbonElement* CZaraRibbonButtonsGroup::GetFocused()
{
    return FirstAnswer(m_arButtons, [&](CZaraBaseRibbonElement* p) { return p->GetFocused(); });
}

void CZaraRibbonButtonsGroup::AddToKeyList(CZaraRibbonKeyTipArray& arElem)
{
    ForEach(m_arButtons, [&](CZaraBaseRibbonElement* p) { p->AddToKeyList(arElem); });
}

void CZaraRibbonButtonsGroup::GetElementsByID(UINT uiCmdID, CZaraRibbonElementArray& arElements)
{
    // All members add to the same array, so several elements with one ID are all collected, where
    // FindByID stops at the first.
    ForEach(m_arButtons, [&](CZaraBaseRibbonElement* p) { p->GetElementsByID(uiCmdID, arElements); });
}

void CZaraRibbonButtonsGroup::GetVisibleElements(CZaraRibbonElementArray& arElements)
{
    ForEach(m_arButtons, [&](CZaraBaseRibbonElement* p) { p->GetVisibleElements(arElements); });
}

void CZaraRibbonButtonsGroup::GetElementsByName(LPCTSTR lpszName, CZaraRibbonElementArray& arElements,
                                                DWORD dwFlags)
{
    ForEach(m_arButtons, [&](CZaraBaseRibbonElement* p) { p->GetElementsByName(lpszName, arElements, dwFlags); });
}

BOOL CZaraRibbonButtonsGroup::QueryElements(const CStringArray& arWords, CZaraRibbonElementArray& arElements,
                                            int nMaxResults, BOOL bDescription, BOOL bAll)
{
    // A member answers TRUE when the result limit is reached, as a button does after adding
    // itself. The members behind it are then not searched, and TRUE goes on to the caller.
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        if (m_arButtons[i]->QueryElements(arWords, arElements, nMaxResults, bDescription, bAll))
            return TRUE;
    return FALSE;
}

void CZaraRibbonButtonsGroup::AddToolTips()
{
    ForEach(m_arButtons, [&](CZaraBaseRibbonElement* p) { p->AddToolTips(); });
}

void CZaraRibbonButtonsGroup::OnRTLChanged(BOOL bIsRTL)
{
    ForEach(m_arButtons, [&](CZaraBaseRibbonElement* p) { p->OnRTLChanged(bIsRTL); });
}

CZaraBaseRibbonElement* CZaraRibbonButtonsGroup::GetFirstTabStop()
{
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        CZaraBaseRibbonElement* pStop = m_arButtons[i]->GetFirstTabStop();
        // A member without a stop, or with a hidden one, is skipped and the next is tried. Other
        // stops inside the same member are not looked for.
        if (pStop != nullptr && !pStop->IsHidden())
            return pStop;
    }
    return nullptr;
}

CZaraBaseRibbonElement* CZaraRibbonButtonsGroup::GetLastTabStop()
{
    // Runs backwards with a signed index: an empty group starts at -1 and falls straight through
    // to null.
    for (INT_PTR i = m_arButtons.GetSize() - 1; i >= 0; --i) {
        CZaraBaseRibbonElement* pStop = m_arButtons[i]->GetLastTabStop();
        if (pStop != nullptr && !pStop->IsHidden())
            return pStop;
    }
    return nullptr;
}

void CZaraRibbonButtonsGroup::GetItemIDsList(CList<UINT, UINT>& lstItems) const
{
    ForEach(m_arButtons, [&](CZaraBaseRibbonElement* p) { p->GetItemIDsList(lstItems); });
}

void CZaraRibbonButtonsGroup::SetBackstageViewMode(BOOL bSet)
{
    CZaraBaseRibbonElement::SetBackstageViewMode(bSet);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->SetBackstageViewMode(bSet);
}

BOOL CZaraRibbonButtonsGroup::CanBeNonCollapsible() const
{
    // One member that must collapse decides for the whole group. An empty group has no objection
    // and gives TRUE.
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        if (!m_arButtons[i]->CanBeNonCollapsible())
            return FALSE;
    return TRUE;
}

void CZaraRibbonButtonsGroup::OnUpdateCmdUI(CZaraRibbonCmdUI* pCmdUI, CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    // An update handler may close the popup that holds this group, or take
    // the group away: the pass then stops.
    CZaraAliveCheck alive(m_lifeline);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
        m_arButtons[i]->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
        // Tested after each member and before the loop condition, which reads m_arButtons and so
        // needs the group to be alive. The second test covers a host that closed while the group
        // itself still exists.
        if (alive.IsGone() || pCmdUI->IsHostGone())
            return;
    }
}

BOOL CZaraRibbonButtonsGroup::HasDividerAfter() const
{
    // The last member stands at the group's right end, so it speaks for the group. The empty case
    // is tested first because the index would be -1.
    return m_arButtons.IsEmpty() ? FALSE : m_arButtons[m_arButtons.GetSize() - 1]->HasDividerAfter();
}

void CZaraRibbonButtonsGroup::OnChangeVisualManager()
{
    ForEach(m_arButtons, [&](CZaraBaseRibbonElement* p) { p->OnChangeVisualManager(); });
}

// Marks the group and the members it has at this moment. AddButton does not pass the mark on to
// members added later.
void CZaraRibbonButtonsGroup::SetCustom(BOOL bSet)
{
    CZaraBaseRibbonElement::SetCustom(bSet);
    for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
        m_arButtons[i]->SetCustom(bSet);
}
