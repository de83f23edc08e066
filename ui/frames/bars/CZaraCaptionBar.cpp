/*
 * Draws a strip across a frame that shows an image, a button and a line of text with hyperlinks
 * and bold runs, plus a close button in message-bar mode. The setters store content and then have
 * the frame and the bar laid out again; layout turns the content into rectangles, and painting,
 * tooltips, mouse handling and accessibility work from those. The rectangles of the links are the
 * exception, for painting itself records them, so a link can be hit once it has been drawn. Mouse
 * messages drive hot and pressed flags, and a completed click goes to the owner window as a
 * command or a registered message. The owner may destroy the bar while it answers, so code that
 * sends to it must check that the bar still lives before touching members.
 */
#include "CZaraCaptionBar.h"

#include <afxext.h>
#include <oleacc.h>

#include <algorithm>

#include "CZaraAliveCheck.h"
#include "CZaraDockSite.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraMemDC.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraVisualManager.h"
#include "MenuGlyphSet.h"
#include "TooltipFactory.h"
#include "ZaraDockingResource.h"
#include "ZaraDockingToolbarTable.h"
#include "ZaraFramesToolTips.h"
#include "ZaraMouseLeaveTimer.h"

IMPLEMENT_DYNCREATE(CZaraCaptionBar, CZaraControlBar)

const UINT ZARA_ON_CLICK_CAPTIONBAR_HYPERLINK = ::RegisterWindowMessageW(L"ZARA_ON_CLICK_CAPTIONBAR_HYPERLINK");

namespace {

// A bit of its own: it names the tooltip's kind at creation and is tested against the mask that
// OnUpdateToolTips receives.
const UINT kCaptionBarTipType = 0x400;
// Setting a maximum width also lets a tooltip break long text into several lines.
const int kCaptionBarTipWidth = 640;
// Tool ids of the bar's tooltip.
const UINT_PTR kToolClose = 1;
// The ids must follow each other without a gap, because CreateToolTip walks from kToolClose up to
// kToolButton.
const UINT_PTR kToolText = 2;
const UINT_PTR kToolImage = 3;
const UINT_PTR kToolButton = 4;
// Accessible elements.
const int kElementButton = 1;
const int kElementClose = 2;
// Link n is element kElementFirstLink + n, so link 2 is element 5. This has to stay the highest
// constant, or a link would be taken for another element.
const int kElementFirstLink = 3;
// Part types of the text.
const int kPartPlain = 0;
const int kPartLink = 1;
const int kPartBold = 2;
const TCHAR kLinkMarker = 7;
const TCHAR kBoldMarker = 8;
// DT_VCENTER takes effect only together with DT_SINGLELINE; the ellipsis marks text cut by the
// layout.
const UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

// Scales a length to the screen's resolution. The border, margin and offset members go through it
// once, in the constructor.
int Dpi(int n)
{
    return DpiScaleValue(n);
}

// Makes a new BSTR that passes to the COM caller, who frees it.
BSTR AllocString(const CString& str)
{
    return ::SysAllocString(str);
}

}  // namespace

// Text requests for the whole range of tool ids arrive at one handler, which tells the tools apart
// by idFrom.
BEGIN_MESSAGE_MAP(CZaraCaptionBar, CZaraControlBar)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_WM_DESTROY()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_SETFONT, &CZaraCaptionBar::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CZaraCaptionBar::OnGetFont)
    ON_MESSAGE(WM_MOUSELEAVE, &CZaraCaptionBar::OnMouseLeave)
    ON_REGISTERED_MESSAGE(ZARA_UPDATETOOLTIPS, &CZaraCaptionBar::OnUpdateToolTips)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CZaraCaptionBar::OnNeedTipText)
END_MESSAGE_MAP()

CZaraCaptionBar::CZaraCaptionBar()
    : m_clrBarText((COLORREF)-1), m_clrBarBackground((COLORREF)-1), m_clrBarBorder((COLORREF)-1),
      m_nBorderSize(Dpi(4)), m_nMargin(Dpi(4)), m_nHorzElementOffset(Dpi(4)), m_nDefaultHeight(-1),
      m_bSmallFont(FALSE), m_bCloseForceHot(FALSE), m_bMessageBarMode(FALSE), m_pToolTip(nullptr), m_hIcon(nullptr),
      m_bStretchImage(FALSE), m_nImageAlign(ALIGN_LEFT), m_rectImage(0, 0, 0, 0), m_hFont(nullptr),
      m_nTextAlign(ALIGN_LEFT), m_rectText(0, 0, 0, 0), m_rectDrawText(0, 0, 0, 0), m_bTextTruncated(FALSE),
      m_nHotLink(-1), m_nPressedLink(-1), m_nBtnID(0), m_nBtnAlign(ALIGN_LEFT), m_rectButton(0, 0, 0, 0),
      m_bBtnPressed(FALSE), m_bBtnHighlighted(FALSE), m_bBtnForcePressed(FALSE), m_bTracking(FALSE),
      m_bBtnEnabled(TRUE), m_bBtnDropDown(TRUE), m_nCurrentHeight(0), m_bFlatBorder(FALSE), m_bClosePressed(FALSE),
      m_bCloseHighlighted(FALSE), m_rectClose(0, 0, 0, 0)
{
}

CZaraCaptionBar::~CZaraCaptionBar() = default;

// A height of -1 lets RecalcLayout derive the height from font and image; another value is taken
// as it stands, before the look's margins are added in message-bar mode. The window starts with an
// empty rectangle and gets its size from the frame's layout.
BOOL CZaraCaptionBar::Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight, BOOL bIsMessageBarMode)
{
    // Both values must be set before the window exists, since messages sent during creation
    // already read them; OnNcCalcSize, for one, depends on the mode.
    m_nDefaultHeight = nHeight;
    m_bMessageBarMode = bIsMessageBarMode;
    if (!CZaraControlBar::Create(nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, uID, 0))
        return FALSE;
    SetBarAlignment(dwStyle & CBRS_ALIGN_ANY);
    // The library's frames list their bars through the dock site they offer.
    if (CZaraDockSite* pSite = CZaraDockSite::FromWnd(pParentWnd))
        pSite->AddControlBar(this, TRUE);
    return TRUE;
}

// ---- content

// Cuts the text at the markers: 7 around a hyperlink, 8 around bold text.
void CZaraCaptionBar::SplitText()
{
    // The same character opens and closes a run. With L for the link marker, "See LhelpL now"
    // becomes "See ", "help" and " now" with the types plain, link and plain.
    m_arTextParts.RemoveAll();
    m_arTextPartTypes.RemoveAll();
    // Without text the arrays stay empty, so measuring and drawing have nothing to walk through.
    if (m_strText.IsEmpty())
        return;
    // Text without markers gives exactly one part, and a single marker already gives two.
    // GetTextSize and OnDrawText rely on this and treat a count of one as plain text.
    if (m_strText.FindOneOf(CString(kLinkMarker) + CString(kBoldMarker)) < 0) {
        m_arTextParts.Add(m_strText);
        m_arTextPartTypes.Add(kPartPlain);
        return;
    }
    int nType = kPartPlain;
    CString strPart;
    for (int i = 0; i < m_strText.GetLength(); i++) {
        const TCHAR ch = m_strText[i];
        if (ch != kLinkMarker && ch != kBoldMarker) {
            strPart += ch;
            continue;
        }
        // The run collected so far belongs to the type before the marker, so it is stored before
        // the type changes. It may be empty, as when the text begins with a marker; the loops over
        // the parts skip such entries.
        m_arTextParts.Add(strPart);
        m_arTextPartTypes.Add(nType);
        strPart.Empty();
        const int nMarked = ch == kLinkMarker ? kPartLink : kPartBold;
        // A repeated marker returns to plain, while the other marker switches straight over. Runs
        // therefore do not nest: a bold marker inside a link ends the link.
        nType = nType == nMarked ? kPartPlain : nMarked;
    }
    // The rest after the last marker. A run that is never closed keeps its type up to the end of
    // the text.
    m_arTextParts.Add(strPart);
    m_arTextPartTypes.Add(nType);
}

