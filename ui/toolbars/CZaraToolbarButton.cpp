/*
 * Keeps the state of one toolbar button (command id, style, image index and text) and measures,
 * draws and stores it. Image changes go through SetImage, which keeps unlocked buttons in step
 * with the command manager's image for their command. A bar attaches the button, then measures it
 * and draws it, in that order, because OnDraw reuses the text size left by OnCalculateSize when
 * the caption stands below the image. Serialize carries the same fields for saved bar state and
 * for the clipboard, where the class is written ahead of them. A static object hands the looks
 * functions for querying a button.
 */
#include "CZaraToolbarButton.h"

#include "CZaraAccessibilityData.h"
#include "CZaraCommandManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraKeyboardManager.h"
#include "CZaraMenuHash.h"
#include "CZaraToolBar.h"
#include "CZaraToolBarImages.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraUserTool.h"
#include "CZaraUserToolsManager.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarLookRegistration.h"

#include <afxole.h>

#include <algorithm>

// The clipboard methods depend on this: WriteClass stores the class by name, and ReadClass finds
// it again so that CreateObject can make the right kind of button.
IMPLEMENT_SERIAL(CZaraToolbarButton, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

// The saved data of this version and later holds the visible flag.
const int kVisibleFlagVersion = 0x60410;
// This version lies above kVisibleFlagVersion, so it is an exception to the rule, and loading has
// to test for it separately.
const int kVersionWithoutVisibleFlag = 0x70000;
// The widest separator a record may give: past any screen, and the bar's
// layout adds the widths up.
const int kMaxSeparatorWidth = 0x7FFF;

// The widest or tallest a caption is taken to be, whatever its length: a
// window's range. A bar sums its buttons' sizes in an int, and a bar holds
// at most 4096 buttons, which at this bound sum far within it.
const int kMaxCaptionExtent = 0x7FFF;

int D(int n)
{
    return DpiScaleValue(n);
}

// The caption's extent, held to kMaxCaptionExtent. Only as many characters
// are measured as the bound has pixels: GDI sums the advances in an int.
SIZE CaptionExtent(CDC* pDC, const CString& strText)
{
    // Starting from zero means a failed measurement gives an empty extent. A text of 40000
    // characters is measured over its first 32767 only, and the clamp then bounds the pixels as
    // well.
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(pDC->m_hAttribDC != nullptr ? pDC->m_hAttribDC : pDC->GetSafeHdc(), strText,
                            std::min(strText.GetLength(), kMaxCaptionExtent), &size);
    size.cx = std::clamp(static_cast<int>(size.cx), 0, kMaxCaptionExtent);
    size.cy = std::clamp(static_cast<int>(size.cy), 0, kMaxCaptionExtent);
    return size;
}

CZaraVisualManager* Look()
{
    return CZaraVisualManager::GetInstance();
}

// The frame whose accelerators and hooks answer for a button's bar.
CFrameWnd* ButtonFrame(const CWnd* pBar)
{
    // Gives null when the top-level window is not a frame window, so callers have to check the
    // result.
    return DYNAMIC_DOWNCAST(CFrameWnd, zara::ToolbarTopLevelFrame(pBar));
}

// ---- what the looks read of a button's place

CWnd* LookButtonParentWnd(CZaraToolbarButton* pButton)
{
    return pButton->GetParentWnd();
}

BOOL LookIsButtonHorizontal(CZaraToolbarButton* pButton)
{
    return pButton->IsHorizontal();
}

BOOL LookIsButtonDroppedDown(CZaraToolbarButton* pButton)
{
    return pButton->IsDroppedDown();
}

BOOL LookIsButtonInteriorSkipped(CZaraToolbarButton* pButton)
{
    return pButton->IsInteriorSkipped();
}

int LookButtonImage(CZaraToolbarButton* pButton)
{
    return pButton->GetCountingImage();
}

// The constructor of the static object below fills the table while the module starts up, before
// the program's own code asks a look to draw. These functions are how a look queries a button.
struct ButtonRegistration {
    ButtonRegistration()
    {
        zara::LookToolbarsTable& table = zara::ToolbarLookTable();
        table.pfnButtonImage = LookButtonImage;
        table.pfnButtonParentWnd = LookButtonParentWnd;
        table.pfnIsButtonHorizontal = LookIsButtonHorizontal;
        table.pfnIsButtonDroppedDown = LookIsButtonDroppedDown;
        table.pfnIsButtonInteriorSkipped = LookIsButtonInteriorSkipped;
    }
} s_buttonRegistration;

}  // namespace

CZaraToolbarButton::CZaraToolbarButton()
{
    ClearValues();
}

CZaraToolbarButton::CZaraToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton, BOOL bLocked)
{
    // Everything gets a defined value first, because SetImage reads several members and may change
    // m_bImage and m_bText.
    ClearValues();
    // The lock, the id and the kind of image must be set before SetImage, which decides by them
    // whether and how to deal with the command manager.
    m_bLocked = bLocked;
    m_nID = uiID;
    m_bUserButton = bUserButton;
    // The qualified name states what holds in a constructor anyway: no override in a derived class
    // can be reached yet.
    CZaraToolbarButton::SetImage(iImage);
    m_strText = lpszText != nullptr ? lpszText : L"";

    if (m_nID != 0 && !m_bLocked) {
        CZaraCommandManager* pCommands = CZaraCommandManager::GetInstance();
        // The reference is taken after SetImage because that call may have switched m_bUserButton.
        // With -1 the command's image is fetched; otherwise the given image becomes the command's
        // image, even where SetImage left that out because m_bUpdateImages is off.
        int& iCounting = m_bUserButton ? m_iUserImage : m_iImage;
        if (iCounting == -1)
            iCounting = pCommands->GetCmdImage(m_nID, m_bUserButton);
        else
            pCommands->SetCmdImage(m_nID, iCounting, m_bUserButton);
    }
}

