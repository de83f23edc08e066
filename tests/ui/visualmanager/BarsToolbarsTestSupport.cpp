/*
 * Lets drawing tests run against plain records in place of real bars, buttons and frames. Three
 * tables of lambdas turn the opaque pointers the look passes back into test records and read their
 * fields, so a test sets up a case by filling in a record. The fixture installs these tables in
 * SetUp and puts the former ones back in TearDown, along with the global flags and colours it
 * saved. Answers that belong to no single record come from the statics in TestSwitches, which all
 * tests share and SetUp resets.
 */
#include "BarsToolbarsTestSupport.h"

#include "CZaraGlobalData.h"
#include "MenuGlyphSet.h"

#include <map>
#include <memory>
#include <string>

namespace looks_test {

// Asks MFC for the name first, so a second call returns the same record and its pBase is then
// ignored. A base must therefore be right the first time a name is used.
CRuntimeClass* StandInClass(LPCSTR lpszName, CRuntimeClass* pBase)
{
    if (CRuntimeClass* pClass = CRuntimeClass::FromName(lpszName))
        return pClass;
    static std::map<std::string, std::unique_ptr<CRuntimeClass>> s_classes;
    auto it = s_classes.emplace(lpszName, nullptr).first;
    // The record only points at its name, so it takes the map key's characters and not lpszName,
    // which may be a temporary. Map nodes do not move when others are added, so the pointer holds.
    it->second.reset(new CRuntimeClass{it->first.c_str(), (int)sizeof(CObject), 0xFFFF, nullptr, pBase,
                                       nullptr, nullptr});
    // Links the record into the class list that FromName searches; without this the lookup above
    // would miss it next time.
    AfxClassInit(it->second.get());
    return it->second.get();
}

StandInWnd::StandInWnd(LPCSTR lpszClassName)
    : m_pClass(StandInClass(lpszClassName, RUNTIME_CLASS(CZaraWnd)))
{
}

// Registers the button classes from base to derived, since each record needs its base's pointer.
TestButton::TestButton(LPCSTR lpszClassName, UINT nStyle) : m_nStyle(nStyle)
{
    CRuntimeClass* pButton = StandInClass("CZaraToolbarButton", RUNTIME_CLASS(CObject));
    CRuntimeClass* pMenuButton = StandInClass("CZaraToolbarMenuButton", pButton);
    StandInClass("CZaraShowAllButton", pMenuButton);
    StandInClass("CZaraOutlookButton", pButton);
    // The name must be one of the four above or be registered elsewhere. Otherwise this is null,
    // and so is what GetRuntimeClass returns.
    m_pClass = CRuntimeClass::FromName(lpszClassName);
}

const COLORREF LookTest::kSentinel = RGB(13, 77, 201);
BOOL TestSwitches::bCustomizeMode = FALSE;
// No RGB() value equals this, as RGB() leaves the high byte zero.
COLORREF TestSwitches::clrHighlightedText = (COLORREF)-1;
TestCaptionBarLook TestSwitches::captionBar;

namespace {

// Works because Bar(), Slider() and MiniFrame() reinterpret the record's own address. Only
// pointers made by those three may come here.
TestBar* AsBar(void* p)
{
    return static_cast<TestBar*>(p);
}

// The pointer must come from Button() or MenuButton(), which both pass on the TestButton's address
// unchanged.
TestButton* AsButton(void* p)
{
    return static_cast<TestButton*>(p);
}

const zara::LookDockingTable& DockingTable()
{
    // Filled once, on the first call. Being static, it keeps one address that can stay registered
    // from test to test.
    static zara::LookDockingTable s_table = [] {
        zara::LookDockingTable table;
        table.pfnBarWnd = [](CZaraBaseControlBar* p) { return AsBar(p)->pWnd; };
        table.pfnIsFloating = [](CZaraBaseControlBar* p) { return AsBar(p)->bFloating; };
        table.pfnBarStyle = [](CZaraBaseControlBar* p) { return AsBar(p)->dwStyle; };
        table.pfnCurrentAlignment = [](CZaraBaseControlBar* p) { return AsBar(p)->dwAlignment; };
        table.pfnIsInDialog = [](CZaraBaseControlBar* p) { return AsBar(p)->bInDialog; };
        table.pfnIsRowEdge = [](CZaraBaseControlBar* p) { return AsBar(p)->bRowEdge; };
        table.pfnCaptionButtonState = [](CZaraCaptionButton* p, CRect& rect, BOOL& bPushed, BOOL& bHighlighted,
                                         BOOL& bDroppedDown) {
            const TestCaptionButton* pButton = reinterpret_cast<TestCaptionButton*>(p);
            rect = pButton->rect;
            bPushed = pButton->bPushed;
            bHighlighted = pButton->bHighlighted;
            bDroppedDown = pButton->bDroppedDown;
        };
        table.pfnCaptionButtonKind = [](CZaraCaptionButton* p, UINT& nHit, BOOL& bEnabled) {
            nHit = reinterpret_cast<TestCaptionButton*>(p)->nHit;
            bEnabled = reinterpret_cast<TestCaptionButton*>(p)->bEnabled;
        };
        table.pfnCaptionButtonGlyph = [](CZaraCaptionButton* p, BOOL, BOOL) {
            return reinterpret_cast<TestCaptionButton*>(p)->nGlyph;
        };
        table.pfnCaptionButtonGlyphColor = [](CZaraCaptionButton* p) {
            return reinterpret_cast<TestCaptionButton*>(p)->clrGlyph;
        };
        // A slider is a TestBar too, so the same address serves as its bar, and later bar queries
        // read the same record.
        table.pfnSliderBar = [](CZaraSlider* p) { return reinterpret_cast<CZaraBaseControlBar*>(p); };
        table.pfnMiniFrameMarkMode = [](CZaraMiniFrameWnd* p) { return AsBar(p)->nMarkMode; };
        table.pfnMiniFrameBarWnd = [](CZaraMiniFrameWnd* p) { return AsBar(p)->pMiniFrameBar; };
        return table;
    }();
    return s_table;
}

const zara::LookToolbarsTable& ToolbarsTable()
{
    static zara::LookToolbarsTable s_table = [] {
        zara::LookToolbarsTable table;
        // Converts to CObject through the real type, so class tests reach the overridden
        // GetRuntimeClass.
        table.pfnButtonObject = [](CZaraToolbarButton* p) { return static_cast<CObject*>(AsButton(p)); };
        table.pfnButtonStyle = [](CZaraToolbarButton* p) { return AsButton(p)->m_nStyle; };
        table.pfnButtonImage = [](CZaraToolbarButton* p) { return AsButton(p)->m_nImage; };
        table.pfnIsButtonEditable = [](CZaraToolbarButton* p) { return AsButton(p)->m_bEditable; };
        table.pfnMenuButtonBase = [](CZaraToolbarMenuButton* p) {
            return reinterpret_cast<CZaraToolbarButton*>(p);
        };
        // Decided by the registered class name, not by a field: a record built as
        // CZaraToolbarMenuButton gives its own address, one built as CZaraToolbarButton gives
        // null.
        table.pfnAsMenuButton = [](CZaraToolbarButton* p) -> CZaraToolbarMenuButton* {
            TestButton* pButton = AsButton(p);
            return zara::IsKindOfClassName(pButton, "CZaraToolbarMenuButton") ? pButton->MenuButton() : nullptr;
        };
        table.pfnIsMenuButtonDroppedDown = [](CZaraToolbarMenuButton* p) { return AsButton(p)->m_bDroppedDown; };
        table.pfnIsButtonInteriorSkipped = [](CZaraToolbarButton* p) { return AsButton(p)->m_bInteriorSkipped; };
        table.pfnIsCustomizeMode = [] { return TestSwitches::bCustomizeMode; };
        table.pfnIsUnfilledInCustomizeMode = [](CZaraToolbarButton* p) -> BOOL {
            return TestSwitches::bCustomizeMode && !AsButton(p)->m_bLocked;
        };
        table.pfnHighlightedTextColor = [] { return TestSwitches::clrHighlightedText; };
        table.pfnIsPopupMenuBarWindowBack = [](CZaraBaseControlBar* p) { return AsBar(p)->bWindowBack; };
        table.pfnButtonParentWnd = [](CZaraToolbarButton* p) { return AsButton(p)->m_pParentWnd; };
        table.pfnIsButtonHorizontal = [](CZaraToolbarButton* p) { return AsButton(p)->m_bHorizontal; };
        table.pfnIsButtonDroppedDown = [](CZaraToolbarButton* p) { return AsButton(p)->m_bDroppedDown; };
        table.pfnPopupMenuBarGutterWidth = [](CZaraBaseControlBar* p) { return AsBar(p)->nGutter; };
        table.pfnIsPopupMenuBarColumnDoubled = [](CZaraBaseControlBar* p) { return AsBar(p)->bColumnDoubled; };
        table.pfnIsPopupMenuBarDropDownList = [](CZaraBaseControlBar* p) { return AsBar(p)->bDropDownList; };
        // With no shape set it returns FALSE and leaves the caller's shape untouched.
        table.pfnGetToolbarShape = [](CZaraBaseControlBar* p, zara::LookToolbarShape& shape) {
            if (AsBar(p)->pShape == nullptr)
                return FALSE;
            shape = *AsBar(p)->pShape;
            return TRUE;
        };
        // The bar's cap wins when a bar is given; the button is read only when pBar is null, so
        // one of the two must be present.
        table.pfnGetCustomizeCap = [](CZaraBaseControlBar* pBar, CZaraToolbarButton* pButton,
                                      zara::LookCustomizeCap& cap) {
            const zara::LookCustomizeCap* pCap = pBar != nullptr ? AsBar(pBar)->pCap : AsButton(pButton)->m_pCap;
            if (pCap == nullptr)
                return FALSE;
            cap = *pCap;
            return TRUE;
        };
        // Writes back into the record, where the test reads it. The offset starts at (-1, -1), so
        // a written (0, 0) can be told from no call.
        table.pfnSetCustomizeCapOffset = [](CZaraToolbarButton* p, CSize size) { AsButton(p)->m_sizeCapOffset = size; };
        table.pfnClearCustomizeDefaultDraw = [](CZaraToolbarButton* p) { AsButton(p)->m_bDefaultDraw = FALSE; };
        return table;
    }();
    return s_table;
}

const zara::LookFramesTable& FramesTable()
{
    static zara::LookFramesTable s_table = [] {
        zara::LookFramesTable table;
        // The bar pointer is ignored, so every caption bar in a test shares one state, read at the
        // time of the call.
        table.pfnIsCaptionBarMessageBar = [](CZaraCaptionBar*) { return TestSwitches::captionBar.bMessageBar; };
        table.pfnCaptionBarBackColor = [](CZaraCaptionBar*) { return TestSwitches::captionBar.clrBackground; };
        table.pfnCaptionBarTextColor = [](CZaraCaptionBar*) { return TestSwitches::captionBar.clrText; };
        return table;
    }();
    return s_table;
}

}  // namespace

void LookTest::SetUp()
{
    // The current tables must be noted before the setters below replace them. The member m_look
    // already exists here, so the globals saved further down are those left after its creation.
    m_pSavedDocking = &zara::LookDocking();
    m_pSavedToolbars = &zara::LookToolbars();
    m_pSavedFrames = &zara::LookFrames();
    zara::SetLookDockingTable(&DockingTable());
    zara::SetLookToolbarsTable(&ToolbarsTable());
    zara::SetLookFramesTable(&FramesTable());
    TestSwitches::bCustomizeMode = FALSE;
    TestSwitches::clrHighlightedText = (COLORREF)-1;
    TestSwitches::captionBar = TestCaptionBarLook();

    m_bSavedOnGlass = CZaraToolBarImages::s_bIsDrawOnGlass;
    m_bSavedBlackHighContrast = g_globalData.m_bIsBlackHighContrast;
    m_bSavedWhiteHighContrast = g_globalData.m_bIsWhiteHighContrast;
    // Not changed here, but saved so that a test may change it.
    m_nSavedBitsPerPixel = g_globalData.m_nBitsPerPixel;
    m_clrSavedBarHilite = g_globalData.m_clrBarHilite;
    m_clrSavedBarShadow = g_globalData.m_clrBarShadow;
    CZaraToolBarImages::s_bIsDrawOnGlass = FALSE;
    g_globalData.m_bIsBlackHighContrast = g_globalData.m_bIsWhiteHighContrast = FALSE;

    // Every check tells the parts apart by colour.
    const COLORREF clrs[] = {kSentinel,
                             g_globalData.m_clrBarFace,
                             g_globalData.m_clrBarShadow,
                             g_globalData.m_clrBarHilite,
                             g_globalData.m_clrBarDkShadow,
                             g_globalData.m_clrBarLight};
    // Compares each pair once, 15 for six colours. A failure ends SetUp and skips the test body,
    // though TearDown still runs.
    for (size_t i = 0; i < sizeof(clrs) / sizeof(clrs[0]); ++i)
        for (size_t j = i + 1; j < sizeof(clrs) / sizeof(clrs[0]); ++j)
            ASSERT_NE(clrs[i], clrs[j]) << "colours " << i << " and " << j << " coincide";
}

// Restores only what SetUp saved. A test that changes another global, such as m_clrBarFace, has to
// put it back itself.
void LookTest::TearDown()
{
    zara::SetLookDockingTable(m_pSavedDocking);
    zara::SetLookToolbarsTable(m_pSavedToolbars);
    zara::SetLookFramesTable(m_pSavedFrames);
    CZaraToolBarImages::s_bIsDrawOnGlass = m_bSavedOnGlass;
    g_globalData.m_bIsBlackHighContrast = m_bSavedBlackHighContrast;
    g_globalData.m_bIsWhiteHighContrast = m_bSavedWhiteHighContrast;
    g_globalData.m_nBitsPerPixel = m_nSavedBitsPerPixel;
    g_globalData.m_clrBarHilite = m_clrSavedBarHilite;
    g_globalData.m_clrBarShadow = m_clrSavedBarShadow;
}

// Call it after SetUp, which has by then saved both colours for TearDown and compared the untinted
// ones.
void LookTest::RetintBarColors()
{
    g_globalData.m_clrBarHilite = RGB(250, 240, 200);
    g_globalData.m_clrBarShadow = RGB(90, 110, 150);
}

// A failed assertion returns from this function only; the calling test goes on unless it checks
// for fatal failures.
void PrepareGlyphs()
{
    ASSERT_NE(nullptr, CZaraVisualManager::GetInstance());
    ASSERT_TRUE(MenuGlyphSet::Init());
}

// Grows a box around the differing pixels, with right and bottom exclusive: changes at (3, 2) and
// (6, 4) give (3, 2, 7, 5).
CRect ChangedArea(const DibCanvas& canvas, COLORREF clrBackground, const CRect& rectArea)
{
    CRect rect;
    rect.SetRectEmpty();
    for (int y = rectArea.top; y < rectArea.bottom; ++y)
        for (int x = rectArea.left; x < rectArea.right; ++x)
            if (canvas.Pixel(x, y) != clrBackground) {
                // One pixel wide and high, because a rectangle without width or height counts as
                // empty.
                const CRect rectPixel(x, y, x + 1, y + 1);
                if (rect.IsRectEmpty())
                    rect = rectPixel;
                else
                    rect.UnionRect(rect, rectPixel);
            }
    return rect;
}

}  // namespace looks_test