void CZaraCaptionBar::SetText(const CString& strText, int nAlign)
{
    m_strText = strText;
    m_nTextAlign = nAlign;
    // Link indexes count within the old text and mean nothing in the new one.
    m_nHotLink = m_nPressedLink = -1;
    // The parts must be ready before the layout, which measures them one by one.
    SplitText();
    AdjustLayout();
}

// An empty or null label leaves the bar without a button rectangle. With a command id of 0 the
// label is still drawn, but it gets no border or arrow and does not react to the mouse.
void CZaraCaptionBar::SetButton(LPCTSTR lpszLabel, UINT uiCmdID, int nAlign, BOOL bHasDropDownArrow)
{
    m_strBtnText = lpszLabel != nullptr ? lpszLabel : L"";
    m_nBtnID = uiCmdID;
    m_nBtnAlign = nAlign;
    m_bBtnDropDown = bHasDropDownArrow;
    AdjustLayout();
}

void CZaraCaptionBar::SetButtonToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescription)
{
    m_strBtnToolTip = lpszToolTip != nullptr ? lpszToolTip : L"";
    m_strBtnDescription = lpszDescription != nullptr ? lpszDescription : L"";
    // The tip's text is fetched when it is shown; what changes here is whether the tool has an
    // area at all.
    UpdateTooltips();
}

void CZaraCaptionBar::EnableButton(BOOL bEnable)
{
    m_bBtnEnabled = bEnable;
    // A full layout rather than a repaint, because a disabled button loses its arrow and with it
    // some width.
    AdjustLayout();
}

// Holds the button in its pressed look whatever the mouse does. It sends no command.
void CZaraCaptionBar::SetButtonPressed(BOOL bPressed)
{
    m_bBtnForcePressed = bPressed;
    RepaintButton();
}

void CZaraCaptionBar::RemoveButton()
{
    // The empty label is what makes RecalcLayout drop the button's rectangle.
    m_strBtnText.Empty();
    m_nBtnID = 0;
    AdjustLayout();
}

void CZaraCaptionBar::SetIcon(HICON hIcon, int nAlign)
{
    // Icon and bitmap exclude each other: GetImageSize asks the bitmap first while OnDrawImage
    // asks the icon first, so with both set the size of one would be used to draw the other.
    m_Image.Clear();
    // Only the handle is stored, so the icon must stay valid for as long as the bar shows it.
    m_hIcon = hIcon;
    m_nImageAlign = nAlign;
    AdjustLayout();
}

void CZaraCaptionBar::SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch, int nAlign)
{
    m_hIcon = nullptr;
    m_Image.Clear();
    BITMAP bmp = {};
    // A null handle, or one that is no bitmap, leaves the image list empty and the bar without an
    // image.
    if (hBitmap != nullptr && ::GetObject(hBitmap, sizeof(bmp), &bmp) != 0) {
        // The whole bitmap counts as one image, which OnDrawImage draws as index 0.
        m_Image.SetImageSize(CSize(bmp.bmWidth, bmp.bmHeight));
        m_Image.SetTransparentColor(clrTransparent);
        m_Image.AddImage(hBitmap, TRUE);
    }
    m_bStretchImage = bStretch;
    m_nImageAlign = nAlign;
    AdjustLayout();
}

void CZaraCaptionBar::SetImageToolTip(LPCTSTR lpszToolTip, LPCTSTR lpszDescription)
{
    m_strImageToolTip = lpszToolTip != nullptr ? lpszToolTip : L"";
    m_strImageDescription = lpszDescription != nullptr ? lpszDescription : L"";
    UpdateTooltips();
}

void CZaraCaptionBar::RemoveIcon()
{
    m_hIcon = nullptr;
    AdjustLayout();
}

void CZaraCaptionBar::RemoveBitmap()
{
    m_Image.Clear();
    AdjustLayout();
}

void CZaraCaptionBar::SetMessageBarMode(BOOL bSet)
{
    m_bMessageBarMode = bSet;
    // The border strips exist in one mode only. SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE
    // again, without which the client area would keep its old size.
    if (GetSafeHwnd() != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    AdjustLayout();
}

void CZaraCaptionBar::SetFlatBorder(BOOL bFlat)
{
    m_bFlatBorder = bFlat;
    // The flag affects the border strips alone, so the non-client area is painted and the client
    // area left as it is.
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_NCPAINT);
}

// ---- window life

int CZaraCaptionBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CreateToolTip();
    SetWindowText(L"Caption Bar");
    return 0;
}

// Runs at creation and again when the tooltips are rebuilt. If it fails the bar works on without
// tips, since UpdateTooltips checks for a missing control.
void CZaraCaptionBar::CreateToolTip()
{
    if (!TooltipFactory::Create(m_pToolTip, this, kCaptionBarTipType) || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    m_pToolTip->SetMaxTipWidth(kCaptionBarTipWidth);
    // The tools start with empty rectangles and without text: UpdateTooltips gives them their
    // areas after a layout, and OnNeedTipText supplies the text on request.
    for (UINT_PTR nTool = kToolClose; nTool <= kToolButton; nTool++)
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACK, CRect(0, 0, 0, 0), nTool);
}

void CZaraCaptionBar::OnDestroy()
{
    TooltipFactory::Destroy(m_pToolTip);
    CZaraControlBar::OnDestroy();
}

BOOL CZaraCaptionBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    // DoPaint fills the whole client area, so erasing it first would only make it flicker.
    return TRUE;
}

// Colours that were not set for the bar are asked of the current look at each paint, so there is
// nothing to refresh here.
void CZaraCaptionBar::OnSysColorChange() {}

void CZaraCaptionBar::OnSize(UINT nType, int cx, int cy)
{
    CZaraBaseControlBar::OnSize(nType, cx, cy);
    // Right-aligned and centred elements depend on the client width, so a new size moves them and
    // the whole bar must be drawn again.
    RecalcLayout();
    InvalidateRect(nullptr);
}

LRESULT CZaraCaptionBar::OnSetFont(WPARAM wParam, LPARAM /*lParam*/)
{
    // The font is stored and not copied, so the sender must keep it alive. A null handle returns
    // the bar to the library's font.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    AdjustLayout();
    return 0;
}

LRESULT CZaraCaptionBar::OnGetFont(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return reinterpret_cast<LRESULT>(m_hFont);
}

// Selects the bar's font and returns the one it replaced; the caller must select that back before
// the device context goes. Link and bold runs use the shared fonts instead.
HFONT CZaraCaptionBar::SelectBarFont(CDC* pDC) const
{
    HFONT hFont = m_hFont;
    if (hFont == nullptr)
        hFont = static_cast<HFONT>((m_bSmallFont ? g_globalData.m_fontSmall : g_globalData.m_fontRegular).GetSafeHandle());
    return static_cast<HFONT>(::SelectObject(pDC->GetSafeHdc(), hFont));
}

// ---- layout

CSize CZaraCaptionBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/)
{
    RecalcLayout();
    // The very large width is the MFC way for a bar to ask for all the width the frame has; only
    // the height is really computed.
    return CSize(32767, m_nCurrentHeight);
}

// Setters may be called before the window exists; then they just store their values and the first
// layout picks them up.
void CZaraCaptionBar::AdjustLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The frame goes first, because new content can change the bar's height and so move the other
    // bars and the view.
    if (CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, GetParentFrameWindow(this)))
        pFrame->RecalcLayout(TRUE);
    // A bar whose size stays the same gets no WM_SIZE, and a parent that is no CFrameWnd does no
    // layout, so the rectangles are computed here as well.
    RecalcLayout();
    Invalidate();
}

