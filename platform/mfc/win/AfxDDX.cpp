/*
 * Moves values between dialog controls and variables, in the direction given by
 * m_bSaveAndValidate, and checks the values that were read. The DDX functions have the
 * CDataExchange prepare the control, then read or write it through window calls; numbers pass
 * through shared templates that parse the whole text or reject it. A failure goes through
 * FailWith, which does not return, so a variable is assigned only after its text has parsed. A DDV
 * call belongs right after the DDX call for the same control, since DDV_MaxChars acts on the last
 * control prepared.
 */
#include "AfxDDX.h"
#include "CWnd.h"
#include "CWinApp.h"
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cwchar>
#include <cwctype>

namespace afxddx_detail {

CString ControlText(HWND hWnd)
{
    CString str;
    int nLen = ::GetWindowTextLengthW(hWnd);
    // The length reported beforehand may be larger than the text, so the string is cut to the
    // count actually copied. The extra 1 is for the terminator.
    int nGot = ::GetWindowTextW(hWnd, str.GetBuffer(nLen), nLen + 1);
    str.ReleaseBuffer(nGot < 0 ? 0 : nGot);
    return str;
}

// Sets the text only when it changed, so an edit control's selection and
// undo state survive a refresh with the same value.
void SetControlText(HWND hWnd, LPCWSTR lpszNew)
{
    if (ControlText(hWnd).Compare(lpszNew) != 0)
        ::SetWindowTextW(hWnd, lpszNew);
}

[[noreturn]] void FailWith(CDataExchange* pDX, LPCWSTR lpszPrompt)
{
    // The message comes first because Fail does not come back. Callers depend on that: they use
    // the parsed value right after the failure test, with no else branch.
    AfxMessageBox(lpszPrompt, MB_ICONEXCLAMATION);
    pDX->Fail();
}

bool IsBlankTail(const wchar_t* p)
{
    // Lets "42 " pass as a number while "42x" fails.
    while (*p && std::iswspace(*p))
        ++p;
    return *p == 0;
}

// Writes result only on success. For a short, "40000" parses but exceeds 32767, so it is refused;
// empty or blank text is refused too.
bool ParseSigned(const CString& str, LONGLONG minVal, LONGLONG maxVal, LONGLONG& result)
{
    const wchar_t* psz = str;
    while (std::iswspace(*psz))
        ++psz;
    if (!*psz)
        return false;
    wchar_t* pEnd = nullptr;
    // wcstoll sets errno on overflow but never clears it; an ERANGE left by an earlier call would
    // reject a good number.
    errno = 0;
    // Base 10 is fixed: "010" is ten, and "0x10" stops at the x and is refused by the tail check.
    long long v = std::wcstoll(psz, &pEnd, 10);
    if (pEnd == psz || errno == ERANGE || !IsBlankTail(pEnd) || v < minVal || v > maxVal)
        return false;
    result = v;
    return true;
}

bool ParseUnsigned(const CString& str, ULONGLONG maxVal, ULONGLONG& result)
{
    const wchar_t* psz = str;
    while (std::iswspace(*psz))
        ++psz;
    // wcstoull accepts a minus sign and would turn "-1" into the largest 64-bit value.
    if (!*psz || *psz == L'-')
        return false;  // no wrap-around of negative numbers
    wchar_t* pEnd = nullptr;
    errno = 0;
    unsigned long long v = std::wcstoull(psz, &pEnd, 10);
    if (pEnd == psz || errno == ERANGE || !IsBlankTail(pEnd) || v > maxVal)
        return false;
    result = v;
    return true;
}

template <class T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value, LONGLONG minVal, LONGLONG maxVal)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        LONGLONG v;
        if (!ParseSigned(ControlText(hWndCtrl), minVal, maxVal, v))
            FailWith(pDX, L"Please enter an integer.");
        value = (T)v;
    } else {
        CString str;
        str.Format(L"%lld", (long long)value);
        SetControlText(hWndCtrl, str);
    }
}

template <class T>
void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, ULONGLONG maxVal)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        ULONGLONG v;
        if (!ParseUnsigned(ControlText(hWndCtrl), maxVal, v))
            FailWith(pDX, L"Please enter a positive integer.");
        value = (T)v;
    } else {
        CString str;
        str.Format(L"%llu", (unsigned long long)value);
        SetControlText(hWndCtrl, str);
    }
}

