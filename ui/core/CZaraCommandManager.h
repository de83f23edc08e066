#pragma once
// The process-wide record of which image each command shows on toolbar
// buttons and in menus, the commands whose menu items show no image and the
// user's own menu images. The menu part persists in the registry.

#include <afx.h>
#include <afxtempl.h>

class CZaraCommandManager {
public:
    static CZaraCommandManager* GetInstance();

    // The image of the user map (bUser) or of the standard map; -1 when none.
    int GetCmdImage(UINT uiCmd, BOOL bUser) const;
    // Commands 0 and -1 are ignored. A user image is taken only for a
    // command without a standard image, and the other way round.
    void SetCmdImage(UINT uiCmd, int iImage, BOOL bUser);
    void ClearUserCmdImage(UINT uiCmd);
    // Enabling drops the command from the no-image list and sets (iUserImage
    // >= 0) or removes its menu user image; disabling removes the menu user
    // image and lists the command once.
    void EnableMenuItemImage(UINT uiCmd, BOOL bEnable = TRUE, int iUserImage = -1);
    BOOL IsMenuItemWithoutImage(UINT uiCmd) const;
    // The command's menu user image, -1 when none.
    int GetMenuUserImage(UINT uiCmd) const;
    void ResetAll();

    // Key "<path>DIZCommandManager", path as GetRegistrySectionPath gives it
    // for the section "DIZToolBars".
    BOOL LoadState(LPCTSTR lpszPath = nullptr);
    BOOL SaveState(LPCTSTR lpszPath = nullptr);

    const CList<UINT, UINT>& GetCommandsWithoutImages() const { return m_lstCommandsWithoutImages; }
    const CMap<UINT, UINT, int, int>& GetMenuUserImages() const { return m_mapMenuUserImages; }

    virtual ~CZaraCommandManager();

protected:
    CZaraCommandManager();
    CZaraCommandManager(const CZaraCommandManager&) = delete;
    CZaraCommandManager& operator=(const CZaraCommandManager&) = delete;

    CMap<UINT, UINT, int, int> m_CommandIndex;
    CMap<UINT, UINT, int, int> m_CommandIndexUser;
    CMap<UINT, UINT, int, int> m_DefaultImages;  // kept for layout; unused
    CList<UINT, UINT> m_lstCommandsWithoutImages;
    CMap<UINT, UINT, int, int> m_mapMenuUserImages;
};

namespace zara {
// The image of a command on the process-wide command manager.
int GetCmdImage(UINT uiCmd, BOOL bUser = FALSE);
}  // namespace zara
using zara::GetCmdImage;
