// Clipboard and drag formats of our own, as another program may hand them
// in: a toolbar button (through an OLE data object), grid cells and rows
// (read, checked and pasted into a grid), planner appointments.

#include "FuzzTarget.h"
#include "UseLoaded.h"

#include "CZaraAppointment.h"
#include "CZaraGridCheckItem.h"
#include "CZaraGridColorItem.h"
#include "CZaraGridDateTimeItem.h"
#include "CZaraGridRow.h"
#include "CZaraGridSerializeManager.h"
#include "CZaraPlannerManagerCtrl.h"
#include "CZaraToolbarButton.h"
#include "CZaraToolbarMenuButton.h"
#include "GridHost.h"
#include "ZaraMessageBox.h"

#include <afxole.h>

#include <memory>

namespace fuzz {

namespace {

// Returns the whole content of the file, wherever its position stands. Writing leaves the position
// at the end, so without the seek the read would find nothing.
Bytes FileBytes(CFile& file)
{
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// ---- toolbar buttons

std::vector<Bytes> ButtonSeeds()
{
    std::vector<Bytes> seeds;
    CZaraToolbarButton plain(9, 4, L"&Print");
    CZaraToolbarMenuButton menu(0, nullptr, -1, L"&File");
    // The submenu entry gives the second seed a nested button, which the plain one lacks.
    menu.GetCommands().AddTail(new CZaraToolbarMenuButton(101, nullptr, 1, L"&Open"));
    // Both pointers are cast to the base class so that the list has a single element type;
    // Serialize still runs for the real class.
    for (CZaraToolbarButton* pButton : {static_cast<CZaraToolbarButton*>(&plain),
                                        static_cast<CZaraToolbarButton*>(&menu)}) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // The class goes in front of the contents, so that the reader knows which kind of
            // button to create.
            ar.WriteClass(pButton->GetRuntimeClass());
            // The flag is on just for this one call and goes off again before the button is used
            // for anything else.
            pButton->m_bClipboardSerialize = TRUE;
            pButton->Serialize(ar);
            pButton->m_bClipboardSerialize = FALSE;
            ar.Close();
        }
        seeds.push_back(FileBytes(file));
    }
    return seeds;
}

// The button as the copy of it writes it (the seeds' form).
Bytes ButtonBytes(CZaraToolbarButton& button)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteClass(button.GetRuntimeClass());
        button.m_bClipboardSerialize = TRUE;
        button.Serialize(ar);
        button.m_bClipboardSerialize = FALSE;
        ar.Close();
    }
    return FileBytes(file);
}

// Declared ahead because PasteButton calls it twice: for the input and for the copy made from the
// result.
Outcome PasteButtonOnce(const Bytes& input, std::unique_ptr<CZaraToolbarButton>& pButton);

// A paste that gave a button is followed by a round trip: the button is written in the seeds' form
// and pasted into a second one.
Outcome PasteButton(const Bytes& input)
{
    std::unique_ptr<CZaraToolbarButton> pButton;
    const Outcome outcome = PasteButtonOnce(input, pButton);
    if (outcome == Outcome::Accepted) {
        // Copied again and that copy pasted.
        Bytes saved;
        Loaded loaded;
        loaded.save = [&] {
            saved = ButtonBytes(*pButton);
            return !saved.empty();
        };
        loaded.load = [&] {
            // Local to the callback, so the second button is freed at the end of each load and the
            // first stays untouched.
            std::unique_ptr<CZaraToolbarButton> pAgain;
            return PasteButtonOnce(saved, pAgain) == Outcome::Accepted;
        };
        UseLoaded(loaded);
    }
    return outcome;
}

// Sends the bytes through a real OLE data source and data object. The outcome depends on whether a
// button was created, and the caller owns that button.
Outcome PasteButtonOnce(const Bytes& input, std::unique_ptr<CZaraToolbarButton>& pButton)
{
    // A fresh block of exactly the bytes, offered as another program would.
    HGLOBAL hGlobal = ::GlobalAlloc(GMEM_MOVEABLE, input.size());
    if (hGlobal == nullptr)
        return Outcome::Refused;
    // For a zero-size block GlobalLock returns null, so an empty input skips the copy and is still
    // offered.
    if (!input.empty())
        memcpy(::GlobalLock(hGlobal), input.data(), input.size());
    ::GlobalUnlock(hGlobal);
    // The data source is reference counted and lives on the heap; InternalRelease below drops the
    // one reference held here.
    COleDataSource* pSource = new COleDataSource;
    // The data source takes over the memory handle, which is why it is not freed in this function.
    pSource->CacheGlobalData(CZaraToolbarButton::GetClipboardFormat(), hGlobal);
    {
        COleDataObject data;
        // FALSE keeps the data object from releasing the source's interface by itself. It lets go
        // at the end of this scope, before the source is released.
        data.Attach(pSource->GetDataObject(), FALSE);
        pButton.reset(CZaraToolbarButton::CreateFromOleData(&data));
        data.Release();
    }
    pSource->InternalRelease();
    return pButton != nullptr ? Outcome::Accepted : Outcome::Refused;
}

