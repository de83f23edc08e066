// Painting of a toolbar into a memory DC through the current look, and
// its tooltips.

#include "CZaraToolBar.h"

#include "CZaraUserToolsManager.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraMemDC.h"
#include "CZaraVisualManager.h"
#include "TooltipFactory.h"
#include "ZaraToolbarFrameTable.h"

#include <cmath>

namespace {

// A button without an image (-1) or past the list's end has no SVG image;
// asking the list for one would throw.
BOOL HasSvgImage(const CZaraToolBarImages& images, int iImage)
{
    // The tests run left to right, so the range check guards the GetSvgImage call; reordering them
    // would let -1 through to the list.
    return iImage >= 0 && iImage < images.GetSvgCount() && images.GetSvgImage(iImage) != nullptr;
}

// A null pointer counts as an empty list, so callers can test a list they may not have.
BOOL HoldsImages(const CZaraToolBarImages* pImages)
{
    return pImages != nullptr && pImages->GetCount() > 0;
}

// Keeps one image list prepared for drawing and switches only when a
// button needs another.
class PreparedImages {
public:
    PreparedImages(CSize sizeDest, double dblScale, BOOL bFade, BOOL bMonochrome)
        : m_sizeDest(sizeDest), m_dblScale(dblScale), m_bFade(bFade), m_bMonochrome(bMonochrome)
    {
    }
    // Covers the returns that skip an explicit Finish, so a prepared list is not left without its
    // EndDraw.
    ~PreparedImages() { Finish(); }

    BOOL Switch(CZaraToolBarImages* pImages)
    {
        // A repeat request gives back the earlier result, a failed one included: a list that could
        // not be prepared is not tried again for each following button. Before the first switch
        // both pointers are null, so asking for null yields FALSE.
        if (pImages == m_pImages)
            return m_bReady;
        // The old list is ended before the pointer changes, because EndDraw needs both that list
        // and the draw state it was prepared with.
        Finish();
        m_pImages = pImages;
        // A list not yet at the DPI scale is scaled once rather than
        // stretched at every draw; state images made for another button
        // face are made again. The user images loaded from a file stay as
        // they are: they are saved back, and their scaled copy is drawn.
        if (pImages != nullptr) {
            if (m_dblScale != 1.0 && pImages->GetImageWell() != nullptr && pImages->GetScale() != m_dblScale &&
                !pImages->IsUserImagesList())
                pImages->ScaleImages(m_dblScale);
            pImages->UpdateStateImagesFace();
        }
        // Finish has just replaced m_ds with a new state, so the flag has to be set again for each
        // list, and before PrepareDraw reads the state.
        m_ds.m_bMonochrome = m_bMonochrome;
        m_bReady = pImages != nullptr && pImages->PrepareDraw(m_ds, m_sizeDest.cx, m_sizeDest.cy, m_bFade);
        return m_bReady;
    }
    void Finish()
    {
        // EndDraw is paired only with a PrepareDraw that succeeded. Since the members are cleared
        // below, a second call, such as the one from the destructor, does nothing.
        if (m_pImages != nullptr && m_bReady)
            m_pImages->EndDraw(m_ds);
        m_pImages = nullptr;
        m_bReady = FALSE;
        m_ds = CZaraDrawState();
    }
    // Gives null after a failed preparation, so a button is then drawn without a list rather than
    // with one not ready for drawing.
    CZaraToolBarImages* Get() const { return m_bReady ? m_pImages : nullptr; }
    // The list went with its bar: nothing is ended on it.
    void Forget()
    {
        // Clearing the pointer without EndDraw keeps the destructor from touching a list that was
        // destroyed with its bar.
        m_pImages = nullptr;
        m_bReady = FALSE;
    }

private:
    CSize m_sizeDest;
    double m_dblScale;
    BOOL m_bFade;
    BOOL m_bMonochrome;
    CZaraToolBarImages* m_pImages = nullptr;
    BOOL m_bReady = FALSE;
    CZaraDrawState m_ds;
};

}  // namespace

