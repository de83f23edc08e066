// The ribbon bar's caption row: the title, the quick access toolbar above
// or below the ribbon and the context captions over their tabs; their
// painting in the default look; glass through the desktop composition
// functions the global data binds; and what the dialogs ask of the bar
// (the overlay table, the picture behind a backstage page).

#include "CZaraDialog.h"
#include "CZaraFrameWnd.h"
#include "CZaraGlobalData.h"
#include "CZaraRibbonButton.h"
#include "CZaraRibbonCaptionButton.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonContextCaption.h"
#include "CZaraRibbonEdit.h"
#include "CZaraRibbonEditCtrl.h"
#include "CZaraRibbonPanel.h"
#include "CZaraRibbonQuickAccessToolbar.h"
#include "CZaraRibbonSpinButtonCtrl.h"
#include "CZaraSVGImage.h"
#include "CZaraVisualManager.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "ScopedRestore.h"
#include "UiRibbonTestIds.h"
#include "ZaraRibbonResource.h"
#include "ZaraLookRibbonTable.h"
#include "ZaraOverlayRibbonTable.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kSentinel = RGB(1, 2, 3);

class PaintedBar : public CZaraRibbonBar {
public:
    using CZaraRibbonBar::DoPaint;
};

// What a frame's ribbon shows in its caption row.
struct RibbonSetup {
    BOOL bReplaceCaption = FALSE;
    BOOL bQAT = FALSE;
    BOOL bQATOnTop = TRUE;
    BOOL bContexts = FALSE;
};

// A library frame with a ribbon: "Home", and with contexts "Design" and
// "Layout" of context 5 under the caption "Table Tools" (colour 3).
class CaptionFrame : public CZaraFrameWnd {
public:
    explicit CaptionFrame(const RibbonSetup& setup, LPCTSTR lpszTitle = L"Caption Title")
    {
        Create(nullptr, lpszTitle, WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 400));
        m_bar.Create(this);
        m_pHome = AddCategory(L"Home", 0);
        if (setup.bContexts) {
            m_pDesign = AddCategory(L"Design", 5);
            m_pLayout = AddCategory(L"Layout", 5);
            m_pCaption = new CZaraRibbonContextCaption(L"Table Tools", 5, 3);
            m_bar.AddContextCaption(m_pCaption);
        }
        if (setup.bQAT) {
            CZaraRibbonQuickAccessToolbar& qat = m_bar.GetQuickAccessToolbar();
            qat.AddButton(new CZaraRibbonQuickAccessCustomizeButton);
            qat.Add(m_pHome->GetPanel(0)->GetElement(0));
        }
        m_bar.SetQuickAccessToolbarOnTop(setup.bQATOnTop);
        m_bar.SetReplaceFrameCaption(setup.bReplaceCaption);
        m_bar.SetActiveCategory(m_pHome);
        Fit();
    }
    // The frame places the bar as tall as it asks along the top of the
    // client area.
    void Fit()
    {
        RecalcLayout();
        m_bar.RecalcLayout();
    }
    ~CaptionFrame() override
    {
        if (m_bar.GetSafeHwnd() != nullptr)
            m_bar.DestroyWindow();
        if (GetSafeHwnd() != nullptr)
            DestroyWindow();
    }
    void PostNcDestroy() override {}

    CZaraRibbonCategory* AddCategory(LPCTSTR lpszName, int nContext)
    {
        CZaraRibbonCategory* pCategory = m_bar.AddCategory(new CZaraRibbonCategory(&m_bar, lpszName));
        pCategory->m_nContextID = nContext;
        pCategory->AddPanel(new CZaraRibbonPanel(L"Panel"))->Add(new CZaraRibbonButton(ID_RT_SAVE, L"Save"));
        return pCategory;
    }
    // The bar painted into a canvas of its client size.
    void Paint(DibCanvas& canvas) { m_bar.DoPaint(&canvas.DC()); }
    CSize BarSize()
    {
        CRect rect;
        m_bar.GetClientRect(rect);
        return rect.Size();
    }

    PaintedBar m_bar;
    CZaraRibbonCategory* m_pHome = nullptr;
    CZaraRibbonCategory* m_pDesign = nullptr;
    CZaraRibbonCategory* m_pLayout = nullptr;
    CZaraRibbonContextCaption* m_pCaption = nullptr;
};

BOOL Inside(const CRect& rectInner, const CRect& rectOuter)
{
    CRect rect;
    return rect.UnionRect(rectInner, rectOuter) && rect == rectOuter;
}

BOOL Near(COLORREF a, COLORREF b)
{
    return abs(GetRValue(a) - GetRValue(b)) <= 4 && abs(GetGValue(a) - GetGValue(b)) <= 4 &&
           abs(GetBValue(a) - GetBValue(b)) <= 4;
}

BOOL Meets(const CRect& a, const CRect& b)
{
    CRect rect;
    return rect.IntersectRect(a, b);
}

// ---- the desktop composition functions, faked

