// The buttons group: one row of members sized, placed, drawn and searched
// as one element, with image lists its buttons take their images from.

#include "CZaraRibbonButton.h"
#include "CZaraRibbonButtonsGroup.h"
#include "CZaraRibbonCategory.h"
#include "CZaraRibbonSeparator.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager2003.h"
#include "DibCanvas.h"
#include "RibbonTestSupport.h"
#include "ScopedRestore.h"
#include "UiRibbonTestIds.h"

#include <gtest/gtest.h>

namespace {

// A member of a fixed size that records what it was drawn with.
class GroupMember : public TestElement {
    // The run-time class information is what DYNAMIC_DOWNCAST in CopyFrom and the IsKindOf check
    // of the copy test rely on. It also lets a member be created from its class alone.
    DECLARE_DYNCREATE(GroupMember)
public:
    // Creation through the run-time class needs a constructor without arguments. Such an object
    // starts at 20 by 22 and gets its real size from CopyFrom.
    GroupMember() = default;
    GroupMember(UINT nID, CSize size, BOOL bFillsRow = TRUE) : TestElement(nID, L"Member"), m_size(size),
                                                              m_bFillsRow(bFillsRow)
    {
    }
    // All three sizes are the same, so a layout gives the same widths whichever of them the group
    // asks for.
    CSize GetRegularSize(CDC*) override { return m_size; }
    CSize GetIntermediateSize(CDC*) override { return m_size; }
    CSize GetCompactSize(CDC*) override { return m_size; }
    // TRUE lets the group stretch the member to the height of the row. FALSE keeps the member's
    // own height, centred or cut.
    BOOL FillsGroupRowHeight() const override { return m_bFillsRow; }
    // Only the small type can have an image here. The default of 0 by 0 stands for no image, and
    // then the group leaves the text in place when drawing.
    CSize GetImageSize(int nType) const override { return nType == kSmallImage ? m_sizeImage : CSize(0, 0); }
    // Only the size is carried over on top of what TestElement copies. The row flag, the image
    // size and the recorded values keep their defaults in the copy. The const_cast is there
    // because the downcast takes a pointer to a non-const object, and nothing is written through
    // it.
    void CopyFrom(const CZaraBaseRibbonElement& src) override
    {
        TestElement::CopyFrom(src);
        if (auto* pSrc = DYNAMIC_DOWNCAST(GroupMember, const_cast<CZaraBaseRibbonElement*>(&src)))
            m_size = pSrc->m_size;
    }
    // Nothing is painted. The text and flags are noted at the moment of the call because the group
    // changes them for the drawing and puts them back afterwards, so a later look at the member
    // itself would miss the change.
    void OnDraw(CDC*) override
    {
        m_strDrawnText = m_strText;
        m_bDrawnDisabled = IsDisabled();
        m_bDrawnHostDisabled = m_bHostDisabled;
    }

    // Tests change the size directly, and have to do so before the layout reads it.
    CSize m_size{20, 22};
    BOOL m_bFillsRow = TRUE;
    CSize m_sizeImage{0, 0};
    CString m_strDrawnText;
    BOOL m_bDrawnDisabled = FALSE;
    BOOL m_bDrawnHostDisabled = FALSE;
};
IMPLEMENT_DYNCREATE(GroupMember, TestElement)

// A group of members of the given widths, laid into the rectangle.
struct Row {
    // The members get the IDs 100, 101 and so on in the order of the widths, and each is 22 high.
    // The row keeps its own pointers only to look at the members and never deletes them.
    Row(std::initializer_list<int> widths)
    {
        UINT nID = 100;
        for (int cx : widths) {
            auto* pMember = new GroupMember(nID++, CSize(cx, 22));
            members.push_back(pMember);
            group.AddButton(pMember);
        }
    }
    // SetRect alone does not place the members, as the outline test shows. OnAfterChangeRect does,
    // so both calls are needed and in this order. A device context made for a null window is that
    // of the whole screen.
    void Lay(const CRect& rect)
    {
        CClientDC dc(nullptr);
        group.SetRect(rect);
        group.OnAfterChangeRect(&dc);
    }
    CZaraRibbonButtonsGroup group;
    // Index i here is the same member as button i of the group, as long as a test does not change
    // the group's array. A test that does so has to bring this list into step.
    std::vector<GroupMember*> members;
};

}  // namespace

