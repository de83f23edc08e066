#pragma once
// Stack holder of the registry object of one load or save: hands it out
// configured for a hive and for read-only or read-write use, and deletes it
// (closing its key) when it goes out of scope.

#include "CZaraRegistry.h"

class RegistryAccessor {
public:
    explicit RegistryAccessor(DWORD dwUserData = 0);
    ~RegistryAccessor();
    RegistryAccessor(const RegistryAccessor&) = delete;
    RegistryAccessor& operator=(const RegistryAccessor&) = delete;

    // The first call creates the object (HKEY_LOCAL_MACHINE when bAdmin,
    // else HKEY_CURRENT_USER); later calls return it unchanged, whatever
    // they ask for.
    CZaraRegistry& Acquire(BOOL bAdmin, BOOL bReadOnly);

private:
    CZaraRegistry* m_pRegistry;
    DWORD m_dwUserData;
};

namespace zara {
// Key path of a section of the application's UI state:
// "SOFTWARE\<registry key>\<profile>\<section>\". A non-empty explicit path
// is returned as it stands; without an application, registry key or profile
// name the result is empty.
CString GetRegistrySectionPath(LPCTSTR lpszSection, LPCTSTR lpszPath = nullptr);
// The same rule over given names; a null registry key or profile gives "".
CString BuildRegistrySectionPath(LPCTSTR lpszSection, LPCTSTR lpszPath,
                                 LPCTSTR lpszRegistryKey, LPCTSTR lpszProfileName);
}  // namespace zara
using zara::GetRegistrySectionPath;