BOOL s_bComposition = FALSE;
int s_nExtendCalls = 0;
MARGINS s_margins = {};

HRESULT WINAPI FakeIsCompositionEnabled(BOOL* pbEnabled)
{
    *pbEnabled = s_bComposition;
    return S_OK;
}

HRESULT WINAPI FakeExtendFrame(HWND, const MARGINS* pMargins)
{
    ++s_nExtendCalls;
    s_margins = *pMargins;
    return S_OK;
}

// Puts the fakes in the global data for the scope.
class CompositionScope {
public:
    explicit CompositionScope(BOOL bOn)
        : m_pfnEnabled(g_globalData.m_pfDwmIsCompositionEnabled),
          m_pfnExtend(g_globalData.m_pfDwmExtendFrameIntoClientArea), m_bDisable(g_globalData.m_bDisableDwm)
    {
        s_bComposition = bOn;
        s_nExtendCalls = 0;
        s_margins = MARGINS{-1, -1, -1, -1};
        g_globalData.m_pfDwmIsCompositionEnabled = &FakeIsCompositionEnabled;
        g_globalData.m_pfDwmExtendFrameIntoClientArea = &FakeExtendFrame;
        g_globalData.m_bDisableDwm = FALSE;
    }
    ~CompositionScope()
    {
        g_globalData.m_pfDwmIsCompositionEnabled = m_pfnEnabled;
        g_globalData.m_pfDwmExtendFrameIntoClientArea = m_pfnExtend;
        g_globalData.m_bDisableDwm = m_bDisable;
    }
    CompositionScope(const CompositionScope&) = delete;
    CompositionScope& operator=(const CompositionScope&) = delete;

private:
    ZARA_DWMISCOMPOSITIONENABLED m_pfnEnabled;
    ZARA_DWMEXTENDFRAMEINTOCLIENTAREA m_pfnExtend;
    BOOL m_bDisable;
};

// A look that never draws its caption on glass, and one whose dialogs are
// of the aero kind.
class NoDwmCaptionLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(NoDwmCaptionLook)
public:
    BOOL IsDwmCaptionSupported() override { return FALSE; }
};
IMPLEMENT_DYNCREATE(NoDwmCaptionLook, CZaraVisualManager)

class AeroDialogLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(AeroDialogLook)
public:
    BOOL IsDialogAeroTheme() override { return TRUE; }
};
IMPLEMENT_DYNCREATE(AeroDialogLook, CZaraVisualManager)

// Records whether spin buttons were drawn for glass.
BOOL s_bSpinOnGlass = FALSE;
class SpinRecordingLook : public CZaraVisualManager {
    DECLARE_DYNCREATE(SpinRecordingLook)
public:
    void OnDrawSpinButtons(CDC*, CRect, int, BOOL, CZaraSpinButtonCtrl*) override
    {
        s_bSpinOnGlass = CZaraToolBarImages::s_bIsDrawOnGlass;
    }
};
IMPLEMENT_DYNCREATE(SpinRecordingLook, CZaraVisualManager)

class CaptionLookScope {
public:
    explicit CaptionLookScope(CRuntimeClass* pClass) { CZaraVisualManager::SetDefaultManager(pClass); }
    ~CaptionLookScope() { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); }
    CaptionLookScope(const CaptionLookScope&) = delete;
    CaptionLookScope& operator=(const CaptionLookScope&) = delete;
};

}  // namespace

