#pragma once
// Accelerator tables of the main frame and of the document templates:
// saved to and restored from the registry, installed when changed; and
// key helpers for toolbars and menus (shortcut texts, handled keys,
// printable keys).

#include <afx.h>
#include <afxtempl.h>

class CFrameWnd;
class CMultiDocTemplate;

class CZaraKeyboardManager : public CObject {
public:
    // One per process, published through g_pKeyboardManager.
    CZaraKeyboardManager();
    ~CZaraKeyboardManager() override;

    // Loads or saves the table of every multiple-document template that has
    // one (keyed by the template's resource id) and that of the frame (the
    // main window when pDefaultFrame is NULL; keyed 0). The tables live
    // under GetRegistrySectionPath("DAROKeyboardManager", lpszProfileName).
    BOOL LoadState(LPCTSTR lpszProfileName = nullptr, CFrameWnd* pDefaultFrame = nullptr);
    BOOL SaveState(LPCTSTR lpszProfileName = nullptr, CFrameWnd* pDefaultFrame = nullptr);

    // Builds a table from the entries and installs it; a table that cannot
    // be installed is destroyed again.
    BOOL UpdateAcceleratorTable(CMultiDocTemplate* pTemplate, const ACCEL* lpAccel, int nSize,
                                CFrameWnd* pDefaultFrame = nullptr);
    // The template or the frame keeps a table, but one that holds no key:
    // the system makes no empty tables, and a frame without a table would
    // lose its Keyboard page and its stored keys. The table carries one
    // entry that no key press matches; it is saved and loaded as such.
    BOOL ClearAcceleratorTable(CMultiDocTemplate* pTemplate, CFrameWnd* pDefaultFrame = nullptr);
    // The keys of a table, without the entry of a table that holds none;
    // with no buffer, their number.
    static int CopyTableKeys(HACCEL hAccel, ACCEL* lpAccel, int nSize);

    // Every template's table and the frame's (the main window when
    // pDefaultFrame is NULL) loaded again from their accelerator resources;
    // FALSE when one of them could not be.
    BOOL ResetAll(CFrameWnd* pDefaultFrame = nullptr);

    // Value "Accelerators" of key "<path>DIZKeyboard-<id>": 6-byte records
    // (flags, pad, key, command; little-endian), no count. An incomplete
    // last record is lost; the others load as they are. Keys of commands hidden in the frame (the main window
    // when NULL) are left out; a table left without keys holds none.
    BOOL LoadAccelTable(LPCTSTR lpszRegPath, UINT uiResId, HACCEL& hAccelTable,
                        CFrameWnd* pDefaultFrame = nullptr);
    BOOL SaveAccelTable(LPCTSTR lpszRegPath, UINT uiResId, HACCEL hAccelTable);
    // Gives the template (and the frames of its views that shared its
    // table) or the frame the new table and destroys the one it replaces.
    BOOL SetAccelTable(CMultiDocTemplate* pTemplate, HACCEL hAccelTable,
                       CFrameWnd* pDefaultFrame = nullptr);

    // ---- key helpers (no object needed)
    // Text of the first accelerator of the command in the frame's default
    // table. bIsDefaultFrame picks one of the two table caches.
    static BOOL GetKeysText(UINT uiCmd, CString& str, CFrameWnd* pWndFrame,
                            BOOL bIsDefaultFrame = TRUE, ACCEL* pAccel = nullptr);
    // TRUE when the frame's table has an entry with exactly this key and flags.
    static BOOL IsKeyHandled(WORD nKey, BYTE fVirt, CFrameWnd* pWndFrame, BOOL bIsDefaultFrame = TRUE);
    // TRUE when the key gives a character in the current keyboard layout.
    static BOOL IsKeyPrintable(UINT nChar);
    // The upper-case character of a key: keypad digits through the layout
    // (0 when it gives none), letters and keys pressed with Alt unchanged,
    // others upper-cased.
    static UINT TranslateCharToUpper(UINT nChar);
    // Refreshes a cache (bIsDefaultFrame selects it) from a table handle.
    static void CacheAccelTable(BOOL bIsDefaultFrame, HACCEL hAccelTable);
    // Frees both caches (also at process exit).
    static void CleanUp();

    // The toolbars' list of commands the user may not reach: loaded
    // accelerators of those commands get command 0. The list stays the
    // caller's; NULL forbids nothing.
    static void SetForbiddenCommands(const CList<UINT, UINT>* pList);

    // Whether the frame the tables are loaded for (the main window when none
    // is given) hides the command, so that its loaded keys are dropped: the
    // ribbon answers for the elements its mode leaves out. Returns the query
    // it replaces; NULL hides nothing.
    using HiddenCommandQuery = BOOL (*)(CFrameWnd* pFrame, UINT uiCmd);
    static HiddenCommandQuery SetHiddenCommandQuery(HiddenCommandQuery pfn);

    // Seam for the Alt key state read by TranslateCharToUpper.
    using AsyncKeyStateFn = SHORT(WINAPI*)(int vKey);
    static AsyncKeyStateFn SetAsyncKeyStateFn(AsyncKeyStateFn pfn);

protected:
    static CString SectionPath(LPCTSTR lpszProfileName);
};

extern CZaraKeyboardManager* g_pKeyboardManager;