CZaraToolbarButton::~CZaraToolbarButton() {}

void CZaraToolbarButton::ClearValues()
{
    m_bUserButton = FALSE;
    m_nID = 0;
    m_nStyle = 0;
    m_strText.Empty();
    m_bText = FALSE;
    m_bImage = TRUE;
    m_bWrap = FALSE;
    m_bWholeText = TRUE;
    m_bTextBelow = FALSE;
    m_strCustomizeText.Empty();
    m_bDraggedFromCommands = FALSE;
    m_dwItemData = 0;
    m_rect.SetRectEmpty();
    // -1 stands for no image in both indexes, and SetImage treats it as a request to look the
    // image up by command.
    m_iImage = -1;
    m_iUserImage = -1;
    m_bLocked = FALSE;
    m_bIsHidden = FALSE;
    m_sizeText = CSize(0, 0);
    m_bDisableFill = FALSE;
    m_bHasExtraSize = FALSE;
    m_bHorz = TRUE;
    m_bVisible = TRUE;
    m_pWndParent = nullptr;
    m_bControlAero = FALSE;
    m_bImageDrawnByFrame = FALSE;
    m_bClipboardSerialize = FALSE;
}

// ---------------------------------------------------------------------------
// Copies, images and texts

void CZaraToolbarButton::CopyFrom(const CZaraToolbarButton& src)
{
    // The id, lock, kind and style come before SetImage, which reads them. The text and image
    // flags come after it, because SetImage overwrites both when there is no image. The rect, text
    // size and parent are not copied, so the copy still has to be attached and laid out.
    m_nID = src.m_nID;
    m_bLocked = src.m_bLocked;
    m_bUserButton = src.m_bUserButton;
    m_nStyle = src.m_nStyle;
    SetImage(src.GetCountingImage());
    m_strText = src.m_strText;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bWrap = src.m_bWrap;
    m_strCustomizeText = src.m_strCustomizeText;
    m_bVisible = src.m_bVisible;
    m_dwItemData = src.m_dwItemData;
    // The mark belongs to the one button that was dragged, so a copy starts without it.
    m_bDraggedFromCommands = FALSE;
}

void CZaraToolbarButton::SetImage(int iImage)
{
    // A separator has no image, so its number never reaches the command manager. The style must
    // therefore be set before this is called.
    if (m_nStyle & TBBS_SEPARATOR) {
        m_iImage = iImage;  // the separator's width
        return;
    }
    if (m_bUserButton)
        m_iUserImage = iImage;
    else
        m_iImage = iImage;

    if (!m_bLocked && m_nID != 0) {
        CZaraCommandManager* pCommands = CZaraCommandManager::GetInstance();
        if (iImage != -1) {
            // A user image is always passed on to the command, a standard one only while
            // m_bUpdateImages is set.
            if (m_bUserButton || m_bUpdateImages)
                pCommands->SetCmdImage(m_nID, iImage, m_bUserButton);
        } else {
            // Both kinds are looked up, and the button switches to the other one if its own is
            // missing. A standard button whose command has no standard image but user image 3
            // becomes a user button showing 3.
            m_iImage = pCommands->GetCmdImage(m_nID, FALSE);
            m_iUserImage = pCommands->GetCmdImage(m_nID, TRUE);
            if (!m_bUserButton && m_iImage == -1)
                m_bUserButton = TRUE;
            else if (m_bUserButton && m_iUserImage == -1)
                m_bUserButton = FALSE;
        }
    }
    // Without an image the button would show nothing, so it falls back to its text.
    if (GetCountingImage() < 0) {
        m_bImage = FALSE;
        m_bText = TRUE;
    }
}

void CZaraToolbarButton::UpdateImageFromCommand()
{
    // A user tool's button shows the tool's icon, not a command image.
    if (m_bUserButton || static_cast<int>(m_nID) <= 0 ||
        (g_pUserToolsManager != nullptr && g_pUserToolsManager->IsUserToolCmd(m_nID)))
        return;
    int iImage = -1;
    // A command that is in the table gets its image. One that is not loses its image and shows
    // text, with the label loaded only when the button has no text of its own.
    if (CZaraToolBar::m_CommandImages.Lookup(m_nID, iImage)) {
        SetImage(iImage);
    } else if (m_bImage) {
        m_bImage = FALSE;
        m_bText = TRUE;
        if (m_strText.IsEmpty())
            GetCommandLabel(m_nID, m_strText);
    }
}

BOOL CZaraToolbarButton::GetCommandLabel(UINT uiCmd, CString& strLabel)
{
    CString str;
    if (uiCmd == 0 || uiCmd == (UINT)-1 || !str.LoadString(uiCmd))
        return FALSE;
    // The command's string holds the status-bar prompt, a line break and the short name: "Open a
    // file\nOpen" gives "Open". Without a line break the result is FALSE and strLabel stays as it
    // was.
    const int iNewLine = str.Find(L'\n');
    if (iNewLine < 0)
        return FALSE;
    strLabel = str.Mid(iNewLine + 1);
    return TRUE;
}