// Where the caption row's parts go for each kind of ribbon.
TEST(RibbonCaption, TheRowHoldsTitleToolbarAndContextCaptionsAsAsked)
{
    enum Where { None, InCaption, Below };
    struct Case {
        const char* pszName;
        RibbonSetup setup;
        BOOL bRow;
        BOOL bTitle;
        Where qat;
    };
    const Case cases[] = {
        {"plain", {FALSE, FALSE, TRUE, FALSE}, FALSE, FALSE, None},
        {"frame caption", {TRUE, FALSE, TRUE, FALSE}, TRUE, TRUE, None},
        {"toolbar on top", {FALSE, TRUE, TRUE, FALSE}, TRUE, FALSE, InCaption},
        {"toolbar below", {FALSE, TRUE, FALSE, FALSE}, FALSE, FALSE, Below},
        {"contexts", {FALSE, FALSE, TRUE, TRUE}, TRUE, FALSE, None},
        {"everything", {TRUE, TRUE, TRUE, TRUE}, TRUE, TRUE, InCaption},
        {"caption, toolbar below", {TRUE, TRUE, FALSE, TRUE}, TRUE, TRUE, Below},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CaptionFrame frame(c.setup);
        CZaraRibbonBar& bar = frame.m_bar;
        ASSERT_NE(nullptr, bar.GetSafeHwnd());
        const CSize sizeBar = frame.BarSize();
        EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE).cy, sizeBar.cy);

        const int nCaption = bar.GetCaptionHeight();
        const CRect rectRow(0, 0, sizeBar.cx, nCaption);
        EXPECT_EQ(c.bRow, nCaption > 0);
        if (c.setup.bReplaceCaption) {
            EXPECT_GE(nCaption, ::GetSystemMetrics(SM_CYCAPTION));
        }
        EXPECT_EQ(nCaption, bar.GetTabsRect().top);

        // The toolbar where it was asked for; below, the category ends on
        // its row and the row ends the bar.
        const CRect rectQAT = bar.GetQuickAccessToolbar().GetRect();
        const CRect rectBelow = bar.GetQuickAccessBelowRect();
        EXPECT_EQ(c.qat == None, rectQAT.IsRectEmpty());
        EXPECT_EQ(c.qat == Below, !rectBelow.IsRectEmpty());
        if (c.qat == InCaption) {
            EXPECT_TRUE(Inside(rectQAT, rectRow));
        }
        if (c.qat == Below) {
            EXPECT_TRUE(Inside(rectQAT, rectBelow));
            EXPECT_EQ(sizeBar.cy, rectBelow.bottom);
            EXPECT_EQ(rectBelow.top, frame.m_pHome->GetRect().bottom);
        }

        // The context caption spans its two tabs, above them.
        if (c.setup.bContexts) {
            const CRect rectDesign = frame.m_pDesign->GetTab().GetRect();
            const CRect rectLayout = frame.m_pLayout->GetTab().GetRect();
            ASSERT_FALSE(rectLayout.IsRectEmpty());
            const CRect rectContext = frame.m_pCaption->GetRect();
            EXPECT_EQ(CRect(rectContext.left, 0, rectLayout.right, nCaption), rectContext);
            // A toolbar in the row keeps its place; the caption starts after it.
            if (c.qat == InCaption) {
                EXPECT_GE(rectContext.left, rectDesign.left);
                EXPECT_FALSE(Meets(rectContext, rectQAT));
            } else {
                EXPECT_EQ(rectDesign.left, rectContext.left);
            }
            EXPECT_EQ(rectLayout.right, frame.m_pCaption->GetRightTabX());
        }

        // The title keeps off the frame's icon, the toolbar and the context
        // caption.
        const CRect rectTitle = bar.GetCaptionTextRect();
        EXPECT_EQ(c.bTitle, !rectTitle.IsRectEmpty());
        if (c.bTitle) {
            EXPECT_TRUE(Inside(rectTitle, rectRow));
            EXPECT_GT(rectTitle.left, nCaption);
            EXPECT_FALSE(Meets(rectTitle, rectQAT));
            if (c.setup.bContexts) {
                EXPECT_FALSE(Meets(rectTitle, frame.m_pCaption->GetRect()));
            }
        }
    }
}

// The default look paints a context caption in its context colour under a
// bar-shadow line, and the title in its place; the rest of the row is the
// bar's face.
TEST(RibbonCaption, TheDefaultLookPaintsTheContextCaptionAndTheTitle)
{
    RibbonSetup setup;
    setup.bReplaceCaption = TRUE;
    setup.bContexts = TRUE;
    CaptionFrame titled(setup);
    CaptionFrame untitled(setup, L"");
    const CSize size = titled.BarSize();
    ASSERT_EQ(size, untitled.BarSize());
    DibCanvas withTitle(size.cx, size.cy, kSentinel), withoutTitle(size.cx, size.cy, kSentinel);
    titled.Paint(withTitle);
    untitled.Paint(withoutTitle);

    const CRect rectContext = titled.m_pCaption->GetRect();
    ASSERT_FALSE(rectContext.IsRectEmpty());
    CZaraVisualManager* pLook = CZaraVisualManager::GetInstance();
    EXPECT_EQ(pLook->GetRibbonContextCategoryColor(3), withTitle.Pixel(rectContext.left + 1, rectContext.bottom - 2));
    EXPECT_EQ(g_globalData.m_clrBarShadow, withTitle.Pixel(rectContext.left + 1, rectContext.top));

    const CRect rectTitle = titled.m_bar.GetCaptionTextRect();
    ASSERT_FALSE(rectTitle.IsRectEmpty());
    int nDifferent = 0;
    for (int y = rectTitle.top; y < rectTitle.bottom; ++y)
        for (int x = rectTitle.left; x < rectTitle.right; ++x)
            nDifferent += withTitle.Pixel(x, y) != withoutTitle.Pixel(x, y);
    EXPECT_GT(nDifferent, 20);
    // Between the title's stretch and the bar's end nothing is drawn.
    EXPECT_EQ(g_globalData.m_clrBarFace, withTitle.Pixel(size.cx - 2, rectTitle.CenterPoint().y));
}

