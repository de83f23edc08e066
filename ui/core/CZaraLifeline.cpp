/*
 * Walks the linked checks at destruction, marks each gone and unhooks it.
 */
#include "CZaraLifeline.h"

#include "CZaraAliveCheck.h"

CZaraLifeline::~CZaraLifeline()
{
    for (CZaraAliveCheck* p = m_pFirst; p != nullptr; p = p->m_pNext) {
        p->m_pLifeline = nullptr;
        p->m_bGone = true;
    }
    m_pFirst = nullptr;
}