// Picks one of four variants of an image set. A large list is used only outside menu mode and only
// if it holds images; otherwise the normal-sized one is returned, even when that is empty. A
// locked bar stays with the locked pair and does not fall back to the unlocked lists.
CZaraToolBarImages* CZaraToolBar::SelectImageList(CZaraToolBarImages* pImages, CZaraToolBarImages* pImagesLocked,
                                                  CZaraToolBarImages* pLargeImages,
                                                  CZaraToolBarImages* pLargeImagesLocked)
{
    const BOOL bLarge = m_bLargeIcons && !m_bMenuMode;
    if (m_bLocked)
        return bLarge && HoldsImages(pLargeImagesLocked) ? pLargeImagesLocked : pImagesLocked;
    return bLarge && HoldsImages(pLargeImages) ? pLargeImages : pImages;
}

BOOL CZaraToolBar::IsButtonHighlighted(int iButton) const
{
    if (m_bCustomizeMode && !m_bLocked)
        return FALSE;
    if (m_bMenuMode)
        return iButton == m_iHighlighted;
    // While a button holds the capture, it alone is lit, wherever the highlight index points: with
    // capture 2 and highlight 4, button 2 is lit and button 4 is not. Menu mode has returned above
    // and ignores the capture.
    if (m_iButtonCapture >= 0)
        return iButton == m_iButtonCapture;
    return iButton == m_iHighlighted;
}

void CZaraToolBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz)
{
    CZaraVisualManager::GetInstance()->OnDrawSeparator(pDC, this, rect, bHorz);
}

// The result tells whether the bar still exists, not whether something was drawn. After FALSE the
// caller must not touch a member of the bar or of its buttons.
BOOL CZaraToolBar::DrawButton(CDC* pDC, CZaraToolbarButton* pButton, CZaraToolBarImages* pImages,
                              BOOL bHighlighted, BOOL bDrawDisabledImages)
{
    // A skipped button returns TRUE, since no outside code ran and painting can go on with the
    // next one.
    if (!pButton->IsVisible() || pButton->m_bIsHidden || !pDC->RectVisible(pButton->m_rect))
        return TRUE;
    const BOOL bCustomize = m_bCustomizeMode && !m_bAltCustomizing && !m_bLocked;
    // A row of a popup asks the frame's hook (an application's) to draw its
    // image, which may close the popup and this bar with it: FALSE then.
    CZaraAliveCheck alive(this);
    // Graying is asked for only when the chosen list is not already one of disabled images;
    // otherwise the button would be dimmed twice.
    pButton->OnDraw(pDC, pButton->m_rect, pImages, IsHorizontalBar(), bCustomize, bHighlighted, m_bShowHotBorder,
                    m_bGrayDisabledButtons && !bDrawDisabledImages);
    // The check object lives on the stack, so it can be read even when the bar itself has been
    // destroyed.
    return alive.IsAlive();
}

