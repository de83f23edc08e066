// Visual objects, containers and their control call out to the owner (a
// gauge's tracking messages, an application's object telling its owner what
// the mouse did or that it was drawn), and the owner may delete the object
// or destroy the whole control there. Every entry point below is run with an
// owner that does so; the object, the container and the control must return
// without touching what was deleted, which faults on any use
// (WatchedDelete.h).

#include <functional>
#include <ostream>

#include "CPrintDialog.h"
#include "CPrintInfo.h"

#include <gtest/gtest.h>

#include "CZaraCircularGaugeImpl.h"
#include "CZaraCircularProgressIndicatorImpl.h"
#include "CZaraGaugeImpl.h"
#include "CZaraPopupMenu.h"
#include "CZaraGaugeScaleObject.h"
#include "CZaraVisualContainer.h"
#include "CZaraVisualContainerCtrl.h"
#include "CZaraVisualCtrl.h"
#include "CZaraVisualDataObject.h"
#include "CZaraWinUITile.h"
#include "CZaraWinUITiles.h"
#include "CZaraLinearGaugeImpl.h"
#include "CZaraStaticFrameImpl.h"
#include "CZaraSwitchImpl.h"
#include "GaugeTestSupport.h"
#include "HeapCheck.h"
#include "SealedMemory.h"
#include "ScopedRestore.h"
#include "VisualTestCanvas.h"
#include "WatchedDelete.h"
#include "ZaraVisualMessages.h"
#include "ZaraGaugeMessages.h"

// The control makes its container from this class record, so the container in every fixture is a
// watched one. The class adds what the rows need and the base keeps protected: taking out a single
// object, and choosing what the creation tool makes.
class CWatchedContainer : public CWatchedDelete<CZaraVisualContainer> {
    DECLARE_DYNCREATE(CWatchedContainer)

public:
    // Takes one object out and deletes it, as a container that removes
    // single items does.
    void DeleteObject(CZaraBaseVisualObject* pObject)
    {
        // The object must be in the container, as IndexOf's answer goes straight to RemoveAt. It
        // leaves the selection and the list before it is deleted, so neither holds a pointer to
        // freed memory at any moment.
        RemoveFromSelection(pObject);
        m_arObjects.RemoveAt(IndexOf(pObject));
        delete pObject;
    }
    // What the creation tool places, when set.
    std::function<CZaraBaseVisualObject*()> m_newObject;

protected:
    // Without a handler the tool gets NULL and makes nothing.
    CZaraBaseVisualObject* CreateNewObject(const CZaraPoint&) override
    {
        return m_newObject ? m_newObject() : NULL;
    }
};
// The record names CZaraVisualContainer as the base and steps over the CWatchedDelete layer, which
// has no class record here.
IMPLEMENT_DYNCREATE(CWatchedContainer, CZaraVisualContainer)

