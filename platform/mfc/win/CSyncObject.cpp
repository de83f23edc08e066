/*
 * Waits on the handle in m_hObject and closes it on destruction.
 */
#include "CSyncObject.h"

IMPLEMENT_DYNAMIC(CSyncObject, CObject)

CSyncObject::CSyncObject(LPCTSTR) : m_hObject(nullptr) {}

CSyncObject::~CSyncObject()
{
    if (m_hObject) {
        ::CloseHandle(m_hObject);
        m_hObject = nullptr;
    }
}

BOOL CSyncObject::Lock(DWORD dwTimeout)
{
    DWORD dwRet = ::WaitForSingleObject(m_hObject, dwTimeout);
    // An abandoned mutex has still been acquired, so it counts as success.
    return dwRet == WAIT_OBJECT_0 || dwRet == WAIT_ABANDONED;
}
