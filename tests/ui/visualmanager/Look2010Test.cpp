// The Office 2010 look: style selection and life cycle, the 2010 style
// documents read into its members (test-only documents: the program ships
// none), and its answers with no style at all.

#include <gtest/gtest.h>

#include "CZaraGlobalData.h"
#include "CZaraGlobalDataHooks.h"
#include "CZaraVisualManager2010.h"
#include "Look2010TestSupport.h"

namespace look2010_test_unit {

namespace {

using look2010_test::CTestLook2010;
using look2010_test::StyleModule2010;

class Look2010 : public ::testing::Test {
protected:
    void SetUp() override { look2010_test::RestoreLooks2010(); }
    void TearDown() override
    {
        AfxSetResourceHandle(m_hinstApp);
        look2010_test::RestoreLooks2010();
    }

    CZaraVisualManager2010* MakeCurrent()
    {
        CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2010));
        return DYNAMIC_DOWNCAST(CZaraVisualManager2010, CZaraVisualManager::GetInstance());
    }

    HINSTANCE m_hinstApp = AfxGetResourceHandle();
};

LOGBRUSH BrushOf(CBrush& br)
{
    LOGBRUSH lb = {};
    ::GetObject(br.GetSafeHandle(), sizeof(lb), &lb);
    return lb;
}

}  // namespace

