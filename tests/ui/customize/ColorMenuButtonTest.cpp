// The colour menu button: a colour chosen in its popup reaching the
// command, the button, its namesakes and the colour bars of the command;
// the other-colour row's dialogs and their cancel; a torn-off bar's choice;
// the archive form and the colour stripe.

#include "ComboButtonTestSupport.h"

#include "CColorPopup.h"
#include "CZaraColorBar.h"
#include "CZaraColorMenuButton.h"
#include "CZaraGlobalData.h"
#include "CZaraPopupMenu.h"
#include "CZaraToolBarColorButton.h"
#include "CZaraToolBarImages.h"
#include "CZaraVisualManagerXP.h"
#include "DibCanvas.h"
#include "ScopedRestore.h"

#include <climits>
#include <vector>

namespace {

const UINT kColorCmd = 7120;

const CArray<COLORREF, COLORREF>& SixColors()
{
    static CArray<COLORREF, COLORREF> colors;
    if (colors.IsEmpty())
        for (int i = 0; i < 6; i++)
            colors.Add(RGB(40 * i, 200 - 30 * i, 90));
    return colors;
}

CZaraColorMenuButton* MakeButton(UINT uiCmd = kColorCmd)
{
    auto* pButton = new CZaraColorMenuButton;
    pButton->m_nID = uiCmd;
    pButton->m_arPaletteColors.Copy(SixColors());
    pButton->m_bShowOther = TRUE;
    pButton->m_strOtherLabel = L"More Colors...";
    return pButton;
}

CZaraToolBarColorButton* FindCell(CZaraColorBar& bar, COLORREF color, BOOL bOther = FALSE)
{
    for (int i = 0; i < bar.GetCount(); i++) {
        auto* pCell = DYNAMIC_DOWNCAST(CZaraToolBarColorButton, bar.GetButton(i));
        if (pCell == nullptr)
            continue;
        if (bOther ? pCell->m_bIsOther : (!pCell->m_bIsOther && !pCell->IsTextRow() && pCell->m_Color == color))
            return pCell;
    }
    return nullptr;
}

struct DialogCall {
    COLORREF colorInitial;
    BOOL bSystem;
};

class ColorMenuButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetToolbarStatics();
        nSavedAnimation = CZaraPopupMenu::m_AnimationType;
        CZaraPopupMenu::m_AnimationType = 0;
        savedDialog = CZaraColorBar::s_pfnColorDialog;
        savedSystemDialog = CZaraColorMenuButton::s_pfnSystemColorDialog;
        s_calls.clear();
        s_bAnswer = FALSE;
        CZaraColorBar::s_pfnColorDialog = [](COLORREF colorInitial, COLORREF& colorRes, BOOL bSystem) -> BOOL {
            s_calls.push_back({colorInitial, bSystem});
            colorRes = s_colorAnswer;
            return s_bAnswer;
        };
        CZaraColorMenuButton::s_pfnSystemColorDialog = [](COLORREF colorInitial, COLORREF& colorRes) -> BOOL {
            s_calls.push_back({colorInitial, 2});
            colorRes = s_colorAnswer;
            return s_bAnswer;
        };
        CZaraColorMenuButton::s_mapCommandColors.RemoveAll();
        ASSERT_TRUE(bar1.CreateIn(&frame, 0xE801));
        ASSERT_TRUE(bar2.CreateIn(&frame, 0xE802));
        pButton1 = MakeButton();
        pButton2 = MakeButton();
        bar1.InsertButton(pButton1);
        bar2.InsertButton(pButton2);
        bar1.LayOut(200, 30);
        bar2.LayOut(200, 30);
    }
    void TearDown() override
    {
        CCommandFrame::Pump();
        if (CZaraPopupMenu* pPopup = pButton1->GetPopupMenu())
            pPopup->SendMessage(WM_CLOSE);
        CCommandFrame::Pump();
        CZaraPopupMenu::m_AnimationType = nSavedAnimation;
        CZaraColorBar::s_pfnColorDialog = savedDialog;
        CZaraColorMenuButton::s_pfnSystemColorDialog = savedSystemDialog;
        bar1.DestroyWindow();
        bar2.DestroyWindow();
        ResetToolbarStatics();
    }
    CZaraColorBar& OpenPopup()
    {
        EXPECT_TRUE(pButton1->OpenPopupMenu(&bar1));
        auto* pPopup = DYNAMIC_DOWNCAST(CColorPopup, pButton1->GetPopupMenu());
        EXPECT_NE(nullptr, pPopup);
        return pPopup->GetColorBar();
    }
    std::vector<UINT> Commands()
    {
        CCommandFrame::Pump();
        std::vector<UINT> ids;
        for (const auto& c : frame.m_commands)
            ids.push_back(LOWORD(c.first));
        return ids;
    }

    static std::vector<DialogCall> s_calls;
    static BOOL s_bAnswer;
    static COLORREF s_colorAnswer;

    CCommandFrame frame;
    CHostBar bar1, bar2;
    CZaraColorMenuButton* pButton1 = nullptr;
    CZaraColorMenuButton* pButton2 = nullptr;
    int nSavedAnimation = 0;
    CZaraColorBar::PFNCOLORDIALOG savedDialog = nullptr;
    BOOL (*savedSystemDialog)(COLORREF, COLORREF&) = nullptr;
};