CString CZaraToolbarButton::GetCommandStringPart(UINT uiCmd, int nPart)
{
    CString str;
    if (uiCmd == 0 || uiCmd == (UINT)-1 || !str.LoadString(uiCmd))
        return CString();
    // Skips nPart line breaks, then takes the text up to the next one. In "Open a file\nOpen" the
    // break is at index 11, so part 1 starts at 12 and gives "Open". Part 2 finds no further break
    // and comes back empty.
    int iStart = 0;
    for (int i = 0; i < nPart; ++i) {
        const int iNewLine = str.Find(L'\n', iStart);
        if (iNewLine < 0)
            return CString();
        iStart = iNewLine + 1;
    }
    const int iEnd = str.Find(L'\n', iStart);
    return iEnd < 0 ? str.Mid(iStart) : str.Mid(iStart, iEnd - iStart);
}

BOOL CZaraToolbarButton::ExportToMenuButton(CZaraToolbarMenuButton& menuButton) const
{
    // An image-only button becomes a menu item labelled with its command's
    // name; exporting itself is never refused.
    if (m_strText.IsEmpty() && m_nID != 0)
        GetCommandLabel(m_nID, menuButton.m_strText);
    return TRUE;
}

CString CZaraToolbarButton::GetDisplayText() const
{
    // Works on a copy, so the stored text keeps its case. Measuring and drawing both call this,
    // which keeps the measured width equal to the drawn one.
    CString str = m_strText;
    if (Look()->IsRibbonButtonThemed() && zara::IsKindOfClassName(m_pWndParent, "CZaraMenuBar"))
        str.MakeUpper();
    return str;
}

TCHAR CZaraToolbarButton::GetMnemonicChar(const CString& strText)
{
    CString str = strText;
    // A doubled ampersand shows as a plain one and marks no key, so such pairs go first: "Save &&
    // E&xit" gives X. An ampersand at the very end gives 0.
    str.Replace(L"&&", L"");
    const int iAmp = str.Find(L'&');
    if (iAmp < 0 || iAmp + 1 >= str.GetLength())
        return 0;
    TCHAR ch = str[iAmp + 1];
    // When the pointer's high part is zero, CharUpperW takes the value as a single character and
    // returns the result in the same form, hence the casts.
    return static_cast<TCHAR>(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(ch)))));
}

BOOL CZaraToolbarButton::IsEditable() const
{
    if (CZaraToolBar::IsSystemCommand(m_nID))
        return FALSE;
    return CZaraToolbarButton::m_lstLockedCommands.Find(m_nID) == nullptr;
}

// ---------------------------------------------------------------------------
// The bar

void CZaraToolbarButton::AttachToParent(CWnd* pWndParent)
{
    // Cleared first, so that a null parent, or one that is not a toolbar, leaves the button
    // without extra size.
    m_bHasExtraSize = FALSE;
    m_pWndParent = pWndParent;
    if (CZaraToolBar* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, pWndParent)) {
        OnSetControlAero(pBar->IsOnGlass());
        m_bHasExtraSize = pBar->AllowsButtonExtraSize();
    }
}

LRESULT CZaraToolbarButton::OnSetControlAero(BOOL bOnGlass)
{
    m_bControlAero = bOnGlass;
    HWND hwnd = GetHwnd();
    // The flag is kept for every button, but only one with its own window has something to pass
    // on.
    return hwnd != nullptr ? ::SendMessageW(hwnd, ZARA_ONSETCONTROLAERO, bOnGlass, 0) : 0;
}

void CZaraToolbarButton::EnableWindow(BOOL bEnable)
{
    if (HWND hwnd = GetHwnd())
        ::EnableWindow(hwnd, bEnable);
}

BOOL CZaraToolbarButton::IsWindowVisible()
{
    HWND hwnd = GetHwnd();
    // Reads the window's own style bit, so a shown control still counts as visible while its
    // parent is hidden. The system's IsWindowVisible would say no then.
    return hwnd != nullptr && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

BOOL CZaraToolbarButton::IsOwnerOf(HWND hwnd)
{
    HWND hwndOwn = GetHwnd();
    // Descendants count as well, so the edit field inside a combo box belongs to the button that
    // holds the combo box.
    return hwndOwn != nullptr && hwnd != nullptr && (hwnd == hwndOwn || ::IsChild(hwndOwn, hwnd));
}

BOOL CZaraToolbarButton::HasFocus() const
{
    HWND hwndOwn = const_cast<CZaraToolbarButton*>(this)->GetHwnd();
    HWND hwndFocus = ::GetFocus();
    return hwndOwn != nullptr && hwndFocus != nullptr && (hwndFocus == hwndOwn || ::IsChild(hwndOwn, hwndFocus));
}

BOOL CZaraToolbarButton::IsFirstInGroup() const
{
    CZaraToolBar* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, m_pWndParent);
    if (pBar == nullptr || pBar->GetCustomizeButton() == this)
        return FALSE;
    // Holds what the last visible button before this one implies. A wrap, a separator or a button
    // with its own window ends a group, so in A, separator, B, C the answer is TRUE for A and B
    // and FALSE for C. Hidden buttons change nothing.
    BOOL bFirst = TRUE;
    for (POSITION pos = pBar->GetAllButtons().GetHeadPosition(); pos != nullptr;) {
        auto* pButton = static_cast<CZaraToolbarButton*>(pBar->GetAllButtons().GetNext(pos));
        if (pButton == this)
            return bFirst;
        // Visible: taking part in the layout (separators too).
        if (pButton->m_bVisible)
            bFirst = pButton->m_bWrap || (pButton->m_nStyle & TBBS_SEPARATOR) || pButton->GetHwnd() != nullptr;
    }
    return FALSE;
}

