// The Office 2007 look: style selection, the members' life cycle (load and
// reset) and the answers that switch the style on and off.

#include "CZaraVisualManager2007.h"

#include "CZaraGlobalData.h"
#include "CZaraTagManager.h"
#include "MenuGlyphSet.h"
#include "ZaraLookHelpers.h"
#include "ZaraStyleModuleScope.h"

// Keeps the class-wide style choice (index, resource module, image prefix) and loads the chosen
// style document into the look's members. SetStyle checks that a document exists, clears the old
// choice and hands the module to SetResourceHandle, which has the current look run
// OnUpdateSystemColors. That call empties the members with CleanStyle, lets the 2003 base set
// itself up, and parses the document through LoadStyleDocument. The outcome is kept in m_bLoaded,
// which IsStyleActive combines with the display state; most of the answers at the end use the
// style's values only when it says yes.
IMPLEMENT_DYNCREATE(CZaraVisualManager2007, CZaraVisualManager2003)

int CZaraVisualManager2007::s_nStyle = CZaraVisualManager2007::StyleBlue;
// Null means that no module has been chosen yet; OnUpdateSystemColors takes that as the sign to
// search for the selected style first.
HINSTANCE CZaraVisualManager2007::s_hinstRes = nullptr;
CString CZaraVisualManager2007::s_strStylePrefix;

namespace {

// SetStyle's existence check and LoadStyleDocument's load share this type, so a name that passes
// the check is looked up the same way when it is read.
const LPCWSTR kStyleType = L"STYLE_XML";

// The application's resource module, or the program when none is set.
HINSTANCE CurrentResourceModule()
{
    HINSTANCE hinst = AfxGetResourceHandle();
    // The fallback matters to SetStyle: it clears s_hinstRes to null before calling
    // SetResourceHandle, and a null module here would compare equal and skip the reload.
    return hinst != nullptr ? hinst : ::GetModuleHandleW(nullptr);
}

using zara::look::CStyleModuleScope;
using zara::look::IsModuleHandle;

// IsKindOf also accepts classes derived from this one, so a derived look that is current is
// reloaded by the style functions too.
BOOL IsCurrentLook2007()
{
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    return pLook != nullptr && pLook->IsKindOf(RUNTIME_CLASS(CZaraVisualManager2007));
}

}  // namespace

// The context records are not in m_arRenderers or m_arCaches, so CleanStyle calls this for each of
// them. A renderer or cache added to the record has to be cleared here as well.
void CZaraVisualManager2007::RibbonContextCategory::CleanUp()
{
    m_ctrlCaption.CleanUp();
    m_ctrlBack.CleanUp();
    m_ctrlTab.CleanUp();
    m_ctrlBtnDefault.CleanUp();
    m_cacheBack.Clear();
    m_cacheBtnDefault.Clear();
}

