// Gantt items and their storage: defaults, the archive form with links,
// range removal with its notifications, and the time-scale tables.
#include "ArrayGanttStorage.h"
#include "CZaraGanttItem.h"
#include "CZaraGanttItemStorageBase.h"
#include "PlannerTestSupport.h"
#include "ZaraGanttMessages.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The serial declaration lets an archive write this storage with its class name and create it
// again from that name, which the round-trip test needs.
class ArrayGanttStorage : public ArrayGanttStorageBase {
    DECLARE_SERIAL(ArrayGanttStorage)
};
// The runtime base named here is CZaraGanttItemStorageBase, not the direct C++ base. ReadObject is
// asked for that class and accepts the loaded object because this chain leads to it.
IMPLEMENT_SERIAL(ArrayGanttStorage, CZaraGanttItemStorageBase, 1)

// An item that reports its deletion.
class WatchedGanttItem : public CZaraGanttItem {
public:
    explicit WatchedGanttItem(std::vector<std::string>* pLog, std::string name) : m_pLog(pLog), m_name(name) {}
    // The destructor writes to the log, so the log must outlive the item and also the storage that
    // owns it.
    ~WatchedGanttItem() override { m_pLog->push_back("delete " + m_name); }

private:
    std::vector<std::string>* m_pLog;
    std::string m_name;
};

// An item that counts the live ones of its class.
class CountedGanttItem : public CZaraGanttItem {
    // Being serial, the item is stored under this class, and the items read back are counted too.
    DECLARE_SERIAL(CountedGanttItem)
public:
    CountedGanttItem() { s_nLive++; }
    ~CountedGanttItem() override { s_nLive--; }
    static inline int s_nLive = 0;
};
IMPLEMENT_SERIAL(CountedGanttItem, CZaraGanttItem, 1)

// The storage's owner: the change records it was sent, as they were during the call.
class GanttOwner : public CWnd {
public:
    std::vector<ZARA_GANTT_STORAGE_CHANGE> changes;
    std::vector<std::string>* pLog = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == ZARA_NM_GANTT_STORAGECHANGED) {
            // The record is valid only during the call, so it is copied. The item pointer in the
            // copy may outlive its item and then serves only as an address to compare.
            changes.push_back(*reinterpret_cast<ZARA_GANTT_STORAGE_CHANGE*>(lParam));
            if (pLog != nullptr)
                pLog->push_back("notify " + std::to_string(changes.back().nAction));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Gives each test a hidden owner window. Storages are locals of the test bodies, so they are gone
// before TearDown destroys the window.
class GanttStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    }
    void TearDown() override
    {
        owner.DestroyWindow();
        // Drops the temporary CWnd wrappers that MFC keeps for window handles, so none is carried
        // into the next test.
        CWnd::DeleteTempMap();
    }
    // Returns a new item that nobody owns yet. The tests pass it straight to AddItem, and the
    // storage deletes it later.
    static CZaraGanttItem* Item(const wchar_t* pszName, DWORD dwKey)
    {
        auto* pItem = new CZaraGanttItem;
        pItem->m_strText1 = pszName;
        pItem->m_dwKey = dwKey;
        return pItem;
    }
    GanttOwner owner;
};

}  // namespace

TEST(GanttItem, ANewItemStartsNowAndLastsADay)
{
    // The clock is read before and after the construction, so the start time is checked by its
    // bounds and needs no fixed clock.
    const COleDateTime before = COleDateTime::GetCurrentTime();
    CZaraGanttItem item;
    const COleDateTime after = COleDateTime::GetCurrentTime();
    EXPECT_LE(before, item.m_dtStart);
    EXPECT_GE(after, item.m_dtStart);
    EXPECT_EQ(COleDateTimeSpan(1, 0, 0, 0), item.m_dtFinish - item.m_dtStart);
    EXPECT_TRUE(item.m_bFlag1);
    EXPECT_TRUE(item.m_bFlag2);
    EXPECT_EQ(CLR_DEFAULT, item.m_clrColor1);
    EXPECT_EQ(CLR_DEFAULT, item.m_clrColor2);
    EXPECT_EQ(0u, item.m_dwKey);
    EXPECT_EQ(nullptr, item.GetStorage());
}