BOOL CZaraToolbarButton::IsLastInGroup() const
{
    CZaraToolBar* pBar = DYNAMIC_DOWNCAST(CZaraToolBar, m_pWndParent);
    if (pBar == nullptr || pBar->GetCustomizeButton() == this)
        return FALSE;
    const CObList& buttons = pBar->GetAllButtons();
    POSITION pos = buttons.GetTailPosition();
    // The customize button is the tail and belongs to no group, so it is stepped over before the
    // walk back.
    if (pBar->GetCustomizeButton() != nullptr && pos != nullptr)
        buttons.GetPrev(pos);
    BOOL bLast = TRUE;
    while (pos != nullptr) {
        auto* pButton = static_cast<CZaraToolbarButton*>(buttons.GetPrev(pos));
        // The button's own wrap ends its group whatever follows it. In A, B, separator, C the
        // answer is TRUE for B and C and FALSE for A, unless A wraps.
        if (pButton == this)
            return bLast || m_bWrap;
        if (pButton->m_bVisible)
            bLast = (pButton->m_nStyle & TBBS_SEPARATOR) || pButton->GetHwnd() != nullptr;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// Frames, keys, tooltips and accessibility

BOOL CZaraToolbarButton::OnToolHitTest(const CWnd* pWnd, TOOLINFO* pTI)
{
    CWnd* pFrame = zara::ToolbarTopLevelFrame(pWnd);
    const zara::ToolbarFrameTable& frames = zara::ToolbarFrames();
    // Without a top-level frame or a registered function the result is FALSE and pTI is not
    // touched.
    if (pFrame == nullptr || frames.pfnOnMenuButtonToolHitTest == nullptr)
        return FALSE;
    return frames.pfnOnMenuButtonToolHitTest(pFrame, this, pTI);
}

BOOL CZaraToolbarButton::GetShortcutKeyText(CString& strText) const
{
    CFrameWnd* pFrame = ButtonFrame(m_pWndParent);
    if (pFrame == nullptr)
        return FALSE;
    // The main frame's keys come first and the active child's are only a fallback. GetActiveFrame
    // returns the frame itself when no child is active, so that case is left out to avoid asking
    // the same frame twice.
    if (CZaraKeyboardManager::GetKeysText(m_nID, strText, pFrame, TRUE))
        return TRUE;
    CFrameWnd* pChild = pFrame->GetActiveFrame();
    return pChild != nullptr && pChild != pFrame && CZaraKeyboardManager::GetKeysText(m_nID, strText, pChild, FALSE);
}

BOOL CZaraToolbarButton::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    data.Clear();
    data.m_strName = m_strText;
    // A button without a caption takes its name from part 1 of the command string, the short name
    // after the prompt. Ampersands are then removed from either source, since they only mark keys.
    if (data.m_strName.IsEmpty() && m_nID != 0 && m_nID != (UINT)-1)
        data.m_strName = GetCommandStringPart(m_nID, 1);
    data.m_strName.Remove(L'&');
    data.m_strDefaultAction = L"Press";

    CFrameWnd* pFrame = pParent != nullptr ? pParent->GetParentFrame() : nullptr;
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr && m_nID != 0)
        pFrame->GetMessageString(m_nID, data.m_strDescription);

    GetShortcutKeyText(data.m_strKeyboardShortcut);
    data.m_nHit = 1;
    data.m_nRole = ROLE_SYSTEM_PUSHBUTTON;
    data.m_dwState = STATE_SYSTEM_FOCUSABLE;
    if (m_nStyle & TBBS_CHECKED)
        data.m_dwState |= STATE_SYSTEM_CHECKED;
    if (m_nStyle & TBBS_DISABLED)
        data.m_dwState |= STATE_SYSTEM_UNAVAILABLE;
    data.m_dwState |= (m_nStyle & TBBS_PRESSED) ? STATE_SYSTEM_FOCUSED : STATE_SYSTEM_HOTTRACKED;

    // m_rect is in the parent's client coordinates, while accessibility clients expect screen
    // coordinates. Without a parent window the rect is passed on unconverted.
    CRect rect = m_rect;
    if (pParent != nullptr && pParent->GetSafeHwnd() != nullptr)
        pParent->ClientToScreen(&rect);
    data.m_rectLocation = rect;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Size and drawing

SIZE CZaraToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz)
{
    // A hidden button takes no room, so the ones after it close up.
    if (!m_bVisible)
        return CSize(0, 0);
    CSize size = sizeDefault;
    if (m_nStyle & TBBS_SEPARATOR) {
        // On a horizontal bar the image index of a separator is its width: 20 gives 20, 100000 is
        // held to 32767, and -1 gives the standard width D(8). A vertical bar uses D(8)
        // throughout.
        if (bHorz)
            size.cx = m_iImage > 0 ? std::min(m_iImage, kMaxSeparatorWidth) : D(8);
        else
            size.cy = D(8);
        return size;
    }

    const BOOL bShowsImage = m_bImage && GetCountingImage() >= 0;
    // Without an image only the look's extra border is left along the bar, and the caption adds
    // its own length below.
    if (!bShowsImage) {
        const CSize sizeExtra = m_bHasExtraSize ? Look()->GetButtonExtraBorder() : CSize(0, 0);
        if (bHorz)
            size.cx = sizeExtra.cx;
        else
            size.cy = sizeExtra.cy;
    }

    // OnDraw reads this when the caption stands below the image, so an old value must not survive
    // a change of text.
    m_sizeText = CSize(0, 0);
    if (m_strText.IsEmpty())
        return size;

    const CString strText = GetDisplayText();
    if (m_bTextBelow && bHorz) {
        // The caption may wrap within three button widths. With D(3) as 3, a default width of 24
        // and a wrapped text 60 wide, m_sizeText.cx is 66 and the button becomes max(24, 66) + 12
        // = 78 wide.
        CRect rectText(0, 0, sizeDefault.cx * 3, sizeDefault.cy);
        pDC->DrawText(strText.Left(kMaxCaptionExtent), rectText, DT_CENTER | DT_CALCRECT | DT_WORDBREAK);
        m_sizeText = CSize(std::clamp(static_cast<int>(rectText.Width()), 0, kMaxCaptionExtent),
                           std::clamp(static_cast<int>(rectText.Height()), 0, kMaxCaptionExtent));
        m_sizeText.cx += 2 * D(3);
        size.cx = std::max(size.cx, m_sizeText.cx) + 4 * D(3);
        size.cy += m_sizeText.cy + 1;
    } else if (m_bText) {
        const SIZE sizeExtent = CaptionExtent(pDC, strText);
        // Without an image a third margin makes up for the padding the image would bring. With
        // D(3) as 3 and a caption 40 wide, a button with an image grows from 24 to 70, and one
        // without image or border gets 49. On a vertical bar the text runs downwards, so its
        // length adds to the height.
        const int nGrow = sizeExtent.cx + (bShowsImage ? 2 * D(3) : 3 * D(3));
        if (bHorz)
            size.cx += nGrow;
        else
            size.cy += nGrow;
    }
    return size;
}

