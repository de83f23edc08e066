// Ardmoor.exe as built: its one resource script carries the program's own
// resources, the libraries' and the framework's, and one manifest.

#include <string>
#include <vector>

#include "ArdmoorResource.h"
#include "ProgramFolder.h"
#include "WizardTestSupport.h"
#include "ZaraCoreResource.h"
#include "ZaraToolbarsResource.h"
#include "afxres.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace program_resources_test_unit {

using namespace wizardtest;

namespace {

class ProgramResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CString path = GetProgramFolder() + L"\\Ardmoor.exe";
        module = ::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(nullptr, module) << W(path);
    }
    void TearDown() override
    {
        if (module)
            ::FreeLibrary(module);
    }
    std::wstring String(UINT id)
    {
        const wchar_t* text = nullptr;
        const int length = ::LoadStringW(module, id, (LPWSTR)&text, 0);
        return length > 0 ? std::wstring(text, length) : L"<none>";
    }
    bool Has(LPCWSTR type, UINT id) { return ::FindResourceW(module, MAKEINTRESOURCEW(id), type) != nullptr; }

    HMODULE module = nullptr;
};

BOOL CALLBACK CollectManifest(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param)
{
    HRSRC resource = ::FindResourceW(module, name, type);
    HGLOBAL data = resource ? ::LoadResource(module, resource) : nullptr;
    const char* bytes = data ? (const char*)::LockResource(data) : nullptr;
    if (bytes)
        reinterpret_cast<std::vector<std::string>*>(param)->emplace_back(bytes, ::SizeofResource(module, resource));
    return TRUE;
}

}  // namespace

TEST_F(ProgramResourcesTest, TheProgramsLibrariesAndFrameworksResourcesAreAllThere)
{
    for (UINT id : {UINT(IDD_WIZARD_SHEET), UINT(IDD_SOURCE_PAGE), UINT(IDD_OPTIONS_PAGE), UINT(IDD_STATUS_PAGE),
                    UINT(IDD_BANNER), UINT(IDD_TEMP), UINT(IDD_ABOUT), UINT(IDD_STEP_IMAGE), UINT(IDD_NSF_SEARCH)})
        EXPECT_TRUE(Has(RT_DIALOG, id)) << id;
    EXPECT_TRUE(Has(RT_MENU, IDR_MAINFRAME));
    EXPECT_TRUE(Has(RT_ACCELERATOR, IDR_MAINFRAME));
    EXPECT_TRUE(Has(RT_GROUP_ICON, IDR_MAINFRAME));
    EXPECT_TRUE(Has(MAKEINTRESOURCEW(241), IDR_MAINFRAME));
    for (UINT id : {UINT(IDR_MAINFRAME), UINT(IDB_TOOLBAR_HOT), UINT(IDB_MENU_IMAGES), UINT(IDB_ZARA_MENU_GLYPHS)})
        EXPECT_TRUE(Has(RT_BITMAP, id)) << id;
    EXPECT_EQ(L"Tolvane", String(AFX_IDS_APP_TITLE));
    EXPECT_EQ(L"Ready", String(AFX_IDS_IDLEMESSAGE));
    EXPECT_EQ(L"CAP", String(ID_INDICATOR_CAPS));
    EXPECT_EQ(L"Wizard Back\nWizard Back", String(ID_WIZARD_BACK));
    EXPECT_EQ(L"Menu Bar", String(IDS_ZARA_MENU_BAR));
    EXPECT_EQ(L"OLE initialization failed.  Make sure that the OLE libraries are the correct version.",
              String(IDP_OLE_INIT_FAILED));
}

TEST_F(ProgramResourcesTest, OneManifestWithOnlyTheCommonControlsAndTheExecutionLevel)
{
    std::vector<std::string> manifests;
    ::EnumResourceNamesW(module, RT_MANIFEST, &CollectManifest, (LONG_PTR)&manifests);
    ASSERT_EQ(1u, manifests.size());
    const std::string& manifest = manifests[0];
    for (const char* part : {"Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"", "processorArchitecture=\"*\"",
                             "level=\"highestAvailable\"", "uiAccess=\"false\""})
        EXPECT_NE(std::string::npos, manifest.find(part)) << part;
    // The frame's size is fixed in pixels: the system may scale the program
    // as a whole, so no DPI or other window settings.
    for (const char* part : {"<application", "windowsSettings", "dpiAware", "dpiAwareness"})
        EXPECT_EQ(std::string::npos, manifest.find(part)) << part;
}

}  // namespace program_resources_test_unit
