// The side strip of a popup menu is the frame's to paint: an application's
// SDI or MDI frame fills it, the library's frames leave it as it is.

#include "CZaraFrameWnd.h"
#include "CZaraMDIFrameWnd.h"
#include "CZaraMenuBar.h"
#include "CZaraPopupMenu.h"
#include "DibCanvas.h"
#include "MessagePump.h"
#include "ScopedRestore.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const COLORREF kStrip = RGB(200, 30, 140);
const COLORREF kBackground = RGB(1, 2, 3);

// The popup a frame was asked to paint the strip of.
struct StripNote {
    CZaraPopupMenu* m_pMenu = nullptr;
};

// An application's frame that paints the strip of the popups over it.
template <class Base>
class CStripFrame : public Base, public StripNote {
public:
    void OnDrawMenuSideStrip(CDC* pDC, CZaraPopupMenu* pMenuPopup, CRect rectStrip) override
    {
        pDC->FillSolidRect(rectStrip, kStrip);
        m_pMenu = pMenuPopup;
    }

protected:
    void PostNcDestroy() override {}  // the test owns the object
};

template <class Base>
class CPlainFrame : public Base {
protected:
    void PostNcDestroy() override {}
};

// The pixel at the middle of a left strip of nStrip pixels, drawn by the
// popup's border painting into a canvas of its client size.
struct StripPaint {
    COLORREF clrStrip = CLR_INVALID;
    CZaraPopupMenu* pMenu = nullptr;
};

StripPaint PaintLeftStrip(CFrameWnd& frame, int nStrip)
{
    StripPaint result;
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuW(hMenu, MF_STRING, 1001, L"&Open");
    ::AppendMenuW(hMenu, MF_STRING, 1002, L"&Close");
    auto* pPopup = new CZaraPopupMenu;  // deletes itself with its window
    const BOOL bMade = pPopup->Create(&frame, 50, 50, hMenu);
    ::DestroyMenu(hMenu);
    EXPECT_TRUE(bMade);
    if (!bMade)
        return result;
    pPopup->SetSideStrip(nStrip, 0);
    CRect rectClient;
    pPopup->GetClientRect(rectClient);
    const int gap = pPopup->GetMenuGap();
    DibCanvas canvas(rectClient.Width(), rectClient.Height(), kBackground);
    pPopup->DrawMenuBorder(&canvas.DC());
    ::GdiFlush();
    result.clrStrip = canvas.Pixel(gap + (gap + nStrip) / 2, rectClient.Height() / 2);
    result.pMenu = pPopup;
    pPopup->DestroyWindow();
    test_pump::Pump();
    return result;
}

TEST(MenuSideStripTest, TheApplicationsFramePaintsThePopupsSideStrip)
{
    const ScopedValue<BOOL> noShadows(CZaraMenuBar::m_bMenuShadows, FALSE);
    const ScopedValue<int> noAnimation(CZaraPopupMenu::m_AnimationType, 0);

    struct Case {
        const char* name;
        std::unique_ptr<CFrameWnd> pFrame;
        StripNote* pNote;  // null: a frame of the library's
    };
    auto sdi = std::make_unique<CStripFrame<CZaraFrameWnd>>();
    auto mdi = std::make_unique<CStripFrame<CZaraMDIFrameWnd>>();
    StripNote* pSdiNote = sdi.get();
    StripNote* pMdiNote = mdi.get();
    Case cases[] = {
        {"application's SDI frame", std::move(sdi), pSdiNote},
        {"application's MDI frame", std::move(mdi), pMdiNote},
        {"library's SDI frame", std::make_unique<CPlainFrame<CZaraFrameWnd>>(), nullptr},
        {"library's MDI frame", std::make_unique<CPlainFrame<CZaraMDIFrameWnd>>(), nullptr},
    };
    for (Case& c : cases) {
        ASSERT_TRUE(c.pFrame->Create(nullptr, L"frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300))) << c.name;
        const StripPaint paint = PaintLeftStrip(*c.pFrame, 20);
        // The library's frames neither paint the strip nor let the popup
        // fill it with the button face.
        EXPECT_EQ(c.pNote != nullptr ? kStrip : kBackground, paint.clrStrip)
            << c.name << std::hex << " " << paint.clrStrip;
        if (c.pNote != nullptr)
            EXPECT_EQ(paint.pMenu, c.pNote->m_pMenu) << c.name << ": the frame is told which popup";
        c.pFrame->DestroyWindow();
        test_pump::Pump();
    }
}

}  // namespace
