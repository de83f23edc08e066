#include "CZaraSVG.h"

#include "CZaraGlobalData.h"

IMPLEMENT_DYNCREATE(CZaraSVG, CZaraSVGViewBox)

CZaraSVG::CZaraSVG()
{
    m_strTypeName = _T("svg");
    SetRootDefaults();
}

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
    if (m_pParent != NULL) {
        CZaraSVG* pRoot = DYNAMIC_DOWNCAST(CZaraSVG, GetRoot());
        return pRoot != NULL ? pRoot->CountLoadedElement(nDepth) : TRUE;
    }
    if (m_bLoadRefused)
        return FALSE;
    if (nDepth > kMaxDepth) {
        m_bLoadRefused = TRUE;
        m_arErrors.Add(_T("CZaraSVGImage: The document nests its elements too deeply."));
        return FALSE;
    }
    if (++m_nLoadedElements > kMaxElements) {
        m_bLoadRefused = TRUE;
        m_arErrors.Add(_T("CZaraSVGImage: The document has too many elements."));
        return FALSE;
    }
    return TRUE;
}

void CZaraSVG::ResetLoadBounds()
{
    m_nLoadedElements = 0;
    m_bLoadRefused = FALSE;
}
