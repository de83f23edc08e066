// The Office 2010 look: style selection, the members' life cycle (load and
// reset) and the answers that do not depend on the style.

#include "CZaraVisualManager2010.h"

#include "CZaraGlobalData.h"
#include "CZaraGlobalDataHooks.h"
#include "ZaraLookHelpers.h"
#include "ZaraStyleModuleScope.h"

IMPLEMENT_DYNCREATE(CZaraVisualManager2010, CZaraVisualManager2007)

int CZaraVisualManager2010::s_nStyle2010 = CZaraVisualManager2010::Style2010Silver;

namespace {

const LPCWSTR kStyleType2010 = L"STYLE_XML";

using zara::look::IsModuleHandle;

BOOL IsCurrentLook2010()
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    return pLook != nullptr && pLook->IsKindOf(RUNTIME_CLASS(CZaraVisualManager2010));
}

// The power-resume step of the looks: this class knows both styles.
const bool s_bResumeRegistered = [] {
    zara::AddPowerResumeHook(&CZaraVisualManager2010::ReselectStylesOnResume);
    return true;
}();

}  // namespace

void CZaraVisualManager2010::RibbonContextCategory2010::CleanUp()
{
    m_ctrlSeparator.CleanUp();
    m_ctrlPanel.CleanUp();
    m_ctrlGlow.CleanUp();
    m_cachePanelBack.Clear();
}

CZaraVisualManager2010::CZaraVisualManager2010(BOOL bIsTemporary) : CZaraVisualManager2007(bIsTemporary)
{
    // Panel captions always take the PANEL/CAPTION colours.
    m_bRibbonPanelCaption = FALSE;
}

// The 2007 look's destructor forgets the style module and the image prefix
// and keeps the 2007 index; the 2010 index is left as chosen.
CZaraVisualManager2010::~CZaraVisualManager2010() = default;

// ---- class-wide style selection

CString CZaraVisualManager2010::GetStyleResourceName(int nStyle)
{
    static const LPCWSTR kPrefixes[] = {L"BLUE_", L"SILVER_", L"BLACK_"};
    CString strName;
    if (nStyle >= 0 && nStyle < (int)_countof(kPrefixes))
        strName = kPrefixes[nStyle];
    return strName + L"IDX_DIZ_OFFICE2010_STYLE";
}

BOOL CZaraVisualManager2010::SetStyle(int nStyle)
{
    if (!IsCurrentLook2010()) {
        s_nStyle2010 = nStyle;
        return TRUE;
    }
    if (nStyle == s_nStyle2010 && IsModuleHandle(GetResourceHandle()))
        return TRUE;

    HINSTANCE hinst = AfxGetResourceHandle();
    if (hinst == nullptr)
        hinst = ::GetModuleHandleW(nullptr);
    if (::FindResourceW(hinst, GetStyleResourceName(nStyle), kStyleType2010) == nullptr)
        return FALSE;

    CleanStyleResources();
    s_nStyle2010 = nStyle;
    SetResourceHandle(hinst);
    return TRUE;
}

void CZaraVisualManager2010::ReselectStylesOnResume()
{
    const int nStyle2007 = CZaraVisualManager2007::GetStyle();
    const int nStyle2010 = s_nStyle2010;
    CZaraVisualManager2007::CleanStyleResources();
    CRuntimeClass* pClass = GetDefaultManagerClass();
    if (pClass == nullptr)
        return;
    // The new look loads the stored styles itself.
    StoreStyleIndex(nStyle2007);
    s_nStyle2010 = nStyle2010;
    SetDefaultManager(pClass);
}

void CZaraVisualManager2010::SetResourceHandle(HINSTANCE hinstRes)
{
    if (hinstRes == GetResourceHandle())
        return;
    // Only a current 2010 look reloads; a current 2007 look keeps what it
    // read until its own next load.
    StoreResourceHandle(hinstRes);
    if (IsCurrentLook2010())
        CZaraVisualManager::GetInstance()->OnUpdateSystemColors();
}

void CZaraVisualManager2010::CleanStyleResources()
{
    CZaraVisualManager2007::CleanStyleResources();
    s_nStyle2010 = Style2010Silver;
}

// ---- load and reset

void CZaraVisualManager2010::OnUpdateSystemColors()
{
    CleanStyle();
    CZaraVisualManager2003::OnUpdateSystemColors();
    if (!CanShowStyle())
        return;

    m_nPopupMenuBorderSize = 1;

    // Without a module the selected style is searched first; when this look
    // is current that loads it completely from inside.
    if (!IsModuleHandle(GetResourceHandle()))
        SetStyle(s_nStyle2010);
    if (!LoadStyleDocument(GetStyleResourceName(s_nStyle2010), 30))
        return;
    zara::look::ResetSolidBrush(m_brBarLight, m_clrToolbarLight);
    m_clrSliderTic = g_globalData.m_clrBarShadow;
}

void CZaraVisualManager2010::CleanStyle()
{
    m_ctrlRibbonCategoryTabFrame.CleanUp();
    m_ctrlRibbonPanelBackFull.CleanUp();
    m_RibbonBtnMinimizeIcon.Clear();
    m_ctrlRibbonBtnGroupSeparator.CleanUp();
    m_ctrlRibbonBsPanelBack.CleanUp();
    m_ctrlRibbonBsBtnNormal.CleanUp();
    m_ctrlRibbonBsBtnView.CleanUp();
    m_RibbonBsBtnViewIcon.Clear();
    m_RibbonBsBtnListIcon.Clear();
    m_RibbonBsSeparatorHorz.Clear();
    m_RibbonBsSeparatorVert.Clear();
    m_ctrlRibbonBsBtnPush.CleanUp();
    m_ctrlOutlookWndSplitter.CleanUp();
    for (RibbonContextCategory2010& context : m_ctrlRibbonContextCategory2010)
        context.CleanUp();
    m_cacheRibbonPanelBack.Clear();
    m_ctrlRibbonBtnMainColorized.CleanUp();
    m_ctrlRibbonBsBtnNormalColorized.CleanUp();
    m_ctrlRibbonBsBtnViewColorized.CleanUp();
    CZaraVisualManager2007::CleanStyle();
}

// ---- answers

void CZaraVisualManager2010::SetMainButtonColor(COLORREF clr)
{
    CZaraVisualManager2007::SetMainButtonColor(clr);
    // Made again from the style's own images with the new colour.
    m_ctrlRibbonBtnMainColorized.CleanUp();
    m_ctrlRibbonBsBtnNormalColorized.CleanUp();
    m_ctrlRibbonBsBtnViewColorized.CleanUp();
}

BOOL CZaraVisualManager2010::IsBlackStyle() { return s_nStyle2010 == Style2010Black; }

CZaraControlRenderer& CZaraVisualManager2010::Colorized(CZaraControlRenderer& renderer,
                                                        CZaraControlRenderer& colorized)
{
    if (!colorized.IsValid() && renderer.IsValid() && renderer.CopyTo(colorized))
        colorized.GetImages().AdjustColors(RGB(0, 0, 192), m_clrMainButton, TRUE);
    return colorized;
}
