// Snapshot and reset of a reused MDI frame (see MdiSnapshot.h).

#include "MdiSnapshot.h"

#include "CZaraMainClientAreaWnd.h"
#include "CZaraMDIChildWnd.h"
#include "CZaraTabWnd.h"
#include "ZaraWindowHandles.h"

#include <cstdio>
#include <map>

namespace fuzz {

namespace {

// The client area's own bookkeeping, read and reset from outside: the
// reuse check must see every member a load writes, public or not.
struct ClientPeek : CZaraMainClientAreaWnd {
    using Groups = CList<CZaraTabWnd*, CZaraTabWnd*>;
    // Naming a protected member through the derived class passes the access check, while the
    // member pointer's type belongs to the base that declares it, so it applies to any client area
    // without a cast. The accessors return references: what a caller changes is the live member.
    static Groups& Spares(CZaraMainClientAreaWnd& c) { return c.*(&ClientPeek::m_lstSpareGroups); }
    static CStringList& Restored(CZaraMainClientAreaWnd& c) { return c.*(&ClientPeek::m_lstRestoredDocuments); }
    static int& Orientation(CZaraMainClientAreaWnd& c) { return c.*(&ClientPeek::m_nGroupOrientation); }
    static CImageList& TabIcons(CZaraMainClientAreaWnd& c) { return c.*(&ClientPeek::m_imlTabIcons); }
    static CMap<HICON, HICON, int, int>& IconImages(CZaraMainClientAreaWnd& c)
    {
        return c.*(&ClientPeek::m_mapIconImage);
    }
    static CMap<HWND, HWND, CImageList*, CImageList*>& GroupImageLists(CZaraMainClientAreaWnd& c)
    {
        return c.*(&ClientPeek::m_mapGroupImages);
    }
    // Defined further down, because it calls Add and AddRect.
    static void Flags(CZaraMainClientAreaWnd& c, MdiFields& f);
};

// Fields are kept in call order and CompareMdi pairs them by index, so a new field has to be added
// at the same point of every snapshot. Flags, enums and counts all go through long long and come
// out as decimal text.
void Add(MdiFields& f, const std::string& name, long long value)
{
    f.emplace_back(name, std::to_string(value));
}

void AddText(MdiFields& f, const std::string& name, const CString& text)
{
    std::string narrow;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        if (ch >= 0x20 && ch < 0x7F) {
            narrow += static_cast<char>(ch);
        } else {
            // An escape takes six characters and the terminator, as wchar_t has 16 bits on
            // Windows.
            char code[12];
            std::snprintf(code, sizeof(code), "\\u%04x", static_cast<unsigned>(ch));
            narrow += code;
        }
    }
    f.emplace_back(name, narrow);
}

void AddRect(MdiFields& f, const std::string& name, const RECT& rect)
{
    // Four 32-bit numbers of at most 11 characters and 7 of punctuation need 52 bytes with the
    // terminator.
    char text[80];
    std::snprintf(text, sizeof(text), "(%ld,%ld)-(%ld,%ld)", static_cast<long>(rect.left), static_cast<long>(rect.top),
                  static_cast<long>(rect.right), static_cast<long>(rect.bottom));
    f.emplace_back(name, text);
}

void ClientPeek::Flags(CZaraMainClientAreaWnd& c, MdiFields& f)
{
    ClientPeek& p = static_cast<ClientPeek&>(c);
    (void)p;
    Add(f, "client.locked", c.*(&ClientPeek::m_bLocked));
    Add(f, "client.resizingGroups", c.*(&ClientPeek::m_bResizingGroups));
    Add(f, "client.tearOffOnly", c.*(&ClientPeek::m_bTearOffOnly));
    // Recorded as present or not, since the pointer's value would differ from frame to frame.
    Add(f, "client.dragWnd", (c.*(&ClientPeek::m_pDragWnd)) != nullptr);
    AddRect(f, "client.rectDrop", c.*(&ClientPeek::m_rectDrop));
    Add(f, "client.dropVertical", c.*(&ClientPeek::m_bDropVertical));
    Add(f, "client.scrollStyle", c.*(&ClientPeek::m_dwScrollStyle));
}

// The same access through a derived class as ClientPeek, but read-only: both return copies of the
// flags.
struct TabPeek : CZaraTabWnd {
    static BOOL TabSwap(const CZaraTabWnd& t) { return t.*(&TabPeek::m_bEnableTabSwap); }
    static BOOL DefaultAutoColors(const CZaraTabWnd& t) { return t.*(&TabPeek::m_bIsDefaultAutoColor); }
};

// Every window under the frame and every window it owns, by its place in
// the tree; handles differ between frames, places do not.
class WindowTree {
public:
    // The whole walk happens here, so PathOf answers as soon as the object exists. The frame's
    // rectangle must be read before the first Walk, which subtracts it, and the frame's own tree
    // comes before the owned windows, whose names contain their owner's path.
    WindowTree(HWND hwndFrame, MdiFields& f) : m_hwndFrame(hwndFrame), m_f(f)
    {
        ::GetWindowRect(hwndFrame, &m_rectFrame);
        Walk(hwndFrame, "w");
        std::vector<HWND> owned;
        ::EnumThreadWindows(::GetCurrentThreadId(), &WindowTree::CollectOwned, reinterpret_cast<LPARAM>(&owned));
        // Advances only for windows that pass the owner test, so unrelated windows of the thread
        // do not shift the numbers. A popup owned by the frame's third child could be
        // "owned0<w.2>".
        int n = 0;
        for (HWND hwnd : owned) {
            HWND hwndOwner = ::GetWindow(hwnd, GW_OWNER);
            // The owner may be the frame itself or a window inside it. A window whose owner is
            // another owned popup passes neither test and is not walked.
            if (hwndOwner != nullptr && (zara::SignificantHwnd(hwndOwner) == zara::SignificantHwnd(hwndFrame) || ::IsChild(hwndFrame, hwndOwner)))
                Walk(hwnd, "owned" + std::to_string(n++) + "<" + PathOf(hwndOwner) + ">");
        }
    }
    // Turns a handle into text that can be compared between two frames. Null gives "none", and a
    // window that was not walked, such as one belonging to another frame, gives "outside".
    std::string PathOf(HWND hwnd) const
    {
        if (hwnd == nullptr)
            return "none";
        auto it = m_paths.find(zara::SignificantHwnd(hwnd));
        return it != m_paths.end() ? it->second : "outside";
    }

private:
    static BOOL CALLBACK CollectOwned(HWND hwnd, LPARAM lParam)
    {
        reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
        // TRUE keeps the enumeration going; FALSE would end it at the first window.
        return TRUE;
    }
    // Records a window, then its children depth first. Children are numbered from the top of the Z
    // order, so "w.0.1" is the second child of the frame's topmost child, and a changed Z order
    // shows up as changed fields.
    void Walk(HWND hwnd, const std::string& path)
    {
        m_paths[zara::SignificantHwnd(hwnd)] = path;
        wchar_t szClass[128] = L"";
        ::GetClassNameW(hwnd, szClass, 128);
        AddText(m_f, path + ".class", szClass);
        CString strText;
        // The reported length excludes the terminator, hence the extra character in the buffer.
        // ReleaseBuffer then finds the length from the terminator, so a text that comes back
        // shorter is still right.
        const int nLength = ::GetWindowTextLengthW(hwnd);
        ::GetWindowTextW(hwnd, strText.GetBuffer(nLength + 1), nLength + 1);
        strText.ReleaseBuffer();
        AddText(m_f, path + ".text", strText);
        // The mask makes the signed LONG unsigned before it is widened: a style with just WS_POPUP
        // (0x80000000) reads 2147483648, not a negative number.
        Add(m_f, path + ".style", static_cast<long long>(::GetWindowLongW(hwnd, GWL_STYLE) & 0xFFFFFFFFu));
        Add(m_f, path + ".exStyle", static_cast<long long>(::GetWindowLongW(hwnd, GWL_EXSTYLE) & 0xFFFFFFFFu));
        Add(m_f, path + ".id", ::GetWindowLongPtrW(hwnd, GWLP_ID));
        CRect rect;
        ::GetWindowRect(hwnd, &rect);
        // Relative to the frame's corner, so that two frames at different places on the screen
        // compare equal: with the frame at (100,100), a child at (110,120) is recorded at (10,20).
        rect.OffsetRect(-m_rectFrame.left, -m_rectFrame.top);
        AddRect(m_f, path + ".rect", rect);
        CRect rectClient;
        ::GetClientRect(hwnd, &rectClient);
        AddRect(m_f, path + ".client", rectClient);
        int n = 0;
        for (HWND hwndChild = ::GetWindow(hwnd, GW_CHILD); hwndChild != nullptr;
             hwndChild = ::GetWindow(hwndChild, GW_HWNDNEXT))
            Walk(hwndChild, path + "." + std::to_string(n++));
    }