TEST(GanttItem, StoresItsFieldsInTheirOrderAndReadsThemBack)
{
    CZaraGanttItem item;
    item.m_strText1 = L"Build";
    item.m_dtStart = COleDateTime(2024, 3, 4, 9, 0, 0);
    item.m_dtFinish = COleDateTime(2024, 3, 8, 17, 0, 0);
    item.m_dValue = 0.25;
    item.m_nNumber4 = 4;
    item.m_bFlag1 = FALSE;
    item.m_nNumber2 = 2;
    item.m_strText2 = L"Team";
    item.m_clrColor1 = RGB(1, 2, 3);
    item.m_nNumber3 = 3;
    item.m_nNumber5 = 5;
    item.m_dwKey = 77;
    item.m_nNumber1 = 9;  // not stored

    const std::vector<BYTE> bytes = StoreObject(item);
    // The expected bytes are streamed by hand in the archive's order, so a swapped, added or
    // resized field shows up. TRUE and CLR_DEFAULT stand for m_bFlag2 and m_clrColor2, which the
    // item keeps at their defaults.
    const std::vector<BYTE> expected = Archived([](CArchive& ar) {
        ar << CString(L"Build") << COleDateTime(2024, 3, 4, 9, 0, 0) << COleDateTime(2024, 3, 8, 17, 0, 0) << 0.25
           << 4 << FALSE << TRUE << 2 << CString(L"Team") << static_cast<DWORD>(RGB(1, 2, 3)) << CLR_DEFAULT << 3 << 5
           << static_cast<DWORD>(77);
    });
    EXPECT_EQ(expected, bytes);

    CZaraGanttItem copy;
    LoadObject(copy, bytes);
    EXPECT_EQ(CString(L"Build"), copy.m_strText1);
    EXPECT_EQ(item.m_dtStart, copy.m_dtStart);
    EXPECT_EQ(item.m_dtFinish, copy.m_dtFinish);
    EXPECT_EQ(0.25, copy.m_dValue);
    EXPECT_EQ(FALSE, copy.m_bFlag1);
    EXPECT_EQ(CString(L"Team"), copy.m_strText2);
    EXPECT_EQ(RGB(1, 2, 3), copy.m_clrColor1);
    EXPECT_EQ(77u, copy.m_dwKey);
    // The 9 set above is not in the archive, so the copy keeps its own initial value.
    EXPECT_EQ(0, copy.m_nNumber1);
    EXPECT_EQ(5, copy.m_nNumber5);
}

TEST_F(GanttStorageTest, ItemsWithTheirLinksAreStoredAndReadBack)
{
    ArrayGanttStorage storage;
    storage.AddItem(Item(L"design", 10));
    storage.AddItem(Item(L"build", 20));
    storage.AddItem(Item(L"test", 30));
    storage.AddLink(storage.GetItem(0), storage.GetItem(1), 1);
    storage.AddLink(storage.GetItem(1), storage.GetItem(2), 3);
    // WriteObject puts the class before the data, so the reader can create the storage itself. A
    // bare Serialize call would need an existing object to load into.
    std::vector<BYTE> bytes = Archived([&](CArchive& ar) { ar.WriteObject(&storage); });

    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    // ReadObject creates the storage and hands it to the caller. The smart pointer owns it through
    // CObject's virtual destructor, and pLoaded is only a typed view of it.
    std::unique_ptr<CObject> pObject(ar.ReadObject(RUNTIME_CLASS(CZaraGanttItemStorageBase)));
    auto* pLoaded = dynamic_cast<ArrayGanttStorage*>(pObject.get());
    ASSERT_NE(nullptr, pLoaded);
    ASSERT_EQ(3, pLoaded->GetCount());
    EXPECT_EQ(CString(L"build"), pLoaded->GetItem(1)->m_strText1);
    // The stored fields of an item include no pointer to its storage, so loading has to set it to
    // the new storage.
    EXPECT_EQ(pLoaded, pLoaded->GetItem(2)->GetStorage());
    EXPECT_EQ(pLoaded->GetItem(2), pLoaded->FindByKey(30));
    EXPECT_EQ(nullptr, pLoaded->FindByKey(31));

    CZaraGanttItemStorageBase::LinkArray links;
    pLoaded->GetLinks(links);
    ASSERT_EQ(2, links.GetSize());
    // The links must point to the loaded items, not to those of the first storage. They come back
    // in the order added: 0 to 1 with type 1, then 1 to 2 with type 3.
    EXPECT_EQ(pLoaded->GetItem(0), links[0]->m_pSourceItem);
    EXPECT_EQ(pLoaded->GetItem(1), links[0]->m_pDestItem);
    EXPECT_EQ(1, links[0]->m_nType);
    EXPECT_EQ(pLoaded->GetItem(2), links[1]->m_pDestItem);
    EXPECT_EQ(3, links[1]->m_nType);
}

