#pragma once
// Base of the info documents that save a model as tag text. Each piece of a
// document is a record nested in the document class (its name begins with
// X): it holds the settings of one object, reads them from the inner text
// of its element and writes them back, and knows nothing of live objects.

#include "afx.h"

class CZaraBaseInfo {
public:
    // A record that carries a type name of its own ("Container",
    // "CircularGauge", ...), written first as "ELEMENT_NAME".
    class XBase {
    public:
        // Makes a record of the type named by the text's name tag.
        typedef XBase* (*PFNCREATE)(const CString& strName);

        explicit XBase(const CString& strElementName) : m_strElementName(strElementName) {}
        virtual ~XBase() {}

        XBase(const XBase&) = delete;
        XBase& operator=(const XBase&) = delete;

        virtual BOOL ReadFromTag(const CString& strTag) = 0;
        virtual void WriteToTag(CString& strTag) const;

        const CString& GetElementName() const { return m_strElementName; }

        // Reads the name tag from a copy of the text, asks the factory and
        // lets the new record read the whole text. NULL for an empty or
        // unknown name; the caller owns the record.
        static XBase* CreateFromTag(const CString& strTag, PFNCREATE pfnCreate);

    protected:
        const CString m_strElementName;
    };

    // An identifier by name or by number; an empty name with value 0 is
    // no identifier and writes nothing.
    class XID {
    public:
        XID() : m_nValue(0) {}

        // TRUE when the text held a name or a value.
        BOOL ReadFromTag(const CString& strTag);
        void WriteToTag(CString& strTag) const;
        BOOL IsEmpty() const { return m_strName.IsEmpty() && m_nValue == 0; }

        CString m_strName;
        UINT m_nValue;
    };

    CZaraBaseInfo(DWORD dwVersion, DWORD dwFlags) : m_dwVersion(dwVersion), m_dwFlags(dwFlags) {}
    virtual ~CZaraBaseInfo() {}

    CZaraBaseInfo(const CZaraBaseInfo&) = delete;
    CZaraBaseInfo& operator=(const CZaraBaseInfo&) = delete;

    // The whole document: FALSE when the text is not one of ours.
    virtual BOOL ReadFromTag(const CString& strTag) = 0;
    virtual void WriteToTag(CString& strTag) const = 0;

    DWORD GetVersion() const { return m_dwVersion; }
    DWORD GetFlags() const { return m_dwFlags; }
    // A loader bound to the document gives its own flags.
    void SetFlags(DWORD dwFlags) { m_dwFlags = dwFlags; }

protected:
    DWORD m_dwVersion;
    DWORD m_dwFlags;
};