void CZaraToolbarButton::FillInterior(CDC* pDC, const CRect& rect, BOOL bHighlight, BOOL bMenuImage)
{
    if (m_bDisableFill)
        return;
    CZaraVisualManager::ButtonState state = CZaraVisualManager::BtnStateRegular;
    // While an unlocked bar is being customised its buttons look plain, since clicks select them
    // and do not run commands. Otherwise a highlight takes precedence over the pressed look.
    if (!(CZaraToolBar::m_bCustomizeMode && !CZaraToolBar::m_bAltCustomizing && !m_bLocked)) {
        if (bHighlight)
            state = CZaraVisualManager::BtnStateHighlighted;
        else if (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED))
            state = CZaraVisualManager::BtnStatePressed;
    }
    if (bMenuImage)
        Look()->OnFillMenuImageRect(pDC, this, rect, state);
    else
        Look()->OnFillButtonInterior(pDC, this, rect, state);
}

void CZaraToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CZaraToolBarImages* pImages, BOOL bHorz,
                                BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons)
{
    CZaraVisualManager* pLook = Look();
    // Set before the interior is filled, because the look is handed this button and may ask for
    // its direction.
    m_bHorz = bHorz;
    FillInterior(pDC, rect, bHighlight, FALSE);

    const CSize sizeImage = pImages != nullptr ? CSize(pImages->GetDrawSize()) : CSize(0, 0);

    CRect rectWork = rect;
    const CSize sizeExtra = m_bHasExtraSize ? pLook->GetButtonExtraBorder() : CSize(0, 0);
    // The extra border is one total for both sides, so half of it comes off each.
    rectWork.DeflateRect(sizeExtra.cx / 2, sizeExtra.cy / 2);

    const CString strText = GetDisplayText();
    const SIZE sizeTextExtent = CaptionExtent(pDC, strText);
    const BOOL bHasText = m_bText && !m_strText.IsEmpty();
    const BOOL bTextBelowHorz = m_bTextBelow && bHorz;
    const BOOL bShowsImage = m_bImage && GetCountingImage() >= 0;

    // The length the caption takes away from the image. The image is centred in what is left and
    // then moved towards the start. With D(3) as 3, a button of 70 x 24, a caption of 40 and an
    // image of 16 x 16, the box is 30 x 24 and the image starts at (30 - 16) / 2 - 3 = 4. The text
    // begins at 22, just past the image's end at 20.
    const int nReserve = bHasText && !bTextBelowHorz ? sizeTextExtent.cx + (bShowsImage ? 0 : D(3)) : 0;
    CSize sizeBox;
    if (bTextBelowHorz) {
        sizeBox = CSize(rectWork.Width(), sizeImage.cy + 2 * D(3));
    } else if (bHorz) {
        sizeBox = CSize(rectWork.Width() - nReserve, rectWork.Height());
    } else {
        sizeBox = CSize(rectWork.Width(), rectWork.Height() - nReserve);
    }
    CPoint ptImage((sizeBox.cx - sizeImage.cx) / 2, (sizeBox.cy - sizeImage.cy) / 2);
    CPoint ptText(D(3), D(3));

    if (bHasText && !bTextBelowHorz) {
        TEXTMETRIC tm = {};
        pDC->GetTextMetrics(&tm);
        if (bHorz) {
            ptImage.x -= D(3);
            ptText.y = (sizeBox.cy - tm.tmHeight - 1) / 2;
        } else {
            ptImage.y -= D(3);
            ptText.x = (sizeBox.cx - tm.tmHeight + 1) / 2;
        }
    }

    const BOOL bHighContrast = g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast;
    // The raised image is for a plain highlighted button only: it is dropped in high contrast and
    // for pressed, checked, disabled or open buttons.
    const BOOL bRaised = bHighlight && !bCustomizeMode && !IsDroppedDown() && pLook->m_bShadowHighlightedImage &&
                         !bHighContrast && !(m_nStyle & (TBBS_PRESSED | TBBS_CHECKED | TBBS_DISABLED));
    // A pressed or checked button moves its image and text by one pixel, if the look asks for it
    // and does not raise images.
    if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) && !bCustomizeMode && !pLook->m_bShadowHighlightedImage &&
        pLook->IsToolbarTextMargin()) {
        ptImage.Offset(1, 1);
        ptText.y++;
        ptText.x += bHorz ? 1 : -1;
    }
    const BOOL bFaded = !bHighlight && pLook->m_bFadeInactiveImage;

    // A user tool's standard button shows the tool's icon.
    CZaraUserTool* pTool = !m_bUserButton && g_pUserToolsManager != nullptr ? g_pUserToolsManager->FindTool(m_nID)
                                                                            : nullptr;
    // Both calls below test pImages first, so it can be used here without a check. In the raised
    // case the first draw lies one pixel down and right and the second goes over it, one pixel up
    // and left.
    auto drawImage = [&](BOOL bDisabled) {
        const CPoint pt = rectWork.TopLeft() + ptImage;
        const int iImage = GetCountingImage();
        if (pTool != nullptr) {
            pTool->DrawIcon(pDC, CRect(pt, sizeImage));
        } else if (bRaised && !bDisabled) {
            pImages->Draw(pDC, pt.x + 1, pt.y + 1, iImage, FALSE, FALSE, FALSE, TRUE);
            pImages->Draw(pDC, pt.x - 1, pt.y - 1, iImage);
        } else {
            pImages->Draw(pDC, pt.x, pt.y, iImage, FALSE, bDisabled, FALSE, FALSE, bFaded && !bDisabled);
        }
    };

    BOOL bImageDrawn = FALSE;
    // An enabled or pressed button gets the normal image, as does any button while customising.
    // What is left is a disabled one, whose image is greyed below only if bGrayDisabledButtons
    // asks for it.
    if (((m_nStyle & TBBS_PRESSED) || !(m_nStyle & TBBS_DISABLED) || bCustomizeMode) && bShowsImage &&
        pImages != nullptr) {
        drawImage(FALSE);
        bImageDrawn = TRUE;
    }
    const BOOL bDisabledLook = bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
    if (!bImageDrawn && bShowsImage && pImages != nullptr)
        drawImage(bDisabledLook && bGrayDisabledButtons);

    if (bTextBelowHorz || bHasText) {
        // The number is cast to the look's ButtonState, so 0, 1 and 2 have to stay in step with
        // that enumeration's regular, pressed and highlighted values.
        const int nState = bHighlight ? 2 : (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) ? 1 : 0;
        const COLORREF clrText =
            pLook->GetToolbarButtonTextColor(this, static_cast<CZaraVisualManager::ButtonState>(nState));
        pDC->SetTextColor(clrText);

        CRect rectText = rectWork;
        UINT uiFormat = DT_SINGLELINE;
        if (bTextBelowHorz) {
            ptText.y += sizeImage.cy + D(3);
            uiFormat = DT_CENTER | DT_WORDBREAK;
            // Centres the text block by the width that OnCalculateSize stored, so the button must
            // have been measured with its present text. In a button 78 wide with m_sizeText.cx 66
            // and D(3) as 3, the text lies between 9 and 72.
            rectText.left = (rectWork.left + rectWork.right - m_sizeText.cx) / 2 + ptText.x;
            rectText.right = (rectWork.left + rectWork.right + m_sizeText.cx) / 2;
        } else if (bShowsImage) {
            const int nGap = CZaraToolBar::m_bLargeIcons ? 2 * D(3) : 0;
            if (bHorz)
                ptText.x += sizeImage.cx + nGap;
            else
                ptText.y += sizeImage.cy + nGap;
            rectText.left = rectWork.left + ptText.x + D(3);
        } else {
            rectText.left = rectWork.left + D(3) + 1;
        }

        if (bHorz) {
            rectText.top += ptText.y;
            if (bTextBelowHorz && m_bHasExtraSize)
                rectText.OffsetRect(0, sizeExtra.cy / 2);
            DrawButtonText(pDC, strText, rectText, uiFormat, clrText, nState);
        } else {
            TEXTMETRIC tm = {};
            pDC->GetTextMetrics(&tm);
            rectText = rectWork;
            // On a vertical bar the box is one text height wide around the middle. The caption is
            // centred along the bar by its horizontal extent, and a text longer than the space
            // starts at the top instead of above it.
            rectText.top += ptText.y;
            const int nMiddle = rectWork.CenterPoint().x;
            rectText.left = nMiddle - tm.tmHeight / 2;
            rectText.right = rectText.left + tm.tmHeight;
            rectText.top += std::max(0, static_cast<int>((rectText.Height() - sizeTextExtent.cx) / 2));
            // With left and right swapped the rect is empty for clipping, so DT_NOCLIP is needed
            // for the text to show.
            std::swap(rectText.left, rectText.right);
            pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_NOCLIP);
        }
    }

    // The border goes on last, over the fill and image. A checked or pressed button has the
    // pressed border even under the mouse, and an indeterminate one gets no highlighted border.
    if (!bCustomizeMode && HaveHotBorder() && bDrawBorder) {
        if (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED))
            pLook->OnDrawButtonBorder(pDC, this, rect, CZaraVisualManager::BtnStatePressed);
        else if (bHighlight && !(m_nStyle & (TBBS_DISABLED | TBBS_CHECKED | TBBS_INDETERMINATE)))
            pLook->OnDrawButtonBorder(pDC, this, rect, CZaraVisualManager::BtnStateHighlighted);
    }
}