namespace {

// A storage that keeps one item a key: an item added with the key of one it
// holds takes that one's place, so that the count does not grow.
class KeyedGanttStorage : public ArrayGanttStorageBase {
public:
    // Holds the address of each item handed in, even of one deleted since. Such an entry may be
    // compared but not followed.
    std::vector<CZaraGanttItem*> added;
    void AddItem(CZaraGanttItem* pItem) override
    {
        added.push_back(pItem);
        // With keys 1, 2, 1 the third call finds the first item at index 0 and removes it. The
        // second item moves down to 0 and the new one lands at 1, so the count stays 2.
        if (CZaraGanttItem* pOld = FindByKey(pItem->m_dwKey)) {
            ArrayGanttStorageBase::RemoveAt(IndexOf(pOld));
            // The old item is deleted only once it has left the array, so the storage does not
            // hold a dead pointer.
            delete pOld;
        }
        ArrayGanttStorageBase::AddItem(pItem);
    }
};

}  // namespace

// Every item read is handed to AddItem, which owns it from then on: a
// storage that keeps it in place of one it held keeps it alive, and the
// base storage, which keeps nothing, lets it go rather than leak it.
TEST_F(GanttStorageTest, ItemsReadIntoTheBaseStorageAreLetGo)
{
    ArrayGanttStorage storage;
    for (DWORD dwKey : {1, 2, 1}) {
        auto* pItem = new CountedGanttItem;
        pItem->m_dwKey = dwKey;
        // The text is the count before the item is added, so the items read "0", "1" and "2". That
        // tells the two items of key 1 apart.
        pItem->m_strText1.Format(L"%u", static_cast<unsigned>(storage.GetCount()));
        storage.AddItem(pItem);
    }
    const std::vector<BYTE> bytes = Archived([&](CArchive& ar) { storage.Serialize(ar); });
    // The source items stay alive to the end of the test, so this count is the base line and
    // loaded items come on top of it.
    const int nLive = CountedGanttItem::s_nLive;

    CZaraGanttItemStorageBase base;
    LoadObject(base, bytes);
    EXPECT_EQ(0, base.GetCount());
    EXPECT_EQ(nLive, CountedGanttItem::s_nLive) << "the base storage let its items go";

    {
        KeyedGanttStorage keyed;
        LoadObject(keyed, bytes);
        EXPECT_EQ(3u, keyed.added.size()) << "every item read reached AddItem";
        ASSERT_EQ(2, keyed.GetCount());
        // Three items were read and the first was deleted when the third took its key, which
        // leaves two more than before.
        EXPECT_EQ(nLive + 2, CountedGanttItem::s_nLive) << "the items the storage keeps are alive";
        EXPECT_EQ(keyed.added[2], keyed.GetItem(1)) << "the last item of key 1 took the first one's place";
        EXPECT_EQ(CString(L"2"), keyed.GetItem(1)->m_strText1);
        EXPECT_EQ(1u, keyed.GetItem(1)->m_dwKey);
    }
    // The keyed storage went out of scope above and deleted the two items it still held.
    EXPECT_EQ(nLive, CountedGanttItem::s_nLive);
}

