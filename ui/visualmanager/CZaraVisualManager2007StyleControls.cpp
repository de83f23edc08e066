// The Office 2007 look's style sections for controls: EDIT, COMBO, TASK,
// TABS, HEADER, PLANNER, GRID, OUTLOOK, POPUP, SLIDER and CALCULATOR.

#include "CZaraVisualManager2007.h"

#include "CZaraGlobalData.h"
#include "CZaraTagManager.h"
#include "ZaraControlRendererTags.h"
#include "ZaraLookGridTable.h"
#include "ZaraLookHelpers.h"

namespace {

using zara::look::ResetSolidPen;

// Each channel halfway from the first colour toward the second, truncated.
COLORREF Halfway(COLORREF clrFrom, COLORREF clrTo)
{
    // The channels are handled as int so that the difference may be negative. From 200 to 101 the
    // sum is 200 - 49.5 = 150.5, which becomes 150; from 100 to 201 it is 150 as well. The result
    // lies between the two inputs and so fits a byte.
    auto channel = [](int nFrom, int nTo) { return (BYTE)(nFrom + (nTo - nFrom) * 0.5); };
    return RGB(channel(GetRValue(clrFrom), GetRValue(clrTo)), channel(GetGValue(clrFrom), GetGValue(clrTo)),
               channel(GetBValue(clrFrom), GetBValue(clrTo)));
}

}  // namespace

BOOL CZaraVisualManager2007::ParseStyleEdit(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    // The four colours were preset by ParseStyleXml just before this call, and a missing tag
    // leaves its preset standing. Presets for this section belong there, not here.
    CZaraTagManager tm(strItem);
    tm.ReadColor(L"BorderNormal", m_clrEditBorder);
    tm.ReadColor(L"BorderHighlighted", m_clrEditBorderHighlighted);
    tm.ReadColor(L"BorderDisabled", m_clrEditBorderDisabled);
    tm.ReadColor(L"Selection", m_clrEditSelection);
    return TRUE;
}

// Reads a drop-down button into whatever colours and renderer the caller passes. The colours must
// already hold their presets, because a missing tag leaves them as they are.
void CZaraVisualManager2007::ParseComboButton(const CString& strItem, ButtonColors& colors,
                                              CZaraControlRenderer& renderer)
{
    CZaraTagManager tm(strItem);
    // The normal state is read ahead of the image test, so these three colours are taken from the
    // style even when the button is drawn from an image.
    tm.ReadColor(L"GradientStartNormal", colors.m_clrStart[BtnNormal]);
    tm.ReadColor(L"GradientFinishNormal", colors.m_clrFinish[BtnNormal]);
    tm.ReadColor(L"BtnBorderNormal", colors.m_clrBorder[BtnNormal]);
    // A button drawn from an image keeps the presets of the other states.
    if (ReadRenderer(tm, L"IMAGE", renderer, L"COMBOBOX_BTN"))
        return;
    // This point is also reached when IMAGE is present but unusable. ReadRenderer has then cleaned
    // the renderer, and the button depends on the colours read here.
    tm.ReadColor(L"GradientStartHighlighted", colors.m_clrStart[BtnHighlighted]);
    tm.ReadColor(L"GradientFinishHighlighted", colors.m_clrFinish[BtnHighlighted]);
    tm.ReadColor(L"GradientStartDisabled", colors.m_clrStart[BtnDisabled]);
    tm.ReadColor(L"GradientFinishDisabled", colors.m_clrFinish[BtnDisabled]);
    tm.ReadColor(L"GradientStartPressed", colors.m_clrStart[BtnPressed]);
    tm.ReadColor(L"GradientFinishPressed", colors.m_clrFinish[BtnPressed]);
    tm.ReadColor(L"BtnBorderHighlighted", colors.m_clrBorder[BtnHighlighted]);
    tm.ReadColor(L"BtnBorderDisabled", colors.m_clrBorder[BtnDisabled]);
    // The pressed border follows the highlighted one as just read and drops its earlier preset, so
    // this line has to stay between the two tags.
    colors.m_clrBorder[BtnPressed] = colors.m_clrBorder[BtnHighlighted];
    tm.ReadColor(L"BtnBorderPressed", colors.m_clrBorder[BtnPressed]);
}