void CZaraToolbarButton::DrawButtonText(CDC* pDC, const CString& strText, CRect rectText, UINT uiFormat,
                                        COLORREF clrText, int nState)
{
    // Off glass the colour that OnDraw has set on the device context is used, and clrText plays no
    // part.
    if (!CZaraToolBarImages::IsDrawOnGlass()) {
        pDC->DrawText(strText, rectText, uiFormat);
        return;
    }
    // On glass the passed colour is replaced by black or grey, unless the button is responsible
    // for its text. White or light grey is used only if the frame is maximised, the system is
    // older than Windows 7 and the look wants white glyphs.
    if (!IsOwnerDrawText()) {
        const BOOL bDisabled = (m_nStyle & TBBS_DISABLED) != 0;
        CWnd* pFrame = m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr
                           ? m_pWndParent->GetParentFrame()
                           : nullptr;
        const auto state = static_cast<CZaraVisualManager::ButtonState>(nState);
        if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr && pFrame->IsZoomed() &&
            !g_globalData.m_bIsWin7OrLater && Look()->IsButtonGlyphWhite(this, state))
            clrText = bDisabled ? RGB(0xC0, 0xC0, 0xC0) : RGB(0xFF, 0xFF, 0xFF);
        else
            clrText = bDisabled ? RGB(0x80, 0x80, 0x80) : RGB(0, 0, 0);
    }
    Look()->OnDrawControlText(pDC, strText, rectText, uiFormat, 10, clrText);
}

