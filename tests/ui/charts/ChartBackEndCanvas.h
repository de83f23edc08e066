#pragma once
// A DIB section with a graphics manager of a given back end bound to it, for
// pixel checks of chart drawing.

#include <algorithm>
#include <memory>
#include <vector>

#include "../visual/VisualTestCanvas.h"
#include "CZaraGraphicsManager.h"

// A DIB section with a manager of a given back end bound to it.
class CBackEndCanvas {
public:
    CBackEndCanvas(int nType, int cx, int cy) : m_cx(cx)
    {
        m_hbmp = CreateTopDownDib(cx, cy, &m_pBits);
        m_dc.CreateCompatibleDC(NULL);
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hbmp);
        m_pGM.reset(CZaraGraphicsManager::CreateInstance(nType, FALSE));
        if (m_pGM != nullptr)
            m_pGM->BindDCWithRect(&m_dc, CRect(0, 0, cx, cy));
    }
    ~CBackEndCanvas()
    {
        if (m_pGM != nullptr)
            m_pGM->BindDC(NULL, TRUE);
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteObject(m_hbmp);
    }
    DWORD At(const CZaraPoint& pt) const
    {
        return m_pBits[static_cast<int>(pt.y) * m_cx + static_cast<int>(pt.x)] & 0xFFFFFF;
    }
    CZaraGraphicsManager* GM() { return m_pGM.get(); }
    // All pixels back to zero.
    void Clear()
    {
        ::GdiFlush();
        const std::vector<DWORD> all = Picture();
        std::fill(m_pBits, m_pBits + all.size(), 0);
    }
    // Every pixel, row by row (for comparing two pictures whole).
    std::vector<DWORD> Picture() const
    {
        ::GdiFlush();
        BITMAP bm = {};
        ::GetObject(m_hbmp, sizeof(bm), &bm);
        return std::vector<DWORD>(m_pBits, m_pBits + static_cast<size_t>(m_cx) * bm.bmHeight);
    }
    // The colour at the point or at one of its eight neighbours.
    BOOL Near(const CZaraPoint& pt, DWORD dwColor) const
    {
        for (int dy = -1; dy <= 1; dy++) {
            for (int dx = -1; dx <= 1; dx++) {
                if (At(CZaraPoint(pt.x + dx, pt.y + dy)) == dwColor)
                    return TRUE;
            }
        }
        return FALSE;
    }

private:
    int m_cx;
    DWORD* m_pBits = NULL;
    HBITMAP m_hbmp;
    HGDIOBJ m_hOld;
    CDC m_dc;
    std::unique_ptr<CZaraGraphicsManager> m_pGM;
};
