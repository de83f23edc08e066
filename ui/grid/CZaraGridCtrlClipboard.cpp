// Cut, copy, paste and clear through the clipboard: the grid's own data
// format, the HTML clipboard block and Unicode text.
#include "CZaraGridCtrl.h"

#include "CZaraAliveCheck.h"
#include "CZaraGridRow.h"
#include "CZaraGridSerializeManager.h"
#include "ZaraGridClipboard.h"
#include "ZaraGridResource.h"

#include "ZaraMessageBox.h"
#include "afxole.h"

#include <string>

namespace {

namespace clip = zara_grid_clipboard;

// The prefix ends right after the start marker's line and the suffix begins with the end marker,
// so PutHtmlBlock can work out the fragment's offsets from the lengths alone.
const wchar_t kHtmlPrefix[] = L"<HTML>\r\n<BODY>\r\n<!--StartFragment -->\r\n";
const wchar_t kHtmlSuffix[] = L"<!--EndFragment -->\r\n</BODY>\r\n</HTML>\r\n";

// The text's UTF-8 bytes without their terminator.
std::string ToUtf8(const CString& str)
{
    char* pBytes = nullptr;
    // The count includes the terminator, hence the minus one below: "abc" gives 4 and 3 bytes are
    // taken. Empty text leaves the pointer null and yields an empty string.
    const int nCount = CZaraGridCtrl::ConvertToUTF8(str.GetString(), pBytes, str.GetLength());
    std::string bytes;
    if (pBytes != nullptr) {
        bytes.assign(pBytes, (size_t)(nCount - 1));
        delete[] pBytes;
    }
    return bytes;
}

// A block of exactly the bytes, handed to the open clipboard; null when
// any step fails (the block is then freed).
HGLOBAL PutBlock(UINT nFormat, const void* pData, size_t nBytes)
{
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_DDESHARE, nBytes);
    if (hBlock == nullptr)
        return nullptr;
    void* pBlock = ::GlobalLock(hBlock);
    if (pBlock == nullptr) {
        ::GlobalFree(hBlock);
        return nullptr;
    }
    memcpy(pBlock, pData, nBytes);
    ::GlobalUnlock(hBlock);
    // Once SetData succeeds the system owns the block and it must not be freed here. The handle
    // returned then only tells the callers that it worked.
    if (clip::Get().SetData(nFormat, hBlock) == nullptr) {
        ::GlobalFree(hBlock);
        return nullptr;
    }
    return hBlock;
}

// The "HTML Format" block of the fragment, handed to the open clipboard.
HGLOBAL PutHtmlBlock(const CString& strHTML)
{
    const UINT nFormat = ::RegisterClipboardFormatW(L"HTML Format");
    if (nFormat == 0)
        return nullptr;
    // The parts are converted before they are measured, because the header's offsets count UTF-8
    // bytes: an é is one character but two bytes.
    const std::string prefix = ToUtf8(kHtmlPrefix);
    const std::string fragment = ToUtf8(strHTML);
    const std::string suffix = ToUtf8(kHtmlSuffix);
    const wchar_t* const pszHeader = L"Version:0.9\r\nStartHTML:%d\r\nEndHTML:%d\r\nStartFragment:%d\r\nEndFragment:%d\r\n";
    // The header's length depends on the digits of the offsets it holds.
    CString strProbe;
    strProbe.Format(pszHeader, 0, 0, 0, 0);
    // The probe holds four one-digit zeros; without them 65 characters of fixed text remain. They
    // are all ASCII, so characters and bytes are the same number.
    int nHeader = strProbe.GetLength() - 4;
    int nStartHtml = 0, nStartFragment = 0, nEndFragment = 0, nEndHtml = 0;
    // Each pass places the parts after a header of the assumed length, then measures the header
    // those offsets would need. With a 100-byte fragment the first pass assumes 65 and gets 65,
    // 104, 204 and 243, which are 11 digits, so 76. The second gets 76, 115, 215 and 254, again 11
    // digits, and stops with offsets that fit.
    for (int nPass = 0; nPass < 4; nPass++) {
        nStartHtml = nHeader;
        nStartFragment = nStartHtml + (int)prefix.size();
        nEndFragment = nStartFragment + (int)fragment.size();
        nEndHtml = nEndFragment + (int)suffix.size();
        const int nNewHeader = strProbe.GetLength() - 4 + CZaraGridCtrl::CountDigits(nStartHtml) +
                               CZaraGridCtrl::CountDigits(nEndHtml) + CZaraGridCtrl::CountDigits(nStartFragment) +
                               CZaraGridCtrl::CountDigits(nEndFragment);
        if (nNewHeader == nHeader)
            break;
        nHeader = nNewHeader;
    }
    CString strHeader;
    strHeader.Format(pszHeader, nStartHtml, nEndHtml, nStartFragment, nEndFragment);
    const std::string block = ToUtf8(strHeader) + prefix + fragment + suffix;
    // The extra byte is the string's closing zero, which EndHTML does not count.
    return PutBlock(nFormat, block.c_str(), block.size() + 1);
}

} // namespace

