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
    record.SetResourceID(params.GetResourceID());
    record.SetAdaptColors(CZaraTagManager::GetBaseColor(), CZaraTagManager::GetTargetColor());

    CZaraTagManager tm(strValue);
    if (!tm.ReadRect(tags::kRect, record.m_rectImage)) {
        CSize size;
        if (tm.ReadSize(tags::kSize, size))
            record.m_rectImage = CRect(CPoint(0, 0), size);
    }
    if (record.m_rectImage.IsRectEmpty())
        return FALSE;

    tm.ReadRect(tags::kCorners, record.m_rectCorners);
    tm.ReadRect(tags::kSides, record.m_rectSides);
    tm.ReadRect(tags::kInterior, record.m_rectInside);
    tm.ReadColor(tags::kTransparent, record.m_clrTransparent);
    tm.ReadBool(tags::kPreMultiplyCheck, record.m_bPreMultiplyCheck);
    tm.ReadBool(tags::kMapTo3D, record.m_bMapTo3DColors);

    params = record;
    return TRUE;
}

BOOL ParseControlRenderer(const CString& strValue, CZaraControlRenderer& renderer, LPCWSTR lpszResID)
{
    renderer.CleanUp();
    CZaraControlRendererParams params(lpszResID, CRect(), CRect(), CRect(), CRect());
    if (!ParseControlRendererParams(strValue, params))
        return FALSE;
    return renderer.Create(params, FALSE);
}

}  // namespace zara