TEST_F(GanttStorageTest, LinksToThemselvesOrToMissingItemsAreDroppedAndTheOwnerHearsOnce)
{
    ArrayGanttStorage source;
    source.AddItem(Item(L"a", 1));
    source.AddItem(Item(L"b", 2));
    // Written by hand: the storage makes no such links itself.
    const std::vector<BYTE> bytes = Archived([&](CArchive& ar) {
        // The archive holds the item count, the items, the link count and then four numbers a
        // link. The first two are the zero-based indexes of the source and the destination, so
        // with two items only 0 and 1 are valid.
        ar << 2;
        ar.WriteObject(source.GetItem(0));
        ar.WriteObject(source.GetItem(1));
        ar << 4;
        ar << 0 << 1 << 2 << 0;   // kept
        ar << 1 << 1 << 2 << 0;   // to itself
        ar << 0 << 2 << 2 << 0;   // to an item that is not there
        ar << -1 << 0 << 2 << 0;  // from one that is not there
    });
    ArrayGanttStorage storage;
    storage.SetOwnerWindow(&owner);
    // The owner is already set, so removing this item during the load sends records of its own.
    // That is why only the last record is checked below.
    storage.AddItem(Item(L"old", 9));  // replaced by the loaded items
    LoadObject(storage, bytes);

    ASSERT_EQ(2, storage.GetCount());
    EXPECT_EQ(CString(L"a"), storage.GetItem(0)->m_strText1);
    CZaraGanttItemStorageBase::LinkArray links;
    storage.GetLinks(links);
    ASSERT_EQ(1, links.GetSize());
    EXPECT_EQ(storage.GetItem(1), links[0]->m_pDestItem);
    // Removing the old item told of it; loading tells of the whole range with every flag.
    ASSERT_FALSE(owner.changes.empty());
    const ZARA_GANTT_STORAGE_CHANGE& last = owner.changes.back();
    EXPECT_EQ(4, last.nAction);
    EXPECT_EQ(0, last.nFirstIndex);
    EXPECT_EQ(1, last.nLastIndex);
    // The record covers a range of items, so it names no single one. An item's own Update sends
    // the same action 4 with its pointer and no flags.
    EXPECT_EQ(nullptr, last.pItem);
    EXPECT_EQ(0xFFFFFFFFu, last.dwFlags);
    EXPECT_EQ(0u, last.dwReserved);
}

// An item listed twice is stored once and referred back to the second
// time, as the mutation run found it. The storage owns each item once: the
// reference is refused and what was read before it stays owned once.
TEST_F(GanttStorageTest, AnItemListedTwiceIsRefusedAndOwnedOnce)
{
    ArrayGanttStorage source;
    source.AddItem(Item(L"a", 1));
    const std::vector<BYTE> bytes = Archived([&](CArchive& ar) {
        ar << 2;
        ar.WriteObject(source.GetItem(0));
        // CArchive writes an object it has already written as a reference to the first, so reading
        // would return the same pointer twice. Adding that to the storage would have it deleted
        // twice.
        ar.WriteObject(source.GetItem(0));
        ar << 0;
    });
    ArrayGanttStorage storage;
    // MFC throws its exceptions as pointers, which the catcher must release with Delete. The inner
    // handler checks the cause, releases the exception and throws a plain C++ one for EXPECT_THROW
    // to match by type.
    EXPECT_THROW(
        {
            try {
                LoadObject(storage, bytes);
            } catch (CArchiveException* e) {
                EXPECT_EQ(CArchiveException::badIndex, e->m_cause);
                e->Delete();
                throw std::runtime_error("refused");
            }
        },
        std::runtime_error);
    // The first item was added before the reference was met, and it stays in the storage, which
    // deletes it at the end of the test.
    ASSERT_EQ(1, storage.GetCount());
    EXPECT_EQ(CString(L"a"), storage.GetItem(0)->m_strText1);
}

