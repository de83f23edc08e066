#pragma once
// The owner window of a planner control in the tests: records the
// planner's registered messages (and context menus passed on) and answers
// them from a table.
#include "ZaraPlannerMessages.h"
#include "afxwin.h"

#include <functional>
#include <map>
#include <vector>

class PlannerOwner : public CWnd {
public:
    struct Message {
        UINT nMessage;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Message> messages;
    std::map<UINT, LRESULT> answers;
    std::map<LPARAM, LRESULT> removeAnswers;  // by appointment
    // What the owner does on a registered message before it answers.
    std::function<void(UINT, WPARAM, LPARAM)> onMessage;

    BOOL Create()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 800, nullptr,
                        nullptr);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= 0xC000 || message == WM_CONTEXTMENU) {
            messages.push_back({message, wParam, lParam});
            if (onMessage)
                onMessage(message, wParam, lParam);
            if (message == DARO_PLANNER_REMOVE_APPOINTMENT && removeAnswers.count(lParam) != 0)
                return removeAnswers[lParam];
            return answers.count(message) != 0 ? answers[message] : 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<Message> Of(UINT nMessage) const
    {
        std::vector<Message> found;
        for (const Message& m : messages)
            if (m.nMessage == nMessage)
                found.push_back(m);
        return found;
    }
    int Count(UINT nMessage) const { return static_cast<int>(Of(nMessage).size()); }
};