BOOL CZaraVisualManager2007::ParseStyleCombo(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraTagManager tm(strItem);
    tm.ReadColor(L"BorderNormal", m_clrComboBorder);
    tm.ReadColor(L"BorderHighlighted", m_clrComboBorderHighlighted);
    tm.ReadColor(L"BorderDisabled", m_clrComboBorderDisabled);
    // ParseStyleXml has already set this once, but from the preset. It is repeated because
    // BorderHighlighted may have changed the colour since.
    m_clrComboBorderPressed = m_clrComboBorderHighlighted;
    tm.ReadColor(L"BorderPressed", m_clrComboBorderPressed);
    tm.ReadColor(L"Selection", m_clrComboSelection);
    CString strButton;
    if (tm.ExcludeTag(L"BUTTON", strButton))
        ParseComboButton(strButton, m_clrComboBtn, m_ctrlComboBoxBtn);
    return TRUE;
}

BOOL CZaraVisualManager2007::ParseStyleTask(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraTagManager tm(strItem);
    // Both colours arrive equal. If the style gives just one of them, the pane runs from that
    // colour to the end colour of the dock gradient.
    tm.ReadColor(L"GradientDark", m_clrTaskPaneBottom);
    tm.ReadColor(L"GradientLight", m_clrTaskPaneTop);

    CString strGroup;
    if (tm.ExcludeTag(L"GROUP", strGroup)) {
        CZaraTagManager tmGroup(strGroup);
        // Caption and area colours of the normal and the special group.
        struct GroupColors {
            // The members are references, so reading through a row writes straight into the look's
            // own fields. ParseStyleXml sets no presets for these group colours; a missing tag
            // leaves the value from before.
            LPCWSTR lpszKind;
            COLORREF& clrCaptionDark;
            COLORREF& clrCaptionLight;
            COLORREF& clrCaptionDarkHighlighted;
            COLORREF& clrCaptionLightHighlighted;
            COLORREF& clrCaptionText;
            COLORREF& clrCaptionTextHighlighted;
            COLORREF& clrAreaDark;
            COLORREF& clrAreaLight;
        };
        // The initialisers must follow the order of the fields in the struct. They are all of one
        // type, so the compiler would not notice two that changed places.
        const GroupColors groups[] = {
            {L"NORMAL", m_clrTaskCaptionRight, m_clrTaskCaptionLeft, m_clrTaskCaptionDarkHighlighted,
             m_clrTaskCaptionLightHighlighted, m_clrTaskCaptionText, m_clrTaskCaptionTextHighlighted,
             m_clrTaskGroupBottom, m_clrTaskGroupTop},
            {L"SPECIAL", m_clrSpecialTaskCaptionLeft, m_clrSpecialTaskCaptionRight,
             m_clrSpecialTaskCaptionDarkHighlighted, m_clrSpecialTaskCaptionLightHighlighted,
             m_clrSpecialTaskCaptionText, m_clrSpecialTaskCaptionTextHighlighted, m_clrSpecialTaskBack,
             m_clrSpecialTaskBack2}};
        // Each kind of group may be missing on its own, and the other one is still read.
        for (const GroupColors& group : groups) {
            CString strKind;
            if (!tmGroup.ExcludeTag(group.lpszKind, strKind))
                continue;
            CZaraTagManager tmKind(strKind);
            CString strPart;
            if (tmKind.ExcludeTag(L"CAPTION", strPart)) {
                CZaraTagManager tmPart(strPart);
                tmPart.ReadColor(L"DarkNormal", group.clrCaptionDark);
                tmPart.ReadColor(L"LightNormal", group.clrCaptionLight);
                tmPart.ReadColor(L"DarkHighlighted", group.clrCaptionDarkHighlighted);
                tmPart.ReadColor(L"LightHighlighted", group.clrCaptionLightHighlighted);
                tmPart.ReadColor(L"TextNormal", group.clrCaptionText);
                tmPart.ReadColor(L"TextHighlighted", group.clrCaptionTextHighlighted);
            }
            if (tmKind.ExcludeTag(L"AREA", strPart)) {
                CZaraTagManager tmPart(strPart);
                tmPart.ReadColor(L"DarkNormal", group.clrAreaDark);
                tmPart.ReadColor(L"LightNormal", group.clrAreaLight);
            }
        }
        // The border belongs to GROUP itself and is shared by both kinds, so it is read after the
        // loop and not inside it.
        if (tmGroup.ReadColor(L"BORDER", m_clrTaskGroupBorder))
            ResetSolidPen(m_penTaskGroupBorder, m_clrTaskGroupBorder);
    }
    ReadRenderer(tm, L"SCROLL_BUTTON", m_ctrlTaskScrollBtn, L"TASKPANE_SCROLL_BTN");
    return TRUE;
}