TEST_F(GanttStorageTest, RemovingARangeTellsTheOwnerBeforeAndAfterAndDeletesAfterwards)
{
    // Declared before the storage and so destroyed after it: the items still held at the end write
    // to the log as they are deleted.
    std::vector<std::string> log;
    owner.pLog = &log;
    ArrayGanttStorage storage;
    for (int i = 0; i < 6; i++)
        storage.AddItem(new WatchedGanttItem(&log, std::to_string(i)));
    // The link runs from an item that stays to one that goes, so removing the range must drop it
    // as well.
    storage.AddLink(storage.GetItem(1), storage.GetItem(3), 0);
    // Set only after the items and the link are in, so that the log starts with the removal.
    storage.SetOwnerWindow(&owner);

    storage.RemoveItems(2, 4);
    // Removal runs from the highest index down. Going up, taking out 2 would shift the old 3 to
    // index 2, and the next index would hit the wrong item.
    EXPECT_EQ((std::vector<int>{4, 3, 2}), storage.removedAt);
    // Both removal records, 2 and 3, come before the first deletion, so the owner can still use
    // the items while it handles them. Record 4 follows because a link was dropped too.
    const std::vector<std::string> expected = {"notify 2", "notify 3", "delete 4", "delete 3", "delete 2",
                                               "notify 4"};
    EXPECT_EQ(expected, log) << "a removed link makes the owner hear of every item";
    ASSERT_EQ(3u, owner.changes.size());
    EXPECT_EQ(2, owner.changes[0].nFirstIndex);
    EXPECT_EQ(4, owner.changes[0].nLastIndex);
    // Three items go at once, so the record gives their range and no single item.
    EXPECT_EQ(nullptr, owner.changes[0].pItem);
    // The last record spans the items that are left, 0 to 2, and not the range removed.
    EXPECT_EQ(2, owner.changes[2].nLastIndex) << "all three items left";
    ASSERT_EQ(3, storage.GetCount());

    // One item: the record names it, and no link changes nothing more.
    log.clear();
    owner.changes.clear();
    // Items 0, 1 and 5 are left, so index 2 is the one named "5". After the removal the pointer is
    // only compared.
    CZaraGanttItem* pLast = storage.GetItem(2);
    storage.RemoveItems(2, 2);
    // No link is left to drop, so the closing record 4 is not sent.
    EXPECT_EQ((std::vector<std::string>{"notify 2", "notify 3", "delete 5"}), log);
    EXPECT_EQ(pLast, owner.changes[0].pItem);
    EXPECT_EQ(2, owner.changes[1].nFirstIndex);

    // A range outside the items is left alone.
    log.clear();
    // Two items are left, at 0 and 1. The range 1 to 5 starts on a real item but ends past the
    // last one, and it is refused as a whole instead of being cut to fit.
    storage.RemoveItems(1, 5);
    storage.RemoveItems(-1, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(2, storage.GetCount());
}

TEST_F(GanttStorageTest, AChangedItemTellsTheOwnerItsIndex)
{
    ArrayGanttStorage storage;
    storage.AddItem(Item(L"a", 1));
    storage.AddItem(Item(L"b", 2));
    storage.GetItem(1)->Update();  // no owner yet: nothing to tell
    storage.SetOwnerWindow(&owner);
    storage.GetItem(1)->Update();
    ASSERT_EQ(1u, owner.changes.size());
    EXPECT_EQ(4, owner.changes[0].nAction);
    EXPECT_EQ(1, owner.changes[0].nFirstIndex);
    EXPECT_EQ(1, owner.changes[0].nLastIndex);
    EXPECT_EQ(storage.GetItem(1), owner.changes[0].pItem);
    // A change of one item carries no flags, unlike a load, which sets every bit.
    EXPECT_EQ(0u, owner.changes[0].dwFlags);
}

namespace {

// An owner window made and pumped by a thread of its own: what it was told,
// read when it handled the message, and whether the sender was still waiting.
class OtherThreadOwner {
public:
    // Returns only when the other thread has its window, so a test can use Wnd at once.
    OtherThreadOwner()
    {
        m_hReady = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_hThread = ::CreateThread(nullptr, 0, &OtherThreadOwner::Run, this, 0, nullptr);
        ::WaitForSingleObject(m_hReady, INFINITE);
        // The handle is set directly and not attached, so this CWnd is a mere wrapper and does not
        // enter MFC's handle map.
        m_wnd.m_hWnd = m_hWnd;
    }
    ~OtherThreadOwner()
    {
        // Cleared first, because the CWnd destructor would otherwise try to destroy a window that
        // belongs to another thread. The posted WM_CLOSE has the window destroyed on its own
        // thread, which ends the message loop, and the handles are closed once the thread is done.
        m_wnd.m_hWnd = nullptr;
        ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        ::WaitForSingleObject(m_hThread, INFINITE);
        ::CloseHandle(m_hThread);
        ::CloseHandle(m_hReady);
    }
    CWnd* Wnd() { return &m_wnd; }

    // Filled on the window's thread and read on the test's thread without a lock. This relies on
    // the sender waiting until the record is handled, which is the very thing under test.
    std::vector<ZARA_GANTT_STORAGE_CHANGE> changes;
    std::vector<BOOL> senderWaiting;

private:
    static LRESULT CALLBACK Proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* pThis = reinterpret_cast<OtherThreadOwner*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        // The pointer is still null for messages that arrive while the window is being created,
        // and those go to the default procedure.
        if (pThis != nullptr && message == ZARA_NM_GANTT_STORAGECHANGED) {
            const DWORD dwSend = ::InSendMessageEx(nullptr);
            // ISMEX_SEND means that the sender waits for the result, while ISMEX_NOTIFY marks
            // SendNotifyMessage, which returns at once. A posted message sets neither, so only a
            // blocked sender counts as waiting.
            pThis->senderWaiting.push_back((dwSend & ISMEX_SEND) != 0 && (dwSend & ISMEX_NOTIFY) == 0);
            pThis->changes.push_back(*reinterpret_cast<ZARA_GANTT_STORAGE_CHANGE*>(lParam));
            return 0;
        }
        // Ends the loop in Run, and with it the thread that the destructor waits for.
        if (message == WM_DESTROY)
            ::PostQuitMessage(0);
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }
    static DWORD WINAPI Run(LPVOID pv)
    {
        auto* pThis = static_cast<OtherThreadOwner*>(pv);
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &OtherThreadOwner::Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"GanttOtherThreadOwner";
        ::RegisterClassW(&wc);
        // The window and its user data are in place before the event is set. The constructor then
        // reads a finished handle, and Proc finds its object when the first record comes.
        pThis->m_hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          wc.hInstance, nullptr);
        ::SetWindowLongPtrW(pThis->m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pThis));
        ::SetEvent(pThis->m_hReady);
        MSG msg;
        // GetMessage returns 0 for WM_QUIT and -1 on an error, and either ends the loop. Messages
        // sent from the other thread are delivered to Proc inside GetMessage itself.
        while (::GetMessageW(&msg, nullptr, 0, 0) > 0)
            ::DispatchMessageW(&msg);
        return 0;
    }

    HANDLE m_hReady = nullptr;
    HANDLE m_hThread = nullptr;
    HWND m_hWnd = nullptr;
    CWnd m_wnd;
};

}  // namespace

