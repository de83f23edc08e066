// Printing of visual controls into a page DC: the hosted object scaled to
// fit, drawn as vectors or as one bitmap, its rectangle and state restored;
// a container printed whole; nothing hosted prints nothing.

#include <gtest/gtest.h>

#include "CPrintDialog.h"
#include "CPrintInfo.h"
#include "CZaraBaseVisualObject.h"
#include "CZaraDrawManager.h"
#include "CZaraGraphicsManager.h"
#include "CZaraVisualContainer.h"
#include "CZaraVisualContainerCtrl.h"
#include "CZaraVisualCtrl.h"
#include "ScopedRestore.h"
#include "VisualTestCanvas.h"

#include <string>
#include <vector>

namespace {

// Blue all over its rectangle; notes whether it was printing when drawn.
class CBlueObject : public CZaraBaseVisualObject {
public:
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags) override
    {
        m_bDrawnPrinting = IsPrinting();
        if (dwFlags & 1)
            pGM->FillRectangle(m_rect, CZaraBrush(CZaraColor(0.0, 0.0, 1.0)));
    }
    BOOL m_bDrawnPrinting = FALSE;
};

class CBlueCtrl : public CZaraVisualCtrl {
public:
    CZaraBaseVisualObject* GetVisualObject() override { return m_bHosting ? &m_object : NULL; }
    CBlueObject m_object;
    BOOL m_bHosting = TRUE;
};

class VisualCtrlPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), L"print host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300),
                                    NULL, 0));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    CWnd m_host;
};

}  // namespace

TEST_F(VisualCtrlPrintTest, AnObjectIsScaledToThePageAndPutBack)
{
    CBlueCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 200, 50), &m_host, 1));
    ASSERT_TRUE(ctrl.m_object.GetRect() == CZaraRect(0, 0, 200, 50));
    for (BOOL bBitmap : {FALSE, TRUE}) {
        SCOPED_TRACE(bBitmap ? "as a bitmap" : "as vectors");
        ctrl.SetPrintAsBitmap(bBitmap);
        CCanvas page(100, 300);  // a tall page: the width decides
        CPrintInfo info;
        info.m_rectDraw.SetRect(0, 0, 100, 300);
        EXPECT_TRUE(ctrl.DoPrint(&page.DC(), &info));
        EXPECT_EQ(0x0000FFu, page.At(50, 10)) << "blue on the printed part";
        EXPECT_EQ(0x0000FFu, page.At(99, 24));
        EXPECT_EQ(0u, page.At(50, 40)) << "nothing below 200 x 50 scaled by 0.5";
        EXPECT_TRUE(ctrl.m_object.GetRect() == CZaraRect(0, 0, 200, 50)) << "the rectangle is put back";
        EXPECT_FALSE(ctrl.m_object.IsPrinting());
        if (!bBitmap) {
            EXPECT_TRUE(ctrl.m_object.m_bDrawnPrinting) << "drawn while printing";
        }
    }
    ctrl.m_bHosting = FALSE;
    CCanvas page(10, 10);
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, 10, 10);
    EXPECT_FALSE(ctrl.DoPrint(&page.DC(), &info)) << "nothing hosted";
}

// A page DC without its print information is refused: nothing says where
// on the page to print.
TEST_F(VisualCtrlPrintTest, APageWithoutPrintInformationIsRefused)
{
    CBlueCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 200, 50), &m_host, 1));
    CCanvas page(100, 30);
    EXPECT_FALSE(ctrl.DoPrint(&page.DC(), NULL));
    EXPECT_EQ(0u, page.At(50, 10)) << "nothing printed";
    EXPECT_FALSE(ctrl.m_object.IsPrinting());
    EXPECT_TRUE(ctrl.m_object.GetRect() == CZaraRect(0, 0, 200, 50));
}

