/*
 * Turns mouse positions and keys into a value within a range, and the value back into a thumb
 * position. OnAfterChangeRect divides the element into label, zoom buttons and channel; hit
 * testing, dragging and drawing all work from those rectangles, so a layout must come before them.
 * SetPos is the one place that clamps the value, moves the thumb and updates the other sliders of
 * the same command, but it does not tell the frame. Input handlers therefore follow it with
 * NotifyCommand, directly or through ChangePos.
 */
#include "CZaraRibbonSlider.h"

#include "CZaraAliveCheck.h"
#include "CZaraGlobalData.h"
#include "CZaraRibbonBar.h"
#include "CZaraVisualManager.h"
#include "ZaraRibbonAccessibility.h"

#include <algorithm>
#include <climits>
#include <cmath>

IMPLEMENT_DYNCREATE(CZaraRibbonSlider, CZaraBaseRibbonElement)

namespace {

const int kThickness = 18;
const int kThumbLength = 10;

double Scale()
{
    return g_globalData.m_bScaling ? g_globalData.m_dblScale : 1.0;
}

// A value moved by a step, computed wide: a step from the ends of the int
// range stops there instead of wrapping.
int Stepped(int nPos, long long nStep)
{
    // With nPos at 2147483640 and a step of 10 the sum passes INT_MAX, and INT_MAX is returned.
    const long long n = (long long)nPos + nStep;
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : (int)n;
}

int Round(double dbl)
{
    // Adding a half before the cast rounds to nearest for values that are not negative: 13.5
    // becomes 14.
    return (int)(dbl + 0.5);
}

// The channel as the 2-pixel line the look draws.
CRect ChannelLine(const CRect& rectChannel, BOOL bVert)
{
    CRect rect = rectChannel;
    if (bVert) {
        // The line is centred across the channel: one spanning 0 to 18 gives a line from 8 to 10.
        rect.left = rect.CenterPoint().x - 1;
        rect.right = rect.left + 2;
    } else {
        rect.top = rect.CenterPoint().y - 1;
        rect.bottom = rect.top + 2;
    }
    return rect;
}

}  // namespace

CZaraRibbonSlider::CZaraRibbonSlider()
{
    Init();
}

CZaraRibbonSlider::CZaraRibbonSlider(UINT nID, int nWidth, DWORD dwStyle)
{
    // Init gives every member a value and so has to run before the arguments are stored, or it
    // would overwrite them.
    Init();
    m_nID = nID;
    m_nWidth = nWidth;
    m_dwStyle = dwStyle;
}

CZaraRibbonSlider::~CZaraRibbonSlider() = default;

void CZaraRibbonSlider::Init()
{
    m_nMin = 0;
    m_nMax = 100;
    m_nPos = 0;
    m_nPageSize = 10;
    m_bZoomButtons = FALSE;
    m_nWidth = 100;
    m_dwStyle = 0;
    m_rectZoomOut.SetRectEmpty();
    m_rectZoomIn.SetRectEmpty();
    m_rectChannel.SetRectEmpty();
    m_rectThumb.SetRectEmpty();
    m_rectLabel.SetRectEmpty();
    m_nHighlighted = kNone;
    m_nPressed = kNone;
    m_bPressHeld = FALSE;
}

// ---- value

void CZaraRibbonSlider::SetPos(int nPos, BOOL bRedraw)
{
    // The lower bound is applied first and the upper one last, so the upper one wins if the two
    // are ever reversed. With a range of 0 to 100, 130 becomes 100.
    m_nPos = std::min(std::max(nPos, m_nMin), m_nMax);
    RecalcThumbRect();
    // The element's reserved flag marks a copy being set from another one:
    // it passes the value on to no one.
    if (!m_bReserved) {
        if (CZaraRibbonBar* pBar = GetParentRibbonBar()) {
            CZaraRibbonElementArray arElements;
            pBar->GetElementsByID(m_nID, arElements);
            for (INT_PTR i = 0; i < arElements.GetSize(); ++i) {
                auto* pOther = DYNAMIC_DOWNCAST(CZaraRibbonSlider, arElements[i]);
                if (pOther == nullptr || pOther == this)
                    continue;
                // The flag keeps the nested SetPos from searching the bar again; without it two
                // sliders of one command would call each other endlessly. Each slider still clamps
                // the value to its own range.
                pOther->m_bReserved = TRUE;
                pOther->SetPos(m_nPos, TRUE);
                pOther->m_bReserved = FALSE;
            }
        }
    }
    if (bRedraw)
        Redraw();
}