TEST(RibbonButtonsGroup, AnEmptyGroupHasNothingToShowOrFind)
{
    CZaraRibbonButtonsGroup group;
    CClientDC dc(nullptr);
    EXPECT_EQ(CSize(0, 0), group.GetRegularSize(&dc));
    group.SetRect(CRect(0, 0, 50, 20));
    group.OnAfterChangeRect(&dc);
    group.OnDraw(&dc);
    EXPECT_EQ(nullptr, group.HitTest(CPoint(5, 5)));
    EXPECT_EQ(nullptr, group.FindByID(ID_RT_SAVE));
    EXPECT_EQ(nullptr, group.GetFocused());
    // IndexOf looks among the members only, so the group has no index in itself although Find
    // returns it. A null pointer gives -1 as well.
    EXPECT_EQ(-1, group.IndexOf(nullptr));
    EXPECT_EQ(-1, group.IndexOf(&group));
    EXPECT_FALSE(group.HasDividerAfter());
    EXPECT_EQ(CSize(0, 0), group.GetImageSize());
    // The group itself is found by the base test.
    EXPECT_EQ(&group, group.Find(&group));
}

// The rectangle is wider than any of these rows and exactly as high as the members, so nothing is
// hidden, stretched or cut. Members start at its left edge and each begins where the one before
// ends: widths 20, 30 and 10 from x = 10 give 10 to 30, 30 to 60 and 60 to 70.
TEST(RibbonButtonsGroup, MembersStandSideBySideWithTheirPlaceInTheRow)
{
    const struct {
        std::initializer_list<int> widths;
        std::vector<int> positions;
    } cases[] = {{{20}, {CZaraBaseRibbonElement::kGroupSingle}},
                 {{20, 30}, {CZaraBaseRibbonElement::kGroupFirst, CZaraBaseRibbonElement::kGroupLast}},
                 {{20, 30, 10},
                  {CZaraBaseRibbonElement::kGroupFirst, CZaraBaseRibbonElement::kGroupMiddle,
                   CZaraBaseRibbonElement::kGroupLast}}};
    for (const auto& c : cases) {
        Row row(c.widths);
        CClientDC dc(nullptr);
        int nWidth = 0;
        for (int cx : c.widths)
            nWidth += cx;
        EXPECT_EQ(CSize(nWidth, 22), row.group.GetRegularSize(&dc));
        row.Lay(CRect(10, 5, 200, 27));
        int x = 10;
        for (size_t i = 0; i < row.members.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(CRect(x, 5, x + row.members[i]->m_size.cx, 27), row.members[i]->GetRect());
            EXPECT_EQ(c.positions[i], row.members[i]->GetGroupPosition());
            EXPECT_EQ(&row.group, row.members[i]->GetParentGroup());
            x += row.members[i]->m_size.cx;
        }
        // After the loop x is the right edge of the last member, which is no longer part of it.
        // With a row ending at 70, the point 69 hits the last member. The point 71 hits nothing,
        // though it still lies in the group's rectangle.
        EXPECT_EQ(row.members.back(), row.group.HitTest(CPoint(x - 1, 10)));
        EXPECT_EQ(nullptr, row.group.HitTest(CPoint(x + 1, 10)));
    }
}