// Besides setting defaults, this registers the members that a style fills in three pointer arrays,
// which CleanStyle walks. A new renderer, image list or cache must be added to its list, or it
// keeps the previous style's content after a change. No style is loaded here; that happens in
// OnUpdateSystemColors.
CZaraVisualManager2007::CZaraVisualManager2007(BOOL bIsTemporary) : CZaraVisualManager2003(bIsTemporary)
{
    m_bToolTipParams = FALSE;
    m_bCaptionTextCenter = FALSE;
    m_szCaptionButton[0] = m_szCaptionButton[1] = CSize(0, 0);
    m_nCaptionButtonState = 0;
    m_bRibbonPanelCaption = TRUE;
    m_bLoaded = FALSE;
    // The same type that OnUpdateSystemColors presets, so answers that depend on it, such as
    // GetRibbonQATRightMargin, are defined before the first load.
    m_nType = 20;

    // The arrays hold addresses of this object's own members: they own nothing, and nothing taken
    // from them may be deleted.
    CZaraControlRenderer* renderers[] = {
        &m_ctrlCaptionBorder, &m_ctrlAppCaptionBorder, &m_ctrlMainBorder, &m_ctrlMDIChildBorder,
        &m_ctrlDialogBorder, &m_ctrlSysBtnBack[0], &m_ctrlSysBtnBack[1], &m_ctrlSysBtnCloseBack[0],
        &m_ctrlSysBtnCloseBack[1], &m_ctrlMenuItemBack, &m_ctrlMenuItemShowAll, &m_ctrlMenuHighlighted[0],
        &m_ctrlMenuHighlighted[1], &m_ctrlMenuButtonBorder, &m_ctrlMenuScrollBtn[0], &m_ctrlMenuScrollBtn[1],
        &m_ctrlToolBarBtn, &m_ctrlMenuBarBtn, &m_ctrlPopupBorder, &m_ctrlPopupResizeBar, &m_ctrlStatusBarBack,
        &m_ctrlStatusBarBack_Ext, &m_ctrlComboBoxBtn, &m_ctrlTaskScrollBtn, &m_ctrlTab3D[0], &m_ctrlTab3D[1],
        &m_ctrlTabFlat[0], &m_ctrlTabFlat[1], &m_ctrlTabDotEllipse, &m_ctrlTabDotRectangle,
        &m_ctrlRibbonCategoryBack, &m_ctrlRibbonCategoryTab, &m_ctrlRibbonCategoryTabSep,
        &m_ctrlRibbonCategoryBtnPage[0], &m_ctrlRibbonCategoryBtnPage[1], &m_ctrlRibbonPanelBack_T,
        &m_ctrlRibbonPanelBack_B, &m_ctrlRibbonBtnLaunch, &m_ctrlRibbonPanelQAT, &m_ctrlRibbonBtnGroup_F,
        &m_ctrlRibbonBtnGroup_M, &m_ctrlRibbonBtnGroup_L, &m_ctrlRibbonBtnGroup_S,
        &m_ctrlRibbonBtnGroupMenu_F[0], &m_ctrlRibbonBtnGroupMenu_F[1], &m_ctrlRibbonBtnGroupMenu_M[0],
        &m_ctrlRibbonBtnGroupMenu_M[1], &m_ctrlRibbonBtnGroupMenu_L[0], &m_ctrlRibbonBtnGroupMenu_L[1],
        &m_ctrlRibbonBtn[0], &m_ctrlRibbonBtn[1], &m_ctrlRibbonBtnDefault, &m_ctrlRibbonBtnDefaultIcon,
        &m_ctrlRibbonBtnDefaultQAT, &m_ctrlRibbonBtnDefaultQATIcon, &m_ctrlRibbonBtnMenuH[0],
        &m_ctrlRibbonBtnMenuH[1], &m_ctrlRibbonBtnMenuV[0], &m_ctrlRibbonBtnMenuV[1], &m_ctrlRibbonBtnCheck,
        &m_ctrlRibbonBtnRadio, &m_ctrlRibbonBtnPush, &m_ctrlRibbonBtnGroup, &m_ctrlRibbonBtnPalette[0],
        &m_ctrlRibbonBtnPalette[1], &m_ctrlRibbonBtnPalette[2], &m_ctrlRibbonComboBoxBtn,
        &m_ctrlRibbonContextPanelBack_T, &m_ctrlRibbonContextPanelBack_B, &m_ctrlRibbonContextSeparator,
        &m_ctrlRibbonBtnMain, &m_ctrlRibbonMainPanel, &m_ctrlRibbonMainPanelBorder, &m_ctrlRibbonBtnMainPanel,
        &m_ctrlRibbonCaptionQA, &m_ctrlRibbonCaptionQA_Glass, &m_ctrlRibbonBtnStatusPane,
        &m_ctrlRibbonSliderThumb, &m_ctrlRibbonSliderThumbA[0], &m_ctrlRibbonSliderThumbA[1],
        &m_ctrlRibbonSliderThumbA[2], &m_ctrlRibbonSliderThumbA[3], &m_ctrlRibbonSliderThumbA[4],
        &m_ctrlRibbonSliderBtnPlus, &m_ctrlRibbonSliderBtnMinus, &m_ctrlRibbonProgressBack,
        &m_ctrlRibbonProgressNormal, &m_ctrlRibbonProgressNormalExt, &m_ctrlRibbonProgressInfinity,
        &m_ctrlRibbonProgressBackV, &m_ctrlRibbonProgressNormalV, &m_ctrlRibbonProgressNormalExtV,
        &m_ctrlRibbonProgressInfinityV, &m_ctrlRibbonBorder_QAT, &m_ctrlRibbonBorder_Floaty,
        &m_ctrlRibbonBorder_Panel, &m_ctrlRibbonKeyTip, &m_ctrlOutlookWndPageBtn, &m_ctrlOutlookWndSplitter,
        &m_ctrlOutlookWndBar, &m_ctrlCalcBtn};
    for (CZaraControlRenderer* p : renderers)
        m_arRenderers.Add(p);
    // Four parts with four renderers each add 16 entries.
    for (int i = 0; i < ScrollBarParts; i++) {
        m_arRenderers.Add(&m_ctrlScrollBar_Back[i]);
        m_arRenderers.Add(&m_ctrlScrollBar_Item[i]);
        m_arRenderers.Add(&m_ctrlScrollBar_ThumbBack[i]);
        m_arRenderers.Add(&m_ctrlScrollBar_ThumbIcon[i]);
    }
    for (CZaraControlRenderer& r : m_ctrlSliderThumb)
        m_arRenderers.Add(&r);

    CZaraToolBarImages* images[] = {
        &m_SysBtnClose[0], &m_SysBtnClose[1], &m_SysBtnRestore[0], &m_SysBtnRestore[1], &m_SysBtnMaximize[0],
        &m_SysBtnMaximize[1], &m_SysBtnMinimize[0], &m_SysBtnMinimize[1], &m_SysBtnHelp[0], &m_SysBtnHelp[1],
        &m_MenuItemMarkerC, &m_MenuItemMarkerR, &m_MenuItemPin, &m_ToolBarGripper, &m_ToolBarTear,
        &m_PopupResizeBar_HV, &m_PopupResizeBar_HVT, &m_PopupResizeBar_V, &m_StatusBarPaneBorder,
        &m_StatusBarSizeBox, &m_RibbonBtnLaunchIcon, &m_RibbonPanelSeparator, &m_RibbonBtnDefaultImage};
    for (CZaraToolBarImages* p : images)
        m_arImages.Add(p);

    CZaraBitmapCache* caches[] = {
        &m_cacheRibbonCategoryBack, &m_cacheRibbonPanelBack_T, &m_cacheRibbonPanelBack_B,
        &m_cacheRibbonContextPanelBack_T, &m_cacheRibbonContextPanelBack_B, &m_cacheRibbonBtnGroup_F,
        &m_cacheRibbonBtnGroup_M, &m_cacheRibbonBtnGroup_L, &m_cacheRibbonBtnGroup_S, &m_cacheRibbonBtnDefault,
        &m_cacheRibbonBtnGroupMenu_F[0], &m_cacheRibbonBtnGroupMenu_F[1], &m_cacheRibbonBtnGroupMenu_M[0],
        &m_cacheRibbonBtnGroupMenu_M[1], &m_cacheRibbonBtnGroupMenu_L[0], &m_cacheRibbonBtnGroupMenu_L[1]};
    for (CZaraBitmapCache* p : caches)
        m_arCaches.Add(p);

    // Several of these colours start from the current system colours, which member initialisers in
    // the class cannot supply.
    ResetStyleColors();
}