    HWND m_hwndFrame;
    // Appended to only while the constructor walks; PathOf adds nothing. The tree holds a
    // reference, so the list must outlive the constructor call.
    MdiFields& m_f;
    CRect m_rectFrame;
    // Filled by Walk under the value SignificantHwnd gives, so lookups have to convert the handle
    // in the same way.
    std::map<HWND, std::string> m_paths;
};

// Describes one tab window under the prefix given in name. The tree must already be built, as the
// tab window and its pages are identified by their paths in it.
void SnapshotTabWnd(MdiFields& f, const std::string& name, CZaraTabWnd& tabs, const WindowTree& tree)
{
    // Without a window this single field is all there is. The fields after it then move up against
    // a snapshot where the window exists, which CompareMdi reports as differing names.
    if (tabs.GetSafeHwnd() == nullptr) {
        Add(f, name + ".created", 0);
        return;
    }
    Add(f, name + ".created", 1);
    AddText(f, name + ".window", CString(tree.PathOf(tabs.GetSafeHwnd()).c_str()));
    Add(f, name + ".tabs", tabs.GetTabsNum());
    Add(f, name + ".activeTab", tabs.GetActiveTab());
    for (int i = 0; i < tabs.GetTabsNum(); ++i) {
        const std::string tab = name + ".tab" + std::to_string(i);
        CString strLabel;
        tabs.GetTabLabel(i, strLabel);
        AddText(f, tab + ".label", strLabel);
        Add(f, tab + ".bkColor", static_cast<long long>(tabs.GetTabBkColor(i)));
        CWnd* pWnd = tabs.GetTabWnd(i);
        // A tab without a page window, or with one not yet created, is recorded as "none".
        AddText(f, tab + ".wnd", CString(tree.PathOf(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr).c_str()));
        Add(f, tab + ".visible", tabs.IsTabVisible(i));
    }
    Add(f, name + ".resizeMode", tabs.GetResizeMode());
    Add(f, name + ".autoColor", tabs.IsAutoColor());
    const CArray<COLORREF, COLORREF>& colors = tabs.GetAutoColors();
    std::string strColors;
    for (INT_PTR n = 0; n < colors.GetSize(); ++n)
        strColors += std::to_string(colors[n]) + " ";
    // Added even when the list is empty, so the number of fields does not depend on it. Colours
    // 255 and 0 give "255 0 ".
    f.emplace_back(name + ".autoColors", strColors);
    Add(f, name + ".defaultAutoColors", TabPeek::DefaultAutoColors(tabs));
    Add(f, name + ".documentsMenu", tabs.IsTabDocumentsMenu());
    Add(f, name + ".tabSwap", TabPeek::TabSwap(tabs));
    Add(f, name + ".borderSize", tabs.GetTabBorderSize());
    Add(f, name + ".groupFocused", tabs.IsGroupFocused());
    Add(f, name + ".activeInGroup", tabs.IsActiveInGroup());
    Add(f, name + ".location", tabs.GetLocation());
    Add(f, name + ".closeButtonMode", tabs.GetCloseButtonMode());
    Add(f, name + ".areaCloseButton", tabs.m_bCloseButton);
    Add(f, name + ".tabHeightButtons", tabs.m_bTabHeightButtons);
    Add(f, name + ".transparent", tabs.m_bTransparent);
    Add(f, name + ".autoSizeWindow", tabs.m_bAutoSizeWindow);
    Add(f, name + ".mdiTabMode", tabs.IsMDITabMode());
    Add(f, name + ".hideInactive", tabs.IsHideInactiveWindows());
    Add(f, name + ".largeFont", tabs.IsLargeFont());
    Add(f, name + ".flat", tabs.IsFlatTab());
    Add(f, name + ".notebook", tabs.IsNotebookStyle());
    Add(f, name + ".vs2005", tabs.IsVS2005Style());
    Add(f, name + ".buttons", tabs.IsButtonStyle());
    Add(f, name + ".tabsOffset", tabs.GetTabsOffset());
    Add(f, name + ".tabsOffsetMax", tabs.GetTabsOffsetMax());
    Add(f, name + ".tabsTotalWidth", tabs.GetTabsTotalWidth());
    Add(f, name + ".firstVisibleTab", tabs.GetFirstVisibleTabNum());
    Add(f, name + ".scrollButtons", tabs.HasScrollButtons());
    Add(f, name + ".hiddenTabs", tabs.HasHiddenTabs());
    Add(f, name + ".buttonsStripWidth", tabs.GetButtonsStripWidth());
    AddRect(f, name + ".wndArea", tabs.GetWndArea());
    AddRect(f, name + ".resizeRect", tabs.GetResizeRect());
    Add(f, name + ".tabsHeight", tabs.GetTabsHeight());
    Add(f, name + ".highlightedTab", tabs.GetHighlightedTab());
    Add(f, name + ".pressedTab", tabs.GetPressedTab());
    Add(f, name + ".previousActiveTab", tabs.GetPreviousActiveTab());
    Add(f, name + ".captionActive", tabs.IsCaptionActive());
    CImageList* pImages = tabs.GetImageList();
    // -1 tells a missing image list from an empty one, which gives 0.
    Add(f, name + ".images", pImages != nullptr ? pImages->GetImageCount() : -1);
}

// Writes the number of groups first, then each group by its place in the list, as in
// "group0.tabs". A different number of groups therefore shows at the count before the fields
// behind it shift.
void SnapshotGroups(MdiFields& f, const std::string& name, const CList<CZaraTabWnd*, CZaraTabWnd*>& groups,
                    const WindowTree& tree)
{
    Add(f, name + ".count", groups.GetCount());
    int n = 0;
    for (POSITION pos = groups.GetHeadPosition(); pos != nullptr; ++n)
        SnapshotTabWnd(f, name + std::to_string(n), *groups.GetNext(pos), tree);
}

}  // namespace