CSize CZaraCaptionBar::GetImageSize() const
{
    if (m_Image.GetCount() > 0)
        return m_Image.GetImageSize();
    return m_hIcon != nullptr ? CZaraGlobalUtils::GetIconSize(m_hIcon) : CSize(0, 0);
}

// Keeps the rectangle within the bounds less the margin; with bMove it
// keeps its width and moves instead.
void CZaraCaptionBar::FitIntoRect(CRect& rect, const CRect& rectBounds, int nMargin, BOOL bMove) const
{
    // With bounds 0 to 100 and a margin of 4, a rectangle from -6 to 30 is cut to 4 to 30; with
    // bMove its right end follows by 10 and it becomes 4 to 40. If both ends stick out, the left
    // shift is the one applied and the right end may pass the bounds again, which RecalcLayout
    // checks for the image.
    int nLeftShift = 0;
    int nRightShift = 0;
    if (rect.left < rectBounds.left + nMargin) {
        nLeftShift = rectBounds.left + nMargin - rect.left;
        rect.left = rectBounds.left + nMargin;
    }
    if (rect.right > rectBounds.right - nMargin) {
        nRightShift = rect.right - (rectBounds.right - nMargin);
        rect.right = rectBounds.right - nMargin;
    }
    if (!bMove)
        return;
    if (nLeftShift != 0)
        rect.right += nLeftShift;
    else if (nRightShift != 0)
        rect.left -= nRightShift;
}

// Trims rect horizontally until it keeps the element offset from rectOther; bStayLeft tells on
// which side it belongs. With an offset of 4 and the other at 100 to 150, the zone to avoid is 96
// to 154: a rectangle from 20 to 120 that belongs on the left ends at 96, and one from 120 to 300
// that belongs on the right starts at 154.
void CZaraCaptionBar::AvoidOverlap(CRect& rect, const CRect& rectOther, BOOL bStayLeft) const
{
    if (rect.IsRectEmpty() || rectOther.IsRectEmpty())
        return;
    CRect o = rectOther;
    o.InflateRect(m_nHorzElementOffset, m_nHorzElementOffset);
    if (rect.left >= o.left && rect.left <= o.right)
        rect.left = o.right;
    if (rect.right >= o.left && rect.right <= o.right)
        rect.right = o.left;
    // A rectangle wholly inside the zone has had both ends moved past each other: 120 to 140
    // became 154 to 96. It is made empty here.
    if (rect.left >= o.left && rect.right <= o.right)
        rect.right = rect.left;
    // A rectangle that spans the zone keeps the piece on its own side: 50 to 300 becomes 50 to 96
    // or 154 to 300.
    if (rect.left < o.left && rect.right > o.right) {
        if (bStayLeft)
            rect.right = o.left;
        else
            rect.left = o.right;
    }
    // What is left on the wrong side is given up, since text meant to stand left of an image must
    // not show up to its right.
    if ((bStayLeft && rect.left >= o.right) || (!bStayLeft && rect.right <= o.left))
        rect.left = rect.right;
}

