/*
 * Runs and draws a scroll bar that has no window of its own and lives inside a visual object or a
 * container. SetRect splits the bar into two buttons and a track, and RecalcThumb places the thumb
 * from the content length and position. Clicks, drags and steps all end in ScrollTo, which clamps
 * the position, moves the thumb and tells the owner how far it went. Painting goes through the
 * visual manager if that style is set and works, and otherwise through the colour theme. The
 * orientation must be set before SetRect, since the split depends on it.
 */
#include "CZaraVisualScrollBar.h"

#include <algorithm>

#include "CZaraBaseVisualObject.h"
#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraGraphicsManager.h"
#include "CZaraImage.h"
#include "CZaraPointsArray.h"
#include "CZaraPolygonGeometry.h"
#include "CZaraRoundedRect.h"
#include "CZaraScrollBar.h"
#include "CZaraVisualContainer.h"
#include "CZaraVisualManager.h"

namespace {

// Shortest thumb before DPI scaling, so that long content still leaves something to grab.
const double kMinThumb = 7.0;

CZaraColor ColorOf(COLORREF clr) { return CZaraColor(clr, 1.0); }

// An empty rectangle holds no point, so parts that are not laid out are never hit.
BOOL Contains(const CZaraRect& rect, const CZaraPoint& pt) { return !rect.IsRectEmpty() && rect.PtInRect(pt); }

}  // namespace

CZaraVisualScrollBar::CZaraVisualScrollBar()
    : m_bIsHorizontal(TRUE),
      m_pOwner(NULL),
      m_pOwnerContainer(NULL),
      m_bIsDragging(FALSE),
      m_bIsFirstButtonPressed(FALSE),
      m_bIsSecondButtonPressed(FALSE),
      m_bIsThumbHighlighted(FALSE),
      m_bIsFirstButtonHighlighted(FALSE),
      m_bIsSecondButtonHighlighted(FALSE),
      m_dblTotal(0.0),
      m_dblPos(0.0),
      m_dblStep(0.0),
      m_hBitmapCache(NULL),
      m_nStyle(STYLE_FLAT)
{
    // Reset also deletes the cached bitmap, so the handle must already be NULL here, as the
    // initialiser list makes it.
    Reset();
}

CZaraVisualScrollBar::~CZaraVisualScrollBar() { DeleteCachedBitmap(); }

void CZaraVisualScrollBar::DeleteCachedBitmap()
{
    if (m_hBitmapCache != NULL) {
        ::DeleteObject(m_hBitmapCache);
        // NULL makes the next visual manager draw create a new bitmap, and keeps a second call
        // from deleting the same handle twice.
        m_hBitmapCache = NULL;
    }
}

// Clears the layout, the mouse state and the scroll range. Owner, orientation, step and style
// stay, but the total and position must be set again before the bar can scroll.
void CZaraVisualScrollBar::Reset()
{
    m_rect.SetRectEmpty();
    m_rectTrack.SetRectEmpty();
    m_rectThumb.SetRectEmpty();
    m_rectFirstButton.SetRectEmpty();
    m_rectSecondButton.SetRectEmpty();
    m_bIsDragging = m_bIsFirstButtonPressed = m_bIsSecondButtonPressed = FALSE;
    m_bIsThumbHighlighted = m_bIsFirstButtonHighlighted = m_bIsSecondButtonHighlighted = FALSE;
    m_dblTotal = m_dblPos = 0.0;
    DeleteCachedBitmap();
}

