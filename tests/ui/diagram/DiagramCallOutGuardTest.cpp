// Diagram items and their container tell the owner when an item moved or
// the selection changed, and the owner may delete the item or the whole
// container there. Every entry point below is run with an owner that does
// so; the code must return without touching what was deleted, which faults
// on any use (WatchedDelete.h).

#include <functional>

#include <gtest/gtest.h>

#include "../visual/WatchedDelete.h"
#include "CZaraDiagramConnector.h"
#include "CZaraDiagramElbowConnector.h"
#include "CZaraDiagramTextDataObject.h"
#include "CZaraDiagramVisualContainer.h"
#include "CZaraDiagramVisualObject.h"
#include "HeapCheck.h"
#include "SealedMemory.h"
#include "ScopedRestore.h"
#include "ZaraDiagramMessages.h"
#include "ZaraVisualInfoKinds.h"
#include "ZaraVisualMessages.h"

namespace diagram_call_out_guard_test_unit {

namespace {

// An application's item that grows to fit the text its edit ended with: the
// owner hears the item moved.
class CFittingItem : public CZaraDiagramVisualObject {
public:
    // The base ends the edit first, and the item grows only when that succeeded, so a refused end
    // leaves the rectangle as it was. The fixture's item at (100, 100, 200, 150) becomes (100,
    // 100, 240, 150).
    BOOL EndEdit() override
    {
        if (!CZaraDiagramVisualObject::EndEdit())
            return FALSE;
        CZaraRect rect = GetRect();
        rect.right += 40.0;
        // The owner may delete this item, or its whole container, inside this call. Nothing after
        // it may read a member, which is why the method ends with a plain constant.
        SetRect(rect, TRUE);
        return TRUE;
    }
    // A double click opens what the item stands for: the application may
    // close the diagram for it, and leaves the edit to the diagram.
    BOOL OnMouseDblClick(int /*nButton*/, const CZaraPoint& /*pt*/) override
    {
        // The hook may delete this item while it runs. It is static, so the function being run
        // does not go away with the item, and the line after it returns a constant without reading
        // the object.
        if (s_open)
            s_open();
        return FALSE;
    }
    // One hook serves all items of this class and outlives each of them. A row that sets it must
    // clear it again, or a later row's double click would run a closure that refers to a fixture
    // already gone.
    static std::function<void()> s_open;
    // When set, the edit control lives on sealed pages: a touch of it once
    // deleted is seen.
    BOOL m_bSealedEdit = FALSE;

protected:
    // Unless the row asks for sealed memory, the base makes its usual control. The sealed branch
    // must give the caller the same things: a created child window of the owner, NULL when
    // creation fails, and bSetText set once the control exists.
    CWnd* CreateInPlaceEdit(const CRect& rect, CZaraDiagramTextDataObject* pText, BOOL& bSetText) override
    {
        if (!m_bSealedEdit)
            return CZaraDiagramVisualObject::CreateInPlaceEdit(rect, pText, bSetText);
        // The control is held and later deleted as a CEdit pointer. The virtual destructor it has
        // from CObject makes such a delete run the sealed type's own cleanup.
        CEdit* pEdit = new Sealed<CEdit>;
        // The owner window becomes the parent, and a child edit control reports to its parent with
        // WM_COMMAND. That is how CPaintingHost comes to hear EN_KILLFOCUS.
        if (!pEdit->Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, GetOwner(), 1)) {
            delete pEdit;
            return NULL;
        }
        bSetText = TRUE;
        return pEdit;
    }
};
std::function<void()> CFittingItem::s_open;

typedef CWatchedDelete<CFittingItem> CWatchedItem;
typedef CWatchedDelete<CZaraDiagramConnector> CWatchedConnector;
typedef CWatchedDelete<CZaraDiagramVisualContainer> CWatchedContainer;

// The owner of the diagram's window: in the message a row names it deletes
// what the row says and answers 0.
class CDeletingOwner : public CWnd {
public:
    // Zero means that nothing is armed. Because the value goes back to zero when the awaited
    // message comes, rows also read it afterwards as proof that the deletion really took place.
    UINT m_nDeleteOn = 0;
    std::function<void()> m_delete;

protected:
    // Everything but the armed message goes to the default handling, so until a row arms it this
    // is an ordinary window.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (m_nDeleteOn != 0 && message == m_nDeleteOn) {
            // Disarmed before the call for two reasons: the deletion may itself cause the same
            // message, which must not delete twice, and m_delete may arm the message again to wait
            // for a later one, which a reset after the call would undo.
            m_nDeleteOn = 0;
            m_delete();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A registered message number is unique in the session, so it cannot be mistaken for a window
// message or one of the diagram's own. The static keeps it after the first call.
UINT PaintedMessage()
{
    static const UINT nMessage = ::RegisterWindowMessageW(L"DiagramCallOutGuardTest.Painted");
    return nMessage;
}

// The diagram's window: when a row asks, its paint tells the owner it was
// drawn, as an application's item drawn there would.
class CPaintingHost : public CWnd {
public:
    // Rows switch this on just before the step under test, so that paints caused by showing the
    // windows or by setting up the diagram do not set off the deletion.
    BOOL m_bTellOnPaint = FALSE;
    // As the diagram's control does, it repaints at once when it loses the
    // focus.
    BOOL m_bRepaintOnKillFocus = FALSE;
    // Run when the in-place edit tells it lost the focus.
    std::function<void()> m_onEditKillFocus;
    // Counted whether or not a callback is set. A row checks it to know that the edit really held
    // the focus and lost it; otherwise the row would pass without having tried anything.
    int m_nEditKillFocusNotices = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KILLFOCUS && m_bRepaintOnKillFocus) {
            // The default handling is finished first, then the repaint is forced. RDW_UPDATENOW
            // sends WM_PAINT before RedrawWindow returns, so the owner's deletion happens while
            // the focus is still on its way to the edit control, deep inside the diagram's call
            // that opened it.
            const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
            RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
            return lResult;
        }
        // For a notification from a control the high word of wParam holds the code. The callback
        // runs inside the edit's own loss of focus, so whatever it removes is removed while the
        // control is still closing.
        if (message == WM_COMMAND && HIWORD(wParam) == EN_KILLFOCUS) {
            ++m_nEditKillFocusNotices;
            if (m_onEditKillFocus)
                m_onEditKillFocus();
            return 0;
        }
        if (message == WM_PAINT && m_bTellOnPaint) {
            // Without this the window would still count as needing paint and Windows would keep
            // sending WM_PAINT. It comes before the message to the owner because that message may
            // run code that repaints again.
            ValidateRect(NULL);
            // SendMessage returns only when the owner has handled the message. The diagram may
            // therefore be deleted before this paint ends, and so before the code that asked for
            // the repaint gets control back.
            GetOwner()->SendMessage(PaintedMessage());
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A container in edit mode in a window, with an item at (100, 100, 200, 150)
// and a connector from it to a free point.
struct CGuardFixture {
    // The members have already made the container, the item and the connector. The body creates
    // the windows first, because the container is then given the host as its owner. Nothing is
    // armed yet, so the notices caused by this set-up delete nothing.
    CGuardFixture()
    {
        // Both windows start hidden, so no WM_PAINT reaches the host until a row or a loop shows
        // them.
        owner.CreateEx(0, AfxRegisterWndClass(0), L"diagram owner", WS_POPUP, CRect(0, 0, 500, 400), nullptr, 0);
        host.CreateEx(0, AfxRegisterWndClass(0), L"diagram", WS_CHILD, CRect(0, 0, 500, 400), &owner, 1);
        pContainer->SetOwner(&host);
        pContainer->SetEditMode(TRUE);
        pItem->SetRect(CZaraRect(100, 100, 200, 150));
        pContainer->AddItem(pItem);
        // The first point hangs on the item, so the connector follows when the item moves. The
        // second is free at (0, 0), and the rows take hold of it with a press at (1, 1).
        pConnector->m_arPoints.Add(pItem->MakeAnchorPoint(10, NULL));
        pConnector->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(0, 0));
        pContainer->AddConnector(pConnector);
    }
    // The container is NULL when a row had it deleted, and deleting NULL does nothing. Item and
    // connector are not deleted here because they go with the container. The container goes before
    // the windows it was given, and the child window before its parent.
    ~CGuardFixture()
    {
        delete pContainer;
        host.DestroyWindow();
        owner.DestroyWindow();
    }
    // Arms the owner to remove just the item. The closure clears pItem, so a row that still needs
    // the address for its call must copy it first and may use the copy only to start that call.
    void DeleteItemOn(UINT nMessage)
    {
        owner.m_nDeleteOn = nMessage;
        owner.m_delete = [this]() {
            pContainer->RemoveItem(pItem);
            pItem = NULL;
        };
    }
    // The item's text is being edited, a new text typed.
    void EditTheItem()
    {
        // The item needs a text before its edit can begin, and the container must allow in-place
        // edits. (150, 125) is the middle of the item's rectangle.
        pItem->AddData(new CZaraDiagramTextDataObject(_T("old"), CZaraColor(RGB(0, 0, 0), 1.0)));
        pContainer->EnableInplaceEdit(TRUE);
        ASSERT_TRUE(pContainer->BeginEditItem(pItem, CZaraPoint(150, 125)));
        ASSERT_NE(nullptr, pItem->GetInPlaceEdit());
        // The typed text differs from the stored one, so the edit ends with a real change to take
        // over.
        pItem->GetInPlaceEdit()->SetWindowText(_T("a longer name"));
    }
    // Arms the owner to close the whole diagram. Items and connectors are deleted with the
    // container, so all three pointers are cleared together; the fixture's destructor relies on
    // pContainer being NULL afterwards.
    void DeleteContainerOn(UINT nMessage)
    {
        owner.m_nDeleteOn = nMessage;
        owner.m_delete = [this]() {
            delete pContainer;
            pContainer = NULL;
            pItem = NULL;
            pConnector = NULL;
        };
    }

    // Members are destroyed in reverse order, so the host object goes before the owner it was
    // created under.
    CDeletingOwner owner;
    CPaintingHost host;
    CWatchedContainer* pContainer = new CWatchedContainer;
    CWatchedItem* pItem = new CWatchedItem;
    CWatchedConnector* pConnector = new CWatchedConnector;
};

}  // namespace

TEST(DiagramCallOutGuardTest, EveryEntryPointReturnsWithoutTouchingWhatTheOwnerDeleted)
{
    // Each row gets a fresh fixture, arms the owner and makes one call that has to survive the
    // deletion. Where the call answers something, the row also fixes that answer, since callers
    // act on it after the diagram is gone.
    const struct {
        const char* pszCase;
        std::function<void(CGuardFixture&)> run;
    } cases[] = {
        {"an item moved whose owner deletes it on hearing so",
         [](CGuardFixture& f) {
             // The closure sets f.pItem to NULL during the call, so the call is made through a
             // copy. SetRect is then still running inside the object that has just been deleted.
             CZaraDiagramVisualObject* pItem = f.pItem;
             f.DeleteItemOn(ZARA_DIAGRAM_POS_SIZE_CHANGED);
             pItem->SetRect(CZaraRect(120, 100, 220, 150), TRUE);
             EXPECT_EQ(NULL, f.pItem);
         }},
        {"an item moved whose owner closes the diagram on hearing its connector followed",
         [](CGuardFixture& f) {
             CZaraDiagramVisualObject* pItem = f.pItem;
             // The owner acts on the first such message to arrive, whichever item it is about, so
             // the container may disappear while the move is only partly told.
             f.DeleteContainerOn(ZARA_DIAGRAM_POS_SIZE_CHANGED);
             pItem->SetRect(CZaraRect(120, 100, 220, 150), TRUE);
             EXPECT_EQ(NULL, f.pContainer);
         }},
        {"an item dragged in edit mode whose owner closes the diagram on hearing it moved",
         [](CGuardFixture& f) {
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             ASSERT_TRUE(pContainer->OnMouseDown(0, CZaraPoint(150, 125)));
             // The drag is already under way, 20 units to the right, before the owner is armed.
             // That puts the deletion in OnMouseUp, where the drop is made final.
             pContainer->OnMouseMove(CZaraPoint(170, 125));
             f.DeleteContainerOn(ZARA_DIAGRAM_POS_SIZE_CHANGED);
             pContainer->OnMouseUp(0, CZaraPoint(170, 125));
             EXPECT_EQ(NULL, f.pContainer);
         }},
        {"an item moved by an arrow key in edit mode whose owner closes the diagram on hearing so",
         [](CGuardFixture& f) {
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             // Arrow keys move the selection only with this option on. The item is selected before
             // arming, so the key press is the step that brings the deletion.
             pContainer->SetEditOptions(CZaraVisualContainer::EDIT_OPTION_KEYBOARD_MOVE);
             pContainer->Select(f.pItem);
             f.DeleteContainerOn(ZARA_DIAGRAM_POS_SIZE_CHANGED);
             EXPECT_TRUE(pContainer->OnKeyboardDown(VK_RIGHT, 1, 0));
             EXPECT_EQ(NULL, f.pContainer);
         }},
        {"a press on a connector's end whose owner closes the diagram on hearing the selection changed",
         [](CGuardFixture& f) {
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             f.DeleteContainerOn(ZARA_CONTAINER_SELCHANGED);
             // The press would select the connector and then start dragging its end. The owner
             // closes the diagram between the two, so the answer has to be FALSE: no drag has
             // begun.
             EXPECT_FALSE(pContainer->OnMouseDown(0, CZaraPoint(1, 1)));
             EXPECT_EQ(NULL, f.pContainer);
         }},
        {"a press on a connector's end whose owner removes the connector on hearing the selection changed",
         [](CGuardFixture& f) {
             f.owner.m_nDeleteOn = ZARA_CONTAINER_SELCHANGED;
             // Here the container survives and only the pressed connector goes. The press must
             // notice that the connector it found is no longer there and not start a drag on it.
             f.owner.m_delete = [&f]() {
                 f.pContainer->RemoveItem(f.pConnector);
                 f.pConnector = NULL;
             };
             EXPECT_FALSE(f.pContainer->OnMouseDown(0, CZaraPoint(1, 1)));
             EXPECT_EQ(NULL, f.pConnector);
         }},
        {"a connector's end dragged to a new place whose owner closes the diagram on hearing the connector moved",
         [](CGuardFixture& f) {
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             ASSERT_TRUE(pContainer->OnMouseDown(0, CZaraPoint(1, 1)));
             pContainer->OnMouseMove(CZaraPoint(40, 300));
             f.DeleteContainerOn(ZARA_DIAGRAM_POS_SIZE_CHANGED);
             pContainer->OnMouseUp(0, CZaraPoint(40, 300));
             EXPECT_EQ(NULL, f.pContainer);
         }},
        {"a connector's end dragged to a new place whose owner, on hearing it moved, removes the next selected "
         "connector",
         [](CGuardFixture& f) {
             // A press takes hold of one connector's end, so the second connector is added to the
             // selection and put into tracking by hand. Both are then being dragged when the
             // button is released.
             CWatchedConnector* pSecond = new CWatchedConnector;
             pSecond->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(300, 300));
             pSecond->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(400, 350));
             const CZaraDiagramItemID idSecond = f.pContainer->AddConnector(pSecond);
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             ASSERT_TRUE(pContainer->OnMouseDown(0, CZaraPoint(1, 1)));
             pContainer->Select(pSecond, TRUE);
             pSecond->BeginTrackPoint(pSecond->m_arPoints[0], 0);
             pContainer->OnMouseMove(CZaraPoint(40, 300));
             f.owner.m_nDeleteOn = ZARA_DIAGRAM_POS_SIZE_CHANGED;
             // OnMouseUp finishes the dragged connectors one after another. The notice about the
             // first removes the second, so a walk that had fetched its next pointer beforehand
             // would step onto a deleted object.
             f.owner.m_delete = [pContainer, pSecond]() { pContainer->RemoveItem(pSecond); };
             pContainer->OnMouseUp(0, CZaraPoint(40, 300));
             // The lookup goes by the identifier, which was copied when the connector was added,
             // because pSecond points to a deleted object by now.
             EXPECT_EQ(NULL, pContainer->FindConnector(idSecond));
         }},
        {"an item added to a scaled diagram whose owner removes it on hearing it moved",
         [](CGuardFixture& f) {
             // The scale is set before the add, so that the add has to change the new item's
             // rectangle and the owner hears of it in the middle of AddItem.
             f.pContainer->SetScaleRatio(CZaraSize(2.0, 2.0));
             CWatchedItem* pNew = new CWatchedItem;
             pNew->SetRect(CZaraRect(300, 200, 400, 250));
             f.owner.m_nDeleteOn = ZARA_DIAGRAM_POS_SIZE_CHANGED;
             f.owner.m_delete = [&f, pNew]() { f.pContainer->RemoveItem(pNew); };
             // AddItem must not take the identifier from the item it was given, as that item is
             // deleted by the time it returns. An identifier of -1 says that nothing was added.
             EXPECT_EQ(-1, f.pContainer->AddItem(pNew).m_nId) << "the item is not in the diagram";
             // The two are the fixture's own item and its connector; the new item left no entry
             // behind.
             EXPECT_EQ(2, f.pContainer->GetCount());
         }},
        {"a connector added whose owner removes it on hearing it moved",
         [](CGuardFixture& f) {
             CWatchedConnector* pNew = new CWatchedConnector;
             pNew->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(300, 300));
             pNew->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(400, 350));
             f.owner.m_nDeleteOn = ZARA_DIAGRAM_POS_SIZE_CHANGED;
             f.owner.m_delete = [&f, pNew]() { f.pContainer->RemoveItem(pNew); };
             // No scale is needed for a connector: the add itself tells the owner that it moved.
             // The rules are those for an item, -1 for the answer and an unchanged count of two.
             EXPECT_EQ(-1, f.pContainer->AddConnector(pNew).m_nId) << "the connector is not in the diagram";
             EXPECT_EQ(2, f.pContainer->GetCount());
         }},
        {"a connector given another's points whose owner removes it on hearing it moved",
         [](CGuardFixture& f) {
             // The source lives on the stack and is in no container, so the removal cannot touch
             // it. It has three points where the target has two, so the copy really replaces the
             // target's shape.
             CZaraDiagramConnector source;
             source.m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(300, 300));
             source.m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(350, 320));
             source.m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(400, 350));
             CZaraDiagramConnector* pConnector = f.pConnector;
             f.owner.m_nDeleteOn = ZARA_DIAGRAM_POS_SIZE_CHANGED;
             f.owner.m_delete = [&f]() {
                 f.pContainer->RemoveItem(f.pConnector);
                 f.pConnector = NULL;
             };
             pConnector->CopyFrom(source);
             EXPECT_EQ(NULL, f.pConnector);
         }},
        {"two connectors' ends dragged, whose first repaint has the owner remove the second",
         [](CGuardFixture& f) {
             CWatchedConnector* pSecond = new CWatchedConnector;
             pSecond->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(300, 300));
             pSecond->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(400, 350));
             const CZaraDiagramItemID idSecond = f.pContainer->AddConnector(pSecond);
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             ASSERT_TRUE(pContainer->OnMouseDown(0, CZaraPoint(1, 1)));
             pContainer->Select(pSecond, TRUE);
             pSecond->BeginTrackPoint(pSecond->m_arPoints[0], 0);
             // A hidden window gets no WM_PAINT, so both are shown first, without taking the
             // focus. Telling on paint starts only afterwards, which keeps the paints of the
             // showing out of the test.
             f.owner.ShowWindow(SW_SHOWNOACTIVATE);  // the repaint is made at once
             f.host.ShowWindow(SW_SHOWNA);
             f.host.m_bTellOnPaint = TRUE;
             f.owner.m_nDeleteOn = PaintedMessage();
             f.owner.m_delete = [pContainer, pSecond]() { pContainer->RemoveItem(pSecond); };
             pContainer->OnMouseMove(CZaraPoint(40, 300));
             // Switched off once the move is done, so that later paints no longer send the owner
             // anything while the row checks the result.
             f.host.m_bTellOnPaint = FALSE;
             EXPECT_EQ(NULL, pContainer->FindConnector(idSecond));
             // The first connector must still be in the diagram as the same object: stopping for
             // the removed one must not cost the other.
             EXPECT_EQ(f.pConnector, pContainer->FindConnector(f.pConnector->GetItemID()));
         }},
        {"an item whose double click has the application close the diagram",
         [](CGuardFixture& f) {
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             pContainer->EnableInplaceEdit(TRUE);
             // Set up before the hook is filled, so the hook is cleared however the row is left.
             const ScopedRestore forget([] { CFittingItem::s_open = nullptr; });
             CFittingItem::s_open = [&f]() {
                 delete f.pContainer;
                 f.pContainer = NULL;
                 f.pItem = NULL;
                 f.pConnector = NULL;
             };
             // The item answered FALSE, which normally has the container go on to edit it. With
             // the diagram closed there is nothing to go on with, and the click counts as handled.
             EXPECT_TRUE(pContainer->OnMouseDblClick(0, CZaraPoint(150, 125)));
             EXPECT_EQ(NULL, f.pContainer);
         }},
        {"an edited item that grows to fit its text, whose owner closes the diagram on hearing so, ended by a press",
         [](CGuardFixture& f) {
             f.EditTheItem();
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             f.DeleteContainerOn(ZARA_DIAGRAM_POS_SIZE_CHANGED);
             // The press at (400, 300) lies outside the item and so ends its edit.
             // CFittingItem::EndEdit grows the item, the owner hears it and deletes the container,
             // and OnMouseDown has to return FALSE without looking for what was pressed.
             EXPECT_FALSE(pContainer->OnMouseDown(0, CZaraPoint(400, 300)));
             EXPECT_EQ(NULL, f.pContainer);
         }},
        {"an edited item that grows to fit its text, whose owner closes the diagram on hearing so, ended by Enter",
         [](CGuardFixture& f) {
             f.EditTheItem();
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             MSG msg = {};
             // The window handle is read while the item still exists. The low word of lParam is
             // the repeat count, here 1, as for a single key press.
             msg.hwnd = f.pItem->GetInPlaceEdit()->GetSafeHwnd();
             msg.message = WM_KEYDOWN;
             msg.wParam = VK_RETURN;
             msg.lParam = MAKELPARAM(1, 0);
             f.DeleteContainerOn(ZARA_DIAGRAM_POS_SIZE_CHANGED);
             EXPECT_TRUE(pContainer->PreTranslateEditMessage(&msg));
             EXPECT_EQ(NULL, f.pContainer);
         }},
        {"an edited item that grows to fit its text, whose owner closes the diagram on hearing so, ended by the wheel",
         [](CGuardFixture& f) {
             f.EditTheItem();
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             f.DeleteContainerOn(ZARA_DIAGRAM_POS_SIZE_CHANGED);
             // A turn of 120 is one notch of the wheel. The pointer is over the edited item
             // itself, and the wheel still ends the edit before anything else happens.
             EXPECT_TRUE(pContainer->OnMouseWheel(CZaraPoint(150, 125), 120));
             EXPECT_EQ(NULL, f.pContainer);
         }},
        {"an edited item that grows to fit its text, whose owner closes the diagram on hearing so, ended by a double "
         "click to edit it again",
         [](CGuardFixture& f) {
             f.EditTheItem();
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             f.DeleteContainerOn(ZARA_DIAGRAM_POS_SIZE_CHANGED);
             // The double click first ends the running edit and would then begin a new one on the
             // same item. The diagram goes in between, so no second edit begins and the answer is
             // FALSE, unlike the row above in which the item itself closed the diagram.
             EXPECT_FALSE(pContainer->OnMouseDblClick(0, CZaraPoint(150, 125)));
             EXPECT_EQ(NULL, f.pContainer);
         }},
    };
    for (const auto& c : cases) {
        // The rows share one loop, so this name is what tells which of them a failed check belongs
        // to.
        SCOPED_TRACE(c.pszCase);
        {
            CGuardFixture f;
            c.run(f);
            // The message to delete in came.
            EXPECT_EQ(0u, f.owner.m_nDeleteOn);
        }
        // The inner block has ended, so the fixture is gone and the heap check covers its teardown
        // as well. What was deleted is released only after that.
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        watched_delete::ReleaseRetired();
    }
}