// Computes the height first, then reserves the close button and places image, button and text in
// that order. Edge-aligned elements take space from the left or right end at once; centred ones
// wait until the widths are known. At the end the image may be moved or dropped, the button
// dropped and the text trimmed, so text yields before the others do.
void CZaraCaptionBar::RecalcLayout()
{
    // The screen's device context serves for measuring, as there may be no window yet.
    CWindowDC dc(nullptr);
    // Each way out of this method has to select the old font back.
    const HFONT hOldFont = SelectBarFont(&dc);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    int nTextHeight = tm.tmHeight + Dpi(2);
    const CSize sizeImage = GetImageSize();
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const int nLookMargin = pLook->GetCaptionBarMargin();
    // OnNcCalcSize takes no border strips in message-bar mode, so none are counted.
    const int nBorder = m_bMessageBarMode ? 0 : m_nBorderSize;

    if (m_nDefaultHeight != -1) {
        m_nCurrentHeight = m_nDefaultHeight;
    } else {
        if (!m_strBtnText.IsEmpty() && m_bMessageBarMode)
            nTextHeight += 2 * nLookMargin;
        // The taller of text and image decides. With scaling left aside, a text height of 18, an
        // icon of 32, a margin of 4 and a border of 4 give 32 + 8 + 4 = 44.
        m_nCurrentHeight = std::max(nTextHeight, static_cast<int>(sizeImage.cy)) + 2 * m_nMargin + nBorder;
    }
    // This applies to a fixed height too: 30 with a look margin of 3 makes a bar of 36.
    if (m_bMessageBarMode)
        m_nCurrentHeight += 2 * nLookMargin;

    CRect rect;
    if (GetSafeHwnd() != nullptr)
        GetClientRect(rect);
    // Without a client area nothing can be placed, but the height is already known, and that is
    // what CalcFixedLayout came for. The rectangles keep their former values.
    if (rect.IsRectEmpty()) {
        ::SelectObject(dc.GetSafeHdc(), hOldFont);
        return;
    }

    if (m_bMessageBarMode) {
        const CSize sizeGlyph = MenuGlyphSet::GetSize();
        const CSize sizeClose(sizeGlyph.cx + 2 * Dpi(4), sizeGlyph.cy + 2 * Dpi(4));
        const BOOL bOwnerDraw = pLook->IsCaptionBarCloseButtonOwnerDraw();
        const int nGap = bOwnerDraw ? 0 : Dpi(4);
        const int nTop = bOwnerDraw ? Dpi(4) : std::max(0, static_cast<int>(rect.Height() - sizeClose.cy) / 2);
        // With scaling left aside, a glyph 16 wide makes a button of 24. In a client area of 400
        // whose look does not draw the button itself it covers 368 to 392.
        m_rectClose.left = rect.right - sizeClose.cx - nGap - Dpi(4);
        m_rectClose.top = rect.top + nTop;
        m_rectClose.right = m_rectClose.left + sizeClose.cx;
        m_rectClose.bottom = m_rectClose.top + sizeClose.cy;
        // The other elements see the bar as ending where the close button begins, so they cannot
        // run under it.
        rect.right = m_rectClose.left;
        rect.DeflateRect(Dpi(4), Dpi(4));
    } else {
        // An empty rectangle switches the button off for painting, hit tests, tooltips and
        // accessibility alike.
        m_rectClose.SetRectEmpty();
    }

    const int yc = (rect.top + rect.bottom) / 2;
    // xL and xR bound the space still free and move inwards with each edge-aligned element. xc
    // becomes the left end of the centred group: each centred element shifts it left by half its
    // width.
    int xc = (rect.left + rect.right) / 2;
    int xL = rect.left + m_nMargin;
    int xR = rect.right - m_nMargin;
    // These flags remember on which side of its neighbour an element belongs, for the AvoidOverlap
    // calls at the end, and which elements still wait for their position.
    BOOL bBtnLeftOfImage = FALSE, bTextLeftOfImage = FALSE, bTextLeftOfBtn = FALSE;
    BOOL bImageCentred = FALSE, bBtnCentred = FALSE, bTextCentred = FALSE, bBtnAfterText = FALSE;

    if (m_hIcon != nullptr || m_Image.GetCount() > 0) {
        // An image as tall as the client area or taller starts at the top margin instead of being
        // centred, so its upper part stays visible; a message bar centres it regardless.
        m_rectImage.top = sizeImage.cy < rect.Height() || m_bMessageBarMode ? yc - sizeImage.cy / 2
                                                                            : rect.top + m_nMargin;
        // Stretching changes the height alone; the width stays that of the image.
        m_rectImage.bottom = m_bStretchImage ? rect.bottom - m_nMargin : m_rectImage.top + sizeImage.cy;
        switch (m_nImageAlign) {
        case ALIGN_LEFT:
            m_rectImage.left = xL;
            m_rectImage.right = m_rectImage.left + sizeImage.cx;
            xL = m_rectImage.right + m_nHorzElementOffset;
            break;
        case ALIGN_RIGHT:
            m_rectImage.left = xR - sizeImage.cx;
            m_rectImage.right = m_rectImage.left + sizeImage.cx;
            xR = m_rectImage.left - m_nHorzElementOffset;
            bBtnLeftOfImage = bTextLeftOfImage = TRUE;
            break;
        case ALIGN_CENTER:
            bImageCentred = TRUE;
            // Just the shift is noted here; the horizontal position follows once the other centred
            // widths are known.
            xc -= sizeImage.cx / 2;
            bBtnLeftOfImage = m_nBtnAlign == ALIGN_LEFT;
            bTextLeftOfImage = m_nTextAlign == ALIGN_LEFT;
            break;
        default:
            break;
        }
    } else {
        m_rectImage.SetRectEmpty();
    }

    int nBtnWidth = 0;
    if (!m_strBtnText.IsEmpty()) {
        // OnDrawButton takes the same insets off again, so both must change together. With scaling
        // left aside, a label 50 wide in a message bar with an arrow gives 50 + 8 + 20 + 10 = 88,
        // and drawing leaves the label its 50.
        nBtnWidth = dc.GetTextExtent(m_strBtnText).cx + 2 * m_nHorzElementOffset;
        if (m_bMessageBarMode)
            nBtnWidth += 2 * Dpi(10);
        if (m_nBtnID != 0 && m_bBtnEnabled && m_bBtnDropDown)
            nBtnWidth += Dpi(10);
        m_rectButton.top = rect.top;
        m_rectButton.bottom = rect.bottom;
        if (m_bMessageBarMode)
            m_rectButton.DeflateRect(0, nLookMargin);
        switch (m_nBtnAlign) {
        case ALIGN_LEFT:
            // In a message bar a left-aligned button follows left-aligned text, so it has to wait
            // until the text has been measured.
            if (m_bMessageBarMode && m_nTextAlign == ALIGN_LEFT) {
                bBtnAfterText = TRUE;
            } else {
                m_rectButton.left = xL;
                m_rectButton.right = m_rectButton.left + nBtnWidth;
                xL = m_rectButton.right + m_nHorzElementOffset;
            }
            break;
        case ALIGN_RIGHT:
            m_rectButton.left = xR - nBtnWidth;
            m_rectButton.right = m_rectButton.left + nBtnWidth;
            xR = m_rectButton.left - m_nHorzElementOffset;
            bTextLeftOfBtn = TRUE;
            break;
        case ALIGN_CENTER:
            bBtnCentred = TRUE;
            xc -= nBtnWidth / 2;
            bTextLeftOfBtn = m_nTextAlign == ALIGN_LEFT;
            break;
        default:
            ::SelectObject(dc.GetSafeHdc(), hOldFont);
            return;
        }
    } else {
        m_rectButton.SetRectEmpty();
    }

    CSize sizeText(0, 0);
    if (!m_strText.IsEmpty()) {
        sizeText = GetTextSize(&dc, m_strText);
        m_rectText.top = yc - sizeText.cy / 2;
        m_rectText.bottom = m_rectText.top + sizeText.cy;
        switch (m_nTextAlign) {
        case ALIGN_LEFT:
            m_rectText.left = xL;
            // Moves the free space past the text; this is where a button that follows the text
            // will start.
            xL += sizeText.cx + 2 * m_nMargin;
            break;
        case ALIGN_RIGHT:
            m_rectText.left = xR - sizeText.cx;
            break;
        case ALIGN_CENTER:
            // The horizontal position set below is provisional for centred text and is computed
            // again once xc is final.
            bTextCentred = TRUE;
            xc -= sizeText.cx / 2;
            break;
        default:
            ::SelectObject(dc.GetSafeHdc(), hOldFont);
            return;
        }
        m_rectText.right = m_rectText.left + sizeText.cx;
        FitIntoRect(m_rectText, rect, m_nMargin, FALSE);
        // m_rectText keeps the text's place, while m_rectDrawText is trimmed further around image
        // and button and is the one drawn.
        m_rectDrawText = m_rectText;
    } else {
        m_rectText.SetRectEmpty();
        m_rectDrawText.SetRectEmpty();
    }

    // The centred elements now line up from xc in the order image, button, text. With an image of
    // 32 and text of 100 in a width of 400, xc is 200 - 16 - 50 = 134: the image takes 134 to 166
    // and, with an offset of 4, the text 170 to 270.
    if (bImageCentred) {
        m_rectImage.left = xc;
        m_rectImage.right = m_rectImage.left + sizeImage.cx;
        xc = m_rectImage.right + m_nHorzElementOffset;
    }
    if (bBtnAfterText) {
        m_rectButton.left = xL;
        m_rectButton.right = m_rectButton.left + nBtnWidth;
        // Long text would push the button out of the bar, so the button stops at the right margin
        // and the text gives way further down.
        if (m_rectButton.right + m_nMargin > rect.right) {
            m_rectButton.right = rect.right - m_nMargin;
            m_rectButton.left = m_rectButton.right - nBtnWidth;
        }
    } else if (bBtnCentred) {
        m_rectButton.left = xc;
        m_rectButton.right = m_rectButton.left + nBtnWidth;
        xc = m_rectButton.right + m_nHorzElementOffset;
    }
    if (bTextCentred) {
        m_rectText.left = xc;
        m_rectText.right = m_rectText.left + sizeText.cx;
        FitIntoRect(m_rectText, rect, m_nMargin, FALSE);
        m_rectDrawText = m_rectText;
    }

    FitIntoRect(m_rectImage, rect, m_nMargin, !m_bStretchImage);
    // An image that still does not fit is left out altogether.
    if (m_rectImage.left < rect.left || m_rectImage.right > rect.right)
        m_rectImage.SetRectEmpty();

    // The trimmed copy serves to keep the text clear of the button; m_rectButton itself is never
    // narrowed, only kept whole or dropped.
    CRect rectButtonAvoid = m_rectButton;
    if (!m_rectImage.IsRectEmpty())
        AvoidOverlap(rectButtonAvoid, m_rectImage, bBtnLeftOfImage);
    FitIntoRect(rectButtonAvoid, rect, m_nMargin, FALSE);
    // A button of 88 and an image of 32 need 128 with margins of 4; in less width the button goes
    // and the image stays.
    if (m_rectButton.Width() + m_rectImage.Width() + 2 * m_nMargin > rect.Width())
        m_rectButton.SetRectEmpty();

    if (!m_strText.IsEmpty()) {
        AvoidOverlap(m_rectDrawText, m_rectImage, bTextLeftOfImage);
        AvoidOverlap(m_rectDrawText, rectButtonAvoid, bTextLeftOfBtn || bBtnAfterText);
    }
    ::SelectObject(dc.GetSafeHdc(), hOldFont);
    // Compares with the full width measured before trimming. It must be set before UpdateTooltips,
    // which offers the whole text as a tip only when it is cut.
    m_bTextTruncated = m_rectDrawText.Width() < sizeText.cx;
    UpdateTooltips();
}

// Measures with the font the caller has selected, changing it just for link and bold runs. Text
// with markers is measured through the stored parts, as the marker characters must not count.
CSize CZaraCaptionBar::GetTextSize(CDC* pDC, const CString& strText)
{
    if (m_arTextParts.GetSize() == 1)
        return pDC->GetTextExtent(strText);
    CSize size(0, 0);
    for (INT_PTR i = 0; i < m_arTextParts.GetSize(); i++) {
        if (m_arTextParts[i].IsEmpty())
            continue;
        // Stays null while the bar's own font is in use. The font is put back after each run so
        // that a plain run behind a bold one is measured correctly.
        CFont* pFont = nullptr;
        if (m_arTextPartTypes[i] == kPartLink)
            pFont = pDC->SelectObject(&g_globalData.m_fontUnderline);
        else if (m_arTextPartTypes[i] == kPartBold)
            pFont = pDC->SelectObject(&g_globalData.m_fontBold);
        const CSize sizePart = pDC->GetTextExtent(m_arTextParts[i]);
        size.cx += sizePart.cx;
        size.cy = std::max(size.cy, sizePart.cy);
        if (pFont != nullptr)
            pDC->SelectObject(pFont);
    }
    return size;
}