// Builds one flat list: windows, settings, client state, tab windows, then activation and focus.
// Only getters and messages that query are used on the frame. Two snapshots are meant to be
// compared by CompareMdi, which relies on this fixed order.
MdiFields SnapshotMdi(CWnd& frame, CZaraMainClientAreaWnd& client)
{
    MdiFields f;
    // Comes first because its constructor writes the window fields and the later fields look up
    // their paths in it.
    const WindowTree tree(frame.GetSafeHwnd(), f);

    const CZaraMDITabSettings& s = client.GetSettings();
    Add(f, "settings.location", s.nLocation);
    Add(f, "settings.style", s.nStyle);
    Add(f, "settings.tabCloseMode", s.nTabCloseMode);
    Add(f, "settings.tabIcons", s.bTabIcons);
    Add(f, "settings.areaCloseButton", s.bAreaCloseButton);
    Add(f, "settings.customTooltips", s.bCustomTooltips);
    Add(f, "settings.autoColor", s.bAutoColor);
    Add(f, "settings.documentsMenu", s.bDocumentsMenu);
    Add(f, "settings.documentsMenuGlyph", s.nDocumentsMenuGlyph);
    Add(f, "settings.tabSwap", s.bTabSwap);
    Add(f, "settings.borderSize", s.nBorderSize);
    Add(f, "settings.filledBorder", s.bFilledBorder);
    Add(f, "settings.tabCloseButtons", s.bTabCloseButtons);
    Add(f, "settings.reuseRemovedGroups", s.bReuseRemovedGroups);
    Add(f, "settings.activeTabBold", s.bActiveTabBold);
    Add(f, "settings.largeFont", s.bLargeFont);
    Add(f, "settings.multipleSelection", s.bMultipleSelection);
    Add(f, "settings.sizedAreaButtons", s.bSizedAreaButtons);
    Add(f, "settings.middleClickClose", s.bMiddleClickClose);

    Add(f, "client.tabbedMode", client.IsTabbedMode());
    Add(f, "client.groupedMode", client.IsGroupedMode());
    Add(f, "client.tabsVisible", client.IsTabsVisible());
    Add(f, "client.groupOrientation", client.GetGroupOrientation());
    Add(f, "client.minGroupSize", client.m_nMinGroupSize);
    Add(f, "client.newGroupZone", client.m_nNewGroupZone);
    Add(f, "client.allowTearOff", client.m_bAllowTearOff);
    Add(f, "client.clientFocused", client.IsClientFocused());
    ClientPeek::Flags(client, f);
    CImageList& icons = ClientPeek::TabIcons(client);
    // -1 stands for an image list that was never created, 0 for one without images.
    Add(f, "client.tabIcons", icons.GetSafeHandle() != nullptr ? icons.GetImageCount() : -1);
    Add(f, "client.iconImages", ClientPeek::IconImages(client).GetCount());
    CMap<HWND, HWND, CImageList*, CImageList*>& groupImages = ClientPeek::GroupImageLists(client);
    Add(f, "client.groupImageLists", groupImages.GetCount());
    for (POSITION pos = groupImages.GetStartPosition(); pos != nullptr;) {
        HWND hwnd = nullptr;
        CImageList* pImages = nullptr;
        // Moves pos on and sets it to null after the last entry, which ends the loop; hence no
        // step in the for statement.
        groupImages.GetNextAssoc(pos, hwnd, pImages);
        Add(f, "client.groupImages<" + tree.PathOf(hwnd) + ">", pImages != nullptr ? pImages->GetImageCount() : -1);
    }
    std::string strRestored;
    CStringList& restored = ClientPeek::Restored(client);
    for (POSITION pos = restored.GetHeadPosition(); pos != nullptr;) {
        const CString& strName = restored.GetNext(pos);
        for (int i = 0; i < strName.GetLength(); ++i)
            strRestored += static_cast<char>(strName[i] & 0x7F);
        // The bar ends each name, so the names "ab" and "c" give "ab|c|" and differ from "a" and
        // "bc". An empty list gives an empty field.
        strRestored += "|";
    }
    f.emplace_back("client.restoredDocuments", strRestored);

    SnapshotTabWnd(f, "tabbed", client.GetTabWnd(), tree);
    SnapshotGroups(f, "group", client.GetGroups(), tree);
    SnapshotGroups(f, "spare", ClientPeek::Spares(client), tree);

    // Null when no document is active, which PathOf turns into "none".
    const HWND hwndActive = reinterpret_cast<HWND>(client.SendMessage(WM_MDIGETACTIVE));
    f.emplace_back("frame.activeChild", tree.PathOf(hwndActive));
    f.emplace_back("frame.focus", tree.PathOf(::GetFocus()));
    Add(f, "frame.menu", ::GetMenu(frame.GetSafeHwnd()) != nullptr);
    return f;
}