void CZaraRibbonSlider::ChangePos(int nPos)
{
    nPos = std::min(std::max(nPos, m_nMin), m_nMax);
    // The comparison uses the clamped value, so a key pressed at the end of the range sends no
    // command.
    if (nPos == m_nPos || IsDisabled())
        return;
    SetPos(nPos, TRUE);
    NotifyCommand();
}

BOOL CZaraRibbonSlider::NotifyCommand(BOOL /*bWithDelay*/)
{
    CZaraRibbonBar* pBar = GetParentRibbonBar();
    if (!IsCommandId(m_nID) || pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    CWnd* pParent = pBar->GetParent();
    // SendMessage returns only after the frame has handled the command, and the handler may do
    // anything, even close the window holding this slider. The callers here touch no member after
    // this call; keep it the last step. The result is TRUE only if the handler returned a non-zero
    // value.
    return pParent != nullptr && pParent->SendMessage(WM_COMMAND, m_nID, 0) != 0;
}

int CZaraRibbonSlider::HitTestPart(CPoint point) const
{
    if (IsDisabled())
        return kNone;
    // The thumb lies over the channel, so it has to be tested first; otherwise a press on it would
    // count as a channel press and could not start a drag.
    if (m_rectThumb.PtInRect(point))
        return kThumb;
    if (m_rectChannel.PtInRect(point))
        return kChannel;
    if (m_rectZoomOut.PtInRect(point))
        return kZoomOut;
    if (m_rectZoomIn.PtInRect(point))
        return kZoomIn;
    return kNone;
}

int CZaraRibbonSlider::GetPosFromPoint(CPoint point) const
{
    if (m_nMin >= m_nMax || m_rect.IsRectEmpty())
        return m_nMin;
    // A channel squeezed to nothing holds no values to point at.
    if ((IsVertical() ? m_rectChannel.Height() : m_rectChannel.Width()) <= 0)
        return m_nMin;
    // In double: the range may be wider than an int.
    const double dblRange = (double)m_nMax - m_nMin;
    // Divides the distance from the low end by the pixels per value. A horizontal channel 200
    // pixels wide with a range of 0 to 100 has 2 pixels per value, so a point 75 pixels in gives
    // 37.5, cut to 37. The vertical channel is measured from its bottom. The result may lie
    // outside the range; SetPos clamps it.
    const double dblPos = IsVertical() ? (m_rectChannel.bottom - point.y) / (m_rectChannel.Height() / dblRange)
                                       : (point.x - m_rectChannel.left) / (m_rectChannel.Width() / dblRange);
    // A point beyond the channel may lie beyond what an int holds.
    return (int)std::max<double>(INT_MIN, std::min<double>(INT_MAX, std::trunc(dblPos) + m_nMin));
}

// ---- size and layout

CSize CZaraRibbonSlider::GetRegularSize(CDC* pDC)
{
    const double s = Scale();
    const BOOL bVert = IsVertical();
    CSize size = bVert ? CSize(std::max(m_nWidth, kThickness), m_nWidth) : CSize(m_nWidth, kThickness);
    // In the quick access toolbar a slider with TBS_VERT is laid out horizontally, because
    // IsVertical answers FALSE there, and gets a fixed width of 50.
    if (m_bQuickAccessMode && (m_dwStyle & TBS_VERT) != 0)
        size.cx = 50;
    if (bVert) {
        if (!m_strText.IsEmpty() && pDC != nullptr)
            size.cx = std::max<LONG>(size.cx, pDC->GetTextExtent(m_strText).cx);
        int nZoom = kThickness;
        if (s > 1.0) {
            size.cx = Round(s * size.cx);
            nZoom = Round(s * kThickness);
        }
        if (m_bZoomButtons)
            size.cy += 2 * nZoom;
    } else {
        if (s > 1.0)
            size.cy = Round(s * size.cy);
        // The zoom buttons are squares as high as the slider, so the height must be scaled first.
        // At a scale of 1.5 the height 18 becomes 27, and a width of 100 grows to 154; the
        // channel's own length is not scaled.
        if (m_bZoomButtons)
            size.cx += 2 * size.cy;
    }
    return size;
}

void CZaraRibbonSlider::OnAfterChangeRect(CDC* pDC)
{
    CZaraBaseRibbonElement::OnAfterChangeRect(pDC);
    // The parts are emptied before the early return, so a slider without room leaves no old zoom
    // button or thumb to be hit.
    m_rectZoomOut.SetRectEmpty();
    m_rectZoomIn.SetRectEmpty();
    m_rectThumb.SetRectEmpty();
    m_rectLabel.SetRectEmpty();
    m_rectChannel = m_rect;
    if (m_rect.IsRectEmpty())
        return;
    const double s = Scale();
    const BOOL bVert = IsVertical();
    if (bVert && !m_strText.IsEmpty() && pDC != nullptr) {
        // The label takes its strip from the bottom before the zoom buttons are cut, so those are
        // placed above the text.
        m_rectLabel = m_rectChannel;
        m_rectChannel.bottom -= pDC->GetTextExtent(m_strText).cy;
        m_rectLabel.top = m_rectChannel.bottom;
    }
    if (m_bZoomButtons) {
        m_rectZoomOut = m_rectZoomIn = m_rectChannel;
        if (bVert) {
            const int nZoom = Round(s * kThickness);
            m_rectZoomOut.bottom = m_rectZoomOut.top + nZoom;
            m_rectZoomIn.top = m_rectZoomIn.bottom - nZoom;
            m_rectChannel.top = m_rectZoomOut.bottom;
            m_rectChannel.bottom = m_rectZoomIn.top;
        } else {
            const int nZoom = m_rectChannel.Height();
            m_rectZoomOut.right = m_rectZoomOut.left + nZoom;
            m_rectZoomIn.left = m_rectZoomIn.right - nZoom;
            m_rectChannel.left = m_rectZoomOut.right;
            m_rectChannel.right = m_rectZoomIn.left;
        }
    }
    // Pulls the channel in by half a thumb, since the thumb is centred on its value and sticks out
    // by that much at either end. A horizontal slider from 0 to 136, 18 high, with zoom buttons
    // leaves 18 to 118 for the channel, and the inset makes it 23 to 113.
    const int nInset = (s > 1.0 ? Round(s * kThumbLength) : kThumbLength) / 2;
    if (bVert)
        m_rectChannel.DeflateRect(0, nInset);
    else
        m_rectChannel.DeflateRect(nInset, 0);
    // Has to come last, as the thumb is placed from the finished channel.
    RecalcThumbRect();
}

void CZaraRibbonSlider::RecalcThumbRect()
{
    // An empty or reversed range has no place for a thumb and would make the divisions below
    // meaningless.
    if (m_nMin >= m_nMax || m_rect.IsRectEmpty()) {
        m_rectThumb.SetRectEmpty();
        return;
    }
    const double s = Scale();
    const double dblRange = (double)m_nMax - m_nMin;
    const double dblDone = (double)m_nPos - m_nMin;
    m_rectThumb = m_rectChannel;
    if (!IsVertical()) {
        const int nOffset = Round(dblDone * (m_rectChannel.Width() / dblRange));
        int nLength = kThumbLength;
        if (s > 1.0) {
            m_rectThumb.DeflateRect(0, 2);
            nLength = Round(s * kThumbLength) + 1;
        }
        // Centres the thumb on its offset. With a channel from 23 to 113, a range of 0 to 100 and
        // the value 50, the offset is 45 and the unscaled thumb spans 63 to 73.
        m_rectThumb.left = m_rectChannel.left + nOffset - nLength / 2;
        m_rectThumb.right = m_rectThumb.left + nLength;
        return;
    }
    const int nOffset = Round(dblDone * (m_rectChannel.Height() / dblRange));
    int nWidth = kThickness;
    int nLength = kThumbLength;
    if (s > 1.0) {
        nWidth = Round(s * kThickness);
        nLength = Round(s * kThumbLength) + 1;
    }
    // The thumb is narrowed to its own width only where the channel is wider; otherwise it keeps
    // the channel's full width.
    if (nWidth < m_rectChannel.Width()) {
        m_rectThumb.left = m_rectChannel.CenterPoint().x - nWidth / 2;
        m_rectThumb.right = m_rectThumb.left + nWidth;
    }
    if (s > 1.0)
        m_rectThumb.DeflateRect(2, 0);
    // The offset counts upwards from the bottom. With the channel's bottom at 95, its height 90
    // and the value 20 of 100, the offset is 18 and the thumb spans 72 to 82, centred on 77.
    m_rectThumb.bottom = m_rectChannel.bottom + nLength / 2 - nOffset;
    m_rectThumb.top = m_rectThumb.bottom - nLength;
}

// ---- mouse and keys

BOOL CZaraRibbonSlider::OnAutoRepeat()
{
    if (IsDisabled())
        return FALSE;
    // Only a held zoom button steps; the thumb and the channel do not repeat.
    if (m_nPressed != kZoomIn && m_nPressed != kZoomOut)
        return TRUE;
    // The page size is widened before the minus sign is applied, so that negating it cannot
    // overflow. SetPos then clamps the result to the range.
    SetPos(Stepped(m_nPos, m_nPressed == kZoomIn ? (long long)m_nPageSize : -(long long)m_nPageSize), TRUE);
    NotifyCommand();
    return TRUE;
}

void CZaraRibbonSlider::OnLButtonDown(CPoint point)
{
    CZaraAliveCheck alive(Lifeline());
    CZaraBaseRibbonElement::OnLButtonDown(point);
    if (alive.IsGone() || IsDisabled())
        return;  // gone: another element's closed popup took the frame
    // Read only after the base class has handled the press and the slider is known to exist still.
    m_nPressed = HitTestPart(point);
    m_bPressHeld = TRUE;
    Redraw();
}

void CZaraRibbonSlider::OnLButtonUp(CPoint point)
{
    // The flag is cleared before any of the tests, so a release that does nothing still ends the
    // press.
    const BOOL bPressHeld = m_bPressHeld;
    m_bPressHeld = FALSE;
    // A release over another part than the pressed one changes nothing here; a thumb drag has
    // already set its value in OnMouseMove.
    if (!bPressHeld || m_nPressed != m_nHighlighted || IsDisabled())
        return;
    int nPos;
    if (m_nPressed == kZoomIn)
        nPos = Stepped(m_nPos, m_nPageSize);
    else if (m_nPressed == kZoomOut)
        nPos = Stepped(m_nPos, -(long long)m_nPageSize);
    else
        nPos = GetPosFromPoint(point);
    SetPos(nPos, TRUE);
    NotifyCommand();
}

void CZaraRibbonSlider::OnMouseMove(CPoint point)
{
    if (IsDisabled())
        return;
    CZaraBaseRibbonElement::OnMouseMove(point);
    const int nHighlighted = HitTestPart(point);
    if (nHighlighted != m_nHighlighted) {
        m_nHighlighted = nHighlighted;
        Redraw();
    }
    // Both tests are needed: m_nPressed keeps its part after the release, so on its own it would
    // let the thumb follow the mouse with no button down.
    if (m_bIsPressed && m_nPressed == kThumb) {
        const int nPos = GetPosFromPoint(point);
        if (nPos != m_nPos) {
            SetPos(nPos, TRUE);
            NotifyCommand();
        }
    }
}

BOOL CZaraRibbonSlider::OnProcessKey(UINT nChar)
{
    const BOOL bVert = IsVertical();
    // The vertical slider grows upwards: its keys run the other way.
    const int nDir = bVert ? -1 : 1;
    int nPos = m_nPos;
    switch (nChar) {
    case VK_LEFT:
    case VK_RIGHT:
        // Arrow keys across the slider's direction are returned as unhandled, so the caller can
        // use them for something else.
        if (bVert)
            return FALSE;
        nPos = Stepped(nPos, nChar == VK_LEFT ? -1 : 1);
        break;
    case VK_UP:
    case VK_DOWN:
        if (!bVert)
            return FALSE;
        nPos = Stepped(nPos, nChar == VK_UP ? 1 : -1);
        break;
    case VK_HOME: nPos = bVert ? m_nMax : m_nMin; break;
    case VK_END: nPos = bVert ? m_nMin : m_nMax; break;
    case VK_ADD:
    case VK_NEXT:
        // The plus and minus keys stand for the zoom buttons and are refused when there are none;
        // the page keys work either way. With a page of 10, Page Down takes a horizontal slider
        // from 50 to 60 and a vertical one from 50 to 40.
        if (nChar == VK_ADD && !m_bZoomButtons)
            return FALSE;
        nPos = Stepped(nPos, (long long)nDir * m_nPageSize);
        break;
    case VK_SUBTRACT:
    case VK_PRIOR:
        if (nChar == VK_SUBTRACT && !m_bZoomButtons)
            return FALSE;
        nPos = Stepped(nPos, -(long long)nDir * m_nPageSize);
        break;
    default: return FALSE;
    }
    // The key counts as handled even when the value is already at its end and ChangePos does
    // nothing.
    ChangePos(nPos);
    return TRUE;
}

// ---- drawing

void CZaraRibbonSlider::OnDraw(CDC* pDC)
{
    if (pDC == nullptr || m_rect.IsRectEmpty())
        return;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    const BOOL bDisabled = IsDisabled();
    if (m_bZoomButtons) {
        pLook->OnDrawRibbonSliderZoom(pDC, this, m_rectZoomOut, TRUE, m_bIsHighlighted && m_nHighlighted == kZoomOut,
                                      m_bIsPressed && m_nPressed == kZoomOut, bDisabled);
        pLook->OnDrawRibbonSliderZoom(pDC, this, m_rectZoomIn, FALSE, m_bIsHighlighted && m_nHighlighted == kZoomIn,
                                      m_bIsPressed && m_nPressed == kZoomIn, bDisabled);
    }
    pLook->OnDrawRibbonSliderChannel(pDC, this, ChannelLine(m_rectChannel, IsVertical()));
    // The thumb also lights up while the mouse is over the channel, and stays lit while the slider
    // has the focus.
    const BOOL bHot = (m_bIsHighlighted && (m_nHighlighted == kThumb || m_nHighlighted == kChannel)) || IsFocused();
    pLook->OnDrawRibbonSliderThumb(pDC, this, m_rectThumb, bHot, m_bIsPressed && m_nPressed == kThumb, bDisabled);
    // The label rectangle is filled only for a vertical slider with a text, so a horizontal one
    // draws none.
    if (!m_rectLabel.IsRectEmpty() && !m_strText.IsEmpty())
        DoDrawText(pDC, m_strText, m_rectLabel, DT_CENTER | DT_SINGLELINE);
}

void CZaraRibbonSlider::OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL /*bIsSelected*/,
                                     BOOL /*bHighlighted*/)
{
    const BOOL bDisabled = m_bIsDisabled;
    // Cleared while the list row is drawn and restored at the end, so a disabled slider is listed
    // like the others.
    m_bIsDisabled = FALSE;
    const BOOL bVert = IsVertical();
    // The right end of the row is kept for a small picture of the slider, and the text is cut off
    // before it. A horizontal slider in a row 20 high gets 40 pixels.
    const int nPreview = bVert ? 20 : 2 * rect.Height();
    CRect rectText(rect.left + nTextOffset, rect.top, rect.right - nPreview, rect.bottom);
    rectText.DeflateRect(3, 0);
    pDC->DrawText(strText, rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);

    CRect rectPreview = rect;
    rectPreview.left = rect.right - nPreview;
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    pLook->OnDrawRibbonSliderChannel(pDC, this, ChannelLine(rectPreview, bVert));
    CRect rectThumb = rectPreview;
    if (bVert) {
        const int y = rectPreview.CenterPoint().y;
        rectThumb.top = y - 2;
        rectThumb.bottom = (y + rectPreview.bottom - 2) / 2 + 3;
        rectThumb.DeflateRect(1, 0);
    } else {
        const int x = rectPreview.CenterPoint().x;
        // The sample thumb starts just before the middle of the preview: with a preview from 160
        // to 200 it spans 178 to 191.
        rectThumb.left = x - 2;
        rectThumb.right = (x + rectPreview.right - 2) / 2 + 2;
        rectThumb.DeflateRect(0, 1);
    }
    pLook->OnDrawRibbonSliderThumb(pDC, this, rectThumb, FALSE, FALSE, FALSE);
    m_bIsDisabled = bDisabled;
}