// In the caption row the default look draws the frame's small icon at the
// left, vertically centred, and the title in the caption text colour.
TEST(RibbonCaption, TheDefaultLookDrawsTheFramesIconAndTitle)
{
    RibbonSetup setup;
    setup.bReplaceCaption = TRUE;
    CaptionFrame frame(setup);
    const CSize sizeIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
    const COLORREF clrIcon = RGB(0, 160, 0);
    HICON hIcon = MakeSolidIcon(sizeIcon.cx, clrIcon);
    frame.SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)hIcon);
    const CSize size = frame.BarSize();
    DibCanvas canvas(size.cx, size.cy, kSentinel);
    frame.Paint(canvas);

    const int nCaption = frame.m_bar.GetCaptionHeight();
    const int yIcon = (nCaption - sizeIcon.cy) / 2;
    EXPECT_EQ(clrIcon, canvas.Pixel(4 + sizeIcon.cx / 2, yIcon + sizeIcon.cy / 2));
    EXPECT_EQ(clrIcon, canvas.Pixel(4, yIcon));
    EXPECT_NE(clrIcon, canvas.Pixel(3, yIcon));

    const COLORREF clrTitle = CZaraVisualManager::GetInstance()->GetRibbonCaptionTextColor(&frame.m_bar, TRUE);
    const CRect rectTitle = frame.m_bar.GetCaptionTextRect();
    int nTitle = 0;
    for (int y = rectTitle.top; y < rectTitle.bottom; ++y)
        for (int x = rectTitle.left; x < rectTitle.right; ++x)
            nTitle += canvas.Pixel(x, y) == clrTitle;
    EXPECT_GT(nTitle, 20);
    frame.SendMessage(WM_SETICON, ICON_SMALL, 0);
    ::DestroyIcon(hIcon);
}