TEST(RibbonButtonsGroup, ButtonsMakeRoomForTheGroupsFrameByTheirPlaceInIt)
{
    CClientDC dc(nullptr);
    // The same text button outside any group.
    CZaraRibbonButton lone(ID_RT_SAVE, L"Bold");
    // The text is measured before the width is asked for, here and for the members below, so the
    // widths can differ only by what the group adds.
    lone.OnCalcTextSize(&dc);
    const int cxLone = lone.GetIntermediateSize(&dc).cx;
    const struct {
        int nMembers;
        // A single member gains 2, a first one 1 and a middle one 2. The last member gains 1 in a
        // row of three or more but nothing in a pair, so three members gain 4 in all and two only
        // 1.
        std::vector<int> extras;  // the width each member gains
    } cases[] = {{1, {2}}, {2, {1, 0}}, {3, {1, 2, 1}}, {4, {1, 2, 2, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nMembers);
        CZaraRibbonButtonsGroup group;
        std::vector<CZaraRibbonButton*> buttons;
        for (int i = 0; i < c.nMembers; ++i) {
            buttons.push_back(new CZaraRibbonButton(ID_RT_SAVE, L"Bold"));
            group.AddButton(buttons.back());
        }
        // The widths are read only after all members are in, because a place depends on how many
        // there are: the first button is single until a second one joins it. No layout runs here,
        // so the width must come out right without one.
        for (int i = 0; i < c.nMembers; ++i) {
            buttons[i]->OnCalcTextSize(&dc);
            EXPECT_EQ(cxLone + c.extras[i], buttons[i]->GetIntermediateSize(&dc).cx);
        }
    }
}

// The row is 22 high, and the three members are 10, 9 and 40 high. Whether a member is stretched
// depends on its row flag and not on its height, and the widths stay at 20 throughout.
TEST(RibbonButtonsGroup, ShortMembersAreCentredAndTallOnesCut)
{
    Row row({20, 20, 20});
    row.members[0]->m_size.cy = 10;  // a full-row member is stretched
    row.members[1]->m_bFillsRow = FALSE;
    row.members[1]->m_size.cy = 9;  // centred: (22 - 9) / 2 = 6
    row.members[2]->m_bFillsRow = FALSE;
    row.members[2]->m_size.cy = 40;  // cut to the row
    row.Lay(CRect(0, 0, 100, 22));
    EXPECT_EQ(CRect(0, 0, 20, 22), row.members[0]->GetRect());
    // The division drops the half, so the member has 6 pixels above it and 7 below: top 6, bottom
    // 6 + 9 = 15.
    EXPECT_EQ(CRect(20, 6, 40, 15), row.members[1]->GetRect());
    EXPECT_EQ(CRect(40, 0, 60, 22), row.members[2]->GetRect());
}

// In a row 60 wide the first member takes 0 to 30. The second would end at 30 + 40 = 70, so it
// gets an empty rectangle and uses up no width. The separator follows a hidden member and goes
// too. The last one starts at 30 again and ends at 45.
TEST(RibbonButtonsGroup, MembersBeyondTheRowAreHiddenAndSoIsASeparatorAfterThem)
{
    Row row({30, 40, 0, 15});
    // Replace the third member by a separator.
    auto* pSeparator = new CZaraRibbonSeparator;
    // The separator is put straight into the array since it has to stand in the third place. The
    // old member is then in no array and is deleted by hand, its pointer is cleared so that nobody
    // uses it, and the separator is told its group explicitly.
    row.group.m_arButtons[2] = pSeparator;
    delete row.members[2];
    row.members[2] = nullptr;
    pSeparator->SetParentGroup(&row.group);
    row.Lay(CRect(0, 0, 60, 22));
    EXPECT_EQ(CRect(0, 0, 30, 22), row.members[0]->GetRect());
    EXPECT_TRUE(row.members[1]->GetRect().IsRectEmpty());
    EXPECT_TRUE(pSeparator->GetRect().IsRectEmpty());
    // A narrower member after the hidden one still fits.
    EXPECT_EQ(CRect(30, 0, 45, 22), row.members[3]->GetRect());
    // A member hidden for lack of width still has its place in the row. That differs from a group
    // without a rectangle, where no member has a place.
    EXPECT_EQ(CZaraBaseRibbonElement::kGroupMiddle, row.members[1]->GetGroupPosition());

    // No rectangle: every member loses its own and gets no place.
    Row empty({20, 20});
    empty.Lay(CRect(0, 0, 0, 0));
    for (GroupMember* pMember : empty.members) {
        EXPECT_TRUE(pMember->GetRect().IsRectEmpty());
        EXPECT_EQ(CZaraBaseRibbonElement::kNotInGroup, pMember->GetGroupPosition());
    }
}

TEST(RibbonButtonsGroup, DrawingShowsImagesWithoutTextAndRestoresEveryMember)
{
    CZaraRibbonBar bar;
    Row row({20, 20});
    // Only this member has an image, so only its text is left out. The other would show nothing
    // without its text and keeps it.
    row.members[0]->m_sizeImage = CSize(16, 16);
    row.members[1]->m_bIsDisabled = FALSE;
    row.group.SetParentRibbonBar(&bar);
    // The flag stays set for both drawings and only the backstage view changes between them. The
    // difference in the second drawing is therefore due to the backstage view alone.
    row.group.m_bDrawLikeQAT = TRUE;
    bar.SetBackstageActive(TRUE);
    row.Lay(CRect(0, 0, 100, 22));
    CClientDC dc(nullptr);
    row.group.OnDraw(&dc);

    EXPECT_TRUE(row.members[0]->m_strDrawnText.IsEmpty());
    EXPECT_EQ(L"Member", row.members[1]->m_strDrawnText);
    // The backstage view owns the ribbon: drawn disabled, for the drawing only.
    EXPECT_TRUE(row.members[1]->m_bDrawnDisabled);
    EXPECT_TRUE(row.members[1]->m_bDrawnHostDisabled);
    // The drawing changed the text of one member and the disabled flags of the other. A member
    // left that way would keep an empty text or stay disabled after a single repaint.
    for (GroupMember* pMember : row.members) {
        EXPECT_EQ(L"Member", pMember->GetText());
        EXPECT_FALSE(pMember->IsDisabled());
        EXPECT_FALSE(pMember->m_bHostDisabled);
    }
    bar.SetBackstageActive(FALSE);
    row.group.OnDraw(&dc);
    EXPECT_FALSE(row.members[1]->m_bDrawnDisabled);
}

// The layout marks each member as part of a group; the gradient look then
// outlines the group one pixel inside its rectangle. Before any layout
// there is no mark and no outline.
TEST(RibbonButtonsGroup, TheGradientLookOutlinesAGroupOnceItIsLaidOut)
{
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2003));
    // Puts the usual look back when the test ends, also when an ASSERT leaves it early. Otherwise
    // the tests that run later would draw with the gradient look.
    const ScopedRestore look([] { CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager)); });
    // The colour depth is set before OnUpdateSystemColors is called, so that the colours compared
    // below are worked out for 32 bits.
    ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);  // the look's own colours
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManager2003, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    pLook->OnUpdateSystemColors();
    const COLORREF kBack = RGB(1, 254, 3);
    // If the outline had the colour of the background, it could not be told from an empty canvas.
    ASSERT_NE(kBack, pLook->m_clrToolbarDark);
    const CRect rect(0, 0, 60, 22);
    // The middle of each side. The rectangle's last column is 59 and its last row 21, so one pixel
    // inside means x = 1 and 58, y = 1 and 20.
    const CPoint frame[] = {CPoint(1, 11), CPoint(58, 11), CPoint(30, 1), CPoint(30, 20)};

    Row row({20, 30});
    // The rectangle is set without OnAfterChangeRect, so the group has an area but its members
    // have no mark yet.
    row.group.SetRect(rect);
    DibCanvas unlaid(60, 22, kBack);
    row.group.OnDraw(&unlaid.DC());
    EXPECT_EQ(0, unlaid.CountNot(kBack));

    row.Lay(rect);
    DibCanvas laid(60, 22, kBack);
    row.group.OnDraw(&laid.DC());
    for (const CPoint& pt : frame)
        EXPECT_EQ(pLook->m_clrToolbarDark, laid.Pixel(pt.x, pt.y)) << pt.x << "," << pt.y;
    // The inside stays unpainted, and so does the outermost pixel, which shows that this is a line
    // within the rectangle and not a filled area.
    EXPECT_EQ(kBack, laid.Pixel(30, 11));
    EXPECT_EQ(kBack, laid.Pixel(0, 0));
}