BOOL CZaraVisualManager2007::ParseStyleTabs(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraTagManager tm(strItem);
    tm.ReadColor(L"TextColorActive", m_clrTabTextActive);
    tm.ReadColor(L"TextColorInactive", m_clrTabTextInactive);
    tm.ReadColor(L"TextColorHighlighted", m_clrTabTextHighlighted);

    // The 3D and the flat style: a renderer for tabs at the top and its
    // upside-down twin for tabs at the bottom, six colours, three texts.
    struct TabStyle {
        // Pointers are used here because C++ has no arrays of references. pRenderers points to the
        // first of two renderers, index 0 for the upright image and 1 for the flipped one.
        LPCWSTR lpszStyle;
        LPCWSTR lpszImage;
        CZaraControlRenderer* pRenderers;
        COLORREF* colors[6];
        COLORREF* texts[3];
    };
    const TabStyle styles[] = {
        {L"3D", L"TAB_3D", m_ctrlTab3D,
         {&m_clrTab3DFace, &m_clrTab3DBlack, &m_clrTab3DDark, &m_clrTab3DDarkShadow, &m_clrTab3DLight,
          &m_clrTab3DHighlight},
         {&m_clrTab3DTextActive, &m_clrTab3DTextInactive, &m_clrTab3DTextHighlighted}},
        {L"FLAT", L"TAB_FLAT", m_ctrlTabFlat,
         {&m_clrTabFlatFace, &m_clrTabFlatBlack, &m_clrTabFlatDark, &m_clrTabFlatDarkShadow, &m_clrTabFlatLight,
          &m_clrTabFlatHighlight},
         {&m_clrTabFlatTextActive, &m_clrTabFlatTextInactive, &m_clrTabFlatTextHighlighted}}};
    // The positions here have to agree with the pointer lists in the table above: index 3 is
    // DarkShadow, which for the 3D style leads to m_clrTab3DDarkShadow. A name moved in one list
    // alone would send a colour to the wrong field.
    static const LPCWSTR kColors[] = {L"Face", L"Black", L"Dark", L"DarkShadow", L"Light", L"Highlight"};
    static const LPCWSTR kTexts[] = {L"TextActive", L"TextInactive", L"TextHighlighted"};

    for (const TabStyle& style : styles) {
        CString strStyle;
        if (!tm.ExcludeTag(style.lpszStyle, strStyle))
            continue;
        CZaraTagManager tmStyle(strStyle);
        // The parameters are read once and used for two renderers, which ReadRenderer cannot do.
        // If BUTTON cannot be read, both keep their former images; if it is read but its margins
        // do not fit, CreateRenderer leaves both cleaned.
        CZaraControlRendererParams params(GetStylePath(style.lpszImage), CRect(), CRect());
        if (zara::ReadControlRendererParams(tmStyle, L"BUTTON", params)) {
            CreateRenderer(style.pRenderers[0], params, FALSE);
            CreateRenderer(style.pRenderers[1], params, TRUE);
        }
        for (int i = 0; i < 6; i++)
            tmStyle.ReadColor(kColors[i], *style.colors[i]);
        // Comparing the array address tells the flat row from the 3D one, and just the flat style
        // has these four pens. The variable is shared between them without harm, since a pen is
        // renewed only after its own tag has been read. Index 0 is the normal tab and 1 the active
        // one.
        if (style.pRenderers == m_ctrlTabFlat) {
            COLORREF clr = (COLORREF)-1;
            if (tmStyle.ReadColor(L"BorderInnerNormal", clr))
                ResetSolidPen(m_penTabFlatInner[0], clr);
            if (tmStyle.ReadColor(L"BorderInnerActive", clr))
                ResetSolidPen(m_penTabFlatInner[1], clr);
            if (tmStyle.ReadColor(L"BorderOuterNormal", clr))
                ResetSolidPen(m_penTabFlatOuter[0], clr);
            if (tmStyle.ReadColor(L"BorderOuterActive", clr))
                ResetSolidPen(m_penTabFlatOuter[1], clr);
        }
        // A text that still holds -1 after this is filled in by ParseStyleXml, which runs its
        // presets after this section for that reason.
        for (int i = 0; i < 3; i++)
            tmStyle.ReadColor(kTexts[i], *style.texts[i]);
    }

    CString strDot;
    if (tm.ExcludeTag(L"DOT", strDot)) {
        // The ellipse is scaled after it has been created successfully, with a factor of 1.0 when
        // image scaling is off. The rectangle keeps the size of its image.
        CZaraTagManager tmDot(strDot);
        if (ReadRenderer(tmDot, L"ELLIPSE", m_ctrlTabDotEllipse, L"TAB_DOT_E"))
            m_ctrlTabDotEllipse.Scale(ImageScaleFactor());
        ReadRenderer(tmDot, L"RECTANGLE", m_ctrlTabDotRectangle, L"TAB_DOT_R");
    }
    return TRUE;
}

