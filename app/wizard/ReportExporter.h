#pragma once
// The status grid written as an HTML report: a heading, sub-headings and
// one table of the chosen columns. The bytes are written here, not through a
// C run-time's text mode: a UTF-8 byte-order mark, every line feed as CR LF,
// and each piece followed by "\n\r" (so CR LF CR) except the last.

#include <afxwin.h>

#include <string>

class CZaraGridCtrl;

class ReportExporter {
public:
    ReportExporter();

    CString targetPath;
    // Empty: no heading.
    CString heading;
    CZaraGridCtrl* pGrid;
    // Column indexes in output order.
    CList<int, int> columns;
    // Written as they are: a text taken from the grid or the target must
    // reach them through wizard::EscapeHtml.
    CStringList subHeadings;
};

namespace wizard {

// & first, then <, > and ".
CString EscapeHtml(const CString& text);
// The report's sub-heading for a target database.
CString ReportTargetHeading(const CString& targetPath);
// The name a chosen save name is written under: ".html" added unless the
// extension (after a "." past the first character) is "html" in any case.
CString ReportFileName(const CString& chosenName);

// Writes the report to the exporter's path. On failure nothing is written
// and pError, when given, gets the system's reason.
bool ExportReportHtml(const ReportExporter& exporter, CString* pError = nullptr);
// "<table border=1>" and the header row into the UTF-8 text; nothing when
// the grid has no columns.
void WriteReportHeader(std::string& file, const ReportExporter& exporter);
// One table row: the grid's row at that place of its row list (in the order
// rows were added, group rows not counted); nothing when the grid has no
// columns.
void WriteReportRow(const ReportExporter& exporter, std::string& file, int nRow);
// The save dialog, the export and the offer to open the report. TRUE when a
// report was written.
BOOL SaveReportCommand(CWnd* pOwner, CZaraGridCtrl* pGrid, const CString& heading, ReportExporter& exporter);

}  // namespace wizard
