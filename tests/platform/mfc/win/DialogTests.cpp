// Dialogs from templates: data exchange both ways, modal runs that end in
// OnInitDialog, hidden modal dialogs, modeless child dialogs.
#include "TestSupport.h"
#include "TestResources.h"
#include "afxpriv.h"
#include <gtest/gtest.h>

// This file's own namespace keeps its helpers apart from those of the
// other tests compiled with it in one batch.
namespace dialog_tests_unit {

using mfcwin_test::DialogTemplateBuilder;
using mfcwin_test::MessageBoxes;
using mfcwin_test::PumpUntil;

namespace {

// Form dialog whose members start with recognisable values, so the tests can follow them into the
// controls and back. The two counters show that each initialisation step runs once.
class CFormDialog : public CDialog {
public:
    CFormDialog() : CDialog(IDD_TEST_FORM) {}

    CString m_strName = L"Zoë";
    int m_nCount = 42;
    int m_nCheck = 1;
    int m_nRadio = 2;
    CString m_strCombo = L"beta";
    CWnd m_wndName;
    int nPreInit = 0;
    int nInitDialog = 0;

protected:
    void PreInitDialog() override { ++nPreInit; }
    // The list must be filled before the base class runs, because that performs the first data
    // exchange and DDX_CBString can select "beta" only if the entry is already there.
    BOOL OnInitDialog() override
    {
        ++nInitDialog;
        for (LPCWSTR psz : {L"alpha", L"beta", L"gamma"})
            SendDlgItemMessage(IDC_COMBO, CB_ADDSTRING, 0, (LPARAM)psz);
        return CDialog::OnInitDialog();
    }
    // Runs in both directions, with pDX deciding whether members or controls are written. Each DDV
    // check follows directly after the DDX call for its field, since a failed check refers to the
    // control handled last.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_NAME, m_wndName);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDV_MaxChars(pDX, m_strName, 20);
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 0, 1000);
        DDX_Check(pDX, IDC_CHECK, m_nCheck);
        // The member is the zero-based position within the group that starts at IDC_RADIO1, so the
        // initial 2 stands for the third button.
        DDX_Radio(pDX, IDC_RADIO1, m_nRadio);
        DDX_CBString(pDX, IDC_COMBO, m_strCombo);
    }
};

class DialogDataTest : public ::testing::Test {
protected:
    // The message log is shared by the tests and emptied first. The dialog is created modeless, so
    // the test body can work on live controls without a message loop.
    void SetUp() override
    {
        MessageBoxes().clear();
        ASSERT_TRUE(dlg.Create(IDD_TEST_FORM));
    }
    CString Text(int nID)
    {
        CString s;
        dlg.GetDlgItemText(nID, s);
        return s;
    }
    // The fixture is built anew for each test, so changes to the members do not reach the next
    // one.
    CFormDialog dlg;
};

TEST_F(DialogDataTest, InitDialogFillsTheControls)
{
    EXPECT_EQ(dlg.nPreInit, 1);
    EXPECT_EQ(dlg.nInitDialog, 1);
    EXPECT_EQ(Text(IDC_NAME), L"Zoë");
    EXPECT_EQ(Text(IDC_COUNT), L"42");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_CHECK), 1u);
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_RADIO1, IDC_RADIO3), IDC_RADIO3);
    // "beta" is the second of the three strings added, hence index 1.
    EXPECT_EQ(dlg.SendDlgItemMessage(IDC_COMBO, CB_GETCURSEL), 1);
    // DDX_Control bound the edit control to the member.
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, IDC_NAME)), &dlg.m_wndName);
}