void CZaraVisualScrollBar::SetRect(const CZaraRect& rect)
{
    if (rect.IsRectEmpty()) {
        Reset();
        return;
    }
    // The cached bitmap has the old bar's size, so it cannot serve the new rectangle.
    DeleteCachedBitmap();

    // Each edge moves in by half a unit, so that an outline one unit wide stays inside the given
    // rectangle. A horizontal bar of 200 by 17 becomes 0.5..199.5 by 0.5..16.5. Its buttons are
    // then 16 long, and the track runs from 16.5 to 183.5, a length of 167.
    CZaraRect r(rect.left + 0.5, rect.top + 0.5, rect.right - 0.5, rect.bottom - 0.5);
    m_rect = m_rectFirstButton = m_rectSecondButton = m_rectTrack = r;
    if (m_bIsHorizontal) {
        const double dblThick = r.Height();
        m_rectFirstButton.right = r.left + dblThick;
        m_rectSecondButton.left = r.right - dblThick;
        m_rectTrack.left = m_rectFirstButton.right;
        m_rectTrack.right = m_rectSecondButton.left;
    } else {
        const double dblThick = r.Width();
        m_rectFirstButton.bottom = r.top + dblThick;
        m_rectSecondButton.top = r.bottom - dblThick;
        m_rectTrack.top = m_rectFirstButton.bottom;
        m_rectTrack.bottom = m_rectSecondButton.top;
    }
    RecalcThumb();
}

// Also used as the length of a page: ClampPos and the track click take the visible part of the
// content to be as long as the track.
double CZaraVisualScrollBar::TrackLength() const
{
    return m_bIsHorizontal ? m_rectTrack.Width() : m_rectTrack.Height();
}

// Maps content units to track units. With a track of 167 from 16.5 and a total of 668, one content
// unit takes 0.25, so the thumb is 41.75 long. Position 100 puts it at 41.5..83.25, and the last
// position, 501, ends it exactly at 183.5.
void CZaraVisualScrollBar::RecalcThumb()
{
    if (m_rect.IsRectEmpty()) {
        Reset();
        return;
    }
    m_rectThumb = m_rectTrack;
    const double D = TrackLength();
    // With no content the thumb fills the track.
    const double ppu = m_dblTotal > 0.0 ? D / m_dblTotal : 1.0;
    const double dblLength = std::max(DpiScaleDouble(kMinThumb), D * ppu);

    // References into m_rectThumb, so the assignments below move the thumb itself and one piece of
    // code serves both directions.
    double& start = m_bIsHorizontal ? m_rectThumb.left : m_rectThumb.top;
    double& end = m_bIsHorizontal ? m_rectThumb.right : m_rectThumb.bottom;
    const double dblTrackStart = m_bIsHorizontal ? m_rectTrack.left : m_rectTrack.top;
    const double dblTrackEnd = m_bIsHorizontal ? m_rectTrack.right : m_rectTrack.bottom;
    start = dblTrackStart + ppu * m_dblPos;
    end = start + dblLength;
    // The minimum length can push the thumb past the end. With a total of 16700 the length of 1.67
    // is raised to 7 at a DPI scale of 1; position 16533 would give 181.83..188.83, and the thumb
    // is moved back to 176.5..183.5.
    if (end > dblTrackEnd) {
        end = dblTrackEnd;
        start = dblTrackEnd - dblLength;
    }
}

// Content shorter than the page cannot scroll: the position stays at 0
// instead of going negative.
double CZaraVisualScrollBar::ClampPos(double dblPos) const
{
    // A total of 668 on a track of 167 gives 501 as the furthest position.
    const double dblMax = std::max(0.0, m_dblTotal - TrackLength());
    return std::min(std::max(dblPos, 0.0), dblMax);
}

// The position and thumb are already new when the owner is called, so it can read them from the
// bar. The distance is measured after clamping: from 490, a step of 50 with a limit of 501 reports
// 11. At either end it may be 0, and the call is still made.
void CZaraVisualScrollBar::ScrollTo(double dblPos)
{
    const double dblOld = m_dblPos;
    m_dblPos = ClampPos(dblPos);
    RecalcThumb();
    const double dblDelta = m_dblPos - dblOld;
    if (m_pOwner != NULL)
        m_pOwner->OnScroll(this, dblDelta);
    else if (m_pOwnerContainer != NULL)
        m_pOwnerContainer->OnScroll(this, dblDelta);
}