BOOL CZaraVisualManager2007::ParseStyleHeader(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    // The start, finish and border colours of the normal and pressed states do double duty:
    // ParseStyleXml copies them as the first presets of the grid header. The highlighted colours
    // and the texts are not passed on.
    CZaraTagManager tm(strItem);
    tm.ReadColor(L"NormalStart", m_clrHeaderNormalStart);
    tm.ReadColor(L"NormalFinish", m_clrHeaderNormalFinish);
    tm.ReadColor(L"NormalBorder", m_clrHeaderNormalBorder);
    tm.ReadColor(L"TextNormal", m_clrHeaderNormalText);
    tm.ReadColor(L"HighlightedStart", m_clrHeaderHighlightedStart);
    tm.ReadColor(L"HighlightedFinish", m_clrHeaderHighlightedFinish);
    tm.ReadColor(L"HighlightedBorder", m_clrHeaderHighlightedBorder);
    tm.ReadColor(L"TextHighlighted", m_clrHeaderHighlightedText);
    tm.ReadColor(L"PressedStart", m_clrHeaderPressedStart);
    tm.ReadColor(L"PressedFinish", m_clrHeaderPressedFinish);
    tm.ReadColor(L"PressedBorder", m_clrHeaderPressedBorder);
    tm.ReadColor(L"TextPressed", m_clrHeaderPressedText);
    return TRUE;
}

