/*
 * Implements the element at the top of an SVG tree, which also serves for nested svg elements:
 * requests about the document as a whole are handed up through the parents until the element
 * without one answers. During a load, elements and search steps are charged against fixed bounds,
 * and the first bound passed adds one message and refuses the rest. After the load, BuildIdIndex
 * makes id look-ups use a map; counting a further element or resetting the bounds turns that off
 * again.
 */
#include "CZaraSVG.h"

#include "CZaraGlobalData.h"

IMPLEMENT_DYNCREATE(CZaraSVG, CZaraSVGViewBox)

namespace {
CZaraSVG* s_pLoadingRoot = NULL;

// Goes parent first, then children in order, and skips an id already in the map, so the first of
// several equal ids wins. The map holds plain pointers, so it must not be used once an element in
// it is deleted.
void IndexIds(CZaraSVGBase* pElement, std::map<CString, CZaraSVGBase*>& map)
{
    if (!pElement->m_strId.IsEmpty() && map.find(pElement->m_strId) == map.end())
        map[pElement->m_strId] = pElement;
    if (CZaraSVGGroup* pGroup = DYNAMIC_DOWNCAST(CZaraSVGGroup, pElement))
        for (INT_PTR i = 0; i < pGroup->m_arChildren.GetSize(); ++i)
            IndexIds(pGroup->m_arChildren[i], map);
}
}  // namespace

CZaraSVG::CZaraSVG()
{
    m_strTypeName = _T("svg");
    SetRootDefaults();
}

// A nested "svg" has no type name: a rule named "svg" is for the
// document alone.
CZaraSVG::CZaraSVG(CZaraSVGBase* pParent, const CZaraXmlElement& element) : CZaraSVGViewBox(pParent, element)
{
    SetRootDefaults();
}

void CZaraSVG::SetRootDefaults()
{
    m_dblScale = 1.0;
    m_bAlphaMaskPass = FALSE;
    m_clrDefaultFill = CZaraColor(0.0, 0.0, 0.0, 1.0);
    m_nLoadedElements = 0;
    m_bLoadRefused = FALSE;
    m_nLoadWork = 0;
    m_bIdIndexValid = FALSE;
}

CStringArray* CZaraSVG::GetErrorList() { return m_pParent != NULL ? m_pParent->GetErrorList() : &m_arErrors; }

BOOL CZaraSVG::IsAlphaMaskPass() const { return m_pParent != NULL ? m_pParent->IsAlphaMaskPass() : m_bAlphaMaskPass; }

void CZaraSVG::SetColorTheme(COLORREF clrBase, COLORREF clrTheme, BOOL bKeepLightness)
{
    CZaraSVGViewBox::SetColorTheme(clrBase, clrTheme, bKeepLightness);
    m_clrDefaultFill.AdjustHue(clrBase, clrTheme, bKeepLightness);
}

const CZaraTextFormat& CZaraSVG::GetDefaultTextFormat()
{
    if (m_DefaultTextFormat.GetFontFamily().IsEmpty() || m_DefaultTextFormat.GetFontSize() == 0.0f) {
        LOGFONT lf = {};
        if (g_globalData.m_fontRegular.GetSafeHandle() != NULL)
            g_globalData.m_fontRegular.GetLogFont(&lf);
        m_DefaultTextFormat.CreateFromLogFont(lf);
        m_DefaultTextFormat.SetTextAlignment(0);
        m_DefaultTextFormat.SetTextVerticalAlignment(1);
        m_DefaultTextFormat.SetDrawOnBaseline(TRUE);
    }
    return m_DefaultTextFormat;
}

BOOL CZaraSVG::CountLoadedElement(int nDepth)
{
    // The counters that matter are the root's, so a nested element passes the call on with the
    // depth unchanged.
    if (m_pParent != NULL) {
        CZaraSVG* pRoot = DYNAMIC_DOWNCAST(CZaraSVG, GetRoot());
        return pRoot != NULL ? pRoot->CountLoadedElement(nDepth) : TRUE;
    }
    if (m_bLoadRefused)
        return FALSE;
    m_bIdIndexValid = FALSE;
    // Depth 256 still passes and 257 is refused.
    if (nDepth > kMaxDepth) {
        Refuse(_T("CZaraSVGImage: The document nests its elements too deeply."));
        return FALSE;
    }
    if (++m_nLoadedElements > kMaxElements) {
        Refuse(_T("CZaraSVGImage: The document has too many elements."));
        return FALSE;
    }
    return TRUE;
}

void CZaraSVG::Refuse(LPCTSTR lpszMessage)
{
    m_bLoadRefused = TRUE;
    m_arErrors.Add(lpszMessage);
}

void CZaraSVG::ResetLoadBounds()
{
    m_nLoadedElements = 0;
    m_bLoadRefused = FALSE;
    m_nLoadWork = 0;
    m_bIdIndexValid = FALSE;
}

void CZaraSVG::SetLoadingDocument(CZaraSVG* pRoot) { s_pLoadingRoot = pRoot; }

BOOL CZaraSVG::SpendLoadWork()
{
    // Outside a load there is no document to charge, so searches are free.
    if (s_pLoadingRoot == NULL)
        return TRUE;
    if (s_pLoadingRoot->m_bLoadRefused)
        return FALSE;
    if (++s_pLoadingRoot->m_nLoadWork > kMaxLoadWork) {
        s_pLoadingRoot->Refuse(_T("CZaraSVGImage: The document is too complex to load."));
        return FALSE;
    }
    return TRUE;
}

CZaraSVGBase* CZaraSVG::FindById(const CString& strId, BOOL bDefsOnly)
{
    // The map belongs to the root; a nested element, or a root whose map is out of date, uses the
    // inherited search.
    if (m_pParent != NULL || !m_bIdIndexValid)
        return CZaraSVGViewBox::FindById(strId, bDefsOnly);
    auto it = m_mapIds.find(strId);
    return it != m_mapIds.end() ? it->second : NULL;
}

void CZaraSVG::BuildIdIndex()
{
    m_mapIds.clear();
    IndexIds(this, m_mapIds);
    m_bIdIndexValid = TRUE;
}