// NULL stands for the whole bar. The owner object is preferred to the container, and its result is
// passed back; with nothing to redraw, or nobody to ask, the answer is TRUE.
BOOL CZaraVisualScrollBar::RedrawRect(const CZaraRect* pRect)
{
    if (pRect == NULL) {
        if (m_rect.IsRectEmpty())
            return TRUE;
        pRect = &m_rect;
    }
    if (m_pOwner != NULL)
        return m_pOwner->RedrawRect(*pRect);
    if (m_pOwnerContainer != NULL)
        return m_pOwnerContainer->RedrawRect(*pRect);
    return TRUE;
}

// TRUE means the press was used. A bar without content or layout refuses it, which also keeps the
// divisions by the total in the later steps away from zero.
BOOL CZaraVisualScrollBar::OnMouseDown(const CZaraPoint& pt)
{
    if (m_dblTotal <= 0.0 || m_rect.IsRectEmpty())
        return FALSE;

    // The thumb is tested before the track because it lies on top of it; the other way round, a
    // press on the thumb would page instead of drag.
    if (Contains(m_rectThumb, pt)) {
        m_bIsDragging = TRUE;
        m_ptDrag = pt;
    } else if (Contains(m_rectFirstButton, pt) || Contains(m_rectSecondButton, pt)) {
        const BOOL bFirst = Contains(m_rectFirstButton, pt);
        // The first step is made at once. Only then is the button registered with the owner for
        // click and hold, under an ID that tells the two buttons apart.
        ScrollStep(!bFirst);
        const CZaraRect& rectButton = bFirst ? m_rectFirstButton : m_rectSecondButton;
        const UINT nID = bFirst ? ID_FIRST_BUTTON : ID_SECOND_BUTTON;
        if (m_pOwner != NULL)
            m_pOwner->SetClickAndHoldEvent(rectButton, nID);
        else if (m_pOwnerContainer != NULL)
            m_pOwnerContainer->SetClickAndHoldEvent(rectButton, nID);
        (bFirst ? m_bIsFirstButtonPressed : m_bIsSecondButtonPressed) = TRUE;
    } else if (Contains(m_rectTrack, pt)) {
        // The thumb has been ruled out above, so the point is on one side of it and comparing with
        // the thumb's start is enough.
        const BOOL bBefore = Along(pt) < (m_bIsHorizontal ? m_rectThumb.left : m_rectThumb.top);
        const double D = TrackLength();
        // Moves by one page, and ScrollTo cuts the move short at either end.
        ScrollTo(m_dblPos + (bBefore ? -D : D));
        return TRUE;
    } else {
        return FALSE;
    }
    RedrawRect();
    return TRUE;
}

