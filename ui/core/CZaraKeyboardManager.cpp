/*
 * Looks after the accelerator tables of the frame and of the document templates: stores them in
 * the registry, loads them back, swaps live tables, resets them to their resources and finds the
 * key of a command. New tables from loading, editing, clearing and resetting pass through
 * SetAccelTable, which takes over the handle, repoints its users and destroys the old table.
 * Lookups read two cached copies that are recognised by handle alone, so a handle has to leave the
 * caches before it is destroyed. The forbidden list and the hidden-command query are process-wide
 * and act while a table is loaded, so they must be set before LoadState.
 */
#include "CZaraKeyboardManager.h"

#include "CZaraKeyHelper.h"
#include "RegistryAccessor.h"

#include <CDocument.h>
#include <CFrameWnd.h>
#include <CMultiDocTemplate.h>
#include <CView.h>
#include <algorithm>
#include <cwctype>
#include <vector>

// The manager constructed last. A destructor clears the pointer only while it still names the
// object being destroyed, so an older manager going away does not unhook a newer one.
CZaraKeyboardManager* g_pKeyboardManager = nullptr;

namespace zara_keyboard_impl {

const LPCTSTR kSection = L"DAROKeyboardManager";
const LPCTSTR kKeyFormat = L"%sDIZKeyboard-%d";
const LPCTSTR kValueName = L"Accelerators";
const UINT kRecordSize = 6;

// The one entry of a table that holds no key: no keyboard sends virtual
// key 0, and command 0 is nobody's.
const ACCEL kNoKeys = {FVIRTKEY, 0, 0};

BOOL IsNoKeysEntry(const ACCEL& accel)
{
    // The top flag bit is left out of the comparison, so flags of 0x81 match as well as 0x01.
    return (accel.fVirt & 0x7F) == kNoKeys.fVirt && accel.key == kNoKeys.key && accel.cmd == kNoKeys.cmd;
}

// A copy of the last table seen, so that menus drawing many items do not
// copy the table for each one.
struct AccelCache {
    std::vector<ACCEL> entries;
    // The table the entries were copied from. Null means the slot holds nothing.
    HACCEL hAccel = nullptr;
};

AccelCache& Cache(BOOL bIsDefaultFrame)
{
    // Slot 0 serves the default frame and slot 1 the other frames, so that lookups alternating
    // between the two kinds do not keep evicting each other's copy.
    static AccelCache s_caches[2];
    return s_caches[bIsDefaultFrame ? 0 : 1];
}

// Borrowed, not copied: the list has to outlive its use here, or be replaced with null first.
const CList<UINT, UINT>* g_pForbiddenCommands = nullptr;
CZaraKeyboardManager::HiddenCommandQuery g_pfnHiddenCommand = nullptr;
CZaraKeyboardManager::AsyncKeyStateFn g_pfnAsyncKeyState = ::GetAsyncKeyState;

// Writes one fixed six-byte record, low byte first, so the stored form does not depend on the
// padding of ACCEL. Ctrl+S as a virtual key (flags 0x09, key 0x53) for command 0xE103 becomes 09
// 00 53 00 03 E1.
void EncodeAccel(const ACCEL& accel, BYTE* p)
{
    p[0] = accel.fVirt;
    p[1] = 0;
    p[2] = static_cast<BYTE>(accel.key & 0xFF);
    p[3] = static_cast<BYTE>(accel.key >> 8);
    p[4] = static_cast<BYTE>(accel.cmd & 0xFF);
    p[5] = static_cast<BYTE>(accel.cmd >> 8);
}

// The inverse of EncodeAccel. The filler byte p[1] is ignored, whatever it holds.
ACCEL DecodeAccel(const BYTE* p)
{
    ACCEL accel = {};
    accel.fVirt = p[0];
    accel.key = static_cast<WORD>(p[2] | (p[3] << 8));
    accel.cmd = static_cast<WORD>(p[4] | (p[5] << 8));
    return accel;
}

std::vector<ACCEL> CopyTable(HACCEL hAccel)
{
    std::vector<ACCEL> entries;
    if (hAccel == nullptr)
        return entries;
    // Called without a buffer, the function returns the number of entries. The second call fills
    // the buffer, and its own count decides the final size.
    int nCount = ::CopyAcceleratorTableW(hAccel, nullptr, 0);
    if (nCount <= 0)
        return entries;
    entries.resize(static_cast<size_t>(nCount));
    nCount = ::CopyAcceleratorTableW(hAccel, entries.data(), nCount);
    entries.resize(static_cast<size_t>(nCount > 0 ? nCount : 0));
    return entries;
}

// The table's keys: a table that holds none gives none.
std::vector<ACCEL> CopyKeys(HACCEL hAccel)
{
    std::vector<ACCEL> entries = CopyTable(hAccel);
    entries.erase(std::remove_if(entries.begin(), entries.end(), IsNoKeysEntry), entries.end());
    return entries;
}

CFrameWnd* FrameOrMainWindow(CFrameWnd* pDefaultFrame)
{
    if (pDefaultFrame != nullptr)
        return pDefaultFrame;
    // A main window that is not a CFrameWnd, such as a dialog, gives null here, so callers have to
    // check the result.
    return DYNAMIC_DOWNCAST(CFrameWnd, AfxGetMainWnd());
}

// The application's multiple-document templates that have a table.
std::vector<CMultiDocTemplate*> TemplatesWithTables()
{
    // Templates without a table are left out, so loading, saving and resetting skip them and never
    // give them a first table.
    std::vector<CMultiDocTemplate*> templates;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return templates;
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;) {
        CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pApp->GetNextDocTemplate(pos));
        if (pTemplate != nullptr && pTemplate->m_hAccelTable != nullptr)
            templates.push_back(pTemplate);
    }
    return templates;
}

