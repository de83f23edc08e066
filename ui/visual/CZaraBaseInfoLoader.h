#pragma once
// Fills an info document from a resource, a file or a text. The stored
// form is UTF-8 without a byte-order mark; a byte sequence that is not
// UTF-8 becomes a replacement character, so one damaged character does not
// cost the whole document. A failed load leaves the document as it was.

#include "CZaraBaseInfo.h"

class CZaraBaseInfoLoader {
public:
    // lpszDefaultType stays referenced: pass a constant.
    CZaraBaseInfoLoader(CZaraBaseInfo& info, LPCWSTR lpszDefaultType, DWORD dwFlags);
    virtual ~CZaraBaseInfoLoader() {}

    CZaraBaseInfoLoader(const CZaraBaseInfoLoader&) = delete;
    CZaraBaseInfoLoader& operator=(const CZaraBaseInfoLoader&) = delete;

    // NULL type: the loader's default type; NULL module: the current
    // resource module.
    virtual BOOL LoadFromResource(LPCWSTR lpszResourceName, LPCWSTR lpszResourceType = NULL,
                                  HINSTANCE hInstance = NULL);
    // The id's low 16 bits name an integer resource.
    virtual BOOL LoadFromResourceId(UINT nResourceId, LPCWSTR lpszResourceType = NULL,
                                    HINSTANCE hInstance = NULL);
    virtual BOOL LoadFromFile(LPCWSTR lpszFileName);
    virtual BOOL LoadFromBuffer(LPCWSTR lpszBuffer);

    // Bytes to text, invalid sequences as U+FFFD; FALSE for no bytes or
    // at most one character.
    static BOOL DecodeUtf8(const BYTE* pBytes, DWORD dwCount, CString& strText);

    HINSTANCE GetLastInstance() const { return m_hInstance; }

protected:
    CZaraBaseInfo& m_Info;
    LPCWSTR m_lpszDefaultType;
    HINSTANCE m_hInstance;
};
