/*
 * Lays minute hands over hour faces in an off-screen strip, turns the strip into the image list
 * m_Icons and draws single icons from it. GetIconSize and both DrawIcon overloads call Initialize
 * first, so callers need no set-up step. Composing and drawing must agree on the icon order: hour
 * times StepsPerHour plus the five-minute step.
 */
#include "CZaraPlannerClockIcons.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalUtils.h"
#include "CZaraLocalResource.h"
#include "CZaraToolBarImages.h"
#include "ZaraPlannerResource.h"

#include <commctrl.h>

IMPLEMENT_DYNCREATE(CZaraPlannerClockIcons, CObject)

namespace {

const int kFaceCount = 48;
const int kHandCount = 24;
const COLORREF kTransparent = RGB(255, 255, 255);

}  // namespace

BOOL CZaraPlannerClockIcons::Initialize()
{
    // After the first success nothing is rebuilt, so m_bScaleWithDPI has to be set before the
    // icons are first used.
    if (m_bInitialized)
        return TRUE;

    CBitmap bmpFaces;
    CBitmap bmpHands;
    {
        CZaraLocalResource localRes;
        if (!bmpFaces.LoadBitmap(IDB_ZARA_PLANNER_CLOCK_HOURS) || !bmpHands.LoadBitmap(IDB_ZARA_PLANNER_CLOCK_MINUTES))
            return FALSE;
    }
    BITMAP bm = {};
    bmpFaces.GetBitmap(&bm);
    // The icon width comes from the face strip alone; the hands are cut to the same size.
    const int cx = bm.bmWidth / kFaceCount;
    const int cy = bm.bmHeight;
    CImageList faces;
    CImageList hands;
    if (cx <= 0 || !faces.Create(cx, cy, ILC_COLOR, kFaceCount, 0) || faces.Add(&bmpFaces, (CBitmap*)nullptr) < 0 ||
        !hands.Create(cx, cy, ILC_COLOR, kHandCount, 0) || hands.Add(&bmpHands, (CBitmap*)nullptr) < 0)
        return FALSE;

    // Each icon: the face of its hour (the half-hour face from 25 minutes
    // past) with the minute hand over it, dark on light before noon and
    // light on dark from noon.
    CBitmap bmpStrip;
    {
        CWindowDC dcScreen(nullptr);
        CDC dcMem;
        if (!dcMem.CreateCompatibleDC(&dcScreen) || !bmpStrip.CreateCompatibleBitmap(&dcScreen, cx * IconCount, cy))
            return FALSE;
        CBitmap* pOld = dcMem.SelectObject(&bmpStrip);
        for (int h = 0; h < HourCount; h++) {
            const BOOL bAfternoon = h > 11;
            for (int s = 0; s < StepsPerHour; s++) {
                const CPoint pt((h * StepsPerHour + s) * cx, 0);
                // For 14:35, h is 14 and s is 7: the icon goes to slot 175, using face 29 and hand
                // 19 (12 + 7, from the second dozen).
                faces.Draw(&dcMem, h * 2 + (s > 4 ? 1 : 0), pt, ILD_IMAGE);
                IMAGELISTDRAWPARAMS params = {};
                params.i = (bAfternoon ? StepsPerHour : 0) + s;
                params.hdcDst = dcMem.GetSafeHdc();
                params.x = pt.x;
                params.y = pt.y;
                params.rgbBk = CLR_DEFAULT;
                params.rgbFg = CLR_DEFAULT;
                params.fStyle = ILD_IMAGE | ILD_ROP;
                // SRCAND lets white hand pixels leave the face as it is, SRCPAINT does the same
                // for black ones.
                params.dwRop = bAfternoon ? SRCPAINT : SRCAND;
                hands.DrawIndirect(&params);
            }
        }
        // The strip must leave the DC before it is added to an image list.
        dcMem.SelectObject(pOld);
    }

    CSize sizeIcon(cx, cy);
    const double dScale = g_globalData.m_bScaling ? g_globalData.m_dblScale : 1.0;
    if (m_bScaleWithDPI && dScale != 1.0) {
        CZaraToolBarImages images;
        images.SetTransparentColor(kTransparent);
        images.SetImageSize(sizeIcon);
        images.AddImage(static_cast<HBITMAP>(bmpStrip.GetSafeHandle()), TRUE);
        if (images.GetBitsPerPixel() < 32)
            images.ConvertTo32Bit(kTransparent);
        const CSize sizeScaled = g_globalUtils.ScaleToolBarImages(images);
        // sizeIcon changes only when the scaled list was filled; otherwise it still fits the
        // unscaled strip used below.
        if (images.FillImageList(&m_Icons))
            sizeIcon = sizeScaled;
    }
    if (m_Icons.GetSafeHandle() == nullptr) {
        if (!m_Icons.Create(sizeIcon.cx, sizeIcon.cy, ILC_COLOR24 | ILC_MASK, IconCount, 0))
            return FALSE;
        m_Icons.Add(&bmpStrip, kTransparent);
    }
    m_nIconWidth = sizeIcon.cx;
    m_nIconHeight = sizeIcon.cy;
    m_bInitialized = TRUE;
    return TRUE;
}

CSize CZaraPlannerClockIcons::GetIconSize()
{
    // Gives the size after scaling, or (0, 0) while the icons could not be made.
    Initialize();
    return CSize(m_nIconWidth, m_nIconHeight);
}

void CZaraPlannerClockIcons::DrawIcon(CDC* pDC, const CPoint& point, int nHour, int nMinute)
{
    Initialize();
    // In 64 bits: a far-off hour must not wrap round onto one of the icons.
    const long long nIndex = static_cast<long long>(nHour) * StepsPerHour + nMinute / 5;
    if (pDC == nullptr || nIndex < 0 || nIndex >= m_Icons.GetImageCount())
        return;
    m_Icons.Draw(pDC, static_cast<int>(nIndex), point, ILD_NORMAL);
}

void CZaraPlannerClockIcons::DrawIcon(CDC* pDC, const CPoint& point, const COleDateTime& time)
{
    Initialize();
    // Stops here without a list, since the other overload asks m_Icons for its image count.
    if (m_Icons.GetSafeHandle() == nullptr || pDC == nullptr || pDC->GetSafeHdc() == nullptr)
        return;
    DrawIcon(pDC, point, time.GetHour(), time.GetMinute());
}
