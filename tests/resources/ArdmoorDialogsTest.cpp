// The wizard's dialog templates as the program's windows expect them:
// caption, size, font, and every control's id, class, text, rectangle,
// visibility and kind, in template order.

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "DialogTemplateReader.h"

#include <vector>

namespace {

// Keeps one table of expected dialogs and checks each row twice: once against the template bytes
// as parsed by ReadDialogTemplate, and once against the windows that the system builds from it.
// Both tests take an index into the table, so a new row is covered by both without further code.
// Info translates a row's kind into the window class and the style bits to compare, and the row
// itself adds just the flags that must be set. The first test matches controls by position, the
// second finds them by id, so a row's place matters to the first alone.
enum Kind { Push, DefPush, Group, Radio, AutoCheck, Check, Text, Frame, Edit, Combo, Progress, Animate };

// Rows fill these members by position, so reordering them here would silently shift the values in
// the table. The rectangle is in dialog units, as a template stores it, not in pixels.
struct Control {
    Kind kind;
    // -1 marks a control without an id of its own. The template test expects it as the DWORD
    // 0xFFFFFFFF, and the creation test skips it.
    int id;
    const wchar_t* text;
    short x, y, cx, cy;
    DWORD flags;  // WS_VISIBLE, WS_BORDER, WS_GROUP and the edit styles that must be set; the rest clear
};

struct Dialog {
    UINT id;
    const wchar_t* caption;
    short cx, cy;
    // Chooses the expected window styles: a captioned popup with a modal frame, or a bare child
    // window.
    bool popup;
    std::vector<Control> controls;
};

// Rows combine these with the edit styles. A row with 0 still checks something: each flag in its
// kind's flagMask must then be clear.
const DWORD V = WS_VISIBLE;
const DWORD B = WS_BORDER;
const DWORD G = WS_GROUP;

const std::vector<Dialog>& Dialogs()
{
    // Built on the first call, so the table exists whenever the suite's generator asks for its
    // size, whatever the order of static initialization. References into it stay valid for the
    // whole run.
    static const std::vector<Dialog> dialogs = {
        {130, L"", 404, 272, false,
         {{Push, 1000, L"<<Back", 184, 252, 67, 15, V},
          {Push, 1001, L"Next>>", 257, 252, 67, 15, V},
          {Push, 1002, L"Stop", 330, 252, 67, 15, V}}},
        {131, L"", 358, 207, false,
         {{Push, 1001, L"Add", 7, 7, 50, 14, V},
          {Push, 1062, L"Search", 63, 7, 50, 14, V},
          {Push, 1002, L"Remove", 121, 7, 50, 14, V},
          {Push, 1003, L"Remove All", 175, 7, 50, 14, V},
          {Push, 1004, L"Validate NSF", 237, 7, 50, 14, 0}}},
        {132, L"", 380, 224, false,
         {{Group, 1057, L"Target Folder", 7, 7, 344, 36, V},
          {Edit, 1011, L"", 27, 21, 250, 14, V | B | ES_READONLY | ES_AUTOHSCROLL},
          {Push, 1012, L"Browse...", 286, 21, 50, 14, V},
          {Group, 1058, L"NSF Options", 7, 47, 344, 54, V},
          {Text, -1, L"File Name", 27, 61, 38, 8, V},
          {Edit, 1014, L"", 73, 59, 263, 14, V | B | ES_AUTOHSCROLL},
          {Text, -1, L"Store Name", 27, 80, 38, 8, V},
          {Edit, 1015, L"", 73, 77, 263, 14, V | B | ES_AUTOHSCROLL},
          {Group, 1059, L"Merge Options", 7, 108, 353, 108, V},
          {Radio, 1008, L"Join NSF Files", 27, 122, 59, 10, V | G},
          {Radio, 1009, L"Merge NSF Files", 27, 137, 66, 10, V},
          {Radio, 1010, L"Merge Contacts", 27, 153, 67, 10, V},
          {AutoCheck, 1007, L"Exclude Deleted Items", 53, 177, 112, 10, V | G},
          {AutoCheck, 1019, L"Exclude \"All Documents\" Folder", 53, 192, 112, 10, V},
          {Group, -1, L"Item Options", 188, 137, 122, 25, 0},
          {AutoCheck, 1006, L"Exclude Duplicate Items", 216, 183, 112, 10, 0},
          {Text, -1, L"Password", 105, 117, 32, 8, 0},
          {Edit, 1016, L"", 108, 129, 66, 14, B | ES_PASSWORD | ES_AUTOHSCROLL},
          {Check, 1017, L"Show Password", 143, 148, 40, 10, 0},
          {Check, 1013, L"Add NSF File To Profile", 188, 117, 47, 10, 0},
          {Combo, 1018, L"", 196, 127, 22, 30, 0}}},
        {133, L"", 358, 214, false,
         {{Frame, 1052, L"", 7, 7, 344, 141, 0},
          {Text, 1056, L"Target NSF:", 7, 154, 49, 10, V},
          {Text, 1055, L"Target NSF", 66, 153, 285, 8, V},
          {Text, 1024, L"Curent NSF File Name", 7, 168, 273, 8, V},
          {Push, 1054, L"Export Report", 293, 163, 58, 14, V},
          {Progress, 1021, L"", 7, 183, 344, 10, V | B},
          {Progress, 1020, L"", 7, 197, 344, 10, V | B}}},
        {135, L"", 316, 98, false, {}},
        {140, L"Dialog", 316, 183, true,
         {{DefPush, IDOK, L"OK", 205, 162, 50, 14, V}, {Push, IDCANCEL, L"Cancel", 259, 162, 50, 14, V}}},
        {150, L"", 569, 20, false, {}},
        {158, L"NSF File Search", 422, 230, true,
         {{Text, 1066, L"IDC_STATIC_SEARCH", 7, 7, 247, 23, V},
          {Animate, 1064, L"", 262, 0, 43, 33, B},
          {Push, 1062, L"Search", 310, 7, 50, 14, V},
          {Push, 1067, L"Stop", 365, 7, 50, 14, V},
          {Frame, 1052, L"", 7, 36, 408, 168, 0},
          {Text, -1, L"Folder Name", 7, 209, 41, 8, 0},
          {Edit, 1060, L"", 60, 209, 66, 14, B | ES_READONLY},
          {AutoCheck, 1063, L"Search in sub Folder", 144, 209, 81, 10, 0},
          {Push, 1012, L"Browse", 243, 209, 50, 14, 0},
          {DefPush, IDOK, L"OK", 307, 209, 50, 14, V},
          {Push, IDCANCEL, L"Cancel", 365, 209, 50, 14, V}}},
        {145, L"About", 361, 190, true,
         {{Text, 1046, L"Kavrel Tolvane Full Version", 123, 39, 231, 11, V},
          {Text, 1047, L"Version: 20.1", 123, 57, 231, 11, V},
          {Text, 1048, L"", 123, 75, 231, 11, V},
          {Push, 1049, L"", 123, 106, 90, 14, V},
          {Push, 1050, L"", 123, 124, 81, 14, V},
          {Push, 1051, L"", 123, 142, 76, 14, V},
          {DefPush, IDOK, L"OK", 304, 168, 50, 14, V}}},
    };
    return dialogs;
}

// The class atom and the type bits (mask, value) of a kind.
struct KindInfo {
    // 0 when the class is given by name. Both atom and className are compared, so the unused one
    // must be 0 or empty.
    WORD atom;
    const wchar_t* className;
    // A mask of 0, as for Edit and Progress, turns the type check into 0 == 0.
    DWORD typeMask;
    DWORD typeValue;
    // A row's flags must lie within this mask, or they can never match: a Push row with WS_GROUP
    // would fail whatever the template holds.
    DWORD flagMask;
};

KindInfo Info(Kind kind)
{
    const DWORD common = WS_VISIBLE | WS_BORDER;
    switch (kind) {
    // The low four bits of a button style are one number, not separate flags, so they are compared
    // as a whole: BS_CHECKBOX is 2 and BS_AUTOCHECKBOX 3, which share a bit.
    case Push: return {0x80, L"", 0x0F, BS_PUSHBUTTON, common};
    case DefPush: return {0x80, L"", 0x0F, BS_DEFPUSHBUTTON, common};
    case Group: return {0x80, L"", 0x0F, BS_GROUPBOX, common};
    // WS_GROUP counts here because it bounds a set of radio buttons: 1008 starts the set, 1009 and
    // 1010 belong to it, and the flag on check box 1007 ends it.
    case Radio: return {0x80, L"", 0x0F, BS_AUTORADIOBUTTON, common | WS_GROUP};
    case AutoCheck: return {0x80, L"", 0x0F, BS_AUTOCHECKBOX, common | WS_GROUP};
    case Check: return {0x80, L"", 0x0F, BS_CHECKBOX, common | WS_GROUP};
    // SS_LEFT is 0, so the mask does the work: a centred text, SS_CENTER or 1, would differ.
    case Text: return {0x82, L"", SS_TYPEMASK, SS_LEFT, common};
    case Frame: return {0x82, L"", SS_TYPEMASK, SS_BLACKFRAME, common};
    // The variants of an edit control are independent bits, so they are checked as flags, and a
    // row without ES_PASSWORD demands that it is clear.
    case Edit: return {0x81, L"", 0, 0, common | ES_READONLY | ES_AUTOHSCROLL | ES_PASSWORD};
    // CBS_DROPDOWNLIST is 3, both low bits, where 1 is a simple and 2 a drop-down combo box.
    case Combo: return {0x85, L"", 0x03 | CBS_SORT, CBS_DROPDOWNLIST | CBS_SORT, common};
    case Progress: return {0, L"msctls_progress32", 0, 0, common};
    // The expected value 0 means that none of the three animation styles may be set.
    case Animate: return {0, L"SysAnimate32", ACS_CENTER | ACS_TRANSPARENT | ACS_AUTOPLAY, 0, common};
    }
    // Each kind returns above. A new one needs its own case, since this empty result names no
    // class.
    return {};
}

class ArdmoorDialogs : public ::testing::TestWithParam<size_t> {};

TEST_P(ArdmoorDialogs, TemplateHoldsTheLayout)
{
    const Dialog& want = Dialogs()[GetParam()];
    SCOPED_TRACE(::testing::Message() << "dialog " << want.id);
    // A null name gives the handle of the running executable, so the dialogs must be linked into
    // the test program itself.
    const ardres::DialogTemplate dlg = ardres::ReadDialogTemplate(::GetModuleHandleW(nullptr), want.id);
    ASSERT_TRUE(dlg.valid);
    EXPECT_EQ(want.caption, dlg.caption);
    EXPECT_EQ(want.cx, dlg.cx);
    EXPECT_EQ(want.cy, dlg.cy);
    EXPECT_EQ(L"MS Shell Dlg", dlg.faceName);
    EXPECT_EQ(8, dlg.pointSize);
    if (want.popup) {
        // WS_CHILD is in the mask but not in the expected value, so a popup that is also a child
        // fails.
        EXPECT_EQ((DWORD)(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
                  dlg.style & (WS_POPUP | WS_CHILD | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
    } else {
        // An embedded page must have no caption and must start hidden, so WS_VISIBLE is masked in
        // as well.
        EXPECT_EQ((DWORD)WS_CHILD, dlg.style & (WS_POPUP | WS_CHILD | WS_CAPTION | WS_VISIBLE));
    }
    // The loop indexes both lists by the same position, so it must not start with unequal counts.
    ASSERT_EQ(want.controls.size(), dlg.items.size());
    // Template order is also the tab order, so a control that merely moved within the template is
    // reported.
    for (size_t i = 0; i < want.controls.size(); i++) {
        const Control& c = want.controls[i];
        const ardres::DialogItem& item = dlg.items[i];
        SCOPED_TRACE(::testing::Message() << "control " << i << " id " << c.id);
        const KindInfo info = Info(c.kind);
        EXPECT_EQ((DWORD)c.id, item.id);
        EXPECT_EQ(info.atom, item.classAtom);
        // Window classes are named without regard to case.
        EXPECT_EQ(0, _wcsicmp(info.className, item.className.c_str())) << info.className;
        EXPECT_EQ(c.text, item.text);
        EXPECT_EQ(c.x, item.x);
        EXPECT_EQ(c.y, item.y);
        EXPECT_EQ(c.cx, item.cx);
        EXPECT_EQ(c.cy, item.cy);
        EXPECT_TRUE(item.style & WS_CHILD);
        EXPECT_EQ(info.typeValue, item.style & info.typeMask);
        EXPECT_EQ(c.flags, item.style & info.flagMask);
    }
}

// TRUE for WM_INITDIALOG lets the system set the default focus; FALSE for the rest leaves those
// messages to its default handling.
INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The system makes every dialog with all its controls (the common controls'
// classes included) from the template.
TEST_P(ArdmoorDialogs, SystemCreatesItWithEveryControl)
{
    const Dialog& want = Dialogs()[GetParam()];
    SCOPED_TRACE(::testing::Message() << "dialog " << want.id);
    // The progress and animation classes must be registered before the dialogs that use them are
    // created.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES};
    ASSERT_TRUE(::InitCommonControlsEx(&icc));
    // A template with WS_CHILD cannot be created without a parent. This window lacks WS_VISIBLE,
    // so nothing appears on the screen.
    HWND hParent = ::CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, hParent);
    HWND hDlg = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(want.id), hParent,
                                     PlainDialogProc, 0);
    ASSERT_NE(nullptr, hDlg);
    for (const Control& c : want.controls) {
        // Several controls of one dialog may share -1, so a lookup could not tell them apart.
        if (c.id == -1)
            continue;
        HWND hCtrl = ::GetDlgItem(hDlg, c.id);
        ASSERT_NE(nullptr, hCtrl) << c.id;
        WCHAR className[64] = {};
        ::GetClassNameW(hCtrl, className, 64);
        const KindInfo info = Info(c.kind);
        // Indexed by the atom less 0x80: 0x85 gives entry 5, ComboBox. ListBox and ScrollBar are
        // in no row but keep the later entry in place.
        const wchar_t* atomNames[] = {L"Button", L"Edit", L"Static", L"ListBox", L"ScrollBar", L"ComboBox"};
        const wchar_t* wantClass = info.atom ? atomNames[info.atom - 0x80] : info.className;
        EXPECT_EQ(0, _wcsicmp(wantClass, className)) << c.id << " is a " << className;
        // Reads the control's own style bit. IsWindowVisible would also ask the parents, and they
        // are hidden here.
        EXPECT_EQ((c.flags & WS_VISIBLE) != 0, (::GetWindowLongW(hCtrl, GWL_STYLE) & WS_VISIBLE) != 0) << c.id;
    }
    ::DestroyWindow(hDlg);
    ::DestroyWindow(hParent);
}

// The range leaves out its end, so nine dialogs give the indexes 0 to 8.
INSTANTIATE_TEST_SUITE_P(All, ArdmoorDialogs, ::testing::Range<size_t>(0, Dialogs().size()));

}  // namespace