// Returns the byte count including the terminator, and a buffer the caller must free with
// delete[]. Null text or a failed conversion gives 0; empty text gives 1 but no buffer, so callers
// must test the pointer and not the count. A negative length means the text ends at its zero.
int CZaraGridCtrl::ConvertToUTF8(LPCWSTR lpszText, char*& pszUTF8, int nLength)
{
    pszUTF8 = nullptr;
    if (lpszText == nullptr)
        return 0;
    if (nLength < 0)
        nLength = (int)wcslen(lpszText);
    int nCount = 1;  // the terminator
    if (nLength > 0) {
        // With no buffer given, this call only measures. One é needs 2 bytes, so nCount becomes 3
        // and the buffer is 4 bytes long.
        const int nBytes = ::WideCharToMultiByte(CP_UTF8, 0, lpszText, nLength, nullptr, 0, nullptr, nullptr);
        if (nBytes <= 0)
            return 0;
        nCount += nBytes;
    }
    if (nCount > 1) {
        // Zero-filled and one byte longer: the bytes end in two zeros.
        pszUTF8 = new char[(size_t)nCount + 1]();
        ::WideCharToMultiByte(CP_UTF8, 0, lpszText, nLength, pszUTF8, nCount - 1, nullptr, nullptr);
    }
    return nCount;
}

// Counts the decimal digits of a number that is not negative: 243 shrinks to 24 and then 2, giving
// 3, and 0 has one digit. PutHtmlBlock relies on this matching what %d prints.
int CZaraGridCtrl::CountDigits(int n)
{
    int nDigits = 1;
    while (n >= 10) {
        n /= 10;
        nDigits++;
    }
    return nDigits;
}

BOOL CZaraGridCtrl::CanCopy()
{
    const CZaraGridCellID id = GetCurSel();
    // A selected row or column is enough, as the other index may then be negative.
    return m_pSerializeManager != nullptr && (id.m_nRow >= 0 || id.m_nColumn >= 0 || id.IsAll());
}

BOOL CZaraGridCtrl::CanCut() { return !IsReadOnly() && CanCopy(); }

// Only the grid's own format counts: text or HTML on the clipboard does not make a paste possible.
BOOL CZaraGridCtrl::CanPaste()
{
    return m_pSerializeManager != nullptr && !IsReadOnly() &&
           clip::Get().IsFormatAvailable(m_pSerializeManager->GetClipboardFormatId());
}

BOOL CZaraGridCtrl::CanClear()
{
    const CZaraGridCellID id = GetCurSel();
    return !IsReadOnly() && (id.m_nRow >= 0 || id.m_nColumn >= 0 || id.IsAll());
}

BOOL CZaraGridCtrl::CanDeleteRows() { return CanClear(); }

// The box runs its own message loop, during which the grid may be closed, so a caller must check
// that the grid is still alive before touching it again.
BOOL CZaraGridCtrl::AskClearCells()
{
    return DAROAfxMessageBox(MAKEINTRESOURCE(IDS_ZARA_GRID_ASK_CLEAR), MB_OKCANCEL) == IDOK;
}

BOOL CZaraGridCtrl::AskReplaceCells()
{
    return DAROAfxMessageBox(MAKEINTRESOURCE(IDS_ZARA_GRID_ASK_REPLACE), MB_OKCANCEL) == IDOK;
}

