// OLE data exchange within one process: a data source's data reaches a drop
// target through the OLE drag events, and goes round the clipboard.
#include "ClipboardTestLock.h"
#include "FrameTestApp.h"
#include "KeptMemory.h"
#include "afxole.h"
#include "afxcmn.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Copies the text with its terminator, so L"x" takes 2 * 2 = 4 bytes. The block is movable, as the
// clipboard requires, and belongs to whoever receives the handle.
HGLOBAL TextToGlobal(const wchar_t* psz)
{
    size_t nBytes = (wcslen(psz) + 1) * sizeof(wchar_t);
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, nBytes);
    memcpy(::GlobalLock(h), psz, nBytes);
    ::GlobalUnlock(h);
    return h;
}

// Copies up to the terminator and does not free the block. A null handle gives a marker text, so a
// failed comparison shows that no data came.
std::wstring GlobalToText(HGLOBAL h)
{
    if (!h)
        return L"<none>";
    std::wstring s((const wchar_t*)::GlobalLock(h));
    ::GlobalUnlock(h);
    return s;
}

// Accepts Unicode text only, and proposes a copy while Ctrl is held and a move otherwise.
class CTextDropTarget : public COleDropTarget {
public:
    int m_nEnter = 0, m_nLeave = 0;
    // A point of (-1, -1) means that no drop has arrived yet.
    CPoint m_ptDrop = CPoint(-1, -1);
    std::wstring m_strDropped;
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pData, DWORD dwKeyState, CPoint point) override
    {
        m_nEnter++;
        // Entering is answered by the same rule as moving over the window, so both give the same
        // effect.
        return OnDragOver(pWnd, pData, dwKeyState, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint) override
    {
        if (!pData->IsDataAvailable(CF_UNICODETEXT))
            return DROPEFFECT_NONE;
        return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    }
    BOOL OnDrop(CWnd*, COleDataObject* pData, DROPEFFECT, CPoint point) override
    {
        // The handle belongs to the caller, so the text is copied out of it before it is freed.
        HGLOBAL h = pData->GetGlobalData(CF_UNICODETEXT);
        m_strDropped = GlobalToText(h);
        ::GlobalFree(h);
        m_ptDrop = point;
        return TRUE;
    }
    void OnDragLeave(CWnd*) override { m_nLeave++; }
};

class OleDataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // OLE has to be running before a window can be registered as a drop target.
        ASSERT_TRUE(AfxOleInit());
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), L"drop", WS_POPUP | WS_VISIBLE,
                                   CRect(100, 100, 300, 250), nullptr, 0));
        ASSERT_TRUE(m_target.Register(&m_wnd));
        ASSERT_TRUE(m_wnd2.CreateEx(0, AfxRegisterWndClass(0), L"drop", WS_POPUP | WS_VISIBLE,
                                    CRect(100, 100, 300, 250), nullptr, 0));
    }
    void TearDown() override
    {
        // The registration is tied to the window, so it is withdrawn while the window still
        // exists.
        m_target.Revoke();
        m_wnd.DestroyWindow();
        m_wnd2.DestroyWindow();
    }
    CWnd m_wnd;
    CTextDropTarget m_target;
    // A window of its own for targets that go during a case.
    CWnd m_wnd2;
};

