#pragma once
// A tree-map record: a node with a value, or a group of nodes. Its type
// name is written as "NAME" and chooses the class when read.

#include "CZaraBrush.h"
#include "CZaraSize.h"
#include "CZaraVisualInfo.h"

class CZaraVisualInfo::XTreeMapData {
public:
    explicit XTreeMapData(const CString& strName) : m_strName(strName), m_dblValue(0.0), m_szMargin(1.0, 1.0) {}
    virtual ~XTreeMapData() {}

    XTreeMapData(const XTreeMapData&) = delete;
    XTreeMapData& operator=(const XTreeMapData&) = delete;

    virtual BOOL ReadFromTag(const CString&) { return TRUE; }
    virtual void WriteToTag(CString& strTag) const;

    // NULL for an empty or unknown "NAME"; the caller owns the record.
    static XTreeMapData* CreateFromTag(const CString& strTag);
    static XTreeMapData* CreateFromName(const CString& strName);

    CString m_strName;
    double m_dblValue;
    CString m_strLabel;
    CZaraBrush m_brFill;
    CZaraSize m_szMargin;
};
