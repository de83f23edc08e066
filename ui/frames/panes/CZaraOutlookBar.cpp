/*
 * Runs an outlook bar whose pages are tabs of a child outlook window, decides which bars may dock
 * into it, and saves and restores its custom pages. OnCreate makes the child window and stores it
 * in m_pTabWnd; the docking, floating and state methods reach it through GetOutlookWnd and handle
 * null. LoadState fills m_lstCustomPages, SaveState writes that list out, and the destructor
 * disposes of it. The saved data is a bare sequence of values without field names, so its writer
 * and reader must change together.
 */
#include "CZaraOutlookBar.h"

#include "CZaraDockManager.h"
#include "CZaraDockSite.h"
#include "CZaraDockingCBWrapper.h"
#include "CZaraMemDC.h"
#include "CZaraOutlookBarPane.h"
#include "CZaraOutlookWnd.h"
#include "CZaraRegistry.h"
#include "CZaraVisualManager.h"
#include "CZaraWorkspace.h"
#include "RegistryAccessor.h"

#include <algorithm>
#include <memory>
#include <vector>

IMPLEMENT_DYNCREATE(CZaraOutlookBar, CZaraBaseTabbedBar)

namespace {

const LPCTSTR kOutlookSection = L"DAROOutlookBars";
const LPCTSTR kCustomPagesValue = L"DAROOutlookCustomPages";
const UINT kOutlookWndId = 101;
const DWORD kCustomPageStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE;
// Stored data before this version carries no large-button count.
const int kLargeButtonsVersion = 0x6070F;
const int kVersionWithout = 0x70000;
// Custom pages a stored list may make, and the fewest bytes a page's record
// takes (its id and an empty name).
const UINT kMinPageRecord = 5;

// Holds the outlook window's layout for a scope (none without a window).
class LayoutHold {
public:
    explicit LayoutHold(CZaraOutlookWnd* pWnd) : m_pWnd(pWnd)
    {
        if (m_pWnd != nullptr)
            m_pWnd->HoldLayout();
    }
    // Runs on an exception too, so each HoldLayout is matched by one ReleaseLayout.
    ~LayoutHold()
    {
        if (m_pWnd != nullptr)
            m_pWnd->ReleaseLayout();
    }
    // A copy would release the same hold a second time.
    LayoutHold(const LayoutHold&) = delete;
    LayoutHold& operator=(const LayoutHold&) = delete;

private:
    // Not owned; it must outlive the scope of the hold.
    CZaraOutlookWnd* m_pWnd;
};

// Without a workspace the version is -1, which LoadState takes as data that carries no
// large-button count.
int WorkspaceDataVersion()
{
    CZaraWorkspace* pWorkspace = GetWorkspace();
    return pWorkspace != nullptr ? pWorkspace->GetDataVersion() : -1;
}

}  // namespace

// LoadState asks for the version through this pointer, so another source can be put in its place;
// null there counts as version -1.
CZaraOutlookBar::DataVersionFn CZaraOutlookBar::s_pfnDataVersion = &WorkspaceDataVersion;

BEGIN_MESSAGE_MAP(CZaraOutlookBar, CZaraBaseTabbedBar)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CZaraOutlookBar::CZaraOutlookBar()
    : m_lstCustomPages(10), m_bMode2003(FALSE), m_bCompactMode(FALSE), m_pFont(nullptr), m_bActiveTabCaption(TRUE)
{
}

CZaraOutlookBar::~CZaraOutlookBar()
{
    // Each page leaves the list before its fate is decided, so the loop ends whichever branch is
    // taken.
    while (!m_lstCustomPages.IsEmpty()) {
        CZaraOutlookBarPane* pPage = m_lstCustomPages.RemoveHead();
        // A page torn off and docked into another outlook bar is that bar's
        // now: deleting it here would leave the other bar a freed page.
        if (CZaraOutlookBar* pHolder = HolderOf(pPage); pHolder != nullptr && pHolder != this) {
            // Ownership moves with the list entry: the holder's destructor now disposes of the
            // page.
            pHolder->m_lstCustomPages.AddTail(pPage);
        } else {
            // A page floating in a frame of its own still has its window:
            // it goes as a window first, while it is whole, so that the
            // frame lets it go and closes rather than keep an emptied page.
            if (pPage->GetSafeHwnd() != nullptr)
                pPage->DestroyWindow();
            delete pPage;
        }
    }
}

