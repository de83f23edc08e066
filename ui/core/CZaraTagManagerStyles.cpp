// Tag text of the looks' composite values: image strips and tooltip
// parameters.

#include "CZaraTagManager.h"

#include "CZaraToolBarImages.h"
#include "CZaraToolTipParams.h"
#include "ZaraTagNames.h"

// When ExcludeTag finds nothing to hand over, images is left untouched, so the caller keeps the
// strip it had. ReadToolTipParams treats its params the same way.
BOOL CZaraTagManager::ReadToolBarImages(LPCWSTR lpszTag, CZaraToolBarImages& images,
                                        LPCWSTR lpszResID)
{
    CString str;
    if (!ExcludeTag(lpszTag, str))
        return FALSE;
    return ParseToolBarImages(str, images, lpszResID);
}

BOOL CZaraTagManager::ReadToolTipParams(LPCWSTR lpszTag, CZaraToolTipParams& params)
{
    CString str;
    if (!ExcludeTag(lpszTag, str))
        return FALSE;
    return ParseToolTipParams(str, params);
}

BOOL CZaraTagManager::ParseToolBarImages(const CString& strValue, CZaraToolBarImages& images,
                                         LPCWSTR lpszResID)
{
    CZaraTagManager tm(strValue);

    // Read ahead of Clear, which puts a scaled strip back to its unscaled size. The size in force
    // on entry is the fallback for text that gives none.
    const CSize sizeOld = images.GetImageSize();
    images.Clear();
    // Clear does not reset the key colour, so one from an earlier text would apply to the new
    // strip. (COLORREF)-1 stands for no key colour.
    if (images.GetTransparentColor() != (COLORREF)-1) {
        images.SetTransparentColor((COLORREF)-1);
        images.CreateStateImage(0);
        images.CreateStateImage(1);
    }

    // Each variable holds its fallback before the Read call: the old size here, TRUE for the two
    // flags below.
    CSize size = sizeOld;
    tm.ReadSize(zara::tags::kSize, size);
    BOOL bPreMultiplyCheck = TRUE;
    tm.ReadBool(zara::tags::kPreMultiplyCheck, bPreMultiplyCheck);
    BOOL bMapTo3D = TRUE;
    tm.ReadBool(zara::tags::kMapTo3D, bMapTo3D);
    images.m_bAutoCheckPremlt = bPreMultiplyCheck;
    images.m_bMapTo3DColors = bMapTo3D;

    // A negative size from the text is no image size.
    const bool bSized = size.cx > 0 && size.cy > 0;
    // The size has to be in place before the load, because the image count is the bitmap width
    // divided by the image width.
    if (bSized)
        images.SetImageSize(size);

    if (lpszResID != NULL)
        images.LoadFromResource(lpszResID, NULL, FALSE);

    // Without a size the whole bitmap is one image of its own size.
    if (!bSized)
        images.UpdateSvgImages(FALSE);

    COLORREF clrTransparent = 0xFF000000;
    const BOOL bTransparent = tm.ReadColor(zara::tags::kTransparent, clrTransparent);
    // Runs after the load, so the state images are made from the new bitmap. SetTransparentColor
    // drops the old ones.
    if (bTransparent && clrTransparent != images.GetTransparentColor()) {
        images.SetTransparentColor(clrTransparent);
        images.CreateStateImage(0);
        images.CreateStateImage(1);
    }

    // Recolouring needs both colours; with either one at -1 the strip keeps its own.
    if (s_clrBase != (COLORREF)-1 && s_clrTarget != (COLORREF)-1)
        images.AdjustColors(s_clrBase, s_clrTarget, TRUE);

    // LoadFromResource does not mirror a strip it loads with bAdd FALSE, so the whole strip is
    // turned here. Strips with a key colour in the text, or of another depth than 32 bits, stay as
    // they are.
    if (CZaraToolBarImages::IsMirrorMode() && images.GetImageWell() != NULL && !bTransparent &&
        images.GetBitsPerPixel() == 32)
        images.MirrorAll();
    return TRUE;
}

BOOL CZaraTagManager::ParseToolTipParams(const CString& strValue, CZaraToolTipParams& params)
{
    // The text is read into a fresh record that replaces params whole at the end. A value the text
    // omits therefore ends up at its default, not at what params held before.
    CZaraToolTipParams record;
    CZaraTagManager tm(strValue);
    tm.ReadBool(zara::tags::kBalloon, record.m_bBallonTooltip);
    tm.ReadBool(zara::tags::kDrawIcon, record.m_bDrawIcon);
    tm.ReadBool(zara::tags::kDrawDescription, record.m_bDrawDescription);
    // The description is laid out from the tip's edge to this width: one
    // past any screen leaves the default.
    int nMaxDescrWidth = record.m_nMaxDescrWidth;
    // The width goes through a local so that a rejected number never reaches the record: 400 is
    // stored, while -1 or 40000 leaves the default.
    if (tm.ReadInt(zara::tags::kMaxDescWidth, nMaxDescrWidth) && nMaxDescrWidth >= 0 && nMaxDescrWidth <= 0x7FFF)
        record.m_nMaxDescrWidth = nMaxDescrWidth;
    tm.ReadBool(zara::tags::kRoundedCorners, record.m_bRoundedCorners);
    tm.ReadBool(zara::tags::kBoldLabel, record.m_bBoldLabel);
    tm.ReadColor(zara::tags::kColorFill, record.m_clrFill);
    tm.ReadColor(zara::tags::kColorFillGradient, record.m_clrFillGradient);
    tm.ReadInt(zara::tags::kGradientAngle, record.m_nGradientAngle);
    tm.ReadColor(zara::tags::kColorText, record.m_clrText);
    tm.ReadColor(zara::tags::kColorBorder, record.m_clrBorder);
    tm.ReadBool(zara::tags::kDrawSeparator, record.m_bDrawSeparator);
    params = record;
    return TRUE;
}
