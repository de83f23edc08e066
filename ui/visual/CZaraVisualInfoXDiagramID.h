#pragma once
// Identifies a diagram item (or a connector); at its defaults it writes
// nothing.

#include "CZaraVisualInfo.h"

class CZaraVisualInfo::XDiagramID {
public:
    XDiagramID() : m_nID(-1), m_bIsConnector(FALSE) {}
    virtual ~XDiagramID() {}

    virtual BOOL ReadFromTag(const CString& strTag);
    virtual void WriteToTag(CString& strTag) const;

    int m_nID;
    BOOL m_bIsConnector;
};
