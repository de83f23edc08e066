// Controls that send a command or notice to their parent and whose parent's
// handler destroys and deletes the control, as a dialog that closes on the
// click does: one row for each guarded entry point. The control must read
// nothing of itself after the call; its freed memory is kept scrubbed, with
// its window handle naming a witness window, so that a read of it shows as
// a message to the witness or a fault, and a write as a changed byte.

#include <gtest/gtest.h>

#include "CZaraButton.h"
#include "CZaraCalculator.h"
#include "CZaraCalendar.h"
#include "CZaraCheckListBox.h"
#include "CZaraColorBar.h"
#include "CZaraColorPickerCtrl.h"
#include "CZaraComboBox.h"
#include "CZaraDateTimeCtrl.h"
#include "CZaraEdit.h"
#include "CZaraEditDropDownList.h"
#include "CZaraEditListBox.h"
#include "CZaraInternalScrollBarWrapper.h"
#include "CZaraListBox.h"
#include "CZaraMaskEdit.h"
#include "CZaraMenuButton.h"
#include "CZaraMonthPickerWnd.h"
#include "CZaraPopupMenuBar.h"
#include "CZaraToolbarMenuButton.h"
#include "CZaraScrollBar.h"
#include "CZaraScrollBarImpl.h"
#include "CZaraToolTipCtrl.h"
#include "CZaraURLLinkButton.h"
#include "ControlsTestHost.h"
#include "HeapCheck.h"
#include "ScopedRestore.h"
#include "ScrollBarTestSupport.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace controls_call_out_guard_more_test {

// A window that counts what reaches it.
class WitnessWnd : public CWnd {
public:
    // Counts whatever arrives, the messages of its own creation and showing included, so a row
    // sets it back to 0 after pumping and just before it runs the entry point.
    int nMessages = 0;
    // The last message counted. It goes into the text of a failed expectation, where it tells
    // which call was made through the freed handle.
    UINT nLast = 0;

protected:
    // Counts at the window procedure, ahead of MFC's message maps, so that sent and dispatched
    // messages show alike, whether or not anything handles them.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        ++nMessages;
        nLast = message;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Freed controls: scrubbed, their handle turned to the witness, and kept
// until the test ends so that nothing else takes their place; a write into
// one shows as a changed byte.
struct Quarantine {
    struct Block {
        // The start of the whole block as operator new gave it out, which is what Release has to
        // hand back.
        void* p;
        std::size_t n;
        // The byte offset of m_hWnd from p. It differs from control to control, so it is kept with
        // the block for Untouched to leave those bytes out.
        std::ptrdiff_t nHandle;
    };
    // The handle that is written into each freed control. It must be set before a control is
    // deleted, as operator delete copies it at that moment; SetUp sets it ahead of the rows and
    // TearDown clears it once the windows are gone.
    static HWND& Witness()
    {
        static HWND s_hwnd = nullptr;
        return s_hwnd;
    }
    static std::vector<Block>& Blocks()
    {
        static std::vector<Block> s_blocks;
        return s_blocks;
    }
    // Whether every freed block is as it was left.
    static bool Untouched()
    {
        for (const Block& block : Blocks()) {
            const auto* pBytes = static_cast<const unsigned char*>(block.p);
            for (std::size_t i = 0; i < block.n; ++i) {
                // The handle's bytes hold the witness and not the scrub pattern, so they are left
                // out. With nHandle 32 and a handle of 8 bytes, for example, bytes 32 to 39 are
                // skipped and all the others must still be 0xDD.
                const bool bHandle = (std::ptrdiff_t)i >= block.nHandle &&
                                     (std::ptrdiff_t)i < block.nHandle + (std::ptrdiff_t)sizeof(HWND);
                if (!bHandle && pBytes[i] != 0xDD)
                    return false;
            }
        }
        return true;
    }
    // Gives the blocks back as raw memory: the destructors ran when the controls were deleted, and
    // the global delete matches the global new in Scrubbed. It has to come after the last check of
    // Untouched, which reads the blocks.
    static void Release()
    {
        for (const Block& block : Blocks())
            ::operator delete(block.p);
        Blocks().clear();
    }
};

// Puts its own allocation under a control class. MFC's CObject has a virtual destructor, so a
// delete through a plain CWnd pointer, as the host does it, still ends in the operator delete
// below, with the size of the most derived class. The inherited constructors let a control that
// takes arguments, such as the calculator, be made as usual.
template <class TBase>
class Scrubbed : public TBase {
public:
    using TBase::TBase;
    // Hides the allocator of CObject, so that the block comes from the global heap and Release can
    // return it there.
    static void* operator new(std::size_t n) { return ::operator new(n); }
    // Runs after the destructors and keeps the memory instead of freeing it. A control's code that
    // is still on the stack then finds defined bytes: a pointer read from them is 0xDDDD and so
    // on, which faults when followed, and the window handle leads to the witness.
    static void operator delete(void* p, std::size_t n)
    {
        // The casts step down to the CWnd part, which need not lie at the start of the object in a
        // class with several bases. They and the subtraction only work out an address; the
        // destroyed object's contents are not read.
        auto* pWnd = static_cast<CWnd*>(static_cast<TBase*>(static_cast<Scrubbed*>(p)));
        const std::ptrdiff_t nHandle = reinterpret_cast<char*>(&pWnd->m_hWnd) - static_cast<char*>(p);
        // The scrub comes first and the handle is written over it. The other way round the pattern
        // would wipe out the witness handle.
        std::memset(p, 0xDD, n);
        *reinterpret_cast<HWND*>(static_cast<char*>(p) + nHandle) = Quarantine::Witness();
        // The block stays allocated until Release. Were it freed here, a later allocation could
        // take its place, and a late write would land in another object unseen.
        Quarantine::Blocks().push_back({p, n, nHandle});
    }
};

class DoomedButton : public Scrubbed<CZaraButton> {
public:
    void ClickOnPress() { m_bClickOnPress = TRUE; }
    // Puts the button in the state of being held down without sending it a press, so that the
    // timer row starts from the repeat step alone and no click has been told before it.
    void HoldPressed() { m_bPressed = m_bHot = TRUE; }
};

// An edit list whose application hooks tell the parent, as a dialog's list
// that closes the dialog on a renamed or removed entry does.
class TellingEditList : public Scrubbed<CZaraEditListBox> {
public:
    // These codes travel in the high word of WM_COMMAND's wParam, so they must fit in 16 bits and
    // differ from the real codes the rows use, such as EN_CHANGE at 0x0300. Two of the values
    // occur again below as FillList and StatusText; the host matches those against other messages
    // than WM_COMMAND.
    static const UINT Renamed = 0x7001;
    static const UINT Removing = 0x7002;
    static const UINT Added = 0x7003;
    static const UINT Moved = 0x7004;
    void OnAfterRenameItem(int) override { Tell(Renamed); }
    void OnAfterAddItem(int) override { Tell(Added); }
    void OnAfterMoveItemUp(int) override { Tell(Moved); }
    void OnAfterMoveItemDown(int) override { Tell(Moved); }
    // The list is already deleted when this returns, as Tell has run the host's handler to its
    // end. The answer is therefore a constant and takes nothing from the object.
    BOOL OnBeforeRemoveItem(int) override
    {
        Tell(Removing);
        return TRUE;
    }

private:
    void Tell(UINT nCode)
    {
        // The handle is taken into a local first, since SendMessage returns after the host has
        // deleted this object. The host compares lParam with the victim's window and the high word
        // with its code; it does not look at the control ID. Nothing may be added after the send
        // that uses a member.
        const HWND hwnd = GetSafeHwnd();
        ::SendMessage(::GetParent(hwnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd), nCode), (LPARAM)hwnd);
    }
};

// A menu button with a popup dialog whose application hook, told the
// popup is about to show, tells the parent, as a dialog's button that
// closes the dialog on it does.
class TellingMenuButton : public Scrubbed<CZaraMenuButton> {
public:
    static const UINT BeforePopup = 0x7007;
    void OnBeforeShowPopupDialog(CWnd*) override
    {
        // Kept in a local for the same reason as in TellingEditList::Tell: the button is gone when
        // the send returns, and the caller of this hook is the code under test.
        const HWND hwnd = GetSafeHwnd();
        ::SendMessage(::GetParent(hwnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hwnd), BeforePopup), (LPARAM)hwnd);
    }
};

