// Ends with 0, without hanging, when resources of the back ends outlive
// their managers and the global clean-up that releases Direct2D's factories
// and shuts GDI+ down.
#include <afxwin.h>

#include <cstdio>
#include <cstdlib>

#include "CZaraBrush.h"
#include "CZaraDrawManager.h"
#include "CZaraGraphicsManager.h"
#include "CZaraGraphicsManagerD2D.h"
#include "CZaraImage.h"
#include "CZaraRectangleGeometry.h"
#include "CZaraTextFormat.h"
#include "DibCanvas.h"

namespace {

// Destroyed with the other statics, in no order known here.
CZaraBrush s_brGradient(CZaraColor(RGB(200, 0, 0), 1.0), CZaraColor(RGB(0, 0, 200), 1.0), 8);
CZaraTextFormat s_format(L"Arial", 12.0f);
CZaraImage* s_pImage = NULL;

void Draw(int nType, CZaraBrush& brush, CZaraImage& image, CZaraGeometry& geometry)
{
    DibCanvas canvas(64, 64);
    CZaraGraphicsManager* pManager = CZaraGraphicsManager::CreateInstance(nType, FALSE);
    // Without a display Direct2D is refused by the factory; it is made
    // anyway, to load and release its factories.
    if (pManager == NULL && nType == CZaraGraphicsManager::TYPE_D2D)
        pManager = new CZaraGraphicsManagerD2D();
    if (pManager == NULL) {
        std::printf("no manager of type %d\n", nType);
        std::exit(2);
    }
    pManager->BindDCWithRect(&canvas.DC(), CRect(0, 0, 64, 64));
    pManager->BeginDraw();
    pManager->FillRectangle(CZaraRect(0, 0, 32, 32), s_brGradient);
    pManager->FillGeometry(geometry, brush);
    pManager->DrawText(L"Exit", CZaraRect(0, 0, 64, 20), s_format, brush);
    pManager->DrawImage(image, CZaraPoint(32, 32));
    pManager->EndDraw();
    // The brush and the text format keep their native objects past the
    // manager only while it lives: a second manager makes its own.
    if (nType == CZaraGraphicsManager::TYPE_GDIPLUS) {
        // Left alive on purpose: the process ends with it.
        (void)pManager;
        return;
    }
    delete pManager;
}

}  // namespace

int main()
{
    HBITMAP hbmp = CZaraDrawManager::CreateBitmap32(CSize(8, 8));
    s_pImage = new CZaraImage(hbmp, FALSE);                                     // never deleted
    CZaraBrush* pBrush = new CZaraBrush(CZaraColor(RGB(0, 128, 0), 1.0), 0.5);  // never deleted
    CZaraRectangleGeometry* pGeometry = new CZaraRectangleGeometry(CZaraRect(4, 4, 20, 20));
    Draw(CZaraGraphicsManager::TYPE_GDI, *pBrush, *s_pImage, *pGeometry);
    Draw(CZaraGraphicsManager::TYPE_D2D, *pBrush, *s_pImage, *pGeometry);
    Draw(CZaraGraphicsManager::TYPE_GDIPLUS, *pBrush, *s_pImage, *pGeometry);
    std::printf("exit check done\n");
    return 0;
}
