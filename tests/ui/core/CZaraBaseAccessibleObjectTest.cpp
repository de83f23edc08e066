#include <gtest/gtest.h>
#include "CZaraBaseAccessibleObject.h"
#include "CZaraGlobalData.h"
#include "ScopedRestore.h"

namespace {

// Stands in as the element's controlling unknown: the system's disconnect
// asks it for IMarshal and hands the cut-off to that.
class DisconnectRecorder : public IMarshal {
public:
    int nDisconnects = 0;

    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == nullptr)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown || riid == IID_IMarshal)
            *ppv = static_cast<IMarshal*>(this);
        else
            return E_NOINTERFACE;
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }

    STDMETHODIMP GetUnmarshalClass(REFIID, void*, DWORD, void*, DWORD, CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMarshalSizeMax(REFIID, void*, DWORD, void*, DWORD, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP MarshalInterface(IStream*, REFIID, void*, DWORD, void*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP UnmarshalInterface(IStream*, REFIID, void**) override { return E_NOTIMPL; }
    STDMETHODIMP ReleaseMarshalData(IStream*) override { return E_NOTIMPL; }
    STDMETHODIMP DisconnectObject(DWORD) override
    {
        ++nDisconnects;
        return S_OK;
    }
};

}  // namespace

// Clients holding an element's IAccessible are cut off when it goes,
// whatever the accessibility switch says by then.
TEST(BaseAccessibleObject, ClientsAreCutOffWhenTheElementGoes)
{
    struct Case {
        const char* pszName;
        BOOL bOnWhenBuilt;
        BOOL bOnWhenDestroyed;
    } const cases[] = {
        {"switch on throughout", TRUE, TRUE},
        {"switch turned off while a client holds it", TRUE, FALSE},
        {"switch off throughout", FALSE, FALSE},
    };
    const ScopedValue<BOOL> saved(g_globalData.m_bEnableAccessibility, g_globalData.m_bEnableAccessibility);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        DisconnectRecorder outer;
        {
            g_globalData.m_bEnableAccessibility = c.bOnWhenBuilt;
            CZaraBaseAccessibleObject element;
            IAccessible* pAcc = element.GetAccessible();
            ASSERT_NE(nullptr, pAcc);
            element.m_pOuterUnknown = static_cast<IUnknown*>(&outer);
            g_globalData.m_bEnableAccessibility = c.bOnWhenDestroyed;
            // The client's reference stays: the element goes under it.
        }
        EXPECT_EQ(1, outer.nDisconnects);
    }
}