TEST(RibbonButtonsGroup, ButtonsTakeTheirImagesFromTheGroupsLists)
{
    CZaraRibbonButtonsGroup group;
    HICON hBlue = MakeSolidIcon(16, RGB(0, 0, 255));
    HICON hRed = MakeSolidIcon(16, RGB(255, 0, 0));
    HICON hGreen = MakeSolidIcon(16, RGB(0, 160, 0));
    group.GetImages().SetImageSize(CSize(16, 16));
    group.GetImages().AddIcon(hBlue, TRUE);
    // The index 0 is that of the small image. No index is given for a large one, which is why its
    // size comes out as 0 by 0.
    auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Save", 0);
    group.AddButton(pButton);
    EXPECT_EQ(CSize(16, 16), pButton->GetImageSize(CZaraBaseRibbonElement::kSmallImage));
    EXPECT_EQ(CSize(0, 0), pButton->GetImageSize(CZaraBaseRibbonElement::kLargeImage));

    DibCanvas canvas(30, 30);
    const CRect rectImage(4, 4, 20, 20);
    // The canvas is wiped before each drawing so that the image of the step before cannot pass for
    // the new one. The pixel read is the middle of the 16 by 16 rectangle that starts at 4.
    auto drawn = [&]() {
        canvas.Fill(RGB(255, 255, 255));
        pButton->DrawImage(&canvas.DC(), CZaraBaseRibbonElement::kSmallImage, rectImage);
        return canvas.Pixel(12, 12);
    };
    EXPECT_EQ(RGB(0, 0, 255), drawn());
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(4, 12));  // one pixel in from the left
    // Highlighted: the hot list only once it holds images.
    pButton->m_bIsHighlighted = TRUE;
    EXPECT_EQ(RGB(0, 0, 255), drawn());
    group.GetHotImages().SetImageSize(CSize(16, 16));
    group.GetHotImages().AddIcon(hRed, TRUE);
    EXPECT_EQ(RGB(255, 0, 0), drawn());
    // Disabled with a list of the designer's: drawn from it as it is.
    pButton->m_bIsDisabled = TRUE;
    // The button is still highlighted and the hot list still holds red. Green therefore also shows
    // that the disabled list goes before the hot one.
    group.GetDisabledImages().SetImageSize(CSize(16, 16));
    group.GetDisabledImages().AddIcon(hGreen, TRUE);
    EXPECT_EQ(RGB(0, 160, 0), drawn());
    ::DestroyIcon(hBlue);
    ::DestroyIcon(hRed);
    ::DestroyIcon(hGreen);
}

