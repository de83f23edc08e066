/*
 * Shows commands by category and describes the selected one. The sheet fills the category list,
 * whose item data are lists of buttons; choosing a category rebuilds the command rows, and
 * choosing a row sets the description and the selected button. Both lists hold borrowed pointers,
 * so the buttons must outlive the rows.
 */
#include "CZaraCustomizePage.h"

#include "CZaraCommandManager.h"
#include "CZaraToolbarButton.h"
#include "CZaraToolbarCustomize.h"
#include "ZaraCustomizeResource.h"

IMPLEMENT_DYNCREATE(CZaraCustomizePage, CZaraPropertyPage)

BEGIN_MESSAGE_MAP(CZaraCustomizePage, CZaraPropertyPage)
ON_LBN_SELCHANGE(IDC_ZARA_CATEGORIES, OnCategorySelChange)
ON_LBN_SELCHANGE(IDC_ZARA_COMMANDS, OnCommandSelChange)
END_MESSAGE_MAP()

CZaraCustomizePage::CZaraCustomizePage()
    : CZaraPropertyPage(IDD_ZARA_CUSTOMIZE_COMMANDS), m_pSelButton(nullptr)
{
}

CZaraCustomizePage::~CZaraCustomizePage() {}

void CZaraCustomizePage::DoDataExchange(CDataExchange* pDX)
{
    CZaraPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ZARA_CATEGORIES, m_wndCategoryList);
    DDX_Control(pDX, IDC_ZARA_COMMANDS, m_wndCommandList);
    DDX_Text(pDX, IDC_ZARA_DESCRIPTION, m_strDescription);
}

BOOL CZaraCustomizePage::OnInitDialog()
{
    CZaraPropertyPage::OnInitDialog();
    if (auto* pSheet = DYNAMIC_DOWNCAST(CZaraToolbarCustomize, GetParent()))
        pSheet->FillCategoriesList(m_wndCategoryList, TRUE);
    // Setting the selection by code sends no notification, so the handler is called by hand. With
    // no categories it returns at once.
    m_wndCategoryList.SetCurSel(0);
    OnCategorySelChange();
    return TRUE;
}

void CZaraCustomizePage::OnCategorySelChange()
{
    UpdateData(TRUE);
    const int iCategory = m_wndCategoryList.GetCurSel();
    if (iCategory < 0)
        return;
    CWaitCursor wait;
    m_wndCommandList.SetRedraw(FALSE);
    m_wndCommandList.ResetContent();
    CString strCategory;
    m_wndCategoryList.GetText(iCategory, strCategory);
    // The category of all commands is known only by its text, so the label set on this page must
    // equal the one in the list.
    const BOOL bAllCommands = strCategory == m_strAllCommandsLabel;
    // The selected button is dropped before the rows are rebuilt, so an empty category leaves none
    // selected.
    ShowButtonDescription(nullptr);

    auto* pCategoryButtons = static_cast<CObList*>(m_wndCategoryList.GetItemDataPtr(iCategory));
    // Null means no data was attached, -1 is the list box's error value.
    if (pCategoryButtons != nullptr && pCategoryButtons != reinterpret_cast<CObList*>(-1)) {
        for (POSITION pos = pCategoryButtons->GetHeadPosition(); pos != nullptr;) {
            auto* pButton = static_cast<CZaraToolbarButton*>(pCategoryButtons->GetNext(pos));
            // A command without a toolbar image shows its user image.
            pButton->m_bUserButton = pButton->m_nID != static_cast<UINT>(-1) &&
                                     CZaraCommandManager::GetInstance()->GetCmdImage(pButton->m_nID, FALSE) == -1;
            CString strText = pButton->m_strText;
            // If the sheet counts two commands named Open in the category, each shows its
            // customise text where it has one; a single Open keeps its plain text.
            if (!pButton->m_strCustomizeText.IsEmpty()) {
                auto* pSheet = DYNAMIC_DOWNCAST(CZaraToolbarCustomize, GetParent());
                if (bAllCommands ||
                    (pSheet != nullptr && pSheet->GetCountInCategory(pButton->m_strText, *pCategoryButtons) > 1))
                    strText = pButton->m_strCustomizeText;
            }
            int iInsert = -1;
            if (bAllCommands) {
                // Sorted by code units, equal texts in the order met.
                for (int i = 0; i < m_wndCommandList.GetCount(); i++) {
                    CString strRow;
                    m_wndCommandList.GetText(i, strRow);
                    // With rows Cut and Paste, Find stops at Paste and goes in at 1. Code units
                    // put capitals first, so Zoom comes before copy.
                    if (wcscmp(strRow, strText) > 0) {
                        iInsert = i;
                        break;
                    }
                }
            }
            // An index of -1 appends, and InsertString does not sort, so categories other than the
            // full one keep the order of their button list.
            const int iRow = m_wndCommandList.InsertString(iInsert, strText);
            m_wndCommandList.SetItemDataPtr(iRow, pButton);
        }
    }
    if (m_wndCommandList.GetCount() > 0) {
        m_wndCommandList.SetCurSel(0);
        OnCommandSelChange();
    }
    m_wndCommandList.SetRedraw(TRUE);
    m_wndCommandList.Invalidate();
}

void CZaraCustomizePage::OnCommandSelChange()
{
    const int iRow = m_wndCommandList.GetCurSel();
    ShowButtonDescription(iRow < 0 ? nullptr
                                   : static_cast<CZaraToolbarButton*>(m_wndCommandList.GetItemDataPtr(iRow)));
}

void CZaraCustomizePage::ShowButtonDescription(CZaraToolbarButton* pButton)
{
    m_strDescription.Empty();
    if (pButton != nullptr) {
        // A button with id 0 has no command message to look up, so its own text describes it.
        if (pButton->m_nID != 0) {
            CFrameWnd* pFrame = GetParentFrame();
            if (pFrame != nullptr && ::IsWindow(pFrame->GetSafeHwnd()))
                pFrame->GetMessageString(pButton->m_nID, m_strDescription);
        } else {
            m_strDescription = pButton->m_strText;
        }
    }
    // Updated together with the description, so that GetSelectedButton and the text shown agree.
    m_pSelButton = pButton;
    UpdateData(FALSE);
}
