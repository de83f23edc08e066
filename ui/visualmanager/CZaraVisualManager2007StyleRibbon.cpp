// The Office 2007 look's style section RIBBON: category tabs and
// backgrounds, panels and their buttons, contextual categories, the
// application button, the quick access toolbar, the status bar controls,
// borders, key tips and hyperlinks.

#include "CZaraVisualManager2007.h"

#include "CZaraDrawManager.h"
#include "CZaraGlobalData.h"
#include "CZaraTagManager.h"
#include "ZaraControlRendererTags.h"

namespace {

// The index of a prefix is also the index into m_ctrlRibbonContextCategory, so the order here
// decides which images each context gets. ParseRibbonContext appends a part name, so L"RB_CTX_R_"
// with L"CAT_TAB" ends in RB_CTX_R_CAT_TAB. The array is sized by ContextCount: if that grows
// without a new prefix here, the extra entries are null pointers.
const LPCWSTR kContextPrefixes[CZaraVisualManager2007::ContextCount] = {
    L"RB_CTX_R_", L"RB_CTX_O_", L"RB_CTX_Y_", L"RB_CTX_G_", L"RB_CTX_B_", L"RB_CTX_I_", L"RB_CTX_V_"};

}  // namespace

// Has to run before ParseRibbonContext, which takes the normal, highlighted and active tab text
// colours set here as the starting values for the contextual tabs.
void CZaraVisualManager2007::ParseRibbonCategory(const CString& strItem)
{
    CZaraTagManager tm(strItem);
    ReadRenderer(tm, L"BACK", m_ctrlRibbonCategoryBack, L"RB_CAT_BACK");
    CString strTab;
    // The tab's tags are looked up in a manager of their own, because names such as TextNormal
    // also occur in other sections and there go to different members.
    if (tm.ExcludeTag(L"TAB", strTab)) {
        CZaraTagManager tmTab(strTab);
        ReadRenderer(tmTab, L"BUTTON", m_ctrlRibbonCategoryTab, L"RB_CAT_TAB");
        tmTab.ReadColor(L"TextNormal", m_clrRibbonCategoryText);
        tmTab.ReadColor(L"TextHighlighted", m_clrRibbonCategoryTextHighlighted);
        tmTab.ReadColor(L"TextActive", m_clrRibbonCategoryTextActive);
        tmTab.ReadColor(L"TextDisabled", m_clrRibbonCategoryTextDisabled);
    }
    ReadRenderer(tm, L"TAB_SEPARATOR", m_ctrlRibbonCategoryTabSep, L"RB_CAT_TAB_SEP");
    ReadRenderer(tm, L"BUTTON_PAGE_L", m_ctrlRibbonCategoryBtnPage[0], L"RB_BTN_PAGE_L");
    ReadRenderer(tm, L"BUTTON_PAGE_R", m_ctrlRibbonCategoryBtnPage[1], L"RB_BTN_PAGE_R");
}