// ---- non-client area

void CZaraCaptionBar::OnNcCalcSize(BOOL /*bCalcValidRects*/, NCCALCSIZE_PARAMS* lpncsp)
{
    // The strips lie at the top and bottom only. A message bar takes none, so its client area
    // covers the window.
    if (!m_bMessageBarMode) {
        lpncsp->rgrc[0].top += m_nBorderSize;
        lpncsp->rgrc[0].bottom -= m_nBorderSize;
        // A window lower than both strips gets an empty client area, not an inverted one: with a
        // height of 6 and strips of 4, top is 4 and bottom would be 2.
        if (lpncsp->rgrc[0].bottom < lpncsp->rgrc[0].top)
            lpncsp->rgrc[0].bottom = lpncsp->rgrc[0].top;
    }
}

void CZaraCaptionBar::OnNcPaint()
{
    CWindowDC dc(this);
    DoNcPaint(&dc);
}

void CZaraCaptionBar::DoNcPaint(CDC* pDC)
{
    CRect rectWindow;
    GetWindowRect(rectWindow);
    CRect rectClient;
    GetClientRect(rectClient);
    ClientToScreen(rectClient);
    // Converts to window coordinates, in which this device context draws. It must happen before
    // rectWindow itself is moved to the origin below.
    rectClient.OffsetRect(-rectWindow.left, -rectWindow.top);
    // Keeps the border drawing off the client area.
    pDC->ExcludeClipRect(rectClient);
    rectWindow.OffsetRect(-rectWindow.left, -rectWindow.top);
    const int b = m_bMessageBarMode ? 0 : m_nBorderSize;
    OnDrawBorder(pDC, CRect(rectWindow.left, rectWindow.bottom - b, rectWindow.right, rectWindow.bottom));
    OnDrawBorder(pDC, CRect(rectWindow.left, rectWindow.top, rectWindow.right, rectWindow.top + b));
    pDC->SelectClipRgn(nullptr);
}

void CZaraCaptionBar::OnDrawBorder(CDC* pDC, CRect rect)
{
    // The strip is widened past both sides, so its ends fall outside the window and do not show.
    rect.InflateRect(2, 0);
    CZaraVisualManager::GetInstance()->OnDrawCaptionBarBorder(pDC, this, rect, m_clrBarBorder, m_bFlatBorder);
}

// ---- painting

void CZaraCaptionBar::DoPaint(CDC* pDCPaint)
{
    CZaraMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    CRect rectClient;
    GetClientRect(rectClient);
    OnDrawBackground(pDC, rectClient);

    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOldText =
        pDC->SetTextColor(m_clrBarText != (COLORREF)-1 ? m_clrBarText : pLook->GetCaptionBarTextColor(this));
    const HFONT hOldFont = SelectBarFont(pDC);

    CRect rectButton = m_rectButton;
    // Keeps the button a pixel away from the upper and lower edge. An empty rectangle stays empty,
    // as its width is still 0.
    rectButton.top = std::max(rectButton.top, rectClient.top + 1);
    rectButton.bottom = std::min(rectButton.bottom, rectClient.bottom - 1);
    OnDrawButton(pDC, rectButton, m_strBtnText, m_bBtnEnabled);
    // Called even without text, because it also clears the link rectangles of the previous paint.
    OnDrawText(pDC, m_rectDrawText, m_strText);
    if (!m_rectImage.IsRectEmpty())
        OnDrawImage(pDC, m_rectImage);
    if (!m_rectClose.IsRectEmpty()) {
        COLORREF clr = pLook->OnFillCaptionBarButton(pDC, this, m_rectClose, m_bClosePressed, m_bCloseHighlighted,
                                                     FALSE, FALSE, TRUE);
        // While the close button is idle its glyph takes the bar's text colour instead of the
        // colour the look returned for the button.
        if (m_bMessageBarMode && !pLook->IsCaptionBarCloseButtonOwnerDraw() && !m_bClosePressed &&
            !m_bCloseHighlighted)
            clr = pDC->GetTextColor();
        pLook->OnDrawCaptionBarCloseGlyph(pDC, this, m_rectClose, m_bClosePressed, m_bCloseHighlighted, clr);
        pLook->OnDrawCaptionBarButtonBorder(pDC, this, m_rectClose, m_bClosePressed, m_bCloseHighlighted, FALSE,
                                            FALSE, TRUE);
    }
    ::SelectObject(pDC->GetSafeHdc(), hOldFont);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkMode(nOldMode);
}

void CZaraCaptionBar::OnDrawBackground(CDC* pDC, CRect rect)
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnFillBarBackground(pDC, this, rect, rect, FALSE);
    if (m_bMessageBarMode) {
        const int nLookMargin = pLook->GetCaptionBarMargin();
        CRect rectInfo = rect;
        rectInfo.DeflateRect(nLookMargin, nLookMargin);
        // A look that draws the close button itself gets a panel that ends shortly before that
        // button instead of running behind it.
        if (pLook->IsCaptionBarCloseButtonOwnerDraw())
            rectInfo.right = m_rectClose.left - Dpi(4);
        pLook->OnFillCaptionBarBackground(pDC, this, rectInfo);
    }
}

void CZaraCaptionBar::OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled)
{
    if (rect.IsRectEmpty())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bPressed = m_bBtnPressed || m_bBtnForcePressed;
    const COLORREF clrButton = pLook->OnFillCaptionBarButton(pDC, this, rect, bPressed, m_bBtnHighlighted,
                                                             !m_bBtnEnabled, m_bBtnDropDown, FALSE);
    CRect rectText = rect;
    rectText.DeflateRect(m_nHorzElementOffset, 0);
    if (m_bMessageBarMode)
        rectText.DeflateRect(Dpi(10), 0);
    // The same conditions as for the extra width in RecalcLayout; if they differed, the label
    // would be cut or off its place.
    const BOOL bArrow = m_nBtnID != 0 && bEnabled && m_bBtnDropDown;
    if (bArrow)
        rectText.right -= Dpi(10);
    // A colour of -1 means that the look has no wish, and the current text colour stays. Either
    // way clrOld holds the colour to restore.
    const COLORREF clrOld = clrButton != (COLORREF)-1 ? pDC->SetTextColor(clrButton) : pDC->GetTextColor();
    pDC->DrawText(strButton, rectText, kTextFormat);
    if (m_nBtnID != 0 && bEnabled) {
        if (m_bBtnDropDown) {
            CRect rectArrow(rectText.right, rect.CenterPoint().y - Dpi(10) / 2, rect.right,
                            rect.CenterPoint().y - Dpi(10) / 2 + Dpi(10));
            const int m = (rectArrow.right - rectArrow.left) / 2 + rectArrow.left;
            // Shrinks the square to a small triangle pointing down. With a side of 10 it loses 3
            // above and below, then 1 all round, which leaves a height of 2; the base is then 6
            // wide and the tip lies 3 below it.
            rectArrow.DeflateRect(0, rectArrow.Height() / 3);
            const int nThird = rectArrow.Height() / 3;
            rectArrow.DeflateRect(nThird, nThird);
            const int h = rectArrow.Height();
            rectArrow.left = m - h - 1;
            rectArrow.right = m + h + 1;
            const POINT pts[] = {{rectArrow.left, rectArrow.top},
                                 {rectArrow.right, rectArrow.top},
                                 {rectArrow.left + (rectArrow.right - rectArrow.left) / 2, rectArrow.bottom + 1}};
            const BOOL bHighContrast = g_globalData.m_bIsBlackHighContrast || g_globalData.m_bIsWhiteHighContrast;
            const COLORREF clrArrow = bHighContrast ? g_globalData.m_clrWindowText
                                                    : clrButton != (COLORREF)-1 ? clrButton : pDC->GetTextColor();
            CBrush brush(clrArrow);
            CBrush* pOldBrush = pDC->SelectObject(&brush);
            // Without a pen the polygon is filled but gets no outline, which would make so small a
            // shape coarser.
            CPen* pOldPen = static_cast<CPen*>(pDC->SelectStockObject(NULL_PEN));
            pDC->Polygon(pts, 3);
            pDC->SelectObject(pOldPen);
            // The brush must be out of the device context before its destructor deletes it.
            pDC->SelectObject(pOldBrush);
        }
        pLook->OnDrawCaptionBarButtonBorder(pDC, this, rect, bPressed, m_bBtnHighlighted, !m_bBtnEnabled,
                                            m_bBtnDropDown, FALSE);
    }
    pDC->SetTextColor(clrOld);
}