CZaraVisualManager2007::~CZaraVisualManager2007()
{
    // The selection outlives the look; the shared glyphs lose the colours
    // this style gave any of their states (rebuilding the black one alone
    // would leave the others in them) and are reloaded in their own on next
    // use, unless they were switched off.
    const int nStyle = s_nStyle;
    // This also drops the module and the image prefix, so the next 2007 look searches for its
    // style again. It sets the index to blue as well, hence the copy taken before and put back
    // after.
    CleanStyleResources();
    s_nStyle = nStyle;
    MenuGlyphSet::Reset(MenuGlyphSet::IsDisabled());
}

// ---- class-wide style selection

CString CZaraVisualManager2007::GetStyleResourceName(int nStyle)
{
    // The order must follow the Style enumeration, as the index is used directly: 1 gives
    // BLACK_IDX_DIZ_OFFICE2007_STYLE, while 4 or -1 falls outside the range and adds no prefix.
    static const LPCWSTR kPrefixes[] = {L"BLUE_", L"BLACK_", L"AQUA_", L"SILVER_"};
    CString strName;
    if (nStyle >= 0 && nStyle < (int)_countof(kPrefixes))
        strName = kPrefixes[nStyle];
    return strName + L"IDX_DIZ_OFFICE2007_STYLE";
}

// The prefix is a property of the loaded document, set through SetStylePrefix and emptied by
// CleanStyleResources, so a path built here is only good for the style loaded at that moment.
CString CZaraVisualManager2007::GetStylePath(const CString& strName)
{
    return s_strStylePrefix.IsEmpty() ? strName : s_strStylePrefix + strName;
}