// Returns an empty string when the two agree, otherwise one line for the report. A typical entry
// is "group.count fresh '1' reset '2'". Name and value are both compared, so fields that have
// shifted count as differences even where their values happen to match.
std::string CompareMdi(const MdiFields& fresh, const MdiFields& reset)
{
    // The first few differences: one cause often shows in several fields.
    const int kShown = 6;
    std::string text;
    int nShown = 0;
    const size_t n = std::min(fresh.size(), reset.size());
    for (size_t i = 0; i < n && nShown < kShown; ++i) {
        if (fresh[i] == reset[i])
            continue;
        // The reset side's name is given only when it differs from the fresh one: that marks a
        // shift, caused by a field or window that one side has and the other lacks.
        text += (nShown++ == 0 ? "" : "; ") + fresh[i].first + " fresh '" + fresh[i].second + "' reset " +
                (fresh[i].first == reset[i].first ? "" : reset[i].first + " ") + "'" + reset[i].second + "'";
    }
    // n is the shorter length, so at most one of these two tails applies, and index n is the first
    // field without a partner. Only that one is named; the rest usually follow from it.
    if (nShown < kShown && fresh.size() > n)
        text += (nShown++ == 0 ? "" : "; ") + fresh[n].first + " ('" + fresh[n].second + "') missing after the reset";
    if (nShown < kShown && reset.size() > n)
        text += (nShown++ == 0 ? "" : "; ") + reset[n].first + " ('" + reset[n].second + "') left by the reset";
    return text.empty() ? text : "the reused frame differs from a fresh one: " + text;
}