// The record lives on the changing thread's stack: an owner of another thread
// reads it while the sender still waits, so it reads what was sent.
TEST(GanttStorageOwner, AnOwnerOfAnotherThreadReadsTheRecordWhileTheSenderWaits)
{
    OtherThreadOwner owner;
    ArrayGanttStorage storage;
    storage.AddItem(new CZaraGanttItem);
    storage.AddItem(new CZaraGanttItem);
    storage.SetOwnerWindow(owner.Wnd());
    storage.GetItem(1)->Update();
    // Covers both items, 0 to 1, and passes the 7 through as the flags of the record.
    storage.OnAllItemsChanged(7);
    // Without an owner the storage has nobody to tell, so the vectors do not change while they are
    // checked.
    storage.SetOwnerWindow(nullptr);
    ASSERT_EQ(2u, owner.changes.size());
    EXPECT_EQ((std::vector<BOOL>{TRUE, TRUE}), owner.senderWaiting);
    EXPECT_EQ(4, owner.changes[0].nAction);
    EXPECT_EQ(1, owner.changes[0].nFirstIndex);
    EXPECT_EQ(storage.GetItem(1), owner.changes[0].pItem);
    EXPECT_EQ(0, owner.changes[1].nFirstIndex);
    EXPECT_EQ(1, owner.changes[1].nLastIndex);
    EXPECT_EQ(7u, owner.changes[1].dwFlags);
}

TEST(GanttTables, MessagesAreRegisteredAndTheClassesFoundByName)
{
    const UINT ids[] = {ZARA_GANTT_ITEM_CLICK,         ZARA_GANTT_HEADER_CLICK,          ZARA_GANTT_CHART_CLICK,
                        ZARA_GANTT_ITEM_DBLCLICK,      ZARA_GANTT_HEADER_DBLCLICK,       ZARA_GANTT_CHART_DBLCLICK,
                        ZARA_GANTT_ITEM_MOVING,        ZARA_GANTT_SCALE_CHANGING,        ZARA_GANTT_SCALE_CHANGED,
                        ZARA_NM_GANTT_STORAGECHANGED,  ZARA_NM_GANTT_LINKADDED,          ZARA_NM_GANTT_LINKREMOVED,
                        ZARA_GANTT_CTRL_READITEMFROMGRID, ZARA_GANTT_CTRL_WRITEITEMTOGRID,
                        ZARA_GANTT_CONTROL_CREATE_CHART, ZARA_GANTT_CONTROL_CREATE_GRID};
    for (size_t i = 0; i < std::size(ids); i++) {
        // RegisterWindowMessage gives numbers from 0xC000 to 0xFFFF and 0 on failure, so this also
        // catches a failed registration.
        EXPECT_GE(ids[i], 0xC000u) << i;
        // Comparing with the earlier entries alone covers each pair once.
        for (size_t j = 0; j < i; j++)
            EXPECT_NE(ids[i], ids[j]) << i << " " << j;
    }
    // Registering the same string again yields the same number, which shows that the message goes
    // by this name.
    EXPECT_EQ(::RegisterWindowMessageW(L"ZARA_NM_GANTT_STORAGECHANGED"), ZARA_NM_GANTT_STORAGECHANGED);
    EXPECT_EQ(RUNTIME_CLASS(CZaraGanttItem), CRuntimeClass::FromName("CZaraGanttItem"));
    EXPECT_EQ(RUNTIME_CLASS(CZaraGanttItemStorageBase), CRuntimeClass::FromName("CZaraGanttItemStorageBase"));
}

