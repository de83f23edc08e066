// Tag text of the looks' composite values whose classes are not built yet:
// bitmap-renderer parameters and renderers (CZaraControlRendererParams,
// CZaraControlRenderer) and the grid's colour scheme (DARO_GRID_COLOR_DATA).
//
// This file sits outside the library's sources until those classes exist.
// To join it: move it next to CZaraTagManager.cpp (renamed, say,
// CZaraTagManagerLooks.cpp), check the accessor names marked below against
// the classes as built, and add to CZaraTagManager (public, next to the
// other composite readers):
//
//     BOOL ReadControlRendererParams(LPCWSTR lpszTag, CZaraControlRendererParams& params);
//     BOOL ReadControlRenderer(LPCWSTR lpszTag, CZaraControlRenderer& renderer, LPCWSTR lpszResID);
//     BOOL ReadGridItemColors(LPCWSTR lpszTag, DARO_GRID_COLOR_DATA::ColorData& data);
//     BOOL ReadGridColors(LPCWSTR lpszTag, DARO_GRID_COLOR_DATA& data);
//     static BOOL ParseControlRendererParams(const CString& strValue, CZaraControlRendererParams& params);
//     static BOOL ParseControlRenderer(const CString& strValue, CZaraControlRenderer& renderer, LPCWSTR lpszResID);
//     static BOOL ParseGridItemColors(const CString& strValue, DARO_GRID_COLOR_DATA::ColorData& data);
//     static BOOL ParseGridColors(const CString& strValue, DARO_GRID_COLOR_DATA& data);

#include "CZaraTagManager.h"

#include "CZaraControlRenderer.h"      // CZaraControlRenderer, CZaraControlRendererParams
#include "CZaraGridCtrl.h"             // DARO_GRID_COLOR_DATA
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
ZARA_TAG_COMPOSITE_READER(GridItemColors, DARO_GRID_COLOR_DATA::ColorData)
ZARA_TAG_COMPOSITE_READER(GridColors, DARO_GRID_COLOR_DATA)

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

// Fields assumed of DARO_GRID_COLOR_DATA::ColorData: m_clrBackground,
// m_clrText, m_clrGradient, m_nGradientAngle, m_clrBorder; of
// DARO_GRID_COLOR_DATA: m_EvenColors, m_OddColors, m_GroupColors,
// m_GroupSelColors, m_SelColors, m_HeaderColors, m_HeaderSelColors,
// m_LeftOffsetColors, m_clrBackground, m_clrText, m_clrHeader, m_clrHorzLine,
// m_clrVertLine, m_clrPreviewText.
BOOL CZaraTagManager::ParseGridItemColors(const CString& strValue,
                                          DARO_GRID_COLOR_DATA::ColorData& data)
{
    DARO_GRID_COLOR_DATA::ColorData record;
    record.m_clrBackground = (COLORREF)-1;
    record.m_clrText = (COLORREF)-1;
    record.m_clrGradient = (COLORREF)-1;
    record.m_nGradientAngle = 90;
    record.m_clrBorder = (COLORREF)-1;

    CZaraTagManager tm(strValue);
    tm.ReadColor(zara::tags::kColorFill, record.m_clrBackground);
    tm.ReadColor(zara::tags::kColorText, record.m_clrText);
    tm.ReadColor(zara::tags::kColorFillGradient, record.m_clrGradient);
    tm.ReadInt(zara::tags::kGradientAngle, record.m_nGradientAngle);
    tm.ReadColor(zara::tags::kColorBorder, record.m_clrBorder);
    data = record;
    return TRUE;
}

BOOL CZaraTagManager::ParseGridColors(const CString& strValue, DARO_GRID_COLOR_DATA& data)
{
    DARO_GRID_COLOR_DATA record;
    CZaraTagManager tm(strValue);
    tm.ReadGridItemColors(zara::tags::kEvenColors, record.m_EvenColors);
    tm.ReadGridItemColors(zara::tags::kOddColors, record.m_OddColors);
    tm.ReadGridItemColors(zara::tags::kGroupColors, record.m_GroupColors);
    tm.ReadGridItemColors(zara::tags::kGroupSelColors, record.m_GroupSelColors);
    tm.ReadGridItemColors(zara::tags::kSelColors, record.m_SelColors);
    tm.ReadGridItemColors(zara::tags::kHeaderColors, record.m_HeaderColors);
    tm.ReadGridItemColors(zara::tags::kHeaderSelColors, record.m_HeaderSelColors);
    tm.ReadGridItemColors(zara::tags::kOffsetColors, record.m_LeftOffsetColors);
    tm.ReadColor(zara::tags::kColorBackground, record.m_clrBackground);
    tm.ReadColor(zara::tags::kColorText, record.m_clrText);
    tm.ReadColor(zara::tags::kColorHeader, record.m_clrHeader);
    tm.ReadColor(zara::tags::kColorHLine, record.m_clrHorzLine);
    tm.ReadColor(zara::tags::kColorVLine, record.m_clrVertLine);
    tm.ReadColor(zara::tags::kColorPreviewText, record.m_clrPreviewText);
    data = record;
    return TRUE;
}