// To be called on a client area before any load has touched it: whatever it reads here is what
// ResetMdiLeftovers later writes back.
MdiFreshValues ReadMdiFreshValues(CZaraMainClientAreaWnd& client)
{
    MdiFreshValues fresh;
    fresh.nMinGroupSize = client.m_nMinGroupSize;
    fresh.nNewGroupZone = client.m_nNewGroupZone;
    fresh.bClientEdge = (client.GetExStyle() & WS_EX_CLIENTEDGE) != 0;
    CZaraTabWnd& tabs = client.GetTabWnd();
    // The rectangle is converted from the screen to the parent's coordinates, which SetWindowPos
    // expects for a child window. Kept in screen coordinates it would be wrong once the frame had
    // moved.
    if (tabs.GetSafeHwnd() != nullptr) {
        ::GetWindowRect(tabs.GetSafeHwnd(), &fresh.rectTabs);
        ::MapWindowPoints(nullptr, ::GetParent(tabs.GetSafeHwnd()), reinterpret_cast<POINT*>(&fresh.rectTabs), 2);
    }
    fresh.nTabsResizeMode = tabs.GetResizeMode();
    fresh.bTabsGroupFocused = tabs.IsGroupFocused();
    // Only the two scroll bar bits are kept, so that the reset can compare and restore them
    // without touching other styles.
    fresh.dwScrollBars = client.GetStyle() & (WS_HSCROLL | WS_VSCROLL);
    return fresh;
}