TEST(GanttTables, TimeScaleStepsOfADayAndAMonth)
{
    using zara::gantt::kTimeScaleSteps;
    struct Row {
        int nIndex;
        double dDays;
        int nCode;
        LPCWSTR pszFormat;
        int nKind;
    };
    // Lengths are in days: 15.0 / 1440 is a quarter of an hour and 4.0 / 24 is four hours. A month
    // step counts 28 days and a year step 365.
    const Row rows[] = {
        {0, 15.0 / 1440, 16, L"", 3}, {5, 1.0 / 24, 10, L"", 1},           {9, 4.0 / 24, 10, L"", 1},
        {10, 1.0, 5, L"Long", 0},     {11, 1.0, 5, L"Short", 0},           {12, 1.0, 5, L"d MMM", 0},
        {13, 1.0, 5, L"dd", 0},       {14, 28.0, 3, L"MMMM yyyy", 0},      {17, 28.0, 3, L"MM", 0},
        {18, 365.0, 1, L"yyyy", 0},
    };
    for (const Row& row : rows) {
        const auto& step = kTimeScaleSteps[row.nIndex];
        EXPECT_DOUBLE_EQ(row.dDays, step.dDays) << row.nIndex;
        EXPECT_EQ(row.nCode, step.nCode) << row.nIndex;
        EXPECT_STREQ(row.pszFormat, step.lpszFormat) << row.nIndex;
        EXPECT_EQ(row.nKind, step.nKind) << row.nIndex;
    }
    // The day rows and the month rows, and nothing between them.
    int nDays = 0, nMonths = 0;
    // Counts over the whole table, so a day or month step added or lost outside the rows checked
    // above is noticed. Both lengths are exact as doubles, so == is enough.
    for (const auto& step : kTimeScaleSteps) {
        nDays += step.dDays == 1.0 ? 1 : 0;
        nMonths += step.dDays == 28.0 ? 1 : 0;
    }
    EXPECT_EQ(4, nDays);
    EXPECT_EQ(4, nMonths);

    using zara::gantt::kZoomSpans;
    EXPECT_EQ(COleDateTimeSpan(0, 0, 0, 30), kZoomSpans[0]);
    EXPECT_EQ(COleDateTimeSpan(0, 1, 30, 0), kZoomSpans[11]);
    EXPECT_EQ(COleDateTimeSpan(0, 12, 0, 0), kZoomSpans[17]);
    for (int i = 1; i < zara::gantt::ZoomSpanCount; i++) {
        // Each span must be longer than the one before, which rules out duplicates as well as a
        // wrong order.
        EXPECT_LT(kZoomSpans[i - 1], kZoomSpans[i]) << i;
        EXPECT_EQ(COleDateTimeSpan::valid, kZoomSpans[i].GetStatus());
    }
}

// The base storage holds no links: asked for those leaving or reaching an
// item, it leaves the caller's array empty, whatever it held before.
TEST(GanttStorageBase, TheLinksOfAnItemAreNoneInTheBase)
{
    CZaraGanttItemStorageBase storage;
    CZaraGanttItem item;
    // A local object, so the query must empty the array without deleting what it points to.
    CZaraGanttConnection stale;
    using Query = void (CZaraGanttItemStorageBase::*)(const CZaraGanttItem*, CZaraGanttItemStorageBase::LinkArray&)
        const;
    // Both queries have the same signature, so one loop runs them through member pointers, and the
    // trace names the one that failed.
    const struct {
        const char* name;
        Query query;
    } cases[] = {
        {"leaving", &CZaraGanttItemStorageBase::GetLinksFrom},
        {"reaching", &CZaraGanttItemStorageBase::GetLinksTo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CZaraGanttItemStorageBase::LinkArray links;
        links.Add(&stale);
        (storage.*c.query)(&item, links);
        EXPECT_EQ(0, links.GetSize());
    }
}
