#pragma once
// A registry key of one test under HKEY_CURRENT_USER, removed with all it
// holds when the test ends, and raw access that bypasses the code under
// test.

#include <afx.h>
#include <gtest/gtest.h>

#include <vector>

class RegistryScratchKey {
public:
    RegistryScratchKey()
    {
        static LONG s_nSerial = 0;
        const ::testing::TestInfo* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
        CString strTest(pInfo != nullptr ? pInfo->name() : "test");
        strTest.Replace(L'/', L'_');
        // A parent of this process's own: test programs run side by side, and
        // one removing a shared parent while another creates below it fails
        // the other's test.
        m_strParent.Format(L"Software\\ArdmoorTests\\process-%lu", ::GetCurrentProcessId());
        m_strPath.Format(L"%s\\%s-%ld", m_strParent.GetString(), strTest.GetString(),
                         ::InterlockedIncrement(&s_nSerial));
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_strPath);
    }
    ~RegistryScratchKey()
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_strPath);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, m_strPath);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, m_strParent);  // only when empty
    }
    RegistryScratchKey(const RegistryScratchKey&) = delete;
    RegistryScratchKey& operator=(const RegistryScratchKey&) = delete;

    // Relative to HKEY_CURRENT_USER, no trailing backslash.
    const CString& Path() const { return m_strPath; }
    CString Sub(LPCTSTR lpszSub) const { return m_strPath + L"\\" + lpszSub; }

    static bool KeyExists(const CString& strPath)
    {
        HKEY hKey = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, strPath, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        ::RegCloseKey(hKey);
        return true;
    }
    static void CreateKey(const CString& strPath)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, strPath, 0, nullptr, 0,
                                                   KEY_ALL_ACCESS, nullptr, &hKey, nullptr));
        ::RegCloseKey(hKey);
    }
    void SetRaw(LPCTSTR lpszName, DWORD dwType, const std::vector<BYTE>& bytes,
                LPCTSTR lpszSub = nullptr) const
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, lpszSub != nullptr ? Sub(lpszSub) : m_strPath,
                                                   0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, nullptr));
        LONG lResult = ::RegSetValueExW(hKey, lpszName, 0, dwType, bytes.empty() ? nullptr : bytes.data(),
                                        static_cast<DWORD>(bytes.size()));
        ::RegCloseKey(hKey);
        ASSERT_EQ(ERROR_SUCCESS, lResult);
    }
    // The value's bytes as stored; false when it is missing.
    bool GetRaw(LPCTSTR lpszName, std::vector<BYTE>& bytes, DWORD* pType = nullptr,
                LPCTSTR lpszSub = nullptr) const
    {
        HKEY hKey = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, lpszSub != nullptr ? Sub(lpszSub) : m_strPath, 0, KEY_READ,
                            &hKey) != ERROR_SUCCESS)
            return false;
        DWORD cbData = 0;
        DWORD dwType = 0;
        LONG lResult = ::RegQueryValueExW(hKey, lpszName, nullptr, &dwType, nullptr, &cbData);
        if (lResult == ERROR_SUCCESS) {
            bytes.assign(cbData + 1, 0);
            lResult = ::RegQueryValueExW(hKey, lpszName, nullptr, &dwType, bytes.data(), &cbData);
            bytes.resize(cbData);
        }
        ::RegCloseKey(hKey);
        if (pType != nullptr)
            *pType = dwType;
        return lResult == ERROR_SUCCESS;
    }

private:
    CString m_strParent;
    CString m_strPath;
};