// A table handle that the system may hand out again once destroyed: the
// caches must not answer for the new table with the old entries.
void ForgetCachedTable(HACCEL hAccel)
{
    // Both slots are checked because the same handle may have been looked up once as the default
    // frame's and once as another's.
    for (BOOL bDefault : {TRUE, FALSE}) {
        AccelCache& cache = Cache(bDefault);
        if (cache.hAccel == hAccel) {
            cache.entries.clear();
            cache.hAccel = nullptr;
        }
    }
}

// The frame's accelerators as cached; null when it has none.
const std::vector<ACCEL>* FrameAccels(CFrameWnd* pWndFrame, BOOL bIsDefaultFrame)
{
    if (pWndFrame == nullptr)
        return nullptr;
    HACCEL hAccel = pWndFrame->GetDefaultAccelerator();
    if (hAccel == nullptr)
        return nullptr;
    CZaraKeyboardManager::CacheAccelTable(bIsDefaultFrame, hAccel);
    // The result points into the shared slot. It holds only until that slot is refilled, forgotten
    // or cleaned up.
    return &Cache(bIsDefaultFrame).entries;
}

// Key of one accelerator table's stored copy below lpszRegPath.
CString AccelTableKey(LPCTSTR lpszRegPath, UINT uiResId)
{
    // Path and name are joined without a separator, so the path has to bring its own. An id of 128
    // ends the key in "DIZKeyboard-128", and a null path counts as empty.
    CString strKey;
    strKey.Format(kKeyFormat, lpszRegPath != nullptr ? lpszRegPath : L"", static_cast<int>(uiResId));
    return strKey;
}

}  // namespace zara_keyboard_impl

CZaraKeyboardManager::CZaraKeyboardManager()
{
    g_pKeyboardManager = this;
}

CZaraKeyboardManager::~CZaraKeyboardManager()
{
    if (g_pKeyboardManager == this)
        g_pKeyboardManager = nullptr;
}

void CZaraKeyboardManager::SetForbiddenCommands(const CList<UINT, UINT>* pList)
{
    zara_keyboard_impl::g_pForbiddenCommands = pList;
}

CZaraKeyboardManager::HiddenCommandQuery CZaraKeyboardManager::SetHiddenCommandQuery(HiddenCommandQuery pfn)
{
    HiddenCommandQuery pfnOld = zara_keyboard_impl::g_pfnHiddenCommand;
    // Null is accepted and turns the hidden-command filter off.
    zara_keyboard_impl::g_pfnHiddenCommand = pfn;
    return pfnOld;
}