template <class T>
void TextFloat(CDataExchange* pDX, int nIDC, T& value, int nDigits)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        CString str = ControlText(hWndCtrl);
        const wchar_t* psz = str;
        while (std::iswspace(*psz))
            ++psz;
        wchar_t* pEnd = nullptr;
        errno = 0;
        double d = std::wcstod(psz, &pEnd);
        // Text such as "1e39" fits a double but not a float, so the float case needs its own limit
        // before the cast below.
        if (!*psz || pEnd == psz || errno == ERANGE || !IsBlankTail(pEnd) ||
            (sizeof(T) == sizeof(float) && (d > FLT_MAX || d < -FLT_MAX)))
            FailWith(pDX, L"Please enter a number.");
        value = (T)d;
    } else {
        CString str;
        // The callers pass FLT_DIG or DBL_DIG, the decimal digits the type can hold faithfully. A
        // float 0.1 therefore shows as 0.1, not 0.100000001, while 1234567 in a float shows as
        // 1.23457e+06.
        str.Format(L"%.*g", nDigits, (double)value);
        SetControlText(hWndCtrl, str);
    }
}

// T must match lpszFormat, because the bounds are passed as variable arguments; the DDV functions
// below choose it explicitly. Both bounds are allowed: with 1 to 10, the value 10 passes and 11
// prompts.
template <class T>
void CheckRange(CDataExchange* pDX, T value, T minVal, T maxVal, LPCWSTR lpszFormat)
{
    // Nothing is checked while the dialog is being filled. A NaN fails both comparisons and so is
    // reported.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    CString strMin, strMax, strPrompt;
    strMin.Format(lpszFormat, minVal);
    strMax.Format(lpszFormat, maxVal);
    strPrompt.Format(L"Please enter a value between %s and %s.", (LPCWSTR)strMin, (LPCWSTR)strMax);
    FailWith(pDX, strPrompt);
}

}  // namespace afxddx_detail

using namespace afxddx_detail;

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The first exchange binds the object, whichever its direction. Later exchanges stop here, as
    // a window must not be subclassed again by the same object.
    if (rControl.m_hWnd)
        return;  // bound already
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowNotSupportedException();
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(hWndCtrl);
    else
        SetControlText(hWndCtrl, value);
}

// In these overloads the limits are those of the target type, so the narrowing cast in the
// template loses nothing: for a BYTE, 255 passes and 256 prompts.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { TextUnsigned(pDX, nIDC, value, 0xFF); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value) { TextSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) { TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { TextUnsigned(pDX, nIDC, value, UINT_MAX); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value) { TextSigned(pDX, nIDC, value, LONG_MIN, LONG_MAX); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) { TextUnsigned(pDX, nIDC, value, 0xFFFFFFFFu); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value) { TextSigned(pDX, nIDC, value, LLONG_MIN, LLONG_MAX); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value) { TextUnsigned(pDX, nIDC, value, ULLONG_MAX); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value) { TextFloat(pDX, nIDC, value, FLT_DIG); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value) { TextFloat(pDX, nIDC, value, DBL_DIG); }

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = (int)::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0);
    } else {
        // value is a reference, so the caller's variable is corrected as well: 5 becomes 0.
        if (value < 0 || value > 2)
            value = 0;  // an out-of-range state shows as clear
        ::SendMessageW(hWndCtrl, BM_SETCHECK, (WPARAM)value, 0);
    }
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // Stays -1 when no button in the group is checked.
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int iButton = 0;
    // The group runs from nIDC to the next control with WS_GROUP.
    do {
        // Other controls inside the group are passed over without being counted: radio, label,
        // radio gives the indexes 0 and 1.
        if (::SendMessageW(hWndCtrl, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageW(hWndCtrl, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    value = iButton;
            } else {
                ::SendMessageW(hWndCtrl, BM_SETCHECK, iButton == value ? BST_CHECKED : BST_UNCHECKED, 0);
            }
            iButton++;
        }
        // Siblings are walked in z-order, which in a dialog follows the template's order. The
        // style is tested after the step, so the WS_GROUP of the first control does not end the
        // loop at once.
        hWndCtrl = ::GetWindow(hWndCtrl, GW_HWNDNEXT);
    } while (hWndCtrl && !(::GetWindowLongW(hWndCtrl, GWL_STYLE) & WS_GROUP));
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int nIndex = (int)::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0);
        DWORD dwStyle = (DWORD)::GetWindowLongW(hWndCtrl, GWL_STYLE);
        // The low two bits hold the combo type as a number, not as separate flags, so they are
        // compared as a whole. A drop-down list has no edit part, so its text comes from the
        // selected item; the other types give the edit text, whether or not it is in the list.
        if ((dwStyle & 0x3) == CBS_DROPDOWNLIST) {
            value.Empty();
            if (nIndex != CB_ERR) {
                int nLen = (int)::SendMessageW(hWndCtrl, CB_GETLBTEXTLEN, nIndex, 0);
                // An empty item, or an error result of -1, leaves value empty.
                if (nLen > 0) {
                    ::SendMessageW(hWndCtrl, CB_GETLBTEXT, nIndex, (LPARAM)value.GetBuffer(nLen));
                    // With no length given, the string ends at the terminator the control wrote.
                    value.ReleaseBuffer();
                }
            }
        } else {
            value = ControlText(hWndCtrl);
        }
    } else {
        // Select the first item beginning with the text; otherwise just put
        // the text in the edit part.
        if (::SendMessageW(hWndCtrl, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCWSTR)value) == CB_ERR)
            SetControlText(hWndCtrl, value);
    }
}

