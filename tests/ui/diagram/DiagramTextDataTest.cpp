// Diagram texts: default format, measuring with and without word wrap,
// drawing placement and clipping, and what marks the owner dirty.

#include <gtest/gtest.h>

#include <memory>

#include "CZaraBaseVisualObject.h"
#include "CZaraDiagramTextDataObject.h"
#include "CZaraGlobalData.h"
#include "DiagramTestSupport.h"
#include "ScopedRestore.h"
#include "VisualTestCanvas.h"

namespace {

// A bare owner that counts how often it is marked dirty and redrawn.
class OwnerObject : public CZaraBaseVisualObject {
public:
    int nDirty = 0;
    int nRedraw = 0;
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override {}
    void SetDirty(BOOL bDirty, BOOL bRedraw) override
    {
        // Only marking counts; a call that clears the flag passes through uncounted.
        nDirty += bDirty ? 1 : 0;
        // The base class must still get the call, as it is what leads to Redraw when a redraw is
        // asked for.
        CZaraBaseVisualObject::SetDirty(bDirty, bRedraw);
    }
    BOOL Redraw() override
    {
        // Counts the request without drawing, since this owner has no window.
        ++nRedraw;
        return TRUE;
    }
};

CString RegularFontFace()
{
    // Zeroed first, so that the face name is empty and not random when there is no font to read.
    LOGFONT lf = {};
    ::GetObject(g_globalData.m_fontRegular.GetSafeHandle(), sizeof(lf), &lf);
    return lf.lfFaceName;
}

}  // namespace

// The alignment code 2 stands for centred in both directions. The size is zero because nothing has
// measured the text yet.
TEST(DiagramTextData, CreatedEmptyBlackInTheRegularFontCentred)
{
    std::unique_ptr<CObject> pObject(RUNTIME_CLASS(CZaraDiagramTextDataObject)->CreateObject());
    auto* pText = DYNAMIC_DOWNCAST(CZaraDiagramTextDataObject, pObject.get());
    ASSERT_NE(pText, nullptr);
    EXPECT_TRUE(pText->GetText().IsEmpty());
    EXPECT_EQ(static_cast<COLORREF>(pText->GetTextBrush().GetColor()), RGB(0, 0, 0));
    EXPECT_FALSE(pText->GetTextFormat().GetFontFamily().IsEmpty());
    EXPECT_EQ(pText->GetTextFormat().GetFontFamily(), RegularFontFace());
    EXPECT_EQ(pText->GetTextFormat().GetTextAlignment(), 2);
    EXPECT_EQ(pText->GetTextFormat().GetTextVerticalAlignment(), 2);
    EXPECT_EQ(pText->GetTextSize().cx, 0.0);
    EXPECT_EQ(pText->GetTextSize().cy, 0.0);
}