TEST_F(Look2010, ResourceNamesByIndex)
{
    const struct {
        int nStyle;
        const wchar_t* name;
    } cases[] = {
        {0, L"BLUE_IDX_DIZ_OFFICE2010_STYLE"},  {1, L"SILVER_IDX_DIZ_OFFICE2010_STYLE"},
        {2, L"BLACK_IDX_DIZ_OFFICE2010_STYLE"}, {3, L"IDX_DIZ_OFFICE2010_STYLE"},
        {-1, L"IDX_DIZ_OFFICE2010_STYLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStyle);
        EXPECT_EQ(CString(c.name), CZaraVisualManager2010::GetStyleResourceName(c.nStyle));
    }
}

TEST_F(Look2010, SilverIsTheFirstIndexAndSurvivesTheLook)
{
    EXPECT_EQ(1, CZaraVisualManager2010::GetStyle());
    // With another look (or none) current the index is only stored, even
    // one without a document.
    EXPECT_TRUE(CZaraVisualManager2010::SetStyle(7));
    EXPECT_EQ(7, CZaraVisualManager2010::GetStyle());
    CZaraVisualManager2010::CleanStyleResources();
    EXPECT_EQ(1, CZaraVisualManager2010::GetStyle());

    ASSERT_TRUE(CZaraVisualManager2010::SetStyle(2));
    {
        CZaraVisualManager2010 look(TRUE);
        look.OnUpdateSystemColors();
    }
    EXPECT_EQ(2, CZaraVisualManager2010::GetStyle());
    CZaraVisualManager2010 again(TRUE);
    EXPECT_EQ(2, CZaraVisualManager2010::GetStyle());
    EXPECT_TRUE(again.IsBlackStyle());
}

namespace {

// The 2007 look's image prefix, set as its style reader sets it.
struct StylePrefix : CZaraVisualManager2007 {
    static void Set(const CString& strPrefix) { SetStylePrefix(strPrefix); }
};

}  // namespace

// A resume forgets the 2007 style module and prefix; with a default look
// stored both style indexes stay and the look is made anew, without one the
// 2007 index goes back to blue with the module.
TEST_F(Look2010, PowerResumeForgetsTheStyleModuleAndKeepsTheIndexesOfAStoredLook)
{
    const struct {
        CRuntimeClass* pDefault;
        int nStyle2007;
        int nStyle2010;
    } cases[] = {
        {RUNTIME_CLASS(CZaraVisualManager), CZaraVisualManager2007::StyleBlack, CZaraVisualManager2010::Style2010Black},
        {nullptr, CZaraVisualManager2007::StyleBlue, CZaraVisualManager2010::Style2010Black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pDefault != nullptr ? "a stored look" : "no stored look");
        look2010_test::RestoreLooks2010();
        CZaraVisualManager::SetDefaultManager(c.pDefault);
        CZaraVisualManager* pBefore = CZaraVisualManager::GetInstance();
        ASSERT_TRUE(CZaraVisualManager2007::SetStyle(CZaraVisualManager2007::StyleBlack));
        ASSERT_TRUE(CZaraVisualManager2010::SetStyle(CZaraVisualManager2010::Style2010Black));
        CZaraVisualManager2007::SetResourceHandle(::GetModuleHandleW(L"kernel32.dll"));
        StylePrefix::Set(L"DARK_");

        zara::RunPowerResumeHooks();
        EXPECT_EQ(nullptr, CZaraVisualManager2007::GetResourceHandle());
        EXPECT_EQ(CString(L"PANE"), CZaraVisualManager2007::GetStylePath(L"PANE"));
        EXPECT_EQ(c.nStyle2007, CZaraVisualManager2007::GetStyle());
        EXPECT_EQ(c.nStyle2010, CZaraVisualManager2010::GetStyle());
        if (c.pDefault != nullptr) {
            EXPECT_TRUE(CZaraVisualManager::GetInstance()->IsKindOf(c.pDefault));
        } else {
            EXPECT_EQ(pBefore, CZaraVisualManager::GetInstance()) << "the look in use stays";
        }
    }
}

TEST_F(Look2010, AsShippedNoStyleLoads)
{
    CZaraVisualManager2010* pLook = MakeCurrent();
    ASSERT_NE(nullptr, pLook);
    EXPECT_FALSE(pLook->IsStyleLoaded());
    for (int nStyle = 0; nStyle < 3; nStyle++) {
        SCOPED_TRACE(nStyle);
        EXPECT_FALSE(CZaraVisualManager2010::SetStyle(nStyle));
        EXPECT_EQ(1, CZaraVisualManager2010::GetStyle());
    }
    EXPECT_FALSE(pLook->IsStyleLoaded());
    EXPECT_FALSE(pLook->m_bRibbonPanelCaption);
}

TEST_F(Look2010, SetStyleFindsTheDocumentInTheApplicationsModule)
{
    ASSERT_NE(nullptr, StyleModule2010());
    CZaraVisualManager2010* pLook = MakeCurrent();
    ASSERT_NE(nullptr, pLook);
    AfxSetResourceHandle(StyleModule2010());

    ASSERT_TRUE(CZaraVisualManager2010::SetStyle(2));
    EXPECT_TRUE(pLook->IsStyleLoaded());
    EXPECT_EQ(StyleModule2010(), CZaraVisualManager2010::GetResourceHandle());
    EXPECT_TRUE(pLook->IsBlackStyle());

    // The same index with a module set: nothing is read again.
    pLook->m_clrRibbonBsTextNormal = RGB(1, 1, 1);
    EXPECT_TRUE(CZaraVisualManager2010::SetStyle(2));
    EXPECT_EQ(RGB(1, 1, 1), pLook->m_clrRibbonBsTextNormal);

    // Another index reloads; a missing one changes nothing.
    ASSERT_TRUE(CZaraVisualManager2010::SetStyle(1));
    EXPECT_EQ(RGB(11, 12, 13), pLook->m_clrRibbonBsTextNormal);
    EXPECT_FALSE(CZaraVisualManager2010::SetStyle(5));
    EXPECT_EQ(1, CZaraVisualManager2010::GetStyle());
    EXPECT_TRUE(pLook->IsStyleLoaded());

    // The same module again does nothing; the module forgotten, the same
    // index looks the document up again.
    pLook->m_clrRibbonBsTextNormal = RGB(1, 1, 1);
    CZaraVisualManager2010::SetResourceHandle(StyleModule2010());
    EXPECT_EQ(RGB(1, 1, 1), pLook->m_clrRibbonBsTextNormal);
    CZaraVisualManager2007::CleanStyleResources();
    EXPECT_TRUE(CZaraVisualManager2010::SetStyle(1));
    EXPECT_EQ(RGB(11, 12, 13), pLook->m_clrRibbonBsTextNormal);
}

// A new style module reloads a current 2010 look and no other: a current
// 2007 look keeps the style it read until its own next load.
TEST_F(Look2010, ANewModuleReloadsOnlyATwentyTenLook)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2007));
    auto* pLook7 = DYNAMIC_DOWNCAST(CZaraVisualManager2007, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook7);
    ASSERT_TRUE(pLook7->IsStyleLoaded());
    const COLORREF clrBarFace = g_globalData.m_clrBarFace;

    // The 2010 module holds no 2007 document: a reload would lose the style.
    CZaraVisualManager2010::SetResourceHandle(StyleModule2010());
    EXPECT_EQ(StyleModule2010(), CZaraVisualManager2010::GetResourceHandle());
    EXPECT_TRUE(pLook7->IsStyleLoaded());
    EXPECT_EQ(clrBarFace, g_globalData.m_clrBarFace);

    // The 2007 look's end forgets the module; a current 2010 look reloads
    // from each new one.
    CZaraVisualManager2010* pLook = MakeCurrent();
    ASSERT_NE(nullptr, pLook);
    EXPECT_FALSE(pLook->IsStyleLoaded());
    CZaraVisualManager2010::SetResourceHandle(StyleModule2010());
    EXPECT_TRUE(pLook->IsStyleLoaded());
    CZaraVisualManager2010::SetResourceHandle(::GetModuleHandleW(L"kernel32.dll"));
    EXPECT_FALSE(pLook->IsStyleLoaded());
}

