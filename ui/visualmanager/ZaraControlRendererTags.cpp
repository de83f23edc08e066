/*
 * Turns the tag text of a look's style into bitmap renderer parameters, and those into a renderer.
 * The Read functions take one named element out of a tag manager and hand its content to the
 * matching Parse function. ParseControlRenderer builds on ParseControlRendererParams, so both
 * routes pass the same geometry checks.
 */
#include "ZaraControlRendererTags.h"

#include "CZaraControlRenderer.h"
#include "CZaraControlRendererParams.h"
#include "CZaraTagManager.h"
#include "ZaraTagNames.h"

namespace zara {

BOOL ReadControlRendererParams(CZaraTagManager& tm, LPCWSTR lpszTag, CZaraControlRendererParams& params)
{
    CString str;
    return tm.ExcludeTag(lpszTag, str) && ParseControlRendererParams(str, params);
}

BOOL ReadControlRenderer(CZaraTagManager& tm, LPCWSTR lpszTag, CZaraControlRenderer& renderer,
                         LPCWSTR lpszResID)
{
    CString str;
    return tm.ExcludeTag(lpszTag, str) && ParseControlRenderer(str, renderer, lpszResID);
}

BOOL ParseControlRendererParams(const CString& strValue, CZaraControlRendererParams& params)
{
    CZaraControlRendererParams record;
    // Only the resource ID comes over from the caller's params; its other values are replaced on
    // success, not merged.
    record.SetResourceID(params.GetResourceID());
    record.SetAdaptColors(CZaraTagManager::GetBaseColor(), CZaraTagManager::GetTargetColor());

    CZaraTagManager tm(strValue);
    if (!tm.ReadRect(tags::kRect, record.ImageRect)) {
        // A size of 16 by 20 gives the rectangle (0, 0, 16, 20).
        CSize size;
        if (tm.ReadSize(tags::kSize, size))
            record.ImageRect = CRect(CPoint(0, 0), size);
    }
    // This also rejects inverted rectangles, as IsRectEmpty is true for a zero or negative width
    // or height.
    if (record.ImageRect.IsRectEmpty())
        return FALSE;

    tm.ReadRect(tags::kCorners, record.Corners);
    tm.ReadRect(tags::kSides, record.Sides);
    tm.ReadRect(tags::kInterior, record.Interior);
    const auto within = [](const CRect& rect) {
        return IsStyleExtent(rect.left) && IsStyleExtent(rect.top) && IsStyleExtent(rect.right) &&
               IsStyleExtent(rect.bottom);
    };
    if (!within(record.ImageRect) || !within(record.Corners) || !within(record.Sides) || !within(record.Interior))
        return FALSE;
    tm.ReadColor(tags::kTransparent, record.TransparentColor);
    tm.ReadBool(tags::kPreMultiplyCheck, record.PreMultiplyCheck);
    tm.ReadBool(tags::kMapTo3D, record.MapTo3DColors);

    params = record;
    return TRUE;
}

BOOL ParseControlRenderer(const CString& strValue, CZaraControlRenderer& renderer, LPCWSTR lpszResID)
{
    // Cleaning up comes before parsing, so a failed parse does not bring back the earlier
    // renderer.
    renderer.CleanUp();
    CZaraControlRendererParams params(lpszResID, CRect(), CRect(), CRect(), CRect());
    if (!ParseControlRendererParams(strValue, params))
        return FALSE;
    return renderer.Create(params, FALSE);
}

}  // namespace zara