// Climbs the parent windows from the page and answers the nearest outlook bar, or null when the
// page has no live window or no such bar above it. FromHandlePermanent makes no temporary objects,
// so windows without a lasting CWnd are just passed over.
CZaraOutlookBar* CZaraOutlookBar::HolderOf(CWnd* pPage)
{
    const HWND hwndPage = pPage != nullptr ? pPage->GetSafeHwnd() : nullptr;
    if (hwndPage == nullptr || !::IsWindow(hwndPage))
        return nullptr;
    for (HWND hwnd = ::GetParent(hwndPage); hwnd != nullptr; hwnd = ::GetParent(hwnd)) {
        if (auto* pBar = DYNAMIC_DOWNCAST(CZaraOutlookBar, CWnd::FromHandlePermanent(hwnd)))
            return pBar;
    }
    return nullptr;
}

// Null until OnCreate has stored the window, and also when m_pTabWnd is of another class.
CZaraOutlookWnd* CZaraOutlookBar::GetOutlookWnd() const
{
    return DYNAMIC_DOWNCAST(CZaraOutlookWnd, m_pTabWnd);
}

BOOL CZaraOutlookBar::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                             DWORD dwControlBarStyle, CCreateContext* pContext)
{
    if (!CZaraDockingControlBar::Create(lpszCaption, pParentWnd, rect, FALSE, nID, dwStyle, 0x40, dwControlBarStyle,
                                        pContext))
        return FALSE;
    // The site can be null; the bar is then created without being docked or registered, and Create
    // still succeeds.
    CZaraDockSite* pSite = CZaraDockSite::FromWnd(GetDockSite());
    // A resizable bar is docked at once; any other is only registered with the dock manager.
    if (dwControlBarStyle & DARO_CBRS_RESIZE) {
        EnableDocking(CBRS_ALIGN_ANY);
        if (pSite != nullptr)
            pSite->DockControlBar(this);
    } else if (pSite != nullptr) {
        pSite->GetDockManager()->AddControlBar(this, TRUE, FALSE, FALSE);
    }
    if (lpszCaption != nullptr)
        m_strTitle = lpszCaption;
    return TRUE;
}

CZaraOutlookWnd* CZaraOutlookBar::NewOutlookWnd()
{
    return new CZaraOutlookWnd;
}

int CZaraOutlookBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZaraBaseTabbedBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CZaraOutlookWnd* pWnd = NewOutlookWnd();
    if (pWnd == nullptr)
        return -1;
    pWnd->EnableWrapDetachableWnd(TRUE);
    // m_pTabWnd is set only after this succeeds, so the other methods do not meet a half-made
    // window. Returning -1 makes the creation of the bar itself fail.
    if (!pWnd->Create(CRect(0, 0, lpCreateStruct->cx, lpCreateStruct->cy), this, kOutlookWndId)) {
        delete pWnd;
        m_pTabWnd = nullptr;
        return -1;
    }
    m_pTabWnd = pWnd;
    pWnd->SetDockingBarWrapperRTC(RUNTIME_CLASS(CZaraOutlookBarDockingPane));
    // Only a bar that can float hides its tab when a single one is left.
    if (CanFloat())
        pWnd->HideSingleTab(TRUE);
    return 0;
}

void CZaraOutlookBar::OnPaint()
{
    CPaintDC dcPaint(this);
    // Declared after dcPaint and so destroyed before it: the paint DC is still valid when the
    // memory DC ends.
    CZaraMemDC memDC(dcPaint, this);
    CRect rectClient;
    GetClientRect(rectClient);
    CZaraVisualManager::GetInstance()->OnFillBarBackground(&memDC.GetDC(), this, rectClient, rectClient, FALSE);
}

// ---------------------------------------------------------------------------
// Docking other bars

BOOL CZaraOutlookBar::CanAcceptBar(const CZaraBaseControlBar* pBar) const
{
    if (pBar == nullptr || IsModeOn())
        return FALSE;
    // A floating bar leaves the choice to the base class; a fixed one takes only the three outlook
    // kinds below.
    if (CanFloat())
        return CZaraBaseTabbedBar::CanAcceptBar(pBar);
    return pBar->IsKindOf(RUNTIME_CLASS(CZaraOutlookBarDockingPane)) ||
           pBar->IsKindOf(RUNTIME_CLASS(CZaraOutlookBarPane)) || pBar->IsKindOf(RUNTIME_CLASS(CZaraOutlookBar));
}

