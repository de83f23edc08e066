/*
 * Reads and writes text lines over an unbuffered CFile, converting between UTF-16 strings and the
 * file's encoding. Reading runs from ReadString through NextChar, which joins line ends, and
 * DecodeChar, which builds characters, down to ReadByte, which fills the buffer. Because of that
 * buffer and the pushed-back characters, the real file position runs ahead of the one the caller
 * sees. Whatever uses the position directly must therefore call DropReadAhead first, or allow for
 * the difference as GetPosition does.
 */
#include "CStdioFile.h"

#include "CFileException.h"
#include "CInvalidArgException.h"
#include "CNotSupportedException.h"

#include <vector>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace ard_stdio_file {
const UINT kBufferSize = 4096;
}

CStdioFile::CStdioFile() : m_pReadBuf(nullptr) { ResetText(typeText); }

// A failed open is reported as an exception, built from the cause, system error and file name that
// Open left in e.
CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_pReadBuf(nullptr)
{
    ResetText(typeText);
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError,
                              e.m_strFileName.IsEmpty() ? nullptr : e.m_strFileName.GetString());
}

CStdioFile::~CStdioFile() { delete[] m_pReadBuf; }

// Sets encoding and line-end handling from the open flags and empties the read state. Binary mode
// and typeUnicode use UTF-16, other text the ANSI code page; a byte-order mark met in reading can
// still change that.
void CStdioFile::ResetText(UINT nOpenFlags)
{
    m_bText = (nOpenFlags & typeBinary) == 0;
    m_nEncoding = ((nOpenFlags & typeUnicode) || !m_bText) ? encodingUtf16 : encodingAnsi;
    m_bWriteBom = (nOpenFlags & typeUnicode) && m_bText;
    m_bStartChecked = FALSE;
    m_nReadPos = m_nReadLen = 0;
    m_nPending = 0;
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // The text flags are handled in this class and are kept from the base class. The state is
    // reset only once the file is open.
    if (!CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary | typeUnicode), pError))
        return FALSE;
    ResetText(nOpenFlags);
    return TRUE;
}

// Moves the real position back to the one the caller sees. With 4096 bytes buffered, 10 used and a
// 2-byte character pushed back, it seeks back 4086 + 2 = 4088 bytes.
void CStdioFile::DropReadAhead()
{
    LONGLONG nBack = (LONGLONG)(m_nReadLen - m_nReadPos);
    for (UINT i = 0; i < m_nPending; ++i)
        nBack += m_pending[i].nBytes;
    m_nReadPos = m_nReadLen = 0;
    m_nPending = 0;
    if (nBack != 0)
        CFile::Seek(-nBack, current);
}

BOOL CStdioFile::ReadByte(BYTE& b)
{
    if (m_nReadPos == m_nReadLen) {
        if (m_pReadBuf == nullptr)
            m_pReadBuf = new BYTE[ard_stdio_file::kBufferSize];
        // Must be asked before the read below moves the position; a mark counts only at the very
        // start of the file.
        bool bAtStart = !m_bStartChecked && CFile::GetPosition() == 0;
        m_nReadPos = 0;
        m_nReadLen = CFile::Read(m_pReadBuf, ard_stdio_file::kBufferSize);
        if (bAtStart) {
            // A byte-order mark names the encoding and is not text.
            if (m_nReadLen >= 3 && m_pReadBuf[0] == 0xEF && m_pReadBuf[1] == 0xBB &&
                m_pReadBuf[2] == 0xBF) {
                m_nEncoding = encodingUtf8;
                m_nReadPos = 3;
            } else if (m_nReadLen >= 2 && m_pReadBuf[0] == 0xFF && m_pReadBuf[1] == 0xFE) {
                m_nEncoding = encodingUtf16;
                m_nReadPos = 2;
            }
        }
        m_bStartChecked = TRUE;
        if (m_nReadPos == m_nReadLen)
            return FALSE;
    }
    b = m_pReadBuf[m_nReadPos++];
    return TRUE;
}