void CZaraToolBar::DoPaint(CDC* pDCPaint)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    // The glass flag is static and so shared by all image lists. It is set for this bar during the
    // paint, and each way out of the method has to put the saved value back.
    const BOOL bGlassSaved = CZaraToolBarImages::s_bIsDrawOnGlass;
    CZaraToolBarImages::s_bIsDrawOnGlass = IsOnGlass();

    CRect rectClient;
    GetClientRect(rectClient);
    CZaraMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    CRect rectClip;
    pDCPaint->GetClipBox(rectClip);

    if (GetStyle() & TBSTYLE_TRANSPARENT)
        m_Impl.FillBackground(pDC);
    else
        pLook->OnFillBarBackground(pDC, this, rectClient, rectClip, FALSE);
    OnFillBackground(pDC);
    pDC->SetTextColor(g_globalData.m_clrBtnText);
    pDC->SetBkMode(TRANSPARENT);

    // A locked bar that opted out of scaling is drawn at 1.0 whatever the global scale is.
    const double dblScale = m_bLocked && m_bDontScaleLocked ? 1.0 : (g_globalData.m_bScaling ? g_globalData.m_dblScale : 1.0);
    const BOOL bUseMenuSizes = m_bMenuMode && !m_bMenuSizesIgnored;

    CZaraToolBarImages* pNormal =
        SelectImageList(&m_Images, &m_ImagesLocked, &m_LargeImages, &m_LargeImagesLocked);
    CZaraToolBarImages* pCold =
        SelectImageList(&m_ColdImages, &m_ColdImagesLocked, &m_LargeColdImages, &m_LargeColdImagesLocked);
    CZaraToolBarImages* pDisabled = SelectImageList(&m_DisabledImages, &m_DisabledImagesLocked,
                                                    &m_LargeDisabledImages, &m_LargeDisabledImagesLocked);
    CZaraToolBarImages* pMenu = m_bLocked ? &m_MenuImagesLocked : &m_MenuImages;
    CZaraToolBarImages* pDisabledMenu = m_bLocked ? &m_DisabledMenuImagesLocked : &m_DisabledMenuImages;
    // The normal list decides for the whole bar: if it has no image well, no list is prepared and
    // each button is drawn with a null list, even when a menu or cold list has images.
    const BOOL bImages = pNormal->GetImageWell() != nullptr;

    // With a cold list present, idle buttons have images of their own, so fading is switched off
    // in the look for this paint. This must come before PreparedImages is built, because that
    // copies the flag.
    const BOOL bFadeSaved = pLook->m_bFadeInactiveImage;
    if (HoldsImages(pCold))
        pLook->m_bFadeInactiveImage = FALSE;

    // A menu image width of -1 stands for no size set, and must not be multiplied by the scale, so
    // a real size replaces it first. Each side is then rounded to the nearest pixel: 16 x 15 at
    // 1.5 gives 24 x 22.5, hence 24 x 23.
    CSize sizeDest = bUseMenuSizes ? m_sizeMenuImage : GetImageSize();
    if (dblScale != 1.0) {
        if (bUseMenuSizes && m_sizeMenuImage.cx == -1)
            sizeDest = dblScale > 1.0 && m_bAllowLargeIcons ? m_sizeImage : GetImageSize();
        sizeDest = CSize(static_cast<int>(std::lround(sizeDest.cx * dblScale)),
                         static_cast<int>(std::lround(sizeDest.cy * dblScale)));
    }
    PreparedImages prepared(sizeDest, dblScale, pLook->m_bFadeInactiveImage, pLook->IsMonochromeImages());
    if (bImages && !prepared.Switch(pNormal)) {
        // Nothing can be drawn as it should: the background alone shows.
        pLook->m_bFadeInactiveImage = bFadeSaved;
        CZaraToolBarImages::s_bIsDrawOnGlass = bGlassSaved;
        return;
    }

    HGDIOBJ hOldFont = nullptr;
    if (IsHorizontalBar())
        hOldFont = GetBarFont(pDC);
    else
        hOldFont = pDC->SelectObject(g_globalData.m_fontVert.GetSafeHandle());

    const BOOL bHorz = IsHorizontalBar();
    int iButton = 0;
    // The index advances in the loop header, so it also counts separators and buttons skipped by
    // continue. It has to, as it is compared with the highlight and capture indices of the bar.
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++iButton) {
        CZaraToolbarButton* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        CRect rectInter;
        if (pButton->m_nStyle & TBBS_SEPARATOR) {
            CRect rectSeparator;
            // A separator that ends a row of a horizontal bar is a line
            // across the bar under that row.
            GetButtonDrawRect(pButton, rectSeparator, bHorz);
            if (rectInter.IntersectRect(rectSeparator, rectClip) && !pButton->m_bIsHidden)
                DrawSeparator(pDC, rectSeparator, bHorz && !pButton->m_bWrap);
            continue;
        }
        if (!rectInter.IntersectRect(pButton->m_rect, rectClip) || !pDC->RectVisible(pButton->m_rect))
            continue;

        const BOOL bHighlighted = IsButtonHighlighted(iButton);
        // In customize mode a disabled button is treated as enabled here, so its image comes from
        // the normal, menu or cold list.
        const BOOL bDisabled = (pButton->m_nStyle & TBBS_DISABLED) && !m_bCustomizeMode &&
                               !zara::IsKindOfClassName(pButton, "CZaraCustomizeMenuButton");
        const int iImage = pButton->GetCountingImage();
        BOOL bDrawDisabledImages = FALSE;
        CZaraToolBarImages* pChosen = nullptr;
        // The order of the cases matters: user images first, then the menu lists, then the
        // normal-sized ones. An SVG image in the normal list rules out both disabled lists; the
        // image is then taken from a later case and bDrawDisabledImages stays FALSE, which leaves
        // the graying to DrawButton.
        if (pButton->m_bUserButton && iImage >= 0) {
            // The bar's own user images win over m_pUserImages. Should that pointer be null,
            // Switch fails and the button is drawn without a list.
            pChosen = HoldsImages(&m_UserImages) ? &m_UserImages : m_pUserImages;
        } else if (bUseMenuSizes && bDisabled && !HasSvgImage(*pNormal, iImage) && HoldsImages(pDisabledMenu)) {
            pChosen = pDisabledMenu;
            bDrawDisabledImages = TRUE;
        } else if (bUseMenuSizes && HoldsImages(pMenu)) {
            pChosen = pMenu;
        } else if (bDisabled && !HasSvgImage(*pNormal, iImage) && HoldsImages(pDisabled)) {
            pChosen = pDisabled;
            bDrawDisabledImages = TRUE;
        } else {
            pChosen = pNormal;
            // Cold images are for idle buttons only: a highlighted, pressed or dropped-down button
            // keeps the normal list. A disabled button for which no disabled list was taken can
            // also end up here.
            if (!bHighlighted && !(pButton->m_nStyle & TBBS_PRESSED) && !pButton->IsDroppedDown() &&
                HoldsImages(pCold))
                pChosen = pCold;
        }
        OnBeforeDrawButton(pButton, pChosen);
        if (bImages)
            prepared.Switch(pChosen);
        if (!DrawButton(pDC, pButton, bImages ? prepared.Get() : nullptr, bHighlighted, bDrawDisabledImages)) {
            // The bar is gone, its image lists with it: only what is not
            // the bar's is put back.
            prepared.Forget();
            if (hOldFont != nullptr)
                pDC->SelectObject(hOldFont);
            pLook->m_bFadeInactiveImage = bFadeSaved;
            CZaraToolBarImages::s_bIsDrawOnGlass = bGlassSaved;
            return;
        }
    }

    // The customize marks are drawn after the loop, so that no button paints over them.
    DrawCustomizeSelection(pDC);
    if (m_bCustomizeMode && !m_bLocked && m_iDragIndex >= 0)
        DrawDragMarker(pDC);

    if (hOldFont != nullptr)
        pDC->SelectObject(hOldFont);
    // Finished by hand rather than left to the destructor, which would run only after the glass
    // flag below has been put back.
    prepared.Finish();
    pLook->m_bFadeInactiveImage = bFadeSaved;
    CZaraToolBarImages::s_bIsDrawOnGlass = bGlassSaved;
}