BOOL CZaraVisualScrollBar::OnMouseMove(const CZaraPoint& pt)
{
    if (m_rect.IsRectEmpty())
        return FALSE;
    // The flag is held by reference, so setting it in the loop changes the bar's own member.
    struct Part {
        BOOL& hot;
        const CZaraRect& rect;
    };
    Part parts[] = {
        {m_bIsThumbHighlighted, m_rectThumb},
        {m_bIsFirstButtonHighlighted, m_rectFirstButton},
        {m_bIsSecondButtonHighlighted, m_rectSecondButton},
    };
    for (Part& part : parts) {
        const BOOL bHot = Contains(part.rect, pt);
        // Only a change of state causes a redraw; moving about inside one part costs nothing. TRUE
        // tells the caller that a highlight changed.
        if (bHot != part.hot) {
            part.hot = bHot;
            RedrawRect(&part.rect);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CZaraVisualScrollBar::OnDragThumb(const CZaraPoint& pt)
{
    if (!m_bIsDragging || m_dblTotal <= 0.0)
        return FALSE;
    // Turns pointer travel back into content units. With a track of 167 and a total of 668 the
    // ratio is 0.25, so dragging by 10 scrolls by 40.
    const double ppu = TrackLength() / m_dblTotal;
    const double dblDelta = Along(pt) - Along(m_ptDrag);
    // Each move is measured from the previous one, so the reference point has to follow the
    // pointer; otherwise earlier travel would be counted again.
    m_ptDrag = pt;
    // A track of no length gives a ratio of 0, and the position is kept instead of dividing by it.
    ScrollTo(ppu != 0.0 ? m_dblPos + dblDelta / ppu : m_dblPos);
    return TRUE;
}

// Carries out a whole drag in one call, for a gesture that brings both its ends. A start on the
// bar but off the thumb returns TRUE without scrolling, so the gesture still counts as taken by
// the bar.
BOOL CZaraVisualScrollBar::DragThumb(const CZaraPoint& ptFrom, const CZaraPoint& ptTo)
{
    if (!Contains(m_rect, ptFrom))
        return FALSE;
    if (!Contains(m_rectThumb, ptFrom))
        return TRUE;
    // OnDragThumb refuses to work unless a drag is on, so the flag is raised just for this call.
    m_bIsDragging = TRUE;
    m_ptDrag = ptFrom;
    OnDragThumb(ptTo);
    m_bIsDragging = FALSE;
    return TRUE;
}

void CZaraVisualScrollBar::ScrollStep(BOOL bForward)
{
    if (m_dblTotal <= 0.0)
        return;
    const double dblButton = m_bIsHorizontal ? m_rectFirstButton.Width() : m_rectFirstButton.Height();
    // A step set from outside wins, and 0 means none was set. The computed one scales the button's
    // length by the ratio of track to total: 16 * 167 / 668 = 4.
    const double dblStep = m_dblStep != 0.0 ? m_dblStep : dblButton * TrackLength() / m_dblTotal;
    ScrollTo(m_dblPos + (bForward ? dblStep : -dblStep));
}

// Ends a drag or press without undoing it: the position reached so far stays.
void CZaraVisualScrollBar::OnCancelMode()
{
    m_bIsDragging = m_bIsFirstButtonPressed = m_bIsSecondButtonPressed = FALSE;
    m_bIsThumbHighlighted = m_bIsFirstButtonHighlighted = m_bIsSecondButtonHighlighted = FALSE;
    RedrawRect();
}

// Only highlights are dropped; a drag or a pressed button goes on. Once RedrawRect returns FALSE,
// the method leaves without touching the bar again.
void CZaraVisualScrollBar::OnMouseLeave()
{
    if (m_bIsThumbHighlighted) {
        m_bIsThumbHighlighted = FALSE;
        if (!RedrawRect())
            return;
    }
    if (m_bIsFirstButtonHighlighted) {
        m_bIsFirstButtonHighlighted = FALSE;
        if (!RedrawRect(&m_rectFirstButton))
            return;
    }
    if (m_bIsSecondButtonHighlighted) {
        m_bIsSecondButtonHighlighted = FALSE;
        RedrawRect(&m_rectSecondButton);
    }
}

// SetStyle copies the global bar colours into the theme, so under this style they have to be
// copied again after a change. Other styles take nothing from there.
void CZaraVisualScrollBar::OnChangeVisualManager()
{
    if (m_nStyle == STYLE_VISUAL_MANAGER)
        SetStyle(STYLE_VISUAL_MANAGER);
}

void CZaraVisualScrollBar::SetStyle(int nStyle)
{
    m_nStyle = nStyle;
    if (nStyle == STYLE_VISUAL_MANAGER) {
        CZaraColor face = ColorOf(g_globalData.m_clrBarFace);
        // The track is shifted away from the bar face, darker if that is light and lighter if it
        // is dark, because the thumb and buttons use the plain face and would not stand out from
        // it.
        if (CZaraDrawManager::IsLightColor(g_globalData.m_clrBarFace))
            face.MakeDarker(0.1);
        else
            face.MakeLighter(0.1);
        // These brushes are used when DrawWithVisualManager cannot draw and OnDraw falls back on
        // the theme.
        m_colorTheme.m_brFill = CZaraBrush(face);
        m_colorTheme.m_brFillOutline = CZaraBrush(ColorOf(g_globalData.m_clrBarShadow));
        m_colorTheme.m_brNormal = CZaraBrush(ColorOf(g_globalData.m_clrBarFace));
        m_colorTheme.m_brPressed = CZaraBrush(ColorOf(g_globalData.m_clrBarShadow));
        m_colorTheme.m_brHighlighted = CZaraBrush(face);
    }
    RedrawRect();
}

void CZaraVisualScrollBar::OnDraw(CZaraGraphicsManager* pGM)
{
    if (pGM == NULL || m_rect.IsRectEmpty())
        return;
    if (m_nStyle == STYLE_VISUAL_MANAGER && DrawWithVisualManager(pGM))
        return;
    DrawWithTheme(pGM);
}

// Lets the visual manager paint the bar with GDI into a memory bitmap and then draws that bitmap
// through the graphics manager. FALSE means that nothing reached pGM, so the caller can still
// paint the bar in another way.
BOOL CZaraVisualScrollBar::DrawWithVisualManager(CZaraGraphicsManager* pGM)
{
    // Every system we run on blends alpha images; only a palette screen cannot.
    if (g_globalData.m_nBitsPerPixel < 16)
        return FALSE;

    const CRect rectBar(m_rect.ToRect());
    const CPoint ptOrigin = rectBar.TopLeft();
    // The bitmap starts at 0,0 while the parts are in the owner's coordinates, so each is moved by
    // the bar's corner: with the bar at 300,20, a part at 316,20 is painted at 16,0.
    auto local = [&](const CZaraRect& r) {
        CRect rc(r.ToRect());
        rc.OffsetRect(-ptOrigin);
        return rc;
    };

    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(NULL))
        return FALSE;
    // Kept between draws. SetRect drops it, so a bitmap found here has the size of the present
    // bar.
    if (m_hBitmapCache == NULL)
        m_hBitmapCache = CZaraDrawManager::CreateBitmap32(rectBar.Size());
    if (m_hBitmapCache == NULL)
        return FALSE;
    HGDIOBJ hOld = ::SelectObject(dcMem.GetSafeHdc(), m_hBitmapCache);
    if (hOld == NULL)
        return FALSE;

    CZaraVisualManager* pVM = CZaraVisualManager::GetInstance();
    // The drawing calls take a scroll bar, so they get a local one that is never given a window
    // here; the real state goes in through the other arguments.
    CZaraScrollBar bar;
    const BOOL bHorz = m_bIsHorizontal;
    pVM->OnScrollBarFillBackground(&dcMem, &bar, local(m_rect), bHorz, FALSE, FALSE, TRUE, FALSE);
    // A held button looks pressed only while the pointer is over it.
    pVM->OnScrollBarDrawButton(&dcMem, &bar, local(m_rectFirstButton), bHorz, m_bIsFirstButtonHighlighted,
                               m_bIsFirstButtonHighlighted && m_bIsFirstButtonPressed, TRUE, FALSE);
    pVM->OnScrollBarDrawButton(&dcMem, &bar, local(m_rectSecondButton), bHorz, m_bIsSecondButtonHighlighted,
                               m_bIsSecondButtonHighlighted && m_bIsSecondButtonPressed, FALSE, FALSE);
    pVM->OnScrollBarDrawThumb(&dcMem, &bar, local(m_rectThumb), bHorz, m_bIsThumbHighlighted, m_bIsDragging,
                              FALSE);
    ::SelectObject(dcMem.GetSafeHdc(), hOld);

    // GDI lets a bitmap be selected into one device context at a time, which is why the old one
    // was put back before the image is made from it.
    const CZaraImage image(m_hBitmapCache, FALSE);
    const CZaraSize size(rectBar.Width(), rectBar.Height());
    pGM->DrawImage(image, m_rect.TopLeft(), size, 1.0, 1, CZaraRect(CZaraPoint(), size));
    return TRUE;
}

// Derives the gradient brushes from the plain ones, filling only those that are empty. Brushes
// supplied from outside are respected, but a gradient made here stays until it is emptied, even if
// its plain brush changes later.
void CZaraVisualScrollBar::PrepareGradients()
{
    CZaraVisualScrollBarColorTheme& t = m_colorTheme;
    if (t.m_brGradientFill.IsEmpty()) {
        CZaraColor c1 = t.m_brFill.GetColor();
        CZaraColor c2 = c1;
        if (c1.IsDark())
            c2.MakeLighter(0.1);
        else
            c2.MakeDarker(0.1);
        // The two ends trade places for a horizontal bar, so the unshifted colour comes second
        // there and first on a vertical one.
        if (m_bIsHorizontal)
            std::swap(c1, c2);
        t.m_brGradientFill = CZaraBrush(c1, c2, m_bIsHorizontal ? 1 : 2, 1.0);
    }
    if (t.m_brGradientNormal.IsEmpty()) {
        CZaraColor c1 = t.m_brNormal.GetColor();
        CZaraColor c2 = c1;
        c1.MakeDarker(0.1);
        c2.MakePale(0.97);
        t.m_brGradientNormal = CZaraBrush(c1, c2, m_bIsHorizontal ? 18 : 17, 1.0);
    }
    if (t.m_brGradientPressed.IsEmpty()) {
        // Starts from the normal gradient, which therefore has to be built first; the same goes
        // for the highlighted one below.
        t.m_brGradientPressed = t.m_brGradientNormal;
        if (t.m_brGradientPressed.GetColor().IsDark())
            t.m_brGradientPressed.MakeLighter(0.1);
        else
            t.m_brGradientPressed.MakeDarker(0.07);
    }
    if (t.m_brGradientHighlighted.IsEmpty()) {
        t.m_brGradientHighlighted = t.m_brGradientNormal;
        // Smaller shifts than for the pressed brush, 0.07 and 0.05 against 0.1 and 0.07, so
        // hovering shows less strongly than pressing.
        if (t.m_brGradientHighlighted.GetColor().IsDark())
            t.m_brGradientHighlighted.MakeLighter(0.07);
        else
            t.m_brGradientHighlighted.MakeDarker(0.05);
    }
}

// Paints from back to front: track, thumb, then the buttons with their arrows. The visual manager
// style is neither rounded nor gradient here, so its fallback comes out flat.
void CZaraVisualScrollBar::DrawWithTheme(CZaraGraphicsManager* pGM)
{
    const BOOL bRounded = m_nStyle == STYLE_ROUNDED || m_nStyle == STYLE_ROUNDED_GRADIENT;
    const BOOL bGradient = m_nStyle == STYLE_GRADIENT || m_nStyle == STYLE_ROUNDED_GRADIENT;
    if (bGradient)
        PrepareGradients();
    const CZaraVisualScrollBarColorTheme& t = m_colorTheme;

    pGM->FillRectangle(m_rect, bGradient ? t.m_brGradientFill : t.m_brFill);
    pGM->DrawRectangle(m_rect, t.m_brFillOutline, 1.0);

    // Dragging comes before highlighting, as the thumb is usually under the pointer while it is
    // dragged.
    const CZaraBrush& brThumb = m_bIsDragging ? (bGradient ? t.m_brGradientPressed : t.m_brPressed)
                                : m_bIsThumbHighlighted ? (bGradient ? t.m_brGradientHighlighted : t.m_brHighlighted)
                                                        : (bGradient ? t.m_brGradientNormal : t.m_brNormal);
    if (bRounded) {
        // The corner radius is a third of the bar's thinner side. For a thickness of 16 that is
        // about 5.33, and the thumb is drawn inset by about 2.67; m_rectThumb itself keeps its
        // size, so hit testing is not affected.
        const double r = std::min(m_rect.Width(), m_rect.Height()) / 3.0;
        CZaraRect rectThumb = m_rectThumb;
        rectThumb.DeflateRect(CZaraSize(r / 2.0, r / 2.0));
        const CZaraRoundedRect rr(rectThumb, r, r);
        pGM->FillRoundedRectangle(rr, brThumb);
        pGM->DrawRoundedRectangle(rr, t.m_brFillOutline, 1.0);
    } else {
        pGM->FillRectangle(m_rectThumb, brThumb);
        pGM->DrawRectangle(m_rectThumb, t.m_brFillOutline, 1.0);
    }

    for (int i = 0; i < 2; ++i) {
        const BOOL bFirst = i == 0;
        const CZaraRect& rectButton = bFirst ? m_rectFirstButton : m_rectSecondButton;
        const BOOL bHot = bFirst ? m_bIsFirstButtonHighlighted : m_bIsSecondButtonHighlighted;
        // The pressed flag alone is not enough: a button held down while the pointer is elsewhere
        // is drawn as normal.
        const BOOL bPressed = bHot && (bFirst ? m_bIsFirstButtonPressed : m_bIsSecondButtonPressed);
        const CZaraBrush& brButton = bPressed ? (bGradient ? t.m_brGradientPressed : t.m_brPressed)
                                     : bHot   ? (bGradient ? t.m_brGradientHighlighted : t.m_brHighlighted)
                                              : (bGradient ? t.m_brGradientNormal : t.m_brNormal);
        pGM->FillRectangle(rectButton, brButton);
        pGM->DrawRectangle(rectButton, t.m_brFillOutline, 1.0);

        CZaraRect r = rectButton;
        // The larger inset runs along the bar, which makes the arrow narrow in the direction it
        // points: a button of 16 by 16 leaves 6 by 10.
        r.DeflateRect(m_bIsHorizontal ? CZaraSize(5.0, 3.0) : CZaraSize(3.0, 5.0));
        const CZaraPoint c = r.CenterPoint();
        CZaraPointsArray points;
        // Three points make each arrow, with the tip in the middle. The first button's tip is at
        // the left or top edge, the second's at the right or bottom.
        if (m_bIsHorizontal && bFirst) {
            points.Add(CZaraPoint(r.right, r.top));
            points.Add(CZaraPoint(r.left, c.y));
            points.Add(CZaraPoint(r.right, r.bottom));
        } else if (bFirst) {
            points.Add(CZaraPoint(r.left, r.bottom));
            points.Add(CZaraPoint(c.x, r.top));
            points.Add(CZaraPoint(r.right, r.bottom));
        } else if (m_bIsHorizontal) {
            points.Add(CZaraPoint(r.left, r.top));
            points.Add(CZaraPoint(r.right, c.y));
            points.Add(CZaraPoint(r.left, r.bottom));
        } else {
            points.Add(CZaraPoint(r.left, r.top));
            points.Add(CZaraPoint(c.x, r.bottom));
            points.Add(CZaraPoint(r.right, r.top));
        }
        // Under the visual manager colours the pressed brush and the outline brush are the same
        // shadow colour, so an arrow in the outline brush would vanish on a pressed button; the
        // fill brush keeps it visible.
        const CZaraBrush& brArrow = bPressed && !bGradient ? t.m_brFill : t.m_brFillOutline;
        pGM->DrawGeometry(CZaraPolygonGeometry(points, FALSE, FALSE), brArrow, 2.0);
    }
}