void AFXAPI DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Reading does not depend on how the text would be matched, so it is shared.
        DDX_CBString(pDX, nIDC, value);
        return;
    }
    // Only a whole-text match counts: "Red" does not select "Red wine", as DDX_CBString could. The
    // -1 makes the search cover the list from its start.
    int i = (int)::SendMessageW(hWndCtrl, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCWSTR)value);
    if (i < 0)
        SetControlText(hWndCtrl, value);
    else
        ::SendMessageW(hWndCtrl, CB_SETCURSEL, i, 0);
}

// -1 means no selection both ways: CB_GETCURSEL returns it as CB_ERR, and CB_SETCURSEL clears the
// selection when given it.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageW(hWndCtrl, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageW(hWndCtrl, CB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int nIndex = (int)::SendMessageW(hWndCtrl, LB_GETCURSEL, 0, 0);
        // Emptied first, so no selection or an empty item yields an empty string instead of the
        // old value.
        value.Empty();
        if (nIndex != LB_ERR) {
            int nLen = (int)::SendMessageW(hWndCtrl, LB_GETTEXTLEN, nIndex, 0);
            if (nLen > 0) {
                ::SendMessageW(hWndCtrl, LB_GETTEXT, nIndex, (LPARAM)value.GetBuffer(nLen));
                value.ReleaseBuffer();
            }
        }
    } else {
        ::SendMessageW(hWndCtrl, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCWSTR)value);
    }
}

void AFXAPI DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        DDX_LBString(pDX, nIDC, value);
        return;
    }
    // Without a match i is -1, and setting that clears the selection; DDX_LBString leaves the
    // selection as it was.
    int i = (int)::SendMessageW(hWndCtrl, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCWSTR)value);
    ::SendMessageW(hWndCtrl, LB_SETCURSEL, (WPARAM)i, 0);
}

// As with combo boxes, -1 stands for no selection when reading and when setting.
void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageW(hWndCtrl, LB_GETCURSEL, 0, 0);
    else
        ::SendMessageW(hWndCtrl, LB_SETCURSEL, (WPARAM)index, 0);
}

void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars)
{
    // When reading, a text of exactly nChars passes. When filling, the limit is given to the edit
    // control prepared last, so typing stops there; a control that is not an edit is left alone.
    if (pDX->m_bSaveAndValidate) {
        if (value.GetLength() > nChars) {
            CString strPrompt;
            strPrompt.Format(L"Enter no more than %d characters.", nChars);
            FailWith(pDX, strPrompt);
        }
    } else if (pDX->m_idLastControl && pDX->m_bEditLastControl) {
        ::SendMessageW(pDX->m_idLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
    }
}

// BYTE and short are widened here to the types that %u and %d expect.
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) { CheckRange<unsigned>(pDX, value, minVal, maxVal, L"%u"); }
void AFXAPI DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) { CheckRange<int>(pDX, value, minVal, maxVal, L"%d"); }
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { CheckRange<int>(pDX, value, minVal, maxVal, L"%d"); }
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) { CheckRange<UINT>(pDX, value, minVal, maxVal, L"%u"); }
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) { CheckRange<long>(pDX, value, minVal, maxVal, L"%ld"); }
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) { CheckRange<unsigned long>(pDX, value, minVal, maxVal, L"%lu"); }
void AFXAPI DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal) { CheckRange<long long>(pDX, value, minVal, maxVal, L"%lld"); }
void AFXAPI DDV_MinMaxULongLong(CDataExchange* pDX, ULONGLONG value, ULONGLONG minVal, ULONGLONG maxVal) { CheckRange<unsigned long long>(pDX, value, minVal, maxVal, L"%llu"); }
// Widening float to double is exact, so the comparison is unchanged. %g prints six significant
// digits, so a long bound may appear rounded in the prompt.
void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal) { CheckRange<double>(pDX, value, minVal, maxVal, L"%g"); }
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal) { CheckRange<double>(pDX, value, minVal, maxVal, L"%g"); }
