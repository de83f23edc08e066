// The Office 2010 look's style readers: VERSION (a 2010 document) and
// RIBBON, which takes the 2010 parts out of the section and leaves the rest
// to the 2007 look's reader.

#include "CZaraVisualManager2010.h"

#include "CZaraTagManager.h"
#include "ZaraControlRendererTags.h"

namespace {

const LPCWSTR kContextPrefixes2010[CZaraVisualManager2007::ContextCount] = {
    L"RB_CTX_R_", L"RB_CTX_O_", L"RB_CTX_Y_", L"RB_CTX_G_", L"RB_CTX_B_", L"RB_CTX_I_", L"RB_CTX_V_"};

CString WrapTag(LPCWSTR lpszTag, const CString& strContent)
{
    return CString(L"<") + lpszTag + L">" + strContent + L"</" + lpszTag + L">";
}

}  // namespace

BOOL CZaraVisualManager2010::ParseStyleVersion(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraTagManager tm(strItem);
    int nNumber = 0;
    tm.ReadInt(L"NUMBER", nNumber);
    if (nNumber != 2010)
        return FALSE;

    // A negative type is none the look knows: it keeps its own.
    int nType = m_nType;
    if (tm.ReadInt(L"TYPE", nType) && nType >= 0)
        m_nType = nType < 10 ? nType * 10 : nType;

    CString strPrefix;
    if (tm.ExcludeTag(L"ID_PREFIX", strPrefix)) {
        strPrefix.Trim();
        SetStylePrefix(strPrefix);
    }
    return TRUE;
}

void CZaraVisualManager2010::ParseRibbonContext2010(const CString& strContext)
{
    CZaraTagManager tmContext(strContext);
    CString strCategory;
    if (!tmContext.ExcludeTag(L"CATEGORY", strCategory))
        return;
    CZaraTagManager tmCategory(strCategory);
    CZaraControlRendererParams paramsGlow, paramsSeparator, paramsPanel;
    CString strTab;
    if (tmCategory.ExcludeTag(L"TAB", strTab)) {
        CZaraTagManager tmTab(strTab);
        zara::ReadControlRendererParams(tmTab, L"GLOW", paramsGlow);
    }
    zara::ReadControlRendererParams(tmCategory, L"SEPARATOR", paramsSeparator);
    zara::ReadControlRendererParams(tmCategory, L"PANEL", paramsPanel);

    // One set of rectangles for the seven colours, each with its images.
    for (int i = 0; i < ContextCount; i++) {
        RibbonContextCategory2010& context = m_ctrlRibbonContextCategory2010[i];
        const CString strPrefix = GetStylePath(kContextPrefixes2010[i]);
        paramsSeparator.SetResourceID(strPrefix + L"CAT_SEPARATOR");
        paramsPanel.SetResourceID(strPrefix + L"CAT_PANEL");
        paramsGlow.SetResourceID(strPrefix + L"CAT_TAB_GLOW");
        CreateRenderer(context.m_ctrlSeparator, paramsSeparator);
        CreateRenderer(context.m_ctrlPanel, paramsPanel);
        CreateRenderer(context.m_ctrlGlow, paramsGlow);
    }
}