BOOL CZaraVisualManager2007::ParseStylePlanner(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraTagManager tm(strItem);
    // The colour and the fill brush made from it are renewed together; without the tag both stay
    // as they were.
    if (tm.ReadColor(L"WorkColor", m_clrPlannerTodayCaption))
        zara::look::ResetSolidBrush(m_brPlannerTodayFill, m_clrPlannerTodayCaption);
    tm.ReadColor(L"NcAreaColor", m_clrPlannerNcArea);
    tm.ReadColor(L"NcLineColor", m_clrPlannerNcLine);
    tm.ReadColor(L"NcTextColor", m_clrPlannerNcText);
    CString strToday;
    if (tm.ExcludeTag(L"TODAY", strToday)) {
        CZaraTagManager tmToday(strToday);
        // The array holds two gradients one after the other, start before finish: 0 and 1 for the
        // first caption, 2 and 3 for the second.
        tmToday.ReadColor(L"Caption1Start", m_clrPlannerTodayGradients[0]);
        tmToday.ReadColor(L"Caption1Finish", m_clrPlannerTodayGradients[1]);
        tmToday.ReadColor(L"Caption2Start", m_clrPlannerTodayGradients[2]);
        tmToday.ReadColor(L"Caption2Finish", m_clrPlannerTodayGradients[3]);
        tmToday.ReadColor(L"BorderColor", m_clrPlannerTodayBorder);
    }
    return TRUE;
}

void CZaraVisualManager2007::PresetGridAllArea()
{
    // Runs twice when the style describes a grid header: first from ParseStyleXml with colours
    // copied from the general header, then from ParseGridHeader with the grid's own. A channel of
    // 240 at the start and 160 in the border gives a background of 200.
    m_clrGridHeaderAllNormalBackStart = Halfway(m_clrGridHeaderNormalStart, m_clrGridHeaderNormalBorder);
    m_clrGridHeaderAllNormalBackFinish = m_clrGridHeaderAllNormalBackStart;
    m_clrGridHeaderAllPressedBackStart = m_clrHeaderPressedBorder;
    m_clrGridHeaderAllPressedBackFinish = m_clrGridHeaderAllPressedBackStart;
    // The edge takes the two ends of the header gradient, and so does the sign below. The pressed
    // variants are copied from the normal ones, so the normal ones have to be assigned first.
    m_clrGridHeaderAllNormalBorderHighlighted = m_clrGridHeaderNormalStart;
    m_clrGridHeaderAllNormalBorderShadow = m_clrGridHeaderNormalFinish;
    m_clrGridHeaderAllPressedBorderHighlighted = m_clrGridHeaderAllNormalBorderHighlighted;
    m_clrGridHeaderAllPressedBorderShadow = m_clrGridHeaderAllNormalBorderShadow;
    m_clrGridHeaderAllNormalSignStart = m_clrGridHeaderNormalStart;
    m_clrGridHeaderAllNormalSignFinish = m_clrGridHeaderNormalFinish;
    m_clrGridHeaderAllPressedSignStart = m_clrGridHeaderAllNormalSignStart;
    m_clrGridHeaderAllPressedSignFinish = m_clrGridHeaderAllNormalSignFinish;
}