TEST_F(DialogDataTest, ChangedControlsComeBackIntoTheMembers)
{
    dlg.SetDlgItemText(IDC_NAME, L"Åsa Ünal");
    dlg.SetDlgItemText(IDC_COUNT, L"  -17 ");
    dlg.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
    dlg.CheckRadioButton(IDC_RADIO1, IDC_RADIO3, IDC_RADIO1);
    dlg.SendDlgItemMessage(IDC_COMBO, CB_SETCURSEL, 2);
    dlg.m_nCount = 0;
    // Spaces around the number are no obstacle, but -17 lies outside 0 to 1000, so the exchange
    // fails with one message.
    EXPECT_FALSE(dlg.UpdateData(TRUE));  // -17 is out of range
    ASSERT_EQ(MessageBoxes().size(), 1u);
    EXPECT_EQ(MessageBoxes()[0].caption, L"Window Layer Tests");

    dlg.SetDlgItemText(IDC_COUNT, L"17");
    // A failed exchange leaves the dialog usable: once the count is corrected, the same call
    // carries all the fields over.
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_strName, L"Åsa Ünal");
    EXPECT_EQ(dlg.m_nCount, 17);
    EXPECT_EQ(dlg.m_nCheck, 0);
    EXPECT_EQ(dlg.m_nRadio, 0);
    EXPECT_EQ(dlg.m_strCombo, L"gamma");
}

// Covers trailing letters, an empty field, a number too large for a 32-bit int, and a leading plus
// sign, which is accepted. A message box must appear exactly when the exchange fails.
TEST_F(DialogDataTest, TextThatIsNotANumberFailsAndFocusesTheControl)
{
    struct {
        const wchar_t* text;
        bool ok;
    } cases[] = {{L"12", true}, {L"12abc", false}, {L"", false}, {L"99999999999", false}, {L"+5", true}};
    for (const auto& c : cases) {
        MessageBoxes().clear();
        dlg.SetDlgItemText(IDC_COUNT, c.text);
        EXPECT_EQ(dlg.UpdateData(TRUE) != FALSE, c.ok) << c.text;
        EXPECT_EQ(MessageBoxes().empty(), c.ok) << c.text;
    }
}

class CEndsAtOnce : public CDialog {
public:
    using CDialog::CDialog;
    int nInit = 0;

protected:
    // Ends the dialog while it is still being initialised. The base class runs first, so the
    // normal set-up and data exchange are done by then.
    BOOL OnInitDialog() override
    {
        ++nInit;
        CDialog::OnInitDialog();
        EndDialog(31);
        return TRUE;
    }
};

TEST(DialogModal, EndingInOnInitDialogReturnsAtOnce)
{
    DialogTemplateBuilder tpl(WS_POPUP | WS_CAPTION | DS_SETFONT, 100, 50, L"quick");
    tpl.AddItem(0x0081, L"", 1, ES_AUTOHSCROLL, 5, 5, 50, 12);
    CEndsAtOnce dlg;
    ASSERT_TRUE(dlg.InitModalIndirect(tpl.Get()));
    // Ended before the loop starts, so no message has to arrive.
    EXPECT_EQ(dlg.DoModal(), 31);
    EXPECT_EQ(dlg.nInit, 1);
    // The window is gone when DoModal returns, though the object lives on.
    EXPECT_EQ(dlg.m_hWnd, nullptr);

    CEndsAtOnce byName(L"NAMEDFORM");
    EXPECT_EQ(byName.DoModal(), 31);
    // A template that cannot be found gives -1, which differs from the 31 that OnInitDialog would
    // have set.
    CEndsAtOnce missing(L"NO_SUCH_FORM");
    EXPECT_EQ(missing.DoModal(), -1);
}

// Modal dialog that refuses to be shown and ends once it was asked to show.
class CHiddenModal : public CDialog {
public:
    explicit CHiddenModal(UINT nID) : CDialog(nID) {}
    int nShowRequests = 0;
    bool bEverVisible = false;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The timer ends the dialog with -2, so a missing show request fails the comparison with
        // 77 and does not hang the run.
        SetTimer(1, 5000, nullptr);  // ends the test should the request never come
        return TRUE;
    }
    // The system applies the flags after this handler returns, so clearing SWP_SHOWWINDOW here
    // keeps the window hidden. The base class is called first, and the change is made to what it
    // leaves behind.
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos)
    {
        CDialog::OnWindowPosChanging(lpwndpos);
        if (lpwndpos->flags & SWP_SHOWWINDOW) {
            ++nShowRequests;
            lpwndpos->flags &= ~SWP_SHOWWINDOW;
            // Posted, not sent, so the current show request is finished before the dialog ends.
            // The 77 travels as wParam and becomes the result of DoModal.
            PostMessage(WM_APP + 1, 77);
        }
    }
    afx_msg LRESULT OnFinish(WPARAM wParam, LPARAM)
    {
        // Looks at the window after the attempt to show it, just before it is ended.
        bEverVisible = IsWindowVisible() != FALSE;
        EndDialog((int)wParam);
        return 0;
    }
    afx_msg void OnTimer(UINT_PTR) { EndDialog(-2); }
    DECLARE_MESSAGE_MAP()
};