// Undoes what loads leave in a reused frame after its documents are closed and its tabs switched
// off. It expects that state: the icon lists are emptied and the spare groups deleted without
// looking for a document that still uses them.
void ResetMdiLeftovers(CZaraMainClientAreaWnd& client, const MdiFreshValues& fresh)
{
    client.m_nMinGroupSize = fresh.nMinGroupSize;
    client.m_nNewGroupZone = fresh.nNewGroupZone;
    if ((client.GetStyle() & (WS_HSCROLL | WS_VSCROLL)) != fresh.dwScrollBars)
        client.ModifyStyle(WS_HSCROLL | WS_VSCROLL, fresh.dwScrollBars, SWP_FRAMECHANGED);
    // A load places the tab window where the record says; hidden, it stays.
    CZaraTabWnd& tabs = client.GetTabWnd();
    // Without a tab window there is no place, colour list or icon to put back; the client's own
    // members below are reset in either case.
    if (tabs.GetSafeHwnd() != nullptr) {
        const CRect rect(fresh.rectTabs);
        // SWP_NOZORDER makes the null insert-after handle ignored; without it the window would go
        // to the top of its siblings and the next snapshot would number them differently.
        tabs.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        // What a load reads into tabbed mode's tab window and switching
        // tabs off leaves: its colour list, the side it resizes from, the
        // group focus.
        if (!TabPeek::DefaultAutoColors(tabs))
            tabs.SetAutoColors(CArray<COLORREF, COLORREF>());
        if (tabs.GetResizeMode() != fresh.nTabsResizeMode)
            tabs.SetResizeMode(fresh.nTabsResizeMode);
        if (tabs.IsGroupFocused() != fresh.bTabsGroupFocused)
            tabs.SetGroupFocused(fresh.bTabsGroupFocused);
        // Tab icons are dropped only by a refresh that finds a document
        // while icons are off: none is open here.
        CImageList& icons = ClientPeek::TabIcons(client);
        // Either side can still hold icons: the tab window through the image list set on it, the
        // client through its own images.
        if (tabs.GetImageList() != nullptr || (icons.GetSafeHandle() != nullptr && icons.GetImageCount() > 0)) {
            // The tab window lets go of its image list before the client's images are removed. The
            // icon map is emptied along with them, so that the two stay in step.
            tabs.ResetImages();
            ClientPeek::IconImages(client).RemoveAll();
            icons.Remove(-1);
        }
        // Without tabs it hides its buttons where they are; a fresh one
        // laid them out once at its fresh size before hiding them.
        tabs.HideNoTabs(FALSE);
        // The final TRUE leaves hiding switched on. The pair has to come after SetWindowPos above,
        // so that the buttons are laid out at the restored size and not at the one a load gave.
        tabs.HideNoTabs(TRUE);
    }
    // Written straight into the member, as is the list below, so no layout runs for it.
    ClientPeek::Orientation(client) = 0;
    ClientPeek::Restored(client).RemoveAll();
    ClientPeek::Groups& spares = ClientPeek::Spares(client);
    // The client's list holds the only use made of these objects here, so each is taken off the
    // list before it is destroyed, and the list never points at a deleted group.
    while (!spares.IsEmpty()) {
        CZaraTabWnd* pSpare = spares.RemoveHead();
        if (pSpare->GetSafeHwnd() != nullptr)
            pSpare->DestroyWindow();
        // The window goes first, while its C++ object still exists to handle the messages of its
        // destruction. The delete relies on DestroyWindow leaving the object alive.
        delete pSpare;
    }
}

}  // namespace fuzz