// Receives the content of the BUTTONS tag inside PANEL. Two tables pair each tag with its image
// name and target member; parts that need a condition or extra work are handled between and inside
// the loops.
void CZaraVisualManager2007::ParseRibbonPanelButtons(const CString& strItem)
{
    CZaraTagManager tm(strItem);
    // The renderer field is a reference, so the loop fills the members of this object directly.
    // For the GROUPMENU rows the tag ending in _C goes to index 0 and the one ending in _M to
    // index 1; BUTTON_NORMAL_S and BUTTON_NORMAL_B use indexes 0 and 1 of m_ctrlRibbonBtn in the
    // same way.
    const struct {
        LPCWSTR lpszTag;
        LPCWSTR lpszImage;
        CZaraControlRenderer& renderer;
    } buttons[] = {
        {L"BUTTON_GROUP_F", L"RB_BTN_GRP_F", m_ctrlRibbonBtnGroup_F},
        {L"BUTTON_GROUP_M", L"RB_BTN_GRP_M", m_ctrlRibbonBtnGroup_M},
        {L"BUTTON_GROUP_L", L"RB_BTN_GRP_L", m_ctrlRibbonBtnGroup_L},
        {L"BUTTON_GROUP_S", L"RB_BTN_GRP_S", m_ctrlRibbonBtnGroup_S},
        {L"BUTTON_GROUPMENU_F_C", L"RB_BTN_GRPMENU_F_C", m_ctrlRibbonBtnGroupMenu_F[0]},
        {L"BUTTON_GROUPMENU_F_M", L"RB_BTN_GRPMENU_F_M", m_ctrlRibbonBtnGroupMenu_F[1]},
        {L"BUTTON_GROUPMENU_M_C", L"RB_BTN_GRPMENU_M_C", m_ctrlRibbonBtnGroupMenu_M[0]},
        {L"BUTTON_GROUPMENU_M_M", L"RB_BTN_GRPMENU_M_M", m_ctrlRibbonBtnGroupMenu_M[1]},
        {L"BUTTON_GROUPMENU_L_C", L"RB_BTN_GRPMENU_L_C", m_ctrlRibbonBtnGroupMenu_L[0]},
        {L"BUTTON_GROUPMENU_L_M", L"RB_BTN_GRPMENU_L_M", m_ctrlRibbonBtnGroupMenu_L[1]},
        {L"BUTTON_NORMAL_S", L"RB_BTN_NORMAL_S", m_ctrlRibbonBtn[0]},
        {L"BUTTON_NORMAL_B", L"RB_BTN_NORMAL_B", m_ctrlRibbonBtn[1]},
        {L"BUTTON_DEFAULT", L"RB_BTN_DEF", m_ctrlRibbonBtnDefault},
        {L"BUTTON_DEFAULT_ICON", L"RB_BTN_DEF_ICON", m_ctrlRibbonBtnDefaultIcon},
    };
    for (const auto& button : buttons)
        ReadRenderer(tm, button.lpszTag, button.renderer, button.lpszImage);
    ReadImages(tm, L"BUTTON_DEFAULT_IMAGE", m_RibbonBtnDefaultImage, L"RB_BTN_DEF_IMAGE");
    ReadRenderer(tm, L"BUTTON_DEFAULT_QAT", m_ctrlRibbonBtnDefaultQAT, L"RB_BTN_DEF_QAT");
    // The separate icon is a fallback: it is looked up only if the QAT default button did not end
    // up valid. A style that supplies both gets just the button, so this test has to follow the
    // read above.
    if (!m_ctrlRibbonBtnDefaultQAT.IsValid())
        ReadRenderer(tm, L"BUTTON_DEFAULT_QAT_ICON", m_ctrlRibbonBtnDefaultQATIcon, L"RB_BTN_DEF_QAT_ICON");

    // Row order matters in this table. BUTTON_CHECK and BUTTON_RADIO must stay above BUTTON_GROUP,
    // because reaching the BUTTON_GROUP row triggers the scaling of the other two.
    const struct {
        LPCWSTR lpszTag;
        LPCWSTR lpszImage;
        CZaraControlRenderer& renderer;
    } more[] = {
        {L"BUTTON_MENU_H_C", L"RB_BTN_MENU_H_C", m_ctrlRibbonBtnMenuH[0]},
        {L"BUTTON_MENU_H_M", L"RB_BTN_MENU_H_M", m_ctrlRibbonBtnMenuH[1]},
        {L"BUTTON_MENU_V_C", L"RB_BTN_MENU_V_C", m_ctrlRibbonBtnMenuV[0]},
        {L"BUTTON_MENU_V_M", L"RB_BTN_MENU_V_M", m_ctrlRibbonBtnMenuV[1]},
        {L"BUTTON_CHECK", L"RB_BTN_CHECK", m_ctrlRibbonBtnCheck},
        {L"BUTTON_RADIO", L"RB_BTN_RADIO", m_ctrlRibbonBtnRadio},
        {L"BUTTON_PUSH", L"RB_BTN_PUSH", m_ctrlRibbonBtnPush},
        {L"BUTTON_GROUP", L"RB_BTN_GRP", m_ctrlRibbonBtnGroup},
        {L"BUTTON_PNL_T", L"RB_BTN_PALETTE_T", m_ctrlRibbonBtnPalette[0]},
        {L"BUTTON_PNL_M", L"RB_BTN_PALETTE_M", m_ctrlRibbonBtnPalette[1]},
        {L"BUTTON_PNL_B", L"RB_BTN_PALETTE_B", m_ctrlRibbonBtnPalette[2]},
    };
    // Comparing addresses identifies the row, since a reference has the address of the member it
    // is bound to. The check and radio rows are the fifth and sixth and the group row is the
    // eighth, so both renderers have been read by then and are scaled once per pass through the
    // table.
    for (const auto& button : more) {
        ReadRenderer(tm, button.lpszTag, button.renderer, button.lpszImage);
        // The check and radio images follow the image scale.
        if (&button.renderer == &m_ctrlRibbonBtnGroup) {
            m_ctrlRibbonBtnCheck.Scale(ImageScaleFactor());
            m_ctrlRibbonBtnRadio.Scale(ImageScaleFactor());
        }
    }

    tm.ReadColor(L"TextNormal", m_clrRibbonBarBtnText);
    tm.ReadColor(L"TextHighlighted", m_clrRibbonBarBtnTextHighlighted);
    tm.ReadColor(L"TextDisabled", m_clrRibbonBarBtnTextDisabled);
}

