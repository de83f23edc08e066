#pragma once
#include "AfxDefs.h"
#include "CObject.h"

class CString;

// Base of the exceptions of the layer. They are thrown by pointer
// (`throw new CFileException(...)`, or the AfxThrow... helpers) and caught
// as `CException* e`; the catcher calls e->Delete() when done.
class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    ~CException() override = default;

    // Frees the object unless it was made with bAutoDelete FALSE (such
    // objects are static or owned elsewhere).
    void Delete();

    // Copies the message into the buffer (truncated, always terminated);
    // FALSE when the exception has no message.
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                 PUINT pnHelpContext = nullptr) const;
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError,
                                 PUINT pnHelpContext = nullptr);
    // Shows the message in a message box (through the message box seam);
    // nMessageID's string is shown when the exception has no message.
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    BOOL m_bAutoDelete;
};

// Seam for the message box that ReportError shows: tests replace it to see
// the text instead of blocking. Returns the previous function.
namespace afx {
using ReportErrorBoxFn = int (*)(LPCWSTR lpszText, UINT nType);
ReportErrorBoxFn SetReportErrorBox(ReportErrorBoxFn pfn);
int ShowReportErrorBox(LPCWSTR lpszText, UINT nType);
// Copies a message into a GetErrorMessage buffer (cut to fit, terminated);
// FALSE for an empty message or no room.
BOOL CopyErrorText(LPTSTR lpszError, UINT nMaxError, LPCWSTR lpszText);
// The same for a message pattern whose %1 names a file; an empty name is
// replaced by lpszUnnamed ("an unnamed file"), capitalised at the start.
BOOL CopyNamedErrorText(LPTSTR lpszError, UINT nMaxError, LPCWSTR lpszPattern,
                        LPCWSTR lpszName, LPCWSTR lpszUnnamed);
// The system's message for an error code or HRESULT, without the closing
// line break; "" when the system has none.
CString SystemErrorText(DWORD dwError);
}  // namespace afx

// MFC's catch macros over C++ exceptions of type CException*.
#define TRY try {
#define CATCH(class_name, e) } catch (class_name * e) { (void)e;
#define AND_CATCH(class_name, e) } catch (class_name * e) { (void)e;
#define END_CATCH }
#define CATCH_ALL(e) } catch (CException * e) { (void)e;
#define AND_CATCH_ALL(e) } catch (CException * e) { (void)e;
#define END_CATCH_ALL }
#define END_TRY }
#define THROW(e) throw e
#define THROW_LAST() throw
#define DELETE_EXCEPTION(e) do { if (e) (e)->Delete(); } while (0)
#define NO_CPP_EXCEPTION(expr)