// A group with images of its own gives its image size to a member for
// either image type the member has an index of.
TEST(RibbonButtonsGroup, AMembersImagesOfEitherTypeHaveTheGroupsImageSize)
{
    CZaraRibbonButtonsGroup group;
    HICON hIcon = MakeSolidIcon(20, RGB(0, 0, 255));
    group.GetImages().SetImageSize(CSize(20, 20));
    group.GetImages().AddIcon(hIcon, TRUE);
    ::DestroyIcon(hIcon);
    // An index of -1 means no image of that type, and its size is then 0 by 0 even though the
    // group has images. The 20 by 20 of the others is the size set on the group's list.
    const struct {
        int nSmall, nLarge;
        CSize sizeSmall, sizeLarge;
    } cases[] = {
        {0, -1, CSize(20, 20), CSize(0, 0)},
        {-1, 0, CSize(0, 0), CSize(20, 20)},
        {0, 0, CSize(20, 20), CSize(20, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "small " << c.nSmall << " large " << c.nLarge);
        auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Save", c.nSmall, c.nLarge);
        group.AddButton(pButton);
        EXPECT_EQ(c.sizeSmall, pButton->GetImageSize(CZaraBaseRibbonElement::kSmallImage));
        EXPECT_EQ(c.sizeLarge, pButton->GetImageSize(CZaraBaseRibbonElement::kLargeImage));
    }
}

// A group with images of its own draws a member's small image into the
// slot of either type: the category's large image at the member's index
// never shows there.
TEST(RibbonButtonsGroup, AMembersImageOfEitherTypeIsTheGroupsSmallImage)
{
    CZaraRibbonBar bar;
    CZaraRibbonCategory category(&bar, L"Home");
    HICON hRed = MakeSolidIcon(32, RGB(255, 0, 0));
    // The category's image is red and the group's is blue, so one pixel tells which list was drawn
    // from.
    category.GetLargeImages().SetImageSize(CSize(32, 32));
    category.GetLargeImages().AddIcon(hRed, TRUE);
    ::DestroyIcon(hRed);
    CZaraRibbonButtonsGroup group;
    HICON hBlue = MakeSolidIcon(16, RGB(0, 0, 255));
    group.GetImages().SetImageSize(CSize(16, 16));
    group.GetImages().AddIcon(hBlue, TRUE);
    ::DestroyIcon(hBlue);
    group.SetParentCategory(&category);
    // The slot is 32 by 32, from 4 to 36. The category's image would fill it and show at (12, 30)
    // too, while the group's 16 by 16 image leaves that point white. In the second case the button
    // has a large index but no small one, and nothing is drawn at all: neither list steps in.
    const struct {
        int nSmall, nLarge, nType;
        COLORREF clrInside;  // inside the group's image
        COLORREF clrBelow;   // in the slot below the group's image
    } cases[] = {
        {0, 0, CZaraBaseRibbonElement::kLargeImage, RGB(0, 0, 255), RGB(255, 255, 255)},
        {-1, 0, CZaraBaseRibbonElement::kLargeImage, RGB(255, 255, 255), RGB(255, 255, 255)},
        {0, 0, CZaraBaseRibbonElement::kSmallImage, RGB(0, 0, 255), RGB(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "small " << c.nSmall << " large " << c.nLarge << " type " << c.nType);
        auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Save", c.nSmall, c.nLarge);
        group.AddButton(pButton);
        // The category is set again after each new button, as the first call was made while the
        // group was still empty. Without a category on the button, a missing red pixel would prove
        // nothing, hence the ASSERT below.
        group.SetParentCategory(&category);
        ASSERT_EQ(&category, pButton->GetParentCategory());
        DibCanvas canvas(40, 40);
        canvas.Fill(RGB(255, 255, 255));
        pButton->DrawImage(&canvas.DC(), c.nType, CRect(4, 4, 36, 36));
        EXPECT_EQ(c.clrInside, canvas.Pixel(12, 12));
        EXPECT_EQ(c.clrBelow, canvas.Pixel(12, 30));
    }
}

// The icon of a member, asked for by menus or made to draw the member as
// an icon, is the group's image when the group has a list of its own.
TEST(RibbonButtonsGroup, AMembersIconIsTheGroupsImage)
{
    CZaraRibbonButtonsGroup group;
    HICON hBlue = MakeSolidIcon(16, RGB(0, 0, 255));
    group.GetImages().SetImageSize(CSize(16, 16));
    group.GetImages().AddIcon(hBlue, TRUE);
    ::DestroyIcon(hBlue);
    auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Save", 0);
    group.AddButton(pButton);
    // Both ways of getting an icon go through the same checks. The lambdas capture nothing, so
    // they can be held as plain function pointers.
    const struct {
        const char* pszName;
        HICON (*pfnMake)(CZaraRibbonButton*);
    } cases[] = {
        {"GetIcon", [](CZaraRibbonButton* p) { return p->GetIcon(FALSE); }},
        {"CreateSmallIcon", [](CZaraRibbonButton* p) { return p->CreateSmallIcon(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Each call hands over an icon that is destroyed here once it has been drawn. The drawing
        // onto white keeps a transparent or empty icon from passing as blue.
        HICON hIcon = c.pfnMake(pButton);
        ASSERT_NE(nullptr, hIcon);
        DibCanvas canvas(16, 16);
        canvas.Fill(RGB(255, 255, 255));
        ::DrawIconEx(canvas.DC().GetSafeHdc(), 0, 0, hIcon, 16, 16, 0, nullptr, DI_NORMAL);
        ::DestroyIcon(hIcon);
        EXPECT_EQ(RGB(0, 0, 255), canvas.Pixel(8, 8));
    }
}

TEST(RibbonButtonsGroup, GreyImagesAreMadeWhenTheBarAsksForThem)
{
    CZaraRibbonBar bar;
    CZaraRibbonButtonsGroup group;
    HICON hBlue = MakeSolidIcon(16, RGB(0, 0, 255));
    group.GetImages().SetImageSize(CSize(16, 16));
    group.GetImages().AddIcon(hBlue, TRUE);
    ::DestroyIcon(hBlue);
    group.SetParentRibbonBar(&bar);
    EXPECT_EQ(0, group.GetDisabledImages().GetCount());
    bar.SetGrayDisabledImages(TRUE);
    // The group is given the bar once more after the setting has changed. The first call, with the
    // setting still off, left the disabled list empty; now it holds one grey image for the one in
    // the normal list.
    group.SetParentRibbonBar(&bar);
    ASSERT_EQ(1, group.GetDisabledImages().GetCount());
    // The flag tells a list the group made itself from one that was filled from outside.
    EXPECT_TRUE(group.m_bAutoGrayImages);

    auto* pButton = new CZaraRibbonButton(ID_RT_SAVE, L"Save", 0);
    group.AddButton(pButton);
    pButton->m_bIsDisabled = TRUE;
    DibCanvas canvas(30, 30);
    pButton->DrawImage(&canvas.DC(), CZaraBaseRibbonElement::kSmallImage, CRect(4, 4, 20, 20));
    const COLORREF clr = canvas.Pixel(12, 12);
    // White has equal parts of red and blue as well, so it has to be ruled out before the next
    // check means anything. The source is pure blue, red 0 and blue 255, so an image drawn in its
    // own colours would fail there.
    EXPECT_NE(RGB(255, 255, 255), clr);
    EXPECT_EQ(GetRValue(clr), GetBValue(clr));
}

TEST(RibbonButtonsGroup, RequestsReachEveryMemberAndSearchesStopAtTheFirst)
{
    Row row({20, 20, 20});
    // Two members share an ID on purpose. FindByID gives the first in row order, Find goes by the
    // pointer and gets the second, and GetElementsByID collects both in order.
    row.members[1]->SetID(ID_RT_SAVE);
    row.members[2]->SetID(ID_RT_SAVE);
    EXPECT_EQ(row.members[1], row.group.FindByID(ID_RT_SAVE));
    EXPECT_EQ(row.members[2], row.group.Find(row.members[2]));
    CZaraRibbonElementArray arElements;
    row.group.GetElementsByID(ID_RT_SAVE, arElements);
    ASSERT_EQ(2, arElements.GetSize());
    EXPECT_EQ(row.members[2], arElements[1]);

    row.group.SetModeMask(4);
    for (GroupMember* pMember : row.members)
        EXPECT_EQ(4u, pMember->GetModeMask());
    row.group.SetCustom(TRUE);
    EXPECT_TRUE(row.members[0]->IsCustom());

    // The flag is set on the member directly, and the group finds the focused member by asking its
    // members.
    row.members[1]->m_bIsFocused = TRUE;
    EXPECT_EQ(row.members[1], row.group.GetFocused());
    EXPECT_EQ(1, row.group.IndexOf(row.members[1]));
}

TEST(RibbonButtonsGroup, CopiesHaveMembersOfTheSameClassesAndReplacingFindsByID)
{
    Row row({20, 30, 40});
    // This button is not in the row's own list of members, so the loop below covers the three
    // members before it and the fourth is checked apart.
    row.group.m_arButtons.Add(new CZaraRibbonButton(ID_RT_OPEN, L"Open"));
    CZaraRibbonButtonsGroup copy;
    copy.CopyFrom(row.group);
    ASSERT_EQ(4, copy.GetCount());
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(row.group.GetButton(i), copy.GetButton(i));
        EXPECT_TRUE(copy.GetButton(i)->IsKindOf(RUNTIME_CLASS(GroupMember)));
        // A member freshly created from its class is 20 wide, so the widths 30 and 40 show that
        // CopyFrom ran on each copy and not just the creation.
        EXPECT_EQ(row.members[i]->m_size, static_cast<GroupMember*>(copy.GetButton(i))->m_size);
        // Members of the copy belong to the copy, not to the source.
        EXPECT_EQ(&copy, copy.GetButton(i)->GetParentGroup());
    }
    EXPECT_TRUE(copy.GetButton(3)->IsKindOf(RUNTIME_CLASS(CZaraRibbonButton)));
    // Copies linked to their origins member by member.
    copy.SetOrigin(&row.group);
    EXPECT_EQ(row.members[1], copy.GetButton(1)->GetOriginal());

    auto* pNew = new CZaraRibbonButton;
    // No member has this ID, so nothing changes and the new button stays with the test, which uses
    // it again below. The second call finds the ID and puts the button in the group at the old
    // one's place.
    EXPECT_FALSE(copy.ReplaceByID(ID_RT_PLAIN, pNew));
    EXPECT_EQ(4, copy.GetCount());
    EXPECT_TRUE(copy.ReplaceByID(ID_RT_OPEN, pNew));
    EXPECT_EQ(pNew, copy.GetButton(3));
    // The new button was made without a text, so this one was taken over from the button it
    // replaced.
    EXPECT_EQ(L"Open", pNew->GetText());
    EXPECT_EQ(&copy, pNew->GetParentGroup());
}

TEST(RibbonButtonsGroup, ScreenReadersStepFromMemberToMember)
{
    Row row({20, 20});
    row.members[0]->SetBarLevel(TRUE);
    row.members[1]->SetBarLevel(TRUE);
    VARIANT varStart;
    varStart.vt = VT_I4;
    // Navigation starts from the member itself and not from a child of it.
    varStart.lVal = CHILDID_SELF;
    VARIANT varEnd;
    EXPECT_EQ(S_OK, row.members[0]->accNavigate(NAVDIR_NEXT, varStart, &varEnd));
    ASSERT_EQ(VT_DISPATCH, varEnd.vt);
    EXPECT_NE(nullptr, varEnd.pdispVal);
    // The neighbour comes back as a counted COM reference, which the caller has to release.
    varEnd.pdispVal->Release();
    // Where there is no neighbour, the answer is S_FALSE with an empty variant, so there is
    // nothing to release. That holds before the first member, after the last, and for a step
    // upwards, since the group is a single row.
    EXPECT_EQ(S_FALSE, row.members[0]->accNavigate(NAVDIR_PREVIOUS, varStart, &varEnd));
    EXPECT_EQ(VT_EMPTY, varEnd.vt);
    EXPECT_EQ(S_FALSE, row.members[1]->accNavigate(NAVDIR_RIGHT, varStart, &varEnd));
    EXPECT_EQ(S_FALSE, row.members[1]->accNavigate(NAVDIR_UP, varStart, &varEnd));
}
