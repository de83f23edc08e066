#pragma once
// The name of a diagram item within its container. Connectors and other
// items are numbered separately, so the number and the flag together are
// the identity.

#include <windows.h>

class CZaraDiagramItemID {
public:
    int m_nId;
    BOOL m_bConnector;

    CZaraDiagramItemID() : m_nId(-1), m_bConnector(FALSE) {}
    CZaraDiagramItemID(int nId, BOOL bConnector) : m_nId(nId), m_bConnector(bConnector) {}

    bool operator==(const CZaraDiagramItemID& o) const { return m_nId == o.m_nId && m_bConnector == o.m_bConnector; }
    bool operator!=(const CZaraDiagramItemID& o) const { return !(*this == o); }
};