void CZaraVisualManager2007::ParseGridHeader(const CString& strItem)
{
    CZaraTagManager tm(strItem);
    // Tags missing here fall back to the general header's colours, which ParseStyleXml copied in
    // beforehand.
    tm.ReadColor(L"NormalStart", m_clrGridHeaderNormalStart);
    tm.ReadColor(L"NormalFinish", m_clrGridHeaderNormalFinish);
    tm.ReadColor(L"NormalBorder", m_clrGridHeaderNormalBorder);
    // The pressed gradient defaults to the normal one reversed.
    m_clrGridHeaderPressedStart = m_clrGridHeaderNormalFinish;
    m_clrGridHeaderPressedFinish = m_clrGridHeaderNormalStart;
    // As soon as the grid has its own HEADER element, the pressed colours copied from the general
    // header are given up, even if the style names no pressed colour here.
    m_clrGridHeaderPressedBorder = m_clrGridHeaderNormalBorder;
    tm.ReadColor(L"PressedStart", m_clrGridHeaderPressedStart);
    tm.ReadColor(L"PressedFinish", m_clrGridHeaderPressedFinish);
    tm.ReadColor(L"PressedBorder", m_clrGridHeaderPressedBorder);
    // The values derived earlier were based on the old header colours, so they are computed again.
    // This has to happen before ALL_AREA, whose tags would otherwise be overwritten.
    PresetGridAllArea();

    CString strAll;
    if (tm.ExcludeTag(L"ALL_AREA", strAll)) {
        CZaraTagManager tmAll(strAll);
        // Each colour read here is the default for the next. If NormalBackStart is the only one
        // given, the normal and the pressed background both become flat in that colour. The
        // element replaces the derived backgrounds of the pressed state even when it has no tags
        // for them.
        tmAll.ReadColor(L"NormalBackStart", m_clrGridHeaderAllNormalBackStart);
        m_clrGridHeaderAllNormalBackFinish = m_clrGridHeaderAllNormalBackStart;
        tmAll.ReadColor(L"NormalBackFinish", m_clrGridHeaderAllNormalBackFinish);
        m_clrGridHeaderAllPressedBackStart = m_clrGridHeaderAllNormalBackStart;
        m_clrGridHeaderAllPressedBackFinish = m_clrGridHeaderAllNormalBackFinish;
        tmAll.ReadColor(L"PressedBackStart", m_clrGridHeaderAllPressedBackStart);
        // The pressed finish follows the pressed start, so the pressed background is flat unless
        // PressedBackFinish is given.
        m_clrGridHeaderAllPressedBackFinish = m_clrGridHeaderAllPressedBackStart;
        tmAll.ReadColor(L"PressedBackFinish", m_clrGridHeaderAllPressedBackFinish);

        // The edge works like the background: the shadow side takes the highlighted side's colour
        // unless it has its own tag, first for the normal state and then for the pressed one.
        tmAll.ReadColor(L"NormalBorderHighlighted", m_clrGridHeaderAllNormalBorderHighlighted);
        m_clrGridHeaderAllNormalBorderShadow = m_clrGridHeaderAllNormalBorderHighlighted;
        tmAll.ReadColor(L"NormalBorderShadow", m_clrGridHeaderAllNormalBorderShadow);
        m_clrGridHeaderAllPressedBorderHighlighted = m_clrGridHeaderAllNormalBorderHighlighted;
        m_clrGridHeaderAllPressedBorderShadow = m_clrGridHeaderAllNormalBorderShadow;
        tmAll.ReadColor(L"PressedBorderHighlighted", m_clrGridHeaderAllPressedBorderHighlighted);
        m_clrGridHeaderAllPressedBorderShadow = m_clrGridHeaderAllPressedBorderHighlighted;
        tmAll.ReadColor(L"PressedBorderShadow", m_clrGridHeaderAllPressedBorderShadow);

        // The sign differs from the two groups above: the finish follows the start only if the
        // start was really read. Without sign tags the gradient from PresetGridAllArea survives;
        // with NormalSignStart alone, all four sign colours take that value.
        if (tmAll.ReadColor(L"NormalSignStart", m_clrGridHeaderAllNormalSignStart))
            m_clrGridHeaderAllNormalSignFinish = m_clrGridHeaderAllNormalSignStart;
        tmAll.ReadColor(L"NormalSignFinish", m_clrGridHeaderAllNormalSignFinish);
        m_clrGridHeaderAllPressedSignStart = m_clrGridHeaderAllNormalSignStart;
        m_clrGridHeaderAllPressedSignFinish = m_clrGridHeaderAllNormalSignFinish;
        if (tmAll.ReadColor(L"PressedSignStart", m_clrGridHeaderAllPressedSignStart))
            m_clrGridHeaderAllPressedSignFinish = m_clrGridHeaderAllPressedSignStart;
        tmAll.ReadColor(L"PressedSignFinish", m_clrGridHeaderAllPressedSignFinish);
    }

    // The colour goes into the pen alone and no field keeps it, so a local variable is enough.
    COLORREF clrSeparator = (COLORREF)-1;
    if (tm.ReadColor(L"Separator", clrSeparator))
        ResetSolidPen(m_penGridHeaderSeparator, clrSeparator);
}