// The clipboard must already be open. Exceptions are turned into null, so callers have one sign of
// failure to test.
HGLOBAL CZaraGridCtrl::SetClipboardText(const CString& strText)
{
    try {
        // The size is in bytes and includes the terminator: "abc" takes 8.
        const size_t nBytes = ((size_t)strText.GetLength() + 1) * sizeof(wchar_t);
        return PutBlock(CF_UNICODETEXT, strText.GetString(), nBytes);
    } catch (CException* pException) {
        pException->Delete();
    } catch (...) {
    }
    return nullptr;
}

HGLOBAL CZaraGridCtrl::BuildClipboardHTML(const CString& strHTML)
{
    try {
        return PutHtmlBlock(strHTML);
    } catch (CException* pException) {
        pException->Delete();
    } catch (...) {
    }
    return nullptr;
}

HGLOBAL CZaraGridCtrl::SetClipboardGridData(BOOL bCut)
{
    // Kept for a later paste, where PasteFromFile passes it on to the manager's CanPaste and
    // Paste.
    m_bClipboardCut = bCut;
    if (m_pSerializeManager == nullptr)
        return nullptr;
    try {
        // A caller of its own is not left holding the clipboard when there
        // is nothing to put on it.
        if (!m_pSerializeManager->PrepareDataFromSelection()) {
            m_pSerializeManager->Clear();
            clip::Get().Close();
            return nullptr;
        }
        CSharedFile file(GMEM_MOVEABLE, 4096);
        const BOOL bWritten = m_pSerializeManager->WriteToFile(file);
        // The selection's data is in the file by now, so the manager lets go of it whether or not
        // the writing worked.
        m_pSerializeManager->Clear();
        if (!bWritten) {
            clip::Get().Close();
            return nullptr;
        }
        // Detach takes the memory away from the file, which would otherwise free it when it goes
        // out of scope. From here the block is freed by hand unless the clipboard accepts it.
        HGLOBAL hBlock = file.Detach();
        if (hBlock == nullptr)
            return nullptr;
        if (clip::Get().SetData(m_pSerializeManager->GetClipboardFormatId(), hBlock) == nullptr) {
            ::GlobalFree(hBlock);
            return nullptr;
        }
        return hBlock;
    } catch (CException* pException) {
        pException->Delete();
    } catch (...) {
    }
    return nullptr;
}

// Puts the selection on the clipboard as HTML, text and grid data, as the flags ask; the grid data
// always goes along. The exports run before the clipboard is opened, so an empty export leaves its
// old content in place.
BOOL CZaraGridCtrl::Copy(DWORD dwFlags)
{
    if (!CanCopy())
        return FALSE;
    // All bits set stands for the defaults: the grid's HTML flags, with both HTML and tabbed text
    // switched on.
    if (dwFlags == (DWORD)-1)
        dwFlags = m_dwHtmlCopyFlags | ExportHTML | ExportTab;
    CZaraGridRange range;
    // HTML and text are made from the last selected range only.
    const BOOL bRange = GetSelectionCount() > 0 && GetSelection(GetSelectionCount() - 1, range);
    CString strHTML, strText;
    if (dwFlags & ExportHTML) {
        if (bRange)
            ExportRangeToHTML(strHTML, range, dwFlags);
        if (strHTML.IsEmpty())
            return FALSE;
    }
    const BOOL bText = (dwFlags & (ExportCSV | ExportTab)) != 0;
    if (bText) {
        if (bRange)
            ExportRangeToText(strText, range, dwFlags);
        if (strText.IsEmpty())
            return FALSE;
    }
    const clip::Api& api = clip::Get();
    if (!api.Open(GetSafeHwnd()))
        return FALSE;
    // Whatever goes wrong, the clipboard is closed again for the others.
    BOOL bResult = FALSE;
    try {
        // Emptying makes this window the clipboard's owner and has to come before any SetData.
        // Each later step runs only if the one before it worked.
        bResult = api.Empty();
        if (bResult && (dwFlags & ExportHTML))
            bResult = BuildClipboardHTML(strHTML) != nullptr;
        // When only HTML was asked for, its source is also put there as plain text.
        if (bResult && (bText || (dwFlags & ExportHTML)))
            bResult = SetClipboardText(bText ? strText : strHTML) != nullptr;
        if (bResult)
            bResult = SetClipboardGridData(FALSE) != nullptr;
    } catch (CException* pException) {
        pException->Delete();
        bResult = FALSE;
    } catch (...) {
        bResult = FALSE;
    }
    api.Close();
    return bResult;
}