std::vector<DialogCall> ColorMenuButtonTest::s_calls;
BOOL ColorMenuButtonTest::s_bAnswer = FALSE;
COLORREF ColorMenuButtonTest::s_colorAnswer = 0;

TEST_F(ColorMenuButtonTest, AColourPickedInThePopupReachesTheCommandTheButtonsAndTheBarsOfTheCommand)
{
    CZaraColorBar standalone(OpenPopup(), kColorCmd);
    pButton1->GetPopupMenu()->SendMessage(WM_CLOSE);
    CCommandFrame::Pump();
    ASSERT_TRUE(standalone.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE803));

    CZaraColorBar& bar = OpenPopup();
    EXPECT_EQ((COLORREF)-1, bar.GetColor());
    CZaraToolBarColorButton* pCell = FindCell(bar, SixColors()[3]);
    ASSERT_NE(nullptr, pCell);
    EXPECT_TRUE(bar.OnSendButtonCommand(pCell));

    EXPECT_EQ(std::vector<UINT>({kColorCmd}), Commands());
    EXPECT_EQ(nullptr, pButton1->GetPopupMenu()) << "the chain closed";
    EXPECT_EQ(SixColors()[3], pButton1->GetColor());
    EXPECT_EQ(SixColors()[3], pButton2->GetColor());
    EXPECT_EQ(SixColors()[3], CZaraColorMenuButton::GetCommandColor(kColorCmd));
    EXPECT_EQ(SixColors()[3], standalone.GetColor());
    EXPECT_TRUE(s_calls.empty());

    // The next popup opens on the colour.
    CZaraColorBar& again = OpenPopup();
    EXPECT_EQ(SixColors()[3], again.GetColor());
    standalone.DestroyWindow();
}

TEST_F(ColorMenuButtonTest, MoreColorsOpensTheLibraryDialogAndItsCancelClosesTheChain)
{
    pButton1->SetSelectedColor(SixColors()[1], FALSE);
    CZaraColorBar& bar = OpenPopup();
    CZaraToolBarColorButton* pOther = FindCell(bar, 0, TRUE);
    ASSERT_NE(nullptr, pOther);
    EXPECT_TRUE(bar.OnSendButtonCommand(pOther));
    ASSERT_EQ(1u, s_calls.size());
    EXPECT_EQ(SixColors()[1], s_calls[0].colorInitial);
    EXPECT_FALSE(s_calls[0].bSystem) << "the library's dialog";
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(nullptr, pButton1->GetPopupMenu()) << "cancel closes the menus";
    EXPECT_EQ(SixColors()[1], pButton1->GetColor());

    s_bAnswer = TRUE;
    s_colorAnswer = RGB(1, 2, 3);
    CZaraColorBar& bar2nd = OpenPopup();
    EXPECT_TRUE(bar2nd.OnSendButtonCommand(FindCell(bar2nd, 0, TRUE)));
    EXPECT_EQ(std::vector<UINT>({kColorCmd}), Commands());
    EXPECT_EQ(RGB(1, 2, 3), pButton1->GetColor());
    EXPECT_EQ(RGB(1, 2, 3), pButton2->GetColor());

    pButton1->m_bSystemColorDialog = TRUE;
    s_calls.clear();
    CZaraColorBar& bar3rd = OpenPopup();
    EXPECT_TRUE(bar3rd.IsSystemColorDialog());
    EXPECT_TRUE(bar3rd.OnSendButtonCommand(FindCell(bar3rd, 0, TRUE)));
    ASSERT_EQ(1u, s_calls.size());
    EXPECT_EQ(2, s_calls[0].bSystem) << "the system's dialog";
}

