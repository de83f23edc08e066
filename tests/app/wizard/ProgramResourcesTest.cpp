// Ardmoor.exe as built: its one resource script carries the program's own
// resources, the libraries' and the framework's, and one manifest.

#include <string>
#include <vector>

#include "ArdmoorResource.h"
#include "CZaraGlobalData.h"
#include "CZaraVisualManager2007.h"
#include "ProgramFolder.h"
#include "ScopedRestore.h"
#include "WizardTestSupport.h"
#include "ZaraCoreResource.h"
#include "ZaraToolbarsResource.h"
#include "afxres.h"

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace program_resources_test_unit {

using namespace wizardtest;

namespace {

// Loads the built program anew for each test and frees it afterwards, so every lookup runs against
// the linked executable itself.
class ProgramResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CString path = GetProgramFolder() + L"\\Ardmoor.exe";
        // Maps the file for its resources only: no entry point runs and no imports are resolved.
        // The handle serves the resource functions but cannot be used to call into the program.
        module = ::LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(nullptr, module) << W(path);
    }
    void TearDown() override
    {
        // TearDown runs even after the assertion in SetUp has failed, and then there is no module
        // to free.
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

// Copies each manifest found into the vector whose address arrives in param, so the copies do not
// depend on the module staying loaded.
BOOL CALLBACK CollectManifest(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param)
{
    HRSRC resource = ::FindResourceW(module, name, type);
    HGLOBAL data = resource ? ::LoadResource(module, resource) : nullptr;
    const char* bytes = data ? (const char*)::LockResource(data) : nullptr;
    // The resource is raw bytes without a terminator, so the string is built from an explicit
    // size.
    if (bytes)
        reinterpret_cast<std::vector<std::string>*>(param)->emplace_back(bytes, ::SizeofResource(module, resource));
    // TRUE keeps the enumeration going; stopping at the first manifest would hide a second one
    // from the count.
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
    // MFC shows the part before the newline in the status bar and the part after it as the
    // tooltip.
    EXPECT_EQ(L"Wizard Back\nWizard Back", String(ID_WIZARD_BACK));
    EXPECT_EQ(L"Menu Bar", String(IDS_ZARA_MENU_BAR));
    EXPECT_EQ(L"OLE initialization failed.  Make sure that the OLE libraries are the correct version.",
              String(IDP_OLE_INIT_FAILED));
}

TEST_F(ProgramResourcesTest, OneManifestWithOnlyTheCommonControlsAndTheExecutionLevel)
{
    std::vector<std::string> manifests;
    ::EnumResourceNamesW(module, RT_MANIFEST, &CollectManifest, (LONG_PTR)&manifests);
    // Fatal on a mismatch, because the next line takes the first element.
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

// The 2007 look reads its styles from the application's resource module:
// each of the four loads whole from the program, images included.
TEST_F(ProgramResourcesTest, TheFourStylesOfThe2007LookLoadFromTheProgram)
{
    CRuntimeClass* const pOldLook = CZaraVisualManager::GetDefaultManagerClass();
    const HINSTANCE hOldResources = AfxGetResourceHandle();
    // Runs on every way out, a failed assertion included. The current look and its style resources
    // go before the old resource handle returns, and the old look comes last, so it is set up
    // against its own resources. The scoped values declared below are destroyed before this runs.
    const ScopedRestore restore([pOldLook, hOldResources] {
        CZaraVisualManager::SetDefaultManager(nullptr);
        CZaraVisualManager2007::CleanStyleResources();
        AfxSetResourceHandle(hOldResources);
        CZaraVisualManager::SetDefaultManager(pOldLook);
    });
    // Pins colour depth and contrast so the result does not depend on the display settings of the
    // machine running the test.
    const ScopedValue<int> bits(g_globalData.m_nBitsPerPixel, 32);
    const ScopedValue<BOOL> black(g_globalData.m_bIsBlackHighContrast, FALSE);
    const ScopedValue<BOOL> white(g_globalData.m_bIsWhiteHighContrast, FALSE);

    struct Style {
        int nIndex;
        LPCWSTR lpszName;
        LPCWSTR lpszPrefix;
        COLORREF clrFace;
    };
    const Style styles[] = {
        {CZaraVisualManager2007::StyleBlue, L"BLUE_IDX_DIZ_OFFICE2007_STYLE", L"2007_2_", RGB(213, 228, 242)},
        {CZaraVisualManager2007::StyleBlack, L"BLACK_IDX_DIZ_OFFICE2007_STYLE", L"2007_3_", RGB(235, 235, 235)},
        {CZaraVisualManager2007::StyleAqua, L"AQUA_IDX_DIZ_OFFICE2007_STYLE", L"2007_1_", RGB(206, 212, 225)},
        {CZaraVisualManager2007::StyleSilver, L"SILVER_IDX_DIZ_OFFICE2007_STYLE", L"2007_4_", RGB(238, 238, 244)},
    };
    // Switched before the manager class is set, so that whatever is read while the look is created
    // already comes from the program.
    AfxSetResourceHandle(module);
    CZaraVisualManager::SetDefaultManager(RUNTIME_CLASS(CZaraVisualManager2007));
    auto* pLook = DYNAMIC_DOWNCAST(CZaraVisualManager2007, CZaraVisualManager::GetInstance());
    ASSERT_NE(nullptr, pLook);
    for (const Style& style : styles) {
        SCOPED_TRACE(W(style.lpszName));
        EXPECT_NE(nullptr, ::FindResourceW(module, style.lpszName, L"STYLE_XML"));
        EXPECT_NE(nullptr, ::FindResourceW(module, CString(style.lpszPrefix) + L"MENU_BTN", L"PNG"));

        // Drops what the previous style loaded; otherwise its leftovers could satisfy the checks
        // for this one.
        CZaraVisualManager2007::CleanStyleResources();
        ASSERT_TRUE(CZaraVisualManager2007::SetStyle(style.nIndex));
        EXPECT_EQ(module, CZaraVisualManager2007::GetResourceHandle());
        EXPECT_TRUE(pLook->IsStyleLoaded());
        // For StyleBlue the path of "X" must be "2007_2_X".
        EXPECT_EQ(CString(style.lpszPrefix) + L"X", CZaraVisualManager2007::GetStylePath(L"X"));
        // The four face colours all differ, so a match shows that this style's own data was read.
        EXPECT_EQ(style.clrFace, g_globalData.m_clrBarFace);
        EXPECT_TRUE(pLook->m_ctrlToolBarBtn.IsValid());
    }
}

}  // namespace program_resources_test_unit
