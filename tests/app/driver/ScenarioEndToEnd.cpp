// The wizard from end to end on copies of the sample databases, through
// real window messages and the system's own dialogs: three sources added in
// the open dialog, the target folder picked in the folder browser, a join,
// the report saved through the save dialog, then Back, Merge into the same
// file name (the target gets the next free name), and the close. Then the
// files: targets read back with nsftool, sources and the first target
// unchanged, the report's bytes.
#include "ArdmoorResource.h"
#include "DriverCheck.h"
#include "DriverProcess.h"
#include "DriverWindows.h"
#include "NsfCompare.h"
#include "Scenarios.h"
#include "ScreenCapture.h"
#include "Wizard.h"

#include <string>
#include <vector>

namespace driver {

namespace {

// The order here is the order of the copied sources, their saved bytes and the mappings compared
// at the end. The open dialog step names the three entries by index, so a fourth sample must be
// added there as well.
const wchar_t* const kSamples[] = {L"SampleMailAnna.nsf", L"SampleMailBruno.nsf", L"SampleContacts.nsf"};

// Counts matches that don't overlap: the search resumes behind each match, so what must not be
// empty or it would never advance. In "<td></td>" the text "<td" counts once, because the closing
// tag has a slash after its bracket.
size_t CountOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

// Runs the merge shown on the status page to its end: the message, then the
// page's state afterwards.
void WaitMergeEnd(Wizard& wizard, HWND hStatus, const std::wstring& message)
{
    // The message is answered first; the sheet's and the page's controls are looked at only after
    // that.
    ExpectMessageBox(wizard.Id(), kDisplayName, message, IDOK);
    HWND hSheet = wizard.Sheet();
    WaitText(::GetDlgItem(hSheet, IDC_WIZ_CANCEL), L"Cancel", L"the third button after the merge");
    WaitText(::GetDlgItem(hSheet, IDC_WIZ_NEXT), L"Finish", L"the Next button on the status page");
    WaitEnabled(::GetDlgItem(hStatus, IDC_EXPORT_REPORT), true, L"Export Report after the merge");
    // Back and the current-file label are read once, without waiting, so they must have reached
    // their final state by the time Export Report is enabled.
    Check(::IsWindowEnabled(::GetDlgItem(hSheet, IDC_WIZ_BACK)) != FALSE, L"Back is enabled after the merge");
    CheckText(TextOf(::GetDlgItem(hStatus, IDC_CURRENT_FILE)), L"", L"the current-file label after the merge");
}

// Finds the visible step picture, then compares points on the sheet and on the picture with one
// screenshot of the whole frame. Third-step orange with the first two steps in light blue marks
// the status page as the current one.
void CheckStatusPixels(Wizard& wizard)
{
    HWND hSheet = wizard.Sheet();
    HWND hPicture = nullptr;
    // The wizard's pages are child dialogs of the sheet too, but they hold controls. A visible
    // dialog without a child window is therefore the picture.
    for (HWND h = ::GetWindow(hSheet, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (ClassOf(h) == L"#32770" && !::GetWindow(h, GW_CHILD) && ::IsWindowVisible(h))
            hPicture = h;
    if (!Check(hPicture != nullptr, L"a step picture is shown on the status page"))
        return;
    const RECT rcFrame = ScreenRect(wizard.Frame());
    const RECT rcSheet = ClientScreenRect(hSheet);
    // The band's spots are measured up from the sheet's bottom edge: in a client area 400 high, h
    // - 20 is row 380 and h - 42 is row 358.
    const int h = rcSheet.bottom - rcSheet.top;
    const ExpectedPixel spots[] = {
        {"band left of the buttons", SpotIn(hSheet, 20, h - 20, rcFrame), RGB(0, 128, 192)},
        {"band above the buttons", SpotIn(hSheet, 150, h - 42, rcFrame), RGB(0, 128, 192)},
        {"strip 149, first step", SpotIn(hPicture, 20, 11, rcFrame), RGB(160, 208, 236)},
        {"strip 149, second step", SpotIn(hPicture, 46, 11, rcFrame), RGB(160, 208, 236)},
        {"strip 149, third step", SpotIn(hPicture, 72, 11, rcFrame), RGB(255, 168, 0)},
    };
    // Painting may lag behind the controls. The result of this wait is not used: a fresh shot is
    // taken, saved and then judged, so a mismatch still leaves a picture to look at.
    WaitFor([&] { return ScreenCapture(rcFrame).Matches(spots); }, 5000);
    ScreenCapture shot(rcFrame);
    shot.Save(L"end-to-end-status");
    Check(shot.CheckSpots(spots), L"the status page's colours (see the lines above)");
}

// Checks the saved report as raw bytes: its start and end, its tag counts and its headings. nRows
// counts the grid's rows without the caption row, and target is the full path expected in the
// sub-heading.
void CheckReport(const std::wstring& path, size_t nRows, const std::wstring& target)
{
    const std::string report = ReadBytes(path);
    if (!Check(!report.empty(), L"the report " + path + L" is written"))
        return;
    // The mark fills bytes 0 to 2, so the six characters of <HTML> are compared from offset 3.
    Check(report.compare(0, 3, "\xEF\xBB\xBF") == 0, L"the report begins with the UTF-8 byte-order mark");
    Check(report.compare(3, 6, "<HTML>") == 0, L"the report begins with <HTML>");
    const std::string end = "</body>";
    // The size test comes first because the unsigned subtraction would wrap on a shorter report.
    // Nothing may follow the closing tag, not even a line break.
    Check(report.size() > end.size() && report.compare(report.size() - end.size(), end.size(), end) == 0,
          L"the report ends with </body>");
    Check(CountOf(report, "<body>") == 1 && CountOf(report, "<table border=1>") == 1 &&
              CountOf(report, "</table>") == 1,
          L"one body and one table");
    // "<td" is searched without its closing bracket so that cells with attributes are counted too.
    Check(CountOf(report, "<tr>") == CountOf(report, "</tr>") && CountOf(report, "<td") == CountOf(report, "</td>") &&
              CountOf(report, "<th>") == CountOf(report, "</th>"),
          L"the report's tags come in pairs");
    Check(CountOf(report, "<th>") == 7, Format(L"seven column captions (%d)", (int)CountOf(report, "<th>")));
    // The extra row holds the captions. With nRows = 12 the report needs 13 <tr> tags and, below,
    // 84 cells.
    Check(CountOf(report, "<tr>") == nRows + 1,
          Format(L"a row per grid row: %d rows, expected %d", (int)CountOf(report, "<tr>") - 1, (int)nRows));
    Check(CountOf(report, "<td") == 7 * nRows, L"seven cells a row");
    // The search text stops right after the opening quote, so whatever the heading says there is
    // not compared.
    Check(report.find("<h2 align=\"center\">Join NSF Files status report at \"") != std::string::npos,
          L"the join heading");
    Check(report.find("<h3>Target NSF File Name: " + Narrow(target) + "</h3>") != std::string::npos,
          L"the target's sub-heading");
}

}  // namespace

void RunEndToEnd()
{
    // A copy already running would make the one started below say "Another instance running." and
    // end, as RunShell shows.
    Wizard::ExpectNoneRunning();
    ScratchFolder scratch(L"ardmoor-e2e");
    std::vector<std::wstring> sources;
    // Read before the wizard starts and kept at the same index as sources, as the reference for
    // the unchanged check at the end.
    std::vector<std::string> sourceBytes;
    for (const wchar_t* name : kSamples) {
        sources.push_back(scratch / name);
        CopyFileOrFail(BinFolder() + L"\\" + name, sources.back());
        sourceBytes.push_back(ReadBytes(sources.back()));
    }
    const std::wstring out = scratch / L"Out";
    // The folder starts empty, so the join gets the plain name and the later merge, given the same
    // name, must move on to Kavrel_Join1.nsf.
    MakeFolder(out);
    const std::wstring firstTarget = out + L"\\Kavrel_Join.nsf";
    const std::wstring secondTarget = out + L"\\Kavrel_Join1.nsf";
    const std::wstring report = scratch / L"report.html";

    Wizard wizard;
    wizard.Start(scratch.Path());
    // This handle serves for the whole run, while the page handles are fetched again through
    // WaitPage after each change of page.
    HWND hSheet = wizard.Sheet();

    Step(L"add the three samples through the open dialog");
    HWND hSource = wizard.WaitPage(IDC_SEARCH, L"the source page");
    Click(hSource, IDC_ADD_FILES, L"Add");
    ChooseFiles(WaitFileDialog(wizard.Id(), L""), scratch.Path(), {kSamples[0], kSamples[1], kSamples[2]});
    // Remove All becomes enabled once the list has entries, so Next is not clicked before the
    // files have arrived.
    WaitEnabled(::GetDlgItem(hSource, IDC_REMOVE_ALL), true, L"Remove All once files are listed");

    Step(L"Next to the options page, pick the target folder");
    Click(hSheet, IDC_WIZ_NEXT, L"Next");
    HWND hOptions = wizard.WaitPage(IDC_TARGET_FOLDER, L"the options page");
    CheckText(TextOf(::GetDlgItem(hOptions, IDC_FILE_NAME)), L"Kavrel_Join.nsf", L"the join file name");
    Check(::SendMessageW(::GetDlgItem(hOptions, IDC_MODE_JOIN), BM_GETCHECK, 0, 0) == BST_CHECKED, L"Join is chosen");
    Click(hOptions, IDC_BROWSE_FOLDER, L"Browse...");
    ChooseFolder(WaitFolderBrowser(wizard.Id(), L"Select The Target Folder"), wizard.Process().Handle(), out);
    WaitText(::GetDlgItem(hOptions, IDC_TARGET_FOLDER), out, L"the folder edit");

    Step(L"Next: the join runs to its end");
    Click(hSheet, IDC_WIZ_NEXT, L"Next");
    HWND hStatus = wizard.WaitPage(IDC_EXPORT_REPORT, L"the status page");
    WaitMergeEnd(wizard, hStatus, L"NSF Files have been joined successfully.");
    CheckText(TextOf(::GetDlgItem(hStatus, IDC_TARGET_LABEL)), firstTarget, L"the target label");
    CheckStatusPixels(wizard);
    // Taken before the second run, which is given the same file name, so that an overwrite would
    // show at the end.
    const std::string firstBytes = ReadBytes(firstTarget);
    Check(!firstBytes.empty(), L"the join wrote " + firstTarget);

    Step(L"Export Report through the save dialog, No to opening it");
    Click(hStatus, IDC_EXPORT_REPORT, L"Export Report");
    // The name is given without an extension, yet the file checked at the end is report.html: this
    // also tests that the extension is added.
    ChooseFiles(WaitFileDialog(wizard.Id(), L""), scratch.Path(), {L"report"});
    ExpectMessageBox(wizard.Id(), kConfirmation, L"Report saved successfully in HTML format.\n\rDo you want to open report?",
                     IDNO);

    Step(L"Back, Merge NSF Files into the same file name");
    Click(hSheet, IDC_WIZ_BACK, L"Back");
    hOptions = wizard.WaitPage(IDC_TARGET_FOLDER, L"the options page again");
    Click(hOptions, IDC_MODE_MERGE, L"Merge NSF Files");
    // Choosing Merge puts its own default name into the edit. Waiting for it keeps that change
    // from overwriting the name set on the next line.
    WaitText(::GetDlgItem(hOptions, IDC_FILE_NAME), L"Kavrel_Merge.nsf", L"the merge file name");
    SetText(::GetDlgItem(hOptions, IDC_FILE_NAME), L"Kavrel_Join.nsf");
    CheckText(TextOf(::GetDlgItem(hOptions, IDC_TARGET_FOLDER)), out, L"the folder kept");

    Step(L"Next: the merge goes to the next free name");
    Click(hSheet, IDC_WIZ_NEXT, L"Next");
    hStatus = wizard.WaitPage(IDC_EXPORT_REPORT, L"the status page again");
    WaitMergeEnd(wizard, hStatus, L"NSF Files have been merged successfully.");
    CheckText(TextOf(::GetDlgItem(hStatus, IDC_TARGET_LABEL)), secondTarget, L"the second target label");

    Step(L"Finish: page 0 again, the list kept");
    // The button still has the id of Next; only its text has changed to Finish.
    Click(hSheet, IDC_WIZ_NEXT, L"Finish");
    hSource = wizard.WaitPage(IDC_SEARCH, L"the source page after Finish");
    WaitEnabled(::GetDlgItem(hSource, IDC_REMOVE_ALL), true, L"Remove All (the list is kept)");
    WaitEnabled(::GetDlgItem(hSheet, IDC_WIZ_BACK), false, L"Back on page 0");

    wizard.CloseWithYes();

    Step(L"the files: sources, targets, report");
    // The file checks run after the wizard has been closed, on what it left on disk.
    for (size_t i = 0; i < sources.size(); ++i)
        Check(ReadBytes(sources[i]) == sourceBytes[i], L"the source " + sources[i] + L" is unchanged");
    Check(ReadBytes(firstTarget) == firstBytes, L"the first target is untouched by the second run");
    std::vector<MappedSource> joined, merged;
    size_t nRows = 0;
    for (const std::wstring& path : sources) {
        lnfixture::NsfDescription database = PrintDatabase(path);
        // The report has one row for each database and one for each of its collections: sources
        // with 4, 5 and 6 collections would give 5 + 6 + 7 = 18 rows.
        nRows += 1 + database.collections.size();
        // The join's folder map depends on the source's path, while the merge uses the same map
        // for each source. Both lists share one description of the source.
        joined.push_back({database, JoinFolderMap(path), Narrow(path)});
        merged.push_back({database, MergeFolderMap(), Narrow(path)});
    }
    CompareUnderMapping(joined, PrintDatabase(firstTarget), "Kavrel_Join.nsf");
    CompareUnderMapping(merged, PrintDatabase(secondTarget), "Kavrel_Join1.nsf");
    // The report was exported after the join and before the merge, so it must name the first
    // target.
    CheckReport(report, nRows, firstTarget);
}

}  // namespace driver