BOOL CZaraVisualManager2007::SetStyle(int nStyle)
{
    // The index is stored without checking that a document exists for it; the search waits until a
    // 2007 look loads.
    if (!IsCurrentLook2007()) {
        s_nStyle = nStyle;
        return TRUE;
    }
    // The same index alone is not enough to stop: OnUpdateSystemColors calls this with the current
    // index while no module is set, and that call has to go on and load.
    if (nStyle == s_nStyle && IsModuleHandle(s_hinstRes))
        return TRUE;

    const HINSTANCE hinst = CurrentResourceModule();
    // The check comes before anything is cleared, so a missing document leaves the current style,
    // its module and its prefix as they were.
    if (::FindResourceW(hinst, GetStyleResourceName(nStyle), kStyleType) == nullptr)
        return FALSE;

    // Clearing sets the module to null, so SetResourceHandle sees a change even when the new style
    // lies in the same module as the old one. Without it, going from blue to black within one
    // program would store the index but reload nothing. It also resets the index, so s_nStyle must
    // be assigned afterwards, and before the reload reads it.
    CleanStyleResources();
    s_nStyle = nStyle;
    SetResourceHandle(hinst);
    return TRUE;
}

void CZaraVisualManager2007::SetResourceHandle(HINSTANCE hinstRes)
{
    if (hinstRes == s_hinstRes)
        return;
    // Must be stored before the reload, because OnUpdateSystemColors and LoadStyleDocument read
    // the module from here. With another look current, the handle just waits for the next 2007
    // look.
    s_hinstRes = hinstRes;
    if (IsCurrentLook2007())
        CZaraVisualManager::GetInstance()->OnUpdateSystemColors();
}

// Touches only the class-wide choice, not the members of any look. The selection falls back to
// blue, so a caller that wants to keep its index saves it first or assigns it afterwards.
void CZaraVisualManager2007::CleanStyleResources()
{
    s_hinstRes = nullptr;
    s_nStyle = StyleBlue;
    s_strStylePrefix.Empty();
}

// ---- load and reset

void CZaraVisualManager2007::OnUpdateSystemColors()
{
    // Emptying comes first, so that every early way out leaves a look without a style, which draws
    // as the 2003 look, and not one with remains of the previous style.
    CleanStyle();
    CZaraVisualManager2003::OnUpdateSystemColors();
    if (!CanShowStyle())
        return;

    m_nPopupMenuBorderSize = 1;

    // Without a module the selected style is searched first; when this look
    // is current that loads it completely from inside.
    if (!IsModuleHandle(s_hinstRes))
        SetStyle(s_nStyle);
    // Where the search above reloads the look, the nested call finds the module already set and
    // does not search again, which ends the recursion. If this look is not the current one,
    // SetStyle only stores the index, the module stays null and the document comes from the
    // application's resources.
    LoadStyleDocument(GetStyleResourceName(s_nStyle), 20);
}

// Asked when a style is loaded. IsStyleActive later repeats only the IsHighColor part, since the
// Windows version cannot change while the program runs but the display settings can.
BOOL CZaraVisualManager2007::CanShowStyle()
{
    const CZaraGlobalData& g = g_globalData;
    const BOOL bAlphaBlending = g.m_bIsWin2000OrLater && !g.m_bIsWinNT4;
    return !g.m_bIsWin9x && bAlphaBlending && IsHighColor();
}

BOOL CZaraVisualManager2007::LoadStyleDocument(const CString& strResource, int nType)
{
    // Stays in force until the function returns, so it covers the parsing too, during which the
    // images named by the document are read.
    CStyleModuleScope scope(s_hinstRes);
    CZaraTagManager tm;
    if (!tm.LoadFromResource(strResource, kStyleType))
        return FALSE;

    // Set before parsing, so that the readers already find the type and a version reader can still
    // replace it.
    m_nType = nType;
    CString strStyle;
    if (tm.ExcludeTag(L"STYLE", strStyle)) {
        tm.SetBuffer(strStyle);
        // The parse result goes into m_bLoaded and not into the return value: TRUE from this
        // function only says that the document was found.
        m_bLoaded = ParseStyleXml(tm);
    }
    return TRUE;
}