// The popup of a menu button's dialog, without a dialog in it.
CZaraPopupMenu* MakeBarePopup(CZaraMenuButton*, CRuntimeClass*, UINT, CWnd*& pDlg)
{
    // The caller gets a popup but no dialog, so the row needs no dialog template and can pass 0 as
    // its resource ID.
    pDlg = nullptr;
    return new CZaraPopupMenu;
}

// The code that stands for a tooltip's image size asked of its owner.
const UINT TipImageSize = 0x7006;
// The code that stands for an item height asked of the owner.
const UINT MeasureItems = 0x7005;

// An owner-drawn combo box whose items the owner measures: it hands the
// measuring on to its parent.
class OwnerMeasuredCombo : public Scrubbed<CZaraComboBox> {
protected:
    // Passes the request up with wParam unchanged, because the host recognises it by comparing
    // wParam with the combo's control ID. The host's answer is returned straight away: by then
    // this object may be deleted, and going on to the base class would read it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MEASUREITEM)
            return ::SendMessage(::GetParent(GetSafeHwnd()), message, wParam, lParam);
        return Scrubbed<CZaraComboBox>::WindowProc(message, wParam, lParam);
    }
};

// The code that stands for the edit's request for suggestions.
const UINT FillList = 0x7003;
// The code that stands for a status text asked of the owner.
const UINT StatusText = 0x7004;

// The codes that stand for a scroll bar's requests: this plus the request.
const UINT ScrollRequest = 0x7100;

// The code that stands for a calendar's notice of a changed selection.
const UINT CalendarSelChanged = 0x7008;
// The code that stands for the shell's wait while it opens a link's
// target: the messages it lets through reach the host, which deletes the link.
const UINT ShellOpening = 0x7009;

// The host whose shell is asked to open a link's target.
HWND& ShellHost()
{
    // A free function of the shell's signature has no way to be handed the fixture, so the host's
    // handle is kept here. SetUp fills it in and TearDown clears it.
    static HWND s_hwnd = nullptr;
    return s_hwnd;
}

// Stands in for ShellExecute and opens nothing. The message is sent, not posted, so the host has
// deleted the link before this returns, just as if the shell had let a message through while it
// waited. It carries no sender, as lParam is 0, and the host has a branch of its own for it.
HINSTANCE WINAPI ShellTellingHost(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT)
{
    ::SendMessage(ShellHost(), WM_COMMAND, MAKEWPARAM(0, ShellOpening), 0);
    // ShellExecute reports success by a value above 32, so 42 makes the link go on as it does
    // after an opened target.
    return (HINSTANCE)42;
}

// A colour bar of six cells, the first highlighted.
class DoomedColorBar : public Scrubbed<CZaraColorBar> {
public:
    DoomedColorBar() : Scrubbed<CZaraColorBar>(Colors(), (COLORREF)-1, L"Automatic", L"More Colors...", nullptr,
                                               Documents(), 3, 0, 0, RGB(0, 0, 0), 0) {}

private:
    // A function's static instead of a member, because the base class constructor is given the
    // array before any member of this class exists. The six colours are added on the first call;
    // later bars find the array filled and add none.
    static CArray<COLORREF, COLORREF>& Colors()
    {
        static CArray<COLORREF, COLORREF> colors;
        if (colors.IsEmpty())
            for (COLORREF c : {RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0),
                               RGB(255, 255, 255)})
                colors.Add(c);
        return colors;
    }
    static CList<COLORREF, COLORREF>& Documents()
    {
        static CList<COLORREF, COLORREF> colors;
        return colors;
    }
};

// A parent whose handler of one notification from the victim destroys and
// deletes it.
class DeletingHost : public CWnd {
public:
    // The control to delete; null disarms the host. It is null while a row makes its control, so
    // the notices sent during creation and set-up delete nothing, and the test sets it just before
    // the run.
    CWnd* pVictim = nullptr;
    // What the handler waits for. For WM_COMMAND it is compared with the notification code itself;
    // for the other messages it is one of the made-up codes above, which selects the message to
    // act on.
    UINT nCode = 0;
    // Expected to be exactly 1 after a row: 0 means that the entry point told the parent nothing
    // that matched.
    int nDeleted = 0;
    HWND hwndTeller = nullptr;  // another window whose notice deletes the victim

    // Deletes the victim inside the handler, so that the control's own code is still further up
    // the stack when its memory is scrubbed. It returns TRUE without calling the base class, which
    // would try to reflect the notice to the control that sent it, and that control may be gone.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (pVictim != nullptr && nCode == ShellOpening && HIWORD(wParam) == ShellOpening) {
            DeleteVictim();
            return TRUE;
        }
        const HWND hwndFrom = (HWND)lParam;
        // The test of hwndFrom against null matters when no teller is set: a command without a
        // control has lParam 0, which would otherwise equal a null hwndTeller and count as the
        // teller's notice.
        if (pVictim != nullptr && (hwndFrom == pVictim->GetSafeHwnd() || (hwndFrom != nullptr && hwndFrom == hwndTeller)) &&
            HIWORD(wParam) == nCode) {
            DeleteVictim();
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
    // A row fills this while it sets up its edit and clears it again, so that a later request from
    // the edit gets an empty answer and does not open a new list.
    std::vector<CString> suggestions;  // offered to an edit that asks

    // Handles the requests that do not come as WM_COMMAND. Each branch that deletes needs an armed
    // victim and the matching code, and returns at once with a fixed answer. Where the message
    // tells which control sent it, that is compared as well; the tooltip's and the status text's
    // branches take the first request that comes.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The sender is known by its control ID in wParam, since lParam carries the string list to
        // fill. This branch has to stand before the general one for the same message below, which
        // would answer the request and leave the edit alive.
        if (message == ZARA_EDIT_ON_FILL_AUTOCOMPLETE_LIST && pVictim != nullptr && nCode == FillList &&
            (int)wParam == pVictim->GetDlgCtrlID()) {
            DeleteVictim();
            return 0;
        }
        if (message == ZARA_GET_TOOLTIP_IMAGE_SIZE && pVictim != nullptr && nCode == TipImageSize) {
            DeleteVictim();
            return 0;
        }
        // During the creation of an owner-drawn combo box Windows already sends this to the
        // parent. The victim is still null then, so that request passes by and the later one,
        // handed on by OwnerMeasuredCombo, deletes the control.
        if (message == WM_MEASUREITEM && pVictim != nullptr && nCode == MeasureItems &&
            (int)wParam == pVictim->GetDlgCtrlID()) {
            DeleteVictim();
            return TRUE;
        }
        if (message == ZARA_CALENDAR_ON_SELCHANGED && pVictim != nullptr && nCode == CalendarSelChanged &&
            (HWND)lParam == pVictim->GetSafeHwnd()) {
            DeleteVictim();
            return 0;
        }
        // The low word of wParam is the request and the high word a position, so only the low word
        // is added. SB_LINEDOWN is 1 and gives 0x7101, SB_THUMBPOSITION is 4 and gives 0x7104,
        // SB_THUMBTRACK is 5 and gives 0x7105; a row that waits for one of them is not ended by
        // another.
        if ((message == WM_VSCROLL || message == WM_HSCROLL) && pVictim != nullptr &&
            nCode == ScrollRequest + LOWORD(wParam) && (HWND)lParam == pVictim->GetSafeHwnd()) {
            DeleteVictim();
            return 0;
        }
        if (message == WM_SETMESSAGESTRING && pVictim != nullptr && nCode == StatusText) {
            DeleteVictim();
            return 0;
        }
        // Reached when the request is not the one that deletes: the suggestions are added to the
        // list the edit passed in lParam, from which it fills its drop-down. With no suggestions
        // set the list stays as it came.
        if (message == ZARA_EDIT_ON_FILL_AUTOCOMPLETE_LIST) {
            for (const CString& str : suggestions)
                reinterpret_cast<CStringList*>(lParam)->AddTail(str);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    // Destroys the window while the C++ object is whole, then deletes the object, which scrubs it.
    // All of this happens before the control's own call to its parent returns.
    void DeleteVictim()
    {
        CWnd* pDoomed = pVictim;
        // Cleared first, because DestroyWindow can send further notices to this host, for example
        // when the control loses the focus. With the victim still set, such a notice would enter
        // here again and delete the control twice.
        pVictim = nullptr;
        pDoomed->DestroyWindow();
        delete pDoomed;
        // A repaint asked through the freed handle now reaches the witness.
        ::InvalidateRect(Quarantine::Witness(), nullptr, FALSE);
        ++nDeleted;
    }
};

// An edit's suggestion list whose freed memory is kept scrubbed.
CZaraEditDropDownList* MakeScrubbedList(CZaraEdit* pEdit)
{
    // Set in place of the edit's own maker of lists, so that a suggestion list freed along with
    // its edit, or before it, is watched by the same quarantine as the edit.
    return new Scrubbed<CZaraEditDropDownList>(pEdit);
}

// Answers the tracking of a menu at once, with the ID of the item that SetUp appends. No menu
// opens, so the test does not wait in a modal loop for somebody to choose.
UINT TrackAnswer42(HMENU, int, int, CWnd*)
{
    return 42;
}

// Holds the windows that all the rows share. The rows run within a single test, so SetUp and
// TearDown frame the whole table and not one row: whatever a row changes here stays for the next
// unless the row or the loop puts it back.
class ControlsCallOutGuardMoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"deleting host", WS_POPUP | WS_VISIBLE, 20, 20, 400,
                                  300, nullptr, nullptr));
        ASSERT_TRUE(witness.CreateEx(0, AfxRegisterWndClass(0), L"witness", WS_POPUP, 0, 0, 10, 10, nullptr,
                                     nullptr));
        // Shown, so that a repaint asked of it reaches it; never active, so
        // that the host's activation does not.
        witness.ShowWindow(SW_SHOWNOACTIVATE);
        // Makes the host active so that the rows can move the focus between it and its children;
        // several of them depend on a notice of a focus that is gained or lost.
        host.SetActiveWindow();
        // Has to stand before the first control is made, since a control deleted while this is
        // null would carry a null handle and its late calls would reach no window.
        Quarantine::Witness() = witness.GetSafeHwnd();
        ShellHost() = host.GetSafeHwnd();
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 42, L"Answer");
    }
    void TearDown() override
    {
        // Still set when a row's entry point did not bring about the deletion. The control is then
        // destroyed and deleted here, while the host and the witness handle it needs are still
        // there.
        if (host.pVictim != nullptr) {
            host.pVictim->DestroyWindow();
            delete host.pVictim;
        }
        menu.DestroyMenu();
        // A member of the fixture, so just its window is destroyed here and not the object. It
        // exists only if the calculator's row has run.
        if (tellerEdit.GetSafeHwnd() != nullptr)
            tellerEdit.DestroyWindow();
        ShellHost() = nullptr;
        scrollLook.reset();
        witness.DestroyWindow();
        host.DestroyWindow();
        // Cleared after the host and its children are gone and before the blocks are released, so
        // that the handle outlasts every deletion made above.
        Quarantine::Witness() = nullptr;
        Quarantine::Release();
        CWnd::DeleteTempMap();
    }

