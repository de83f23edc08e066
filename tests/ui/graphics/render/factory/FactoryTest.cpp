// The back ends as the rest of the library reaches them: through the
// factory only, with the rendering library linked whole.
#include <gtest/gtest.h>

#include <limits>

#include "CZaraBrush.h"
#include "CZaraGraphicsManager.h"
#include "CZaraImage.h"
#include "CZaraTextFormat.h"
#include "DibCanvas.h"

namespace {

// Makes back ends through the factory or by runtime class name, then draws with GDI and GDI+ on a
// small bitmap to see what extreme numbers do. ClassName reads the MFC runtime class, which shows
// the concrete class behind a base pointer. The tests own the objects they get and delete them.
// Drawing goes in the order BindDC, BeginDraw, shapes, EndDraw, and pixels are read after EndDraw.
CString ClassName(const CZaraGraphicsManager* pManager)
{
    // MFC keeps the class name as a narrow string; CString converts it so that it compares with
    // wide literals.
    return CString(pManager->GetRuntimeClass()->m_lpszClassName);
}

TEST(RenderFactory, MakesEachRegisteredBackEnd)
{
    CZaraGraphicsManager* pGdi = CZaraGraphicsManager::CreateInstance(CZaraGraphicsManager::TYPE_GDI);
    ASSERT_NE(nullptr, pGdi);
    EXPECT_EQ(CZaraGraphicsManager::TYPE_GDI, pGdi->GetType());
    EXPECT_EQ(CString(L"CZaraGraphicsManagerGDI"), ClassName(pGdi));
    delete pGdi;

    CZaraGraphicsManager* pPlus = CZaraGraphicsManager::CreateInstance(CZaraGraphicsManager::TYPE_GDIPLUS, FALSE);
    ASSERT_NE(nullptr, pPlus);
    EXPECT_EQ(CZaraGraphicsManager::TYPE_GDIPLUS, pPlus->GetType());
    EXPECT_TRUE(pPlus->IsValid());
    EXPECT_TRUE(pPlus->IsAdvancedBackend());
    delete pPlus;

    // No Direct2D here: the default falls back to GDI+.
    CZaraGraphicsManager* pDefault = CZaraGraphicsManager::CreateInstance(CZaraGraphicsManager::TYPE_DEFAULT);
    ASSERT_NE(nullptr, pDefault);
    EXPECT_EQ(CZaraGraphicsManager::TYPE_GDIPLUS, pDefault->GetType());
    delete pDefault;
}

TEST(RenderFactory, ClassesAreMadeByName)
{
    for (const char* name : {"CZaraGraphicsManagerGDI", "CZaraGraphicsManagerGdiPlus"}) {
        // FromName finds only classes that are linked in and registered with MFC, and CreateObject
        // returns null for a class without dynamic creation. Both steps are therefore checked.
        CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        ASSERT_NE(nullptr, pClass) << name;
        CObject* pObject = pClass->CreateObject();
        ASSERT_NE(nullptr, pObject) << name;
        EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CZaraGraphicsManager)));
        delete pObject;
    }
}

// Outside input (SVG files) reaches every back end with any number.
TEST(RenderFactory, HugeAndNonFiniteValuesDrawNothingOrClampInEveryBackEnd)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int nType : {CZaraGraphicsManager::TYPE_GDI, CZaraGraphicsManager::TYPE_GDIPLUS}) {
        // A new white canvas for each back end, so pixels from the first cannot satisfy the checks
        // of the second.
        DibCanvas canvas(60, 60, RGB(255, 255, 255));
        CZaraGraphicsManager* pManager = CZaraGraphicsManager::CreateInstance(nType, FALSE);
        ASSERT_NE(nullptr, pManager);
        pManager->BindDC(&canvas.DC(), FALSE);
        ASSERT_TRUE(pManager->BeginDraw());
        const CZaraBrush brush(CZaraColor(RGB(0, 0, 0), 1.0));
        CZaraTextFormat format(L"Arial", 12.0f);
        pManager->DrawLine(CZaraPoint(nan, 0), CZaraPoint(10, 10), brush, 2.0);
        pManager->FillRectangle(CZaraRect(0, 0, inf, 10), brush);
        pManager->FillEllipse(CZaraEllipse(CZaraPoint(nan, 5), 5, 5), brush);
        pManager->DrawArc(CZaraEllipse(CZaraPoint(20, 20), 10, 10), nan, 90, FALSE, brush, 3.0);
        pManager->DrawText(L"x", CZaraRect(0, 0, nan, 20), format, brush);
        // The rectangle is valid here and only the green component is infinite. White pixels
        // afterwards show that the fill is dropped, not painted with green clamped to its maximum.
        pManager->FillRectangle(CZaraRect(0, 0, 10, 10), CZaraBrush(CZaraColor(0.0, inf, 0.0, 1.0)));
        pManager->EndDraw();
        EXPECT_EQ(0, canvas.CountNot(RGB(255, 255, 255), 0)) << nType;

        // The second pass uses finite values far outside the int range. Converting such a double
        // straight to int is undefined in C++, so they have to be clamped, and the shapes must
        // still appear.
        ASSERT_TRUE(pManager->BeginDraw());
        pManager->FillRectangle(CZaraRect(-1e300, 20, 1e300, 40), brush);
        pManager->FillEllipse(CZaraEllipse(CZaraPoint(30, 30), 1e300, 1e300), brush);
        pManager->DrawLine(CZaraPoint(-1e20, 50), CZaraPoint(1e20, 50), brush, 3.0);
        pManager->EndDraw();
        // Row 30 lies in the rectangle's band from 20 to 40, and columns 0 and 59 are the first
        // and last of the canvas. The pixel at (30, 50) lies on the line, which is 3 wide.
        EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(0, 30)) << nType;
        EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(59, 30)) << nType;
        EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(30, 50)) << nType;
        delete pManager;
    }
}

}  // namespace
