/*
 * Runs the options page: it offers defaults for the chosen mode, lets the user change them and
 * copies the result into m_Options on Next. The members bound in DoDataExchange hold the working
 * values; SetMode pushes them to the controls, and OnQueryNext pulls them back, checks them and
 * fills the record. The password and profile check boxes are flipped by their own handlers. OnSize
 * fits the controls to the page's width.
 */
#include "CDlgOptionsPage.h"

#include "CZaraAliveCheck.h"

#include <objbase.h>
#include <ole2.h>
#include <shlobj.h>

#include "ArdmoorResource.h"
#include "PaneFit.h"
#include "WizardMessages.h"
#include "WizardSeams.h"

namespace {

// Room kept free right of the edits and the Browse button.
const int kRightMargin = 40;
// Gap between the folder edit and the Browse button.
const int kBrowseGap = 20;

// A missing control gives an empty rectangle, and MoveChild passes over it too, so its own layout
// step does nothing.
CRect ChildRect(CWnd& parent, int id)
{
    CWnd* pChild = parent.GetDlgItem(id);
    return pChild ? wizard::RectInParent(parent, *pChild) : CRect();
}

void MoveChild(CWnd& parent, int id, const CRect& rect)
{
    if (CWnd* pChild = parent.GetDlgItem(id))
        pChild->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

IMPLEMENT_DYNAMIC(CDlgOptionsPage, CDlgCustum)

BEGIN_MESSAGE_MAP(CDlgOptionsPage, CDlgCustum)
    ON_WM_SIZE()
    ON_BN_CLICKED(IDC_BROWSE_FOLDER, &CDlgOptionsPage::OnBrowseFolder)
    ON_BN_CLICKED(IDC_MODE_JOIN, &CDlgOptionsPage::OnModeJoin)
    ON_BN_CLICKED(IDC_MODE_MERGE, &CDlgOptionsPage::OnModeMerge)
    ON_BN_CLICKED(IDC_MODE_MERGE_CONTACTS, &CDlgOptionsPage::OnModeMergeContacts)
    ON_BN_CLICKED(IDC_SHOW_PASSWORD, &CDlgOptionsPage::OnShowPassword)
    ON_BN_CLICKED(IDC_ADD_TO_PROFILE, &CDlgOptionsPage::OnAddToProfile)
    ON_MESSAGE(WM_WIZ_QUERYNEXT, &CDlgOptionsPage::OnQueryNext)
END_MESSAGE_MAP()

CDlgOptionsPage::CDlgOptionsPage(CVSMainSheet* pSheet)
    : CDlgCustum(IDD_OPTIONS_PAGE, pSheet), m_nAddToProfile(0), m_nPasswordChar(0), m_bInitialized(FALSE),
      m_nExcludeDuplicates(0), m_nExcludeDeleted(0), m_nMode(OptionRecord::ModeJoin), m_nExcludeAllDocuments(0)
{
}

void CDlgOptionsPage::DoDataExchange(CDataExchange* pDX)
{
    CDlgCustum::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_EXCLUDE_DUPLICATES, m_nExcludeDuplicates);
    DDX_Check(pDX, IDC_EXCLUDE_DELETED, m_nExcludeDeleted);
    // Exchanges the index of the checked button in the group that starts here, so the buttons'
    // order in the template must match OptionRecord's 0, 1 and 2.
    DDX_Radio(pDX, IDC_MODE_JOIN, m_nMode);
    DDX_Text(pDX, IDC_FILE_NAME, m_strFileName);
    DDX_Text(pDX, IDC_STORE_NAME, m_strStoreName);
    DDX_Text(pDX, IDC_PASSWORD, m_strPassword);
    DDX_Text(pDX, IDC_TARGET_FOLDER, m_strTargetFolder);
    DDX_Check(pDX, IDC_EXCLUDE_ALL_DOCUMENTS, m_nExcludeAllDocuments);
    DDX_Control(pDX, IDC_TARGET_FOLDER, m_editTargetFolder);
    DDX_Control(pDX, IDC_PASSWORD, m_editPassword);
    DDX_Control(pDX, IDC_SHOW_PASSWORD, m_chkShowPassword);
    // Bound as a control alone: m_nAddToProfile is kept by OnAddToProfile, not exchanged here.
    DDX_Control(pDX, IDC_ADD_TO_PROFILE, m_chkAddToProfile);
    DDX_Control(pDX, IDC_PROFILE_NAME, m_cmbProfile);
    DDX_Control(pDX, IDC_GROUP_TARGET, m_grpTarget);
    DDX_Control(pDX, IDC_GROUP_NSF_OPTIONS, m_grpNsfOptions);
    DDX_Control(pDX, IDC_GROUP_MERGE_OPTIONS, m_grpMergeOptions);
}

BOOL CDlgOptionsPage::OnInitDialog()
{
    CDlgCustum::OnInitDialog();
    SetBackgroundColor(RGB(255, 255, 255), TRUE);
    // Kept before anything unmasks the edit, so OnShowPassword can put the same mask character
    // back.
    m_nPasswordChar = m_editPassword.GetPasswordChar();
    m_cmbProfile.EnableWindow(m_nAddToProfile != 0);
    m_bInitialized = TRUE;
    // The constructor sets the mode but no names; this fills them in and sets which exclude boxes
    // can be used.
    OnModeJoin();
    return TRUE;
}

// Makes a mode's defaults the current values. File and store names typed before are replaced, and
// the two flags enable or disable the exclude boxes.
void CDlgOptionsPage::SetMode(int nMode, const wchar_t* pszFileName, const wchar_t* pszStoreName,
                              BOOL bDuplicates, BOOL bDeleted)
{
    m_nMode = nMode;
    m_strFileName = pszFileName;
    m_strStoreName = pszStoreName;
    if (CWnd* pDuplicates = GetDlgItem(IDC_EXCLUDE_DUPLICATES))
        pDuplicates->EnableWindow(bDuplicates);
    if (CWnd* pDeleted = GetDlgItem(IDC_EXCLUDE_DELETED))
        pDeleted->EnableWindow(bDeleted);
    // Cleared on each switch, so a box that is now disabled can't carry an earlier check into the
    // record.
    m_nExcludeDuplicates = 0;
    m_nExcludeDeleted = 0;
    UpdateData(FALSE);
}

void CDlgOptionsPage::OnModeJoin()
{
    SetMode(OptionRecord::ModeJoin, L"Kavrel_Join.nsf", L"Kavrel_Join", FALSE, TRUE);
}

void CDlgOptionsPage::OnModeMerge()
{
    SetMode(OptionRecord::ModeMerge, L"Kavrel_Merge.nsf", L"Kavrel_Merge", TRUE, TRUE);
}

void CDlgOptionsPage::OnModeMergeContacts()
{
    SetMode(OptionRecord::ModeMergeContacts, L"Kavrel_Merge_Contacts.nsf", L"Kavrel_Merge_Contacts", FALSE, FALSE);
}

void CDlgOptionsPage::OnBrowseFolder()
{
    // The new-style browser asked for below needs OLE initialised on this thread.
    const HRESULT hrOle = ::OleInitialize(nullptr);
    wchar_t display[MAX_PATH] = {};
    BROWSEINFOW info = {};
    info.hwndOwner = GetSafeHwnd();
    info.pszDisplayName = display;
    info.lpszTitle = L"Select The Target Folder";
    info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    // The browser's loop may run a close of the wizard, and this page with it.
    const CZaraAliveCheck alive(this);
    if (PIDLIST_ABSOLUTE pidl = wizard::BrowseForFolder(&info)) {
        wchar_t path[MAX_PATH] = {};
        // Tested before any member is touched; the item list is freed in either case.
        if (alive.IsAlive() && ::SHGetPathFromIDListW(pidl, path)) {
            m_strTargetFolder = path;
            // Writing just this edit leaves what was typed in the other fields alone. The member
            // is set too, as a later SetMode writes it to the edit.
            m_editTargetFolder.SetWindowText(m_strTargetFolder);
        }
        ::CoTaskMemFree(pidl);
    }
    if (SUCCEEDED(hrOle))
        ::OleUninitialize();
}

void CDlgOptionsPage::OnShowPassword()
{
    // This handler sets the box itself, so the state read is the one before the click: checked
    // means the text is shown, and the click masks it and clears the box.
    const BOOL bChecked = m_chkShowPassword.GetCheck() == BST_CHECKED;
    if (bChecked) {
        m_editPassword.ModifyStyle(0, ES_PASSWORD);
        m_editPassword.SetPasswordChar((TCHAR)m_nPasswordChar);
    } else {
        m_editPassword.ModifyStyle(ES_PASSWORD, 0);
        // With 0 as its mask character the edit shows plain text.
        m_editPassword.SetPasswordChar(0);
    }
    m_chkShowPassword.SetCheck(bChecked ? BST_UNCHECKED : BST_CHECKED);
    m_editPassword.Invalidate();
}

void CDlgOptionsPage::OnAddToProfile()
{
    m_nAddToProfile = m_nAddToProfile ? 0 : 1;
    m_chkAddToProfile.SetCheck(m_nAddToProfile);
    m_cmbProfile.EnableWindow(m_nAddToProfile != 0);
}

// Answers the sheet's Next: 1 keeps the page, 0 lets it go on. The record is written after the
// last check, so a refused Next leaves it as it was.
LRESULT CDlgOptionsPage::OnQueryNext(WPARAM, LPARAM)
{
    UpdateData(TRUE);
    if (!m_pSheet)
        return 1;
    // Only a value without any character is missing; blanks are a name.
    const wchar_t* pszMissing = nullptr;
    // One gap is reported at a time, in the order folder, file name, store name.
    if (m_strTargetFolder.IsEmpty())
        pszMissing = L"Please select target folder";
    else if (m_strFileName.IsEmpty())
        pszMissing = L"Please enter NSF File name";
    else if (m_strStoreName.IsEmpty())
        pszMissing = L"Please enter NSF store name";
    if (pszMissing) {
        AfxMessageBox(pszMissing, MB_OK);
        return 1;
    }
    m_Options.m_strTargetFolder = m_strTargetFolder;
    m_Options.m_strFileName = m_strFileName;
    m_Options.m_strStoreName = m_strStoreName;
    m_Options.m_strPassword = m_strPassword;
    m_Options.m_nAddToProfile = m_nAddToProfile;
    m_Options.m_nExcludeAllDocuments = m_nExcludeAllDocuments;
    // With the box off the field keeps its old text, so it counts only while m_nAddToProfile is 1.
    if (m_Options.m_nAddToProfile == 1)
        m_cmbProfile.GetWindowText(m_Options.m_strProfileName);
    m_Options.m_nExcludeDuplicates = m_nExcludeDuplicates;
    m_Options.m_nExcludeDeleted = m_nExcludeDeleted;
    m_Options.m_nMode = m_nMode;
    return 0;
}

void CDlgOptionsPage::OnSize(UINT nType, int cx, int cy)
{
    // WM_SIZE can arrive while the dialog is still being created, before its controls are ready to
    // be moved.
    if (!m_bInitialized)
        return;
    CDlgCustum::OnSize(nType, cx, cy);
    for (int id : {IDC_GROUP_TARGET, IDC_GROUP_NSF_OPTIONS, IDC_GROUP_MERGE_OPTIONS}) {
        CRect rect = ChildRect(*this, id);
        // The right margin mirrors the left: a group at 12 on a page 500 wide ends at 500 - 12 =
        // 488.
        rect.right = cx - rect.left;
        MoveChild(*this, id, rect);
    }
    for (int id : {IDC_FILE_NAME, IDC_STORE_NAME}) {
        CRect rect = ChildRect(*this, id);
        rect.right = cx - kRightMargin;
        MoveChild(*this, id, rect);
    }
    CRect browse = ChildRect(*this, IDC_BROWSE_FOLDER);
    // Shifts the button without resizing it: at cx 500 a right edge of 400 moves by 500 - 40 - 400
    // = 60, to 460.
    browse.OffsetRect(cx - kRightMargin - browse.right, 0);
    MoveChild(*this, IDC_BROWSE_FOLDER, browse);
    CRect folder = ChildRect(*this, IDC_TARGET_FOLDER);
    // Needs the button's new place, so it comes after the move: a button 80 wide then starts at
    // 380 and the edit ends at 360.
    folder.right = browse.left - kBrowseGap;
    MoveChild(*this, IDC_TARGET_FOLDER, folder);
}