// Draws the parts side by side and records where each link lands. HitTestLink reads these
// rectangles, so the mouse meets the links where they were last painted.
void CZaraCaptionBar::OnDrawText(CDC* pDC, CRect rect, const CString& strText)
{
    m_arLinkRects.RemoveAll();
    if (rect.IsRectEmpty())
        return;
    if (m_arTextParts.GetSize() == 1) {
        pDC->DrawText(strText, rect, kTextFormat);
        return;
    }
    int x = rect.left;
    int nLink = 0;
    for (INT_PTR i = 0; i < m_arTextParts.GetSize(); i++) {
        const CString& strPart = m_arTextParts[i];
        if (strPart.IsEmpty())
            continue;
        const int nType = m_arTextPartTypes[i];
        CFont* pOldFont = nullptr;
        // The link under the mouse loses its underline; this is the visible sign that it is hot.
        if (nType == kPartLink && nLink != m_nHotLink)
            pOldFont = pDC->SelectObject(&g_globalData.m_fontUnderline);
        else if (nType == kPartBold)
            pOldFont = pDC->SelectObject(&g_globalData.m_fontBold);
        const int nWidth = pDC->GetTextExtent(strPart).cx;
        // A part may use what is left of the line, so an ellipsis appears where the text runs out
        // of room.
        CRect rectPart(x, rect.top, rect.right, rect.bottom);
        pDC->DrawText(strPart, rectPart, kTextFormat);
        if (nType == kPartLink) {
            m_arLinkRects.Add(CRect(x, rect.top, x + nWidth, rect.bottom));
            nLink++;
        }
        x += nWidth;
        if (pOldFont != nullptr)
            pDC->SelectObject(pOldFont);
    }
}

void CZaraCaptionBar::OnDrawImage(CDC* pDC, CRect rect)
{
    if (m_hIcon != nullptr) {
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top, m_hIcon, rect.Width(), rect.Height(), 0, nullptr,
                     DI_NORMAL);
    } else if (m_Image.GetCount() > 0) {
        CZaraDrawState ds;
        m_Image.PrepareDraw(ds, rect.Width(), rect.Height());
        m_Image.Draw(pDC, rect.left, rect.top, 0);
        m_Image.EndDraw(ds);
    }
}

// ---- hyperlinks

int CZaraCaptionBar::HitTestLink(POINT pt) const
{
    // Returns the link's index in drawing order, or -1 when the point is on no link.
    for (INT_PTR i = 0; i < m_arLinkRects.GetSize(); i++)
        if (m_arLinkRects[i].PtInRect(pt))
            return static_cast<int>(i);
    return -1;
}

CString CZaraCaptionBar::GetLinkText(int nLink) const
{
    int n = 0;
    // n counts link parts only, since the right side of the && is not evaluated for others. With
    // plain, link, plain, link, index 1 gives the fourth part; an index beyond the last link gives
    // an empty string.
    for (INT_PTR i = 0; i < m_arTextParts.GetSize(); i++)
        if (m_arTextPartTypes[i] == kPartLink && n++ == nLink)
            return m_arTextParts[i];
    return CString();
}

// ---- mouse