// Has to run before ParseRibbonContext, which copies the panel and panel caption text colours set
// here. strPart is reused for one nested section after another, so each block must finish with it
// before the next ExcludeTag call.
void CZaraVisualManager2007::ParseRibbonPanel(const CString& strItem)
{
    CZaraTagManager tm(strItem);
    CString strPart;
    if (tm.ExcludeTag(L"BACK", strPart)) {
        CZaraTagManager tmBack(strPart);
        ReadRenderer(tmBack, L"TOP", m_ctrlRibbonPanelBack_T, L"RB_PNL_BACK_T");
        ReadRenderer(tmBack, L"BOTTOM", m_ctrlRibbonPanelBack_B, L"RB_PNL_BACK_B");
    }
    if (tm.ExcludeTag(L"CAPTION", strPart)) {
        CZaraTagManager tmCaption(strPart);
        ReadRenderer(tmCaption, L"LAUNCH_BTN", m_ctrlRibbonBtnLaunch, L"RB_BTN_LAUNCH");
        ReadImages(tmCaption, L"LAUNCH_ICON", m_RibbonBtnLaunchIcon, L"RB_BTN_LAUNCH_ICON");
        tmCaption.ReadColor(L"TextNormal", m_clrRibbonPanelCaptionText);
        tmCaption.ReadColor(L"TextHighlighted", m_clrRibbonPanelCaptionTextHighlighted);
        // The launch icon is an image list rather than a renderer, so it is scaled through
        // ScaleImages, and at a factor of 1.0 the call is skipped. It must follow ReadImages,
        // which supplies the images.
        if (ImageScaleFactor() != 1.0)
            m_RibbonBtnLaunchIcon.ScaleImages(ImageScaleFactor());
    }
    ReadImages(tm, L"SEPARATOR", m_RibbonPanelSeparator, L"RB_PNL_SEPARATOR");
    ReadRenderer(tm, L"QAT", m_ctrlRibbonPanelQAT, L"RB_PNL_QAT");
    if (tm.ExcludeTag(L"BUTTONS", strPart))
        ParseRibbonPanelButtons(strPart);

    if (tm.ExcludeTag(L"EDIT", strPart)) {
        CZaraTagManager tmEdit(strPart);
        tmEdit.ReadColor(L"Normal", m_clrRibbonEdit);
        tmEdit.ReadColor(L"Highlighted", m_clrRibbonEditHighlighted);
        tmEdit.ReadColor(L"Disabled", m_clrRibbonEditDisabled);
        tmEdit.ReadColor(L"Pressed", m_clrRibbonEditPressed);
        tmEdit.ReadColor(L"BorderNormal", m_clrRibbonEditBorder);
        tmEdit.ReadColor(L"BorderHighlighted", m_clrRibbonEditBorderHighlighted);
        tmEdit.ReadColor(L"BorderDisabled", m_clrRibbonEditBorderDisabled);
        tmEdit.ReadColor(L"BorderPressed", m_clrRibbonEditBorderPressed);
        tmEdit.ReadColor(L"Selection", m_clrRibbonEditSelection);
        CString strButton;
        if (tmEdit.ExcludeTag(L"BUTTON", strButton))
            ParseComboButton(strButton, m_clrRibbonComboBtn, m_ctrlRibbonComboBoxBtn);
    }
    // These are the colours at panel level. The CAPTION and BUTTONS sections use the same two tag
    // names, but are read through their own managers into other members.
    tm.ReadColor(L"TextNormal", m_clrRibbonPanelText);
    tm.ReadColor(L"TextHighlighted", m_clrRibbonPanelTextHighlighted);
}