void CZaraVisualManager2010::ParseRibbonBackstage(CZaraTagManager& tm)
{
    // Without a section of their own the texts are the toolbar's.
    m_clrRibbonBsTextNormal = m_clrToolBarBtnText;
    m_clrRibbonBsTextHighlighted = m_clrToolBarBtnTextHighlighted;
    m_clrRibbonBsTextActive = m_clrRibbonBsTextHighlighted;
    m_clrRibbonBsTextDisabled = m_clrToolBarBtnTextDisabled;

    CString strBackstage;
    if (!tm.ExcludeTag(L"BACKSTAGE", strBackstage))
        return;
    CZaraTagManager tmBs(strBackstage);
    ReadRenderer(tmBs, L"PANEL_BACK", m_ctrlRibbonBsPanelBack, L"RB_BS_PNL_BACK");
    ReadRenderer(tmBs, L"BUTTON_NORMAL", m_ctrlRibbonBsBtnNormal, L"RB_BS_BTN_NORMAL");
    ReadRenderer(tmBs, L"BUTTON_VIEW", m_ctrlRibbonBsBtnView, L"RB_BS_BTN_VIEW");
    ReadImages(tmBs, L"BUTTON_VIEW_ICON", m_RibbonBsBtnViewIcon, L"RB_BS_BTN_VIEW_ICON");
    ReadImages(tmBs, L"BUTTON_LIST_ICON", m_RibbonBsBtnListIcon, L"RB_BS_BTN_LIST_ICON");
    ReadImages(tmBs, L"SEPARATOR_HORZ", m_RibbonBsSeparatorHorz, L"RB_BS_SEP_H");
    ReadImages(tmBs, L"SEPARATOR_VERT", m_RibbonBsSeparatorVert, L"RB_BS_SEP_V");
    ReadRenderer(tmBs, L"BUTTON_PUSH", m_ctrlRibbonBsBtnPush, L"RB_BS_BTN_PUSH");
    if (tmBs.ReadColor(L"TextNormal", m_clrRibbonBsTextNormal))
        m_clrRibbonBsTextHighlighted = m_clrRibbonBsTextNormal;
    tmBs.ReadColor(L"TextHighlighted", m_clrRibbonBsTextHighlighted);
    tmBs.ReadColor(L"TextActive", m_clrRibbonBsTextActive);
    tmBs.ReadColor(L"TextDisabled", m_clrRibbonBsTextDisabled);
}

BOOL CZaraVisualManager2010::ParseStyleRibbon(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;

    // The 2010 parts come out of the section first; what is left goes to
    // the 2007 reader with CATEGORY, PANEL and CONTEXT in front, so that its
    // first-found reads meet the same elements as in the document.
    CZaraTagManager tm(strItem);
    CString strCategory, strPanel, strContext;
    const BOOL bCategory = tm.ExcludeTag(L"CATEGORY", strCategory);
    const BOOL bPanel = tm.ExcludeTag(L"PANEL", strPanel);
    const BOOL bContext = tm.ExcludeTag(L"CONTEXT", strContext);

    CString strRest;
    if (bCategory) {
        CZaraTagManager tmCategory(strCategory);
        ReadRenderer(tmCategory, L"TAB_FRAME", m_ctrlRibbonCategoryTabFrame, L"RB_CAT_TAB_FRAME");
        strRest += WrapTag(L"CATEGORY", tmCategory.GetBuffer());
    }
    if (bPanel) {
        CZaraTagManager tmPanel(strPanel);
        CString strPart;
        // Only FULL is read of BACK: the 2007 top and bottom stay empty.
        if (tmPanel.ExcludeTag(L"BACK", strPart)) {
            CZaraTagManager tmBack(strPart);
            ReadRenderer(tmBack, L"FULL", m_ctrlRibbonPanelBackFull, L"RB_PNL_BACK");
        }
        CString strButtons;
        if (tmPanel.ExcludeTag(L"BUTTONS", strButtons)) {
            CZaraTagManager tmButtons(strButtons);
            ReadImages(tmButtons, L"BUTTON_MINIMIZE_ICON", m_RibbonBtnMinimizeIcon, L"RB_BTN_MINIMIZE_ICON");
            ReadRenderer(tmButtons, L"BUTTON_GROUP_SEPARATOR", m_ctrlRibbonBtnGroupSeparator,
                         L"RB_BTN_GRP_SEPARATOR");
            // The panel buttons keep the toolbar's text colours.
            CString strIgnored;
            tmButtons.ExcludeTag(L"TextNormal", strIgnored);
            tmButtons.ExcludeTag(L"TextHighlighted", strIgnored);
            tmButtons.ExcludeTag(L"TextDisabled", strIgnored);
            strPart = tmPanel.GetBuffer() + WrapTag(L"BUTTONS", tmButtons.GetBuffer());
        } else {
            strPart = tmPanel.GetBuffer();
        }
        strRest += WrapTag(L"PANEL", strPart);
    }
    if (bContext) {
        ParseRibbonContext2010(strContext);
        strRest += WrapTag(L"CONTEXT", strContext);
    }
    ParseRibbonBackstage(tm);
    strRest += tm.GetBuffer();
    return CZaraVisualManager2007::ParseStyleRibbon(strRest);
}
