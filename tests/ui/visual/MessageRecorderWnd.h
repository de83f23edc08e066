#pragma once
// A window that records the registered messages it is told to listen for
// (posted or sent), with their parameters; others go on as usual.

#include "MessagePump.h"

#include <afxwin.h>

#include <set>
#include <vector>

struct RecordedMessage {
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
};

class CMessageRecorderWnd : public CWnd {
public:
    std::set<UINT> m_listen;
    std::vector<RecordedMessage> m_messages;

    BOOL CreatePopup(LPCWSTR lpszName, const CRect& rect)
    {
        return CreateEx(0, AfxRegisterWndClass(0), lpszName, WS_POPUP, rect, NULL, 0);
    }
    BOOL CreateChild(LPCWSTR lpszName, const CRect& rect, CWnd* pParent)
    {
        return CreateEx(0, AfxRegisterWndClass(0), lpszName, WS_CHILD, rect, pParent, 1);
    }
    // Delivers what was posted and hands over what came, emptying the list.
    std::vector<RecordedMessage> Take()
    {
        test_pump::DispatchWaiting();
        std::vector<RecordedMessage> v;
        v.swap(m_messages);
        return v;
    }

protected:
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (m_listen.count(nMsg) != 0) {
            m_messages.push_back({nMsg, wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
};