// Answers the areas where a dragged bar counts as being over the tabs. A bar that can float passes
// on its outlook window's tab areas, or two empty rectangles without a window. A fixed bar gives
// its whole client area, in screen coordinates, as the top area and leaves the bottom one empty.
void CZaraOutlookBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const
{
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (CanFloat()) {
        if (CZaraOutlookWnd* pWnd = GetOutlookWnd(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
            pWnd->GetTabArea(rectTabAreaTop, rectTabAreaBottom);
        return;
    }
    GetClientRect(rectTabAreaTop);
    ClientToScreen(rectTabAreaTop);
}

int CZaraOutlookBar::GetDockStatusAtPoint(CPoint point, int nSensitivity)
{
    CZaraOutlookWnd* pWnd = GetOutlookWnd();
    if (pWnd == nullptr)
        return 0;
    // With no visible tab there is nothing to aim at, so the point is not looked at.
    if (pWnd->GetTabsNum() == 0 || pWnd->GetVisibleTabsNum() == 0)
        return 3;
    const int nHit = HitTest(point, TRUE);
    CRect rectTop, rectBottom;
    GetTabArea(rectTop, rectBottom);
    // The areas grow towards the bar's middle by the sensitivity. For a top area ending at y 130
    // and a sensitivity of 10, a point at y 139 still hits and one at 140 does not, since PtInRect
    // leaves out the bottom edge.
    if (!rectTop.IsRectEmpty())
        rectTop.bottom += nSensitivity;
    if (!rectBottom.IsRectEmpty())
        rectBottom.top -= nSensitivity;
    if (nHit == HTCAPTION || rectTop.PtInRect(point) || rectBottom.PtInRect(point))
        return 3;
    const int nStatus = CZaraBaseTabbedBar::GetDockStatusAtPoint(point, nSensitivity);
    // A fixed bar turns the base's status 2 into 0; other results pass unchanged.
    return !CanFloat() && nStatus == 2 ? 0 : nStatus;
}

void CZaraOutlookBar::GetNavigatorInfo(CString& strLabel, CString& strDescription, HICON& hIcon,
                                       BOOL& bDestroyIcon)
{
    CZaraBaseTabbedBar::GetNavigatorInfo(strLabel, strDescription, hIcon, bDestroyIcon);
    // The base fills everything in first; an empty title keeps its label.
    if (!m_strTitle.IsEmpty())
        strLabel = m_strTitle;
}

void CZaraOutlookBar::GetBarName(CString& strName) const
{
    strName = m_strTitle;
}

BOOL CZaraOutlookBar::FloatTab(CWnd* pBar, int nTabNum, int nMethod, BOOL bHide)
{
    CZaraOutlookWnd* pWnd = GetOutlookWnd();
    // The last tab cannot be floated off this way, so the bar is not left without a page.
    if (pWnd == nullptr || pWnd->GetTabsNum() < 2)
        return FALSE;
    return CZaraBaseTabbedBar::FloatTab(pBar, nTabNum, nMethod, bHide);
}

// ---------------------------------------------------------------------------
// Saved state

CString CZaraOutlookBar::CustomPagesKey(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const
{
    // SaveState and LoadState both build their key here, so a change to the format makes lists
    // saved earlier unreachable.
    const CString strSection = GetRegistrySectionPath(kOutlookSection, lpszProfileName);
    // An index of -1 stands for the bar's own control id, which must therefore be the same at
    // saving and at loading.
    if (nIndex == -1)
        nIndex = GetDlgCtrlID();
    CString strKey;
    // With index 5 and no uiID the key is the section path followed by DAROOutlookBar-5.
    if (uiID == (UINT)-1)
        strKey.Format(L"%sDAROOutlookBar-%d", strSection.GetString(), nIndex);
    else
        strKey.Format(L"%ssDAROOutlookBar-%d%x", strSection.GetString(), nIndex, uiID);
    return strKey;
}

BOOL CZaraOutlookBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CZaraBaseTabbedBar::SaveState(lpszProfileName, nIndex, uiID);
    for (POSITION pos = m_lstCustomPages.GetHeadPosition(); pos != nullptr;) {
        CZaraOutlookBarPane* pPage = m_lstCustomPages.GetNext(pos);
        // The control id serves as both index and uiID; LoadState passes the stored id the same
        // way and so finds the page's own state.
        const UINT nPageId = static_cast<UINT>(pPage->GetDlgCtrlID());
        pPage->SaveState(lpszProfileName, static_cast<int>(nPageId), nPageId);
    }
    try {
        CMemFile file(1024);
        {
            // The inner block closes the archive before the file's buffer is detached below.
            CArchive ar(&file, CArchive::store, 4096);
            ar << static_cast<int>(m_lstCustomPages.GetCount());
            for (POSITION pos = m_lstCustomPages.GetHeadPosition(); pos != nullptr;) {
                CZaraOutlookBarPane* pPage = m_lstCustomPages.GetNext(pos);
                // The label of the page's tab; a page outside the outlook
                // window keeps the window text.
                CString strName;
                CZaraOutlookWnd* pWnd = GetOutlookWnd();
                CWnd* pHolder = pPage;
                // A wrapped page is not itself a tab: the wrapper around it is, so the lookup
                // needs the wrapper's handle.
                if (DYNAMIC_DOWNCAST(CZaraDockingCBWrapper, pPage->GetParent()) != nullptr)
                    pHolder = pPage->GetParent();
                const int iTab = pWnd != nullptr ? pWnd->GetTabFromHwnd(pHolder->GetSafeHwnd()) : -1;
                if (iTab >= 0)
                    pWnd->GetTabLabel(iTab, strName);
                else if (pPage->IsTabbed())
                    pPage->GetWindowText(strName);
                else if (CWnd* pParent = pPage->GetParent())
                    pParent->GetWindowText(strName);
                // Written as an int, id before name, just as LoadState reads it.
                ar << pPage->GetDlgCtrlID();
                ar << strName;
            }
            CZaraOutlookWnd* pWnd = GetOutlookWnd();
            ar << (pWnd != nullptr ? pWnd->m_nMaxLargeButtons : -1);
            ar.Flush();
        }
        // Taken before Detach, which gives up the buffer and resets the length.
        const UINT nBytes = static_cast<UINT>(file.GetLength());
        // The buffer now belongs to this method; CMemFile allocates with malloc, hence free rather
        // than delete[].
        BYTE* pData = file.Detach();
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
        if (reg.CreateKey(CustomPagesKey(lpszProfileName, nIndex, uiID)))
            reg.Write(kCustomPagesValue, pData, nBytes);
        free(pData);
    } catch (CException* e) {
        e->Delete();
    }
    return TRUE;
}

// Restores the base state, then makes the stored pages anew and adds each as a tab. FALSE means
// that no page list was found; the base state has been loaded by then.
BOOL CZaraOutlookBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID)
{
    CZaraBaseTabbedBar::LoadState(lpszProfileName, nIndex, uiID);
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    {
        // The block lets go of the registry accessor before the pages load their own state.
        RegistryAccessor accessor;
        CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
        if (!reg.Open(CustomPagesKey(lpszProfileName, nIndex, uiID)) ||
            !reg.Read(kCustomPagesValue, &pData, &nBytes))
            return FALSE;
    }
    // Frees the bytes on every way out; the memory file only reads from them and does not own
    // them.
    std::unique_ptr<BYTE[]> data(pData);
    const int nVersion = s_pfnDataVersion != nullptr ? s_pfnDataVersion() : -1;
    // Version 0x60710 has the count, while 0x6070F, 0x70000 and the unknown -1 do not. The count
    // comes last in the data, so leaving it unread disturbs nothing else.
    const BOOL bLargeStored = nVersion > kLargeButtonsVersion && nVersion != kVersionWithout;
    CZaraOutlookWnd* pWnd = GetOutlookWnd();
    int nLarge = -1;
    BOOL bLargeRead = FALSE;
    {
        // The pages are laid out once, after the last one is added.
        LayoutHold hold(pWnd);
        try {
            CMemFile file(data.get(), nBytes);
            CArchive ar(&file, CArchive::load);
            int nCount = 0;
            // With 60 bytes of data a count of 1000 is cut to 12, as 60 / 5 is 12.
            ar >> nCount;
            // Each record is at least an id and a string's length byte: a
            // count the bytes cannot hold stops where the bytes end, so that
            // a damaged count makes no more windows than there are records.
            nCount = std::min(nCount, static_cast<int>(nBytes / kMinPageRecord));
            // A negative count reads no page; the large buttons still follow.
            for (int i = 0; i < nCount; ++i) {
                int nId = 0;
                CString strName;
                ar >> nId;
                ar >> strName;
                // Made only after id and name are both read, so a record that breaks off throws
                // before there is a page to lose.
                auto* pPage = new CZaraOutlookBarPane;
                if (!pPage->Create(this, kCustomPageStyle, static_cast<UINT>(nId), 0)) {
                    delete pPage;
                    // The record has been read in full, so the next one still starts at the right
                    // byte.
                    continue;
                }
                pPage->SetOwner(GetOwner());
                pPage->LoadState(lpszProfileName, nId, static_cast<UINT>(nId));
                // From here the list owns the page, even when there is no outlook window to show
                // it in.
                m_lstCustomPages.AddTail(pPage);
                if (pWnd != nullptr)
                    pWnd->AddTab(pPage, strName, static_cast<UINT>(-1), TRUE);
            }
            if (bLargeStored) {
                int nStored = -1;
                ar >> nStored;
                // -1 is every page; any other negative count would lay the
                // splitter below the bar and hide the page buttons.
                if (nStored >= -1) {
                    nLarge = nStored;
                    bLargeRead = TRUE;
                }
            }
        } catch (CException* e) {
            // Damaged data ends the reading; the pages made so far stay.
            e->Delete();
        }
    }
    // Without a valid stored count the window keeps the number it already has.
    if (pWnd != nullptr && bLargeRead)
        pWnd->m_nMaxLargeButtons = nLarge;
    return TRUE;
}
