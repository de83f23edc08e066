/*
 * Keeps the command image tables in memory behind one shared instance and stores the menu-related
 * part in the registry. Standard and user images live in two maps that SetCmdImage keeps disjoint,
 * while the no-image list and the menu user images are changed together by EnableMenuItemImage.
 * LoadState and SaveState handle only the latter two, so the command image maps must be filled
 * again in each run.
 */
#include "CZaraCommandManager.h"

#include "RegistryAccessor.h"

namespace zara_command_impl {

// These names form the stored format: changing one makes state saved earlier unreachable.
const LPCTSTR kSection = L"DIZToolBars";
const LPCTSTR kKeyFormat = L"%sDIZCommandManager";
const LPCTSTR kCommandsWithoutImages = L"CommandsWithoutImages";
const LPCTSTR kMenuUserImages = L"MenuUserImages";

CString KeyPath(LPCTSTR lpszPath)
{
    CString strKey;
    // The format adds no separator, so the name follows directly on what GetRegistrySectionPath
    // returns. Its temporary string lives until the statement ends, long enough for Format to copy
    // it.
    strKey.Format(kKeyFormat, GetRegistrySectionPath(kSection, lpszPath).GetString());
    return strKey;
}

}  // namespace zara_command_impl

CZaraCommandManager* CZaraCommandManager::GetInstance()
{
    // Built on the first call and kept until the process ends; callers share the pointer and must
    // not delete it.
    static CZaraCommandManager s_instance;
    return &s_instance;
}

// The tens are allocation block sizes, not limits on the number of entries.
CZaraCommandManager::CZaraCommandManager()
    : m_CommandIndex(10), m_CommandIndexUser(10), m_DefaultImages(10),
      m_lstCommandsWithoutImages(10), m_mapMenuUserImages(10)
{
}

CZaraCommandManager::~CZaraCommandManager() = default;

int CZaraCommandManager::GetCmdImage(UINT uiCmd, BOOL bUser) const
{
    int iImage = -1;
    const CMap<UINT, UINT, int, int>& map = bUser ? m_CommandIndexUser : m_CommandIndex;
    // A stored image of -1 cannot be told apart from a missing entry.
    return map.Lookup(uiCmd, iImage) ? iImage : -1;
}

void CZaraCommandManager::SetCmdImage(UINT uiCmd, int iImage, BOOL bUser)
{
    if (uiCmd == 0 || uiCmd == static_cast<UINT>(-1))
        return;
    // Only receives the lookup result; what counts is whether the other map has the command. If
    // command 100 has standard image 5, setting user image 7 for it changes nothing.
    int iOther = 0;
    if (bUser) {
        if (!m_CommandIndex.Lookup(uiCmd, iOther))
            m_CommandIndexUser.SetAt(uiCmd, iImage);
    } else {
        if (!m_CommandIndexUser.Lookup(uiCmd, iOther))
            m_CommandIndex.SetAt(uiCmd, iImage);
    }
}

// Also frees the command to take a standard image again, which SetCmdImage refuses while the user
// entry exists.
void CZaraCommandManager::ClearUserCmdImage(UINT uiCmd)
{
    m_CommandIndexUser.RemoveKey(uiCmd);
}

void CZaraCommandManager::EnableMenuItemImage(UINT uiCmd, BOOL bEnable, int iUserImage)
{
    POSITION pos = m_lstCommandsWithoutImages.Find(uiCmd);
    if (bEnable) {
        if (pos != nullptr)
            m_lstCommandsWithoutImages.RemoveAt(pos);
        if (iUserImage >= 0)
            m_mapMenuUserImages.SetAt(uiCmd, iUserImage);
        else
            m_mapMenuUserImages.RemoveKey(uiCmd);
        return;
    }
    // The image is forgotten, not hidden: enabling the command again without passing an image
    // leaves it with no menu user image.
    m_mapMenuUserImages.RemoveKey(uiCmd);
    if (pos == nullptr)
        m_lstCommandsWithoutImages.AddTail(uiCmd);
}

BOOL CZaraCommandManager::IsMenuItemWithoutImage(UINT uiCmd) const
{
    return m_lstCommandsWithoutImages.Find(uiCmd) != nullptr;
}

int CZaraCommandManager::GetMenuUserImage(UINT uiCmd) const
{
    int iImage = -1;
    return m_mapMenuUserImages.Lookup(uiCmd, iImage) ? iImage : -1;
}

// Clears memory only; what SaveState wrote stays in the registry.
void CZaraCommandManager::ResetAll()
{
    m_CommandIndex.RemoveAll();
    m_CommandIndexUser.RemoveAll();
    m_lstCommandsWithoutImages.RemoveAll();
    m_mapMenuUserImages.RemoveAll();
}

BOOL CZaraCommandManager::LoadState(LPCTSTR lpszPath)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, TRUE);
    if (!reg.Open(zara_command_impl::KeyPath(lpszPath)))
        return FALSE;
    // CList appends when it is loaded, so without this the stored commands would join those
    // already held. A key that cannot be opened returns earlier and leaves the current state
    // alone.
    m_lstCommandsWithoutImages.RemoveAll();
    if (!reg.Read(zara_command_impl::kCommandsWithoutImages,
                  static_cast<CObject&>(m_lstCommandsWithoutImages))) {
        // What a damaged value left half-read is no list.
        m_lstCommandsWithoutImages.RemoveAll();
        return FALSE;
    }
    // Read straight into the images held: the entries before a damage in
    // the value stay.
    return reg.Read(zara_command_impl::kMenuUserImages, static_cast<CObject&>(m_mapMenuUserImages));
}

BOOL CZaraCommandManager::SaveState(LPCTSTR lpszPath)
{
    RegistryAccessor accessor;
    CZaraRegistry& reg = accessor.Acquire(FALSE, FALSE);
    if (!reg.CreateKey(zara_command_impl::KeyPath(lpszPath)))
        return FALSE;
    // The list is written first, and if that fails the images are not written.
    return reg.Write(zara_command_impl::kCommandsWithoutImages,
                     static_cast<CObject&>(m_lstCommandsWithoutImages)) &&
           reg.Write(zara_command_impl::kMenuUserImages, static_cast<CObject&>(m_mapMenuUserImages));
}

namespace zara {

int GetCmdImage(UINT uiCmd, BOOL bUser)
{
    return CZaraCommandManager::GetInstance()->GetCmdImage(uiCmd, bUser);
}

}  // namespace zara