void CZaraToolBar::DrawCustomizeSelection(CDC* pDC)
{
    // The selected index may be past the end once buttons have been removed. It is reset in the
    // member itself, so later users see -1 as well.
    if (m_iSelected >= GetCount())
        m_iSelected = -1;
    if (!(m_bCustomizeMode || m_bAltCustomizing) || m_pSelToolbar != this || m_bLocked)
        return;
    CZaraToolbarButton* pSelected = GetButton(m_iSelected);
    if (pSelected == nullptr || !pSelected->CanBeStored())
        return;
    // Two nested one-pixel rectangles make a frame two pixels thick inside the button: for a 24 x
    // 22 button the second one is 22 x 20.
    CRect rect = pSelected->m_rect;
    pDC->Draw3dRect(rect, g_globalData.m_clrBtnText, g_globalData.m_clrBtnText);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(rect, g_globalData.m_clrBtnText, g_globalData.m_clrBtnText);
}

// ---------------------------------------------------------------------------
// Tooltips

INT_PTR CZaraToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    if (!m_bShowTooltips)
        return -1;
    // The base class is asked first, and its hit wins over the buttons of the bar.
    const INT_PTR nChild = CZaraBaseToolBar::OnToolHitTest(point, pTI);
    if (nChild != -1)
        return nChild;

    const int iHit = const_cast<CZaraToolBar*>(this)->HitTest(point);
    CZaraToolbarButton* pButton = GetButton(iHit);
    // A button with its menu open gives no tip, which would otherwise compete with the menu.
    if (pButton == nullptr || pButton->IsDroppedDown())
        return -1;
    const UINT uiID = pButton->m_nID;
    const BOOL bCommand = uiID != 0 && uiID != (UINT)-1;

    // Without a TOOLINFO only the id is wanted, so no text is built and the empty-tip test does
    // not apply.
    if (pTI != nullptr) {
        CString strTip;
        if (!GetFrameToolTipText(pButton, strTip)) {
            // A user tool's command has no string: the tip is the tool's name on the button.
            const BOOL bToolCmd = g_pUserToolsManager != nullptr && g_pUserToolsManager->IsUserToolCmd(uiID);
            // The command's string is used for an ordinary button with a real command, and for a
            // button without text. A user button with text, or one whose id is 0 or -1, shows its
            // own text instead.
            if (((!pButton->m_bUserButton && bCommand) || pButton->m_strText.IsEmpty()) && !bToolCmd)
                strTip = CZaraToolbarButton::GetCommandStringPart(uiID, 1);
            else
                strTip = pButton->m_strText;
            g_globalUtils.FixMenuAmpersands(strTip, TRUE);
        }
        if (strTip.IsEmpty())
            return -1;
        CString strKeys;
        // The keys are appended in parentheses, as in "Save (Ctrl+S)", and only for a real command
        // id.
        if (bCommand && m_bShowShortcutKeys && GetButtonShortcutText(pButton, strKeys))
            strTip += L" (" + strKeys + L")";
        CString strDescription;
        GetMessageString(uiID, strDescription);
        TooltipFactory::SetText(pTI, m_pToolTip, kTooltipType, strTip, strDescription);
        GetItemRect(iHit, &pTI->rect);
        // An id of -1 is reported as 0, because -1 is this method's answer for no hit.
        pTI->uId = uiID == (UINT)-1 ? 0 : uiID;
        pTI->hwnd = GetSafeHwnd();
    }
    return uiID == (UINT)-1 ? 0 : uiID;
}