public:
    // Public, because the rows' functions reach these members through a reference to the fixture
    // class, and the test's own class, which is derived from it, has no access to protected
    // members by that way.
    DeletingHost host;
    WitnessWnd witness;
    CMenu menu;
    CZaraEdit tellerEdit;  // an edit beside the victim, whose change the host hears
    // Empty until the last row makes it. It is a pointer so that the look can begin in the middle
    // of the test and be ended in TearDown, ahead of the windows.
    std::unique_ptr<ScrollBarsLookScope> scrollLook;  // a look that draws the windows' own bars
};

// The size of a scroll bar's arrow.
const int ArrowSize = ::GetSystemMetrics(SM_CYVSCROLL);

// A vertical scroll bar drawn by the library: two arrows, a channel of 100
// pixels, a range of 0-99 in pages of 10, the pointer over a point of it.
CZaraScrollBar* MakeScrollBar(CWnd* pParent, CPoint ptHot)
{
    // The bar is two arrows and 100 pixels high: with arrows of 17 pixels it is 134, the channel
    // running from 17 to 117. The range of 0 to 99 with a page of 10 leaves positions 0 to 90, and
    // it starts at 0, so both the down arrow and a drag downwards have room to move it.
    auto* pBar = new Scrubbed<CZaraScrollBar>;
    if (!pBar->Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(10, 10, 10 + ArrowSize, 10 + 2 * ArrowSize + 100),
                      pParent, 88)) {
        delete pBar;
        return nullptr;
    }
    pBar->SetVisualStyle(CZaraScrollBar::ScrollBarStyleCustom, FALSE);
    SCROLLINFO info = {sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
    pBar->SetScrollInfo(&info, FALSE);
    // Tells the bar where the pointer is before any press, so that the part under it is already
    // the hot one when the row sends the button message.
    pBar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptHot.x, ptHot.y));
    return pBar;
}

// The middle of the bar's second arrow, and a point on its thumb.
CPoint SecondArrowPoint()
{
    // Half an arrow up from the lower end. With arrows of 17 pixels the bar is 134 high and this
    // is the point (8, 126), within the second arrow's 117 to 133.
    return CPoint(ArrowSize / 2, 2 * ArrowSize + 100 - ArrowSize / 2);
}
CPoint ThumbPoint()
{
    // At position 0 the thumb starts right below the first arrow, and this point is 5 pixels into
    // it. The rows drag 45 pixels down from here, to 50 pixels into the channel of 100, so the
    // drag ends well inside the bar.
    return CPoint(ArrowSize / 2, ArrowSize + 5);
}

// A window whose own scroll bars the library draws and whose scroll
// requests its parent handles, as a view in a pane that closes on them.
class ForwardingScrolled : public Scrubbed<TZaraInternalScrollBarWrapperWnd<CWnd>> {
public:
    // A window's own bar sends its request to the window itself with lParam 0. It is handed on
    // with this window's handle as lParam, by which the host recognises its victim. The result is
    // returned directly, as the object may be deleted by then.
    LRESULT CallBaseWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_VSCROLL && lParam == 0)
            return ::SendMessage(::GetParent(GetSafeHwnd()), message, wParam, (LPARAM)GetSafeHwnd());
        return Scrubbed<TZaraInternalScrollBarWrapperWnd<CWnd>>::CallBaseWindowProc(message, wParam, lParam);
    }
};

// A screen point on the window's vertical strip, y pixels into its client area.
CPoint StripPoint(CWnd* pWnd, int y)
{
    // The vertical bar lies just outside the client area, on its right, so half a bar's width past
    // the client's right edge is its middle. The result is in screen coordinates, which the WM_NC
    // mouse messages and the pointer function both use.
    CRect rectClient;
    pWnd->GetClientRect(rectClient);
    CPoint pt(rectClient.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2, y);
    pWnd->ClientToScreen(&pt);
    return pt;
}

// Where the scroll bars' engines find the pointer.
POINT s_ptPointer;
// Replaces GetCursorPos for the scroll bars' engines, so that a timer tick finds the pointer where
// the row has put it and not where the real mouse is.
BOOL WINAPI PointerAt(LPPOINT pt)
{
    *pt = s_ptPointer;
    return TRUE;
}

// One minute, in milliseconds: far longer than the test needs, so a timer based on it does not
// fire by itself and the ticks come just from the rows.
UINT WINAPI LongDoubleClick()
{
    return 60000;
}

// A calendar of May 2026, the 13th selected, its day cells laid out.
CZaraCalendar* MakeCalendar(CWnd* pParent, BOOL bMultiple)
{
    // Created at a token size and enlarged afterwards, since the size of a month is asked of the
    // finished window. The date is set last, on the final layout, so that the day cells and arrows
    // the rows aim at lie where they will be pressed.
    auto* pCalendar = new Scrubbed<CZaraCalendar>;
    pCalendar->SetFirstDayOfWeek(1);
    if (!pCalendar->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pParent, 83)) {
        delete pCalendar;
        return nullptr;
    }
    pCalendar->SetWindowPos(nullptr, 0, 0, pCalendar->GetMonthSize().cx + 4, pCalendar->GetMonthSize().cy + 4,
                            SWP_NOZORDER | SWP_NOACTIVATE);
    if (bMultiple)
        pCalendar->SetMultipleSelection(TRUE);
    pCalendar->SetDate(COleDateTime(2026, 5, 13, 0, 0, 0));
    return pCalendar;
}