int CZaraToolbarButton::DrawAsListItem(CDC* pDC, CRect rect, BOOL bSelected)
{
    CZaraVisualManager* pLook = Look();
    // The look gets this button while the row is drawn and should see it as image only. The flag
    // is put back before the only return.
    const BOOL bTextSaved = m_bText;
    m_bText = FALSE;

    CZaraToolBarImages* pImages = nullptr;
    if (m_bUserButton) {
        pImages = CZaraToolBar::m_UserImages.GetCount() > 0 ? &CZaraToolBar::m_UserImages
                                                             : CZaraToolBar::m_pUserImages;
    } else {
        // The menu images can stand in for the toolbar images only if both sets have the same
        // count, because the same index has to mean the same picture in each.
        pImages = CZaraToolBar::m_MenuImages.GetCount() == CZaraToolBar::m_Images.GetCount()
                      ? &CZaraToolBar::m_MenuImages
                      : &CZaraToolBar::m_Images;
    }

    const CSize sizeMenuImage = CZaraToolBar::GetMenuImageSize();
    // For menu images 16 wide the column is 22 wide, and with D(4) as 4 the text starts 26 from
    // the left edge.
    const int nColumn = sizeMenuImage.cx + 6;
    CRect rectColumn(rect.left, rect.top, rect.left + nColumn, rect.bottom);
    const int iImage = GetCountingImage();
    if (bSelected && !pLook->IsHighlightWholeMenuItem() && iImage >= 0) {
        pLook->OnFillButtonInterior(pDC, this, rectColumn, CZaraVisualManager::BtnStateHighlighted);
        pLook->OnDrawButtonBorder(pDC, this, rectColumn, CZaraVisualManager::BtnStateHighlighted);
    }
    const COLORREF clrText = pLook->OnDrawTabButtonsArea(pDC, rect, bSelected);

    CRect rectText = rect;
    rectText.left += sizeMenuImage.cx + 2 * D(4) + 2;

    CZaraUserTool* pTool = !m_bUserButton && g_pUserToolsManager != nullptr ? g_pUserToolsManager->FindTool(m_nID)
                                                                            : nullptr;
    if (iImage >= 0 && pTool != nullptr) {
        pTool->DrawIcon(pDC, rectColumn);
    } else if (iImage >= 0 && pImages != nullptr) {
        CZaraDrawState ds;
        ds.m_bMonochrome = pLook->IsMonochromeImages();
        // Images are stretched to the menu size when the display is scaled or when user images
        // have another size. Otherwise zeros are passed in place of a size.
        const BOOL bStretch = g_globalData.m_dblScale != 1.0 ||
                              (m_bUserButton && CSize(pImages->GetImageSize()) != sizeMenuImage);
        const BOOL bFaded = !bSelected && pLook->m_bFadeInactiveImage;
        // EndDraw must follow a successful PrepareDraw, and nothing is drawn if the preparation
        // fails.
        if (pImages->PrepareDraw(ds, bStretch ? sizeMenuImage.cx : 0, bStretch ? sizeMenuImage.cy : 0, bFaded)) {
            const BOOL bHighContrast = g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast;
            const int x = rect.left + 3, y = rect.top + 3;
            if (bSelected && pLook->m_bShadowHighlightedImage && !bHighContrast) {
                pImages->Draw(pDC, x + 1, y + 1, iImage, FALSE, FALSE, FALSE, TRUE);
                pImages->Draw(pDC, x - 1, y - 1, iImage);
            } else {
                pImages->Draw(pDC, x, y, iImage, FALSE, FALSE, FALSE, FALSE, bFaded);
            }
            pImages->EndDraw(ds);
        }
    }

    int nWidth = nColumn;
    if (!m_strText.IsEmpty()) {
        pDC->SetTextColor(clrText);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(m_strText, rectText, DT_SINGLELINE | DT_VCENTER);
        pDC->SetBkMode(nOldMode);
        // The returned width is the image column plus the part of the text that fits. A column of
        // 22 and a text of 40 give 62, and an item without text gives 22.
        nWidth += std::min(static_cast<int>(pDC->GetTextExtent(m_strText).cx), static_cast<int>(rectText.Width()));
    }
    m_bText = bTextSaved;
    return nWidth;
}