// The default format is made from the library's regular font alone; with
// no regular font there is nothing to read and the family stays empty.
TEST(DiagramTextData, TheDefaultFormatComesFromTheRegularFontOnly)
{
    const struct {
        const char* pszCase;
        LPCWSTR lpszFace;  // the regular font's face, NULL for none
        LPCWSTR lpszFamily;
    } cases[] = {
        {"a regular font", L"Courier New", L"Courier New"},
        {"another regular font", L"Arial", L"Arial"},
        {"no regular font", NULL, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        // Detach hands over the font without deleting it and leaves the global empty, which
        // CreateFontIndirect below needs to attach a new one.
        const HGDIOBJ hRegular = g_globalData.m_fontRegular.Detach();
        // Deletes the case's own font before the original goes back in; the other way round the
        // original would be the one deleted. Being tied to the scope, it also covers the early
        // return of a failed ASSERT.
        const ScopedRestore restore([hRegular] {
            g_globalData.m_fontRegular.DeleteObject();
            g_globalData.m_fontRegular.Attach(hRegular);
        });
        if (c.lpszFace != NULL) {
            LOGFONT lf = {};
            lf.lfHeight = -13;
            wcscpy_s(lf.lfFaceName, c.lpszFace);
            ASSERT_TRUE(g_globalData.m_fontRegular.CreateFontIndirect(&lf));
        }
        CZaraTextFormat format;
        CZaraDiagramTextDataObject::CreateDefaultTextFormat(format);
        EXPECT_STREQ(c.lpszFamily, static_cast<LPCWSTR>(format.GetFontFamily()));
        // The centring does not depend on the font, so it is expected in the case without one too.
        EXPECT_EQ(2, format.GetTextAlignment());
        EXPECT_EQ(2, format.GetTextVerticalAlignment());
    }
}

TEST(DiagramTextData, NullTextIsEmptyAndTheBrushIsKept)
{
    CZaraDiagramTextDataObject text(_T("abc"), CZaraBrush(CZaraColor(RGB(200, 10, 10), 1.0), 0.5));
    EXPECT_EQ(text.GetText(), _T("abc"));
    // The brush's opacity of 0.5 is separate from the colour's own 1.0 and must not be replaced by
    // it.
    EXPECT_EQ(text.GetTextBrush().GetOpacity(), 0.5);
    text.SetText(static_cast<LPCTSTR>(NULL), FALSE);
    EXPECT_TRUE(text.GetText().IsEmpty());
}

// The margin is 4 in all, so an owner 104 wide leaves 100 for the text. The text has 15
// characters, 105 wide, and so would really wrap there. When nothing is left, as with widths 3 and
// 4, wrapping is turned off for the measurement.
TEST(DiagramTextData, MeasuresWithTheOwnerWidthOnlyWhenWrapping)
{
    OwnerObject owner;
    TextGraphicsManager gm;
    CZaraDiagramTextDataObject text(_T("some words here"), CZaraColor(RGB(0, 0, 0), 1.0));
    // The owner gets a copy on the heap, and the test goes on with that copy, not with the local
    // object.
    owner.AddData(new CZaraDiagramTextDataObject(text));
    auto* pText = static_cast<CZaraDiagramTextDataObject*>(owner.GetData(0));

    struct Case {
        const char* name;
        BOOL bWrap;
        double dblOwnerWidth;
        bool bWithOwner;
        double dblExpectedLimit;
        BOOL bExpectedWrap;
    };
    const Case cases[] = {
        {"no wrap: no limit", FALSE, 104.0, true, 0.0, FALSE},
        {"wrap: owner width less the margin", TRUE, 104.0, true, 100.0, TRUE},
        {"wrap in a 3-unit owner: one line", TRUE, 3.0, true, 0.0, FALSE},
        {"wrap exactly at the margin: one line", TRUE, 4.0, true, 0.0, FALSE},
        {"wrap without owner: one line", TRUE, 104.0, false, 0.0, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraTextFormat format(pText->GetTextFormat());
        format.SetWordWrap(c.bWrap);
        pText->SetTextFormat(format);
        // The owner starts at x = 10, so taking its right edge for its width would give a limit 10
        // too large.
        owner.SetRect(CZaraRect(10.0, 0.0, 10.0 + c.dblOwnerWidth, 50.0));
        gm.measured.clear();
        const CZaraSize size = pText->CalcTextSize(&gm, c.bWithOwner ? &owner : NULL);
        ASSERT_EQ(gm.measured.size(), 1u);
        EXPECT_EQ(gm.measured[0].dblWidthLimit, c.dblExpectedLimit);
        EXPECT_EQ(gm.measured[0].format.IsWordWrap(), c.bExpectedWrap);
        // The stored format keeps its wrapping; the result is not stored.
        EXPECT_EQ(pText->GetTextFormat().IsWordWrap(), c.bWrap);
        EXPECT_GT(size.cx, 0.0);
        // CalcTextSize only returns its result; storing it is left to the caller through
        // SetTextSize.
        EXPECT_EQ(pText->GetTextSize().cx, 0.0);
    }

    // The horizontal scale ratio scales the margin.
    CZaraTextFormat format(pText->GetTextFormat());
    format.SetWordWrap(TRUE);
    pText->SetTextFormat(format);
    // The margin becomes 4 * 2 = 8, so 100 - 8 = 92 is left. The vertical ratio is kept at 1 to
    // show which of the two counts.
    owner.SetScaleRatio(CZaraSize(2.0, 1.0));
    owner.SetRect(CZaraRect(0.0, 0.0, 100.0, 50.0));
    gm.measured.clear();
    pText->CalcTextSize(&gm, &owner);
    ASSERT_EQ(gm.measured.size(), 1u);
    EXPECT_EQ(gm.measured[0].dblWidthLimit, 92.0);
}

TEST(DiagramTextData, DrawsLeadingWhenTooWideAndFromTheTopWhenTooHigh)
{
    TextGraphicsManager gm;
    CZaraDiagramTextDataObject text(_T("0123456789"), CZaraColor(RGB(0, 0, 0), 1.0));  // 70 x 10

    struct Case {
        const char* name;
        CZaraRect rect;
        int nAlign;
        int nVAlign;
    };
    // The codes are 0 for leading or top and 2 for centred. In the second case the text is too
    // high as well, yet only the horizontal alignment changes: the height is looked at only when
    // the width fits.
    const Case cases[] = {
        {"fits", CZaraRect(0, 0, 100, 40), 2, 2},
        {"too wide keeps its vertical alignment", CZaraRect(0, 0, 50, 5), 0, 2},
        {"fits in width, too low", CZaraRect(0, 0, 100, 5), 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gm.drawn.clear();
        // The last argument is an empty rectangle in every call here, and the text is drawn all
        // the same.
        text.OnDraw(&gm, c.rect, CZaraRect());
        ASSERT_EQ(gm.drawn.size(), 1u);
        EXPECT_EQ(gm.drawn[0].rect, c.rect);
        EXPECT_EQ(gm.drawn[0].format.GetTextAlignment(), c.nAlign);
        EXPECT_EQ(gm.drawn[0].format.GetTextVerticalAlignment(), c.nVAlign);
        EXPECT_TRUE(gm.drawn[0].format.IsClipText());
    }
    // The stored format is left as it was.
    EXPECT_EQ(text.GetTextFormat().GetTextAlignment(), 2);
    EXPECT_FALSE(text.GetTextFormat().IsClipText());

    gm.drawn.clear();
    // No width, no height and no text are each enough to skip the drawing; one check at the end
    // covers all three.
    text.OnDraw(&gm, CZaraRect(0, 0, 0, 40), CZaraRect());
    text.OnDraw(&gm, CZaraRect(0, 0, 40, 0), CZaraRect());
    CZaraDiagramTextDataObject empty(_T(""), CZaraColor(RGB(0, 0, 0), 1.0));
    empty.OnDraw(&gm, CZaraRect(0, 0, 100, 40), CZaraRect());
    EXPECT_TRUE(gm.drawn.empty());
}

TEST(DiagramTextData, OnlyTheSettersMarkTheOwnerDirty)
{
    OwnerObject owner;
    auto* pText = new CZaraDiagramTextDataObject(_T("a"), CZaraColor(RGB(0, 0, 0), 1.0));
    owner.AddData(pText);

    // Adding the data object may already have marked the owner, so counting starts afresh here.
    owner.nDirty = owner.nRedraw = 0;
    // The form with the text alone returns a result and stores the text, but leaves the owner
    // untouched. A caller that uses it has to mark the owner itself.
    EXPECT_TRUE(pText->SetText(CString(_T("edited"))));
    EXPECT_EQ(pText->GetText(), _T("edited"));
    EXPECT_EQ(owner.nDirty, 0);
    EXPECT_EQ(owner.nRedraw, 0);

    pText->SetText(_T("b"), FALSE);
    EXPECT_EQ(owner.nDirty, 1);
    EXPECT_EQ(owner.nRedraw, 0);
    pText->SetText(_T("c"), CZaraColor(RGB(1, 2, 3), 1.0), TRUE);
    EXPECT_EQ(owner.nDirty, 2);
    EXPECT_EQ(owner.nRedraw, 1);
    // Setting the very same format still counts as a change, and this setter asks for no redraw.
    pText->SetTextFormat(pText->GetTextFormat());
    EXPECT_EQ(owner.nDirty, 3);
    EXPECT_EQ(owner.nRedraw, 1);
    EXPECT_TRUE(pText->ValidateText(_T("")));

    // Without an owner the setters only store.
    CZaraDiagramTextDataObject alone(_T("x"), CZaraColor(RGB(0, 0, 0), 1.0));
    alone.SetText(_T("y"), TRUE);
    EXPECT_EQ(alone.GetText(), _T("y"));
}

TEST(DiagramTextData, AFormatWithoutFamilyIsReplacedBeforeMeasuring)
{
    TextGraphicsManager gm;
    CZaraDiagramTextDataObject text(_T("abc"), CZaraColor(RGB(0, 0, 0), 1.0));
    CZaraTextFormat bare;
    bare.SetTextAlignment(1);
    // Setting a format without a family stores it as it is; the replacement happens only when the
    // text is measured or drawn.
    text.SetTextFormat(bare);
    EXPECT_TRUE(text.GetTextFormat().GetFontFamily().IsEmpty());
    text.CalcTextSize(&gm, NULL);
    EXPECT_EQ(text.GetTextFormat().GetFontFamily(), RegularFontFace());
    // The whole format is replaced, not just the family: the alignment 1 set above is lost and
    // becomes the default 2.
    EXPECT_EQ(text.GetTextFormat().GetTextAlignment(), 2);

    // The bare format is set again because the measuring has already replaced it; this time
    // drawing has to do it.
    text.SetTextFormat(bare);
    text.OnDraw(&gm, CZaraRect(0, 0, 100, 20), CZaraRect());
    EXPECT_EQ(text.GetTextFormat().GetFontFamily(), RegularFontFace());
}

TEST(DiagramTextData, CopiesCarryTextBrushFormatSizeAndOwner)
{
    OwnerObject owner;
    auto* pText = new CZaraDiagramTextDataObject(_T("copied"), CZaraColor(RGB(10, 20, 30), 1.0));
    owner.AddData(pText);
    CZaraTextFormat format(pText->GetTextFormat());
    format.SetTextAlignment(1);
    format.SetWordWrap(TRUE);
    pText->SetTextFormat(format);
    pText->SetTextSize(CZaraSize(12.0, 34.0));

    std::unique_ptr<CZaraVisualDataObject> pCopy(pText->CreateCopy());
    auto* pTextCopy = DYNAMIC_DOWNCAST(CZaraDiagramTextDataObject, pCopy.get());
    ASSERT_NE(pTextCopy, nullptr);
    // Starts with a different text and brush, so that what is found afterwards can only come from
    // CopyFrom.
    CZaraDiagramTextDataObject assigned(_T(""), CZaraColor(RGB(0, 0, 0), 1.0));
    assigned.CopyFrom(*pText);
    for (const CZaraDiagramTextDataObject* p : {static_cast<const CZaraDiagramTextDataObject*>(pTextCopy),
                                               static_cast<const CZaraDiagramTextDataObject*>(&assigned)}) {
        EXPECT_EQ(p->GetText(), _T("copied"));
        EXPECT_EQ(static_cast<COLORREF>(p->GetTextBrush().GetColor()), RGB(10, 20, 30));
        EXPECT_EQ(p->GetTextFormat().GetTextAlignment(), 1);
        EXPECT_TRUE(p->GetTextFormat().IsWordWrap());
        EXPECT_EQ(p->GetTextSize().cy, 34.0);
        // The owner pointer is carried over although neither copy was added to the owner's data.
        EXPECT_EQ(p->GetOwner(), &owner);
    }
}

TEST(DiagramTextData, ATooWideTextIsClippedToItsRectangle)
{
    CCanvas canvas(200, 60);
    canvas.Clear();
    // Far wider than the 60 units of the rectangle. The white text stands out on the cleared
    // canvas, where every pixel reads 0.
    CZaraDiagramTextDataObject text(_T("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), CZaraColor(RGB(255, 255, 255), 1.0));
    const CZaraRect rect(20.0, 10.0, 80.0, 50.0);
    canvas.Paint([&](CZaraGraphicsManager* pGM) { text.OnDraw(pGM, rect, CZaraRect()); });

    int nInside = 0;
    int nOutside = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            // Any value other than zero counts as ink, so faint pixels at the edges of the letters
            // are found too.
            if (canvas.At(x, y) == 0)
                continue;
            if (rect.PtInRect(x, y))
                ++nInside;
            else
                ++nOutside;
        }
    }
    EXPECT_GT(nInside, 0);
    EXPECT_EQ(nOutside, 0);
    // Drawn from the leading side: the left part of the rectangle has ink.
    int nLeft = 0;
    for (int y = 10; y < 50; ++y) {
        for (int x = 20; x < 30; ++x)
            nLeft += canvas.At(x, y) != 0 ? 1 : 0;
    }
    EXPECT_GT(nLeft, 0);
}