// Takes the manager of the whole RIBBON section instead of an extracted string, because the
// default colours must be set even when there is no CONTEXT tag. ParseRibbonCategory and
// ParseRibbonPanel must have run first, or the defaults come from outdated values.
void CZaraVisualManager2007::ParseRibbonContext(CZaraTagManager& tm)
{
    // Contextual panels start with the colours of the ordinary panels. The ReadColor calls under
    // PANEL further down then replace those the style names, which relies on ReadColor leaving its
    // target alone when a tag is missing.
    m_clrRibbonContextPanelText = m_clrRibbonPanelText;
    m_clrRibbonContextPanelTextHighlighted = m_clrRibbonPanelTextHighlighted;
    m_clrRibbonContextPanelCaptionText = m_clrRibbonPanelCaptionText;
    m_clrRibbonContextPanelCaptionTextHighlighted = m_clrRibbonPanelCaptionTextHighlighted;

    CString strContext;
    // Leaving here keeps the four colours just copied and does not touch the contextual renderers
    // or the category text colours.
    if (!tm.ExcludeTag(L"CONTEXT", strContext))
        return;
    CZaraTagManager tmContext(strContext);

    CString strCategory;
    if (tmContext.ExcludeTag(L"CATEGORY", strCategory)) {
        CZaraTagManager tmCategory(strCategory);
        // One set of definitions for the seven colours, each with its own
        // images.
        CZaraControlRendererParams paramsBack, paramsTab, paramsCaption, paramsDefault;
        // Just the parameters are read at this point. The renderers are created in the loop below,
        // once the resource ID of each colour's image has been put in.
        zara::ReadControlRendererParams(tmCategory, L"BACK", paramsBack);
        // The ordinary tab colours serve as defaults. The caption text also starts from the normal
        // tab text colour, so a style with no CAPTION colour shows both in the same one.
        COLORREF clrTabText = m_clrRibbonCategoryText;
        COLORREF clrTabTextHighlighted = m_clrRibbonCategoryTextHighlighted;
        COLORREF clrTabTextActive = m_clrRibbonCategoryTextActive;
        COLORREF clrCaptionText = m_clrRibbonCategoryText;
        CString strPart;
        if (tmCategory.ExcludeTag(L"TAB", strPart)) {
            CZaraTagManager tmTab(strPart);
            zara::ReadControlRendererParams(tmTab, L"BUTTON", paramsTab);
            tmTab.ReadColor(L"TextNormal", clrTabText);
            tmTab.ReadColor(L"TextHighlighted", clrTabTextHighlighted);
            tmTab.ReadColor(L"TextActive", clrTabTextActive);
        }
        if (tmCategory.ExcludeTag(L"CAPTION", strPart)) {
            CZaraTagManager tmCaption(strPart);
            zara::ReadControlRendererParams(tmCaption, L"BACK", paramsCaption);
            tmCaption.ReadColor(L"TextNormal", clrCaptionText);
        }
        zara::ReadControlRendererParams(tmCategory, L"BUTTON_DEFAULT", paramsDefault);

        // The same four parameter objects serve each pass and just their resource ID changes. Each
        // SetResourceID must therefore come before the CreateRenderer that uses it, or a context
        // would be built with the images of the previous one. For i = 0 the names end in
        // RB_CTX_R_BTN_DEF, RB_CTX_R_CAT_TAB, RB_CTX_R_CAT_CAPTION and RB_CTX_R_CAT_BACK.
        for (int i = 0; i < ContextCount; i++) {
            RibbonContextCategory& context = m_ctrlRibbonContextCategory[i];
            // The path is built from the prefix alone and the part names are added to its end, so
            // GetStylePath has to return something that still ends in the prefix.
            const CString strPrefix = GetStylePath(kContextPrefixes[i]);
            paramsDefault.SetResourceID(strPrefix + L"BTN_DEF");
            paramsTab.SetResourceID(strPrefix + L"CAT_TAB");
            paramsCaption.SetResourceID(strPrefix + L"CAT_CAPTION");
            paramsBack.SetResourceID(strPrefix + L"CAT_BACK");
            CreateRenderer(context.m_ctrlBtnDefault, paramsDefault);
            CreateRenderer(context.m_ctrlCaption, paramsCaption);
            CreateRenderer(context.m_ctrlTab, paramsTab);
            CreateRenderer(context.m_ctrlBack, paramsBack);
            // The text colours do not depend on i: the contexts differ in their images but share
            // one set of text colours.
            context.m_clrText = clrTabText;
            context.m_clrTextHighlighted = clrTabTextHighlighted;
            context.m_clrTextActive = clrTabTextActive;
            context.m_clrCaptionText = clrCaptionText;
        }
    }

    CString strPanel;
    // Unlike the categories, the contextual panels have one set of images and colours for the
    // seven contexts together.
    if (tmContext.ExcludeTag(L"PANEL", strPanel)) {
        CZaraTagManager tmPanel(strPanel);
        CString strPart;
        if (tmPanel.ExcludeTag(L"BACK", strPart)) {
            CZaraTagManager tmBack(strPart);
            ReadRenderer(tmBack, L"TOP", m_ctrlRibbonContextPanelBack_T, L"RB_CTX_PNL_BACK_T");
            ReadRenderer(tmBack, L"BOTTOM", m_ctrlRibbonContextPanelBack_B, L"RB_CTX_PNL_BACK_B");
        }
        if (tmPanel.ExcludeTag(L"CAPTION", strPart)) {
            CZaraTagManager tmCaption(strPart);
            tmCaption.ReadColor(L"TextNormal", m_clrRibbonContextPanelCaptionText);
            tmCaption.ReadColor(L"TextHighlighted", m_clrRibbonContextPanelCaptionTextHighlighted);
        }
        tmPanel.ReadColor(L"TextNormal", m_clrRibbonContextPanelText);
        tmPanel.ReadColor(L"TextHighlighted", m_clrRibbonContextPanelTextHighlighted);
    }
    // SEPARATOR sits directly under CONTEXT, so it is read even when the style has no CATEGORY or
    // PANEL there.
    ReadRenderer(tmContext, L"SEPARATOR", m_ctrlRibbonContextSeparator, L"RB_CTX_SEPARATOR");
}