// ---------------------------------------------------------------------------
// Archive and clipboard

void CZaraToolbarButton::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    CZaraWorkspace* pWorkspace = GetWorkspace();
    // When no menu is being hashed, a TRUE here also means the workspace exists, so the loading
    // code can ask it for the version again without a null check.
    const BOOL bVisibleField = g_menuHash.IsSerializing() ||
                               (pWorkspace != nullptr && pWorkspace->GetDataVersion() >= kVisibleFlagVersion);
    if (ar.IsLoading()) {
        int iImage = -1;
        // The order of the fields is the file format and must match the storing branch exactly,
        // with the visible flag last. If the flag is absent, m_bVisible keeps the value it had.
        ar >> m_nID >> m_nStyle >> iImage >> m_strText >> m_bUserButton >> m_bDraggedFromCommands >> m_bText >>
            m_bImage;
        // State saved by 7.0 left the flag out.
        if (bVisibleField && (g_menuHash.IsSerializing() || pWorkspace->GetDataVersion() != kVersionWithoutVisibleFlag))
            ar >> m_bVisible;
        // A separator wider than any screen keeps its place at the bar's own
        // width.
        if ((m_nStyle & TBBS_SEPARATOR) && iImage > kMaxSeparatorWidth)
            iImage = -1;
        // Called after the style, id and kind have been read, because SetImage depends on them.
        // With no image to be found it also overrides the loaded m_bImage and m_bText.
        SetImage(iImage);
    } else {
        ar << m_nID << m_nStyle << GetCountingImage() << m_strText << m_bUserButton << m_bDraggedFromCommands
           << m_bText << m_bImage;
        if (bVisibleField)
            ar << m_bVisible;
    }
}

CLIPFORMAT CZaraToolbarButton::GetClipboardFormat()
{
    // The format is registered at first use and then kept. The name contains the module's instance
    // handle, so a program that builds a different name does not see these buttons as its own
    // format.
    if (s_cfClipboardFormat == 0) {
        m_strClipboardFormatName.Format(L"DIZToolbarButton%lx",
                                        static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(AfxGetInstanceHandle())));
        s_cfClipboardFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormatW(m_strClipboardFormatName));
    }
    return s_cfClipboardFormat;
}

BOOL CZaraToolbarButton::ExportToDataSource(COleDataSource* pDataSource)
{
    // A button that cannot be stored is no failure: TRUE is returned and the data source gets
    // nothing.
    if (!CanBeStored())
        return TRUE;
    // Tells Serialize and its overrides that this is a clipboard copy. The old value is put back
    // after success and failure alike, since the catch does not leave the method.
    const BOOL bSaved = m_bClipboardSerialize;
    m_bClipboardSerialize = TRUE;
    BOOL bResult = FALSE;
    try {
        CSharedFile file(GMEM_MOVEABLE, 4096);
        {
            CArchive ar(&file, CArchive::store, 4096);
            // The class goes ahead of the fields, because CreateFromOleData must know which class
            // to create before it can read them.
            ar.WriteClass(GetRuntimeClass());
            Serialize(ar);
            // Closing flushes the archive's buffer into the file. This has to happen before
            // Detach, or the end of the data could be missing.
            ar.Close();
        }
        // Detach gives up the memory, so the file's destructor does not free it, and the data
        // source takes it over.
        pDataSource->CacheGlobalData(GetClipboardFormat(), file.Detach());
        bResult = TRUE;
    } catch (CException* e) {
        e->Delete();
    }
    m_bClipboardSerialize = bSaved;
    return bResult;
}

CZaraToolbarButton* CZaraToolbarButton::CreateFromOleData(COleDataObject* pDataObject)
{
    if (pDataObject == nullptr)
        return nullptr;
    CFile* pFile = pDataObject->GetFileData(GetClipboardFormat());
    if (pFile == nullptr)
        return nullptr;

    // Declared outside the try block so that the catch can delete a button that was created but
    // only partly read.
    CZaraToolbarButton* pButton = nullptr;
    try {
        // The archive lives inside the try block, so it is gone on every path before pFile is
        // deleted below.
        CArchive ar(pFile, CArchive::load, 4096);
        // The class is checked before anything is made: only a button class.
        CRuntimeClass* pClass = ar.ReadClass(RUNTIME_CLASS(CZaraToolbarButton));
        // A class without a create function cannot be made from an archive, and the result is then
        // null. The button is read with its own class's Serialize, just as it was written.
        if (pClass != nullptr && pClass->m_pfnCreateObject != nullptr) {
            pButton = static_cast<CZaraToolbarButton*>(pClass->CreateObject());
            if (pButton != nullptr) {
                pButton->m_bClipboardSerialize = TRUE;
                pButton->Serialize(ar);
                pButton->m_bClipboardSerialize = FALSE;
            }
        }
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        delete pButton;
        pButton = nullptr;
    }
    // The file object from GetFileData belongs to the caller and is deleted here. The returned
    // button in turn belongs to whoever called this method.
    delete pFile;
    return pButton;
}
