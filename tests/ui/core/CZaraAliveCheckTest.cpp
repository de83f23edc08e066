#include "CZaraAliveCheck.h"
#include "CZaraLifeline.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Element {
    CZaraLifeline lifeline;
};

// A popup-like window that deletes itself when its window ends.
class SelfDeletingWnd : public CWnd {
protected:
    void PostNcDestroy() override { delete this; }
};

SelfDeletingWnd* MakeSelfDeletingWnd()
{
    auto* pWnd = new SelfDeletingWnd;
    if (!pWnd->CreateEx(0, AfxRegisterWndClass(0), L"Popup", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr)) {
        delete pWnd;
        return nullptr;
    }
    return pWnd;
}

TEST(AliveCheckTest, ALifelineTellsEveryCheckOnItWhenItsObjectGoes)
{
    auto pElement = std::make_unique<Element>();
    CZaraAliveCheck outer(pElement->lifeline);
    {
        CZaraAliveCheck inner(pElement->lifeline);
        EXPECT_TRUE(inner.IsAlive());
    }
    CZaraAliveCheck later(pElement->lifeline);
    EXPECT_TRUE(outer.IsAlive());
    pElement.reset();
    EXPECT_TRUE(outer.IsGone());
    EXPECT_TRUE(later.IsGone());
}

TEST(AliveCheckTest, ChecksLeavingOutOfOrderKeepTheOthersWatching)
{
    Element element;
    auto pFirst = std::make_unique<CZaraAliveCheck>(element.lifeline);
    auto pSecond = std::make_unique<CZaraAliveCheck>(element.lifeline);
    auto pThird = std::make_unique<CZaraAliveCheck>(element.lifeline);
    pSecond.reset();
    pFirst.reset();
    EXPECT_TRUE(pThird->IsAlive());
    {
        Element copy = element;  // a copy is another object with checks of its own
        CZaraAliveCheck onCopy(copy.lifeline);
        EXPECT_TRUE(onCopy.IsAlive());
    }
    EXPECT_TRUE(pThird->IsAlive());
}

TEST(AliveCheckTest, AWindowStandsUntilItsHandleEnds)
{
    SelfDeletingWnd* pWnd = MakeSelfDeletingWnd();
    ASSERT_NE(pWnd, nullptr);
    CZaraAliveCheck check(pWnd);
    EXPECT_TRUE(check.IsAlive());
    pWnd->DestroyWindow();  // deletes the object as well
    EXPECT_TRUE(check.IsGone());
}

TEST(AliveCheckTest, AWindowWithALifelineIsGoneWhenEitherSaysSo)
{
    struct Owner : CWnd {
        CZaraLifeline lifeline;
    };
    auto pOwner = std::make_unique<Owner>();
    ASSERT_TRUE(pOwner->CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    {
        CZaraAliveCheck check(pOwner.get(), pOwner->lifeline);
        EXPECT_TRUE(check.IsAlive());
        pOwner->DestroyWindow();  // the object stays, its window is gone
        EXPECT_TRUE(check.IsGone());
    }
    CZaraAliveCheck noHandle(pOwner.get(), pOwner->lifeline);
    EXPECT_TRUE(noHandle.IsAlive());
    pOwner.reset();
    EXPECT_TRUE(noHandle.IsGone());
}

// A window met through a passing object (CWnd::FromHandle, GetDlgItem of a
// control nobody subclassed) has no object of its own to outlive: the
// handle alone tells whether it stands.
TEST(AliveCheckTest, AWindowMetThroughAPassingObjectStandsWhileItsHandleDoes)
{
    SelfDeletingWnd* pParent = MakeSelfDeletingWnd();
    ASSERT_NE(pParent, nullptr);
    const HWND hChild = ::CreateWindowExW(0, L"BUTTON", L"Item", WS_CHILD, 0, 0, 10, 10, pParent->GetSafeHwnd(),
                                          nullptr, nullptr, nullptr);
    ASSERT_NE(hChild, nullptr);
    ASSERT_EQ(CWnd::FromHandlePermanent(hChild), nullptr);
    CZaraAliveCheck check(CWnd::FromHandle(hChild));
    EXPECT_TRUE(check.IsAlive());
    ::DestroyWindow(hChild);
    EXPECT_TRUE(check.IsGone());
    pParent->DestroyWindow();
}

}  // namespace