CZaraKeyboardManager::AsyncKeyStateFn CZaraKeyboardManager::SetAsyncKeyStateFn(AsyncKeyStateFn pfn)
{
    AsyncKeyStateFn pfnOld = zara_keyboard_impl::g_pfnAsyncKeyState;
    zara_keyboard_impl::g_pfnAsyncKeyState = pfn != nullptr ? pfn : ::GetAsyncKeyState;
    return pfnOld;
}

CString CZaraKeyboardManager::SectionPath(LPCTSTR lpszProfileName)
{
    return GetRegistrySectionPath(zara_keyboard_impl::kSection, lpszProfileName);
}

// ---- registry

BOOL CZaraKeyboardManager::SaveAccelTable(LPCTSTR lpszRegPath, UINT uiResId, HACCEL hAccelTable)
{
    // Copies the raw table, with the no-keys entry included. A table cleared by the user therefore
    // still has one record to store and comes back cleared, where an empty list would be refused
    // below.
    std::vector<ACCEL> entries = zara_keyboard_impl::CopyTable(hAccelTable);
    if (entries.empty())
        return FALSE;
    const CString strKey = zara_keyboard_impl::AccelTableKey(lpszRegPath, uiResId);
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    if (!reg.CreateKey(strKey))
        return FALSE;
    std::vector<BYTE> bytes(entries.size() * zara_keyboard_impl::kRecordSize);
    for (size_t i = 0; i < entries.size(); ++i)
        zara_keyboard_impl::EncodeAccel(entries[i], &bytes[i * zara_keyboard_impl::kRecordSize]);
    return reg.Write(zara_keyboard_impl::kValueName, bytes.data(), static_cast<UINT>(bytes.size()));
}

// Builds a new table from the stored records. On TRUE the caller owns the handle put in
// hAccelTable; on FALSE hAccelTable is left untouched.
BOOL CZaraKeyboardManager::LoadAccelTable(LPCTSTR lpszRegPath, UINT uiResId, HACCEL& hAccelTable,
                                          CFrameWnd* pDefaultFrame)
{
    const CString strKey = zara_keyboard_impl::AccelTableKey(lpszRegPath, uiResId);
    // Opened for writing, like the key the table is saved to.
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    if (!reg.Open(strKey))
        return FALSE;
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    if (!reg.Read(zara_keyboard_impl::kValueName, &pData, &nBytes))
        return FALSE;
    // Bytes after the last whole record are dropped; every whole record
    // goes to the system, which takes any flags and keys.
    const UINT nCount = nBytes / zara_keyboard_impl::kRecordSize;
    // Twenty stored bytes give three entries, and the last two bytes are ignored.
    std::vector<ACCEL> entries(nCount);
    for (UINT i = 0; i < nCount; ++i) {
        entries[i] = zara_keyboard_impl::DecodeAccel(pData + i * zara_keyboard_impl::kRecordSize);
        const CList<UINT, UINT>* pForbidden = zara_keyboard_impl::g_pForbiddenCommands;
        // A forbidden command is set to 0 and its key stays in the table. The hidden-command
        // filter below passes over command 0, so it does not remove these entries.
        if (pForbidden != nullptr && pForbidden->Find(entries[i].cmd) != nullptr)
            entries[i].cmd = 0;
    }
    // The buffer handed out by Read is released here, before the count is tested, so that data too
    // short for one record is freed as well.
    delete[] pData;
    if (nCount == 0)
        return FALSE;
    // A key whose command the frame does not show would reach a command the
    // user cannot see; the keys left keep their order.
    if (zara_keyboard_impl::g_pfnHiddenCommand != nullptr) {
        // The query may receive a null frame, when none was passed and the main window is not a
        // CFrameWnd.
        CFrameWnd* pFrame = zara_keyboard_impl::FrameOrMainWindow(pDefaultFrame);
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [pFrame](const ACCEL& accel) {
                                         return accel.cmd != 0 &&
                                                zara_keyboard_impl::g_pfnHiddenCommand(pFrame, accel.cmd);
                                     }),
                      entries.end());
        // With every key filtered out, the placeholder still yields a valid table without keys.
        // Failing instead would leave the previous table, with its hidden commands, in force.
        if (entries.empty())
            entries.push_back(zara_keyboard_impl::kNoKeys);
    }
    HACCEL hAccel = ::CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
    if (hAccel == nullptr)
        return FALSE;
    hAccelTable = hAccel;
    return TRUE;
}