void CZaraVisualManager2007::DeriveGridColors()
{
    // Builds the grid's colour set out of what the toolbar and the ribbon's drop-down button hold
    // at this moment, so BARS and RIBBON have to be read before it is called. Members not assigned
    // here keep what they held.
    ZaraGridColorData& colors = m_GridColors;
    colors.m_clrHorzLine = m_clrToolbarDark;
    colors.m_clrVertLine = m_clrToolbarEdge;
    colors.m_EvenColors.m_clrBackground = m_clrToolbarLight;
    colors.m_EvenColors.m_clrText = m_clrToolBarBtnText;
    colors.m_OddColors.m_clrBackground = m_clrToolbarDark;
    colors.m_OddColors.m_clrText = m_clrToolBarBtnText;
    // A plain selection has one colour and takes the finish of the highlighted button. The
    // selected group and header have gradients and use both its start and its finish.
    colors.m_SelColors.m_clrBackground = m_clrRibbonComboBtn.m_clrFinish[BtnHighlighted];
    colors.m_GroupColors.m_clrBackground = m_clrToolbarDark;
    colors.m_GroupColors.m_clrGradient = m_clrToolbarLight;
    colors.m_GroupColors.m_clrText = m_clrToolBarBtnText;
    colors.m_GroupSelColors.m_clrBackground = m_clrRibbonComboBtn.m_clrStart[BtnHighlighted];
    colors.m_GroupSelColors.m_clrGradient = m_clrRibbonComboBtn.m_clrFinish[BtnHighlighted];
    colors.m_HeaderSelColors.m_clrBackground = m_clrRibbonComboBtn.m_clrStart[BtnHighlighted];
    colors.m_HeaderSelColors.m_clrGradient = m_clrRibbonComboBtn.m_clrFinish[BtnHighlighted];
    colors.m_HeaderSelColors.m_clrBorder = m_clrRibbonComboBtn.m_clrBorder[BtnHighlighted];
    colors.m_LeftOffsetColors.m_clrBackground = m_clrToolbarDark;
    // This repeats the horizontal line's colour, which was set at the top of the method; that
    // assignment must stay ahead of this one.
    colors.m_LeftOffsetColors.m_clrBorder = colors.m_clrHorzLine;
}

BOOL CZaraVisualManager2007::ParseStyleGrid(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraTagManager tm(strItem);
    CString strHeader;
    // ParseStyleXml has preset the header and its corner area before this call, so without the
    // element the grid simply looks like the general header.
    if (tm.ExcludeTag(L"HEADER", strHeader))
        ParseGridHeader(strHeader);

    COLORREF clr = (COLORREF)-1;
    if (tm.ReadColor(L"ExpandBoxLight", clr))
        ResetSolidPen(m_penGridLineLight, clr);
    if (tm.ReadColor(L"ExpandBoxDark", clr))
        ResetSolidPen(m_penGridLineDark, clr);
    tm.ReadColor(L"LeftOffset", m_clrGridLeftOffset);
    tm.ReadColor(L"GroupLine", m_clrGridGroupLine);
    // The sub-line follows the group line as just read, whether that came from the style or from
    // its preset, and so has to be set between the two tags.
    m_clrGridGroupSubLine = m_clrGridGroupLine;
    tm.ReadColor(L"GroupSubLine", m_clrGridGroupSubLine);

    // The grid library reads its own colour set; without it, or without
    // the element, the set is derived from the bars and the ribbon.
    CString strColors;
    // The text is fetched before it is known whether a parser exists. The tests below run from
    // left to right, so the function is not called through a null pointer. A parser that refuses
    // the text also leads to the derived colours, which then overwrite the fields they cover.
    const BOOL bColors = tm.ExcludeTag(L"COLORS", strColors);
    const auto pfnParse = zara::LookGrid().pfnParseGridColors;
    if (!bColors || pfnParse == nullptr || !pfnParse(strColors, m_GridColors))
        DeriveGridColors();
    return TRUE;
}