// A calendar of one month, single selection, the day selected and shown:
// a scroll to the next month carries the selection along and tells the owner.
CZaraCalendar* MakeCalendarOn(CWnd* pParent, const COleDateTime& date)
{
    // The second SetDate replaces the 13 May chosen by MakeCalendar. The host is not armed yet, so
    // a notice of this change deletes nothing. The rows use a 31st: February 2026 has 28 days, so
    // going on from 31 January cannot keep the same day.
    CZaraCalendar* pCalendar = MakeCalendar(pParent, FALSE);
    if (pCalendar != nullptr)
        pCalendar->SetDate(date);
    return pCalendar;
}

// The centre of the calendar's next-month arrow, in its client area.
CPoint NextArrowPoint(CWnd* pWnd)
{
    // Takes the last column's month, whose header holds the arrow at its right end, and goes half
    // a cell in from the right and down from the top.
    auto* pCalendar = static_cast<CZaraCalendar*>(pWnd);
    CRect rect;
    pCalendar->GetMonthRect(pCalendar->GetColumns() - 1, rect);
    const CSize cell = pCalendar->GetCellSize();
    return CPoint(rect.right - cell.cx / 2, rect.top + cell.cy / 2);
}

// A point on a grey day of the month after the first shown one.
CPoint NextMonthGreyDayPoint(CWnd* pWnd)
{
    // Searches point by point through the control's own hit test instead of working out the
    // layout. It goes from the bottom up because the next month's days follow the last day of the
    // shown one. A point of (-1, -1) means none was found, and the caller has to check for it.
    auto* pCalendar = static_cast<CZaraCalendar*>(pWnd);
    CRect rect;
    pCalendar->GetMonthRect(0, rect);
    for (int y = rect.bottom - 1; y >= rect.top; --y)
        for (int x = rect.left; x < rect.right; ++x) {
            int nAdjacent = 0;
            if ((DATE)pCalendar->HitTestDate(CPoint(x, y), nAdjacent) != 0.0 && nAdjacent == 1)
                return CPoint(x, y);
        }
    return CPoint(-1, -1);
}

// Presses (and, with bRelease, releases) the calendar's 14 May 2026.
void PressDay(CWnd* pWnd, BOOL bRelease)
{
    // Picks the day after the 13th that MakeCalendar selects, so the press changes the selection
    // and there is something to tell. It works only on a calendar that shows May 2026.
    CRect rect;
    ASSERT_TRUE(static_cast<CZaraCalendar*>(pWnd)->GetDayRect(2026, 5, 14, rect));
    const LPARAM lParam = MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y);
    // Read before the press, since the calendar may be deleted by the time the release is sent. A
    // release sent to a window that no longer exists simply fails.
    const HWND hwnd = pWnd->GetSafeHwnd();
    ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    if (bRelease)
        ::SendMessage(hwnd, WM_LBUTTONUP, 0, lParam);
}

// Presses (and, with bRelease, releases) a list's item, on its check box
// with bCheckBox.
void PressItem(CWnd* pWnd, int nItem, BOOL bCheckBox, BOOL bRelease)
{
    // Finds its point with the list's own geometry before it sends anything, and uses just the
    // saved handle from then on, because the press itself may delete the list.
    auto* pList = static_cast<CZaraListBox*>(pWnd);
    CRect rect;
    pList->GetItemRect(nItem, rect);
    CPoint pt = rect.CenterPoint();
    if (bCheckBox) {
        // Moves along the middle of the item from left to right until the hit test reports both
        // this item and its check box. If no pixel does, pt.x ends at the right edge and the
        // assertion below fails instead of pressing the text.
        for (pt.x = rect.left; pt.x < rect.right; ++pt.x) {
            BOOL bCheck = FALSE;
            if (pList->HitTest(pt, nullptr, &bCheck) == nItem && bCheck)
                break;
        }
        ASSERT_LT(pt.x, rect.right) << "the item has a check box";
    }
    const HWND hwnd = pWnd->GetSafeHwnd();
    ::SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    if (bRelease)
        ::SendMessage(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
}

// A list box of three items, telling its parent; the first selected.
CZaraListBox* MakeListBox(CWnd* pParent)
{
    // LBS_NOTIFY is what makes a list box send its selection notices to the parent; without it the
    // host would hear nothing.
    auto* pList = new Scrubbed<CZaraListBox>;
    if (!pList->Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_HASSTRINGS, CRect(0, 0, 200, 200), pParent, 84)) {
        delete pList;
        return nullptr;
    }
    for (LPCWSTR lpsz : {L"Zero", L"One", L"Two"})
        pList->AddString(lpsz);
    // Sets the starting point for the rows: Down then goes from item 0 to item 1, and a press on
    // item 2 is a change as well. Setting the selection by message sends no LBN_SELCHANGE.
    pList->SetCurSel(0);
    return pList;
}

// A date-time control with its check box, its day part selected by a click.
CZaraDateTimeCtrl* MakeDateTime(CWnd* pParent, int nPart)
{
    auto* pCtrl = new Scrubbed<CZaraDateTimeCtrl>;
    pCtrl->m_monthFormat = 2;
    if (!pCtrl->Create(L"", WS_CHILD | WS_VISIBLE | BS_NOTIFY, CRect(10, 10, 300, 40), pParent, 76)) {
        delete pCtrl;
        return nullptr;
    }
    pCtrl->SetState(0xDF, 0x1BF);
    pCtrl->SetDate(COleDateTime(2026, 3, 5, 14, 7, 0));
    // Selects the part the way a user does, with a press and a release at its centre. It happens
    // before the host is armed, so a notice caused by it leaves the control alive.
    for (int i = 0; i < pCtrl->GetPartCount(); i++)
        if (pCtrl->GetPartType(i) == nPart) {
            const CPoint pt = pCtrl->GetPartRect(i).CenterPoint();
            pCtrl->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
            pCtrl->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        }
    return pCtrl;
}

// The centre of the date-time control's part of a type.
CPoint PartCentre(CZaraDateTimeCtrl* pCtrl, int nPart)
{
    for (int i = 0; i < pCtrl->GetPartCount(); i++)
        if (pCtrl->GetPartType(i) == nPart)
            return pCtrl->GetPartRect(i).CenterPoint();
    return CPoint(-1, -1);
}

// An edit list of two entries, the first selected.
TellingEditList* MakeEditList(CWnd* pParent)
{
    auto* pList = new TellingEditList;
    // The buttons are tried only once the window exists. If either step fails the list is deleted
    // here, and the null result fails the row at its first assertion.
    if (!pList->Create(L"&Tools", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 190), pParent, 78) ||
        !pList->SetStandardButtons()) {
        delete pList;
        return nullptr;
    }
    pList->AddItem(L"a", 1);
    pList->AddItem(L"b", 2);
    // With the first of two entries selected there is one below it to change places with, which
    // the row of the Down button needs.
    pList->SelectItem(0);
    return pList;
}

CZaraEdit* MakeEdit(CWnd* pParent)
{
    auto* pEdit = new Scrubbed<CZaraEdit>;
    if (!pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 200, 34), pParent, 79)) {
        delete pEdit;
        return nullptr;
    }
    return pEdit;
}

// The extra style chooses the selection mode: LBS_MULTIPLESEL for the row of the Space key, 0 for
// a single selection. The check style is set before the window is created.
CZaraCheckListBox* MakeCheckList(CWnd* pParent, DWORD dwStyle)
{
    auto* pList = new Scrubbed<CZaraCheckListBox>;
    pList->SetCheckStyle(BS_AUTOCHECKBOX);
    if (!pList->Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | dwStyle,
                       CRect(0, 0, 200, 200), pParent, 9)) {
        delete pList;
        return nullptr;
    }
    for (LPCWSTR lpsz : {L"Zero", L"One"})
        pList->AddString(lpsz);
    return pList;
}

// A masked edit for two digits (or one without a mask), "12" in it; the
// whole of it selected, or the caret at the start.
CZaraMaskEdit* MakeMaskEdit(CWnd* pParent, BOOL bSelectAll, BOOL bMask = TRUE)
{
    // The mask is enabled before the text is set, so "12" fills its two digit places. A selection
    // from 0 to -1 covers the whole text, for the rows that delete or cut it; from 0 to 0 it
    // leaves the caret before the first digit, for the rows that type.
    auto* pEdit = new Scrubbed<CZaraMaskEdit>;
    if (!pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 200, 34), pParent, 80)) {
        delete pEdit;
        return nullptr;
    }
    if (bMask)
        pEdit->EnableMask(L"DD", L"__", L'_');
    pEdit->SetWindowText(L"12");
    pEdit->SetSel(0, bSelectAll ? -1 : 0);
    return pEdit;
}

