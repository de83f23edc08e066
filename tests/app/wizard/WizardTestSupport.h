#pragma once
// Shared pieces of the wizard's tests: a recorder that answers message boxes,
// a page of the tests' own, a merge stand-in, and a sheet in a hidden host.

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CDlgCustum.h"
#include "CVSMainSheet.h"
#include "IWizardMergeState.h"
#include "WizardMessages.h"

namespace wizardtest {

std::wstring W(const CString& s);
std::wstring WindowText(CWnd& wnd);
void Pump();

struct ShownBox {
    std::wstring text;
    std::wstring caption;
    UINT type;
};

// Records every message box of the MFC layer and answers from a queue
// (IDOK, or IDNO for a Yes/No box, when the queue is empty).
class MessageBoxRecorder {
public:
    MessageBoxRecorder();
    ~MessageBoxRecorder();
    void Answer(int id) { m_answers.push_back(id); }
    const std::vector<ShownBox>& Boxes() const { return m_boxes; }

private:
    static int CALLBACK Hook(HWND, LPCTSTR text, LPCTSTR caption, UINT type);
    std::vector<ShownBox> m_boxes;
    std::vector<int> m_answers;
    AFX_MESSAGEBOX_HOOK m_previous;
};

// A page that answers Next as told and counts its activations.
class TestPage : public CDlgCustum {
public:
    explicit TestPage(CVSMainSheet* pSheet) : CDlgCustum(9001, pSheet) {}
    LRESULT nextAnswer = 0;
    int activations = 0;
    int queriesBack = 0;

protected:
    afx_msg LRESULT OnActivated(WPARAM, LPARAM);
    afx_msg LRESULT OnNext(WPARAM, LPARAM);
    afx_msg LRESULT OnBack(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

class TestMergeState : public IWizardMergeState {
public:
    bool running = false;
    std::vector<MergeRunState> states;
    bool IsMergeRunning() const override { return running; }
    void SetMergeRunState(MergeRunState state) override { states.push_back(state); }
};

// A sheet as a child of a hidden popup host, 600 x 450 pixels.
class SheetFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Creates the sheet's window and shows its first page.
    void CreateSheet();

    CWnd host;
    std::unique_ptr<CVSMainSheet> sheet;
};

}  // namespace wizardtest