// Puts a table into the template, or into the frame when pTemplate is null, and destroys the one
// it replaces. On TRUE the handle belongs to its new holder; on FALSE it still belongs to the
// caller, who has to destroy it.
BOOL CZaraKeyboardManager::SetAccelTable(CMultiDocTemplate* pTemplate, HACCEL hAccelTable,
                                         CFrameWnd* pDefaultFrame)
{
    if (hAccelTable == nullptr)
        return FALSE;
    HACCEL hAccelOld = nullptr;
    if (pTemplate != nullptr) {
        hAccelOld = pTemplate->m_hAccelTable;
        pTemplate->m_hAccelTable = hAccelTable;
        // Frames of the template's views that shared its table follow it.
        for (POSITION posDoc = pTemplate->GetFirstDocPosition(); posDoc != nullptr;) {
            CDocument* pDoc = pTemplate->GetNextDoc(posDoc);
            if (pDoc == nullptr)
                continue;
            for (POSITION posView = pDoc->GetFirstViewPosition(); posView != nullptr;) {
                CView* pView = pDoc->GetNextView(posView);
                CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
                // Frames are matched by the old handle, so a frame with a table of its own keeps
                // it. This has to come before the destruction below, or the matching frames would
                // be left holding a dead handle.
                if (pFrame != nullptr && pFrame->m_hAccelTable == hAccelOld)
                    pFrame->m_hAccelTable = hAccelTable;
            }
        }
        // Setting the table that is already in place must not destroy it, hence the second test.
        if (hAccelOld != nullptr && hAccelOld != hAccelTable) {
            zara_keyboard_impl::ForgetCachedTable(hAccelOld);
            ::DestroyAcceleratorTable(hAccelOld);
        }
        return TRUE;
    }
    CFrameWnd* pFrame = zara_keyboard_impl::FrameOrMainWindow(pDefaultFrame);
    if (pFrame == nullptr)
        return FALSE;
    // A frame without a table is accepted here: there is then nothing to forget or destroy.
    hAccelOld = pFrame->m_hAccelTable;
    pFrame->m_hAccelTable = hAccelTable;
    if (hAccelOld != nullptr && hAccelOld != hAccelTable) {
        zara_keyboard_impl::ForgetCachedTable(hAccelOld);
        ::DestroyAcceleratorTable(hAccelOld);
    }
    return TRUE;
}

BOOL CZaraKeyboardManager::UpdateAcceleratorTable(CMultiDocTemplate* pTemplate, const ACCEL* lpAccel,
                                                  int nSize, CFrameWnd* pDefaultFrame)
{
    if (lpAccel == nullptr || nSize <= 0)
        return FALSE;
    // The system makes its own copy of the entries, so the caller's array is not kept. The cast is
    // needed because the function takes a non-const pointer.
    HACCEL hAccelNew = ::CreateAcceleratorTableW(const_cast<ACCEL*>(lpAccel), nSize);
    if (hAccelNew == nullptr)
        return FALSE;
    // The new handle changes owner only on success, so a refused one is destroyed here.
    if (!SetAccelTable(pTemplate, hAccelNew, pDefaultFrame)) {
        ::DestroyAcceleratorTable(hAccelNew);
        return FALSE;
    }
    return TRUE;
}

BOOL CZaraKeyboardManager::ClearAcceleratorTable(CMultiDocTemplate* pTemplate, CFrameWnd* pDefaultFrame)
{
    // One placeholder entry is passed because UpdateAcceleratorTable refuses an empty list.
    // CopyKeys removes it again, so a cleared table reads as having no keys.
    return UpdateAcceleratorTable(pTemplate, &zara_keyboard_impl::kNoKeys, 1, pDefaultFrame);
}

// With a null buffer the result is the number of keys, so a caller can size its array first.
// Otherwise at most nSize keys are copied: five keys into room for three gives 3, and a negative
// size gives 0.
int CZaraKeyboardManager::CopyTableKeys(HACCEL hAccel, ACCEL* lpAccel, int nSize)
{
    const std::vector<ACCEL> keys = zara_keyboard_impl::CopyKeys(hAccel);
    if (lpAccel == nullptr)
        return static_cast<int>(keys.size());
    const int nCopied = std::min(std::max(nSize, 0), static_cast<int>(keys.size()));
    std::copy(keys.begin(), keys.begin() + nCopied, lpAccel);
    return nCopied;
}

