#pragma once
#include "CFile.h"

// Line-oriented text file.
//
// Encodings, as a wide-character C run-time stream does them:
// - typeText (the default): text in the ANSI code page, "\n" written as
//   "\r\n" and "\r\n" read as "\n"; characters the code page lacks are
//   written as its default character.
// - typeText | typeUnicode: UTF-16LE with a byte-order mark at the start of
//   a new file, the same line-end translation.
// - typeBinary: UTF-16LE as it stands, no translation.
// On reading, a file that starts with a UTF-8 or UTF-16LE byte-order mark is
// read in that encoding whatever the flags say, and later writes use it.
// Read and Write move bytes unchanged.
class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    // Opens or throws CFileException.
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    virtual void WriteString(LPCTSTR lpsz);
    // Up to nMax - 1 characters, keeping the "\n"; null at the end.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    // The next line without its "\n"; FALSE at the end of the file.
    virtual BOOL ReadString(CString& rString);

    ULONGLONG GetPosition() const override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    void SetLength(ULONGLONG dwNewLen) override;
    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    void Flush() override;
    void Close() override;
    void Abort() override;
    CFile* Duplicate() const override;

protected:
    enum Encoding { encodingAnsi, encodingUtf8, encodingUtf16 };
    struct PendingChar {
        wchar_t ch;
        UINT nBytes;
    };

    void ResetText(UINT nOpenFlags);
    // Gives back to the file whatever was read ahead.
    void DropReadAhead();
    BOOL ReadByte(BYTE& b);
    BOOL DecodeChar(wchar_t& ch, UINT& nBytes);
    BOOL NextChar(wchar_t& ch);
    void PushFront(wchar_t ch, UINT nBytes);

    BOOL m_bText;
    int m_nEncoding;
    BOOL m_bWriteBom;
    BOOL m_bStartChecked;
    BYTE* m_pReadBuf;
    UINT m_nReadPos;
    UINT m_nReadLen;
    PendingChar m_pending[4];
    UINT m_nPending;
};