void CZaraVisualManager2007::ParseRibbonStatus(const CString& strItem)
{
    CZaraTagManager tm(strItem);
    ReadRenderer(tm, L"PANE_BUTTON", m_ctrlRibbonBtnStatusPane, L"RB_BTN_STATUS_PANE");

    CString strPart;
    if (tm.ExcludeTag(L"SLIDER", strPart)) {
        CZaraTagManager tmSlider(strPart);
        ReadRenderer(tmSlider, L"THUMB", m_ctrlRibbonSliderThumb, L"RB_SLIDER_THUMB");
        // The position in this list is the index into m_ctrlRibbonSliderThumbA: H is 0, T is 1, R
        // is 2, V is 3 and L is 4. Reordering the list would silently swap the thumbs.
        static const LPCWSTR kVariants[] = {L"H", L"T", L"R", L"V", L"L"};
        for (int i = 0; i < (int)_countof(kVariants); i++) {
            // The tag is reused as the tail of the image name, so T gives the tag THUMB_T and the
            // image RB_SLIDER_THUMB_T.
            const CString strTag = CString(L"THUMB_") + kVariants[i];
            ReadRenderer(tmSlider, strTag, m_ctrlRibbonSliderThumbA[i], L"RB_SLIDER_" + strTag);
        }
        ReadRenderer(tmSlider, L"PLUS", m_ctrlRibbonSliderBtnPlus, L"RB_SLIDER_BTN_PLUS");
        ReadRenderer(tmSlider, L"MINUS", m_ctrlRibbonSliderBtnMinus, L"RB_SLIDER_BTN_MINUS");

        // Scaling comes after the reads and stays inside the SLIDER branch, so a style without
        // that section does not scale renderers it has not just read.
        const double dblScale = ImageScaleFactor();
        m_ctrlRibbonSliderThumb.Scale(dblScale);
        for (CZaraControlRenderer& thumb : m_ctrlRibbonSliderThumbA)
            thumb.Scale(dblScale);
        m_ctrlRibbonSliderBtnMinus.Scale(dblScale);
        m_ctrlRibbonSliderBtnPlus.Scale(dblScale);
    }

    if (tm.ExcludeTag(L"PROGRESS", strPart)) {
        CZaraTagManager tmProgress(strPart);
        // This table and the vertical array below run in parallel: entry i of both must describe
        // the same part, and the loop over i expects four entries in each.
        const struct {
            LPCWSTR lpszTag;
            LPCWSTR lpszImage;
            CZaraControlRenderer& renderer;
        } parts[] = {
            {L"BACK", L"RB_PROGRESS_BACK", m_ctrlRibbonProgressBack},
            {L"NORMAL", L"RB_PROGRESS_NORMAL", m_ctrlRibbonProgressNormal},
            {L"NORMAL_EXT", L"RB_PROGRESS_NORMAL_EXT", m_ctrlRibbonProgressNormalExt},
            {L"INFINITY", L"RB_PROGRESS_INFINITY", m_ctrlRibbonProgressInfinity},
        };
        CZaraControlRenderer* vertical[] = {&m_ctrlRibbonProgressBackV, &m_ctrlRibbonProgressNormalV,
                                            &m_ctrlRibbonProgressNormalExtV, &m_ctrlRibbonProgressInfinityV};
        // The horizontal parts are read in a loop of their own first, because the second loop may
        // build a vertical part from its horizontal one.
        for (const auto& part : parts)
            ReadRenderer(tmProgress, part.lpszTag, part.renderer, part.lpszImage);
        for (int i = 0; i < 4; i++) {
            // The suffix goes on both names: NORMAL_EXT becomes the tag NORMAL_EXT_V with the
            // image RB_PROGRESS_NORMAL_EXT_V.
            const CString strTag = CString(parts[i].lpszTag) + L"_V";
            ReadRenderer(tmProgress, strTag, *vertical[i], CString(parts[i].lpszImage) + L"_V");
            // Without images of its own the vertical part is the horizontal
            // one turned by a quarter.
            if (!vertical[i]->IsValid() && parts[i].renderer.IsValid()) {
                // The vertical renderer is created anew from the horizontal one's parameters and
                // then turned, so the rotation is applied to the vertical renderer and not to the
                // horizontal one. If neither is valid, the vertical part stays invalid.
                CreateRenderer(*vertical[i], parts[i].renderer.GetParams());
                vertical[i]->Rotate(FALSE);
            }
        }
    }
}

