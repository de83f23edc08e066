// A dialog's stored placement (its rectangle, flags and show command), read
// back when the dialog opens again.
//
// A dialog made from a template in memory saves its placement once; an
// input changes one of the three values and the dialog restores its
// placement from them, then goes back to where it was.

#include "FuzzTarget.h"
#include "RegistryValues.h"
#include "ScopedRestore.h"
#include "UseLoaded.h"

#include "CZaraDialog.h"

namespace fuzz {

namespace {

class CPlacementDialog : public CZaraDialog {
public:
    CZaraDlgImpl& Impl() { return m_DialogImpl; }
};

// A popup dialog of 160 by 90 dialog units, no controls.
struct DialogTemplate {
    DLGTEMPLATE dlg;
    WORD menu, windowClass, title;
};

CString g_strKey;                         // "Software\ArdmoorFuzz\dialog-N"
CPlacementDialog* g_pDialog = nullptr;
WINDOWPLACEMENT g_wpStart = {};
std::vector<StoredValue> g_values;

void SetUp()
{
    g_strKey.Format(L"Software\\ArdmoorFuzz\\dialog-%lu", ::GetCurrentProcessId());
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strKey);
    g_values.clear();
    static DialogTemplate s_template = {{WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 10, 10, 160, 90},
                                        0, 0, 0};
    g_pDialog = new CPlacementDialog;
    g_pDialog->Impl().m_strPlacementSection = g_strKey;
    g_pDialog->Impl().m_bSavePlacement = TRUE;
    if (!g_pDialog->CreateIndirect(&s_template.dlg, nullptr)) {
        delete g_pDialog;
        g_pDialog = nullptr;
        std::printf("dialog: no dialog\n");
        return;
    }
    g_pDialog->SetWindowPos(nullptr, 120, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    g_pDialog->ShowWindow(SW_SHOWNA);
    g_wpStart.length = sizeof(g_wpStart);
    g_pDialog->GetWindowPlacement(&g_wpStart);
    g_pDialog->Impl().SavePlacement();
    ListStoredValues(g_strKey, 0, g_values);
    RestoreStoredValues(g_strKey, g_values);
    if (g_values.empty())
        std::printf("dialog: the placement saved nothing\n");
}

void TearDown()
{
    if (g_pDialog != nullptr) {
        g_pDialog->Impl().m_bSavePlacement = FALSE;
        g_pDialog->DestroyWindow();
        delete g_pDialog;
    }
    g_pDialog = nullptr;
    DropWindowPrint();
    ::RegDeleteTreeW(HKEY_CURRENT_USER, g_strKey);
}

Outcome Run(const Bytes& input)
{
    if (g_pDialog == nullptr)
        return Outcome::Refused;
    const StoredValue* pValue = ApplyStoredValueInput(g_values, input);
    if (pValue == nullptr)
        return Outcome::Refused;
    g_pDialog->Impl().m_bPlacementRestored = FALSE;
    const BOOL bLoaded = g_pDialog->Impl().LoadPlacement();
    {
        // Back to the saved placement and where the dialog stood, whatever the uses saved.
        const ScopedRestore restore([] {
            RestoreStoredValues(g_strKey, g_values);
            WINDOWPLACEMENT wp = g_wpStart;
            g_pDialog->SetWindowPlacement(&wp);
        });
        if (bLoaded) {
            // The dialog where it was placed, used, its placement saved and restored again.
            Loaded loaded = WindowUse(*g_pDialog);
            loaded.save = [] { return g_pDialog->Impl().SavePlacement() != FALSE; };
            loaded.load = [] {
                g_pDialog->Impl().m_bPlacementRestored = FALSE;
                return g_pDialog->Impl().LoadPlacement() != FALSE;
            };
            UseLoaded(loaded);
        }
    }
    return bLoaded ? Outcome::Accepted : Outcome::Refused;
}

}  // namespace

void AddDialogTargets(std::vector<Target>& targets)
{
    targets.push_back(StoredValueTarget("dialog", &g_values, SetUp, TearDown, Run));
}

}  // namespace fuzz