void CZaraCaptionBar::RepaintButton()
{
    // RDW_UPDATENOW paints before the call returns, so a press is visible before the owner starts
    // on its command.
    if (GetSafeHwnd() != nullptr && !m_rectButton.IsRectEmpty())
        RedrawWindow(m_rectButton, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CZaraCaptionBar::RepaintClose()
{
    if (GetSafeHwnd() != nullptr && !m_rectClose.IsRectEmpty())
        RedrawWindow(m_rectClose, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CZaraCaptionBar::StartTracking()
{
    // One request at a time; OnMouseLeave clears the flag so that the next visit asks again.
    if (m_bTracking)
        return;
    m_bTracking = TRUE;
    TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 0};
    zara::StartMouseLeaveTimer(&track);
}

// Returns FALSE when the bar no longer exists after the command; the caller must then return
// without touching a member. An id of 0 sends nothing.
BOOL CZaraCaptionBar::ShowOwnerCommand(UINT nID)
{
    // The owner's command may close the frame, and the bar with it.
    const CZaraAliveCheck alive(this);
    if (nID != 0)
        if (CWnd* pOwner = GetOwner())
            pOwner->SendMessage(WM_COMMAND, nID);
    return alive.IsAlive();
}

// The message carries the link's index in wParam and the bar in lParam. The result has the same
// meaning as in ShowOwnerCommand.
BOOL CZaraCaptionBar::NotifyLinkClick(int nLink)
{
    const CZaraAliveCheck alive(this);
    if (CWnd* pOwner = GetOwner())
        pOwner->SendMessage(ZARA_ON_CLICK_CAPTIONBAR_HYPERLINK, static_cast<WPARAM>(nLink),
                            reinterpret_cast<LPARAM>(this));
    return alive.IsAlive();
}

void CZaraCaptionBar::OnMouseMove(UINT nFlags, CPoint point)
{
    CZaraControlBar::OnMouseMove(nFlags, point);
    BOOL bChanged = FALSE;
    if (m_nBtnID != 0 && m_bBtnEnabled) {
        const BOOL bOver = m_rectButton.PtInRect(point);
        if (bOver != m_bBtnHighlighted) {
            m_bBtnHighlighted = bOver;
            // Dragging off the button releases it and dragging back with the mouse button held
            // presses it again, so letting go elsewhere sends no command.
            m_bBtnPressed = (nFlags & MK_LBUTTON) != 0 && bOver;
            RepaintButton();
            bChanged |= bOver;
        }
    }
    if (!m_rectClose.IsRectEmpty()) {
        const BOOL bOver = m_rectClose.PtInRect(point);
        if (bOver != m_bCloseHighlighted) {
            m_bCloseHighlighted = bOver;
            m_bClosePressed = (nFlags & MK_LBUTTON) != 0 && bOver;
            RepaintClose();
            bChanged |= bOver;
        }
    }
    const int nLink = HitTestLink(point);
    if (nLink != m_nHotLink) {
        // The previous index may lie beyond the list, since a repaint can have recorded fewer
        // links.
        if (m_nHotLink >= 0 && m_nHotLink < m_arLinkRects.GetSize())
            InvalidateRect(m_arLinkRects[m_nHotLink]);
        if (nLink >= 0)
            InvalidateRect(m_arLinkRects[nLink]);
        // The new index must be stored before UpdateWindow, because OnDrawText chooses the
        // underline by it.
        m_nHotLink = nLink;
        UpdateWindow();
        bChanged = TRUE;
    }
    // Leaving an element needs no new request; one is wanted when the mouse has entered something
    // that must be reset later.
    if (bChanged)
        StartTracking();
}

LRESULT CZaraCaptionBar::OnMouseLeave(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Must be cleared, or StartTracking would refuse the next request and highlights would stay
    // on.
    m_bTracking = FALSE;
    if (m_bBtnPressed || m_bBtnHighlighted) {
        m_bBtnPressed = m_bBtnHighlighted = FALSE;
        RepaintButton();
    }
    if (m_bClosePressed || m_bCloseHighlighted) {
        m_bClosePressed = m_bCloseHighlighted = FALSE;
        RepaintClose();
    }
    if (m_nHotLink >= 0) {
        if (m_nHotLink < m_arLinkRects.GetSize())
            InvalidateRect(m_arLinkRects[m_nHotLink]);
        m_nHotLink = -1;
    }
    return 0;
}

void CZaraCaptionBar::OnLButtonDown(UINT nFlags, CPoint point)
{
    CZaraControlBar::OnLButtonDown(nFlags, point);
    // The highlight set by OnMouseMove stands for the hit test here, and it is never set for a
    // disabled button.
    if (m_nBtnID != 0 && m_bBtnEnabled && m_bBtnHighlighted) {
        m_bBtnPressed = TRUE;
        RepaintButton();
        // A drop-down button acts on the press.
        if (m_bBtnDropDown && !ShowOwnerCommand(m_nBtnID))
            return;
    }
    if (m_bCloseHighlighted) {
        m_bClosePressed = TRUE;
        RepaintClose();
    }
    // Just remembered here; OnLButtonUp decides whether it becomes a click.
    m_nPressedLink = HitTestLink(point);
}

void CZaraCaptionBar::OnLButtonUp(UINT nFlags, CPoint point)
{
    CZaraControlBar::OnLButtonUp(nFlags, point);
    if (m_bBtnPressed) {
        // Released before the command goes out, so the button does not look pressed while the
        // owner works. A drop-down button has already sent its command on the press.
        m_bBtnPressed = FALSE;
        RepaintButton();
        if (!m_bBtnDropDown && !ShowOwnerCommand(m_nBtnID))
            return;
    } else if (m_bClosePressed) {
        m_bClosePressed = FALSE;
        RepaintClose();
        // An application's answer may close the frame, and the bar with it.
        const CZaraAliveCheck alive(this);
        // The result decides whether the bar hides itself; a FALSE keeps it open.
        const BOOL bHide = OnClickCloseButton();
        if (alive.IsGone())
            return;
        if (bHide)
            ShowControlBar(FALSE, FALSE, FALSE);
    } else if (m_nPressedLink >= 0 && m_nPressedLink == m_nHotLink) {
        // A click counts when press and release meet the same link, so the mouse can be pulled off
        // to cancel.
        if (!NotifyLinkClick(m_nPressedLink))
            return;
    }
    m_nPressedLink = -1;
}

void CZaraCaptionBar::OnRButtonUp(UINT nFlags, CPoint point)
{
    if (zara::IsToolbarCustomizing()) {
        Default();
        return;
    }
    (void)nFlags;
    CPoint ptScreen = point;
    ClientToScreen(&ptScreen);
    ShowBarsContextMenu(GetOwner(), ptScreen);
}

BOOL CZaraCaptionBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // WM_SETCURSOR carries no position, so the cursor is asked for it. Returning TRUE over a link
    // keeps the default handling from setting another cursor.
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (HitTestLink(point) >= 0) {
        ::SetCursor(g_globalData.GetHandCursor());
        return TRUE;
    }
    return CZaraControlBar::OnSetCursor(pWnd, nHitTest, message);
}

// ---- tooltips

BOOL CZaraCaptionBar::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip control has to see the mouse messages before they are dispatched to know when to
    // show.
    zara_frames::RelayToToolTip(m_pToolTip, pMsg, FALSE);
    return CZaraBaseControlBar::PreTranslateMessage(pMsg);
}

void CZaraCaptionBar::UpdateTooltips()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    // An empty rectangle turns a tool off: the text has a tip only when cut, image and button only
    // when a tip was set for them.
    const CRect rectEmpty(0, 0, 0, 0);
    m_pToolTip->SetToolRect(this, kToolClose, m_rectClose);
    m_pToolTip->SetToolRect(this, kToolText, m_bTextTruncated ? m_rectDrawText : rectEmpty);
    m_pToolTip->SetToolRect(this, kToolImage, m_strImageToolTip.IsEmpty() ? rectEmpty : m_rectImage);
    m_pToolTip->SetToolRect(this, kToolButton, m_strBtnToolTip.IsEmpty() ? rectEmpty : m_rectButton);
}

BOOL CZaraCaptionBar::OnNeedTipText(UINT /*id*/, NMHDR* pNMH, LRESULT* /*pResult*/)
{
    // The tooltip reads the text after this handler has returned, so the string must outlive the
    // call. It is shared by the bars and holds the latest answer.
    static CString s_strTipText;
    // FALSE leaves requests from other tooltips to their own handlers.
    if (m_pToolTip == nullptr || pNMH->hwndFrom != m_pToolTip->GetSafeHwnd() || zara::IsPopupMenuActive())
        return FALSE;
    CString strDescription;
    switch (pNMH->idFrom) {
    case kToolClose: {
        CZaraLocalResource locaRes;
        s_strTipText.LoadString(IDS_ZARA_CLOSE);
        break;
    }
    case kToolText:
        s_strTipText = m_strText;
        // The markers steer the drawing and would show up as stray characters in the tip.
        s_strTipText.Remove(kBoldMarker);
        s_strTipText.Remove(kLinkMarker);
        break;
    case kToolImage:
        s_strTipText = m_strImageToolTip;
        strDescription = m_strImageDescription;
        break;
    case kToolButton:
        s_strTipText = m_strBtnToolTip;
        strDescription = m_strBtnDescription;
        break;
    default:
        s_strTipText.Empty();
        break;
    }
    if (!s_strTipText.IsEmpty()) {
        // Only the library's own tooltip class can show a description beside the text.
        if (CZaraToolTipCtrl* pZaraTip = DYNAMIC_DOWNCAST(CZaraToolTipCtrl, m_pToolTip))
            if (!strDescription.IsEmpty())
                pZaraTip->SetDescription(strDescription);
        reinterpret_cast<NMTTDISPINFOW*>(pNMH)->lpszText = const_cast<LPWSTR>(s_strTipText.GetString());
    }
    return TRUE;
}

LRESULT CZaraCaptionBar::OnUpdateToolTips(WPARAM wParam, LPARAM /*lParam*/)
{
    // wParam is a mask of tooltip kinds; a change to other kinds leaves this one standing.
    if ((wParam & kCaptionBarTipType) == 0)
        return 0;
    TooltipFactory::Destroy(m_pToolTip);
    CreateToolTip();
    return 0;
}

// ---- accessibility

int CZaraCaptionBar::AccChildToElement(long lChild) const
{
    // The map is filled by get_accChildCount, so a child id is known only after that has run; an
    // unknown one gives -1.
    int nElement = -1;
    return m_mapAccChildren.Lookup(static_cast<int>(lChild), nElement) ? nElement : -1;
}

long CZaraCaptionBar::AccElementToChild(int nElement) const
{
    // The map is keyed by child id, so the reverse way has to search it.
    for (POSITION pos = m_mapAccChildren.GetStartPosition(); pos != nullptr;) {
        int nChild = 0;
        int nValue = 0;
        m_mapAccChildren.GetNextAssoc(pos, nChild, nValue);
        if (nValue == nElement)
            return nChild;
    }
    return -1;
}