// Puts a character before the others that wait, together with the number of file bytes it came
// from, so that position sums stay right.
void CStdioFile::PushFront(wchar_t ch, UINT nBytes)
{
    for (UINT i = m_nPending; i > 0; --i)
        m_pending[i] = m_pending[i - 1];
    m_pending[0] = {ch, nBytes};
    ++m_nPending;
}

// Delivers one UTF-16 unit and the file bytes it used up. Pushed-back characters come first, since
// they precede anything still in the buffer.
BOOL CStdioFile::DecodeChar(wchar_t& ch, UINT& nBytes)
{
    if (m_nPending != 0) {
        ch = m_pending[0].ch;
        nBytes = m_pending[0].nBytes;
        for (UINT i = 1; i < m_nPending; ++i)
            m_pending[i - 1] = m_pending[i];
        --m_nPending;
        return TRUE;
    }
    BYTE b0;
    if (!ReadByte(b0))
        return FALSE;
    if (m_nEncoding == encodingUtf16) {
        BYTE b1;
        if (!ReadByte(b1)) {
            // An odd last byte is not a character; keep it visible.
            ch = 0xFFFD;
            nBytes = 1;
            return TRUE;
        }
        // Low byte first: 0x41 0x00 gives 0x0041, the letter A.
        ch = (wchar_t)(b0 | (b1 << 8));
        nBytes = 2;
        return TRUE;
    }
    BYTE bytes[4] = {b0};
    int n = 1;
    UINT nCodePage = CP_ACP;
    if (m_nEncoding == encodingUtf8) {
        nCodePage = CP_UTF8;
        // The lead byte tells the length: 0xC3 matches 110xxxxx and needs 2 bytes, 0xE2 needs 3,
        // 0xF0 needs 4. A stray continuation byte is taken alone.
        int nNeed = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3
                                    : (b0 & 0xF8) == 0xF0 ? 4 : 1;
        while (n < nNeed) {
            BYTE b;
            if (!ReadByte(b))
                break;
            if ((b & 0xC0) != 0x80) {
                // Not a continuation: it starts the next character.
                --m_nReadPos;
                break;
            }
            bytes[n++] = b;
        }
    } else if (b0 >= 0x80 && IsDBCSLeadByteEx(CP_ACP, b0)) {
        // A lead byte at the very end of the file has no partner and is converted alone.
        if (ReadByte(bytes[1]))
            n = 2;
    }
    wchar_t out[2] = {0, 0};
    // Two units are enough, since a 4-byte UTF-8 sequence becomes one surrogate pair. Bytes that
    // cannot be converted come out as U+FFFD.
    int nOut = MultiByteToWideChar(nCodePage, 0, (LPCSTR)bytes, n, out, 2);
    if (nOut <= 0) {
        out[0] = 0xFFFD;
        nOut = 1;
    }
    ch = out[0];
    // The first unit carries all the bytes of the character and the second half 0, so they are
    // counted once.
    nBytes = (UINT)n;
    if (nOut == 2)
        PushFront(out[1], 0);  // the second half of a surrogate pair
    return TRUE;
}

// In text mode the pair \r\n is delivered as one \n. After a \r one more character is read; if it
// is not \n it is pushed back and the \r stands as it is.
BOOL CStdioFile::NextChar(wchar_t& ch)
{
    UINT nBytes;
    if (!DecodeChar(ch, nBytes))
        return FALSE;
    if (m_bText && ch == L'\r') {
        wchar_t next;
        UINT nNextBytes;
        if (DecodeChar(next, nNextBytes)) {
            if (next == L'\n')
                ch = L'\n';
            else
                PushFront(next, nNextBytes);
        }
    }
    return TRUE;
}

// Reads at most nMax - 1 characters and keeps the \n, so a line without one was cut short or ended
// the file. The next call goes on with the rest. Null means nothing was read, at the end of the
// file or with nMax 1.
LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (lpsz == nullptr || nMax == 0)
        AfxThrowInvalidArgException();
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile);
    UINT nLen = 0;
    wchar_t ch;
    while (nLen + 1 < nMax && NextChar(ch)) {
        lpsz[nLen++] = ch;
        if (ch == L'\n')
            break;
    }
    lpsz[nLen] = 0;
    return nLen == 0 ? nullptr : lpsz;
}