// Applies the stored tables to the templates and then to the frame. A table that has no stored
// copy, or whose copy cannot be loaded, stays as it is, and the result is TRUE even then.
BOOL CZaraKeyboardManager::LoadState(LPCTSTR lpszProfileName, CFrameWnd* pDefaultFrame)
{
    CString strPath = SectionPath(lpszProfileName);
    for (CMultiDocTemplate* pTemplate : zara_keyboard_impl::TemplatesWithTables()) {
        HACCEL hAccel = nullptr;
        // The second half runs only after a successful load, so the handle destroyed below is
        // always a new one that SetAccelTable did not take.
        if (LoadAccelTable(strPath, pTemplate->m_nIDResource, hAccel, pDefaultFrame) &&
            !SetAccelTable(pTemplate, hAccel, nullptr))
            ::DestroyAcceleratorTable(hAccel);
    }
    CFrameWnd* pFrame = zara_keyboard_impl::FrameOrMainWindow(pDefaultFrame);
    if (pFrame != nullptr && pFrame->m_hAccelTable != nullptr) {
        HACCEL hAccel = nullptr;
        // The frame's table is stored under id 0, while templates use their resource id. SaveState
        // has to use the same numbers.
        if (LoadAccelTable(strPath, 0, hAccel, pFrame) && !SetAccelTable(nullptr, hAccel, pFrame))
            ::DestroyAcceleratorTable(hAccel);
    }
    return TRUE;
}

BOOL CZaraKeyboardManager::SaveState(LPCTSTR lpszProfileName, CFrameWnd* pDefaultFrame)
{
    CString strPath = SectionPath(lpszProfileName);
    // The result of each save is dropped: one table that cannot be written does not stop the
    // others, and the caller still gets TRUE.
    for (CMultiDocTemplate* pTemplate : zara_keyboard_impl::TemplatesWithTables())
        SaveAccelTable(strPath, pTemplate->m_nIDResource, pTemplate->m_hAccelTable);
    CFrameWnd* pFrame = zara_keyboard_impl::FrameOrMainWindow(pDefaultFrame);
    if (pFrame != nullptr && pFrame->m_hAccelTable != nullptr)
        SaveAccelTable(strPath, 0, pFrame->m_hAccelTable);
    return TRUE;
}

BOOL CZaraKeyboardManager::ResetAll(CFrameWnd* pDefaultFrame)
{
    // Each table back to the accelerator resource it was made from; a table
    // whose resource does not load stays as it is.
    BOOL bAll = TRUE;
    // A failure is remembered in bAll and the remaining tables are still tried. When the system
    // returns the handle already installed, SetAccelTable reports success and destroys nothing.
    auto reload = [&](UINT nIDResource, CMultiDocTemplate* pTemplate, CFrameWnd* pFrame) {
        HACCEL hAccel = ::LoadAcceleratorsW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
        if (hAccel == nullptr || !SetAccelTable(pTemplate, hAccel, pFrame))
            bAll = FALSE;
    };
    for (CMultiDocTemplate* pTemplate : zara_keyboard_impl::TemplatesWithTables())
        reload(pTemplate->m_nIDResource, pTemplate, nullptr);
    CFrameWnd* pFrame = zara_keyboard_impl::FrameOrMainWindow(pDefaultFrame);
    // A frame without a table or a resource id has nothing to go back to. It is skipped and does
    // not count as a failure.
    if (pFrame != nullptr && pFrame->m_hAccelTable != nullptr && pFrame->m_nIDResource != 0)
        reload(pFrame->m_nIDResource, nullptr, pFrame);
    return bAll;
}

// ---- key helpers

void CZaraKeyboardManager::CacheAccelTable(BOOL bIsDefaultFrame, HACCEL hAccelTable)
{
    zara_keyboard_impl::AccelCache& cache = zara_keyboard_impl::Cache(bIsDefaultFrame);
    // The same handle is taken to mean the same contents, which spares the copy on each lookup.
    // This is why SetAccelTable calls ForgetCachedTable before it destroys a table.
    if (cache.hAccel == hAccelTable)
        return;
    cache.entries = zara_keyboard_impl::CopyKeys(hAccelTable);
    cache.hAccel = hAccelTable;
}