BOOL CZaraGridCtrl::Cut(DWORD dwFlags)
{
    // The copy comes first: a grid that may not change keeps its cells
    // and the clipboard has them all the same. Only a copy the clipboard
    // took lets the cells go.
    if (!Copy(dwFlags))
        return FALSE;
    // The manager cannot be null here, since Copy fails without one. Whole rows are removed from
    // the grid; in the other modes the cells stay and only their content is cleared, without a
    // question.
    if (m_pSerializeManager->GetMode() == CZaraGridSerializeManager::ModeRows)
        return DeleteSelectedRows();
    return ClearSelectedCells(FALSE);
}

// Clears range after range and stops at the first that fails; ranges cleared before it stay
// cleared. It does nothing while the current row is being edited.
BOOL CZaraGridCtrl::ClearSelectedCells(BOOL bAsk)
{
    CZaraGridRow* pRow = GetCurSelRow();
    if (IsReadOnly() || (pRow != nullptr && pRow->IsInPlaceEditing()) || GetSelectionCount() == 0)
        return FALSE;
    // One flag serves all the ranges, so what ClearRange notes in it for one range is seen by the
    // call for the next.
    BOOL bAsked = FALSE;
    BOOL bResult = TRUE;
    // The question may close the grid: then nothing of it is read again.
    CZaraAliveCheck alive(this, m_lifeline);
    for (int i = 0; i < GetSelectionCount() && bResult; i++) {
        CZaraGridRange range;
        bResult = GetSelection(i, range) && ClearRange(range, FALSE, bAsk, &bAsked);
        // This must come before the loop goes round, because the loop's condition reads the grid
        // again.
        if (!alive.IsAlive())
            return FALSE;
    }
    UpdateWindow();
    return bResult;
}

BOOL CZaraGridCtrl::DeleteSelectedRows()
{
    CZaraGridRow* pRow = GetCurSelRow();
    if (m_pSerializeManager == nullptr || IsReadOnly() || (pRow != nullptr && pRow->IsInPlaceEditing()))
        return FALSE;
    // Succeeds when at least one row was removed.
    return RemoveSelectedRows(TRUE) > 0;
}

BOOL CZaraGridCtrl::Paste()
{
    CZaraGridRow* pRow = GetCurSelRow();
    if (m_pSerializeManager == nullptr || IsReadOnly() || (pRow != nullptr && pRow->IsInPlaceEditing()))
        return FALSE;
    const UINT nFormat = m_pSerializeManager->GetClipboardFormatId();
    const clip::Api& api = clip::Get();
    if (!api.IsFormatAvailable(nFormat) || !api.Open(GetSafeHwnd()))
        return FALSE;
    // A copy of the clipboard's block, so that the clipboard is not held
    // open while the paste asks its question.
    CMemFile file;
    HANDLE hData = api.GetData(nFormat);
    const void* pData = hData != nullptr ? ::GlobalLock(hData) : nullptr;
    BOOL bHaveData = FALSE;
    if (pData != nullptr) {
        // The system may round a block's size up, so the copy can hold spare bytes after the data.
        const SIZE_T nSize = ::GlobalSize(hData);
        // A failed write is caught here so that the block is still unlocked and the clipboard
        // closed below.
        try {
            file.Write(pData, (UINT)nSize);
            bHaveData = TRUE;
        } catch (CException* pException) {
            pException->Delete();
        }
        ::GlobalUnlock(hData);
    }
    api.Close();
    if (!bHaveData)
        return FALSE;
    // Writing left the position at the end, and the reading starts from the current position.
    file.SeekToBegin();

    CZaraGridCellID id = GetCurSel();
    // A negative index becomes 0, so with only column 3 selected the paste starts at row 0, column
    // 3. A selection of whole rows starts at column 0.
    const int nRow = std::max(id.m_nRow, 0);
    const int nColumn = IsWholeRowSel() ? 0 : std::max(id.m_nColumn, 0);
    return PasteFromFile(file, nRow, nColumn, TRUE);
}