// ---- copies and accessibility

void CZaraRibbonSlider::CopyFrom(const CZaraBaseRibbonElement& src)
{
    CZaraBaseRibbonElement::CopyBaseFrom(src);
    auto* pSrc = DYNAMIC_DOWNCAST(CZaraRibbonSlider, const_cast<CZaraBaseRibbonElement*>(&src));
    if (pSrc == nullptr)
        return;
    m_nMin = pSrc->m_nMin;
    m_nMax = pSrc->m_nMax;
    // Assigned directly rather than through SetPos, so copying neither redraws nor passes the
    // value on to other sliders. The rectangles are not taken over; the copy gets its own at its
    // next layout.
    m_nPos = pSrc->m_nPos;
    m_bZoomButtons = pSrc->m_bZoomButtons;
    m_nWidth = pSrc->m_nWidth;
    m_dwStyle = pSrc->m_dwStyle;
}

BOOL CZaraRibbonSlider::FillAccessibleData(CWnd* pParent, CZaraAccessibilityData& data)
{
    // The base class fills the common data first; if it refuses, the role and value are not added.
    if (!CZaraBaseRibbonElement::FillAccessibleData(pParent, data))
        return FALSE;
    zara::ribbon::FillValueData(data, ROLE_SYSTEM_SLIDER, m_nPos);
    return TRUE;
}
