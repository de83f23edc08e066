/*
 * Ties menu handles to CMenu objects and forwards menu operations to Win32. Creating, loading and
 * attaching all end in Attach, which enters the object in the permanent map; Detach takes it out,
 * and DestroyMenu and the destructor go through Detach. FromHandle consults that map first and
 * falls back to temporary wrappers, which do not own their menu and last until DeleteTempMap.
 * While a popup is tracked, its window and menu are recorded in the shared thread state.
 */
#include "CMenu.h"

#include "AfxControlHelpers.h"
#include "AfxHandleMaps.h"
#include "AfxThreadState.h"
#include "CBitmap.h"
#include "CWnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

struct MenuTempTraits {
    static const void* HandleOf(CMenu* p) { return p->m_hMenu; }
    // Sets m_hMenu directly instead of calling Attach, so a temporary wrapper stays out of the
    // permanent map and FromHandlePermanent does not return it.
    static CMenu* Make(const void* h)
    {
        CMenu* p = new CMenu;
        p->m_hMenu = static_cast<HMENU>(const_cast<void*>(h));
        return p;
    }
    static void Forget(CMenu* p)
    {
        // The handle must be cleared before the delete, or the destructor would destroy a menu
        // that the wrapper does not own.
        p->m_hMenu = nullptr;
        delete p;
    }
};

afxwin_detail::PermanentHandleMap<CMenu>& MenuPermanentMap()
{
    // Built on first use and not deleted, so static CMenu objects can still attach during start-up
    // and detach during exit.
    static auto* map = new afxwin_detail::PermanentHandleMap<CMenu>;
    return *map;
}

afxwin_detail::TempHandleMap<CMenu, MenuTempTraits>& MenuTempMap()
{
    return afxwin_detail::ThreadTempMap<afxwin_detail::TempHandleMap<CMenu, MenuTempTraits>>();
}

LPCWSTR BitmapItem(const CBitmap* pBmp)
{
    // With MF_BITMAP, Win32 reads the bitmap handle from the text parameter, hence the cast; this
    // is not a string.
    return reinterpret_cast<LPCWSTR>(pBmp ? pBmp->GetSafeHandle() : nullptr);
}

} // namespace

size_t afxwin_detail::TempMenuCount()
{
    return MenuTempMap().Size();
}

CMenu::CMenu() : m_hMenu(nullptr) {}

CMenu::~CMenu()
{
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (!hMenu)
        return nullptr;
    // The permanent wrapper wins, so a menu that has an owning object is represented by that same
    // object.
    if (CMenu* p = MenuPermanentMap().Find(hMenu))
        return p;
    return MenuTempMap().Get(hMenu);
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu)
{
    return hMenu ? MenuPermanentMap().Find(hMenu) : nullptr;
}

void CMenu::DeleteTempMap()
{
    MenuTempMap().Clear();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // Refusing null is what turns a failed create or load into FALSE. An object that already holds
    // a menu is refused too, so detach or destroy the old one before creating, loading or
    // attaching another.
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    MenuPermanentMap().Add(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    // The map entry goes while the handle is still known. Afterwards the caller owns the returned
    // menu, and the destructor has nothing to destroy.
    HMENU h = m_hMenu;
    if (h)
        MenuPermanentMap().Remove(h, this);
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    HINSTANCE hInst = afxwin_detail::FindResourceModule(lpszResourceName, RT_MENU);
    return Attach(::LoadMenuW(hInst, lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    // Packs the id into a pointer value, so ids and names share one lookup.
    return LoadMenu(MAKEINTRESOURCEW(nIDResource));
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate)
{
    return lpMenuTemplate ? Attach(::LoadMenuIndirectW(lpMenuTemplate)) : FALSE;
}

BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    // Detach runs first so the map does not keep a dead handle, whose value Windows may later give
    // to another menu.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    // The flag is added here, so callers of the bitmap overloads need not pass MF_BITMAP.
    return ::AppendMenuW(m_hMenu, nFlags | MF_BITMAP, nIDNewItem, BitmapItem(pBmp));
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    return ::InsertMenuW(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem, BitmapItem(pBmp));
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem, BitmapItem(pBmp));
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    // Unlike DeleteMenu, this leaves a sub-menu of the item alive, so fetch it beforehand if it is
    // to be reused or destroyed.
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    // A sub-menu destroyed with its item must not stay reachable through
    // its wrapper.
    if (nFlags & MF_BYPOSITION) {
        // A plain item has no sub-menu; the null then passes through FromHandlePermanent and
        // nothing is detached.
        HMENU sub = ::GetSubMenu(m_hMenu, static_cast<int>(nPosition));
        if (CMenu* p = FromHandlePermanent(sub))
            p->Detach();
    }
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::InsertMenuItem(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return lpMenuItemInfo ? ::InsertMenuItemW(m_hMenu, uItem, fByPos, lpMenuItemInfo) : FALSE;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    // The result is the previous check state, or (UINT)-1 when the item does not exist.
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked,
                               const CBitmap* pBmpChecked)
{
    // A null bitmap becomes a null handle, which shows no mark for that state. The menu does not
    // take over the bitmaps, so they must live as long as it uses them.
    auto h = [](const CBitmap* p) {
        return p ? static_cast<HBITMAP>(p->GetSafeHandle()) : nullptr;
    };
    return ::SetMenuItemBitmaps(m_hMenu, nPosition, nFlags, h(pBmpUnchecked), h(pBmpChecked));
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos)
{
    return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos);
}

UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos)
{
    // Win32 takes fByPos before the flags, the reverse of this method's order.
    return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags);
}