void CZaraKeyboardManager::CleanUp()
{
    for (BOOL bDefault : {TRUE, FALSE}) {
        zara_keyboard_impl::AccelCache& cache = zara_keyboard_impl::Cache(bDefault);
        // Swapping with a temporary gives the memory back, whereas clear() may keep the capacity.
        // A later lookup simply fills the slot again.
        std::vector<ACCEL>().swap(cache.entries);
        cache.hAccel = nullptr;
    }
}

// Gives the text of the first key in table order that is bound to the command. With Ctrl+C listed
// before Ctrl+Insert for one command, the text is that of Ctrl+C. When nothing is found str is
// empty and *pAccel is left unchanged.
BOOL CZaraKeyboardManager::GetKeysText(UINT uiCmd, CString& str, CFrameWnd* pWndFrame,
                                       BOOL bIsDefaultFrame, ACCEL* pAccel)
{
    str.Empty();
    const std::vector<ACCEL>* pEntries = zara_keyboard_impl::FrameAccels(pWndFrame, bIsDefaultFrame);
    if (pEntries == nullptr)
        return FALSE;
    for (const ACCEL& accel : *pEntries) {
        if (accel.cmd != uiCmd)
            continue;
        if (pAccel != nullptr)
            *pAccel = accel;
        CZaraKeyHelper helper(&accel);
        helper.Format(str);
        return TRUE;
    }
    return FALSE;
}

BOOL CZaraKeyboardManager::IsKeyHandled(WORD nKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame)
{
    const std::vector<ACCEL>* pEntries = zara_keyboard_impl::FrameAccels(pWndFrame, bIsDefaultFrame);
    if (pEntries == nullptr)
        return FALSE;
    for (const ACCEL& accel : *pEntries) {
        // The flags have to be equal as a whole. A query of 0x09 (virtual key with Ctrl) does not
        // match an entry of 0x0D, which adds Shift, or one of 0x0B, which adds FNOINVERT.
        if (accel.key == nKey && accel.fVirt == fVirt)
            return TRUE;
    }
    return FALSE;
}

BOOL CZaraKeyboardManager::IsKeyPrintable(UINT nChar)
{
    BYTE keyState[256] = {};
    if (!::GetKeyboardState(keyState))
        return FALSE;
    HKL hkl = ::GetKeyboardLayout(0);
    wchar_t szChar[2] = {};
    UINT uiScanCode = ::MapVirtualKeyW(nChar, MAPVK_VK_TO_VSC);
    // The answer depends on the modifiers held at the moment, because the current key state goes
    // into the translation. No translation returns 0 and a dead key a negative number, so neither
    // counts as printable.
    return ::ToUnicodeEx(nChar, uiScanCode, keyState, szChar, 2, 0, hkl) >= 1;
}

UINT CZaraKeyboardManager::TranslateCharToUpper(UINT nChar)
{
    // The high bit of the reply says that the key is down now.
    BOOL bAlt = (zara_keyboard_impl::g_pfnAsyncKeyState(VK_MENU) & 0x8000) != 0;
    // Keypad digits need the layout's help, because their codes overlap the lower-case letters:
    // VK_NUMPAD5 is 0x65, which towupper would take for 'e' and turn into 'E'. Translated here, it
    // gives '5' when the key state yields a digit.
    if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9 && !bAlt) {
        BYTE keyState[256] = {};
        ::GetKeyboardState(keyState);
        wchar_t szChar[3] = {};
        UINT uiScanCode = ::MapVirtualKeyW(nChar, MAPVK_VK_TO_VSC);
        // A key the layout gives no character for gives none.
        ::ToUnicodeEx(nChar, uiScanCode, keyState, szChar, 2, 1, ::GetKeyboardLayout(0));
        // Only the first character is kept. The terminator bounds what CharUpperW reads, and a
        // buffer left at zero returns 0.
        szChar[1] = L'\0';
        ::CharUpperW(szChar);
        return szChar[0];
    }
    // With Alt held the code goes back unchanged, keypad digits included. Upper-case letters need
    // no conversion either way.
    if ((nChar >= 'A' && nChar <= 'Z') || bAlt)
        return nChar;
    return static_cast<UINT>(towupper(static_cast<wint_t>(nChar)));
}