// Printing through GDI when no GDI back end is there prints nothing, says so
// and leaves the control its own manager.
TEST_F(VisualCtrlPrintTest, PrintingThroughGDIWithoutAGDIBackEndFailsAndKeepsTheManager)
{
    CBlueCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 200, 50), &m_host, 1));
    CZaraGraphicsManager* pOwn = ctrl.SetGraphicsManager(CZaraGraphicsManager::TYPE_GDIPLUS);
    ASSERT_TRUE(pOwn != NULL && pOwn->GetType() == CZaraGraphicsManager::TYPE_GDIPLUS);
    ctrl.SetPrintThroughGDI(TRUE);
    // The page itself is drawn through GDI: made before the back end goes.
    CCanvas page(100, 30);
    const CZaraGraphicsManager::BackendFactoryFn pfnGDI =
        CZaraGraphicsManager::SetBackendFactory(CZaraGraphicsManager::TYPE_GDI, NULL);
    ScopedRestore restore([pfnGDI] { CZaraGraphicsManager::SetBackendFactory(CZaraGraphicsManager::TYPE_GDI, pfnGDI); });
    for (BOOL bBitmap : {FALSE, TRUE}) {
        SCOPED_TRACE(bBitmap ? "as a bitmap" : "as vectors");
        ctrl.SetPrintAsBitmap(bBitmap);
        CPrintInfo info;
        info.m_rectDraw.SetRect(0, 0, 100, 30);
        EXPECT_FALSE(ctrl.DoPrint(&page.DC(), &info));
        EXPECT_EQ(0u, page.At(50, 10)) << "nothing printed";
        ASSERT_TRUE(ctrl.GetGraphicsManager() != NULL);
        EXPECT_EQ(CZaraGraphicsManager::TYPE_GDIPLUS, ctrl.GetGraphicsManager()->GetType());
        EXPECT_FALSE(ctrl.m_object.IsPrinting());
        EXPECT_TRUE(ctrl.m_object.GetRect() == CZaraRect(0, 0, 200, 50));
    }
}

TEST_F(VisualCtrlPrintTest, APageBitmapThatCannotBeMadeLeavesOutOfMemoryOnThePage)
{
    // 1024 times 128 x 132: a page bitmap of some 70 GB, which no process
    // gets (and whose byte count does not even fit 32 bits).
    CBlueCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 128, 132), &m_host, 1));
    const CSize sizePage(128 * 1024, 132 * 1024);
    HBITMAP hProbe = CZaraDrawManager::CreateBitmap32(sizePage);
    if (hProbe != NULL)
        ::DeleteObject(hProbe);
    ASSERT_TRUE(hProbe == NULL) << "this machine would make the page bitmap";

    CCanvas page(160, 40);
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, sizePage.cx, sizePage.cy);
    EXPECT_TRUE(ctrl.DoPrint(&page.DC(), &info));

    // The page as a printer DC shows the note written straight onto it.
    CCanvas expected(160, 40);
    expected.DC().FillSolidRect(0, 0, 160, 40, RGB(255, 255, 255));
    expected.DC().TextOut(0, 0, L"Out of memory");
    int nDifferent = 0;
    int nInk = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 160; ++x) {
            nDifferent += page.At(x, y) != expected.At(x, y) ? 1 : 0;
            nInk += expected.At(x, y) != 0xFFFFFFu ? 1 : 0;
        }
    }
    EXPECT_EQ(0, nDifferent);
    EXPECT_LT(0, nInk) << "the note has ink";
    EXPECT_TRUE(ctrl.m_object.GetRect() == CZaraRect(0, 0, 128, 132)) << "the rectangle is put back";
    EXPECT_FALSE(ctrl.m_object.IsPrinting());
}

TEST_F(VisualCtrlPrintTest, AContainerPrintsWholeAndKeepsThePrintedRectangle)
{
    CZaraVisualContainerCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 100, 100), &m_host, 2));
    CZaraVisualContainer* pContainer = ctrl.GetVisualContainer();
    ASSERT_TRUE(pContainer != NULL);
    CBlueObject* pFar = new CBlueObject;
    pFar->SetRect(CZaraRect(150, 150, 190, 190));
    pContainer->Add(pFar);
    pContainer->EnableScrollBars(TRUE);
    CCanvas page(200, 200);
    CPrintInfo info;
    info.m_rectDraw.SetRect(0, 0, 200, 200);
    EXPECT_TRUE(ctrl.DoPrint(&page.DC(), &info));
    // The content (200 x 200 with its margin) fills the page at scale 1.
    EXPECT_EQ(0x0000FFu, page.At(170, 170)) << "the object beyond the view is printed";
    EXPECT_TRUE(pContainer->GetRect() == CZaraRect(0, 0, 200, 200)) << "the whole content's rectangle";
    EXPECT_FALSE(pContainer->IsLayoutSuspended());
}