int CMenu::GetMenuItemCount() const
{
    return ::GetMenuItemCount(m_hMenu);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    // Ask for the length first, so no text is cut off at a fixed size.
    int len = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (len <= 0) {
        rString.Empty();
        return 0;
    }
    // The length leaves out the terminator: for "Open" len is 4, the buffer holds 5 characters and
    // got is 4.
    int got = ::GetMenuStringW(m_hMenu, nIDItem, rString.GetBuffer(len + 1), len + 1, nFlags);
    rString.ReleaseBuffer(got > 0 ? got : 0);
    return got;
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return lpMenuItemInfo ? ::GetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo) : FALSE;
}

BOOL CMenu::SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos)
{
    return lpMenuItemInfo ? ::SetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo) : FALSE;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::GetMenuInfo(LPMENUINFO lpcmi) const
{
    return lpcmi ? ::GetMenuInfo(m_hMenu, lpcmi) : FALSE;
}

BOOL CMenu::SetMenuInfo(LPCMENUINFO lpcmi)
{
    return lpcmi ? ::SetMenuInfo(m_hMenu, lpcmi) : FALSE;
}

DWORD CMenu::GetMenuContextHelpId() const
{
    return ::GetMenuContextHelpId(m_hMenu);
}

BOOL CMenu::SetMenuContextHelpId(DWORD dwContextHelpId)
{
    return ::SetMenuContextHelpId(m_hMenu, dwContextHelpId);
}

namespace cmenu_detail {

// Records the menu being tracked for the owner's WM_MEASUREITEM; nested
// tracking restores the outer record.
class TrackingScope {
public:
    TrackingScope(HWND hWnd, HMENU hMenu)
        : m_state(afxwin_state::Get()), m_hOldWnd(m_state.hTrackingWindow),
          m_hOldMenu(m_state.hTrackingMenu)
    {
        m_state.hTrackingWindow = hWnd;
        m_state.hTrackingMenu = hMenu;
    }
    // If menu B is tracked while A is open, leaving B's scope puts A's window and menu back;
    // leaving A's restores what preceded it.
    ~TrackingScope()
    {
        m_state.hTrackingWindow = m_hOldWnd;
        m_state.hTrackingMenu = m_hOldMenu;
    }
    TrackingScope(const TrackingScope&) = delete;
    TrackingScope& operator=(const TrackingScope&) = delete;

private:
    // Must stay declared before the two saved handles, because their initialisers read through it.
    afxwin_state::ThreadState& m_state;
    HWND m_hOldWnd;
    HMENU m_hOldMenu;
};

}  // namespace cmenu_detail

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    // Win32 returns only after the menu closes, so the record covers the whole time it is shown.
    // With TPM_RETURNCMD the result is the chosen command id, or 0 for none.
    cmenu_detail::TrackingScope scope(hWnd, m_hMenu);
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, hWnd, lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm)
{
    HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    cmenu_detail::TrackingScope scope(hWnd, m_hMenu);
    return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, hWnd, lptpm);
}

CMenu* CMenu::FindPopupMenuFromID(HMENU hMenu, UINT nID)
{
    // An invalid menu gives -1, so the loop does not run.
    int nCount = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < nCount; ++i) {
        // Searches depth first: an item that opens a sub-menu is descended into and its own id is
        // not compared. Separators have id 0, so an nID of 0 can match one.
        if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
            if (CMenu* pFound = FindPopupMenuFromID(hSub, nID))
                return pFound;
        } else if (::GetMenuItemID(hMenu, i) == nID) {
            // The same id may sit in another menu that has a wrapper.
            if (CMenu* pMenu = FromHandlePermanent(hMenu))
                return pMenu;
        }
    }
    return nullptr;
}

// Does nothing by default; a derived class overrides this and MeasureItem for owner-drawn items.
void CMenu::DrawItem(LPDRAWITEMSTRUCT) {}

void CMenu::MeasureItem(LPMEASUREITEMSTRUCT) {}