// Runs the table against one host and one witness. A row makes its control, the host is armed with
// it, the entry point runs, and the host deletes the control from inside. Then the witness's count
// shows calls made through the freed handle and the quarantine shows writes into the freed memory.
// The seams replaced at the top are put back when the test leaves, also after a failed assertion.
TEST_F(ControlsCallOutGuardMoreTest, AControlWhoseParentDeletesItInTheNoticeReadsNothingOfIt)
{
    ScopedValue<UINT (*)(HMENU, int, int, CWnd*)> track(CZaraMenuButton::s_pfnTrackMenu, &TrackAnswer42);
    ScopedValue<decltype(CZaraMenuButton::s_pfnMakePopupDialog)> makePopup(CZaraMenuButton::s_pfnMakePopupDialog,
                                                                           &MakeBarePopup);
    // Setting the function returns the one that was there before, which the ScopedRestore puts
    // back; there is no variable to put under a ScopedValue here as for the other seams.
    const CZaraURLLinkButton::PFNSHELLEXECUTE pfnShell = CZaraURLLinkButton::SetShellExecute(&ShellTellingHost);
    ScopedRestore shell([pfnShell] { CZaraURLLinkButton::SetShellExecute(pfnShell); });
    // Combo boxes draw their own lists' scroll bars.
    ScopedValue<DWORD> themedLists(InternalScrollBarControlMask, InternalScrollBarControlMask | 0x80);
    // The scroll bars' timers never tick by themselves.
    ScopedValue<BOOL(WINAPI*)(LPPOINT)> pointer(CZaraScrollBarImpl::s_pfnGetCursorPos, &PointerAt);
    ScopedValue<UINT(WINAPI*)()> doubleClick(CZaraScrollBarImpl::s_pfnGetDoubleClickTime, &LongDoubleClick);
    ScopedValue<CZaraEditDropDownList* (*)(CZaraEdit*)> lists(CZaraEdit::s_pfnMakeAutoCompleteList,
                                                              &MakeScrubbedList);
    struct Row {
        const char* name;
        // For a scroll request this is ScrollRequest plus the SB_ value, and for the edit lists,
        // the calendar and the other hooks one of the made-up codes.
        UINT nCode;  // the notification whose handler deletes the control
        // Makes the control under the host; null when it could not.
        std::function<CWnd*(ControlsCallOutGuardMoreTest&)> make;
        // Runs the entry point; the control is not touched afterwards.
        std::function<void(CWnd*)> run;
    };
    // The order counts in one place: the last row switches on a look that lasts until TearDown, so
    // a new row belongs above it unless it is meant to run with that look.
    const Row rows[] = {
        {"button: clicked on the press",
         BN_CLICKED,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             auto* pButton = new DoomedButton;
             // Set before the window is there. The result of Create is not looked at here, as the
             // loop asserts that the control has a window before it goes on.
             pButton->ClickOnPress();
             pButton->Create(L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40), &t.host, 71);
             return pButton;
         },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); }},
        {"edit: its owner asked for suggestions on a change",
         FillList,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeEdit(&t.host); },
         [](CWnd* pWnd) { ::SetWindowTextW(pWnd->GetSafeHwnd(), L"al"); }},
        {"edit: its owner asked for suggestions on Down",
         FillList,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeEdit(&t.host); },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0); }},
        {"edit: a suggestion chosen, its change told",
         EN_CHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeEdit(&t.host); },
         [](CWnd* pWnd) { static_cast<CZaraEdit*>(pWnd)->SetTextFromList(L"alpha"); }},
        {"edit: the focus leaving it with a suggestion highlighted, the change told",
         EN_CHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             CZaraEdit* pEdit = MakeEdit(&t.host);
             if (pEdit == nullptr)
                 return nullptr;
             // The suggestions have to be in place before the text is set, because the change to
             // "al" makes the edit ask the host there and then. The victim is still null, so the
             // host answers with the two words and the list opens.
             t.host.suggestions = {L"alpha", L"alpine"};
             pEdit->SetFocus();
             pEdit->SetWindowText(L"al");
             t.host.suggestions.clear();
             // The edit is returned even without a list, so that the host takes charge of it and
             // the run function reports the missing list by name.
             if (pEdit->GetAutoCompleteList() == nullptr)
                 return pEdit;
             pEdit->GetAutoCompleteList()->SelectItem(1);
             return pEdit;
         },
         [](CWnd* pWnd) {
             ASSERT_NE(nullptr, static_cast<CZaraEdit*>(pWnd)->GetAutoCompleteList()) << "the list is open";
             ::SetFocus(::GetParent(pWnd->GetSafeHwnd()));
         }},
        {"edit: a suggestion chosen in its list's menu bar, the change told",
         EN_CHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             CZaraEdit* pEdit = MakeEdit(&t.host);
             if (pEdit == nullptr)
                 return nullptr;
             t.host.suggestions = {L"alpha", L"alpine"};
             pEdit->SetFocus();
             pEdit->SetWindowText(L"al");
             t.host.suggestions.clear();
             return pEdit;
         },
         [](CWnd* pWnd) {
             // The list belongs to the edit that is about to be deleted. The item and its command
             // ID are fetched beforehand, and after InvokeMenuCommand neither the list nor the
             // item may be touched.
             CZaraEditDropDownList* pList = static_cast<CZaraEdit*>(pWnd)->GetAutoCompleteList();
             ASSERT_NE(nullptr, pList) << "the list is open";
             auto* pItem = DYNAMIC_DOWNCAST(CZaraToolbarMenuButton, pList->GetItem(1));
             ASSERT_NE(nullptr, pItem);
             pList->GetMenuBar()->InvokeMenuCommand(pItem->m_nID, pItem);
         }},
        {"colour bar: Enter on a cell, the status text asked of the owner first",
         StatusText,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             auto* pBar = new DoomedColorBar;
             if (!pBar->Create(&t.host, WS_CHILD | WS_VISIBLE, 100)) {
                 delete pBar;
                 return nullptr;
             }
             // The bar is given its calculated size and its cells are laid out before one is
             // highlighted, so that Enter finds a real cell to act on.
             const CSize size = pBar->CalcSize(FALSE);
             pBar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
             pBar->RecalcButtonLocations();
             pBar->SetHighlighted(0);
             return pBar;
         },
         [](CWnd* pWnd) { EXPECT_TRUE(static_cast<CZaraColorBar*>(pWnd)->OnKey(VK_RETURN)); }},
        {"edit list: an entry renamed in place",
         TellingEditList::Renamed,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeEditList(&t.host); },
         [](CWnd* pWnd) {
             auto* pList = static_cast<TellingEditList*>(pWnd);
             // Acts as the inner list view that reports the end of an in-place edit. The structure
             // starts as zeros, so the item is index 0, the selected first entry. A text that is
             // not null means the new name was accepted; a null one would stand for a cancelled
             // edit.
             NMLVDISPINFO nm = {};
             nm.hdr.hwndFrom = pList->GetListHwnd();
             nm.hdr.idFrom = 1;
             nm.hdr.code = LVN_ENDLABELEDIT;
             nm.item.pszText = const_cast<LPWSTR>(L"renamed");
             ::SendMessage(pWnd->GetSafeHwnd(), WM_NOTIFY, 1, (LPARAM)&nm);
         }},
        {"edit list: a new entry named in place",
         TellingEditList::Added,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeEditList(&t.host); },
         [](CWnd* pWnd) {
             auto* pList = static_cast<TellingEditList*>(pWnd);
             // Leaves the list waiting for the name of its new entry. The same notice as in the
             // row before then ends as an added entry and not as a renamed one.
             pList->CreateNewItem();
             NMLVDISPINFO nm = {};
             nm.hdr.hwndFrom = pList->GetListHwnd();
             nm.hdr.idFrom = 1;
             nm.hdr.code = LVN_ENDLABELEDIT;
             nm.item.pszText = const_cast<LPWSTR>(L"added");
             ::SendMessage(pWnd->GetSafeHwnd(), WM_NOTIFY, 1, (LPARAM)&nm);
         }},
        {"edit list: its Down button moves the entry",
         TellingEditList::Moved,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeEditList(&t.host); },
         [](CWnd* pWnd) {
             // The command goes to the edit list and not to the host. The control ID in it is 0,
             // so the button is recognised by its handle in lParam.
             const HWND hwndDown = static_cast<TellingEditList*>(pWnd)->GetButton(3)->GetSafeHwnd();
             ::SendMessage(pWnd->GetSafeHwnd(), WM_COMMAND, 0, (LPARAM)hwndDown);
         }},
        {"edit list: its Delete button asks first",
         TellingEditList::Removing,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeEditList(&t.host); },
         [](CWnd* pWnd) {
             const HWND hwndDelete = static_cast<TellingEditList*>(pWnd)->GetButton(1)->GetSafeHwnd();
             ::SendMessage(pWnd->GetSafeHwnd(), WM_COMMAND, 0, (LPARAM)hwndDelete);
         }},
        {"button: an auto-repeat step",
         BN_CLICKED,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             auto* pButton = new DoomedButton;
             pButton->Create(L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40), &t.host, 72);
             // Done after Create, so that the creation finds the button in its normal state and
             // the tick finds it held.
             pButton->HoldPressed();
             return pButton;
         },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_TIMER, 1, 0); }},
        {"menu button: a command chosen from its menu",
         BN_CLICKED,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             auto* pButton = new Scrubbed<CZaraMenuButton>;
             // The fixture's menu holds the single item 42, which is also what TrackAnswer42
             // answers, so the chosen command is one the menu really has.
             pButton->m_hPopupMenu = t.menu.GetSafeHmenu();
             pButton->Create(L"Pick", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40), &t.host, 73);
             return pButton;
         },
         [](CWnd* pWnd) { static_cast<CZaraMenuButton*>(pWnd)->OnShowMenu(); }},
        {"colour picker: the marker taken to the pointer",
         BN_CLICKED,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             auto* pPicker = new Scrubbed<CZaraColorPickerCtrl>;
             pPicker->SetType(CZaraColorPickerCtrl::PICKER);
             pPicker->Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 140, 140), &t.host, 74);
             return pPicker;
         },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40)); }},
        {"colour picker: the luminance stepped with a key",
         BN_CLICKED,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             auto* pPicker = new Scrubbed<CZaraColorPickerCtrl>;
             pPicker->SetType(CZaraColorPickerCtrl::LUMINANCE);
             pPicker->Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 120), &t.host, 75);
             return pPicker;
         },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0); }},
        {"date-time: Up steps the day",
         BN_CLICKED,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             return MakeDateTime(&t.host, CZaraDateTimeCtrl::PartDay);
         },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_KEYDOWN, VK_UP, 0); }},
        {"date-time: a digit typed into the day",
         BN_CLICKED,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             return MakeDateTime(&t.host, CZaraDateTimeCtrl::PartDay);
         },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_KEYDOWN, '7', 0); }},
        {"date-time: its spin steps the day",
         BN_CLICKED,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             return MakeDateTime(&t.host, CZaraDateTimeCtrl::PartDay);
         },
         [](CWnd* pWnd) {
             // Imitates the spin's request for a step. hwndFrom must be the control's own spin;
             // the day selected beforehand is the part that the step of -1 is applied to.
             NMUPDOWN nm = {};
             nm.hdr.hwndFrom = static_cast<CZaraDateTimeCtrl*>(pWnd)->GetSpin().GetSafeHwnd();
             nm.hdr.idFrom = 1;
             nm.hdr.code = UDN_DELTAPOS;
             nm.iDelta = -1;
             ::SendMessage(pWnd->GetSafeHwnd(), WM_NOTIFY, 1, (LPARAM)&nm);
         }},
        {"date-time: the check box clicked",
         BN_CLICKED,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             return MakeDateTime(&t.host, CZaraDateTimeCtrl::PartDay);
         },
         [](CWnd* pWnd) {
             // The point is worked out before the press. The day is the selected part at this
             // time, so the click moves to the check box as well as toggling it.
             const CPoint pt = PartCentre(static_cast<CZaraDateTimeCtrl*>(pWnd), CZaraDateTimeCtrl::PartCheck);
             ::SendMessage(pWnd->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
         }},
        {"check list: Space checks a selected item of a multiple-selection list",
         CLBN_CHKCHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             CZaraCheckListBox* pList = MakeCheckList(&t.host, LBS_MULTIPLESEL);
             if (pList != nullptr) {
                 // Space acts on the item at the caret, and in a multiple-selection list the
                 // selection and the caret are separate, so both are put on item 0.
                 pList->SetSel(0, TRUE);
                 pList->SetCaretIndex(0);
             }
             return pList;
         },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_KEYDOWN, VK_SPACE, 0); }},
        {"check list: the accessible default action",
         CLBN_CHKCHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeCheckList(&t.host, 0); },
         [](CWnd* pWnd) {
             VARIANT varChild;
             varChild.vt = VT_I4;
             // Accessible children are counted from 1, as 0 stands for the control itself, so this
             // is the list's item 0.
             varChild.lVal = 1;
             static_cast<CZaraCheckListBox*>(pWnd)->accDoDefaultAction(varChild);
         }},
        {"mask edit: its text set, the change told",
         EN_CHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeMaskEdit(&t.host, FALSE); },
         [](CWnd* pWnd) { ::SetWindowTextW(pWnd->GetSafeHwnd(), L"34"); }},
        {"mask edit: Delete empties the whole value, the change told",
         EN_CHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeMaskEdit(&t.host, TRUE); },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 0); }},
        {"mask edit: a digit typed over the first, the change told",
         EN_CHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeMaskEdit(&t.host, FALSE); },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_CHAR, '7', 0); }},
        {"mask edit without a mask: a character typed, the change told",
         EN_CHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeMaskEdit(&t.host, FALSE, FALSE); },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_CHAR, '7', 0); }},
        {"mask edit: the whole value cut, the change told",
         EN_CHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeMaskEdit(&t.host, TRUE); },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_CUT, 0, 0); }},
        {"combo box: its themed list taken on, the item height asked of the owner",
         MeasureItems,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             auto* pCombo = new OwnerMeasuredCombo;
             if (!pCombo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                                 CRect(10, 10, 200, 200), &t.host, 81)) {
                 delete pCombo;
                 return nullptr;
             }
             return pCombo;
         },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), ZARA_ONSETCONTROLVMMODE, TRUE, 0); }},
        {"menu button: its popup dialog about to show, the hook telling the parent",
         TellingMenuButton::BeforePopup,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             auto* pButton = new TellingMenuButton;
             // The dialog class and the ID of 0 just make this a button with a popup dialog.
             // MakeBarePopup ignores both, so no dialog is loaded.
             pButton->EnablePopupDialog(RUNTIME_CLASS(CDialog), 0, FALSE, FALSE);
             pButton->m_bStayPressed = TRUE;
             pButton->Create(L"Pick", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40), &t.host, 82);
             return pButton;
         },
         [](CWnd* pWnd) { static_cast<CZaraMenuButton*>(pWnd)->OnShowMenu(); }},
        {"hyperlink: Enter opens its target, the shell's wait lets the application delete it",
         ShellOpening,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             auto* pLink = new Scrubbed<CZaraURLLinkButton>;
             pLink->SetURL(L"https://example.invalid/");
             pLink->Create(L"Link", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40), &t.host, 85);
             return pLink;
         },
         [](CWnd* pWnd) {
             // The message goes straight to PreTranslateMessage, as the message loop would pass
             // it. The link is deleted during the call, so the test looks at the returned value
             // alone.
             MSG msg = {pWnd->GetSafeHwnd(), WM_KEYUP, VK_RETURN, 0};
             EXPECT_TRUE(pWnd->PreTranslateMessage(&msg)) << "the key is spent";
         }},
        {"edit: a press on its browse button takes the focus, the parent told",
         EN_SETFOCUS,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             CZaraEdit* pEdit = MakeEdit(&t.host);
             if (pEdit != nullptr) {
                 pEdit->SetBrowseMode(EBM_FILE);
                 pEdit->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
                 // Takes the focus away from the edit if it had it, so that the press on the
                 // browse button really moves the focus and EN_SETFOCUS is sent.
                 t.host.SetFocus();
             }
             return pEdit;
         },
         [](CWnd* pWnd) {
             const CPoint pt = static_cast<CZaraEdit*>(pWnd)->GetButtonRect().CenterPoint();
             ::SendMessage(pWnd->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
         }},
        {"calendar: a press on a day selects it, the owner told",
         CalendarSelChanged,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeCalendar(&t.host, FALSE); },
         [](CWnd* pWnd) { PressDay(pWnd, FALSE); }},
        {"calendar: a day of a multiple selection pressed and released, the owner told",
         CalendarSelChanged,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeCalendar(&t.host, TRUE); },
         [](CWnd* pWnd) { PressDay(pWnd, TRUE); }},
        {"calendar: the next arrow pressed, the selected day carried into the next month, the owner told",
         CalendarSelChanged,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeCalendarOn(&t.host, COleDateTime(2026, 1, 31, 0, 0, 0)); },
         [](CWnd* pWnd) {
             const CPoint pt = NextArrowPoint(pWnd);
             ::SendMessage(pWnd->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
         }},
        {"calendar: the held arrow's repeat carries the selected day into the next month, the owner told",
         CalendarSelChanged,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             CZaraCalendar* pCalendar = MakeCalendarOn(&t.host, COleDateTime(2025, 12, 31, 0, 0, 0));
             if (pCalendar == nullptr)
                 return nullptr;
             // Pressed and let go before the host deletes: the arrow stays the pressed one.
             const CPoint pt = NextArrowPoint(pCalendar);
             // This press already moves the calendar from December to January, which also has a
             // 31st, with the host still unarmed. The tick in the run function then goes from
             // January to February and is the one that ends the calendar.
             pCalendar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
             pCalendar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
             return pCalendar;
         },
         [](CWnd* pWnd) {
             POINT ptOld = {};
             ::GetCursorPos(&ptOld);
             // The calendar is shown the real pointer here, since PointerAt serves just the scroll
             // bars. The guard puts the user's pointer back on leaving the function, also when an
             // assertion leaves it early.
             ScopedRestore cursor([ptOld] { ::SetCursorPos(ptOld.x, ptOld.y); });
             CPoint pt = NextArrowPoint(pWnd);
             pWnd->ClientToScreen(&pt);
             ::SetCursorPos(pt.x, pt.y);
             POINT ptNow = {};
             ::GetCursorPos(&ptNow);
             // Moving the pointer can fail or be cut short by the edge of the screen. Without this
             // check the tick would find it off the arrow, and the row would fail with a
             // misleading message.
             ASSERT_EQ(pt, CPoint(ptNow)) << "the pointer is on the arrow";
             ::SendMessage(pWnd->GetSafeHwnd(), WM_TIMER, 1, 0);
         }},
        {"calendar: the wheel turned two months on, the selected day carried along, the owner told",
         CalendarSelChanged,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeCalendarOn(&t.host, COleDateTime(2026, 1, 31, 0, 0, 0)); },
         [](CWnd* pWnd) {
             ::SendMessage(pWnd->GetSafeHwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)(-2 * WHEEL_DELTA)),
                           MAKELPARAM(30, 30));
         }},
        {"calendar: the month picker moves it on, the selected day carried along, the owner told",
         CalendarSelChanged,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeCalendarOn(&t.host, COleDateTime(2026, 1, 31, 0, 0, 0)); },
         [](CWnd* pWnd) {
             auto* pPicker = new CZaraMonthPickerWnd(static_cast<CZaraCalendar*>(pWnd), 0);
             ASSERT_TRUE(pPicker->Create(200, 200));
             // Saved because the picker's window is expected to be gone after the release, when
             // the test asks about it. With a row height of 16, for example, the point below has y
             // = 66, in the fifth row, which covers 65 to 80; the fourth is the middle one of
             // seven.
             const HWND hwndPicker = pPicker->GetSafeHwnd();
             // The row below the middle: the month after January.
             const LPARAM lParam = MAKELPARAM(10, 1 + 4 * pPicker->GetRowHeight() + 1);
             ::SendMessage(hwndPicker, WM_MOUSEMOVE, MK_LBUTTON, lParam);
             ::SendMessage(hwndPicker, WM_LBUTTONUP, 0, lParam);
             EXPECT_FALSE(::IsWindow(hwndPicker)) << "the picker closed with its calendar";
         }},
        {"calendar: a grey day of the next month pressed, the selected day carried along first, the owner told",
         CalendarSelChanged,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeCalendarOn(&t.host, COleDateTime(2026, 1, 31, 0, 0, 0)); },
         [](CWnd* pWnd) {
             const CPoint pt = NextMonthGreyDayPoint(pWnd);
             ASSERT_GE(pt.x, 0) << "a grey day of February is shown";
             ::SendMessage(pWnd->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
         }},
        {"calculator: = writes the result into its edit, whose parent hears of the change",
         EN_CHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             // Created on first use and kept by the fixture, so that it outlives the calculator.
             // The host, not the calculator, is its parent and hears its EN_CHANGE.
             if (t.tellerEdit.GetSafeHwnd() == nullptr &&
                 !t.tellerEdit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(220, 10, 380, 34),
                                      &t.host, 86))
                 return nullptr;
             t.tellerEdit.SetWindowText(L"2");
             // Set after the starting text is written. From here a change of this edit counts as
             // the victim's notice, although the victim is the calculator.
             t.host.hwndTeller = t.tellerEdit.GetSafeHwnd();
             auto* pCalc = new Scrubbed<CZaraCalculator>(2.0, 0, &t.tellerEdit);
             if (!pCalc->CreateControl(&t.host, CRect(0, 40, 200, 260), 87)) {
                 delete pCalc;
                 return nullptr;
             }
             return pCalc;
         },
         [](CWnd* pWnd) {
             auto* pCalc = static_cast<CZaraCalculator*>(pWnd);
             CCalculatorButton* pDigit = nullptr;
             CCalculatorButton* pResult = nullptr;
             // Looks the keys up by what they stand for, so the row does not depend on their
             // places in the layout. Both are found before either is pressed.
             for (int i = 0; i < pCalc->GetCount(); ++i) {
                 auto* pKey = DYNAMIC_DOWNCAST(CCalculatorButton, pCalc->GetButton(i));
                 if (pKey != nullptr && pKey->m_nDigit == 7)
                     pDigit = pKey;
                 if (pKey != nullptr && pKey->m_nCommandId == CZaraCalculator::CmdResult)
                     pResult = pKey;
             }
             ASSERT_NE(nullptr, pDigit);
             ASSERT_NE(nullptr, pResult);
             // Typing 7 gives = a value other than the 2 in the edit to write. The digit has to
             // leave the edit alone: a change told at this point would delete the calculator
             // before = is reached.
             pCalc->OnSendButtonCommand(pDigit);
             EXPECT_TRUE(pCalc->OnSendButtonCommand(pResult));
         }},
        {"list box: a press takes the focus, the parent told",
         LBN_SETFOCUS,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             // The host holds the focus before the list is made, so that the press on the list is
             // a real change of focus and LBN_SETFOCUS follows.
             t.host.SetFocus();
             return MakeListBox(&t.host);
         },
         [](CWnd* pWnd) { PressItem(pWnd, 2, FALSE, FALSE); }},
        {"list box: a press and release select an item, the parent told",
         LBN_SELCHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeListBox(&t.host); },
         [](CWnd* pWnd) { PressItem(pWnd, 2, FALSE, TRUE); }},
        {"list box: Down moves the selection, the parent told",
         LBN_SELCHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeListBox(&t.host); },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_KEYDOWN, VK_DOWN, 0); }},
        {"check list: a press on an item's check box takes the focus, the parent told",
         LBN_SETFOCUS,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             t.host.SetFocus();
             return MakeCheckList(&t.host, 0);
         },
         [](CWnd* pWnd) { PressItem(pWnd, 1, TRUE, FALSE); }},
        {"scroll bar: an arrow pressed, the line request told",
         ScrollRequest + SB_LINEDOWN,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeScrollBar(&t.host, SecondArrowPoint()); },
         [](CWnd* pWnd) {
             // The pointer comes back over the arrow: the pump may have told it gone.
             const CPoint pt = SecondArrowPoint();
             ::SendMessage(pWnd->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
             ::SendMessage(pWnd->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
         }},
        {"scroll bar: the held arrow's first tick, the line request told",
         ScrollRequest + SB_LINEDOWN,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             CZaraScrollBar* pBar = MakeScrollBar(&t.host, SecondArrowPoint());
             if (pBar != nullptr) {
                 const CPoint pt = SecondArrowPoint();
                 // The press sends a line request of its own, which the unarmed host lets pass.
                 // The arrow is then held, and the request that deletes the bar comes from the
                 // tick.
                 pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
             }
             return pBar;
         },
         [](CWnd* pWnd) {
             const CPoint pt = SecondArrowPoint();
             ::SendMessage(pWnd->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
             ::SendMessage(pWnd->GetSafeHwnd(), WM_TIMER, CZaraScrollBarImpl::TimerFirstDelay, 0);
         }},
        {"scroll bar: the thumb dragged, the track request told",
         ScrollRequest + SB_THUMBTRACK,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             CZaraScrollBar* pBar = MakeScrollBar(&t.host, ThumbPoint());
             if (pBar != nullptr)
                 pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ThumbPoint().x, ThumbPoint().y));
             return pBar;
         },
         [](CWnd* pWnd) {
             ::SendMessage(pWnd->GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ThumbPoint().x, ThumbPoint().y + 45));
         }},
        {"scroll bar: the dragged thumb let go, the position told",
         ScrollRequest + SB_THUMBPOSITION,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             CZaraScrollBar* pBar = MakeScrollBar(&t.host, ThumbPoint());
             if (pBar != nullptr) {
                 pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ThumbPoint().x, ThumbPoint().y));
                 // The track request of this move comes while the host is unarmed, and would not
                 // match anyway: it counts as 0x7105 and the row waits for 0x7104, which the
                 // release brings.
                 pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ThumbPoint().x, ThumbPoint().y + 45));
             }
             return pBar;
         },
         [](CWnd* pWnd) {
             ::SendMessage(pWnd->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(ThumbPoint().x, ThumbPoint().y + 45));
         }},
        {"scroll bar: a pan gesture replayed on it, the first track request told",
         ScrollRequest + SB_THUMBTRACK,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* { return MakeScrollBar(&t.host, CPoint(0, 0)); },
         [](CWnd* pWnd) {
             // Both points are turned into screen coordinates before the call. The gesture ends 45
             // pixels below its start, as in the rows that drag the thumb with messages.
             CPoint ptStart = ThumbPoint();
             CPoint ptEnd = ThumbPoint() + CSize(0, 45);
             pWnd->ClientToScreen(&ptStart);
             pWnd->ClientToScreen(&ptEnd);
             DAROScrollByPanGesture(static_cast<CZaraScrollBar*>(pWnd), ptStart, ptEnd);
         }},
        {"combo box: the focus taken, the parent told",
         CBN_SETFOCUS,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             t.host.SetFocus();
             auto* pCombo = new Scrubbed<CZaraComboBox>;
             if (!pCombo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS, CRect(10, 10, 200, 200),
                                 &t.host, 89)) {
                 delete pCombo;
                 return nullptr;
             }
             return pCombo;
         },
         [](CWnd* pWnd) { ::SetFocus(pWnd->GetSafeHwnd()); }},
        {"edit: Delete removes a character, the change told",
         EN_CHANGE,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             CZaraEdit* pEdit = MakeEdit(&t.host);
             if (pEdit != nullptr) {
                 // This tells the host of a change too, but before it is armed. With the caret
                 // then set before the "a", Delete has a character to remove.
                 pEdit->SetWindowText(L"ab");
                 pEdit->SetSel(0, 0);
             }
             return pEdit;
         },
         [](CWnd* pWnd) { ::SendMessage(pWnd->GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 0); }},
        {"tooltip: shown, its image size asked of the owner",
         TipImageSize,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             auto* pTip = new Scrubbed<CZaraToolTipCtrl>;
             if (!pTip->Create(&t.host, TTS_ALWAYSTIP)) {
                 delete pTip;
                 return nullptr;
             }
             return pTip;
         },
         [](CWnd* pWnd) {
             // Windows sends TTN_SHOW to the tooltip's owner, and MFC reflects it to the control.
             // Sending it by hand starts the same path without waiting for a pointer to rest.
             NMHDR nm = {pWnd->GetSafeHwnd(), 0, TTN_SHOW};
             ::SendMessage(::GetParent(pWnd->GetSafeHwnd()), WM_NOTIFY, 0, (LPARAM)&nm);
         }},
        {"a window's own scroll bar: the held arrow's repeat tick, the pointer back on it, the line request told",
         ScrollRequest + SB_LINEDOWN,
         [](ControlsCallOutGuardMoreTest& t) -> CWnd* {
             // Last of the rows: the look stays until the test ends.
             t.scrollLook = std::make_unique<ScrollBarsLookScope>();
             // The window gets its bar from WS_VSCROLL, and the range set below gives it something
             // to scroll. It is redrawn at once, so that the bar is laid out before the first
             // message aims at it.
             auto* pWnd = new ForwardingScrolled;
             if (!pWnd->CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_WINDOW + 1)), L"",
                                 WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, CRect(10, 10, 210, 160), &t.host, 90)) {
                 delete pWnd;
                 return nullptr;
             }
             ::SetScrollRange(pWnd->GetSafeHwnd(), SB_VERT, 0, 99, TRUE);
             pWnd->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
             CRect rectClient;
             pWnd->GetClientRect(rectClient);
             const CPoint pt = StripPoint(pWnd, rectClient.bottom - 3);  // on the second arrow
             // Kept in step with the messages that follow, because the engine asks for the pointer
             // itself when a timer ticks.
             s_ptPointer = pt;
             pWnd->SendMessage(WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(pt.x, pt.y));
             pWnd->SendMessage(WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(pt.x, pt.y));
             // Takes the first delay's tick during set-up, so that the arrow is in its repeating
             // phase when the host is armed. The line requests up to here delete nothing.
             pWnd->SendMessage(WM_TIMER, CZaraScrollBarImpl::TimerFirstDelay);
             return pWnd;
         },
         [](CWnd* pWnd) {
             // The pointer strayed onto the channel, and is back on the arrow at the tick.
             CRect rectClient;
             pWnd->GetClientRect(rectClient);
             // Only the move message goes to the channel; s_ptPointer still lies on the arrow. The
             // bar so believes the pointer has left, and learns from the tick that it is back.
             const CPoint ptChannel = StripPoint(pWnd, rectClient.Height() / 2);
             ::SendMessage(pWnd->GetSafeHwnd(), WM_NCMOUSEMOVE, HTVSCROLL, MAKELPARAM(ptChannel.x, ptChannel.y));
             // Without the arrow having lost its hot state, the tick would take the ordinary path
             // of a pointer that stayed, and the row would not reach the case it is named after.
             ASSERT_NE(CZaraScrollBarImpl::PartSecondArrow,
                       static_cast<ForwardingScrolled*>(pWnd)->GetVertEngine().GetHotPart());
             ::SendMessage(pWnd->GetSafeHwnd(), WM_TIMER, CZaraScrollBarImpl::TimerRepeat, 0);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The victim is null here, as the previous row's deletion cleared it. The notices sent
        // while the control is made and set up therefore pass through the host.
        CWnd* pControl = row.make(*this);
        ASSERT_NE(nullptr, pControl);
        // Also catches the makers that do not look at the result of Create themselves. A control
        // without a window could neither be sent a message nor be matched as the sender.
        ASSERT_NE(nullptr, pControl->GetSafeHwnd());
        host.pVictim = pControl;
        host.nCode = row.nCode;
        host.nDeleted = 0;
        // Takes the waiting messages off the queue, among them the paint the witness owes from the
        // row before, so that the count set to 0 below starts clean.
        test_pump::Pump();
        witness.nMessages = 0;
        row.run(pControl);
        EXPECT_EQ(1, host.nDeleted) << "the parent's handler deleted the control";
        // Looked at before the next pump on purpose. DeleteVictim leaves the witness with a region
        // to paint, so pumping brings it a WM_PAINT through no fault of the control. A repaint
        // forced through the freed handle arrives at once and is already counted here.
        EXPECT_EQ(0, witness.nMessages) << "the control used its window after it was deleted " << witness.nLast;
        // Lets the messages that were left in the queue run before the freed bytes are compared,
        // so that a late write caused by one of them is found in this row and not in the next.
        test_pump::Pump();
        EXPECT_TRUE(Quarantine::Untouched()) << "the control wrote to itself after it was deleted";
        EXPECT_TRUE(test_heap::EveryHeapIsSound());
        // Otherwise a change of the calculator's edit could still delete the control of a later
        // row that also waits for EN_CHANGE.
        host.hwndTeller = nullptr;
    }
}

}  // namespace controls_call_out_guard_more_test