// The common end of both ways to paste: read the data, check that it fits the target, paste it,
// then clear the manager. The check needs the data, so the reading comes first.
BOOL CZaraGridCtrl::PasteFromFile(CFile& file, int nRow, int nColumn, BOOL bUpdate)
{
    if (m_pSerializeManager == nullptr || IsReadOnly())
        return FALSE;
    // The old frame and ranges are painted anew once the cells changed.
    m_rectSelFrame = CalcSelectionFrame();
    const CRect rectOldFrame = m_rectSelFrame;
    // The ranges are copied by value because the paste may change the selection, and the places
    // selected before must still be repainted.
    std::vector<CZaraGridRange> kept;
    for (int i = 0; i < GetSelectionCount(); i++) {
        CZaraGridRange range;
        if (GetSelection(i, range))
            kept.push_back(range);
    }
    const CZaraGridCellID target(nRow, nColumn);
    if (!m_pSerializeManager->ReadFromFile(file) || !m_pSerializeManager->CanPaste(target, m_bClipboardCut)) {
        m_pSerializeManager->Clear();
        return FALSE;
    }
    // The paste may ask its question: a grid closed meanwhile is left alone.
    CZaraAliveCheck alive(this, m_lifeline);
    const BOOL bResult = m_pSerializeManager->Paste(target, m_bClipboardCut);
    if (!alive.IsAlive())
        return FALSE;
    // The manager belongs to the grid, so it is cleared only once the grid is known to be alive.
    m_pSerializeManager->Clear();
    if (!rectOldFrame.IsRectEmpty())
        InvalidateRect(rectOldFrame, TRUE);
    for (const CZaraGridRange& range : kept)
        if (range.IsSet())
            InvalidateRect(GetRangeRect(range, TRUE), TRUE);
    if (bUpdate)
        UpdateWindow();
    return bResult;
}

BOOL CZaraGridCtrl::PasteFromDataObject(COleDataObject* pDataObject, int nRow, int nColumn, BOOL bUpdate)
{
    if (pDataObject == nullptr || m_pSerializeManager == nullptr || IsReadOnly())
        return FALSE;
    const CLIPFORMAT cfGrid = (CLIPFORMAT)m_pSerializeManager->GetClipboardFormatId();
    if (!pDataObject->IsDataAvailable(cfGrid))
        return FALSE;
    // GetFileData creates the file object and leaves it to the caller, hence the delete after the
    // paste.
    CFile* pFile = pDataObject->GetFileData(cfGrid);
    if (pFile == nullptr)
        return FALSE;
    const BOOL bResult = PasteFromFile(*pFile, nRow, nColumn, bUpdate);
    delete pFile;
    return bResult;
}

// Puts text, and on request the same string as an HTML block, on the clipboard. The grid's own
// format is not added, so CanPaste finds nothing to paste afterwards. Empty text leaves the
// clipboard as it was.
BOOL CZaraGridCtrl::PutOnClipboard(const CString& strText, BOOL bAsHTML)
{
    if (strText.IsEmpty())
        return FALSE;
    const clip::Api& api = clip::Get();
    if (!api.Open(GetSafeHwnd()))
        return FALSE;
    BOOL bResult = FALSE;
    try {
        // The text goes on whether or not the HTML block did; both must.
        if (api.Empty()) {
            const BOOL bHTML = !bAsHTML || BuildClipboardHTML(strText) != nullptr;
            bResult = SetClipboardText(strText) != nullptr && bHTML;
        }
    } catch (CException* pException) {
        pException->Delete();
        bResult = FALSE;
    } catch (...) {
        bResult = FALSE;
    }
    api.Close();
    return bResult;
}

// Takes the last selected range, or the whole grid when nothing is selected. The HTML source also
// lands on the clipboard as plain text.
BOOL CZaraGridCtrl::CopyAsHTML()
{
    CString strHTML;
    CZaraGridRange range;
    if (GetSelectionCount() > 0 && GetSelection(GetSelectionCount() - 1, range))
        ExportRangeToHTML(strHTML, range, m_dwHtmlCopyFlags);
    else
        ExportToHTML(strHTML, m_dwHtmlCopyFlags);
    return PutOnClipboard(strHTML, TRUE);
}

BOOL CZaraGridCtrl::CopyAsText()
{
    // The CSV flag is added whatever the stored flags say, so the export is always asked for a
    // text form.
    const DWORD dwFlags = m_dwTextCopyFlags | ExportCSV;
    CString strText;
    CZaraGridRange range;
    if (GetSelectionCount() > 0 && GetSelection(GetSelectionCount() - 1, range))
        ExportRangeToText(strText, range, dwFlags);
    else
        ExportToText(strText, dwFlags);
    return PutOnClipboard(strText, FALSE);
}
