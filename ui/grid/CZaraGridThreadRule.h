#pragma once
// The grid's thread rule: a grid, its rows and its cells belong to the
// thread that owns the grid's window. Every member that changes rows, cells
// or the window calls Check first (Check(this, __func__)); a change made on
// another thread is reported to the listener. Without a listener the check
// is one load and a branch: release builds set none, tests and debug builds
// do. A grid without a window, and a row or cell not bound to a grid, have
// no owner yet and pass.

#include <atomic>

class CZaraGridCtrl;
class CZaraGridRow;
class CZaraGridItem;

class CZaraGridThreadRule {
public:
    // Hears of one member ("CZaraGridItem::SetValue") called on a thread that
    // does not own pGrid's window; runs on that thread.
    typedef void (*PFN_BREACH)(const CZaraGridCtrl* pGrid, const char* lpszMember);

    // Returns the previous listener; null turns the check off.
    static PFN_BREACH SetListener(PFN_BREACH pfnListener);
    static PFN_BREACH GetListener() { return s_pfnListener.load(std::memory_order_acquire); }

    static void Check(const CZaraGridCtrl* pGrid, const char* lpszMember)
    {
        if (GetListener() != nullptr)
            CheckGrid(pGrid, "CZaraGridCtrl::", lpszMember);
    }
    static void Check(const CZaraGridRow* pRow, const char* lpszMember)
    {
        if (GetListener() != nullptr)
            CheckRow(pRow, lpszMember);
    }
    static void Check(const CZaraGridItem* pItem, const char* lpszMember)
    {
        if (GetListener() != nullptr)
            CheckItem(pItem, lpszMember);
    }

private:
    static void CheckGrid(const CZaraGridCtrl* pGrid, const char* lpszClass, const char* lpszMember);
    static void CheckRow(const CZaraGridRow* pRow, const char* lpszMember);
    static void CheckItem(const CZaraGridItem* pItem, const char* lpszMember);

    static std::atomic<PFN_BREACH> s_pfnListener;
};