// Returns FALSE just for an empty section. Otherwise the result is TRUE, even if none of the known
// tags is present, so it does not tell whether anything was loaded.
BOOL CZaraVisualManager2007::ParseStyleRibbon(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraGlobalData& g = g_globalData;
    CZaraTagManager tm(strItem);
    CString strPart;

    // CATEGORY and PANEL come first because ParseRibbonContext uses their text colours as
    // defaults. That call is made whether or not the two sections exist.
    if (tm.ExcludeTag(L"CATEGORY", strPart))
        ParseRibbonCategory(strPart);
    if (tm.ExcludeTag(L"PANEL", strPart))
        ParseRibbonPanel(strPart);
    ParseRibbonContext(tm);

    // Scaling depends on both a successful read in this call and a valid renderer, so a button
    // that was not read here is not scaled again.
    if (ReadRenderer(tm, L"MAIN_BUTTON", m_ctrlRibbonBtnMain, L"RB_BTN_MAIN") && m_ctrlRibbonBtnMain.IsValid())
        m_ctrlRibbonBtnMain.Scale(ImageScaleFactor());

    if (tm.ExcludeTag(L"MAIN", strPart)) {
        CZaraTagManager tmMain(strPart);
        tmMain.ReadColor(L"Bkgnd", m_clrRibbonMainBkgnd);
        ReadRenderer(tmMain, L"BACK", m_ctrlRibbonMainPanel, L"RB_PNL_MAIN");
        ReadRenderer(tmMain, L"BORDER", m_ctrlRibbonMainPanelBorder, L"RB_PNL_MAIN_BRD");
        ReadRenderer(tmMain, L"BUTTON", m_ctrlRibbonBtnMainPanel, L"RB_BTN_PNL_MAIN");
    }

    if (tm.ExcludeTag(L"CAPTION", strPart)) {
        CZaraTagManager tmCaption(strPart);
        ReadRenderer(tmCaption, L"QA", m_ctrlRibbonCaptionQA, L"RB_CAPTION_QA");
        ReadRenderer(tmCaption, L"QA_GLASS", m_ctrlRibbonCaptionQA_Glass, L"RB_CAPTION_QA_GLASS");
    }

    if (tm.ExcludeTag(L"STATUS", strPart))
        ParseRibbonStatus(strPart);

    // The QAT border here is separate from the QAT tag inside PANEL: this one uses RB_BRD_QAT, the
    // other RB_PNL_QAT.
    if (tm.ExcludeTag(L"BORDERS", strPart)) {
        CZaraTagManager tmBorders(strPart);
        ReadRenderer(tmBorders, L"QAT", m_ctrlRibbonBorder_QAT, L"RB_BRD_QAT");
        ReadRenderer(tmBorders, L"FLOATY", m_ctrlRibbonBorder_Floaty, L"RB_BRD_FLOATY");
        ReadRenderer(tmBorders, L"PANEL", m_ctrlRibbonBorder_Panel, L"RB_BRD_PNL");
    }

    if (tm.ExcludeTag(L"KEYTIP", strPart)) {
        CZaraTagManager tmKeyTip(strPart);
        ReadRenderer(tmKeyTip, L"BACK", m_ctrlRibbonKeyTip, L"RB_KEYTIP_BACK");
        tmKeyTip.ReadColor(L"TextNormal", m_clrRibbonKeyTipTextNormal);
        tmKeyTip.ReadColor(L"TextDisabled", m_clrRibbonKeyTipTextDisabled);
    }
    // Key tips without colours of their own take the tooltips' text.
    BOOL bInfoText = FALSE;
    // A COLORREF of -1 (0xFFFFFFFF) marks a colour that is not set. The tooltip parameters are not
    // filled in this method, so they must already be loaded for their text colour to be used;
    // otherwise the system's tooltip text colour is the last resort.
    if (m_clrRibbonKeyTipTextNormal == (COLORREF)-1) {
        if (m_bToolTipParams && m_ToolTipParams.m_clrText != (COLORREF)-1) {
            m_clrRibbonKeyTipTextNormal = m_ToolTipParams.m_clrText;
        } else {
            m_clrRibbonKeyTipTextNormal = ::GetSysColor(COLOR_INFOTEXT);
            bInfoText = TRUE;
        }
    }
    // Must follow the block above, since the mix needs a resolved normal colour. With the system
    // colour as fallback, the disabled text is the global grayed text. With a colour from the
    // style or the tooltips, it is an even mix with the window colour, so black text on a white
    // window gives a middle grey.
    if (m_clrRibbonKeyTipTextDisabled == (COLORREF)-1) {
        m_clrRibbonKeyTipTextDisabled =
            bInfoText ? g.m_clrGrayedText
                      : CZaraDrawManager::MixColorsPercent(m_clrRibbonKeyTipTextNormal, g.m_clrWindow, 50);
    }

    // The hyperlink colours get no fallback here, unlike the key tips, so a colour the style
    // leaves out depends on the value its member already has.
    if (tm.ExcludeTag(L"HYPERLINK", strPart)) {
        CZaraTagManager tmLink(strPart);
        tmLink.ReadColor(L"Inactive", m_clrRibbonHyperlinkInactive);
        tmLink.ReadColor(L"Active", m_clrRibbonHyperlinkActive);
        tmLink.ReadColor(L"StatusbarInactive", m_clrRibbonStatusbarHyperlinkInactive);
        tmLink.ReadColor(L"StatusbarActive", m_clrRibbonStatusbarHyperlinkActive);
    }
    return TRUE;
}
