/*
 * Builds one grid in a hidden popup window on the first Get and hands out that same one until
 * Release destroys it; a later Get builds another.
 */
#include "GridHost.h"

#include "CZaraGridRow.h"

namespace fuzz {

namespace {
GridHost* g_pHost = nullptr;
}

GridHost& GridHost::Get()
{
    if (g_pHost == nullptr)
        g_pHost = new GridHost;
    return *g_pHost;
}

void GridHost::Release()
{
    delete g_pHost;
    g_pHost = nullptr;
}

GridHost::GridHost()
{
    m_owner.CreateEx(0, AfxRegisterWndClass(0), L"ard_fuzz grid", WS_POPUP, CRect(0, 0, 420, 320), nullptr, 0);
    const wchar_t* names[] = {L"Name", L"Folder", L"Count", L"Done"};
    for (int i = 0; i < 4; ++i)
        m_grid.InsertColumn(i, names[i], 80);
    m_grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_owner, 1021);
    Reset();
}

GridHost::~GridHost()
{
    // The grid's window is destroyed before the owner it is a child of.
    m_grid.DestroyWindow();
    m_owner.DestroyWindow();
    CWnd::DeleteTempMap();
}

void GridHost::Reset()
{
    m_grid.RemoveAll();
    // Fixed values make the state repeatable: row 3 holds "row 3", "Inbox", 30 and 1.
    for (int i = 0; i < 6; ++i) {
        CZaraGridRow* pRow = m_grid.CreateRow(m_grid.GetColumnCount());
        CString text;
        text.Format(L"row %d", i);
        pRow->GetItem(0)->SetValue(COleVariant(text), FALSE);
        pRow->GetItem(1)->SetValue(COleVariant(L"Inbox"), FALSE);
        pRow->GetItem(2)->SetValue(COleVariant((long)(i * 10)), FALSE);
        pRow->GetItem(3)->SetValue(COleVariant((long)(i % 2)), FALSE);
        m_grid.AddRow(pRow, FALSE);
    }
    m_grid.AdjustLayout();
}

}  // namespace fuzz