// Glass lies under the caption row only when the bar draws the frame's
// caption, the desktop composes and the look draws captions on glass; the
// frame's glass margin follows, and the row starts black.
TEST(RibbonCaption, TheCaptionGoesOnGlassWhenTheDesktopAndTheLookAllow)
{
    struct Case {
        const char* pszName;
        BOOL bComposition;
        BOOL bReplaceCaption;
        CRuntimeClass* pLook;
        BOOL bGlass;
    };
    const Case cases[] = {
        {"composed", TRUE, TRUE, RUNTIME_CLASS(CZaraVisualManager), TRUE},
        {"not composed", FALSE, TRUE, RUNTIME_CLASS(CZaraVisualManager), FALSE},
        {"frame's own caption", TRUE, FALSE, RUNTIME_CLASS(CZaraVisualManager), FALSE},
        {"look without glass", TRUE, TRUE, RUNTIME_CLASS(NoDwmCaptionLook), FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CaptionLookScope look(c.pLook);
        CompositionScope composition(c.bComposition);
        RibbonSetup setup;
        setup.bReplaceCaption = c.bReplaceCaption;
        setup.bContexts = TRUE;
        CaptionFrame frame(setup);
        CZaraRibbonBar& bar = frame.m_bar;
        EXPECT_EQ(c.bGlass, bar.IsCaptionOnGlass());
        EXPECT_FALSE(bar.IsTabsOnGlass());
        if (c.bGlass) {
            EXPECT_EQ(bar.GetCaptionHeight(), s_margins.cyTopHeight);
            EXPECT_EQ(0, s_margins.cxLeftWidth);
        } else {
            EXPECT_EQ(0, s_nExtendCalls);
        }
        const CSize size = frame.BarSize();
        DibCanvas canvas(size.cx, size.cy, kSentinel);
        frame.Paint(canvas);
        const COLORREF clrFree = canvas.Pixel(size.cx - 2, 2);
        EXPECT_EQ(c.bGlass ? RGB(0, 0, 0) : g_globalData.m_clrBarFace, clrFree);
        EXPECT_FALSE(CZaraToolBarImages::s_bIsDrawOnGlass);

        // Leaving glass takes the frame's margin back.
        if (c.bGlass) {
            bar.SetReplaceFrameCaption(FALSE);
            EXPECT_FALSE(bar.IsCaptionOnGlass());
            EXPECT_EQ(0, s_margins.cyTopHeight);
        }
    }
}

// The table the dialogs' overlay pages use: which windows are ribbon bars,
// which of them draw the caption, the caption's height, and which clicks
// close a page.
TEST(RibbonCaption, TheOverlayTableAnswersForTheBar)
{
    const zara::OverlayRibbonTable& table = zara::OverlayRibbon();
    ASSERT_NE(nullptr, table.pfnIsRibbonBar);
    ASSERT_NE(nullptr, table.pfnIsCaptionRibbonBar);
    ASSERT_NE(nullptr, table.pfnCaptionHeight);
    ASSERT_NE(nullptr, table.pfnHitsClosingElement);
    ASSERT_NE(nullptr, table.pfnFrameRibbonBar);

    RibbonSetup setup;
    setup.bReplaceCaption = TRUE;
    CaptionFrame frame(setup);
    CZaraRibbonBar& bar = frame.m_bar;
    EXPECT_TRUE(table.pfnIsRibbonBar(&bar));
    EXPECT_FALSE(table.pfnIsRibbonBar(&frame));
    EXPECT_TRUE(table.pfnIsCaptionRibbonBar(&bar));
    EXPECT_EQ(bar.GetCaptionHeight(), table.pfnCaptionHeight(&bar));
    EXPECT_EQ(&bar, table.pfnFrameRibbonBar(&frame));

    // A tab closes a page; the caption's buttons and empty space do not.
    auto* pClose = new CZaraRibbonCaptionButton(SC_CLOSE);
    bar.GetTabElements().AddButton(pClose);
    bar.RecalcLayout();
    ASSERT_FALSE(pClose->GetRect().IsRectEmpty());
    EXPECT_TRUE(table.pfnHitsClosingElement(&bar, frame.m_pHome->GetTab().GetRect().CenterPoint()));
    EXPECT_FALSE(table.pfnHitsClosingElement(&bar, pClose->GetRect().CenterPoint()));
    EXPECT_FALSE(table.pfnHitsClosingElement(&bar, CPoint(frame.BarSize().cx - 2, 2)));

    bar.SetReplaceFrameCaption(FALSE);
    EXPECT_FALSE(table.pfnIsCaptionRibbonBar(&bar));
    EXPECT_EQ(0, table.pfnCaptionHeight(&bar));

    // Only a library frame has a ribbon bar to offer.
    RibbonHostFrame plain;
    EXPECT_EQ(nullptr, table.pfnFrameRibbonBar(&plain));
}

// The looks take a bar window for the ribbon bar it is, and any other
// window for none.
TEST(RibbonCaption, TheLooksTableTakesABarWindowForItsRibbonBar)
{
    const auto pfnAsRibbonBar = zara::LookRibbon().pfnAsRibbonBar;
    ASSERT_NE(nullptr, pfnAsRibbonBar);
    RibbonSetup setup;
    CaptionFrame frame(setup);
    CZaraRibbonBar& bar = frame.m_bar;
    EXPECT_EQ(&bar, pfnAsRibbonBar(&bar));
    EXPECT_EQ(nullptr, pfnAsRibbonBar(&frame));
}

// A backstage page draws the bar's picture where it stands over the bar,
// right-aligned at the bar's top, in an aero look only.
TEST(RibbonCaption, ABackstagePageDrawsTheBarsPictureInLineWithTheBar)
{
    RibbonSetup setup;
    CaptionFrame frame(setup);
    const COLORREF clrPicture = RGB(200, 30, 40);
    {
        // One 20 x 10 picture of one colour.
        CZaraToolBarImages& images = frame.m_bar.GetBackgroundImages();
        images.SetImageSize(CSize(20, 10));
        DibCanvas picture(20, 10, clrPicture);
        HBITMAP hbmp = (HBITMAP)::CopyImage(picture.Bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        ASSERT_GE(images.AddImage(hbmp, TRUE), 0);
        ::DeleteObject(hbmp);
    }
    CZaraDialog page;
    ASSERT_TRUE(page.Create(IDD_RT_POPUP, &frame));
    CRect rectBar;
    frame.m_bar.GetWindowRect(rectBar);
    CRect rectPage;
    page.GetWindowRect(rectPage);
    // The bar's top right corner as the page sees it.
    const CPoint ptCorner(rectBar.right - rectPage.left, rectBar.top - rectPage.top);
    ASSERT_GE(ptCorner.x, 20);
    ASSERT_GE(rectPage.Height(), 20);
    const CRect rectDraw(0, 0, rectPage.Width(), rectPage.Height());

    for (BOOL bAero : {FALSE, TRUE}) {
        SCOPED_TRACE(bAero);
        CaptionLookScope look(bAero ? RUNTIME_CLASS(AeroDialogLook) : RUNTIME_CLASS(CZaraVisualManager));
        // Wide enough to hold the corner: the page is narrower than the bar.
        DibCanvas canvas(ptCorner.x + 10, rectPage.Height(), kSentinel);
        page.OnDrawBackstageImage(&canvas.DC(), rectDraw);
        if (!bAero) {
            EXPECT_EQ(kSentinel, canvas.Pixel(ptCorner.x - 5, ptCorner.y + 5));
            continue;
        }
        EXPECT_TRUE(Near(clrPicture, canvas.Pixel(ptCorner.x - 1, ptCorner.y)));
        EXPECT_TRUE(Near(clrPicture, canvas.Pixel(ptCorner.x - 20, ptCorner.y + 9)));
        EXPECT_EQ(kSentinel, canvas.Pixel(ptCorner.x - 21, ptCorner.y + 5));
        EXPECT_EQ(kSentinel, canvas.Pixel(ptCorner.x - 5, ptCorner.y + 10));
    }
    page.DestroyWindow();
}

// An edit that gives the focus back to the bar marks it, and the next Alt
// keeps the focus in the bar instead of handing it to the frame.
TEST(RibbonCaption, FocusHandedBackByAnEditStaysInTheBarForTheNextAlt)
{
    RibbonHostFrame frame;
    frame.ShowWindow(SW_SHOW);
    frame.SetForegroundWindow();
    CZaraRibbonBar& bar = frame.m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    auto* pEdit = new CZaraRibbonEdit(ID_RT_SAVE, 80, L"Find");
    pCategory->AddPanel(new CZaraRibbonPanel(L"Panel"))->Add(pEdit);
    DibCanvas canvas(10, 10);
    pEdit->SetRect(CRect(10, 5, 150, 27));
    pEdit->OnAfterChangeRect(&canvas.DC());
    ASSERT_NE(nullptr, pEdit->GetEditCtrl());

    pEdit->OnSetFocus(TRUE);
    ASSERT_EQ(pEdit->GetEditCtrl()->GetSafeHwnd(), ::GetFocus());
    pEdit->OnSetFocus(FALSE);
    EXPECT_EQ(bar.GetSafeHwnd(), ::GetFocus());
    EXPECT_TRUE(bar.IsFocusReturned());

    bar.OnSysKeyUp(&frame, VK_MENU, 0);
    EXPECT_EQ(bar.GetSafeHwnd(), ::GetFocus());
    EXPECT_FALSE(bar.IsFocusReturned());
    bar.OnSysKeyUp(&frame, VK_MENU, 0);
    EXPECT_EQ(frame.GetSafeHwnd(), ::GetFocus());
}

// The commands-search kind keeps a square for its light bulb at the left
// of the box, draws the bulb there in the prompt colour, and starts empty
// each time the focus leaves it.
TEST(RibbonCaption, ACommandsSearchShowsItsBulbAndEmptiesOnLeaving)
{
    const double dblSaved = g_globalData.m_dblScale;
    g_globalData.m_dblScale = 1.0;
    RibbonHostFrame frame;
    CZaraRibbonBar& bar = frame.m_wndBar;
    CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
    CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Panel"));
    auto* pPlain = new CZaraRibbonEdit(ID_RT_SAVE, 80, L"");
    CZaraRibbonEdit* pSearch = new CommandsSearchEdit(ID_RT_OPEN, 80, L"");
    pPanel->Add(pPlain);
    pPanel->Add(pSearch);
    const CRect rectEdit(10, 5, 150, 27);
    DibCanvas canvas(160, 32, kSentinel);
    for (CZaraRibbonEdit* pEdit : {pPlain, pSearch}) {
        pEdit->SetRect(rectEdit);
        pEdit->OnAfterChangeRect(&canvas.DC());
        ASSERT_NE(nullptr, pEdit->GetEditCtrl());
    }
    auto ControlRect = [&bar](CZaraRibbonEdit* pEdit) {
        CRect rect;
        pEdit->GetEditCtrl()->GetWindowRect(rect);
        bar.ScreenToClient(rect);
        return rect;
    };
    EXPECT_EQ(ControlRect(pPlain).left + rectEdit.Height(), ControlRect(pSearch).left);
    EXPECT_EQ(ControlRect(pPlain).right, ControlRect(pSearch).right);

    // The bulb: pixels of the prompt colour in the square left of the text.
    const COLORREF clrPrompt = CZaraVisualManager::GetInstance()->GetRibbonEditPromptColor(
        static_cast<CZaraRibbonEditCtrl*>(pSearch->GetEditCtrl()), FALSE, FALSE);
    auto PromptPixels = [&](CZaraRibbonEdit* pEdit) {
        DibCanvas drawn(160, 32, kSentinel);
        pEdit->OnDraw(&drawn.DC());
        const int nBoxLeft = rectEdit.right - 80;
        int n = 0;
        for (int y = rectEdit.top; y < rectEdit.bottom; ++y)
            for (int x = nBoxLeft; x < nBoxLeft + rectEdit.Height(); ++x) {
                const COLORREF clr = drawn.Pixel(x, y);
                n += abs(GetRValue(clr) - GetRValue(clrPrompt)) <= 2 &&
                     abs(GetGValue(clr) - GetGValue(clrPrompt)) <= 2 &&
                     abs(GetBValue(clr) - GetBValue(clrPrompt)) <= 2;
            }
        return n;
    };
    EXPECT_GT(PromptPixels(pSearch), 15);
    EXPECT_EQ(0, PromptPixels(pPlain));

    for (CZaraRibbonEdit* pEdit : {pPlain, pSearch}) {
        auto* pCtrl = static_cast<CRichEditCtrl*>(pEdit->GetEditCtrl());
        pCtrl->SendMessage(WM_SETFOCUS);
        pCtrl->ReplaceSel(L"find me");
        pCtrl->SendMessage(WM_KILLFOCUS, (WPARAM)bar.GetSafeHwnd());
        RibbonHostFrame::Pump();
    }
    EXPECT_EQ(CString(L"find me"), pPlain->GetEditText());
    EXPECT_TRUE(pSearch->GetEditText().IsEmpty());
    CString strShown;
    pSearch->GetEditCtrl()->GetWindowText(strShown);
    EXPECT_TRUE(strShown.IsEmpty());
    g_globalData.m_dblScale = dblSaved;
}

// The commands-search kind's bulb comes from its vector form: at 96 and at
// 192 DPI the box shows the vector bulb drawn at that size (not a small
// bitmap stretched), every pixel it covers in the prompt colour.
TEST(RibbonCaption, ACommandsSearchDrawsItsVectorBulbInThePromptColourAtEachScale)
{
    CZaraSVGImage reference16;
    ASSERT_TRUE(reference16.LoadFromResourceId(IDB_ZARA_RIBBON_LIGHT_BULB)) << "no vector bulb";
    struct Case {
        double dScale;
        int nBulb;
        CRect rectEdit;
    } const cases[] = {
        {1.0, 16, CRect(10, 5, 150, 27)},
        {2.0, 32, CRect(10, 5, 250, 45)},
    };
    for (const Case& c : cases) {
        ScopedValue<double> scale(g_globalData.m_dblScale, c.dScale);
        ScopedValue<BOOL> scaling(g_globalData.m_bScaling, TRUE);
        RibbonHostFrame frame;
        CZaraRibbonBar& bar = frame.m_wndBar;
        CZaraRibbonCategory* pCategory = bar.AddCategory(new CZaraRibbonCategory(&bar, L"Home"));
        CZaraRibbonPanel* pPanel = pCategory->AddPanel(new CZaraRibbonPanel(L"Panel"));
        auto* pSearch = new CommandsSearchEdit(ID_RT_OPEN, 80, L"");
        pPanel->Add(pSearch);
        DibCanvas drawn(c.rectEdit.right + 10, c.rectEdit.bottom + 5, kSentinel);
        pSearch->SetRect(c.rectEdit);
        pSearch->OnAfterChangeRect(&drawn.DC());
        ASSERT_NE(nullptr, pSearch->GetEditCtrl());
        pSearch->OnDraw(&drawn.DC());
        EXPECT_TRUE(pSearch->GetLightBulbImage().IsAllSvg()) << c.dScale;
        const COLORREF clrPrompt = CZaraVisualManager::GetInstance()->GetRibbonEditPromptColor(
            static_cast<CZaraRibbonEditCtrl*>(pSearch->GetEditCtrl()), FALSE, FALSE);

        // The vector bulb drawn black on white at the size the scale asks for.
        DibCanvas reference(c.nBulb, c.nBulb, RGB(255, 255, 255));
        reference16.Draw(&reference.DC(), CRect(0, 0, c.nBulb, c.nBulb));
        auto Near = [](COLORREF a, COLORREF b) {
            return abs(GetRValue(a) - GetRValue(b)) <= 2 && abs(GetGValue(a) - GetGValue(b)) <= 2 &&
                   abs(GetBValue(a) - GetBValue(b)) <= 2;
        };
        auto Bounds = [](const DibCanvas& canvas, auto pred) {
            CRect rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
            for (int y = 0; y < canvas.Height(); ++y)
                for (int x = 0; x < canvas.Width(); ++x)
                    if (pred(canvas.Pixel(x, y))) {
                        rect.left = std::min<int>(rect.left, x);
                        rect.top = std::min<int>(rect.top, y);
                        rect.right = std::max<int>(rect.right, x + 1);
                        rect.bottom = std::max<int>(rect.bottom, y + 1);
                    }
            return rect;
        };
        auto IsBlack = [&](COLORREF clr) { return Near(clr, RGB(0, 0, 0)); };
        auto IsPrompt = [&](COLORREF clr) { return Near(clr, clrPrompt); };
        const CRect rectRef = Bounds(reference, IsBlack);
        const CRect rectShown = Bounds(drawn, IsPrompt);
        ASSERT_FALSE(rectRef.IsRectEmpty()) << c.dScale;
        ASSERT_EQ(rectRef.Size(), rectShown.Size()) << c.dScale;
        EXPECT_GE(rectRef.Height(), c.nBulb / 2) << c.dScale;
        // Fully covered pixels take the prompt colour; uncovered ones do not.
        int nWrong = 0;
        for (int y = 0; y < c.nBulb; ++y)
            for (int x = 0; x < c.nBulb; ++x) {
                const COLORREF clrRef = reference.Pixel(x, y);
                const int xShown = x - rectRef.left + rectShown.left;
                const int yShown = y - rectRef.top + rectShown.top;
                if (xShown < 0 || yShown < 0 || xShown >= drawn.Width() || yShown >= drawn.Height())
                    continue;
                const BOOL bPrompt = IsPrompt(drawn.Pixel(xShown, yShown));
                if ((IsBlack(clrRef) && !bPrompt) || (clrRef == RGB(255, 255, 255) && bPrompt))
                    ++nWrong;
            }
        EXPECT_EQ(0, nWrong) << c.dScale;
    }
}

// Spin buttons of an edit on the quick access toolbar draw for glass while
// the bar's caption is on glass, and only for their own drawing; in a panel
// they do not.
TEST(RibbonCaption, SpinButtonsOnTheToolbarInAGlassCaptionDrawForGlass)
{
    CaptionLookScope look(RUNTIME_CLASS(SpinRecordingLook));
    CompositionScope composition(TRUE);
    RibbonSetup setup;
    setup.bReplaceCaption = TRUE;
    CaptionFrame frame(setup);
    CZaraRibbonBar& bar = frame.m_bar;
    ASSERT_TRUE(bar.IsCaptionOnGlass());

    CZaraRibbonEdit edit(ID_RT_OPEN, 60, L"");
    edit.EnableSpinButtons(0, 10);
    edit.SetParentRibbonBar(&bar);
    DibCanvas canvas(10, 10);
    edit.SetRect(CRect(300, 2, 380, 22));
    edit.OnAfterChangeRect(&canvas.DC());
    CZaraRibbonSpinButtonCtrl* pSpin = edit.GetSpinCtrl();
    ASSERT_NE(nullptr, pSpin);

    struct Case {
        const char* pszName;
        BOOL bQuickAccess;
        BOOL bReplaceCaption;
        BOOL bGlass;
    };
    const Case cases[] = {{"toolbar copy in a glass caption", TRUE, TRUE, TRUE},
                          {"in a panel", FALSE, TRUE, FALSE},
                          {"toolbar copy, frame's own caption", TRUE, FALSE, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        bar.SetReplaceFrameCaption(c.bReplaceCaption);
        pSpin->m_bQuickAccessMode = c.bQuickAccess;
        s_bSpinOnGlass = -1;
        DibCanvas out(20, 20);
        pSpin->OnDraw(&out.DC());
        EXPECT_EQ(c.bGlass, s_bSpinOnGlass);
        EXPECT_FALSE(CZaraToolBarImages::s_bIsDrawOnGlass);
    }
    edit.DestroyCtrl();
}

// An edit whose control sits on glass (a quick access toolbar copy in a
// glass caption, or a bar-level edit while the glass covers the tab row)
// ends its painting by making its client area opaque; elsewhere the
// alpha it painted stays.
TEST(RibbonCaption, AnEditOnGlassPaintsItsClientAreaOpaque)
{
    CompositionScope composition(TRUE);
    RibbonSetup setup;
    setup.bReplaceCaption = TRUE;
    CaptionFrame frame(setup);
    CZaraRibbonBar& bar = frame.m_bar;
    ASSERT_TRUE(bar.IsCaptionOnGlass());

    CZaraRibbonEdit edit(ID_RT_OPEN, 60, L"");
    edit.SetParentRibbonBar(&bar);
    DibCanvas measure(10, 10);
    edit.SetRect(CRect(300, 2, 380, 22));
    edit.OnAfterChangeRect(&measure.DC());
    auto* pCtrl = static_cast<CZaraRibbonEditCtrl*>(edit.GetEditCtrl());
    ASSERT_NE(nullptr, pCtrl);
    CRect rectClient;
    pCtrl->GetClientRect(rectClient);
    ASSERT_FALSE(rectClient.IsRectEmpty());

    struct Case {
        const char* pszName;
        BOOL bQuickAccess;
        BOOL bBarLevel;
        BOOL bReplaceCaption;
        BOOL b2010;  // the glass also covers the tab row
        BOOL bOpaque;
    };
    const Case cases[] = {{"toolbar copy in a glass caption", TRUE, FALSE, TRUE, FALSE, TRUE},
                          {"in a panel", FALSE, FALSE, TRUE, TRUE, FALSE},
                          {"toolbar copy, frame's own caption", TRUE, FALSE, FALSE, FALSE, FALSE},
                          {"on the tab row under glass", FALSE, TRUE, TRUE, TRUE, TRUE},
                          {"on the tab row, glass over the caption only", FALSE, TRUE, TRUE, FALSE, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        bar.Set2010Look(c.b2010);
        bar.SetReplaceFrameCaption(c.bReplaceCaption);
        frame.Fit();
        edit.m_bQuickAccessMode = c.bQuickAccess;
        edit.SetBarLevel(c.bBarLevel);
        EXPECT_EQ(c.bOpaque, pCtrl->IsOnGlass());
        // What the control painted: one colour, fully transparent.
        DibCanvas canvas(rectClient.Width(), rectClient.Height(), RGB(40, 80, 120));
        pCtrl->FinishPaint(canvas.DC());
        const DWORD dwAlpha = c.bOpaque ? 0xFF000000u : 0u;
        for (const CPoint& pt : {CPoint(0, 0), rectClient.BottomRight() - CSize(1, 1), rectClient.CenterPoint()}) {
            EXPECT_EQ(dwAlpha, canvas.Raw(pt.x, pt.y) & 0xFF000000u) << pt.x << "," << pt.y;
            EXPECT_EQ(RGB(40, 80, 120), canvas.Pixel(pt.x, pt.y));
        }
    }
    edit.DestroyCtrl();
}
