// The tiles control makes its tiles view on the first request and owns it.

#include <gtest/gtest.h>

#include "CZaraWinUITiles.h"
#include "CZaraWinUITilesCtrl.h"

// A tiles view without dynamic creation.
class CFixedTiles : public CZaraWinUITiles {
    // DECLARE_DYNAMIC gives run-time type information but no creator function, so
    // CRuntimeClass::CreateObject returns NULL for this class.
    DECLARE_DYNAMIC(CFixedTiles)
};
IMPLEMENT_DYNAMIC(CFixedTiles, CZaraWinUITiles)

namespace {

// The control makes its objects through a CRuntimeClass, so the tests count constructor and
// destructor calls in globals; SetUp zeroes them before each test.
int g_nTilesMade = 0;
int g_nTilesGone = 0;
int g_nStrangersMade = 0;
int g_nStrangersGone = 0;

class CCountedTiles : public CZaraWinUITiles {
    DECLARE_DYNCREATE(CCountedTiles)

public:
    CCountedTiles() { ++g_nTilesMade; }
    ~CCountedTiles() override { ++g_nTilesGone; }
};
IMPLEMENT_DYNCREATE(CCountedTiles, CZaraWinUITiles)

// Dynamically creatable, but no tiles view.
class CStranger : public CObject {
    DECLARE_DYNCREATE(CStranger)

public:
    CStranger() { ++g_nStrangersMade; }
    ~CStranger() override { ++g_nStrangersGone; }
};
IMPLEMENT_DYNCREATE(CStranger, CObject)

class CTilesCtrlWithClass : public CZaraWinUITilesCtrl {
public:
    // The base constructor has already run when the class is set. This is early enough because the
    // view is made on the first GetTiles call; NULL selects plain CZaraWinUITiles.
    explicit CTilesCtrlWithClass(CRuntimeClass* pClass) { m_pTilesClass = pClass; }
    // Reads the pointer without the creation that GetTiles would start.
    CZaraWinUITiles* Stored() const { return m_pTiles; }
};

class TilesCtrlTest : public ::testing::Test {
protected:
    void SetUp() override { g_nTilesMade = g_nTilesGone = g_nStrangersMade = g_nStrangersGone = 0; }
};

TEST_F(TilesCtrlTest, PlainTilesViewIsMadeOnceOnFirstRequest)
{
    CTilesCtrlWithClass ctrl(NULL);
    EXPECT_EQ(nullptr, ctrl.Stored());
    CZaraWinUITiles* pFirst = ctrl.GetTiles();
    ASSERT_NE(nullptr, pFirst);
    // Compares for the exact class, where IsKindOf would also accept a derived one.
    EXPECT_EQ(RUNTIME_CLASS(CZaraWinUITiles), pFirst->GetRuntimeClass());
    EXPECT_EQ(pFirst, ctrl.GetTiles());
    EXPECT_EQ(pFirst, ctrl.GetVisualObject());
}

TEST_F(TilesCtrlTest, DerivedTilesClassIsMadeOnceAndDeletedWithTheControl)
{
    {
        CTilesCtrlWithClass ctrl(RUNTIME_CLASS(CCountedTiles));
        CZaraWinUITiles* pTiles = ctrl.GetTiles();
        ASSERT_NE(nullptr, pTiles);
        EXPECT_TRUE(pTiles->IsKindOf(RUNTIME_CLASS(CCountedTiles)));
        EXPECT_EQ(pTiles, ctrl.GetTiles());
        EXPECT_EQ(1, g_nTilesMade);
        EXPECT_EQ(0, g_nTilesGone);
    }
    // The inner scope has ended the control, so its destructor must have deleted the view by now.
    EXPECT_EQ(1, g_nTilesGone);
}

TEST_F(TilesCtrlTest, ControlDestroyedBeforeAnyRequestMakesNoTiles)
{
    { CTilesCtrlWithClass ctrl(RUNTIME_CLASS(CCountedTiles)); }
    EXPECT_EQ(0, g_nTilesMade);
    EXPECT_EQ(0, g_nTilesGone);
}

TEST_F(TilesCtrlTest, ClassWithoutDynamicCreationGivesNullEveryTime)
{
    CTilesCtrlWithClass ctrl(RUNTIME_CLASS(CFixedTiles));
    EXPECT_EQ(nullptr, ctrl.GetTiles());
    EXPECT_EQ(nullptr, ctrl.GetTiles());
    EXPECT_EQ(nullptr, ctrl.Stored());
    EXPECT_EQ(nullptr, ctrl.GetVisualObject());
}

TEST_F(TilesCtrlTest, ObjectOfAnotherClassIsFreedNotKept)
{
    CTilesCtrlWithClass ctrl(RUNTIME_CLASS(CStranger));
    EXPECT_EQ(nullptr, ctrl.GetTiles());
    EXPECT_EQ(nullptr, ctrl.GetTiles());  // tried again
    EXPECT_EQ(2, g_nStrangersMade);
    // A failed attempt is not remembered: two requests make two strangers, and each is freed at
    // once while the control still lives.
    EXPECT_EQ(2, g_nStrangersGone);
    EXPECT_EQ(nullptr, ctrl.Stored());
}

}  // namespace