HRESULT CZaraCaptionBar::get_accChildCount(long* pcountChildren)
{
    if (pcountChildren == nullptr)
        return E_INVALIDARG;
    m_mapAccChildren.RemoveAll();
    // Child ids start at 1, as 0 means the bar itself, and run on over the elements present.
    // Button, close button and two links give 1 to 4; without the button, close becomes 1 and the
    // links 2 and 3.
    int nChild = 1;
    if (m_nBtnID != 0 && !m_rectButton.IsRectEmpty())
        m_mapAccChildren.SetAt(nChild++, kElementButton);
    if (!m_rectClose.IsRectEmpty())
        m_mapAccChildren.SetAt(nChild++, kElementClose);
    for (INT_PTR i = 0; i < m_arLinkRects.GetSize(); i++)
        m_mapAccChildren.SetAt(nChild++, kElementFirstLink + static_cast<int>(i));
    *pcountChildren = nChild - 1;
    return S_OK;
}

// Loads m_AccData with the state of one child for the methods that answer a client. FALSE means
// that the id names no known element, and the data is then left cleared.
BOOL CZaraCaptionBar::SetAccessibleData(long lVal)
{
    m_AccData.Clear();
    const int nElement = AccChildToElement(lVal);
    CRect rect;
    if (nElement == kElementButton) {
        m_AccData.m_strName = m_strBtnText;
        m_AccData.m_strDefaultAction = m_bBtnDropDown ? L"Open" : L"Press";
        m_AccData.m_strDescription = m_strBtnDescription;
        m_AccData.m_nRole = m_bBtnDropDown ? ROLE_SYSTEM_BUTTONDROPDOWN : ROLE_SYSTEM_PUSHBUTTON;
        m_AccData.m_dwState = STATE_SYSTEM_FOCUSABLE;
        if (!m_bBtnEnabled)
            m_AccData.m_dwState |= STATE_SYSTEM_UNAVAILABLE;
        if (m_bBtnPressed || m_bBtnForcePressed)
            m_AccData.m_dwState |= STATE_SYSTEM_PRESSED | STATE_SYSTEM_FOCUSED;
        if (m_bBtnHighlighted)
            m_AccData.m_dwState |= STATE_SYSTEM_HOTTRACKED;
        rect = m_rectButton;
    } else if (nElement == kElementClose) {
        m_AccData.m_strName = L"Close";
        m_AccData.m_strDefaultAction = L"Press";
        m_AccData.m_strDescription = L"Close CaptionBar button";
        m_AccData.m_nRole = ROLE_SYSTEM_PUSHBUTTON;
        m_AccData.m_dwState = STATE_SYSTEM_FOCUSABLE;
        if (m_bClosePressed)
            m_AccData.m_dwState |= STATE_SYSTEM_PRESSED | STATE_SYSTEM_FOCUSED;
        if (m_bCloseHighlighted || m_bCloseForceHot)
            m_AccData.m_dwState |= STATE_SYSTEM_HOTTRACKED;
        rect = m_rectClose;
    } else if (nElement >= kElementFirstLink) {
        const int nLink = nElement - kElementFirstLink;
        m_AccData.m_strName = GetLinkText(nLink);
        m_AccData.m_strDefaultAction = L"Jump";
        m_AccData.m_nRole = ROLE_SYSTEM_LINK;
        m_AccData.m_dwState = STATE_SYSTEM_FOCUSABLE;
        if (nLink == m_nPressedLink)
            m_AccData.m_dwState |= STATE_SYSTEM_FOCUSED;
        if (nLink == m_nHotLink)
            m_AccData.m_dwState |= STATE_SYSTEM_HOTTRACKED;
        // A link that has not been painted has no rectangle yet and keeps an empty one.
        if (nLink < m_arLinkRects.GetSize())
            rect = m_arLinkRects[nLink];
    } else {
        return FALSE;
    }
    // Accessibility clients expect screen coordinates.
    ClientToScreen(rect);
    m_AccData.m_rectLocation = rect;
    m_AccData.m_nAccHit = 1;
    return TRUE;
}

HRESULT CZaraCaptionBar::get_accChild(VARIANT /*varChild*/, IDispatch** ppdispChild)
{
    if (ppdispChild == nullptr)
        return E_INVALIDARG;
    *ppdispChild = nullptr;
    // The children are simple elements without an object of their own; clients reach them through
    // the bar with a child id.
    return S_FALSE;
}

HRESULT CZaraCaptionBar::get_accName(VARIANT varChild, BSTR* pszName)
{
    if (pszName == nullptr)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        *pszName = AllocString(L"Caption Bar");
        return S_OK;
    }
    if (varChild.vt != VT_I4 || !SetAccessibleData(varChild.lVal))
        return S_FALSE;
    *pszName = AllocString(m_AccData.m_strName);
    return S_OK;
}

HRESULT CZaraCaptionBar::get_accValue(VARIANT varChild, BSTR* pszValue)
{
    if (pszValue == nullptr)
        return E_INVALIDARG;
    if (varChild.vt == VT_I4 && varChild.lVal == CHILDID_SELF) {
        // The bar's own value is its text as the user reads it, without the markers.
        CString strValue = m_strText;
        strValue.Remove(kLinkMarker);
        strValue.Remove(kBoldMarker);
        *pszValue = AllocString(strValue);
        return S_OK;
    }
    if (varChild.vt != VT_I4 || !SetAccessibleData(varChild.lVal))
        return S_FALSE;
    *pszValue = AllocString(m_AccData.m_strValue);
    return S_OK;
}

HRESULT CZaraCaptionBar::get_accState(VARIANT varChild, VARIANT* pvarState)
{
    if (pvarState == nullptr)
        return E_INVALIDARG;
    pvarState->vt = VT_I4;
    // A state of 0 is reported for the bar itself and for an unknown child; the call succeeds all
    // the same.
    pvarState->lVal = 0;
    if (varChild.vt == VT_I4 && varChild.lVal != CHILDID_SELF && SetAccessibleData(varChild.lVal))
        pvarState->lVal = static_cast<LONG>(m_AccData.m_dwState);
    return S_OK;
}

HRESULT CZaraCaptionBar::accHitTest(long xLeft, long yTop, VARIANT* pvarChild)
{
    if (pvarChild == nullptr)
        return E_INVALIDARG;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    CPoint point(xLeft, yTop);
    ScreenToClient(&point);
    long nCount = 0;
    // Refreshes the map, which may be empty or out of date, so that AccElementToChild finds the
    // element hit below.
    get_accChildCount(&nCount);
    int nElement = -1;
    if (m_nBtnID != 0 && m_rectButton.PtInRect(point))
        nElement = kElementButton;
    else if (m_rectClose.PtInRect(point))
        nElement = kElementClose;
    else if (HitTestLink(point) >= 0)
        nElement = kElementFirstLink + HitTestLink(point);
    if (nElement >= 0) {
        pvarChild->lVal = AccElementToChild(nElement);
        // Loads the data of the child that was hit; the returned id stays CHILDID_SELF when no
        // element was.
        SetAccessibleData(pvarChild->lVal);
    }
    return S_OK;
}

// Takes the same routes to the owner as a mouse click. The results of the two send helpers can be
// ignored, since no member is touched afterwards; an unknown child does nothing and still returns
// S_OK.
HRESULT CZaraCaptionBar::accDoDefaultAction(VARIANT varChild)
{
    if (varChild.vt != VT_I4)
        return E_INVALIDARG;
    const int nElement = AccChildToElement(varChild.lVal);
    if (nElement == kElementButton)
        ShowOwnerCommand(m_nBtnID);
    else if (nElement == kElementClose) {
        // An application's answer may close the frame, and the bar with it.
        const CZaraAliveCheck alive(this);
        // The order matters: the check for life must come after the application has answered.
        if (OnClickCloseButton() && alive.IsAlive())
            ShowControlBar(FALSE, FALSE, FALSE);
    } else if (nElement >= kElementFirstLink)
        NotifyLinkClick(nElement - kElementFirstLink);
    return S_OK;
}