TEST_F(ColorMenuButtonTest, ATornOffBarsChoiceReachesTheButtonsTheTableAndTheOwner)
{
    CZaraColorBar torn(OpenPopup(), kColorCmd);
    pButton1->GetPopupMenu()->SendMessage(WM_CLOSE);
    CCommandFrame::Pump();
    ASSERT_TRUE(torn.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 0xE803));
    torn.SetOwner(&frame);
    CZaraToolBarColorButton* pCell = FindCell(torn, SixColors()[5]);
    ASSERT_NE(nullptr, pCell);
    EXPECT_TRUE(torn.OnSendButtonCommand(pCell));
    EXPECT_EQ(std::vector<UINT>({kColorCmd}), Commands());
    EXPECT_EQ(SixColors()[5], torn.GetColor());
    EXPECT_EQ(SixColors()[5], pButton1->GetColor());
    EXPECT_EQ(SixColors()[5], pButton2->GetColor());
    EXPECT_EQ(SixColors()[5], CZaraColorMenuButton::GetCommandColor(kColorCmd));
    torn.DestroyWindow();
}

TEST_F(ColorMenuButtonTest, TheArchiveKeepsTheSettingsAndTheColourComesFromANamesake)
{
    CZaraColorMenuButton source;
    source.m_nID = kColorCmd;
    source.m_arPaletteColors.Copy(SixColors());
    source.m_nPaletteColumns = 3;
    source.m_nVertDockColumns = 2;
    source.m_nHorzDockRows = 4;
    source.m_bShowAutomatic = TRUE;
    source.m_strAutomaticLabel = L"Automatic";
    source.m_bShowDocColors = TRUE;
    source.m_strDocColorsLabel = L"Document";
    source.m_clrAutomatic = RGB(9, 8, 7);
    source.m_bSystemColorDialog = TRUE;
    source.m_clrCurrent = RGB(50, 50, 50);  // not stored

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        source.Serialize(ar);
    }
    pButton2->SetSelectedColor(RGB(11, 22, 33), FALSE);
    file.SeekToBegin();
    CZaraColorMenuButton loaded;
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    EXPECT_EQ(6, (int)loaded.m_arPaletteColors.GetSize());
    EXPECT_EQ(SixColors()[4], loaded.m_arPaletteColors[4]);
    EXPECT_EQ(3, loaded.m_nPaletteColumns);
    EXPECT_EQ(2, loaded.m_nVertDockColumns);
    EXPECT_EQ(4, loaded.m_nHorzDockRows);
    EXPECT_TRUE(loaded.m_bShowAutomatic);
    EXPECT_FALSE(loaded.m_bShowOther);
    EXPECT_TRUE(loaded.m_bShowDocColors);
    EXPECT_EQ(CString(L"Automatic"), loaded.m_strAutomaticLabel);
    EXPECT_EQ(CString(L"Document"), loaded.m_strDocColorsLabel);
    EXPECT_EQ(RGB(9, 8, 7), loaded.m_clrAutomatic);
    EXPECT_TRUE(loaded.m_bSystemColorDialog);
    EXPECT_EQ(RGB(11, 22, 33), loaded.GetColor()) << "the colour of the last namesake that has one";

    // A negative colour count is a damaged archive, and so is a column or
    // row count past the most colours a palette holds (the colour bar
    // multiplies it by the cell size): the colour part stays. A count of 0
    // or below lets the bar lay the cells out by itself.
    CMemFile menuPart;
    {
        CArchive ar(&menuPart, CArchive::store);
        source.CZaraToolbarMenuButton::Serialize(ar);
    }
    const size_t nMenuPart = (size_t)menuPart.GetLength();
    std::vector<BYTE> stored((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(stored.data(), (UINT)stored.size());
    // The colour count, six colours, then the three counts of the layout.
    const size_t nCount = nMenuPart;
    const size_t nColumns = nMenuPart + 7 * sizeof(int);
    const size_t nVertColumns = nColumns + sizeof(int);
    const size_t nHorzRows = nColumns + 2 * sizeof(int);
    const struct {
        size_t nOffset;
        int nValue;
        bool bRefused;
    } cases[] = {
        {nCount, -5, true},           {nColumns, INT_MAX, true},    {nColumns, 0x10001, true},
        {nVertColumns, INT_MAX, true}, {nHorzRows, INT_MAX, true},  {nColumns, 0x10000, false},
        {nColumns, -1, false},        {nHorzRows, INT_MIN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.nOffset << " value " << c.nValue);
        std::vector<BYTE> bytes = stored;
        memcpy(bytes.data() + c.nOffset, &c.nValue, sizeof(c.nValue));
        CMemFile damaged(bytes.data(), (UINT)bytes.size());
        CZaraColorMenuButton untouched;
        untouched.m_nPaletteColumns = 7;
        untouched.m_arPaletteColors.Add(RGB(1, 1, 1));
        BOOL bThrown = FALSE;
        try {
            CArchive ar(&damaged, CArchive::load);
            untouched.Serialize(ar);
        } catch (CException* e) {
            bThrown = TRUE;
            e->Delete();
        }
        EXPECT_EQ(c.bRefused, !!bThrown);
        EXPECT_EQ(c.bRefused ? 7 : (c.nOffset == nColumns ? c.nValue : 3), untouched.m_nPaletteColumns);
        EXPECT_EQ(c.bRefused ? 1 : 6, (int)untouched.m_arPaletteColors.GetSize());
    }
}

// The popup's grid is its columns (or docked rows) times the cell size: a
// record, pasted or dropped or saved, that asks for more columns or rows
// than a palette holds colours is refused whole and the button keeps what it
// had; none or fewer (the popup's own choice) and the most a palette holds
// load.
TEST_F(ColorMenuButtonTest, ColumnsAndRowsPastAnyPaletteAreRefused)
{
    struct Case {
        const char* name;
        int nColumns, nVertDockColumns, nHorzDockRows;
        bool bRefused;
    };
    const Case cases[] = {
        {"as saved", 3, 2, 4, false},
        {"the popup's own choice", -1, 0, -1, false},
        {"the most negative", INT_MIN, INT_MIN, INT_MIN, false},
        {"as many as a palette holds", 0x10000, 0x10000, 0x10000, false},
        {"columns past any palette", 0x10001, 2, 4, true},
        {"docked columns past any palette", 3, 0x7FFFFFFF, 4, true},
        {"docked rows past any palette", 3, 2, 100000000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraColorMenuButton source;
        source.m_nID = kColorCmd;
        source.m_arPaletteColors.Copy(SixColors());
        source.m_nPaletteColumns = c.nColumns;
        source.m_nVertDockColumns = c.nVertDockColumns;
        source.m_nHorzDockRows = c.nHorzDockRows;
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            source.Serialize(ar);
        }
        file.SeekToBegin();
        CZaraColorMenuButton loaded;
        loaded.m_nPaletteColumns = 7;
        loaded.m_nVertDockColumns = 8;
        loaded.m_nHorzDockRows = 9;
        loaded.m_arPaletteColors.Add(RGB(1, 1, 1));
        BOOL bThrown = FALSE;
        try {
            CArchive ar(&file, CArchive::load);
            loaded.Serialize(ar);
        } catch (CArchiveException* e) {
            bThrown = TRUE;
            e->Delete();
        }
        EXPECT_EQ(c.bRefused, bThrown != FALSE);
        EXPECT_EQ(c.bRefused ? 7 : c.nColumns, loaded.m_nPaletteColumns);
        EXPECT_EQ(c.bRefused ? 8 : c.nVertDockColumns, loaded.m_nVertDockColumns);
        EXPECT_EQ(c.bRefused ? 9 : c.nHorzDockRows, loaded.m_nHorzDockRows);
        EXPECT_EQ(c.bRefused ? 1 : 6, (int)loaded.m_arPaletteColors.GetSize());
    }
}

TEST_F(ColorMenuButtonTest, TheStripeShowsTheColourTheAutomaticColourOrGreyWhenDisabled)
{
    CZaraToolBarImages images;
    images.SetImageSize(CSize(16, 15));
    CBitmap bmp;
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateBitmap(16, 15, 1, 32, nullptr);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 16, 15, RGB(255, 255, 255));
        dc.SelectObject(pOld);
    }
    ASSERT_GE(images.AddImage((HBITMAP)bmp.GetSafeHandle()), 0);

    CZaraColorMenuButton button;
    button.m_nID = kColorCmd;
    button.m_iImage = 0;
    button.m_bImage = TRUE;
    button.m_clrAutomatic = RGB(0, 0, 255);
    button.m_rect = CRect(0, 0, 40, 30);

    auto stripeColor = [&](CZaraToolBarImages* pImages) {
        DibCanvas canvas(40, 30, RGB(128, 128, 128));
        CZaraDrawState ds;
        EXPECT_TRUE(pImages->PrepareDraw(ds));
        button.OnDraw(&canvas.DC(), button.m_rect, pImages);
        const CRect rectImage = images.GetLastDrawnRect();
        pImages->EndDraw(ds);
        EXPECT_FALSE(rectImage.IsRectEmpty());
        return canvas.Pixel(rectImage.left + 6, rectImage.bottom - 1);
    };
    EXPECT_EQ(RGB(0, 0, 255), stripeColor(&images)) << "the automatic colour while none is chosen";
    button.m_clrCurrent = RGB(255, 0, 0);
    EXPECT_EQ(RGB(255, 0, 0), stripeColor(&images));
    button.m_nStyle |= TBBS_DISABLED;
    EXPECT_EQ(g_globalData.m_clrBtnShadow, stripeColor(&images));
}

