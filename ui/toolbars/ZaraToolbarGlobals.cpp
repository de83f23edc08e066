// Everything the toolbars keep process-wide, in one file so that it is
// constructed in this order before any window exists, and destroyed in
// the reverse order at exit.

#include "CZaraKeyboardManager.h"
#include "CZaraToolBar.h"
#include "ZaraToolbarFrameTable.h"
#include "ZaraToolbarMessages.h"

CString CZaraToolBar::m_strToolbarSection = L"DIZToolBars";

// RegisterWindowMessageW gives the same number to every caller that passes the same string, so the
// string ties sender and receiver together, and one changed letter makes it another message.
// ZaraToolbarMessages.h has to stay included above: without its extern declarations these consts
// would be private to this file.
const UINT ZARATOOLBAR_POPUPMENU = ::RegisterWindowMessageW(L"ZARATOOLBAR_POPUPMENU");
const UINT ZARATOOLBAR_CUSTOMIZE = ::RegisterWindowMessageW(L"ZARATOOLBAR_CUSTOMIZE");
const UINT ZARATOOLBAR_CREATE = ::RegisterWindowMessageW(L"ZARATOOLBAR_CREATE");
const UINT ZARATOOLBAR_DELETE = ::RegisterWindowMessageW(L"ZARATOOLBAR_DELETE");
const UINT ZARATOOLBAR_CUSTOMIZEHELP = ::RegisterWindowMessageW(L"ZARATOOLBAR_CUSTOMIZEHELP");
const UINT ZARATOOLBAR_RESETTOOLBAR = ::RegisterWindowMessageW(L"ZARATOOLBAR_RESETTOOLBAR");
const UINT ZARATOOLBAR_RESETMENU = ::RegisterWindowMessageW(L"ZARATOOLBAR_RESETMENU");
const UINT ZARATOOLBAR_SHOWREGULARMENU = ::RegisterWindowMessageW(L"ZARATOOLBAR_SHOWREGULARMENU");
const UINT ZARATOOLBAR_RESETCONTEXTMENU = ::RegisterWindowMessageW(L"ZARATOOLBAR_RESETCONTEXTMENU");
const UINT ZARATOOLBAR_RESETKEYBAORD = ::RegisterWindowMessageW(L"ZARATOOLBAR_RESETKEYBAORD");
const UINT ZARATOOLBAR_RESETRPROMPT = ::RegisterWindowMessageW(L"ZARATOOLBAR_RESETRPROMPT");
const UINT ZARATOOLBAR__GETDOCUMENTCOLORS = ::RegisterWindowMessageW(L"ZARATOOLBAR__GETDOCUMENTCOLORS");

// The 10 is the block size, the number of nodes allocated at a time; the list starts empty and may
// grow past it. The same goes for the other lists and the map below.
CObList CZaraToolBar::m_lstAllToolbars(10);

CZaraToolBarImages CZaraToolBar::m_Images;
CZaraToolBarImages CZaraToolBar::m_ColdImages;
CZaraToolBarImages CZaraToolBar::m_MenuImages;
CZaraToolBarImages CZaraToolBar::m_DisabledImages;
CZaraToolBarImages CZaraToolBar::m_DisabledMenuImages;
CZaraToolBarImages CZaraToolBar::m_LargeImages;
CZaraToolBarImages CZaraToolBar::m_LargeColdImages;
CZaraToolBarImages CZaraToolBar::m_LargeDisabledImages;
CZaraToolBarImages CZaraToolBar::m_UserImages;

// A button is 7 larger than its image each way: 16 + 7 = 23 wide, 15 + 7 = 22 high. The large
// sizes start from the same numbers.
CSize CZaraToolBar::m_sizeButton(23, 22);
CSize CZaraToolBar::m_sizeImage(16, 15);
CSize CZaraToolBar::m_sizeLargeButton(23, 22);
CSize CZaraToolBar::m_sizeLargeImage(16, 15);
// Negative, unlike the sizes above, so neither pair can be mistaken for a real size.
CSize CZaraToolBar::m_sizeMenuImage(-1, -1);
CSize CZaraToolBar::m_sizeMenuButton(-1, -1);

CMap<UINT, UINT, int, int> CZaraToolBar::m_CommandImages(10);
CList<UINT, UINT> CZaraToolBar::m_lstForbiddenCommands(10);
CList<UINT, UINT> CZaraToolBar::m_lstBasicCommands(10);

CString CZaraToolbarButton::m_strClipboardFormatName;
CString CZaraToolbarButton::m_strAmpPlaceholder(L"\x01\x01");
CList<UINT, UINT> CZaraToolbarButton::m_lstLockedCommands(10);

// Plain values: set before any code runs.
CZaraToolBarImages* CZaraToolBar::m_pUserImages = nullptr;
BOOL CZaraToolBar::m_bLargeIcons = FALSE;
BOOL CZaraToolBar::m_bCustomizeMode = FALSE;
BOOL CZaraToolBar::m_bAltCustomization = FALSE;
BOOL CZaraToolBar::m_bAltCustomizing = FALSE;
CZaraToolbarDropSource CZaraToolBar::m_DropSource;
BOOL CZaraToolBar::m_bShowTooltips = TRUE;
BOOL CZaraToolBar::m_bShowShortcutKeys = TRUE;
double CZaraToolBar::m_dblLargeImageRatio = 2.0;
CZaraToolBar* CZaraToolBar::m_pSelToolbar = nullptr;
BOOL CZaraToolbarButton::m_bUpdateImages = TRUE;
// 0 is no valid clipboard format; RegisterClipboardFormat returns it on failure too.
CLIPFORMAT CZaraToolbarButton::s_cfClipboardFormat = 0;
CFrameWnd* g_pTopLevelFrameOverride = nullptr;

namespace {

// The classes archives name are found by name in every program that links
// a toolbar, whichever of their files it otherwise uses.
struct ClassRecords {
    // Runs once during static initialisation, through s_classRecords. AfxClassInit enters a class
    // in the module's list, which a loading CArchive searches by the class name it has read.
    ClassRecords()
    {
        AfxClassInit(RUNTIME_CLASS(CZaraBaseToolBar));
        AfxClassInit(RUNTIME_CLASS(CZaraToolBar));
        AfxClassInit(RUNTIME_CLASS(CZaraToolbarButton));
    }
} s_classRecords;

// The keyboard manager never binds a command the bars refuse.
struct ForbiddenCommandsHandOff {
    // Hands over the list's address, so the list must exist by then. Within one file objects are
    // constructed in the order of their definitions, which is why s_forbiddenCommandsHandOff has
    // to stay below m_lstForbiddenCommands.
    ForbiddenCommandsHandOff() { CZaraKeyboardManager::SetForbiddenCommands(&CZaraToolBar::m_lstForbiddenCommands); }
} s_forbiddenCommandsHandOff;

}  // namespace