namespace visual_call_out_guard_test_unit {

namespace {

UINT CallOutMessage()
{
    // Windows gives the same number for the same name and keeps such numbers apart from WM_USER
    // and WM_APP messages, so the owner can't take a control's own message for this one. The
    // static registers it once.
    static const UINT nMessage = ::RegisterWindowMessageW(L"VisualCallOutGuardTest.CallOut");
    return nMessage;
}

// An application's object that tells the owner of what the mouse did and
// that it was drawn, and reads nothing of itself afterwards.
class CCallingObject : public CZaraBaseVisualObject {
public:
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override { CallOut(); }
    BOOL OnMouseDown(int, const CZaraPoint&) override
    {
        CallOut();
        // The answer is a constant because the object may be gone by now; a member read here would
        // itself be a use after the delete.
        return FALSE;
    }
    void OnMouseUp(int, const CZaraPoint&) override { CallOut(); }
    void OnMouseMove(const CZaraPoint&) override { CallOut(); }
    void OnMouseLeave() override { CallOut(); }

private:
    // The owner handles the message before this call returns: the rows pump no messages and still
    // see the deletion right after. So `this` may be dead when the call comes back, and it has to
    // stay the last statement.
    void CallOut() { NotifyOwnerOfOwner(CallOutMessage(), 0, 0, TRUE); }
};

// An application's object that tells the owner that it was drawn, and of
// nothing else.
class CDrawnObject : public CZaraBaseVisualObject {
public:
    // Mouse calls stay silent, unlike in CCallingObject, so in a row about a press the owner can
    // be told by nothing but the repaint.
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override
    {
        NotifyOwnerOfOwner(CallOutMessage(), 0, 0, TRUE);
    }
};

// An application's object that tells the owner whenever it is moved.
class CMovingObject : public CZaraBaseVisualObject {
public:
    // Drawing is silent, so a paint between two moves can't set off the owner.
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override {}
    void SetRect(const CZaraRect& rect, BOOL bRedraw) override
    {
        // The base stores the new rectangle first. After the notice the object may be deleted, so
        // nothing may follow it.
        CZaraBaseVisualObject::SetRect(rect, bRedraw);
        NotifyOwnerOfOwner(CallOutMessage(), 0, 0, TRUE);
    }
};

// An object that fills its rectangle in the pass of still content and
// tells nobody; the canvas reads the colour as 0xRRGGBB.
const COLORREF kPaintedColor = RGB(200, 30, 40);
// The same colour in the canvas's byte order: 200, 30 and 40 are C8, 1E and 28. A COLORREF keeps
// red in the lowest byte, so the two constants differ as numbers.
const DWORD kPaintedPixel = 0xC81E28;

class CPaintedObject : public CZaraBaseVisualObject {
public:
    void OnDraw(CZaraGraphicsManager* pGM, const CZaraRect&, DWORD dwFlags) override
    {
        if ((dwFlags & 1) != 0)
            pGM->FillRectangle(m_rect, CZaraBrush(CZaraColor(kPaintedColor, 1.0), 1.0));
    }
};

// A gauge whose value runs from 0 at its left edge to 100 at its right.
class CStripGauge : public CZaraGaugeImpl {
public:
    CStripGauge()
    {
        CZaraGaugeScaleObject* pScale = new CZaraGaugeScaleObject;
        // The scale goes straight into the array, so its owner has to be set by hand.
        pScale->m_pOwner = this;
        m_arScales.Add(pScale);
        AddData(new CZaraGaugeDataObject);
        // The rows press, drag and send keys to this gauge, so it has to take input.
        SetInteractive(TRUE);
    }
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override {}
    CZaraSize GetDefaultGaugeSize(CZaraGraphicsManager*, const CZaraBaseVisualObject*) override
    {
        return CZaraSize(10, 10);
    }
    // The value is linear in x: in the rectangle 10 to 110 a press at x = 50 gives 40 and a drag
    // to 70 gives 60. With bMustHit a point left or right of the gauge fails; without it the value
    // may leave 0 to 100, as 140 for x = 150. The height isn't looked at, and the width must not
    // be 0.
    BOOL GetValueFromPoint(const CZaraPoint& pt, double& dblValue, int, BOOL bMustHit) override
    {
        if (bMustHit && (pt.x < m_rect.left || pt.x > m_rect.right))
            return FALSE;
        dblValue = 100.0 * (pt.x - m_rect.left) / m_rect.Width();
        return TRUE;
    }
};

// A frame whose content is wider than itself, to scroll.
class CWideFrame : public CZaraStaticFrameImpl {
public:
    // The fixture makes the frame 100 units wide, so 200 of the 300 units don't fit and there is
    // something to scroll.
    CZaraSize GetContentSize(CZaraGraphicsManager*) override { return CZaraSize(300.0, 20.0); }
};

// A sub-gauge of an application's class that tells the owner it was drawn
// in the passes given (1: still content, 2: moving content).
class CCallingGauge : public CStripGauge {
public:
    // The mask picks the pass, so that a row can have the view closed during the still or during
    // the moving half of the outer gauge's paint.
    explicit CCallingGauge(DWORD dwPasses) : m_dwPasses(dwPasses) {}
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD dwFlags) override
    {
        // The mask is read before the call; afterwards the gauge may no longer exist.
        if ((dwFlags & m_dwPasses) != 0)
            NotifyOwnerOfOwner(CallOutMessage(), 0, 0, TRUE);
    }

private:
    const DWORD m_dwPasses;
};

// An open popup menu whose close runs the test's handler first, as the
// frame's hook told a popup menu closes.
class CClosingPopup : public CZaraPopupMenu {
public:
    std::function<void()> m_onClose;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CLOSE && m_onClose) {
            // The handler is moved to a local and cleared before it runs, so a second WM_CLOSE
            // that comes while it runs takes the ordinary way below and doesn't start it again.
            auto onClose = m_onClose;
            m_onClose = nullptr;
            onClose();
            // The close stops here and the window stays, so the row that made the popup has to
            // destroy it.
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Must not delete the object: the popup is a local variable of its row.
    void PostNcDestroy() override {}
};

// The view a tile opens.
class CTileView : public CZaraVisualCtrl {
    DECLARE_DYNCREATE(CTileView)

public:
    // The view shows nothing; the rows need only a window that opens and closes.
    CZaraBaseVisualObject* GetVisualObject() override { return NULL; }
};
IMPLEMENT_DYNCREATE(CTileView, CZaraVisualCtrl)

typedef CWatchedDelete<CCallingObject> CWatchedCallingObject;
typedef CWatchedDelete<CMovingObject> CWatchedMovingObject;
typedef CWatchedDelete<CDrawnObject> CWatchedDrawnObject;
typedef CWatchedDelete<CZaraWinUITiles> CWatchedTiles;
typedef CWatchedDelete<CStripGauge> CWatchedGauge;
// The sub-gauge is watched on its own account, since it is the one that calls out while the gauge
// around it is drawing.
typedef CWatchedDelete<CCallingGauge> CWatchedCallingGauge;
typedef CWatchedDelete<CZaraCircularGaugeImpl> CWatchedCircularGauge;
typedef CWatchedDelete<CZaraVisualContainerCtrl> CWatchedCtrl;
typedef CWatchedDelete<CZaraLinearGaugeImpl> CWatchedLinearGauge;
typedef CWatchedDelete<CZaraSwitchImpl> CWatchedSwitch;
typedef CWatchedDelete<CWideFrame> CWatchedWideFrame;
typedef CWatchedDelete<CZaraCircularProgressIndicatorImpl> CWatchedProgress;

// The window that owns the control: in the message a row names it deletes
// what the row says and answers 0.
class CDeletingOwner : public CWnd {
public:
    // 0 means that nothing is armed. It falls back to 0 when the deletion runs, and the tests read
    // that as proof that the awaited message came.
    UINT m_nDeleteOn = 0;
    int m_nLetPass = 0;  // messages of that kind let through first
    std::function<void()> m_delete;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The count is touched only for the armed message, as it stands last in the condition.
        // With m_nLetPass = 2 the first two messages go through and the third deletes.
        if (m_nDeleteOn != 0 && message == m_nDeleteOn && m_nLetPass-- <= 0) {
            // Disarmed before the deletion, because tearing down the view may send the same
            // message again, and a second run would delete twice.
            m_nDeleteOn = 0;
            m_delete();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// CALLING is also the fixture's fallback: its constructor makes a CCallingObject for a kind it
// doesn't name, so a new kind needs a branch there.
enum ObjectKind { CALLING, MOVING, GAUGE, TILES, CIRCULAR, DRAWN, LINEAR, SWITCH, FRAME, PROGRESS };

// A container control in its owner, the one object of a row at (10, 10,
// 110, 60) inside it; tiles fill the control, one tile opening a view.
struct CGuardFixture {
    explicit CGuardFixture(ObjectKind nKind)
    {
        // The window is made without WS_VISIBLE. Nothing under it repaints until a row shows it,
        // which keeps stray paints out of rows about something else.
        owner.CreateEx(0, AfxRegisterWndClass(0), L"call-out owner", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0);
        // Set before the container is first asked for; with the plain class in place Container()'s
        // cast would be wrong.
        pCtrl->SetContainerClass(RUNTIME_CLASS(CWatchedContainer));
        pCtrl->Create(CRect(0, 0, 200, 100), &owner, 1);
        pContainer = pCtrl->GetVisualContainer();
        if (nKind == TILES) {
            CZaraWinUITiles* pTiles = new CWatchedTiles;
            pTiles->SetSquareSize(CZaraSize(40.0, 30.0));
            pTile = new CZaraWinUITile(_T("Reports"), CZaraWinUITile::TYPE_REGULAR);
            // Return on the focused tile opens a window of this class, which is what the two tile
            // rows go by.
            pTile->SetView(RUNTIME_CLASS(CTileView), 0, _T("Report details"));
            pTiles->AddTile(pTile, 0);
            pObject = pTiles;
            pObject->SetRect(CZaraRect(0.0, 0.0, 200.0, 100.0));
        } else {
            if (nKind == GAUGE)
                pObject = new CWatchedGauge;
            else if (nKind == CIRCULAR)
                pObject = new CWatchedCircularGauge;
            else if (nKind == DRAWN)
                pObject = new CWatchedDrawnObject;
            else if (nKind == LINEAR)
                pObject = new CWatchedLinearGauge;
            else if (nKind == SWITCH)
                pObject = new CWatchedSwitch;
            else if (nKind == FRAME)
                pObject = new CWatchedWideFrame;
            else if (nKind == PROGRESS)
                pObject = new CWatchedProgress;
            else if (nKind == MOVING)
                pObject = new CWatchedMovingObject;
            else
                pObject = new CWatchedCallingObject;
            // The rectangle comes before Add. A moving object calls out on it, but it has no
            // container yet and the owner isn't armed.
            pObject->SetRect(CZaraRect(10.0, 10.0, 110.0, 60.0));
        }
        // From here on the container owns the object, and RemoveAll deletes it.
        pContainer->Add(pObject);
    }
    ~CGuardFixture()
    {
        // pCtrl is NULL when the row's owner has closed the view. The owner's window goes last,
        // since the control is its child and sends its notices to it.
        if (pCtrl != NULL)
            pCtrl->DestroyWindow();
        delete pCtrl;
        owner.DestroyWindow();
    }
    // The owner takes the object out of the container, which deletes it.
    void DeleteObjectOn(UINT nMessage)
    {
        owner.m_nDeleteOn = nMessage;
        // RemoveAll empties the container, so neighbours go too. pObject becomes NULL so that the
        // test can see that the deletion ran.
        owner.m_delete = [this]() {
            pContainer->RemoveAll();
            pObject = NULL;
        };
    }
    // The owner takes the row's object alone out of the container and
    // deletes it.
    void DeleteObjectAloneOn(UINT nMessage)
    {
        owner.m_nDeleteOn = nMessage;
        // The neighbours stay, unlike with DeleteObjectOn. This is for loops over several objects,
        // where the list gets shorter by one under the running loop.
        owner.m_delete = [this]() {
            static_cast<CWatchedContainer*>(pContainer)->DeleteObject(pObject);
            pObject = NULL;
        };
    }
    // A second object right of the row's, at (120, 10, 190, 60).
    CZaraBaseVisualObject* AddBeside(CZaraBaseVisualObject* pBeside)
    {
        pBeside->SetRect(CZaraRect(120.0, 10.0, 190.0, 60.0));
        // Added after the row's object, so it has index 1 and comes second when the container goes
        // through its list.
        pContainer->Add(pBeside);
        return pBeside;
    }
    // The owner closes the view: the control goes with its container.
    void DestroyCtrlOn(UINT nMessage)
    {
        owner.m_nDeleteOn = nMessage;
        // The window is destroyed while the control is still a whole object, and the memory is
        // freed after that. The three pointers become NULL, so a row that needs the container for
        // a call that closes the view copies the pointer before it arms the owner.
        owner.m_delete = [this]() {
            pCtrl->DestroyWindow();
            delete pCtrl;
            pCtrl = NULL;
            pContainer = NULL;
            pObject = NULL;
        };
    }
    // The control's answer to a mouse or key message at a point.
    BOOL Send(UINT nMessage, int x, int y, WPARAM wParam = 0)
    {
        // Goes to PreTranslateMessage directly, as MFC's message loop does before it dispatches,
        // so the row gets the answer itself. The control may be deleted during the call; the
        // answer is a plain value and outlives it.
        MSG msg = {pCtrl->GetSafeHwnd(), nMessage, wParam, MAKELPARAM(x, y), 0, {0, 0}};
        return pCtrl->PreTranslateMessage(&msg);
    }
    void Draw()
    {
        // pContainer is read once, before OnDraw starts, so the call also works in a row whose
        // paint closes the view and sets the pointer to NULL.
        canvas.Paint([&](CZaraGraphicsManager* pGM) { pContainer->OnDraw(pGM, CZaraRect(0.0, 0.0, 200.0, 100.0)); });
    }
    // These casts are unchecked. A row may use only the accessor that fits its ObjectKind.
    CStripGauge* Gauge() { return static_cast<CStripGauge*>(pObject); }
    CZaraSwitchImpl* Switch() { return static_cast<CZaraSwitchImpl*>(pObject); }
    CZaraStaticGaugeImpl* Frame() { return static_cast<CZaraStaticGaugeImpl*>(pObject); }
    CZaraCircularProgressIndicatorImpl* Progress() { return static_cast<CZaraCircularProgressIndicatorImpl*>(pObject); }
    // An object under the row's, drawn whenever the row's object repaints;
    // the control has the focus, so a press repaints nothing of its own.
    void AddDrawnUnder()
    {
        CZaraBaseVisualObject* pUnder = new CWatchedDrawnObject;
        pUnder->SetRect(CZaraRect(10.0, 10.0, 110.0, 60.0));
        // Index 0 puts it beneath the row's object, whose index becomes 1. Both have the same
        // rectangle, so any repaint of the row's object draws this one and so tells the owner.
        pContainer->InsertAt(pUnder, 0, TRUE);
        const UINT nDeleteOn = owner.m_nDeleteOn;
        // Adding with a repaint and taking the focus can both paint the new object. The owner is
        // disarmed meanwhile, or the view would close before the row has begun.
        owner.m_nDeleteOn = 0;
        pCtrl->SetFocus();
        owner.m_nDeleteOn = nDeleteOn;
    }
    // Runs what is given while the owner closes nothing.
    void Quietly(const std::function<void()>& run)
    {
        const UINT nDeleteOn = owner.m_nDeleteOn;
        // While this is 0, messages are neither acted on nor counted against m_nLetPass. The old
        // value comes back afterwards, also when it was 0 because the row arms the owner later.
        owner.m_nDeleteOn = 0;
        run();
        owner.m_nDeleteOn = nDeleteOn;
    }
    // The control's answer to a message sent while the owner closes nothing.
    BOOL SendQuietly(UINT nMessage, int x, int y, WPARAM wParam = 0)
    {
        BOOL bResult = FALSE;
        // For the steps that lead up to a row's real subject, such as the press before a drag.
        Quietly([&] { bResult = Send(nMessage, x, y, wParam); });
        return bResult;
    }
    CZaraCircularGaugeImpl* Circular() { return static_cast<CZaraCircularGaugeImpl*>(pObject); }
    CWatchedContainer* Container() { return static_cast<CWatchedContainer*>(pContainer); }
    // The owner closes the view while the circular gauge's sub-gauge draws
    // in the pass given.
    void PaintSubGaugeThatClosesTheView(DWORD dwPass)
    {
        Circular()->AddSubGauge(new CWatchedCallingGauge(dwPass), CZaraCircularGaugeImpl::SubGaugeCenter,
                                CZaraSize(20.0, 20.0));
        // Kept in a local because closing the view sets pContainer to NULL. The owner is armed
        // after the sub-gauge is in place, so the paint is the first thing that can set it off.
        CZaraVisualContainer* pDrawn = pContainer;
        DestroyCtrlOn(CallOutMessage());
        canvas.Paint([&](CZaraGraphicsManager* pGM) { pDrawn->OnDraw(pGM, CZaraRect(0, 0, 200, 100)); });
    }
    CZaraWinUITiles* Tiles() { return static_cast<CZaraWinUITiles*>(pObject); }

    CDeletingOwner owner;
    // The fixture owns the control until the row's owner deletes it.
    CWatchedCtrl* pCtrl = new CWatchedCtrl;
    // Borrowed, like pObject: the control holds the container, and the container holds the object.
    CZaraVisualContainer* pContainer = NULL;
    CZaraBaseVisualObject* pObject = NULL;
    // Set for TILES and NULL for the other kinds.
    CZaraWinUITile* pTile = NULL;
    // As large as the control, so a point in the view is the same point in the image.
    CCanvas canvas = CCanvas(200, 100);
};

// A control of one application's object, which tells the owner it was drawn
// in each pass.
class CCallingObjectCtrl : public CZaraVisualCtrl {
public:
    CZaraBaseVisualObject* GetVisualObject() override { return &m_object; }

    // A member, not a separate allocation: deleting the control from within this object's OnDraw
    // takes the object away as well.
    CCallingObject m_object;
};

// What closes the view while the print dialog shows; the dialog then
// answers with a printer of its own.
std::function<void()> g_closeInPrintDialog;

// MFC calls this hook in place of showing a common dialog, so no window appears. The view closes
// first and the answer is IDOK all the same, so DoPrint comes back to an accepted dialog with its
// control already gone.
INT_PTR CALLBACK ClosingPrintDialog(CCommonDialog* pDialog)
{
    if (g_closeInPrintDialog)
        g_closeInPrintDialog();
    // A memory DC serves as the printer. The cast holds because the print dialog is the one dialog
    // these rows bring up.
    static_cast<CPrintDialog*>(pDialog)->m_pd.hDC = ::CreateCompatibleDC(NULL);
    return IDOK;
}

// A value above 0 counts as success for a print job call, so printing goes on without a spooler.
int CALLBACK AcceptPrintJob(HDC, UINT, const DOCINFOW*) { return 1; }

// A control of one application's object, which tells the owner whenever it
// is moved.
class CMovingObjectCtrl : public CZaraVisualCtrl {
public:
    CZaraBaseVisualObject* GetVisualObject() override { return &m_object; }

    // Part of the control as well, so it goes when the control goes. Printing moves it to the page
    // and back, and each move is a chance to close the view.
    CMovingObject m_object;
};

enum CtrlKind { CONTAINER_CTRL, OBJECT_CTRL, MOVING_OBJECT_CTRL };

}  // namespace

// Each row arms the owner for one message and then calls one entry point. The owner deletes from
// inside that call, and the code under test has to find its way out with what it kept in locals.
TEST(VisualCallOutGuardTest, EveryEntryPointReturnsWithoutTouchingWhatTheOwnerDeleted)
{
    const struct {
        const char* pszCase;
        ObjectKind nKind;
        // TRUE when the owner closes the whole view, FALSE when it deletes the object and the
        // control lives on.
        BOOL bCtrlGoes;
        std::function<void(CGuardFixture&)> run;
    } cases[] = {
        {"a press on an object that tells its owner, who closes the view", CALLING, TRUE,
         [](CGuardFixture& f) {
             f.DestroyCtrlOn(CallOutMessage());
             // TRUE tells the message loop that the message is done with. That is the answer
             // needed here, since the control it was meant for has been destroyed.
             EXPECT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
         }},
        {"a release on an object that tells its owner, who closes the view", CALLING, TRUE,
         [](CGuardFixture& f) {
             f.DestroyCtrlOn(CallOutMessage());
             EXPECT_TRUE(f.Send(WM_LBUTTONUP, 50, 30));
         }},
        {"a move over an object that tells its owner, who closes the view", CALLING, TRUE,
         [](CGuardFixture& f) {
             f.DestroyCtrlOn(CallOutMessage());
             EXPECT_TRUE(f.Send(WM_MOUSEMOVE, 50, 30));
         }},
        {"a move over an object that tells its owner, who deletes it", CALLING, FALSE,
         [](CGuardFixture& f) {
             f.DeleteObjectOn(CallOutMessage());
             // The control is still there, so either answer will do and none is checked.
             f.Send(WM_MOUSEMOVE, 50, 30);
             EXPECT_EQ(0, f.pContainer->GetCount());
         }},
        {"a move off an object that tells its owner it was left, who closes the view", CALLING, TRUE,
         [](CGuardFixture& f) {
             // This first move makes the object the one under the mouse, with the owner not yet
             // armed. The move to (150, 80) is outside 10 to 110, so the object is told that it
             // was left.
             f.Send(WM_MOUSEMOVE, 50, 30);
             f.DestroyCtrlOn(CallOutMessage());
             EXPECT_TRUE(f.Send(WM_MOUSEMOVE, 150, 80));
         }},
        {"the mouse leaving the container over an object that tells its owner, who closes the view", CALLING, TRUE,
         [](CGuardFixture& f) {
             f.Send(WM_MOUSEMOVE, 50, 30);
             // Copied because the call below goes to the container directly, and f.pContainer
             // becomes NULL during it.
             CZaraVisualContainer* pContainer = f.pContainer;
             f.DestroyCtrlOn(CallOutMessage());
             pContainer->OnMouseLeave();
         }},
        {"a paint of an object that tells its owner it was drawn, who deletes it", CALLING, FALSE,
         [](CGuardFixture& f) {
             f.DeleteObjectOn(CallOutMessage());
             f.Draw();
             EXPECT_EQ(0, f.pContainer->GetCount());
         }},
        {"a paint of an object that tells its owner it was drawn, who deletes it alone", CALLING, FALSE,
         [](CGuardFixture& f) {
             // Deleting index 0 during the paint moves this neighbour from 1 to 0. A loop that
             // simply went on to index 1 would miss it, so the pixel at (150, 30), inside (120,
             // 10, 190, 60), has to show its colour.
             f.AddBeside(new CPaintedObject);
             f.DeleteObjectAloneOn(CallOutMessage());
             f.Draw();
             EXPECT_EQ(1, f.pContainer->GetCount());
             // The object that followed it was painted all the same.
             EXPECT_EQ(kPaintedPixel, f.canvas.At(150, 30));
         }},
        {"a paint of an object that tells its owner it was drawn, who closes the view", CALLING, TRUE,
         [](CGuardFixture& f) {
             CZaraVisualContainer* pContainer = f.pContainer;
             f.DestroyCtrlOn(CallOutMessage());
             f.canvas.Paint([&](CZaraGraphicsManager* pGM) { pContainer->OnDraw(pGM, CZaraRect(0, 0, 200, 100)); });
         }},
        {"a paint into the container's cached image of an object that tells its owner it was drawn, who closes the "
         "view",
         CALLING, TRUE,
         [](CGuardFixture& f) {
             CZaraVisualContainer* pContainer = f.pContainer;
             // The drawing now goes by way of the cached image, so the container is deleted while
             // that image is being made.
             pContainer->EnableImageCache(TRUE);
             f.DestroyCtrlOn(CallOutMessage());
             f.canvas.Paint([&](CZaraGraphicsManager* pGM) { pContainer->OnDraw(pGM, CZaraRect(0, 0, 200, 100)); });
         }},
        {"a drag in edit mode whose owner closes the view as the move begins", CALLING, TRUE,
         [](CGuardFixture& f) {
             f.pContainer->SetEditMode(TRUE);
             ASSERT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
             f.Send(WM_MOUSEMOVE, 80, 50, MK_LBUTTON);
             // Armed after the move, because the notice this row waits for comes with the release.
             f.DestroyCtrlOn(ZARA_CONTAINER_BEFORE_OBJECT_MOVE);
             EXPECT_TRUE(f.Send(WM_LBUTTONUP, 80, 50));
         }},
        {"a drag in edit mode of two objects whose owner deletes the second as the first is moved", MOVING, FALSE,
         [](CGuardFixture& f) {
             // The neighbour is pressed first and the row's object is selected after it, so the
             // neighbour is moved first. Its notice deletes an object that the loop over the
             // selection has yet to reach.
             CZaraBaseVisualObject* pFirst = f.AddBeside(new CWatchedMovingObject);
             f.pContainer->SetEditMode(TRUE);
             ASSERT_TRUE(f.Send(WM_LBUTTONDOWN, 150, 30, MK_LBUTTON));
             f.pContainer->Select(f.pObject, TRUE);
             ASSERT_EQ(pFirst, f.pContainer->GetSelectedAt(0));
             ASSERT_EQ(f.pObject, f.pContainer->GetSelectedAt(1));
             f.Send(WM_MOUSEMOVE, 160, 40, MK_LBUTTON);
             f.DeleteObjectAloneOn(CallOutMessage());
             EXPECT_TRUE(f.Send(WM_LBUTTONUP, 160, 40));
             EXPECT_EQ(1, f.pContainer->GetCount());
             // The drag from (150, 30) to (160, 40) adds 10 both ways to (120, 10, 190, 60). The
             // first object keeps its move although the second vanished.
             EXPECT_EQ(CZaraRect(130.0, 20.0, 200.0, 70.0), pFirst->GetRect());
         }},
        {"an arrow key in edit mode on two objects whose owner deletes the second as the first is moved", MOVING,
         FALSE,
         [](CGuardFixture& f) {
             CZaraBaseVisualObject* pFirst = f.AddBeside(new CWatchedMovingObject);
             f.pContainer->SetEditMode(TRUE);
             // Arrow keys move objects only with this option, which edit mode alone doesn't bring.
             f.pContainer->SetEditOptions(CZaraVisualContainer::EDIT_OPTION_KEYBOARD_MOVE);
             f.pContainer->Select(pFirst);
             f.pContainer->Select(f.pObject, TRUE);
             ASSERT_EQ(f.pObject, f.pContainer->GetSelectedAt(1));
             f.DeleteObjectAloneOn(CallOutMessage());
             f.pContainer->OnKeyboardDown(VK_RIGHT, 1, 0);
             EXPECT_EQ(1, f.pContainer->GetCount());
             // One press moves by one unit: left from 120 to 121 and right from 190 to 191.
             EXPECT_EQ(CZaraRect(121.0, 10.0, 191.0, 60.0), pFirst->GetRect());
         }},
        {"a drag in edit mode whose owner closes the view as the move ends", CALLING, TRUE,
         [](CGuardFixture& f) {
             f.pContainer->SetEditMode(TRUE);
             ASSERT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
             f.Send(WM_MOUSEMOVE, 80, 50, MK_LBUTTON);
             // This notice comes after the object has been given its new place, so the view closes
             // at the far end of the same release.
             f.DestroyCtrlOn(ZARA_CONTAINER_OBJECT_MOVED);
             EXPECT_TRUE(f.Send(WM_LBUTTONUP, 80, 50));
         }},
        {"an arrow key in edit mode whose owner closes the view as the move begins", CALLING, TRUE,
         [](CGuardFixture& f) {
             CZaraVisualContainer* pContainer = f.pContainer;
             pContainer->SetEditMode(TRUE);
             pContainer->SetEditOptions(CZaraVisualContainer::EDIT_OPTION_KEYBOARD_MOVE);
             pContainer->Select(f.pObject);
             f.DestroyCtrlOn(ZARA_CONTAINER_BEFORE_OBJECT_MOVE);
             // The answer comes from a container that no longer exists, so it can't be read from a
             // member.
             EXPECT_TRUE(pContainer->OnKeyboardDown(VK_RIGHT, 1, 0));
         }},
        {"an arrow key in edit mode whose owner closes the view as the move ends", CALLING, TRUE,
         [](CGuardFixture& f) {
             CZaraVisualContainer* pContainer = f.pContainer;
             pContainer->SetEditMode(TRUE);
             pContainer->SetEditOptions(CZaraVisualContainer::EDIT_OPTION_KEYBOARD_MOVE);
             pContainer->Select(f.pObject);
             f.DestroyCtrlOn(ZARA_CONTAINER_OBJECT_MOVED);
             EXPECT_TRUE(pContainer->OnKeyboardDown(VK_RIGHT, 1, 0));
         }},
        {"a press on a gauge whose owner deletes it as tracking starts", GAUGE, FALSE,
         [](CGuardFixture& f) {
             f.DeleteObjectOn(ZARA_ON_GAUGE_START_TRACK);
             // Here the control is still alive and the press wasn't used, so the message may go on
             // its way: FALSE, where the next row expects TRUE.
             EXPECT_FALSE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
             EXPECT_EQ(0, f.pContainer->GetCount());
         }},
        {"a press on a gauge whose owner closes the view as tracking starts", GAUGE, TRUE,
         [](CGuardFixture& f) {
             f.DestroyCtrlOn(ZARA_ON_GAUGE_START_TRACK);
             EXPECT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
         }},
        {"a drag of a gauge whose owner deletes it on a step", GAUGE, FALSE,
         [](CGuardFixture& f) {
             // The press starts the tracking at 40 and must not delete yet. The owner is armed
             // afterwards, so the step to x = 70 is what sets it off.
             ASSERT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
             f.DeleteObjectOn(ZARA_ON_GAUGE_TRACK);
             f.Send(WM_MOUSEMOVE, 70, 30, MK_LBUTTON);
             EXPECT_EQ(0, f.pContainer->GetCount());
         }},
        {"a release of a gauge whose owner deletes it as tracking ends", GAUGE, FALSE,
         [](CGuardFixture& f) {
             ASSERT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
             f.DeleteObjectOn(ZARA_ON_GAUGE_FINISH_TRACK);
             f.Send(WM_LBUTTONUP, 70, 30);
             EXPECT_EQ(0, f.pContainer->GetCount());
         }},
        {"a cancelled drag of a gauge whose owner deletes it on hearing so", GAUGE, FALSE,
         [](CGuardFixture& f) {
             ASSERT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
             f.DeleteObjectOn(ZARA_ON_GAUGE_CANCEL_TRACK);
             // A cancelled mode has no mouse position; the zeros are fillers.
             f.Send(WM_CANCELMODE, 0, 0);
             EXPECT_EQ(0, f.pContainer->GetCount());
         }},
        {"a key on a gauge whose owner deletes it as the value is set", GAUGE, FALSE,
         [](CGuardFixture& f) {
             f.DeleteObjectOn(ZARA_ON_GAUGE_FINISH_TRACK);
             // A key sets the value in one go, so the finish notice comes with no press before it.
             // The call goes to the gauge itself, which is deleted before it can answer.
             EXPECT_TRUE(f.Gauge()->OnKeyboardDown(VK_END, 1, 0));
             EXPECT_EQ(0, f.pContainer->GetCount());
         }},
        {"a tile opening its view whose owner closes the whole view on hearing so", TILES, TRUE,
         [](CGuardFixture& f) {
             f.Draw();
             // Return acts on the focused tile, so the tile is given the focus first.
             f.Tiles()->SetFocusedObject(f.pTile);
             f.DestroyCtrlOn(ZARA_ON_CREATE_WINUI_VIEW);
             EXPECT_TRUE(f.Tiles()->OnKeyboardDown(VK_RETURN, 1, 0));
         }},
        {"a tile's view closed whose owner closes the whole view on hearing so", TILES, TRUE,
         [](CGuardFixture& f) {
             f.Draw();
             f.Tiles()->SetFocusedObject(f.pTile);
             ASSERT_TRUE(f.Tiles()->OnKeyboardDown(VK_RETURN, 1, 0));
             // With no view open CloseView would have nothing to tell the owner, and the row would
             // show nothing.
             ASSERT_NE(nullptr, f.Tiles()->GetViewWnd());
             f.DestroyCtrlOn(ZARA_ON_CLOSE_WINUI_VIEW);
             f.Tiles()->CloseView();
         }},
        {"a press that closes the open popup menu, whose close closes the view", GAUGE, TRUE,
         [](CGuardFixture& f) {
             CClosingPopup popup;
             ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), L"popup", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
             // The active popup is a static pointer. The scoped value puts the old one back at the
             // end of the row, so no pointer to this local popup is left behind.
             const ScopedValue<CZaraPopupMenu*> active(CZaraPopupMenu::m_pActivePopupMenu, &popup);
             // The owner is told by way of the popup's close, so the view disappears in the middle
             // of the control's own handling of the press.
             popup.m_onClose = [&f] { f.owner.SendMessage(CallOutMessage()); };
             f.DestroyCtrlOn(CallOutMessage());
             EXPECT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
             // The handler swallowed WM_CLOSE, so the window is still there.
             popup.DestroyWindow();
         }},
        {"a paint of the object being placed, which tells its owner it was drawn, who closes the view", MOVING, TRUE,
         [](CGuardFixture& f) {
             // The application's tool makes the object in the view.
             f.Container()->m_newObject = [&f] {
                 CZaraBaseVisualObject* pNew = new CWatchedCallingObject;
                 // The object being placed isn't in the container's list yet. It needs an owner to
                 // have someone to tell when it is drawn.
                 pNew->SetOwner(f.pCtrl, FALSE);
                 return pNew;
             };
             f.pContainer->SetEditMode(TRUE);
             f.pContainer->SetAddNewObjectMode(TRUE);
             // (150, 80) is clear of the row's object, whose drawing is silent anyway, so the
             // notice can come from the new object alone.
             ASSERT_TRUE(f.Send(WM_LBUTTONDOWN, 150, 80, MK_LBUTTON));
             f.Send(WM_MOUSEMOVE, 190, 95, MK_LBUTTON);
             f.DestroyCtrlOn(CallOutMessage());
             f.Draw();
         }},
        {"a press that focuses the control, whose repaint tells the object's owner, who closes the view", CALLING,
         TRUE,
         [](CGuardFixture& f) {
             f.owner.ShowWindow(SW_SHOWNOACTIVATE);  // the repaint is made at once
             f.pContainer->SetEditMode(TRUE);
             f.DestroyCtrlOn(CallOutMessage());
             EXPECT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
         }},
        {"a press in edit mode selecting an object whose repaint tells its owner, who closes the view", DRAWN, TRUE,
         [](CGuardFixture& f) {
             // Visible and with the focus already set, the control has one reason left to repaint
             // on the press: the new selection.
             f.owner.ShowWindow(SW_SHOWNOACTIVATE);
             f.pCtrl->SetFocus();  // no repaint on the press
             f.pContainer->SetEditMode(TRUE);
             f.DestroyCtrlOn(CallOutMessage());
             EXPECT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
         }},
        {"a paint of a circular gauge whose sub-gauge tells its owner it was drawn, who closes the view", CIRCULAR,
         TRUE, [](CGuardFixture& f) { f.PaintSubGaugeThatClosesTheView(1); }},
        {"a paint of a circular gauge whose sub-gauge tells its owner its moving part was drawn, who closes the view",
         CIRCULAR, TRUE, [](CGuardFixture& f) { f.PaintSubGaugeThatClosesTheView(2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        {
            // The inner block ends the fixture before the heap is checked, so its destructor is
            // covered as well, including the case where the control has already gone.
            CGuardFixture f(c.nKind);
            ASSERT_EQ(1, f.pContainer->GetCount());
            c.run(f);
            // The message to delete in came, and took what the row says.
            EXPECT_EQ(0u, f.owner.m_nDeleteOn);
            EXPECT_EQ(NULL, f.pObject);
            // A row marked FALSE must leave the control standing, so closing too much fails here
            // too.
            EXPECT_EQ(c.bCtrlGoes, f.pCtrl == NULL);
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        watched_delete::ReleaseRetired();
    }
}

// A setter asked to repaint paints at once; an object drawn there tells its
// owner, who closes the view. The setter, and whatever called it, must read
// nothing of the deleted object afterwards.
TEST(VisualCallOutGuardTest, ASetterWhoseRepaintClosesTheViewReadsNothingAfterwards)
{
    // Every row closes the view, so there is no flag for what goes.
    const struct {
        const char* pszCase;
        ObjectKind nKind;
        std::function<void(CGuardFixture&)> run;
    } cases[] = {
        {"an object moved and repainted, whose paint of the old place closes the view", DRAWN,
         [](CGuardFixture& f) { f.pObject->SetRect(CZaraRect(20.0, 20.0, 120.0, 70.0), TRUE); }},
        {"a linear gauge's value set and repainted, whose paint closes the view", LINEAR,
         [](CGuardFixture& f) {
             // The linear gauge doesn't call out when it draws. A second object over the same
             // rectangle does, and is repainted with it.
             f.pContainer->Add(new CWatchedDrawnObject);
             f.pContainer->GetAt(1)->SetRect(CZaraRect(10.0, 10.0, 110.0, 60.0));
             f.pObject->SetValue(5.0, 0, 0, TRUE);
         }},
        {"a press on a gauge that sets and repaints its value, whose paint closes the view", GAUGE,
         [](CGuardFixture& f) {
             f.AddDrawnUnder();
             // x = 50 gives the value 40, which differs from the starting 0, so the gauge repaints
             // with the object beneath it.
             EXPECT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
         }},
        {"a drag of a gauge that sets and repaints its value, whose paint closes the view", GAUGE,
         [](CGuardFixture& f) {
             f.AddDrawnUnder();
             // The press would itself set the value and repaint, so it goes through quietly and
             // the drag is left to close the view.
             ASSERT_TRUE(f.SendQuietly(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
             f.Send(WM_MOUSEMOVE, 70, 30, MK_LBUTTON);
         }},
        {"a release of a gauge that sets and repaints its value, whose paint closes the view", GAUGE,
         [](CGuardFixture& f) {
             f.AddDrawnUnder();
             ASSERT_TRUE(f.SendQuietly(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
             f.Send(WM_LBUTTONUP, 70, 30);
         }},
        {"a key on a gauge that sets and repaints its value, whose paint closes the view", GAUGE,
         [](CGuardFixture& f) {
             f.AddDrawnUnder();
             EXPECT_TRUE(f.Gauge()->OnKeyboardDown(VK_END, 1, 0));
         }},
        {"a gauge's level bar set and repainted, whose paint closes the view", GAUGE,
         [](CGuardFixture& f) {
             f.AddDrawnUnder();
             f.Quietly([&f] {
                 // The level bar has to exist before it can be given a value. It is the first one,
                 // hence index 0.
                 ASSERT_EQ(0, f.Gauge()->AddLevelBar(CZaraBrush(), CZaraBrush(), CZaraBrush(), 0, 5.0, 0.0, 0, FALSE));
             });
             // FALSE tells the caller that the object it called is gone and mustn't be used
             // further.
             EXPECT_FALSE(f.Gauge()->SetLevelBarValue(40.0, 0, 0, TRUE)) << "the gauge is gone";
         }},
        {"a progress indicator's options set, whose bar's repaint closes the view", PROGRESS,
         [](CGuardFixture& f) {
             f.AddDrawnUnder();
             CZaraCircularProgressIndicatorOptions options = f.Progress()->GetOptions();
             // The options are a local copy with one field changed, so the setter can finish its
             // work without reading the caller's object.
             options.m_strValueFormat = L"%.1f";
             f.Progress()->SetOptions(options);
         }},
        {"a switch's default action that repaints it, whose paint closes the view", SWITCH,
         [](CGuardFixture& f) {
             f.AddDrawnUnder();
             VARIANT self;
             self.vt = VT_I4;
             // CHILDID_SELF in a VT_I4 variant means the switch itself and not a part of it.
             self.lVal = CHILDID_SELF;
             // Still S_OK: the action was carried out, even though the switch was deleted by its
             // repaint.
             EXPECT_EQ(S_OK, f.Switch()->accDoDefaultAction(self));
         }},
        {"a switch's arrow key that repaints it, whose paint closes the view", SWITCH,
         [](CGuardFixture& f) {
             f.AddDrawnUnder();
             EXPECT_TRUE(f.Switch()->OnKeyboardDown(VK_RIGHT, 1, 0));
         }},
        {"a frame's flashing stopped, whose last repaint closes the view", FRAME,
         [](CGuardFixture& f) {
             GaugeTestClock clock;
             f.AddDrawnUnder();
             f.Quietly([&f] { f.Frame()->StartFlashing(500); });
             // Stopping something that isn't running would repaint nothing, and the row would fail
             // for the wrong reason.
             ASSERT_TRUE(f.Frame()->IsFlashing());
             EXPECT_FALSE(f.Frame()->StopFlashing()) << "the frame is gone";
         }},
        {"a frame's scroll stopped, whose last repaint closes the view", FRAME,
         [](CGuardFixture& f) {
             GaugeTestClock clock;
             f.AddDrawnUnder();
             // Starting works because the content, at 300, is wider than the frame's 100.
             f.Quietly([&f] { ASSERT_TRUE(f.Frame()->StartScrolling(1.0)); });
             EXPECT_FALSE(f.Frame()->StopScrolling(TRUE)) << "the frame is gone";
         }},
        {"a frame's scroll started over its flashing, whose stop's repaint closes the view", FRAME,
         [](CGuardFixture& f) {
             GaugeTestClock clock;
             f.AddDrawnUnder();
             f.Quietly([&f] { f.Frame()->StartFlashing(500); });
             ASSERT_TRUE(f.Frame()->IsFlashing());
             // Starting a scroll first stops the flashing, and that stop's repaint deletes the
             // frame. FALSE says that no scroll was started; on a living frame the same call gives
             // TRUE.
             EXPECT_FALSE(f.Frame()->StartScrolling(1.0));
         }},
        {"a frame's flashing started over its scroll, whose stop's repaint closes the view", FRAME,
         [](CGuardFixture& f) {
             GaugeTestClock clock;
             f.AddDrawnUnder();
             f.Quietly([&f] { ASSERT_TRUE(f.Frame()->StartScrolling(1.0)); });
             f.Frame()->StartFlashing(500);
         }},
        {"a frame's scroll paused by the mouse, whose stop's repaint closes the view", FRAME,
         [](CGuardFixture& f) {
             GaugeTestClock clock;
             f.AddDrawnUnder();
             f.Quietly([&f] {
                 // The mouse stops the scroll only in this mode, so the move below has something
                 // to end.
                 ASSERT_TRUE(f.Frame()->StartScrolling(1.0, 0.0, TRUE, CZaraStaticGaugeImpl::ScrollPauseOnHover));
             });
             f.Frame()->OnMouseMove(CZaraPoint(50.0, 30.0));
         }},
    };
    // Gauges tell accessibility of a new value after the repaint.
    const ScopedValue<BOOL> accessibility(g_globalData.m_bEnableAccessibility, TRUE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        {
            // Declared before the fixture, so it is in force when the fixture allocates and is
            // still there when the fixture has been destroyed.
            SealedScope sealed;
            CGuardFixture f(c.nKind);
            f.owner.ShowWindow(SW_SHOWNOACTIVATE);  // the repaint is made at once
            // Armed after the window is shown, since showing it paints the objects. The rows run
            // with the owner armed from the start, which is why their preparations go through
            // Quietly or AddDrawnUnder.
            f.DestroyCtrlOn(CallOutMessage());
            c.run(f);
            EXPECT_EQ(0u, f.owner.m_nDeleteOn) << "the paint closed the view";
            EXPECT_EQ(NULL, f.pCtrl);
            // Asked while the fixture still stands, after the row has run and the deletion has
            // taken place.
            EXPECT_FALSE(sealed.TouchedAfterDelete());
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// The control's own paint and print: the owner closes the view while an
// object draws, or while the print dialog shows.
TEST(VisualCallOutGuardTest, TheControlsPaintAndPrintReturnWithoutTouchingTheClosedControl)
{
    typedef CWatchedDelete<CCallingObjectCtrl> CWatchedObjectCtrl;
    typedef CWatchedDelete<CMovingObjectCtrl> CWatchedMovingCtrl;
    // These rows build their own control and owner, as CGuardFixture knows only the container
    // control.
    const struct {
        const char* pszCase;
        CtrlKind nKind;
        int nLetPass;  // notices the owner lets through before it closes the view
        std::function<void(CZaraBaseVisualCtrl*, CCanvas&)> run;
    } cases[] = {
        {"a paint of a container control whose object tells its owner it was drawn", CONTAINER_CTRL, 0,
         [](CZaraBaseVisualCtrl* pCtrl, CCanvas& canvas) {
             // WM_PRINTCLIENT makes the control paint into the given DC during the call, so the
             // hidden window does no harm.
             pCtrl->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);
         }},
        {"a paint of a one-object control whose object tells its owner it was drawn", OBJECT_CTRL, 0,
         [](CZaraBaseVisualCtrl* pCtrl, CCanvas& canvas) {
             pCtrl->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.DC().GetSafeHdc()), PRF_CLIENT);
         }},
        {"a layered container control drawn whose object tells its owner it was drawn", CONTAINER_CTRL, 0,
         [](CZaraBaseVisualCtrl* pCtrl, CCanvas&) {
             // A layered window hands over its finished picture instead of drawing in WM_PAINT, so
             // this way of drawing is called directly.
             pCtrl->ModifyStyleEx(0, WS_EX_LAYERED);
             pCtrl->UpdateLayered();
         }},
        {"a print onto a given page whose object tells its owner it was drawn", OBJECT_CTRL, 0,
         [](CZaraBaseVisualCtrl* pCtrl, CCanvas& canvas) {
             CPrintInfo info;
             // The page is given by hand, as there is no printer to ask. With both a DC and a
             // page, DoPrint has no need of the dialog.
             info.m_rectDraw.SetRect(0, 0, 200, 100);
             // FALSE tells the caller that the print didn't finish and that the control is gone.
             EXPECT_FALSE(pCtrl->DoPrint(&canvas.DC(), &info)) << "the control is gone";
         }},
        {"a print onto a given page whose container's object tells its owner it was drawn", CONTAINER_CTRL, 0,
         [](CZaraBaseVisualCtrl* pCtrl, CCanvas& canvas) {
             CPrintInfo info;
             info.m_rectDraw.SetRect(0, 0, 200, 100);
             EXPECT_FALSE(pCtrl->DoPrint(&canvas.DC(), &info)) << "the control is gone";
         }},
        {"a print as a bitmap whose object tells its owner it was drawn", OBJECT_CTRL, 0,
         [](CZaraBaseVisualCtrl* pCtrl, CCanvas& canvas) {
             // The object is now drawn into a bitmap on the way to the page, so the control is
             // deleted in the middle of that step.
             pCtrl->SetPrintAsBitmap(TRUE);
             CPrintInfo info;
             info.m_rectDraw.SetRect(0, 0, 200, 100);
             EXPECT_FALSE(pCtrl->DoPrint(&canvas.DC(), &info)) << "the control is gone";
         }},
        {"a print as a bitmap whose container's object tells its owner it was drawn", CONTAINER_CTRL, 0,
         [](CZaraBaseVisualCtrl* pCtrl, CCanvas& canvas) {
             pCtrl->SetPrintAsBitmap(TRUE);
             CPrintInfo info;
             info.m_rectDraw.SetRect(0, 0, 200, 100);
             EXPECT_FALSE(pCtrl->DoPrint(&canvas.DC(), &info)) << "the control is gone";
         }},
        {"a print whose dialog's loop closes the view", OBJECT_CTRL, 0,
         [](CZaraBaseVisualCtrl* pCtrl, CCanvas&) {
             // Fetched while the control lives. The handler captures the owner and not the
             // control, so it touches nothing it destroys.
             CWnd* pOwner = pCtrl->GetOwner();
             // The handler is a global; the scoped value empties it again so that a later print
             // doesn't run it.
             ScopedValue<std::function<void()>> closing(g_closeInPrintDialog,
                                                        [pOwner]() { pOwner->SendMessage(CallOutMessage()); });
             // Called without a page, so DoPrint brings up the dialog, which the hook answers.
             EXPECT_FALSE(pCtrl->DoPrint());
         }},
        {"a print onto a given page whose object tells its owner it was moved to the page", MOVING_OBJECT_CTRL, 0,
         [](CZaraBaseVisualCtrl* pCtrl, CCanvas& canvas) {
             // With nothing let through, the very first notice closes the view: the one for the
             // move to the page.
             CPrintInfo info;
             info.m_rectDraw.SetRect(0, 0, 200, 100);
             EXPECT_FALSE(pCtrl->DoPrint(&canvas.DC(), &info)) << "the control is gone";
         }},
        {"a print onto a given page whose object tells its owner it was moved back", MOVING_OBJECT_CTRL, 1,
         [](CZaraBaseVisualCtrl* pCtrl, CCanvas& canvas) {
             // One notice is let through here, so the move to the page passes and the move back to
             // the old place closes the view.
             CPrintInfo info;
             info.m_rectDraw.SetRect(0, 0, 200, 100);
             EXPECT_FALSE(pCtrl->DoPrint(&canvas.DC(), &info)) << "the control is gone";
         }},
    };
    const AFX_COMMONDIALOG_HOOK pfnOldDialog = AfxSetCommonDialogHook(&ClosingPrintDialog);
    // The old hook returns on every way out of the test. Left in place, this one would answer the
    // dialogs of later tests.
    const ScopedRestore restoreDialog([pfnOldDialog] { AfxSetCommonDialogHook(pfnOldDialog); });
    const AFX_PRINTJOB_HOOK pfnOldJob = AfxSetPrintJobHook(&AcceptPrintJob);
    const ScopedRestore restoreJob([pfnOldJob] { AfxSetPrintJobHook(pfnOldJob); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        {
            CDeletingOwner owner;
            owner.CreateEx(0, AfxRegisterWndClass(0), L"call-out owner", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0);
            // The base type lets all three kinds share the rows. Deleting through it is in order
            // because CWnd's destructor is virtual.
            CZaraBaseVisualCtrl* pCtrl = NULL;
            if (c.nKind == CONTAINER_CTRL) {
                CWatchedCtrl* pContainerCtrl = new CWatchedCtrl;
                pContainerCtrl->Create(CRect(0, 0, 200, 100), &owner, 1);
                CZaraBaseVisualObject* pObject = new CWatchedCallingObject;
                pObject->SetRect(CZaraRect(10.0, 10.0, 110.0, 60.0));
                pContainerCtrl->GetVisualContainer()->Add(pObject);
                pCtrl = pContainerCtrl;
            } else if (c.nKind == MOVING_OBJECT_CTRL) {
                CWatchedMovingCtrl* pObjectCtrl = new CWatchedMovingCtrl;
                pObjectCtrl->Create(CRect(0, 0, 200, 100), &owner, 1);
                // The moving object calls out on this too. The owner isn't armed yet, so the
                // notice is neither acted on nor counted.
                pObjectCtrl->m_object.SetRect(CZaraRect(10.0, 10.0, 110.0, 60.0), FALSE);
                pCtrl = pObjectCtrl;
            } else {
                CWatchedObjectCtrl* pObjectCtrl = new CWatchedObjectCtrl;
                pObjectCtrl->Create(CRect(0, 0, 200, 100), &owner, 1);
                pObjectCtrl->m_object.SetRect(CZaraRect(10.0, 10.0, 110.0, 60.0));
                pCtrl = pObjectCtrl;
            }
            // Armed after everything is in place, so the first notice that counts comes from the
            // row itself.
            owner.m_nDeleteOn = CallOutMessage();
            owner.m_nLetPass = c.nLetPass;
            // pCtrl is captured by value. The local keeps the old address after the deletion, so
            // nothing below the row may use it.
            owner.m_delete = [pCtrl]() {
                pCtrl->DestroyWindow();
                delete pCtrl;
            };
            CCanvas canvas(200, 100);
            c.run(pCtrl, canvas);
            // The view was closed where the row says.
            EXPECT_EQ(0u, owner.m_nDeleteOn);
            owner.DestroyWindow();
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        watched_delete::ReleaseRetired();
    }
}

}  // namespace visual_call_out_guard_test_unit

namespace visual_call_out_guard_test_unit {

namespace {

// An application's object copied by its class record (it makes no copy of
// its own) that tells the owner whenever it is moved.
class CMovingRecord : public CWatchedDelete<CMovingObject> {
    // The class record is what lets the container make a second object of this class. The copy is
    // a CMovingRecord again and so tells the owner when it gets its rectangle.
    DECLARE_DYNCREATE(CMovingRecord)
};
IMPLEMENT_DYNCREATE(CMovingRecord, CZaraBaseVisualObject)

// An application's object whose click-and-hold event tells the owner.
class CHoldingObject : public CZaraBaseVisualObject {
public:
    // The rows place this object elsewhere with AddBeside, but the event keeps its own rectangle
    // and its ID 7, which the row passes on.
    CHoldingObject() { SetClickAndHoldEvent(CZaraRect(10.0, 10.0, 110.0, 60.0), 7); }
    void OnDraw(CZaraGraphicsManager*, const CZaraRect&, DWORD) override {}
    void OnClickAndHoldEvent(UINT, const CZaraPoint&) override { NotifyOwnerOfOwner(CallOutMessage(), 0, 0, TRUE); }
};

// Like GetKeyState, it reports a key that is down in the high bit. As a SHORT, 0x8000 is -32768,
// so tests for the bit and for a negative value both work.
SHORT CtrlHeld(int nVirtKey) { return nVirtKey == VK_CONTROL ? static_cast<SHORT>(0x8000) : 0; }

// The container shown with both scroll bars over the row's object, which
// is made larger than the view; the control has the focus, so a press
// repaints nothing of its own.
void ShowWithScrollBars(CGuardFixture& f)
{
    // All of this repaints, so it runs with the owner disarmed.
    f.Quietly([&f] {
        f.owner.ShowWindow(SW_SHOWNOACTIVATE);
        f.pCtrl->SetFocus();
        f.pContainer->EnableScrollBars(TRUE);
        // The object reaches to 400 x 300 in a view of 200 x 100, so it overflows both ways and
        // both bars are needed.
        f.pObject->SetRect(CZaraRect(10.0, 10.0, 400.0, 300.0));
        f.pContainer->AdjustLayout();
        // Carries out the pending paint now. Left waiting, it would come during the row's own call
        // and close the view at the wrong place.
        f.pCtrl->UpdateWindow();
    });
}

struct CEditGuardCase {
    const char* pszCase;
    ObjectKind nKind;
    BOOL bCtrlGoes;
    std::function<void(CGuardFixture&)> run;
};

// Each row names its case for the run's list.
void PrintTo(const CEditGuardCase& c, std::ostream* pStream) { *pStream << c.pszCase; }

// No state of its own: each run builds its fixture from the row it is given.
class VisualEditCallOutGuardTest : public ::testing::TestWithParam<CEditGuardCase> {
};

}  // namespace

// Edits, scrolls and zooms that repaint at once or move objects that tell
// their owner; the owner deletes an object or closes the view there.
TEST_P(VisualEditCallOutGuardTest, ReturnsWithoutTouchingWhatTheOwnerDeleted)
{
    const CEditGuardCase& c = GetParam();
    // The key function is static and shared by all containers. It is reset however the test ends,
    // or later tests would see Ctrl held down.
    const ScopedRestore keys([] { CZaraVisualContainer::SetKeyStateFunction(NULL); });
    {
        CGuardFixture f(c.nKind);
        c.run(f);
        // The row's function can leave early on a failed ASSERT, so the outcome is checked here
        // for every row.
        EXPECT_EQ(0u, f.owner.m_nDeleteOn) << "the owner was told";
        EXPECT_EQ(c.bCtrlGoes, f.pCtrl == NULL);
    }
    EXPECT_TRUE(test_heap::EveryHeapIsSound());
    watched_delete::ReleaseRetired();
}

const CEditGuardCase kEditGuardCases[] = {
    {"a Ctrl-drop copy made by class record in a zoomed view, whose scaling tells the owner, who closes the view",
     CALLING, TRUE,
     [](CGuardFixture& f) {
         CZaraBaseVisualObject* pSource = new CMovingRecord;
         f.Quietly([&] {
             // This deletes the fixture's own object without clearing f.pObject, so the rest of
             // the row works with pSource alone.
             f.pContainer->RemoveAll();
             f.pContainer->SetScaleRatio(CZaraSize(2.0, 2.0));
             pSource->SetRect(CZaraRect(10.0, 10.0, 60.0, 40.0));
             ASSERT_TRUE(f.pContainer->Add(pSource));
             f.pContainer->SetEditMode(TRUE);
             f.pContainer->SetEditOptions(CZaraVisualContainer::EDIT_OPTION_CTRL_COPY);
             ASSERT_TRUE(f.Send(WM_LBUTTONDOWN, 30, 30, MK_LBUTTON));
             f.Send(WM_MOUSEMOVE, 50, 60, MK_LBUTTON);
         });
         // Ctrl counts at the moment of the drop. It makes the release copy the object instead of
         // moving it.
         CZaraVisualContainer::SetKeyStateFunction(CtrlHeld);
         // The view is zoomed by 2, so the copy has to be scaled. That gives it a new rectangle,
         // and the copy calls out from there.
         f.DestroyCtrlOn(CallOutMessage());
         EXPECT_TRUE(f.Send(WM_LBUTTONUP, 50, 60));
     }},
    {"a new object drawn with the mouse, whose scaling as it is added tells the owner, who deletes it", CALLING,
     FALSE,
     [](CGuardFixture& f) {
         CWatchedContainer* pContainer = f.Container();
         // The object that is placed tells of moves, and CALLING objects don't, so the notice
         // can't come from the row's own object.
         pContainer->m_newObject = [] { return new CWatchedMovingObject; };
         f.Quietly([&] {
             pContainer->SetEditMode(TRUE);
             pContainer->SetAddNewObjectMode(TRUE);
             f.Send(WM_LBUTTONDOWN, 150, 70, MK_LBUTTON);
             f.Send(WM_MOUSEMOVE, 190, 95, MK_LBUTTON);
         });
         f.owner.m_nDeleteOn = CallOutMessage();
         // The new object has just been added at the end of the list, so the last index is the one
         // to delete. It vanishes while the container is still busy adding it.
         f.owner.m_delete = [pContainer] { pContainer->DeleteObject(pContainer->GetAt(pContainer->GetCount() - 1)); };
         f.Send(WM_LBUTTONUP, 190, 95);
         ASSERT_EQ(1, pContainer->GetCount());
         EXPECT_EQ(f.pObject, pContainer->GetAt(0));
         // The new object would normally be selected next. It is gone, so nothing may be left in
         // the selection.
         EXPECT_EQ(0, pContainer->GetSelectedCount());
     }},
    {"a new object drawn with the mouse, whose scaling as it is added tells the owner, who closes the view",
     CALLING, TRUE,
     [](CGuardFixture& f) {
         f.Container()->m_newObject = [] { return new CWatchedMovingObject; };
         f.Quietly([&] {
             f.pContainer->SetEditMode(TRUE);
             f.pContainer->SetAddNewObjectMode(TRUE);
             f.Send(WM_LBUTTONDOWN, 150, 70, MK_LBUTTON);
             f.Send(WM_MOUSEMOVE, 190, 95, MK_LBUTTON);
         });
         // The same release as in the row above, but container and control go along with the new
         // object.
         f.DestroyCtrlOn(CallOutMessage());
         EXPECT_TRUE(f.Send(WM_LBUTTONUP, 190, 95));
     }},
    {"a press in edit mode on an object while another is selected, whose repaint closes the view", DRAWN, TRUE,
     [](CGuardFixture& f) {
         CZaraBaseVisualObject* pBeside = f.AddBeside(new CWatchedDrawnObject);
         f.Quietly([&] {
             f.owner.ShowWindow(SW_SHOWNOACTIVATE);
             f.pCtrl->SetFocus();
             f.pContainer->SetEditMode(TRUE);
             // The press on the other object has to take this one out of the selection first, so
             // there is a repaint before the pressed object is dealt with.
             f.pContainer->Select(pBeside);
             f.pCtrl->UpdateWindow();
         });
         f.DestroyCtrlOn(CallOutMessage());
         EXPECT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
     }},
    {"a press in edit mode on empty space while an object is selected, whose repaint closes the view", DRAWN, TRUE,
     [](CGuardFixture& f) {
         f.Quietly([&] {
             f.owner.ShowWindow(SW_SHOWNOACTIVATE);
             f.pCtrl->SetFocus();
             f.pContainer->SetEditMode(TRUE);
             // Something has to be selected, or the press on empty space would have nothing to
             // drop and repaint.
             f.pContainer->Select(f.pObject);
             f.pCtrl->UpdateWindow();
         });
         f.DestroyCtrlOn(CallOutMessage());
         EXPECT_TRUE(f.Send(WM_LBUTTONDOWN, 150, 80, MK_LBUTTON));
     }},
    {"a wheel turned two notches, whose first step's repaint closes the view", DRAWN, TRUE,
     [](CGuardFixture& f) {
         ShowWithScrollBars(f);
         CZaraVisualContainer* pContainer = f.pContainer;
         f.DestroyCtrlOn(CallOutMessage());
         // A negative delta of two notches scrolls down in two steps. The first one deletes the
         // container, so the second must not be taken.
         EXPECT_TRUE(pContainer->OnMouseWheel(CZaraPoint(50.0, 30.0), -2 * WHEEL_DELTA));
     }},
    {"a Ctrl+wheel zoom whose first object tells the owner it moved, who closes the view", MOVING, TRUE,
     [](CGuardFixture& f) {
         // A second object makes the zoom a loop with a step still to come when the first notice
         // closes the view.
         f.AddBeside(new CWatchedMovingObject);
         f.pContainer->EnableCtrlWheelZoom(TRUE, 0.5, 3.0);
         // With Ctrl reported as down the wheel zooms instead of scrolling.
         CZaraVisualContainer::SetKeyStateFunction(CtrlHeld);
         CZaraVisualContainer* pContainer = f.pContainer;
         f.DestroyCtrlOn(CallOutMessage());
         EXPECT_TRUE(pContainer->OnMouseWheel(CZaraPoint(50.0, 30.0), WHEEL_DELTA));
     }},
    {"a Ctrl+wheel zoom whose first object tells the owner it moved, who deletes it", MOVING, FALSE,
     [](CGuardFixture& f) {
         CZaraBaseVisualObject* pBeside = f.AddBeside(new CWatchedMovingObject);
         f.pContainer->EnableCtrlWheelZoom(TRUE, 0.5, 3.0);
         CZaraVisualContainer::SetKeyStateFunction(CtrlHeld);
         // Deleting index 0 moves the neighbour to its place in the middle of the loop, and it
         // must still have its turn.
         f.DeleteObjectAloneOn(CallOutMessage());
         EXPECT_TRUE(f.pContainer->OnMouseWheel(CZaraPoint(50.0, 30.0), WHEEL_DELTA));
         ASSERT_EQ(1, f.pContainer->GetCount());
         // One notch zooms by 1.1 and the top left corner stays: the width 70 becomes 77 and the
         // right edge 197, the height 50 becomes 55 and the bottom 65.
         EXPECT_DOUBLE_EQ(120.0 + 70.0 * 1.1, pBeside->GetRect().right) << "the one after it was zoomed too";
         EXPECT_DOUBLE_EQ(10.0 + 50.0 * 1.1, pBeside->GetRect().bottom);
     }},
    {"a click-and-hold on an object whose event tells the owner, who closes the view", CALLING, TRUE,
     [](CGuardFixture& f) {
         f.AddBeside(new CWatchedDelete<CHoldingObject>);
         // Both objects have the event ID 7 over the same area, so a container that went on after
         // the first would reach for a deleted second one.
         f.AddBeside(new CWatchedDelete<CHoldingObject>);
         CZaraVisualContainer* pContainer = f.pContainer;
         f.DestroyCtrlOn(CallOutMessage());
         pContainer->OnClickAndHoldEvent(7, CZaraPoint(50.0, 30.0));
     }},
    {"a handle drag past the bottom edge, whose scroll step's repaint closes the view", DRAWN, TRUE,
     [](CGuardFixture& f) {
         ShowWithScrollBars(f);
         f.Quietly([&] {
             f.pContainer->SetEditMode(TRUE);
             ASSERT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
         });
         f.DestroyCtrlOn(CallOutMessage());
         // y = 150 is below the view's 100, so the drag scrolls the content, and that step
         // repaints.
         f.Send(WM_MOUSEMOVE, 50, 150, MK_LBUTTON);
     }},
    {"a click in edit mode whose repaint on release closes the view", DRAWN, TRUE,
     [](CGuardFixture& f) {
         ShowWithScrollBars(f);
         f.Quietly([&] {
             f.pContainer->SetEditMode(TRUE);
             // The press is quiet because selecting the object repaints too; the row is about the
             // release.
             ASSERT_TRUE(f.Send(WM_LBUTTONDOWN, 50, 30, MK_LBUTTON));
         });
         f.DestroyCtrlOn(CallOutMessage());
         f.owner.m_nLetPass = 2;  // the two bars' own repaints
         EXPECT_TRUE(f.Send(WM_LBUTTONUP, 50, 30));
     }},
    {"a release whose scroll bar's repaint closes the view", DRAWN, TRUE,
     [](CGuardFixture& f) {
         ShowWithScrollBars(f);
         f.DestroyCtrlOn(CallOutMessage());
         // No press came before: the release alone makes the bars repaint.
         EXPECT_TRUE(f.Send(WM_LBUTTONUP, 50, 30));
     }},
    {"a cancelled mode whose scroll bar's repaint closes the view", DRAWN, TRUE,
     [](CGuardFixture& f) {
         ShowWithScrollBars(f);
         CZaraVisualContainer* pContainer = f.pContainer;
         f.DestroyCtrlOn(CallOutMessage());
         // Called on the container itself, through the copied pointer, as f.pContainer becomes
         // NULL during the call.
         pContainer->OnCancelMode();
     }},
    {"the mouse leaving a highlighted scroll bar, whose repaint closes the view", DRAWN, TRUE,
     [](CGuardFixture& f) {
         ShowWithScrollBars(f);
         CZaraVisualContainer* pContainer = f.pContainer;
         const CZaraRect rectBar = pContainer->GetVertScrollBar().GetThumbRect();
         // An empty thumb would mean that no bar is shown, and then there would be nothing to
         // highlight.
         ASSERT_FALSE(rectBar.IsRectEmpty());
         // Moving onto the thumb highlights it without closing the view. Leaving then has to draw
         // it plain again, which is the repaint the row needs.
         f.Quietly([&] { pContainer->OnMouseMove(rectBar.CenterPoint()); });
         f.DestroyCtrlOn(CallOutMessage());
         pContainer->OnMouseLeave();
     }},
};

// Googletest names these runs by index, so a row put in the middle renumbers the ones after it;
// new rows are easiest to follow at the end.
INSTANTIATE_TEST_SUITE_P(Rows, VisualEditCallOutGuardTest, ::testing::ValuesIn(kEditGuardCases));

}  // namespace visual_call_out_guard_test_unit