// Reads a whole line of any length and drops the \n. An empty line returns TRUE with an empty
// string; only the end of the file returns FALSE.
BOOL CStdioFile::ReadString(CString& rString)
{
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile);
    rString.Empty();
    std::wstring line;
    wchar_t ch;
    bool bAny = false;
    while (NextChar(ch)) {
        bAny = true;
        if (ch == L'\n')
            break;
        line += ch;
    }
    rString.SetString(line.c_str(), (int)line.size());
    return bAny ? TRUE : FALSE;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (lpsz == nullptr)
        AfxThrowInvalidArgException();
    if (m_hFile == hFileNull)
        AfxThrowFileException(CFileException::invalidFile);
    // Without this the text would land after the bytes read ahead, not where the caller stopped
    // reading.
    DropReadAhead();
    std::wstring text;
    for (LPCTSTR p = lpsz; *p; ++p) {
        // In text mode "a\n" is written as a, \r, \n.
        if (m_bText && *p == L'\n')
            text += L'\r';
        text += *p;
    }
    std::vector<BYTE> bytes;
    if (m_nEncoding == encodingUtf16) {
        // The mark goes only into a file that is still empty, so appending or rewriting adds no
        // second one.
        if (m_bWriteBom && CFile::GetPosition() == 0 && CFile::GetLength() == 0) {
            bytes.push_back(0xFF);
            bytes.push_back(0xFE);
        }
        for (wchar_t c : text) {
            bytes.push_back((BYTE)(c & 0xFF));
            bytes.push_back((BYTE)(c >> 8));
        }
    } else if (!text.empty()) {
        UINT nCodePage = m_nEncoding == encodingUtf8 ? CP_UTF8 : CP_ACP;
        // The first call only measures; the second fills a buffer of just that size.
        int n = WideCharToMultiByte(nCodePage, 0, text.c_str(), (int)text.size(), nullptr, 0,
                                    nullptr, nullptr);
        if (n > 0) {
            bytes.resize(n);
            WideCharToMultiByte(nCodePage, 0, text.c_str(), (int)text.size(), (LPSTR)bytes.data(),
                                n, nullptr, nullptr);
        }
    }
    m_bStartChecked = TRUE;
    if (!bytes.empty())
        CFile::Write(bytes.data(), (UINT)bytes.size());
}

// Subtracts what was read ahead but not delivered: a real position of 4096 with 4086 bytes left
// over gives 10. Nothing is moved, so the buffer stays usable.
ULONGLONG CStdioFile::GetPosition() const
{
    ULONGLONG nPos = CFile::GetPosition();
    ULONGLONG nAhead = m_nReadLen - m_nReadPos;
    for (UINT i = 0; i < m_nPending; ++i)
        nAhead += m_pending[i].nBytes;
    return nPos - nAhead;
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Needed above all for seeks from the current position, which must count from where the caller
    // is.
    DropReadAhead();
    return CFile::Seek(lOff, nFrom);
}

void CStdioFile::SetLength(ULONGLONG dwNewLen)
{
    DropReadAhead();
    CFile::SetLength(dwNewLen);
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    // Raw reads start at the caller's position and bypass the buffer, with no decoding or line-end
    // change.
    DropReadAhead();
    return CFile::Read(lpBuf, nCount);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    DropReadAhead();
    CFile::Write(lpBuf, nCount);
}

void CStdioFile::Flush()
{
    if (m_hFile != hFileNull)
        DropReadAhead();
    CFile::Flush();
}

void CStdioFile::Close()
{
    // The buffered bytes are simply forgotten; a file about to be closed needs no seek back.
    m_nReadPos = m_nReadLen = 0;
    m_nPending = 0;
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_nReadPos = m_nReadLen = 0;
    m_nPending = 0;
    CFile::Abort();
}

CFile* CStdioFile::Duplicate() const { AfxThrowNotSupportedException(); }
