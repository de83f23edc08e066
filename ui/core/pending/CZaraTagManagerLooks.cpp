// Tag text of the looks' composite values whose classes are not built yet:
// bitmap-renderer parameters and renderers (CZaraControlRendererParams,
// CZaraControlRenderer). The grid's colour scheme is read by the grid
// library (ui/grid/ZaraGridColorTags.h).
//
// This file sits outside the library's sources until those classes exist.
// To join it: move it next to CZaraTagManager.cpp (renamed, say,
// CZaraTagManagerLooks.cpp), check the accessor names marked below against
// the classes as built, and add to CZaraTagManager (public, next to the
// other composite readers):
//
//     BOOL ReadControlRendererParams(LPCWSTR lpszTag, CZaraControlRendererParams& params);
//     BOOL ReadControlRenderer(LPCWSTR lpszTag, CZaraControlRenderer& renderer, LPCWSTR lpszResID);
//     static BOOL ParseControlRendererParams(const CString& strValue, CZaraControlRendererParams& params);
//     static BOOL ParseControlRenderer(const CString& strValue, CZaraControlRenderer& renderer, LPCWSTR lpszResID);

#include "CZaraTagManager.h"

#include "CZaraControlRenderer.h"      // CZaraControlRenderer, CZaraControlRendererParams
#include "ZaraTagNames.h"

#define ZARA_TAG_COMPOSITE_READER(Name, Type)                     \
    BOOL CZaraTagManager::Read##Name(LPCWSTR lpszTag, Type& value) \
    {                                                              \
        CString str;                                               \
        if (!ExcludeTag(lpszTag, str))                             \
            return FALSE;                                          \
        return Parse##Name(str, value);                            \
    }

ZARA_TAG_COMPOSITE_READER(ControlRendererParams, CZaraControlRendererParams)

#undef ZARA_TAG_COMPOSITE_READER

BOOL CZaraTagManager::ReadControlRenderer(LPCWSTR lpszTag, CZaraControlRenderer& renderer,
                                          LPCWSTR lpszResID)
{
    CString str;
    if (!ExcludeTag(lpszTag, str))
        return FALSE;
    return ParseControlRenderer(str, renderer, lpszResID);
}

// Accessors assumed of CZaraControlRendererParams: m_strBmpResID / m_uiBmpResID
// through GetResourceID / SetResourceID, m_rectImage, m_rectCorners,
// m_rectSides, m_rectInside, m_clrTransparent, m_bPreMultiplyCheck,
// m_bMapTo3DColors, SetBaseColors.
BOOL CZaraTagManager::ParseControlRendererParams(const CString& strValue,
                                                 CZaraControlRendererParams& params)
{
    CZaraControlRendererParams record;
    record.SetResourceID(params.GetResourceID());
    record.SetBaseColors(s_clrBase, s_clrTarget);

    CZaraTagManager tm(strValue);
    if (!tm.ReadRect(zara::tags::kRect, record.m_rectImage)) {
        CSize size;
        if (tm.ReadSize(zara::tags::kSize, size))
            record.m_rectImage = CRect(CPoint(0, 0), size);
    }
    if (record.m_rectImage.IsRectEmpty())
        return FALSE;

    tm.ReadRect(zara::tags::kCorners, record.m_rectCorners);
    tm.ReadRect(zara::tags::kSides, record.m_rectSides);
    tm.ReadRect(zara::tags::kInterior, record.m_rectInside);
    tm.ReadColor(zara::tags::kTransparent, record.m_clrTransparent);
    tm.ReadBool(zara::tags::kPreMultiplyCheck, record.m_bPreMultiplyCheck);
    tm.ReadBool(zara::tags::kMapTo3D, record.m_bMapTo3DColors);

    params = record;
    return TRUE;
}

BOOL CZaraTagManager::ParseControlRenderer(const CString& strValue, CZaraControlRenderer& renderer,
                                           LPCWSTR lpszResID)
{
    renderer.CleanUp();
    CZaraControlRendererParams params(lpszResID, CRect(), CRect(), CRect(), CRect());
    if (!ParseControlRendererParams(strValue, params))
        return FALSE;
    return renderer.Create(params, FALSE);
}