TEST_F(VisualCtrlPrintTest, APageWithoutRoomPrintsNothingAndLeavesTheObjectsTheirSizes)
{
    // A zoomed container: its objects' rectangles are what a scale of 0
    // would squash for good.
    const struct {
        const char* name;
        CRect rectDraw;
    } cases[] = {
        {"no width", CRect(0, 0, 0, 200)},
        {"no height", CRect(0, 0, 200, 0)},
        {"turned over", CRect(200, 0, 0, 200)},
    };
    for (BOOL bBitmap : {FALSE, TRUE}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(bBitmap ? "as a bitmap" : "as vectors");
            CZaraVisualContainerCtrl ctrl;
            ASSERT_TRUE(ctrl.Create(CRect(0, 0, 100, 100), &m_host, 2));
            ctrl.SetPrintAsBitmap(bBitmap);
            CZaraVisualContainer* pContainer = ctrl.GetVisualContainer();
            ASSERT_TRUE(pContainer != NULL);
            pContainer->SetScaleRatio(CZaraSize(2.0, 2.0));
            CBlueObject* pObject = new CBlueObject;
            pObject->SetRect(CZaraRect(10, 10, 50, 30));
            pContainer->Add(pObject);
            const CZaraRect rectObject = pObject->GetRect();
            const CZaraRect rectContainer = pContainer->GetRect();

            CCanvas page(200, 200);
            CPrintInfo info;
            info.m_rectDraw = c.rectDraw;
            EXPECT_FALSE(ctrl.DoPrint(&page.DC(), &info)) << "nothing fits on the page";
            EXPECT_EQ(0u, page.At(20, 20)) << "nothing drawn";
            EXPECT_TRUE(pObject->GetRect() == rectObject) << "the object keeps its size";
            EXPECT_TRUE(pContainer->GetScaleRatio() == CZaraSize(2.0, 2.0));
            EXPECT_TRUE(pContainer->GetRect() == rectContainer);
            EXPECT_FALSE(pContainer->IsLayoutSuspended());

            // The next page with room prints the objects at their sizes.
            info.m_rectDraw.SetRect(0, 0, 200, 200);
            page.Clear();
            EXPECT_TRUE(ctrl.DoPrint(&page.DC(), &info));
            EXPECT_TRUE(pObject->GetRect() == rectObject);
            EXPECT_EQ(0x0000FFu, page.At(20, 20));
        }
    }
}

namespace {

// The calls of the print job as the spooler gets them, and the drawing among them.
std::vector<std::string> g_job;
int g_nRefuse = -1;  // the job call the pretend printer refuses

int CALLBACK RecordPrintJob(HDC, UINT nCall, const DOCINFOW*)
{
    static const char* const s_names[] = {"StartDoc", "StartPage", "EndPage", "EndDoc", "AbortDoc"};
    g_job.push_back(nCall < 5 ? s_names[nCall] : "?");
    return static_cast<int>(nCall) == g_nRefuse ? -1 : 1;
}

INT_PTR CALLBACK PrinterChosen(CCommonDialog* pDialog)
{
    static_cast<CPrintDialog*>(pDialog)->m_pd.hDC = ::CreateCompatibleDC(NULL);
    return IDOK;
}

class CJobObject : public CBlueObject {
public:
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect& rectClip, DWORD dwFlags) override
    {
        g_job.push_back("draw");
        CBlueObject::OnDraw(pGM, rectClip, dwFlags);
    }
};

class CJobCtrl : public CZaraVisualCtrl {
public:
    CZaraBaseVisualObject* GetVisualObject() override { return &m_object; }
    CJobObject m_object;
};

}  // namespace

// The control's own print job (no DC given) puts the drawing on one page, so
// that a printer gets it; a page the printer refuses ends the job unprinted.
TEST_F(VisualCtrlPrintTest, ItsOwnPrintJobDrawsOnOnePage)
{
    const struct {
        const char* pszCase;
        int nRefuse;
        BOOL bPrinted;
        std::vector<std::string> job;
    } cases[] = {
        {"the printer takes the page", -1, TRUE, {"StartDoc", "StartPage", "draw", "EndPage", "EndDoc"}},
        {"the printer refuses the page", afxPrintStartPage, FALSE, {"StartDoc", "StartPage", "AbortDoc"}},
    };
    const AFX_COMMONDIALOG_HOOK pfnOldDialog = AfxSetCommonDialogHook(&PrinterChosen);
    const ScopedRestore restoreDialog([pfnOldDialog] { AfxSetCommonDialogHook(pfnOldDialog); });
    const AFX_PRINTJOB_HOOK pfnOldJob = AfxSetPrintJobHook(&RecordPrintJob);
    const ScopedRestore restoreJob([pfnOldJob] { AfxSetPrintJobHook(pfnOldJob); });
    CJobCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(CRect(0, 0, 200, 50), &m_host, 1));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        g_job.clear();
        g_nRefuse = c.nRefuse;
        EXPECT_EQ(c.bPrinted, ctrl.DoPrint());
        EXPECT_EQ(c.job, g_job);
    }
}