TEST_F(OleDataExchangeTest, DropTargetReceivesTheSourcesData)
{
    COleDataSource* pSource = new COleDataSource;
    // The source takes over the memory handle, which is why the test does not free it.
    pSource->CacheGlobalData(CF_UNICODETEXT, TextToGlobal(L"dropped text"));
    LPDATAOBJECT pData = pSource->GetDataObject();
    // The tests call the COM interface directly, in the order a real drag would, and need no
    // mouse.
    LPDROPTARGET pDrop = m_target.GetDropTarget();

    POINTL pt = {150, 130};  // screen: (50, 30) in the window
    // Goes in as the effects the source allows and comes back as the one chosen, so it has to be
    // filled again before the next call.
    DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(pDrop->DragEnter(pData, MK_LBUTTON, pt, &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, (DWORD)DROPEFFECT_MOVE);
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    ASSERT_EQ(pDrop->DragOver(MK_LBUTTON | MK_CONTROL, pt, &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, (DWORD)DROPEFFECT_COPY);
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    // Ctrl is no longer among the keys, so the drop asks the target afresh and gets a move,
    // although the last drag-over answered copy.
    ASSERT_EQ(pDrop->Drop(pData, MK_LBUTTON, pt, &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, (DWORD)DROPEFFECT_MOVE);
    EXPECT_EQ(m_target.m_strDropped, L"dropped text");
    EXPECT_EQ(m_target.m_nEnter, 1);
    // The target receives client coordinates: with the window at (100, 100), the screen point
    // (150, 130) becomes (50, 30).
    CPoint ptExpected(150, 130);
    m_wnd.ScreenToClient(&ptExpected);
    EXPECT_EQ(m_target.m_ptDrop, ptExpected);
    // Drops the reference held since construction. GetDataObject added none, so pData must not be
    // used after this.
    pSource->InternalRelease();
}

TEST_F(OleDataExchangeTest, SourceLimitsTheEffectAndForeignDataIsRefused)
{
    COleDataSource* pSource = new COleDataSource;
    pSource->CacheGlobalData(CF_UNICODETEXT, TextToGlobal(L"x"));
    LPDROPTARGET pDrop = m_target.GetDropTarget();
    POINTL pt = {150, 130};
    // A source that only copies turns the target's move into a copy.
    DWORD dwEffect = DROPEFFECT_COPY;
    pDrop->DragEnter(pSource->GetDataObject(), MK_LBUTTON, pt, &dwEffect);
    EXPECT_EQ(dwEffect, (DWORD)DROPEFFECT_COPY);
    // Ends the first drag, so that the next DragEnter begins a new one on the same target.
    pDrop->DragLeave();
    EXPECT_EQ(m_target.m_nLeave, 1);
    pSource->InternalRelease();

    // Data without text: no effect and no drop.
    COleDataSource* pOther = new COleDataSource;
    // The block holds wide characters under a narrow format. That does no harm here, since the
    // target looks at the format and does not read the contents.
    pOther->CacheGlobalData(CF_TEXT, TextToGlobal(L"narrow"));
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pDrop->DragEnter(pOther->GetDataObject(), MK_LBUTTON, pt, &dwEffect);
    EXPECT_EQ(dwEffect, (DWORD)DROPEFFECT_NONE);
    dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
    pDrop->Drop(pOther->GetDataObject(), MK_LBUTTON, pt, &dwEffect);
    EXPECT_EQ(dwEffect, (DWORD)DROPEFFECT_NONE);
    // An empty string shows that OnDrop did not run, as it would have stored some text.
    EXPECT_TRUE(m_target.m_strDropped.empty());
    pOther->InternalRelease();
}

// A target its window's object owns: a handler that closes the window
// takes the target with it.
class CClosingDropTarget : public test_kept::KeptDelete<COleDropTarget> {
public:
    // The handler that frees the target.
    enum Handler { Scroll, Over, Enter, Leave, DropEx, Drop };
    Handler m_closeIn = Over;
    // Off while a test sets up the drag, so that the preparing DragEnter does not free the target.
    BOOL m_bArmed = FALSE;
    DROPEFFECT OnDragScroll(CWnd*, DWORD, CPoint) override
    {
        CloseIn(Scroll);
        return DROPEFFECT_NONE;
    }
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override
    {
        CloseIn(Enter);
        return DROPEFFECT_COPY;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override
    {
        CloseIn(Over);
        return DROPEFFECT_COPY;
    }
    void OnDragLeave(CWnd*) override { CloseIn(Leave); }
    DROPEFFECT OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) override
    {
        CloseIn(DropEx);
        // The value -1 says that the extended handler did not take the drop, which sends it on to
        // OnDrop.
        return (DROPEFFECT)-1;
    }
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) override
    {
        CloseIn(Drop);
        return TRUE;
    }

private:
    // After the delete no member may be touched. The handlers therefore do nothing more than
    // return a constant once this call is back.
    void CloseIn(Handler handler)
    {
        if (m_bArmed && handler == m_closeIn)
            delete this;
    }
};

TEST_F(OleDataExchangeTest, ADragEventWhoseCallOutFreesTheTargetLeavesItUnread)
{
    // The drag event sent to the target.
    enum Event { EnterEvent, OverEvent, LeaveEvent, DropEvent };
    const struct {
        const char* name;
        CClosingDropTarget::Handler closeIn;
        Event event;
        // The effect answered; the drop handler's own drop took place.
        DWORD dwEffect;
    } cases[] = {
        {"the drag's scroll frees the target", CClosingDropTarget::Scroll, OverEvent, DROPEFFECT_NONE},
        {"the drag-over handler frees the target", CClosingDropTarget::Over, OverEvent, DROPEFFECT_NONE},
        {"the drag-enter handler frees the target", CClosingDropTarget::Enter, EnterEvent, DROPEFFECT_NONE},
        {"the drag-leave handler frees the target", CClosingDropTarget::Leave, LeaveEvent, DROPEFFECT_NONE},
        {"the drop's drag-over handler frees the target", CClosingDropTarget::Over, DropEvent, DROPEFFECT_NONE},
        {"the drop's extended handler frees the target", CClosingDropTarget::DropEx, DropEvent, DROPEFFECT_NONE},
        {"the drop handler frees the target", CClosingDropTarget::Drop, DropEvent, DROPEFFECT_COPY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop, so it ends with its case, after the checks.
        test_kept::KeptRelease release;
        COleDataSource* pSource = new COleDataSource;
        pSource->CacheGlobalData(CF_UNICODETEXT, TextToGlobal(L"x"));
        LPDATAOBJECT pData = pSource->GetDataObject();
        CClosingDropTarget* pTarget = new CClosingDropTarget;
        // The same window serves all the cases. This works because a target withdraws its
        // registration when it is destroyed; otherwise the second registration would fail.
        ASSERT_TRUE(pTarget->Register(&m_wnd2));
        pTarget->m_closeIn = c.closeIn;
        LPDROPTARGET pDrop = pTarget->GetDropTarget();
        POINTL pt = {150, 130};
        DWORD dwEffect = DROPEFFECT_COPY;
        // Over, leave and drop need a drag that has already entered. For the enter case this step
        // is left out, so that the armed call is the first one.
        if (c.event != EnterEvent)
            ASSERT_EQ(pDrop->DragEnter(pData, MK_LBUTTON, pt, &dwEffect), S_OK);
        pTarget->m_bArmed = TRUE;
        dwEffect = DROPEFFECT_COPY;
        switch (c.event) {
        case EnterEvent:
            EXPECT_EQ(pDrop->DragEnter(pData, MK_LBUTTON, pt, &dwEffect), S_OK);
            break;
        case OverEvent:
            EXPECT_EQ(pDrop->DragOver(MK_LBUTTON, pt, &dwEffect), S_OK);
            break;
        case LeaveEvent:
            EXPECT_EQ(pDrop->DragLeave(), S_OK);
            // DragLeave reports no effect, so the value is set by hand to suit the comparison
            // shared by the cases.
            dwEffect = DROPEFFECT_NONE;
            break;
        case DropEvent:
            EXPECT_EQ(pDrop->Drop(pData, MK_LBUTTON, pt, &dwEffect), S_OK);
            break;
        }
        // The enter and over handlers return a copy, yet the answer is none once the target is
        // gone. Only OnDrop keeps the copy, because the data was already taken when the target was
        // freed.
        EXPECT_EQ(dwEffect, c.dwEffect);
        EXPECT_TRUE(test_kept::KeptUntouched());
        pSource->InternalRelease();
    }
}

TEST_F(OleDataExchangeTest, DataObjectReadsFormatsAndFileData)
{
    COleDataSource* pSource = new COleDataSource;
    CLIPFORMAT cf = (CLIPFORMAT)::RegisterClipboardFormatW(L"ArdmoorTestFormat");
    const BYTE bytes[] = {1, 2, 3, 4, 5};
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(bytes));
    memcpy(::GlobalLock(h), bytes, sizeof(bytes));
    ::GlobalUnlock(h);
    pSource->CacheGlobalData(cf, h);
    pSource->CacheGlobalData(CF_UNICODETEXT, TextToGlobal(L"t"));

    COleDataObject data;
    // FALSE leaves the reference with the test: data.Release() only detaches, and InternalRelease
    // at the end frees the source.
    data.Attach(pSource->GetDataObject(), FALSE);
    EXPECT_TRUE(data.IsDataAvailable(cf));
    EXPECT_FALSE(data.IsDataAvailable(CF_BITMAP));
    int nFormats = 0;
    BOOL bSawCustom = FALSE;
    FORMATETC fe;
    data.BeginEnumFormats();
    while (data.GetNextFormat(&fe)) {
        nFormats++;
        // Combined with |= so that a later format does not wipe out an earlier match.
        bSawCustom |= fe.cfFormat == cf;
    }
    EXPECT_EQ(nFormats, 2);
    EXPECT_TRUE(bSawCustom);

    CFile* pFile = data.GetFileData(cf);
    ASSERT_NE(pFile, nullptr);
    BYTE read[8] = {};
    // Asks for 8 bytes where 5 were stored, so the returned count shows where the data ends.
    UINT nRead = pFile->Read(read, sizeof(read));
    ASSERT_EQ(nRead, (UINT)sizeof(bytes));
    EXPECT_EQ(memcmp(read, bytes, sizeof(bytes)), 0);
    // The caller owns the file object that GetFileData returns.
    delete pFile;
    EXPECT_EQ(data.GetFileData(CF_BITMAP), nullptr);
    data.Release();
    pSource->InternalRelease();
}

TEST_F(OleDataExchangeTest, ClipboardRoundTrip)
{
    // The clipboard is shared with other processes of the session, so the lock is held until the
    // test ends.
    ClipboardTestLock clipboard;
    COleDataSource* pSource = new COleDataSource;
    pSource->CacheGlobalData(CF_UNICODETEXT, TextToGlobal(L"on the clipboard"));
    pSource->SetClipboard();  // the clipboard owns it now
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), pSource);

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(CF_UNICODETEXT));
    HGLOBAL h = data.GetGlobalData(CF_UNICODETEXT);
    EXPECT_EQ(GlobalToText(h), L"on the clipboard");
    // The checks above do not stop the test, so the handle may still be null here.
    if (h)
        ::GlobalFree(h);
    data.Release();

    // Flushed, the data stays on the clipboard without its source.
    COleDataSource::FlushClipboard();
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), nullptr);
    // Reads through plain Win32 calls, independent of the source that has gone. The handle
    // obtained belongs to the clipboard and must not be freed.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE hText = ::GetClipboardData(CF_UNICODETEXT);
    EXPECT_EQ(GlobalToText((HGLOBAL)hText), L"on the clipboard");
    ::CloseClipboard();
}

TEST(OleStartUpTest, InitialisesOleAndRecordsControlContainment)
{
    EXPECT_TRUE(AfxOleInit());
    EXPECT_TRUE(AfxOleInit()) << "a second start is harmless";
    // Holds only as long as nothing in the process has enabled containment before, since the
    // setting is not undone here.
    EXPECT_FALSE(AfxOleControlContainerEnabled());
    AfxEnableControlContainer();
    EXPECT_TRUE(AfxOleControlContainerEnabled());
    EXPECT_TRUE(AfxInitRichEdit2());
}

}  // namespace