// A repaint is made at once; an item drawn there tells the owner, who closes
// the diagram. What asked for the repaint must read nothing of it afterwards.
TEST(DiagramCallOutGuardTest, ARepaintThatClosesTheDiagramLeavesItUnread)
{
    const struct {
        const char* pszCase;
        std::function<void(CGuardFixture&)> run;
    } cases[] = {
        {"an item's text edit begun, whose repaint closes the diagram",
         [](CGuardFixture& f) {
             f.pItem->AddData(new CZaraDiagramTextDataObject(_T("old"), CZaraColor(RGB(0, 0, 0), 1.0)));
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             pContainer->EnableInplaceEdit(TRUE);
             f.host.m_bTellOnPaint = TRUE;
             EXPECT_FALSE(pContainer->BeginEditItem(f.pItem, CZaraPoint(150, 125)));
         }},
        {"an item's text edit begun in the focused diagram, whose repaint as it loses the focus closes the diagram",
         [](CGuardFixture& f) {
             // The control is destroyed together with the diagram while it is still being opened.
             // Sealed memory shows whether the code that made it touches it afterwards.
             f.pItem->m_bSealedEdit = TRUE;
             f.pItem->AddData(new CZaraDiagramTextDataObject(_T("old"), CZaraColor(RGB(0, 0, 0), 1.0)));
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             pContainer->EnableInplaceEdit(TRUE);
             f.host.SetFocus();
             // Without the real focus on the host there would be no WM_KILLFOCUS when the edit
             // opens, and so no repaint at that moment.
             ASSERT_EQ(f.host.GetSafeHwnd(), ::GetFocus());
             f.host.m_bRepaintOnKillFocus = TRUE;
             f.host.m_bTellOnPaint = TRUE;
             EXPECT_FALSE(pContainer->BeginEditItem(f.pItem, CZaraPoint(150, 125)));
         }},
        {"a press on the end of a selected connector, whose repaint closes the diagram",
         [](CGuardFixture& f) {
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             // With the connector selected beforehand the press does not change the selection, so
             // the repaint that closes the diagram comes from the press itself.
             pContainer->Select(f.pConnector);
             f.host.m_bTellOnPaint = TRUE;
             EXPECT_FALSE(pContainer->OnMouseDown(0, CZaraPoint(1, 1)));
         }},
        {"a press on the end of an unselected connector while an item is selected, whose repaint as the old "
         "selection clears closes the diagram",
         [](CGuardFixture& f) {
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             // Another item is selected, so the press has to clear that selection before it
             // selects the connector. The repaint for the clearing comes first, and the connector
             // found under the pointer is deleted by then.
             pContainer->Select(f.pItem);
             f.host.m_bTellOnPaint = TRUE;
             EXPECT_FALSE(pContainer->OnMouseDown(0, CZaraPoint(1, 1)));
         }},
        {"a connector's end dragged, whose repaint closes the diagram",
         [](CGuardFixture& f) {
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             ASSERT_TRUE(pContainer->OnMouseDown(0, CZaraPoint(1, 1)));
             f.host.m_bTellOnPaint = TRUE;
             pContainer->OnMouseMove(CZaraPoint(40, 300));
         }},
        {"two connectors' ends dragged and the pointer gone, whose first repaint closes the diagram",
         [](CGuardFixture& f) {
             CWatchedConnector* pSecond = new CWatchedConnector;
             pSecond->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(300, 300));
             pSecond->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(400, 350));
             f.pContainer->AddConnector(pSecond);
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             ASSERT_TRUE(pContainer->OnMouseDown(0, CZaraPoint(1, 1)));
             pContainer->Select(pSecond, TRUE);
             pSecond->BeginTrackPoint(pSecond->m_arPoints[0], 0);
             // The move is made while paints tell nothing, so both drags are simply in progress.
             // OnMouseLeave then has two connectors to give up, and its first repaint deletes them
             // both along with the container it is walking.
             pContainer->OnMouseMove(CZaraPoint(40, 300));
             f.host.m_bTellOnPaint = TRUE;
             pContainer->OnMouseLeave();
         }},
        {"an item's edit ended to begin another's, whose repaint closes the diagram",
         [](CGuardFixture& f) {
             // A plain item is used for the first edit, as a CFittingItem would move when its edit
             // ends and add a second notice. Only the repaint is left as the cause of the
             // deletion.
             CWatchedDelete<CZaraDiagramVisualObject>* pPlain = new CWatchedDelete<CZaraDiagramVisualObject>;
             pPlain->SetRect(CZaraRect(300, 200, 400, 250));
             pPlain->AddData(new CZaraDiagramTextDataObject(_T("plain"), CZaraColor(RGB(0, 0, 0), 1.0)));
             f.pContainer->AddItem(pPlain);
             f.pItem->AddData(new CZaraDiagramTextDataObject(_T("old"), CZaraColor(RGB(0, 0, 0), 1.0)));
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             pContainer->EnableInplaceEdit(TRUE);
             ASSERT_TRUE(pContainer->BeginEditItem(pPlain, CZaraPoint(350, 225)));
             f.host.m_bTellOnPaint = TRUE;
             // Beginning this edit ends the plain item's edit first. The diagram goes during that
             // end, so the item passed in is deleted before its own edit could start.
             EXPECT_FALSE(pContainer->BeginEditItem(f.pItem, CZaraPoint(150, 125)));
         }},
        {"the edited item removed, whose repaint as its edit ends closes the diagram",
         [](CGuardFixture& f) {
             f.pItem->AddData(new CZaraDiagramTextDataObject(_T("old"), CZaraColor(RGB(0, 0, 0), 1.0)));
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             pContainer->EnableInplaceEdit(TRUE);
             ASSERT_TRUE(pContainer->BeginEditItem(f.pItem, CZaraPoint(150, 125)));
             f.host.m_bTellOnPaint = TRUE;
             // The item is gone, yet the answer is FALSE, because the container that should have
             // removed it was deleted on the way, while it was ending the edit.
             EXPECT_FALSE(pContainer->RemoveItem(f.pItem));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        {
            // Declared before the fixture, so it is in force for everything the fixture makes and
            // ends after the fixture does.
            SealedScope sealed;
            CGuardFixture f;
            f.owner.ShowWindow(SW_SHOWNOACTIVATE);
            f.host.ShowWindow(SW_SHOWNA);
            // Armed after both windows are shown and before the row runs. Until the row sets
            // m_bTellOnPaint no painted message is sent, so the order leaves nothing to chance.
            f.DeleteContainerOn(PaintedMessage());
            c.run(f);
            EXPECT_EQ(0u, f.owner.m_nDeleteOn) << "the repaint closed the diagram";
            EXPECT_EQ(NULL, f.pContainer);
            EXPECT_FALSE(sealed.TouchedAfterDelete());
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
    }
}

// The edit control takes the focus from the diagram's window as it opens and
// tells that window when it loses the focus as it closes; the window may
// remove the item or end the edit there.
TEST(DiagramCallOutGuardTest, TheEditsFocusChangesLeaveNothingDangling)
{
    const struct {
        const char* pszCase;
        std::function<void(CGuardFixture&)> run;
    } cases[] = {
        {"an item's text edit begun in the focused diagram, whose repaint as it loses the focus removes the item",
         [](CGuardFixture& f) {
             f.pItem->m_bSealedEdit = TRUE;
             f.pItem->AddData(new CZaraDiagramTextDataObject(_T("old"), CZaraColor(RGB(0, 0, 0), 1.0)));
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             pContainer->EnableInplaceEdit(TRUE);
             f.host.SetFocus();
             ASSERT_EQ(f.host.GetSafeHwnd(), ::GetFocus());
             f.host.m_bRepaintOnKillFocus = TRUE;
             f.host.m_bTellOnPaint = TRUE;
             f.DeleteItemOn(PaintedMessage());
             // DeleteItemOn clears f.pItem in the middle of BeginEditItem, so the argument is a
             // copy taken beforehand.
             CZaraDiagramVisualObject* pItem = f.pItem;
             EXPECT_FALSE(pContainer->BeginEditItem(pItem, CZaraPoint(150, 125)));
             f.host.m_bTellOnPaint = FALSE;
             EXPECT_EQ(NULL, f.pItem);
             EXPECT_EQ(0u, f.owner.m_nDeleteOn) << "the repaint removed the item";
             // The container must not keep the removed item as the one being edited, since the
             // next press or wheel would try to end its edit.
             EXPECT_EQ(NULL, pContainer->GetEditItem());
         }},
        {"a press on the end of an unselected connector while an item is selected, whose repaint as the old "
         "selection clears removes the connector",
         [](CGuardFixture& f) {
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             pContainer->Select(f.pItem);
             f.host.m_bTellOnPaint = TRUE;
             f.owner.m_nDeleteOn = PaintedMessage();
             f.owner.m_delete = [&f]() {
                 f.pContainer->RemoveItem(f.pConnector);
                 f.pConnector = NULL;
             };
             EXPECT_FALSE(pContainer->OnMouseDown(0, CZaraPoint(1, 1)));
             f.host.m_bTellOnPaint = FALSE;
             EXPECT_EQ(NULL, f.pConnector);
             EXPECT_EQ(0u, f.owner.m_nDeleteOn) << "the repaint removed the connector";
             EXPECT_EQ(f.pItem, pContainer->FindItem(f.pItem->GetItemID()));
         }},
        {"an item's edit ended, whose window ends the edit again on hearing the edit lost the focus",
         [](CGuardFixture& f) {
             // Has to be set before EditTheItem, because the control is created there.
             f.pItem->m_bSealedEdit = TRUE;
             f.EditTheItem();
             // The control object is deleted when the edit ends, so its handle is copied now.
             // IsWindow can then show that the window itself was destroyed too.
             const HWND hEdit = f.pItem->GetInPlaceEdit()->GetSafeHwnd();
             ASSERT_EQ(hEdit, ::GetFocus());
             // The second EndEditItem arrives while the first is still closing the control. The
             // control must be destroyed only once, and the outer call must still answer TRUE.
             f.host.m_onEditKillFocus = [&f]() { f.pContainer->EndEditItem(FALSE); };
             EXPECT_TRUE(f.pContainer->EndEditItem(FALSE));
             EXPECT_LT(0, f.host.m_nEditKillFocusNotices) << "the edit told its window";
             EXPECT_EQ(NULL, f.pContainer->GetEditItem());
             EXPECT_EQ(nullptr, f.pItem->GetInPlaceEdit());
             EXPECT_FALSE(::IsWindow(hEdit));
         }},
        {"an item's edit ended, whose window removes the item on hearing the edit lost the focus",
         [](CGuardFixture& f) {
             f.pItem->m_bSealedEdit = TRUE;
             f.EditTheItem();
             const HWND hEdit = f.pItem->GetInPlaceEdit()->GetSafeHwnd();
             ASSERT_EQ(hEdit, ::GetFocus());
             f.host.m_onEditKillFocus = [&f]() {
                 f.host.m_onEditKillFocus = nullptr;
                 f.pContainer->RemoveItem(f.pItem);
                 f.pItem = NULL;
             };
             // The item disappears while its own edit is being closed, so this row checks the
             // state left behind and not the answer.
             f.pContainer->EndEditItem(FALSE);
             EXPECT_LT(0, f.host.m_nEditKillFocusNotices) << "the edit told its window";
             EXPECT_EQ(NULL, f.pItem);
             EXPECT_EQ(NULL, f.pContainer->GetEditItem());
             EXPECT_FALSE(::IsWindow(hEdit));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        {
            SealedScope sealed;
            CGuardFixture f;
            f.owner.ShowWindow(SW_SHOWNOACTIVATE);
            f.host.ShowWindow(SW_SHOWNA);
            c.run(f);
            EXPECT_FALSE(sealed.TouchedAfterDelete());
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        watched_delete::ReleaseRetired();
    }
}

// An application's item whose own handlers call out: each virtual, when a
// row sets its hook, runs the hook (which may end the edit, remove the item
// or close the diagram) and answers what the hook says.
class CCallingOutItem : public CZaraDiagramVisualObject {
public:
    // One hook is active at a time. The others fall through to the base, so a row sees the effect
    // of a single handler calling out.
    enum Hook { HookNone, HookValidate, HookEndEdit, HookCancel, HookDblClick, HookKey };
    BOOL ValidateEdit() override
    {
        return s_hook == HookValidate ? Run() : CZaraDiagramVisualObject::ValidateEdit();
    }
    // Unlike the other handlers, this one runs the base first and the hook after it. The edit is
    // already ended when the hook removes the item, and the container still has to return through
    // the deleted item's call.
    BOOL EndEdit() override
    {
        if (s_hook != HookEndEdit)
            return CZaraDiagramVisualObject::EndEdit();
        if (!CZaraDiagramVisualObject::EndEdit())
            return FALSE;
        return Run();
    }
    BOOL CancelEdit() override
    {
        // The hook replaces the base here. When it answers FALSE the base's cancel never runs, so
        // the control stays open and the item still counts itself as being edited.
        return s_hook == HookCancel ? Run() : CZaraDiagramVisualObject::CancelEdit();
    }
    BOOL OnMouseDblClick(int nButton, const CZaraPoint& pt) override
    {
        return s_hook == HookDblClick ? Run() : CZaraDiagramVisualObject::OnMouseDblClick(nButton, pt);
    }
    BOOL OnKeyboardDown(UINT nChar, UINT nRepCnt, UINT nFlags) override
    {
        return s_hook == HookKey ? Run() : CZaraDiagramVisualObject::OnKeyboardDown(nChar, nRepCnt, nFlags);
    }
    // Static, so that hook and closure outlive the item they may delete. CCallingOutConnector
    // reads the same two.
    static Hook s_hook;
    static std::function<BOOL()> s_run;

private:
    static BOOL Run()
    {
        // The hook may delete this item: nothing of it is read afterwards.
        const std::function<BOOL()> run = s_run;
        // The copy keeps the closure alive even if s_run is changed while it runs.
        return run();
    }
};
CCallingOutItem::Hook CCallingOutItem::s_hook = CCallingOutItem::HookNone;
std::function<BOOL()> CCallingOutItem::s_run;

typedef CWatchedDelete<CCallingOutItem> CWatchedCallingOutItem;

// A connector whose cancel of its edit answers what the hook says.
class CCallingOutConnector : public CZaraDiagramConnector {
public:
    // Connectors can be edited as well, and CCallingOutItem's overrides do not reach them. This
    // one follows the same hook, so a single row setting drives both classes.
    BOOL CancelEdit() override
    {
        if (CCallingOutItem::s_hook != CCallingOutItem::HookCancel)
            return CZaraDiagramConnector::CancelEdit();
        const std::function<BOOL()> run = CCallingOutItem::s_run;
        return run();
    }
};

// The fixture's diagram with one more item at (300, 200, 400, 250) whose
// handlers call out, its text being edited with a new text typed.
struct CCallingOutFixture : CGuardFixture {
    // The base fixture is complete by now, so the container already holds its item and connector.
    // In-place edit is allowed here once for all rows, but no edit is begun, because some rows
    // need the item idle.
    CCallingOutFixture()
    {
        pCalling->SetRect(CZaraRect(300, 200, 400, 250));
        pCalling->AddData(new CZaraDiagramTextDataObject(_T("old"), CZaraColor(RGB(0, 0, 0), 1.0)));
        pContainer->AddItem(pCalling);
        pContainer->EnableInplaceEdit(TRUE);
    }
    void EditIt()
    {
        ASSERT_TRUE(pContainer->BeginEditItem(pCalling, CZaraPoint(350, 225)));
        ASSERT_NE(nullptr, pCalling->GetInPlaceEdit());
        pCalling->GetInPlaceEdit()->SetWindowText(_T("a longer name"));
    }
    void RemoveIt()
    {
        // The container deletes the item, as it was added with ownership, and the cleared pointer
        // tells the row that the closure ran.
        pContainer->RemoveItem(pCalling);
        pCalling = NULL;
    }
    // Called straight from an item's handler and not from a message to the owner, so container and
    // item are deleted beneath their own running methods.
    void CloseTheDiagram()
    {
        delete pContainer;
        pContainer = NULL;
        pItem = NULL;
        pConnector = NULL;
        pCalling = NULL;
    }
    CWatchedCallingOutItem* pCalling = new CWatchedCallingOutItem;
};

TEST(DiagramCallOutGuardTest, AnItemWhoseOwnHandlerEndsItsEditOrRemovesItLeavesNothingDangling)
{
    typedef CCallingOutItem C;
    const struct {
        const char* pszCase;
        // The loop installs this hook after the fixture is built. The row must fill s_run before
        // the first call that reaches the hook, as calling an empty std::function throws.
        C::Hook hook;
        std::function<void(CCallingOutFixture&)> run;
    } cases[] = {
        {"an edit ended by a press, whose item's validation removes the item", C::HookValidate,
         [](CCallingOutFixture& f) {
             f.EditIt();
             C::s_run = [&f]() {
                 f.RemoveIt();
                 // The validation says the text is good although the item is gone. The container
                 // would go on to end the edit of a deleted item if it did not look again after
                 // the call.
                 return TRUE;
             };
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             pContainer->OnMouseDown(0, CZaraPoint(450, 350));
             EXPECT_EQ(NULL, f.pCalling);
             EXPECT_EQ(NULL, pContainer->GetEditItem());
         }},
        {"an edit ended by Enter, whose item's validation ends the edit itself", C::HookValidate,
         [](CCallingOutFixture& f) {
             f.EditIt();
             // The nested call passes FALSE to end the edit without validating it; were it
             // validated too, the hook would call itself without end. The outer call then finds
             // the edit already ended and still answers TRUE.
             C::s_run = [&f]() { return f.pContainer->EndEditItem(FALSE); };
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             EXPECT_TRUE(pContainer->EndEditItem(TRUE));
             EXPECT_EQ(NULL, pContainer->GetEditItem());
         }},
        {"an edit ended by the wheel, whose item's end of the edit removes the item", C::HookEndEdit,
         [](CCallingOutFixture& f) {
             f.EditIt();
             C::s_run = [&f]() {
                 f.RemoveIt();
                 return TRUE;
             };
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             pContainer->OnMouseWheel(CZaraPoint(450, 350), 120);
             EXPECT_EQ(NULL, f.pCalling);
             EXPECT_EQ(NULL, pContainer->GetEditItem());
         }},
        {"a double click whose item's own handler removes the item and leaves the click", C::HookDblClick,
         [](CCallingOutFixture& f) {
             C::s_run = [&f]() {
                 f.RemoveIt();
                 // FALSE asks the container to treat the click itself, which would begin an edit
                 // on the item that was just removed. The checks below want the click handled and
                 // no edit begun.
                 return FALSE;
             };
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             EXPECT_TRUE(pContainer->OnMouseDblClick(0, CZaraPoint(350, 225)));
             EXPECT_EQ(NULL, f.pCalling);
             EXPECT_EQ(NULL, pContainer->GetEditItem());
         }},
        {"Esc forwarded to an item whose owner closes the diagram for it", C::HookKey,
         [](CCallingOutFixture& f) {
             f.EditIt();
             // The container passes the key on to the item being edited. The item's handler
             // deletes both, so the container may do no more than hand back the answer.
             C::s_run = [&f]() {
                 f.CloseTheDiagram();
                 return TRUE;
             };
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             EXPECT_TRUE(pContainer->OnKeyboardDown(VK_ESCAPE, 1, 0));
             EXPECT_EQ(NULL, f.pContainer);
         }},
        {"the edited item removed, whose cancel refuses, then the wheel", C::HookCancel,
         [](CCallingOutFixture& f) {
             f.EditIt();
             // A refusal must not stop a removal. The container has to forget the edited item all
             // the same, or the wheel at the end of the row would end an edit on a deleted object.
             C::s_run = []() { return FALSE; };
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             EXPECT_TRUE(pContainer->RemoveItem(f.pCalling));
             f.pCalling = NULL;
             EXPECT_EQ(NULL, pContainer->GetEditItem());
             pContainer->OnMouseWheel(CZaraPoint(450, 350), 120);
         }},
        {"an item the application keeps, removed while edited, whose cancel refuses", C::HookCancel,
         [](CCallingOutFixture& f) {
             CWatchedCallingOutItem* pKept = new CWatchedCallingOutItem;
             pKept->SetRect(CZaraRect(300, 300, 400, 350));
             pKept->AddData(new CZaraDiagramTextDataObject(_T("kept"), CZaraColor(RGB(0, 0, 0), 1.0)));
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             // FALSE leaves the item with the application: the container neither deletes it on
             // removal nor with itself. That is why its state can still be read after RemoveItem.
             pContainer->AddItem(pKept, FALSE);
             ASSERT_TRUE(pContainer->BeginEditItem(pKept, CZaraPoint(350, 325)));
             const HWND hEdit = pKept->GetInPlaceEdit()->GetSafeHwnd();
             C::s_run = []() { return FALSE; };
             EXPECT_TRUE(pContainer->RemoveItem(pKept));
             EXPECT_EQ(NULL, pContainer->GetEditItem());
             // The cancel refused, so the control would otherwise stay open on an item that is in
             // no diagram any more. The removal has to close it by itself.
             EXPECT_EQ(nullptr, pKept->GetInPlaceEdit()) << "the edit goes with the item";
             EXPECT_FALSE(::IsWindow(hEdit));
             CCallingOutItem::s_hook = CCallingOutItem::HookNone;
             // The container never owned this item, so the row deletes it.
             delete pKept;
         }},
        {"every item removed while one is edited, whose cancel refuses, then a press", C::HookCancel,
         [](CCallingOutFixture& f) {
             f.EditIt();
             C::s_run = []() { return FALSE; };
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             pContainer->RemoveAll();
             // RemoveAll deletes the items and the connector, but the container stays and is still
             // deleted by the fixture. The pointers are cleared because they lead nowhere.
             f.pCalling = NULL;
             f.pItem = NULL;
             f.pConnector = NULL;
             EXPECT_EQ(NULL, pContainer->GetEditItem());
             pContainer->OnMouseDown(0, CZaraPoint(450, 350));
         }},
        {"every connector removed while one is edited, whose cancel refuses, then the wheel", C::HookCancel,
         [](CCallingOutFixture& f) {
             CWatchedDelete<CCallingOutConnector>* pEdited = new CWatchedDelete<CCallingOutConnector>;
             pEdited->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(300, 300));
             pEdited->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(400, 350));
             pEdited->AddData(new CZaraDiagramTextDataObject(_T("link"), CZaraColor(RGB(0, 0, 0), 1.0)));
             CZaraDiagramVisualContainer* pContainer = f.pContainer;
             pContainer->AddConnector(pEdited);
             // (350, 325) is the middle of the line from (300, 300) to (400, 350), so the point
             // lies on the connector being edited.
             ASSERT_TRUE(pContainer->BeginEditItem(pEdited, CZaraPoint(350, 325)));
             C::s_run = []() { return FALSE; };
             pContainer->RemoveAllConnectors(FALSE);
             // The fixture's own connector goes along with the edited one. The two items stay, so
             // their pointers are kept.
             f.pConnector = NULL;
             EXPECT_EQ(NULL, pContainer->GetEditItem());
             pContainer->OnMouseWheel(CZaraPoint(450, 350), 120);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        {
            SealedScope sealed;
            // Clears both statics when the row is over. s_run refers to the fixture and its
            // locals, so it must not be left for the next row.
            const ScopedRestore forget([] {
                CCallingOutItem::s_hook = CCallingOutItem::HookNone;
                CCallingOutItem::s_run = nullptr;
            });
            CCallingOutFixture f;
            CCallingOutItem::s_hook = c.hook;
            c.run(f);
            // Switched off before the fixture is destroyed. A row may leave an edit open, and
            // closing it with the container must use the base handlers and not the row's closure.
            CCallingOutItem::s_hook = CCallingOutItem::HookNone;
            EXPECT_FALSE(sealed.TouchedAfterDelete());
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        watched_delete::ReleaseRetired();
    }
}

// A connector that says when it is deleted.
class CToldConnector : public CWatchedDelete<CZaraDiagramElbowConnector> {
public:
    explicit CToldConnector(BOOL* pbDeleted) : m_pbDeleted(pbDeleted) {}
    // A row learns of the deletion from the flag and never has to read the connector itself.
    ~CToldConnector() override { *m_pbDeleted = TRUE; }

private:
    BOOL* m_pbDeleted;
};

// A diagram's load adds the objects made from the stored records: items
// first, then connectors. Each add tells the owner a connector moved, and the
// owner may remove what was added or close the diagram there.
TEST(DiagramCallOutGuardTest, TheLoadReadsNothingTheOwnerRemovedAndLeaksNothingItDidNotAdd)
{
    // The load is reached through this table of functions, so the test adds objects by the same
    // entry the load uses.
    const zara::visualinfo::DiagramKinds* pKinds = zara::visualinfo::GetDiagramKinds();
    ASSERT_NE(nullptr, pKinds);
    const struct {
        const char* pszCase;
        BOOL bCloseDiagram;
    } cases[] = {
        {"an elbow connector the owner removes as it hears it moved", FALSE},
        {"the diagram closed by its owner as it hears the last connector moved", TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        {
            CGuardFixture f;
            CWatchedItem* pNewItem = new CWatchedItem;
            pNewItem->SetRect(CZaraRect(300, 200, 400, 250));
            BOOL bFirstDeleted = FALSE;
            BOOL bLastDeleted = FALSE;
            CToldConnector* pFirst = new CToldConnector(&bFirstDeleted);
            pFirst->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(300, 300));
            pFirst->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(400, 350));
            CToldConnector* pLast = new CToldConnector(&bLastDeleted);
            pLast->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(10, 300));
            pLast->m_arPoints.Add(CZaraDiagramAnchorPoint::FromPoint(60, 350));
            // Connectors are added last to first: the last one's notice
            // comes before the first one is in.
            f.owner.m_nDeleteOn = ZARA_DIAGRAM_POS_SIZE_CHANGED;
            if (c.bCloseDiagram) {
                f.owner.m_delete = [&f, pLast]() {
                    // The awaited message also comes for other objects before pLast is in. The
                    // closure then arms the owner again and waits; this works because the owner
                    // clears m_nDeleteOn before it runs m_delete.
                    if (f.pContainer->IndexOf(pLast) < 0) {
                        f.owner.m_nDeleteOn = ZARA_DIAGRAM_POS_SIZE_CHANGED;
                        return;
                    }
                    // At this moment pLast is in the container and pFirst is not. Deleting the
                    // container takes pLast with it, while pFirst belongs to nobody but the load,
                    // which must delete it.
                    delete f.pContainer;
                    f.pContainer = NULL;
                    f.pItem = NULL;
                    f.pConnector = NULL;
                };
            } else {
                f.owner.m_delete = [&f, pLast]() {
                    if (f.pContainer->IndexOf(pLast) < 0) {
                        f.owner.m_nDeleteOn = ZARA_DIAGRAM_POS_SIZE_CHANGED;
                        return;
                    }
                    // Only the connector just added goes. The load must not read it again, and
                    // must still add pFirst.
                    f.pContainer->RemoveItem(pLast);
                };
            }
            CZaraBaseVisualObject* objects[] = {pNewItem, pFirst, pLast};
            // The call takes over all three objects: each ends up in the container or is deleted.
            // The last argument is the length of the array.
            pKinds->pfnAddObjects(*f.pContainer, objects, 3);
            EXPECT_EQ(0u, f.owner.m_nDeleteOn) << "the owner heard the connector moved";
            EXPECT_TRUE(bLastDeleted);
            if (c.bCloseDiagram) {
                EXPECT_EQ(NULL, f.pContainer);
                EXPECT_TRUE(bFirstDeleted) << "the connector never added is not left to leak";
            } else {
                // Not deleted and found in the container below: one removed connector must not
                // make the load give up the rest.
                EXPECT_FALSE(bFirstDeleted);
                EXPECT_LE(0, f.pContainer->IndexOf(pNewItem));
                EXPECT_LE(0, f.pContainer->IndexOf(pFirst));
                // pLast is deleted by now and serves here merely as an address to look for.
                EXPECT_GT(0, f.pContainer->IndexOf(pLast)) << "the removed connector is not in";
            }
        }
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        watched_delete::ReleaseRetired();
    }
}

}  // namespace diagram_call_out_guard_test_unit