TEST_F(Look2010, ReadsTheDocumentsTwentyTenParts)
{
    CZaraVisualManager2010::SetResourceHandle(StyleModule2010());
    CTestLook2010 look;
    look.OnUpdateSystemColors();
    ASSERT_TRUE(look.IsStyleLoaded());

    EXPECT_EQ(30, look.GetStyleType());  // the document has no TYPE
    EXPECT_EQ(CString(L"2010_X"), CZaraVisualManager2007::GetStylePath(L"X"));
    EXPECT_FALSE(look.m_bRibbonPanelCaption);

    // Renderers and image lists of the new parts.
    const struct {
        const char* name;
        BOOL bValid;
    } renderers[] = {
        {"CATEGORY/TAB_FRAME", look.m_ctrlRibbonCategoryTabFrame.IsValid()},
        {"PANEL/BACK/FULL", look.m_ctrlRibbonPanelBackFull.IsValid()},
        {"BUTTON_GROUP_SEPARATOR", look.m_ctrlRibbonBtnGroupSeparator.IsValid()},
        {"BACKSTAGE/PANEL_BACK", look.m_ctrlRibbonBsPanelBack.IsValid()},
        {"BACKSTAGE/BUTTON_NORMAL", look.m_ctrlRibbonBsBtnNormal.IsValid()},
        {"BACKSTAGE/BUTTON_VIEW", look.m_ctrlRibbonBsBtnView.IsValid()},
        {"BACKSTAGE/BUTTON_PUSH", look.m_ctrlRibbonBsBtnPush.IsValid()},
        {"BACKSTAGE/BUTTON_VIEW_ICON", look.m_RibbonBsBtnViewIcon.GetCount() == 1},
        {"BACKSTAGE/BUTTON_LIST_ICON", look.m_RibbonBsBtnListIcon.GetCount() == 1},
        {"BACKSTAGE/SEPARATOR_HORZ", look.m_RibbonBsSeparatorHorz.GetCount() == 1},
        {"BACKSTAGE/SEPARATOR_VERT", look.m_RibbonBsSeparatorVert.GetCount() == 1},
        {"BUTTON_MINIMIZE_ICON", look.m_RibbonBtnMinimizeIcon.GetCount() == 2},
        // The 2007 panel halves are not read, though the document has them.
        {"no PANEL/BACK/TOP", !look.m_ctrlRibbonPanelBack_T.IsValid()},
        {"no PANEL/BACK/BOTTOM", !look.m_ctrlRibbonPanelBack_B.IsValid()},
        // What the 2007 reader reads still arrives.
        {"CATEGORY/TAB/BUTTON", look.m_ctrlRibbonCategoryTab.IsValid()},
        {"PANEL/BUTTONS/BUTTON_GROUP_S", look.m_ctrlRibbonBtnGroup_S.IsValid()},
        {"MAIN_BUTTON", look.m_ctrlRibbonBtnMain.IsValid()},
        {"MAIN/BACK", look.m_ctrlRibbonMainPanel.IsValid()},
        {"CAPTION/QA", look.m_ctrlRibbonCaptionQA.IsValid()},
        {"STATUS/PANE_BUTTON", look.m_ctrlRibbonBtnStatusPane.IsValid()},
        {"KEYTIP/BACK", look.m_ctrlRibbonKeyTip.IsValid()},
        {"CONTEXT/SEPARATOR", look.m_ctrlRibbonContextSeparator.IsValid()},
        {"2007 red context tab", look.m_ctrlRibbonContextCategory[0].m_ctrlTab.IsValid()},
    };
    for (const auto& r : renderers)
        EXPECT_TRUE(r.bValid) << r.name;

    // Context records: one set of rectangles, images per colour; blue has
    // no panel image and indigo no glow.
    for (int i = 0; i < CZaraVisualManager2007::ContextCount; i++) {
        SCOPED_TRACE(i);
        const auto& context = look.m_ctrlRibbonContextCategory2010[i];
        EXPECT_TRUE(context.m_ctrlSeparator.IsValid());
        EXPECT_EQ(i != 4, (bool)context.m_ctrlPanel.IsValid());
        EXPECT_EQ(i != 5, (bool)context.m_ctrlGlow.IsValid());
    }

    // Backstage texts: the document gives TextNormal (TextHighlighted
    // follows it), TextActive and TextDisabled.
    EXPECT_EQ(RGB(11, 12, 13), look.m_clrRibbonBsTextNormal);
    EXPECT_EQ(RGB(11, 12, 13), look.m_clrRibbonBsTextHighlighted);
    EXPECT_EQ(RGB(31, 32, 33), look.m_clrRibbonBsTextActive);
    EXPECT_EQ(RGB(41, 42, 43), look.m_clrRibbonBsTextDisabled);

    // The panel buttons' texts are the toolbar's, not the document's 9, 8, 7.
    EXPECT_EQ(look.m_clrToolBarBtnText, look.m_clrRibbonBarBtnText);
    EXPECT_NE(RGB(9, 8, 7), look.m_clrRibbonBarBtnText);
    EXPECT_EQ(look.m_clrToolBarBtnTextHighlighted, look.m_clrRibbonBarBtnTextHighlighted);
    EXPECT_EQ(look.m_clrToolBarBtnTextDisabled, look.m_clrRibbonBarBtnTextDisabled);

    // After the load: the bar light brush in the toolbar's light colour,
    // the slider tics in the bar shadow.
    EXPECT_EQ(look.m_clrToolbarLight, BrushOf(look.m_brBarLight).lbColor);
    EXPECT_EQ(g_globalData.m_clrBarShadow, look.m_clrSliderTic);
}