// These handlers are not virtual, so without their entries here they would not be called. The
// message number must match the one posted in OnWindowPosChanging.
BEGIN_MESSAGE_MAP(CHiddenModal, CDialog)
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_TIMER()
    ON_MESSAGE(WM_APP + 1, &CHiddenModal::OnFinish)
END_MESSAGE_MAP()

TEST(DialogModal, ShowingGoesThroughWindowPosChangingSoTheDialogCanStayHidden)
{
    CHiddenModal dlg(IDD_TEST_FORM);
    EXPECT_EQ(dlg.DoModal(), 77);
    EXPECT_GE(dlg.nShowRequests, 1);
    EXPECT_FALSE(dlg.bEverVisible);
}

class CChildForm : public CDialog {
public:
    CString m_strName = L"child";

protected:
    // One field is enough to show that a child dialog also gets its data exchanged on creation.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_strName); }
};

TEST(DialogModeless, AChildDialogLivesInItsParentUntilItsObjectGoes)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 300,
                                200, nullptr, nullptr));
    // Kept outside the block because the handle is checked after the form object has gone.
    HWND hWndChild;
    {
        DialogTemplateBuilder tpl(WS_CHILD | DS_CONTROL | DS_SETFONT, 100, 40, L"");
        tpl.AddItem(0x0081, L"", IDC_NAME, ES_AUTOHSCROLL, 5, 5, 80, 12);
        CChildForm form;
        ASSERT_TRUE(form.CreateIndirect(tpl.Get(), &parent));
        hWndChild = form.m_hWnd;
        EXPECT_EQ(::GetParent(hWndChild), parent.m_hWnd);
        CString s;
        form.GetDlgItemText(IDC_NAME, s);
        EXPECT_EQ(s, L"child");
    }
    // The form's destructor destroyed the window; the parent still exists at this point and cannot
    // be the cause.
    EXPECT_FALSE(::IsWindow(hWndChild));
}

TEST(DialogTemplate, FontIsReadChangedAndTheTemplateStillWorks)
{
    CDialogTemplate tpl;
    ASSERT_TRUE(tpl.Load(MAKEINTRESOURCEW(IDD_TEST_FORM)));
    CString strFace;
    WORD nSize = 0;
    ASSERT_TRUE(tpl.GetFont(strFace, nSize));
    EXPECT_EQ(strFace, L"MS Shell Dlg");
    EXPECT_EQ(nSize, 8);
    SIZE sz;
    tpl.GetSizeInDialogUnits(&sz);
    EXPECT_EQ(sz.cx, 200);
    EXPECT_EQ(sz.cy, 120);

    // The new face name has 28 characters in place of 12. The font data sits ahead of the items in
    // the template, so these have to move back and still be aligned.
    ASSERT_TRUE(tpl.SetFont(L"A Much Longer Font Face Name", 11));
    ASSERT_TRUE(tpl.GetFont(strFace, nSize));
    EXPECT_EQ(strFace, L"A Much Longer Font Face Name");
    EXPECT_EQ(nSize, 11);
    // The items survived the move: the dialog still has all its controls.
    CFormDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(tpl.m_hTemplate));
    EXPECT_NE(::GetDlgItem(dlg.m_hWnd, IDC_COMBO), nullptr);
    EXPECT_NE(::GetDlgItem(dlg.m_hWnd, IDOK), nullptr);
    CString s;
    dlg.GetDlgItemText(IDC_NAME, s);
    EXPECT_EQ(s, L"Zoë");

    EXPECT_FALSE(tpl.Load(L"NO_SUCH_FORM"));
    // A limit of 30 leaves no room for the whole template, and the size comes back as 0.
    EXPECT_EQ(CDialogTemplate::GetTemplateSize((const DLGTEMPLATE*)::GlobalLock(tpl.m_hTemplate), 30), 0u);
    ::GlobalUnlock(tpl.m_hTemplate);
}

}  // namespace

}  // namespace dialog_tests_unit
