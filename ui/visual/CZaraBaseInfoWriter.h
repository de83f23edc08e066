#pragma once
// Saves an info document to a file as UTF-8 text (declaration line, then
// the document; no byte-order mark). A read-only file is left alone, a
// failed save keeps the file that was there and reports FALSE without a
// message.

#include <afxtempl.h>

#include "CZaraBaseInfo.h"

class CFile;

class CZaraBaseInfoWriter {
public:
    // A file sink, used for one save: lets the derived sink write into a
    // scratch file beside the target, which replaces the target only when
    // the write and the close succeeded.
    class CFileWriter {
    public:
        CFileWriter() {}
        virtual ~CFileWriter() {}

        CFileWriter(const CFileWriter&) = delete;
        CFileWriter& operator=(const CFileWriter&) = delete;

        virtual BOOL Write(CFile& file);
        virtual BOOL Save(const CString& strFileName);
        virtual UINT GetOpenFlags() const;
    };

    // Strings written one per line, no line break after the last.
    class CFileWriterText : public CFileWriter {
    public:
        explicit CFileWriterText(const CStringArray& arStrings) : m_arStrings(arStrings) {}

        BOOL Write(CFile& file) override;
        UINT GetOpenFlags() const override;

    private:
        const CStringArray& m_arStrings;
    };

    class CFileWriterBinary : public CFileWriter {
    public:
        CFileWriterBinary(const BYTE* pBytes, UINT nCount) : m_pBytes(pBytes), m_nCount(nCount) {}

        BOOL Write(CFile& file) override;
        UINT GetOpenFlags() const override;

    private:
        const BYTE* m_pBytes;
        UINT m_nCount;
    };

    explicit CZaraBaseInfoWriter(CZaraBaseInfo& info) : m_Info(info) {}
    virtual ~CZaraBaseInfoWriter() {}

    CZaraBaseInfoWriter(const CZaraBaseInfoWriter&) = delete;
    CZaraBaseInfoWriter& operator=(const CZaraBaseInfoWriter&) = delete;

    // FALSE at the first path that exists and is read-only (after passing
    // it to OnReadOnlyFile).
    virtual BOOL CheckFiles(const CStringArray& arFiles);
    virtual void OnReadOnlyFile(const CString& strFileName);
    virtual BOOL SaveText(const CString& strFileName, const CStringArray& arStrings);
    virtual BOOL SaveBinary(const CString& strFileName, const BYTE* pBytes, UINT nCount);
    // Builds the text and saves it, without the read-only check.
    virtual BOOL WriteInfo(const CString& strFileName);

    static BOOL IsReadOnlyFile(const CString& strFileName);

protected:
    CZaraBaseInfo& m_Info;
};
