#pragma once
// Identifies a diagram item (or a connector); at its defaults it writes
// nothing.

#include "CZaraVisualInfo.h"

class CZaraVisualInfo::XDiagramID {
public:
    XDiagramID() : m_nID(-1), m_bIsConnector(FALSE) {}
    virtual ~XDiagramID() {}

    virtual BOOL FromTag(const CString& strTag);
    virtual void ToTag(CString& strTag) const;

    int m_nID;
    BOOL m_bIsConnector;
};