// The classic look frames the stripe in 3D; the flat looks (XP on) frame
// only a stripe of the button-face colour, which would not show otherwise.
TEST_F(ColorMenuButtonTest, TheStripesFrameFollowsTheLook)
{
    CZaraToolBarImages images;
    images.SetImageSize(CSize(16, 15));
    CBitmap bmp;
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateBitmap(16, 15, 1, 32, nullptr);
        CBitmap* pOld = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 16, 15, RGB(255, 255, 255));
        dc.SelectObject(pOld);
    }
    ASSERT_GE(images.AddImage((HBITMAP)bmp.GetSafeHandle()), 0);

    CZaraColorMenuButton button;
    button.m_nID = kColorCmd;
    button.m_iImage = 0;
    button.m_bImage = TRUE;
    button.m_rect = CRect(0, 0, 40, 30);

    const COLORREF red = RGB(255, 0, 0);
    // The fill leaves the last column and row to the frame.
    const COLORREF kUnframed = (COLORREF)-1;
    const struct {
        const char* pszName;
        CRuntimeClass* pLook;
        COLORREF color;
        COLORREF clrTopLeft;
        COLORREF clrBottomRight;
    } cases[] = {
        {"classic", nullptr, red, g_globalData.m_clrBtnShadow, g_globalData.m_clrBtnLight},
        {"classic, face colour", nullptr, g_globalData.m_clrBtnFace, g_globalData.m_clrBtnShadow,
         g_globalData.m_clrBtnLight},
        {"XP", RUNTIME_CLASS(CZaraVisualManagerXP), red, red, kUnframed},
        {"XP, face colour", RUNTIME_CLASS(CZaraVisualManagerXP), g_globalData.m_clrBtnFace,
         g_globalData.m_clrBtnDkShadow, g_globalData.m_clrBtnDkShadow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        CZaraVisualManager::SetDefaultManager(c.pLook);
        const ScopedRestore restore([] { CZaraVisualManager::SetDefaultManager(nullptr); });
        ASSERT_EQ(c.pLook != nullptr, CZaraVisualManager::GetInstance()->IsKindOf(RUNTIME_CLASS(CZaraVisualManagerXP)));
        button.m_clrCurrent = c.color;
        DibCanvas canvas(40, 30, RGB(128, 128, 128));
        CZaraDrawState ds;
        ASSERT_TRUE(images.PrepareDraw(ds));
        button.OnDraw(&canvas.DC(), button.m_rect, &images);
        const CRect rectImage = images.GetLastDrawnRect();
        images.EndDraw(ds);
        ASSERT_FALSE(rectImage.IsRectEmpty());
        // The stripe: the image's bottom five rows, one row lower.
        const CRect rectStripe(rectImage.left, rectImage.bottom - 4, rectImage.right, rectImage.bottom + 1);
        EXPECT_EQ(c.color, canvas.Pixel(rectStripe.left + 6, rectStripe.top + 2)) << "inside";
        EXPECT_EQ(c.clrTopLeft, canvas.Pixel(rectStripe.left, rectStripe.top)) << "top left";
        if (c.clrBottomRight != kUnframed)
            EXPECT_EQ(c.clrBottomRight, canvas.Pixel(rectStripe.right - 1, rectStripe.bottom - 1)) << "bottom right";
    }
}

}  // namespace
