#pragma once
// For its life, a top-level frame that refuses every popup menu asked to
// show: the toolbars' frame table and top-level frame are swapped for it,
// and put back, and the frame closed, when it goes.

#include "CZaraPopupMenu.h"
#include "ScopedRestore.h"
#include "ZaraToolbarFrameTable.h"

#include <afxwin.h>

class RefusingPopupFrame {
public:
    RefusingPopupFrame()
        : m_pFrame(new CFrameWnd),  // deletes itself with its window
          m_bCreated(m_pFrame->Create(nullptr, L"main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300))),
          m_topFrame(g_pTopLevelFrameOverride, m_pFrame),
          m_pSaved(&zara::ToolbarFrames()),
          m_table(*m_pSaved)
    {
        m_table.pfnShowPopupMenu = [](CWnd*, CZaraPopupMenu* pMenu) -> BOOL { return pMenu == nullptr; };
        zara::SetToolbarFrameTable(&m_table);
    }
    ~RefusingPopupFrame()
    {
        zara::SetToolbarFrameTable(m_pSaved);
        if (m_bCreated)
            m_pFrame->DestroyWindow();
        else
            delete m_pFrame;
    }
    RefusingPopupFrame(const RefusingPopupFrame&) = delete;
    RefusingPopupFrame& operator=(const RefusingPopupFrame&) = delete;

    // Whether the frame's window was made.
    BOOL IsOpen() const { return m_bCreated; }

private:
    CFrameWnd* m_pFrame;
    BOOL m_bCreated;
    ScopedValue<CFrameWnd*> m_topFrame;
    const zara::ToolbarFrameTable* m_pSaved;
    zara::ToolbarFrameTable m_table;
};