TEST_F(Look2010, BackstageTextsWithoutTheSection)
{
    // The black test document has no BACKSTAGE section.
    CZaraVisualManager2010::SetStyle(CZaraVisualManager2010::Style2010Black);
    CZaraVisualManager2010::SetResourceHandle(StyleModule2010());
    CTestLook2010 look;
    look.OnUpdateSystemColors();
    ASSERT_TRUE(look.IsStyleLoaded());
    EXPECT_FALSE(look.m_ctrlRibbonBsBtnNormal.IsValid());
    EXPECT_EQ(0, look.m_RibbonBsSeparatorHorz.GetCount());
    EXPECT_EQ(look.m_clrToolBarBtnText, look.m_clrRibbonBsTextNormal);
    EXPECT_EQ(look.m_clrToolBarBtnTextHighlighted, look.m_clrRibbonBsTextHighlighted);
    EXPECT_EQ(look.m_clrToolBarBtnTextHighlighted, look.m_clrRibbonBsTextActive);
    EXPECT_EQ(look.m_clrToolBarBtnTextDisabled, look.m_clrRibbonBsTextDisabled);
}

TEST_F(Look2010, DocumentsOfTheirOwnKind)
{
    const struct {
        const char* name;
        const wchar_t* style;
        bool bLoaded;
        int nType;
        COLORREF clrText;       // BACKSTAGE/TextNormal
        COLORREF clrHighlight;  // BACKSTAGE/TextHighlighted
        COLORREF clrActive;     // BACKSTAGE/TextActive
    } cases[] = {
        {"only TextNormal",
         L"<VERSION><NUMBER>2010</NUMBER><TYPE>2</TYPE></VERSION>"
         L"<BARS><TOOLBAR><TextNormal>1, 1, 1</TextNormal><TextHighlighted>2, 2, 2</TextHighlighted></TOOLBAR>"
         L"</BARS><RIBBON><BACKSTAGE><TextNormal>5, 5, 5</TextNormal></BACKSTAGE></RIBBON>",
         true, 20, RGB(5, 5, 5), RGB(5, 5, 5), RGB(2, 2, 2)},
        {"TextNormal and TextHighlighted",
         L"<VERSION><NUMBER>2010</NUMBER><TYPE>40</TYPE></VERSION>"
         L"<BARS><TOOLBAR><TextHighlighted>2, 2, 2</TextHighlighted></TOOLBAR></BARS>"
         L"<RIBBON><BACKSTAGE><TextHighlighted>6, 6, 6</TextHighlighted><TextNormal>5, 5, 5</TextNormal>"
         L"</BACKSTAGE></RIBBON>",
         true, 40, RGB(5, 5, 5), RGB(6, 6, 6), RGB(2, 2, 2)},
        // No type the look knows (ten times it leaves an int): the look's own.
        {"a negative type",
         L"<VERSION><NUMBER>2010</NUMBER><TYPE>-300000000</TYPE></VERSION>"
         L"<BARS><TOOLBAR><TextHighlighted>2, 2, 2</TextHighlighted></TOOLBAR></BARS>"
         L"<RIBBON><BACKSTAGE><TextNormal>5, 5, 5</TextNormal></BACKSTAGE></RIBBON>",
         true, 30, RGB(5, 5, 5), RGB(5, 5, 5), RGB(2, 2, 2)},
        {"a 2007 document",
         L"<VERSION><NUMBER>2007</NUMBER></VERSION>"
         L"<RIBBON><BACKSTAGE><TextNormal>5, 5, 5</TextNormal></BACKSTAGE></RIBBON>",
         false, 30, (COLORREF)-1, (COLORREF)-1, (COLORREF)-1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestLook2010 look;
        EXPECT_EQ(c.bLoaded, (bool)look.Parse(c.style));
        EXPECT_EQ(c.nType, look.GetStyleType());
        if (c.bLoaded) {
            EXPECT_EQ(c.clrText, look.m_clrRibbonBsTextNormal);
            EXPECT_EQ(c.clrHighlight, look.m_clrRibbonBsTextHighlighted);
            EXPECT_EQ(c.clrActive, look.m_clrRibbonBsTextActive);
        } else {
            // Nothing after VERSION was read.
            EXPECT_NE(RGB(5, 5, 5), look.m_clrRibbonBsTextNormal);
        }
    }
}

TEST_F(Look2010, MainButtonColourDropsTheTintedCopies)
{
    CZaraVisualManager2010::SetResourceHandle(StyleModule2010());
    CTestLook2010 look;
    look.OnUpdateSystemColors();
    ASSERT_TRUE(look.IsStyleLoaded());

    look.SetRibbonMainButtonColor(RGB(200, 0, 0));
    EXPECT_EQ(RGB(200, 0, 0), look.GetMainButtonColor());
    CZaraControlRenderer* tinted[] = {&look.m_ctrlRibbonBtnMainColorized, &look.m_ctrlRibbonBsBtnNormalColorized,
                                      &look.m_ctrlRibbonBsBtnViewColorized};
    CZaraControlRenderer* source[] = {&look.m_ctrlRibbonBtnMain, &look.m_ctrlRibbonBsBtnNormal,
                                      &look.m_ctrlRibbonBsBtnView};
    for (int i = 0; i < 3; i++)
        EXPECT_TRUE(look.Colorized(*source[i], *tinted[i]).IsValid());

    // Each copy tinted red: the document's RGB(0, 0, 192) parts are gone.
    DibCanvas red(30, 24, look2010_test::kBack);
    look.m_ctrlRibbonBsBtnNormalColorized.Draw(&red.DC(), CRect(0, 0, 30, 24), 0);

    look.SetRibbonMainButtonColor(RGB(0, 160, 0));
    for (CZaraControlRenderer* p : tinted)
        EXPECT_FALSE(p->IsValid());

    // Made again from the style's own images, not from the red copy.
    look.Colorized(look.m_ctrlRibbonBsBtnNormal, look.m_ctrlRibbonBsBtnNormalColorized);
    DibCanvas green(30, 24, look2010_test::kBack), expected(30, 24, look2010_test::kBack);
    look.m_ctrlRibbonBsBtnNormalColorized.Draw(&green.DC(), CRect(0, 0, 30, 24), 0);
    CZaraControlRenderer copy;
    ASSERT_TRUE(look.m_ctrlRibbonBsBtnNormal.CopyTo(copy));
    copy.GetImages().AdjustColors(RGB(0, 0, 192), RGB(0, 160, 0), TRUE);
    copy.Draw(&expected.DC(), CRect(0, 0, 30, 24), 0);
    EXPECT_TRUE(look2010_test::SameContent(green, expected));
    EXPECT_FALSE(look2010_test::SameContent(green, red));
    EXPECT_NE(RGB(0, 0, 192), green.Pixel(15, 12));
}

}  // namespace look2010_test_unit