void CZaraToolBar::UpdateTooltips()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    // Tools are removed from the last to the first, since deleting one moves down the indices of
    // those after it.
    for (int i = m_pToolTip->GetToolCount() - 1; i >= 0; --i) {
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        if (m_pToolTip->SendMessage(TTM_ENUMTOOLS, i, reinterpret_cast<LPARAM>(&ti)))
            m_pToolTip->DelTool(CWnd::FromHandle(ti.hwnd), ti.uId);
    }
    m_nTooltipsCount = 0;
    int iButton = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++iButton) {
        CZaraToolbarButton* pButton = static_cast<CZaraToolbarButton*>(m_Buttons.GetNext(pos));
        if (pButton->m_nStyle == TBBS_SEPARATOR)
            continue;
        CString strTip = CZaraToolbarButton::GetCommandStringPart(pButton->m_nID, 1);
        // A button that does not register its own tool gets one over its rectangle, with the text
        // fetched on demand. Ids start at 1, since 0 is not valid for a tool with a rectangle, and
        // separators use up numbers: button, separator, button gives 1 and 3. The rectangle is
        // copied, so this must run again after buttons move.
        if (!pButton->OnUpdateToolTip(this, iButton, *m_pToolTip, strTip))
            m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, &pButton->m_rect, iButton + 1);
        m_nTooltipsCount++;
    }
}

// The string is left as it was when there is no real command id or no frame window, so callers
// pass in an empty one to detect that.
void CZaraToolBar::GetMessageString(UINT nID, CString& strMessageString) const
{
    if (nID == 0 || nID == (UINT)-1)
        return;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
        pFrame->GetMessageString(nID, strMessageString);
}

BOOL CZaraToolBar::GetFrameToolTipText(CZaraToolbarButton* pButton, CString& strText) const
{
    CFrameWnd* pFrame = GetParentFrame();
    // A bar inside a drop-down frame asks the frame above it, so the tip text comes from the
    // window that owns the popup.
    if (pFrame != nullptr && zara::IsKindOfClassName(pFrame, "CZaraDropDownFrame"))
        pFrame = pFrame->GetParentFrame();
    const zara::ToolbarFrameTable& frames = zara::ToolbarFrames();
    // The hook in the table is optional. FALSE makes OnToolHitTest build the text from the command
    // or the button.
    if (pFrame == nullptr || frames.pfnGetToolbarButtonToolTipText == nullptr)
        return FALSE;
    return frames.pfnGetToolbarButtonToolTipText(pFrame, pButton, strText);
}