// Puts back the values that hold until a document sets its own. Two markers for "not set" are in
// use, -1 and CLR_DEFAULT, and they are different values, so code that tests a colour must compare
// with the one assigned here.
void CZaraVisualManager2007::ResetStyleColors()
{
    const CZaraGlobalData& g = g_globalData;
    const COLORREF kNone = (COLORREF)-1;

    m_clrEditBorder = m_clrEditBorderHighlighted = m_clrEditBorderDisabled = m_clrEditSelection = kNone;
    m_clrComboBorder = m_clrComboBorderHighlighted = m_clrComboBorderDisabled = m_clrComboBorderPressed = kNone;
    m_clrComboSelection = kNone;
    // A fresh record has -1 in all twelve entries: start, finish and border for each of the four
    // states.
    m_clrComboBtn = ButtonColors();
    m_clrMenuGroupText = kNone;
    m_clrHeaderNormalText = m_clrHeaderHighlightedText = m_clrHeaderPressedText = kNone;
    m_clrTabTextActive = m_clrTabTextInactive = m_clrTabTextHighlighted = kNone;
    m_clrTab3DTextActive = m_clrTab3DTextInactive = m_clrTab3DTextHighlighted = kNone;
    m_clrTabFlatTextActive = m_clrTabFlatTextInactive = m_clrTabFlatTextHighlighted = kNone;
    m_clrRibbonKeyTipTextNormal = m_clrRibbonKeyTipTextDisabled = kNone;
    m_clrRibbonCategoryTextActive = kNone;
    m_clrRibbonHyperlinkInactive = m_clrRibbonHyperlinkActive = kNone;
    m_clrRibbonStatusbarHyperlinkInactive = m_clrRibbonStatusbarHyperlinkActive = kNone;
    m_clrDlgBackColor = m_clrDlgButtonsAreaColor = kNone;
    m_clrCaptionActiveStart = m_clrCaptionActiveFinish = kNone;

    m_clrTab3DFace = m_clrTab3DBlack = m_clrTab3DDark = CLR_DEFAULT;
    m_clrTab3DDarkShadow = m_clrTab3DLight = m_clrTab3DHighlight = CLR_DEFAULT;
    m_clrTabFlatFace = m_clrTabFlatBlack = m_clrTabFlatDark = CLR_DEFAULT;
    m_clrTabFlatDarkShadow = m_clrTabFlatLight = m_clrTabFlatHighlight = CLR_DEFAULT;
    m_clrRibbonMainBkgnd = CLR_DEFAULT;

    m_clrPlannerTodayGradients[0] = RGB(247, 208, 112);
    m_clrPlannerTodayGradients[1] = RGB(251, 230, 148);
    m_clrPlannerTodayGradients[2] = RGB(239, 155, 30);
    m_clrPlannerTodayGradients[3] = RGB(250, 224, 139);
    m_clrPlannerTodayBorder = RGB(238, 147, 17);
    // These defaults are copies of system colours, so they follow a change of scheme only because
    // each OnUpdateSystemColors runs this again through CleanStyle.
    m_clrPlannerNcArea = g.m_clrBtnFace;
    m_clrPlannerNcLine = g.m_clrBtnShadow;
    m_clrPlannerNcText = g.m_clrBtnText;
    m_clrCaptionBarText = m_clrCaptionBarTextMessage = g.m_clrWindow;
    m_clrGridLeftOffset = g.m_clrBarFace;
    m_clrCalcTextNumber = m_clrCalcTextExtended = m_clrCalcTextUser = g.m_clrBtnFace;
}

// Returns the look to the state before loading. It may run repeatedly and on a look that never
// loaded a style, as DeleteObject on an MFC object without a handle does nothing.
void CZaraVisualManager2007::CleanStyle()
{
    for (INT_PTR i = 0; i < m_arRenderers.GetSize(); i++)
        m_arRenderers[i]->CleanUp();
    for (RibbonContextCategory& context : m_ctrlRibbonContextCategory)
        context.CleanUp();
    for (INT_PTR i = 0; i < m_arImages.GetSize(); i++)
        m_arImages[i]->Clear();
    // The caches hold finished pictures made from the renderers; left filled, they would go on
    // showing the old style after the renderers have changed.
    for (INT_PTR i = 0; i < m_arCaches.GetSize(); i++)
        m_arCaches[i]->Clear();

    // The GDI objects must lose their handles before a reader creates them anew, as MFC expects an
    // object without a handle there. For some brushes the missing handle is also the sign to use
    // the base's brush, as in GetDialogBackgroundBrush.
    m_fntCaption.DeleteObject();
    m_brMainClientArea.DeleteObject();
    m_penMenuSeparator2.DeleteObject();
    m_brMenuGroupBackground.DeleteObject();
    m_penToolbarEdgeLight.DeleteObject();
    for (int i = 0; i < 2; i++) {
        m_penTabFlatInner[i].DeleteObject();
        m_penTabFlatOuter[i].DeleteObject();
    }
    m_brRibbonMainBkgnd.DeleteObject();
    m_brDlgBackground.DeleteObject();
    m_brDlgButtonsArea.DeleteObject();
    // A style's work colour brush must not stand in for the base's checker,
    // which it builds again on its next use.
    m_brPlannerTodayFill.DeleteObject();

    ResetStyleColors();
    // Unlike the pens above, this one is given the bar shadow colour at once and not left deleted,
    // so it also serves documents that do not set it.
    zara::look::ResetSolidPen(m_penGridHeaderSeparator, g_globalData.m_clrBarShadow);

    m_ToolTipParams = CZaraToolTipParams();
    m_bToolTipParams = FALSE;
    m_GridColors = ZaraGridColorData();

    m_nCaptionButtonState = 0;
    // From here until a successful parse, IsStyleActive answers FALSE and the methods that ask it
    // go to the 2003 base.
    m_bLoaded = FALSE;
}