// ---- grid cells and rows

void Select(CZaraGridCtrl& grid, int nLeft, int nTop, int nRight, int nBottom)
{
    // The parameters come column first, but a cell id takes the row first, hence the swapped
    // order. The first call sets one corner and the second extends the selection to the other.
    grid.SetCurSel(CZaraGridCellID(nTop, nLeft), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
    grid.SetCurSel(CZaraGridCellID(nBottom, nRight), GRID_SEL_MOUSE | GRID_SEL_EXTEND, FALSE);
}

// The first byte names the format (odd: rows, even: cells), the rest is
// the data in that format.
Bytes GridEnvelope(CZaraGridCtrl& grid, BYTE format)
{
    CZaraGridSerializeManager* pManager = grid.GetSerializeManager();
    // The manager collects the selected cells, writes them and is cleared, so the selection has to
    // be made before this function is called.
    pManager->PrepareDataFromSelection();
    CMemFile file;
    pManager->WriteToFile(file);
    pManager->Clear();
    Bytes bytes = FileBytes(file);
    // The format byte goes in last because the manager writes the data without it.
    bytes.insert(bytes.begin(), format);
    return bytes;
}

// A grid in the mode of the format, as the paste of that format puts it.
void UseFormat(CZaraGridCtrl& grid, bool bRows)
{
    static bool s_bRows = false;
    if (bRows == s_bRows)
        return;
    s_bRows = bRows;
    // Grid and manager change together: whole-row selection belongs with the row format, cell
    // selection with the cell format.
    grid.SetWholeRowSel(bRows);
    grid.GetSerializeManager()->SetMode(bRows ? CZaraGridSerializeManager::SetModeRows
                                              : CZaraGridSerializeManager::SetModeCells);
}

std::vector<Bytes> GridSeeds()
{
    GridHost& host = GridHost::Get();
    CZaraGridCtrl& grid = host.Grid();
    CZaraGridRow* pRow = grid.GetRow(1);
    // Row 1 gets a check box, a colour, a date and an item with an option, so that the copied
    // cells are of different kinds.
    pRow->ReplaceItem(0, new CZaraGridCheckItem(TRUE, TRUE, L"done"));
    pRow->ReplaceItem(1, new CZaraGridColorItem(RGB(1, 2, 3)));
    pRow->ReplaceItem(2, new CZaraGridDateTimeItem(45000.5));
    pRow->GetItem(3)->AddOption(L"one", 11);
    std::vector<Bytes> seeds;
    UseFormat(grid, false);
    // Columns 0 to 3 of rows 1 and 2, eight cells, including the four prepared above.
    Select(grid, 0, 1, 3, 2);
    seeds.push_back(GridEnvelope(grid, 0));
    // A single cell: column 1 of row 0.
    Select(grid, 1, 0, 1, 0);
    seeds.push_back(GridEnvelope(grid, 0));
    UseFormat(grid, true);
    // Column -1 stands for the whole row, so this selects rows 1 and 2.
    grid.SetCurSel(CZaraGridCellID(1, -1), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
    grid.SetCurSel(CZaraGridCellID(2, -1), GRID_SEL_MOUSE | GRID_SEL_EXTEND, FALSE);
    seeds.push_back(GridEnvelope(grid, 1));
    // The grid was changed to make the seeds, so it is reset once the last one has been taken.
    host.Reset();
    return seeds;
}

// The data goes through three gates: it must be readable, pass the manager's check and then be
// pasted. Failing at one of them is a refusal.
Outcome PasteIntoGrid(const Bytes& input)
{
    GridHost& host = GridHost::Get();
    if (input.empty())
        return Outcome::Refused;
    const bool bRows = (input[0] & 1) != 0;
    UseFormat(host.Grid(), bRows);
    CZaraGridSerializeManager* pManager = host.Grid().GetSerializeManager();
    // The format byte is left out. The copy must stay alive as long as the file, which reads
    // straight from it.
    Bytes copy(input.begin() + 1, input.end());
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    if (!pManager->ReadFromFile(file))
        return Outcome::Refused;
    // The check pass first, then the paste itself, answering yes to its
    // question; the grid is made again after a paste that changed it.
    zara::ScopedMessageBoxHook hook([](const zara::MessageBoxRequest&) { return IDOK; });
    // The paste starts at row 3: at column 0 for cells, and at -1 for whole rows.
    const CZaraGridCellID target(3, bRows ? -1 : 0);
    BOOL bPasted = FALSE;
    if (pManager->CanPaste(target, FALSE))
        bPasted = pManager->Paste(target, FALSE);
    pManager->Clear();
    if (bPasted) {
        // The grid with what was pasted used; the pasted rows copied from it
        // and that copy read again.
        CZaraGridCtrl& grid = host.Grid();
        Bytes saved;
        Loaded loaded = WindowUse(grid);
        loaded.save = [&] {
            // Selects from the row of the paste down to the last row, and for cells across to the
            // last column, so the copy takes in what was pasted.
            grid.SetCurSel(CZaraGridCellID(target.m_nRow, bRows ? -1 : 0), GRID_SEL_MOUSE | GRID_SEL_SINGLE, FALSE);
            grid.SetCurSel(CZaraGridCellID(grid.GetRowCount() - 1, bRows ? -1 : grid.GetColumnCount() - 1),
                           GRID_SEL_MOUSE | GRID_SEL_EXTEND, FALSE);
            saved = GridEnvelope(grid, bRows ? 1 : 0);
            // The envelope holds its format byte even when no data was written, so a size of 1
            // means an empty copy.
            return saved.size() > 1;
        };
        loaded.load = [&] {
            Bytes again(saved.begin() + 1, saved.end());
            CMemFile copied(again.data(), static_cast<UINT>(again.size()));
            // The copy is read but not pasted, so the grid keeps its content during the round
            // trip.
            const BOOL bRead = pManager->ReadFromFile(copied);
            pManager->Clear();
            return bRead != FALSE;
        };
        UseLoaded(loaded);
        // The reset waits until UseLoaded is done, since both callbacks work on the grid with the
        // pasted data.
        host.Reset();
    }
    return bPasted ? Outcome::Accepted : Outcome::Refused;
}

// ---- planner appointments

std::vector<Bytes> AppointmentSeeds()
{
    CZaraPlannerManagerCtrl::AppointmentArray apps;
    for (int i = 0; i < 3; ++i) {
        auto* pApp = new CZaraAppointment;
        pApp->SetDescription(L"Meeting");
        // The meetings are on 4, 5 and 6 March, all from 9:00, ending at 10:30, 11:30 and 12:30.
        // The last is also marked as all day.
        pApp->SetInterval(COleDateTime(2024, 3, 4 + i, 9, 0, 0), COleDateTime(2024, 3, 4 + i, 10 + i, 30, 0));
        pApp->SetAllDay(i == 2);
        apps.Add(pApp);
    }
    CMemFile file;
    // The appointments are written first and deleted afterwards; the array holds bare pointers and
    // does not free them.
    CZaraPlannerManagerCtrl::WriteAppointments(&file, apps);
    for (INT_PTR i = 0; i < apps.GetSize(); ++i)
        delete apps[i];
    return {FileBytes(file)};
}

// Reads the appointments without a planner window. This function therefore owns what was read and
// deletes it at the end, whatever the outcome.
Outcome PasteAppointments(const Bytes& input)
{
    Bytes copy(input);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CZaraPlannerManagerCtrl::AppointmentArray apps;
    const BOOL bRead = CZaraPlannerManagerCtrl::ReadAppointments(&file, apps, 0, COleDateTime(2025, 1, 6, 0, 0, 0));
    if (bRead) {
        // Copied again and that copy pasted.
        CMemFile saved;
        Loaded loaded;
        loaded.save = [&] {
            // Writes the appointments from the first read, which is why they are deleted only
            // after UseLoaded has returned.
            CZaraPlannerManagerCtrl::WriteAppointments(&saved, apps);
            return saved.GetLength() != 0;
        };
        loaded.load = [&] {
            // The write left the position at the end, so the file is rewound before it is read.
            saved.SeekToBegin();
            CZaraPlannerManagerCtrl::AppointmentArray again;
            const BOOL bAgain =
                CZaraPlannerManagerCtrl::ReadAppointments(&saved, again, 0, COleDateTime(2025, 1, 6, 0, 0, 0));
            // The second set belongs to this callback and is freed even when the read failed
            // part-way.
            for (INT_PTR i = 0; i < again.GetSize(); ++i)
                delete again[i];
            return bAgain != FALSE;
        };
        UseLoaded(loaded);
    }
    // The paste takes each appointment into the planner, which deletes it
    // in the end.
    for (INT_PTR i = 0; i < apps.GetSize(); ++i)
        delete apps[i];
    return bRead ? Outcome::Accepted : Outcome::Refused;
}

}  // namespace

void AddClipboardTargets(std::vector<Target>& targets)
{
    Target button;
    button.name = "clipboard-button";
    // OLE has to be initialised before the button target can use data sources and data objects.
    button.setUp = [] { AfxOleInit(); };
    button.seeds = ButtonSeeds;
    button.run = PasteButton;
    button.shape = ShapeArchive;
    targets.push_back(button);

    Target grid;
    grid.name = "clipboard-grid";
    grid.seeds = GridSeeds;
    grid.run = PasteIntoGrid;
    grid.shape = ShapeArchive;
    // The grid host is shared by the seeds and all runs of this target, so it is released once,
    // when the target is done.
    grid.tearDown = GridHost::Release;
    targets.push_back(grid);

    Target planner;
    planner.name = "clipboard-planner";
    planner.seeds = AppointmentSeeds;
    planner.run = PasteAppointments;
    planner.shape = ShapeArchive;
    targets.push_back(planner);
}

}  // namespace fuzz