BOOL CZaraVisualManager2007::ParseStyleOutlook(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraTagManager tm(strItem);
    // One string serves the four elements in turn, so each has to be parsed before the next is
    // fetched.
    CString strPart;
    if (tm.ExcludeTag(L"CAPTION", strPart)) {
        CZaraTagManager tmPart(strPart);
        tmPart.ReadColor(L"TextNormal", m_clrOutlookCaptionTextNormal);
    }
    if (tm.ExcludeTag(L"PAGEBUTTON", strPart)) {
        CZaraTagManager tmPart(strPart);
        ReadRenderer(tmPart, L"BACK", m_ctrlOutlookWndPageBtn, L"OUTLOOK_BTN_PAGE");
        // The three texts are independent here: a TextNormal tag does not carry over to the other
        // two, which keep the caption bar's text from ParseStyleXml unless they have tags of their
        // own.
        tmPart.ReadColor(L"TextNormal", m_clrOutlookPageTextNormal);
        tmPart.ReadColor(L"TextHighlighted", m_clrOutlookPageTextHighlighted);
        tmPart.ReadColor(L"TextPressed", m_clrOutlookPageTextPressed);
    }
    if (tm.ExcludeTag(L"SPLITTER", strPart)) {
        CZaraTagManager tmPart(strPart);
        ReadRenderer(tmPart, L"BACK", m_ctrlOutlookWndSplitter, L"OUTLOOK_SPLITTER");
    }
    if (tm.ExcludeTag(L"BAR", strPart)) {
        CZaraTagManager tmPart(strPart);
        ReadRenderer(tmPart, L"BACK", m_ctrlOutlookWndBar, L"OUTLOOK_BAR_BACK");
    }
    return TRUE;
}

BOOL CZaraVisualManager2007::ParseStylePopup(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraTagManager tm(strItem);
    tm.ReadColor(L"GradientFillLight", m_clrPopupGradientLight);
    tm.ReadColor(L"GradientFillDark", m_clrPopupGradientDark);
    return TRUE;
}

BOOL CZaraVisualManager2007::ParseStyleSlider(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraTagManager tm(strItem);
    // The position in this list is the index into m_ctrlSliderThumb, so the order must not change
    // without the code that uses the array. The second entry, for example, reads the tag THUMB_H
    // with the image SLIDER_THUMB_H into index 1.
    static const LPCWSTR kVariants[] = {L"B", L"H", L"T", L"R", L"V", L"L"};
    for (int i = 0; i < (int)_countof(kVariants); i++) {
        // The first piece is made a CString because two plain string pointers cannot be joined
        // with a plus sign.
        const CString strTag = CString(L"THUMB_") + kVariants[i];
        ReadRenderer(tm, strTag, m_ctrlSliderThumb[i], L"SLIDER_" + strTag);
    }
    return TRUE;
}

BOOL CZaraVisualManager2007::ParseStyleCalculator(const CString& strItem)
{
    if (strItem.IsEmpty())
        return FALSE;
    CZaraTagManager tm(strItem);
    ReadRenderer(tm, L"BUTTON", m_ctrlCalcBtn, L"CALC_BTN");
    // A colour passes down from number to extended to user. With number N and extended E but no
    // TextUser, the user text becomes E; with TextExtended alone, the numbers keep the ribbon's
    // panel text. Reading in another order would let a general colour overwrite a more specific
    // one.
    if (tm.ReadColor(L"TextNumber", m_clrCalcTextNumber))
        m_clrCalcTextExtended = m_clrCalcTextUser = m_clrCalcTextNumber;
    if (tm.ReadColor(L"TextExtended", m_clrCalcTextExtended))
        m_clrCalcTextUser = m_clrCalcTextExtended;
    tm.ReadColor(L"TextUser", m_clrCalcTextUser);
    return TRUE;
}