// ---- answers

BOOL CZaraVisualManager2007::IsStyleActive() const { return IsHighColor() && m_bLoaded; }

// With desktop composition on, the system draws the frame, so the look leaves the caption alone
// even while a style is active.
BOOL CZaraVisualManager2007::IsOwnerDrawFrameCaption()
{
    return IsStyleActive() && !g_globalData.IsDwmCompositionEnabled();
}

// Tied to the caption's answer so that border and caption are drawn by the same side.
BOOL CZaraVisualManager2007::IsOwnerDrawFrameBorder() { return IsOwnerDrawFrameCaption(); }

BOOL CZaraVisualManager2007::IsTabHighlightOnHover() { return IsStyleActive(); }

BOOL CZaraVisualManager2007::IsRibbonSeparatorThemed() { return IsStyleActive(); }

BOOL CZaraVisualManager2007::IsOwnerDrawScrollBar() { return IsStyleActive(); }

BOOL CZaraVisualManager2007::IsOwnerDrawListBoxStyle(CWnd* /*pWnd*/) { return IsStyleActive(); }

COLORREF CZaraVisualManager2007::GetToolbarDisabledTextColor()
{
    // The style's colour stays at -1 until a document fills it, so it must not be handed out
    // before a style is active.
    return IsStyleActive() ? m_clrToolBarBtnTextDisabled : CZaraVisualManager2003::GetToolbarDisabledTextColor();
}

COLORREF CZaraVisualManager2007::GetRibbonButtonTextColorDisabled(BOOL bDisabled)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetRibbonButtonTextColorDisabled(bDisabled);
    return bDisabled ? m_clrRibbonCategoryTextDisabled : m_clrRibbonCategoryText;
}

COLORREF CZaraVisualManager2007::GetRibbonGalleryTextColorDisabled(BOOL bDisabled)
{
    if (!IsStyleActive())
        return CZaraVisualManager2003::GetRibbonGalleryTextColorDisabled(bDisabled);
    return bDisabled ? m_clrRibbonBarBtnTextDisabled : m_clrRibbonBarBtnText;
}

// Depends on the document type alone: type 10 gives 0 and the preset 20 gives 13. Without a loaded
// style the constructor's 20 applies, so the answer is 13 there too.
int CZaraVisualManager2007::GetRibbonQATRightMargin() { return m_nType == 10 ? 0 : 13; }

// Answers from the selected index, whether or not its document has been loaded.
BOOL CZaraVisualManager2007::IsBlackStyle() { return s_nStyle == StyleBlack; }

CBrush* CZaraVisualManager2007::GetGridCaptionRowBrush(CZaraGridCtrl* /*pCtrl*/)
{
    // The brush has a handle only after a style has created it; otherwise the base's bar brush
    // serves. The pointer is to a member of the look, so the caller must not delete it.
    return m_brMenuGroupBackground.GetSafeHandle() != nullptr ? &m_brMenuGroupBackground : &m_brBarBackground;
}

CBrush* CZaraVisualManager2007::GetDialogBackgroundBrush(CWnd* pDlg)
{
    return m_brDlgBackground.GetSafeHandle() != nullptr ? &m_brDlgBackground
                                                        : CZaraVisualManager2003::GetDialogBackgroundBrush(pDlg);
}
