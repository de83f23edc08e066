// Archives read through the MFC layer's CArchive: a toolbar's buttons (menu
// buttons, combo and edit boxes, pickers among them), the command usage
// counts, the mouse manager's commands, planner appointments with their
// recurrence, a Gantt storage's items and the editor's outline tree.

#include "FuzzTarget.h"
#include "UseLoaded.h"

#include "ArchiveBytes.h"
#include "ArrayGanttStorage.h"
#include "CCmdUsageCount.h"
#include "CZaraAppointment.h"
#include "CZaraAppointmentPropertyList.h"
#include "CZaraCalendarMenuButton.h"
#include "CZaraColorMenuButton.h"
#include "CZaraMouseManager.h"
#include "CZaraOutlineNode.h"
#include "CZaraRecurrence.h"
#include "CZaraRecurrenceRuleDaily.h"
#include "CZaraRecurrenceRuleMonthly.h"
#include "CZaraRecurrenceRuleWeekly.h"
#include "CZaraRecurrenceRuleYearly.h"
#include "CZaraToolBar.h"
#include "CZaraToolbarComboBoxButton.h"
#include "CZaraToolbarEditBoxButton.h"
#include "CZaraToolbarMenuButton.h"

#include <functional>
#include <memory>
#include <stdexcept>

namespace fuzz {

namespace {

// Archive tags worth inserting: a new class, a class index, an object
// reference, the large-count escape, the long-string escapes.
const std::vector<std::string> kArchiveTokens = {
    std::string("\xFF\xFF\x01\x00", 4), std::string("\x01\x80", 2), std::string("\xFF\x7F", 2),
    std::string("\x00\x00", 2),         std::string("\xFF\xFF\xFF\xFF", 4), std::string("\xFF\xFE\xFF", 3),
    std::string("\xFF\xFF\xFF", 3),     std::string("\x01\x00", 2)};

// The write callback gets a storing archive over a memory file, and the bytes that end up in that
// file are the result. The seeds and the second half of the round trip both come from here.
Bytes Archived(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        // Close flushes the archive's buffer into the file, so it has to come before the file's
        // bytes are taken. The inner scope also ends the archive while the file it points to still
        // exists.
        ar.Close();
    }
    // The leading colons pick the global function, not the byte vector type of this namespace.
    return ::Bytes(file);
}

// Loads through a fresh archive as the readers' callers do: an exception
// of the MFC layer is a refusal.
Outcome LoadWith(const Bytes& input, const std::function<void(CArchive&)>& read)
{
    // CMemFile wants a writable buffer and does not own the one it is given. The copy is declared
    // before the file so that it outlives it.
    Bytes copy(input);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    try {
        // The archive lives inside the try block, so it is gone before the handler runs.
        CArchive ar(&file, CArchive::load, 4096);
        read(ar);
        ar.Close();
    } catch (CException* e) {
        // MFC throws its exceptions by pointer and the catcher frees them through Delete. Anything
        // that is not a CException passes through to the caller and is not counted as a refusal.
        e->Delete();
        return Outcome::Refused;
    }
    return Outcome::Accepted;
}

// What was loaded, stored again and that loaded into a second object: the
// store must write what the load takes (UseLoaded's save and load).
void StoreAndLoadAgain(const std::function<void(CArchive&)>& write, const std::function<void(CArchive&)>& read)
{
    // Both lambdas share this buffer by reference: save fills it and load reads it, so a load
    // needs a save before it.
    Bytes saved;
    Loaded loaded;
    loaded.save = [&] {
        saved = Archived(write);
        // A store that produced no bytes counts as a failed save.
        return !saved.empty();
    };
    loaded.load = [&] { return LoadWith(saved, read) == Outcome::Accepted; };
    UseLoaded(loaded);
}

// ---- toolbar buttons

CZaraToolbarMenuButton* MenuWithItems(int nDepth)
{
    // Each call builds one menu with items 101 to 103, and the second item takes a nested menu
    // while depth remains. MenuWithItems(2) gives three menus of three items, twelve buttons in
    // all, with the same three ids on every level.
    auto* pMenu = new CZaraToolbarMenuButton(0, nullptr, -1, L"&File");
    for (UINT i = 1; i <= 3; ++i) {
        auto* pItem = new CZaraToolbarMenuButton(100 + i, nullptr, static_cast<int>(i), L"&Item");
        if (nDepth > 0 && i == 2)
            pItem->GetCommands().AddTail(MenuWithItems(nDepth - 1));
        pMenu->GetCommands().AddTail(pItem);
    }
    return pMenu;
}

// Two seeds: a plain bar with a separator between two buttons, and a bar that mixes the derived
// button classes so that their own fields appear in the bytes.
std::vector<Bytes> ToolbarSeeds()
{
    std::vector<Bytes> seeds;
    {
        CZaraToolBar bar;
        bar.InsertButton(new CZaraToolbarButton(1, 0, L"Open"));
        bar.InsertSeparator();
        bar.InsertButton(new CZaraToolbarButton(2, 1, L"Save", TRUE));
        seeds.push_back(Archived([&](CArchive& ar) { bar.Serialize(ar); }));
        // The bar is emptied after its bytes were taken; the other way round the seed would hold
        // no buttons.
        bar.RemoveAllButtons();
    }
    {
        CZaraToolBar bar;
        bar.InsertButton(MenuWithItems(2));
        auto* pCombo = new CZaraToolbarComboBoxButton(10, -1, CBS_DROPDOWN, 120);
        pCombo->AppendItem(L"one", 1);
        pCombo->AppendItem(L"two", 2);
        bar.InsertButton(pCombo);
        bar.InsertButton(new CZaraToolbarEditBoxButton());
        bar.InsertButton(new CZaraColorMenuButton());
        bar.InsertButton(new CZaraCalendarMenuButton());
        auto* pPalette = new CZaraToolbarMenuButton(0, nullptr, -1, L"&Colours");
        // This menu button has no commands of its own; the row count is what sets it apart from
        // the nested menu above.
        pPalette->m_nPaletteRows = 2;
        bar.InsertButton(pPalette);
        // Set before the store, so that the bar is written in this state.
        bar.EnableTextLabels(TRUE);
        seeds.push_back(Archived([&](CArchive& ar) { bar.Serialize(ar); }));
        bar.RemoveAllButtons();
    }
    return seeds;
}

// Reads the input into an empty bar and, if that went through, stores the bar and loads the result
// into a second one.
Outcome LoadToolbar(const Bytes& input)
{
    CZaraToolBar bar;
    const Outcome outcome = LoadWith(input, [&](CArchive& ar) { bar.Serialize(ar); });
    if (outcome == Outcome::Accepted) {
        CZaraToolBar again;
        StoreAndLoadAgain([&](CArchive& ar) { bar.Serialize(ar); }, [&](CArchive& ar) { again.Serialize(ar); });
        again.RemoveAllButtons();
    }
    // This runs for refused input as well, because an exception can come after some buttons were
    // already read.
    bar.RemoveAllButtons();
    return outcome;
}

// ---- usage counts and the mouse manager

std::vector<Bytes> UsageSeeds()
{
    // Command 32768 + i is counted i % 5 times: 32775 twice, 32777 four times, 32773 not at all.
    // That makes 80 calls over 32 different commands, with unequal counts.
    CCmdUsageCount counts;
    for (UINT i = 1; i < 40; ++i)
        for (UINT k = 0; k < i % 5; ++k)
            counts.AddCmd(32768 + i);
    // The global pointer is kept here and put back once the local manager is destroyed, so nothing
    // the manager's lifetime does to it outlasts this function.
    CZaraMouseManager* pOld = g_pMouseManager;
    Bytes mouse;
    {
        CZaraMouseManager manager;
        manager.AddView(1, L"Grid");
        manager.AddView(2, L"Planner");
        // The commands are set for view ids 1 and 2, the ones added just above.
        manager.SetViewCommand(1, 32800);
        manager.SetViewCommand(2, 32801);
        mouse = Archived([&](CArchive& ar) { manager.Serialize(ar); });
    }
    g_pMouseManager = pOld;
    Bytes usage = Archived([&](CArchive& ar) { counts.Serialize(ar); });
    // The first byte picks the reader: even the usage counts, odd the mouse.
    usage.insert(usage.begin(), 0);
    mouse.insert(mouse.begin(), 1);
    return {usage, mouse};
}

// Takes the selector byte off and hands the rest to one of two readers, each followed by its own
// round trip.
Outcome LoadUsage(const Bytes& input)
{
    // Without a first byte there is no reader to pick. An input of one byte goes on, with an empty
    // body.
    if (input.empty())
        return Outcome::Refused;
    const Bytes body(input.begin() + 1, input.end());
    // Parity decides, not the exact value: 0 and 254 both go to the usage counts, 1 and 255 to the
    // mouse manager.
    if (input[0] % 2 == 0) {
        CCmdUsageCount counts;
        const Outcome outcome = LoadWith(body, [&](CArchive& ar) { counts.Serialize(ar); });
        if (outcome == Outcome::Accepted) {
            CCmdUsageCount again;
            StoreAndLoadAgain([&](CArchive& ar) { counts.Serialize(ar); }, [&](CArchive& ar) { again.Serialize(ar); });
        }
        return outcome;
    }
    CZaraMouseManager* pOld = g_pMouseManager;
    Outcome outcome;
    {
        CZaraMouseManager manager;
        // The same two views as in the seed are added before the read, so that the view ids stored
        // there have a counterpart here.
        manager.AddView(1, L"Grid");
        manager.AddView(2, L"Planner");
        outcome = LoadWith(body, [&](CArchive& ar) { manager.Serialize(ar); });
        if (outcome == Outcome::Accepted)
            StoreAndLoadAgain([&](CArchive& ar) { manager.Serialize(ar); },
                              [&](CArchive& ar) {
                                  // The second manager is made inside the callback, so each load
                                  // starts from a fresh one with the same views, and it is
                                  // destroyed before the first manager is.
                                  CZaraMouseManager again;
                                  again.AddView(1, L"Grid");
                                  again.AddView(2, L"Planner");
                                  again.Serialize(ar);
                              });
    }
    // Put back after the scope above has ended, so that the manager's destructor has already run.
    g_pMouseManager = pOld;
    return outcome;
}

// ---- planner

COleDateTime At(int y, int m, int d, int h = 0) { return COleDateTime(y, m, d, h, 0, 0); }

// Rule 0 gives a single appointment, 1 a daily series, 2 weekly, 3 monthly and any other value
// yearly. The caller owns the result.
CZaraAppointment* Appointment(int nRule)
{
    auto* pApp = new CZaraAppointment;
    pApp->SetDescription(L"Night shift");
    pApp->SetInterval(At(2024, 3, 1, 9), At(2024, 3, 1, 11));
    CList<int, int> images;
    images.AddTail(1);
    images.AddTail(3);
    pApp->SetImageList(images);
    // Without a rule there is no recurrence object at all, which gives the reader the short form
    // too.
    if (nRule == 0)
        return pApp;
    std::unique_ptr<CZaraRecurrenceBaseRule> rule;
    switch (nRule) {
    case 1:
        rule = std::make_unique<CZaraRecurrenceRuleDaily>();
        break;
    case 2: {
        auto weekly = std::make_unique<CZaraRecurrenceRuleWeekly>();
        // 0x15 sets bits 0, 2 and 4, so three separate days are chosen.
        weekly->SetWeekDays(0x15);
        rule = std::move(weekly);
        break;
    }
    case 3: {
        auto monthly = std::make_unique<CZaraRecurrenceRuleMonthly>();
        monthly->SetPatternType(1);
        // Day 31 is missing from several months, so the rule has to deal with months that are too
        // short.
        monthly->SetDay(31);
        rule = std::move(monthly);
        break;
    }
    default: {
        auto yearly = std::make_unique<CZaraRecurrenceRuleYearly>();
        // 29 February exists in leap years alone, the yearly counterpart of day 31 above.
        yearly->SetDayMonth(2);
        yearly->SetDay(29);
        rule = std::move(yearly);
        break;
    }
    }
    rule->SetStartDate(At(2024, 3, 1));
    // The rule's times repeat the 9 to 11 o'clock interval given to the appointment itself.
    rule->SetTimeStart(COleDateTimeSpan(0, 9, 0, 0));
    rule->SetTimeFinish(COleDateTimeSpan(0, 11, 0, 0));
    // Rules 1 to 4 get limit types 1, 2, 0 and 1, so the seeds cover all three values. Count and
    // date are both filled in whichever type is set.
    rule->SetLimitType(nRule % 3);
    rule->SetLimitCount(5);
    rule->SetLimitDate(At(2024, 6, 1));
    auto* pRecurrence = new CZaraRecurrence;
    // The unique_ptr keeps ownership of the rule and destroys it when this function returns.
    pRecurrence->SetRule(rule.get());
    pApp->SetRecurrence(pRecurrence);
    pApp->SetRecurrenceID(7);
    CZaraAppointmentPropertyList none;
    // The exception falls on 3 March, two days after the series starts, and carries an empty
    // property list.
    pRecurrence->SetException(At(2024, 3, 3), none, TRUE);
    return pApp;
}

std::vector<Bytes> AppointmentSeeds()
{
    std::vector<Bytes> seeds;
    for (int nRule = 0; nRule <= 4; ++nRule) {
        std::unique_ptr<CZaraAppointment> app(Appointment(nRule));
        // WriteObject puts the class in front of the contents, which ReadObject needs to create
        // the object; a plain Serialize would store the contents alone.
        seeds.push_back(Archived([&](CArchive& ar) { ar.WriteObject(app.get()); }));
    }
    return seeds;
}

// What a planner does with a series it was given: its occurrences over
// the weeks around its start, each one's texts and properties.
void ShowSeries(CZaraAppointment& app)
{
    // A single appointment has no recurrence, so there is nothing to expand.
    CZaraRecurrence* pRecurrence = app.GetRecurrence();
    if (pRecurrence == nullptr)
        return;
    CArray<CZaraAppointment*, CZaraAppointment*> occurrences;
    const COleDateTime start = app.GetStart();
    // The window runs from 7 days before the start to 60 days after it. For the seeds, that is 23
    // February to 30 April 2024, both at 9 o'clock.
    pRecurrence->QueryOccurrences(occurrences, start - COleDateTimeSpan(7, 0, 0, 0), start + COleDateTimeSpan(60, 0, 0, 0));
    for (INT_PTR i = 0; i < occurrences.GetSize(); ++i) {
        CZaraAppointmentPropertyList props;
        occurrences[i]->GetProperties(props);
        // The text is thrown away; the call is made to run the code behind it.
        occurrences[i]->GetStartText();
        // The occurrences are separate objects owned by this function, so each is deleted after
        // its use.
        delete occurrences[i];
    }
}

Outcome LoadAppointment(const Bytes& input)
{
    std::unique_ptr<CObject> loaded;
    const Outcome outcome =
        LoadWith(input, [&](CArchive& ar) { loaded.reset(ar.ReadObject(RUNTIME_CLASS(CZaraAppointment))); });
    // A null object tag, two zero bytes, is read without an exception and leaves no object. Such
    // input is accepted but has nothing to show or store.
    if (outcome == Outcome::Accepted && loaded != nullptr) {
        try {
            // The cast holds because ReadObject was given the class and throws when the stored
            // object is not of that kind.
            ShowSeries(*static_cast<CZaraAppointment*>(loaded.get()));
        } catch (CException* e) {
            // An accepted series must show without an exception: a planner
            // draws it in a paint handler, which has no one to catch it.
            e->Delete();
            throw std::runtime_error("an accepted series threw when its occurrences were made");
        }
        std::unique_ptr<CObject> again;
        // ReadObject creates the second object itself, so the callback hands it to again, which
        // frees it.
        StoreAndLoadAgain([&](CArchive& ar) { ar.WriteObject(loaded.get()); },
                          [&](CArchive& ar) { again.reset(ar.ReadObject(RUNTIME_CLASS(CZaraAppointment))); });
    }
    return outcome;
}

// Three items in a chain: the first linked to the second with type 0, the second to the third with
// type 1. The items must be in the storage first, as the links fetch them by index.
std::vector<Bytes> GanttSeeds()
{
    ArrayGanttStorageBase storage;
    for (int i = 0; i < 3; ++i)
        storage.AddItem(new CZaraGanttItem);
    storage.AddLink(storage.GetItem(0), storage.GetItem(1), 0);
    storage.AddLink(storage.GetItem(1), storage.GetItem(2), 1);
    return {Archived([&](CArchive& ar) { storage.Serialize(ar); })};
}

// Two storages are used, so the second load does not mix with what the first one read.
Outcome LoadGantt(const Bytes& input)
{
    ArrayGanttStorageBase storage;
    const Outcome outcome = LoadWith(input, [&](CArchive& ar) { storage.Serialize(ar); });
    if (outcome == Outcome::Accepted) {
        ArrayGanttStorageBase again;
        StoreAndLoadAgain([&](CArchive& ar) { storage.Serialize(ar); }, [&](CArchive& ar) { again.Serialize(ar); });
    }
    return outcome;
}

// ---- the editor's outline: nodes holding nodes, three levels deep

std::vector<Bytes> OutlineSeeds()
{
    CZaraOutlineNode root;
    DARO_EDIT_OUTLINE_CHANGES changes;
    for (int i = 0; i < 3; ++i) {
        auto* pNode = new CZaraOutlineNode;
        // The outer nodes span 0 to 8, 10 to 18 and 20 to 28, with inner nodes at 2 to 5, 12 to 15
        // and 22 to 25. Each inner node lies wholly within its outer one, and the outer ones do
        // not overlap.
        pNode->m_nStart = 10 * i;
        pNode->m_nEnd = 10 * i + 8;
        pNode->m_strReplace = L"{...}";
        CZaraOutlineNode* pAdded = root.AddNode(pNode, changes);
        auto* pInner = new CZaraOutlineNode;
        pInner->m_nStart = 10 * i + 2;
        pInner->m_nEnd = 10 * i + 5;
        // The inner node goes under the node that AddNode returned, not under the pointer that was
        // passed in.
        pAdded->AddNode(pInner, changes);
    }
    return {Archived([&](CArchive& ar) { root.Serialize(ar); })};
}

Outcome LoadOutline(const Bytes& input)
{
    CZaraOutlineNode root;
    const Outcome outcome = LoadWith(input, [&](CArchive& ar) { root.Serialize(ar); });
    // What was read is a tree: every node's parent is the node holding it.
    std::function<void(CZaraOutlineNode&)> walk = [&](CZaraOutlineNode& node) {
        // GetNext returns the current node and moves pos on, so pos is already past the child when
        // the walk descends into it.
        for (POSITION pos = node.GetNodes().GetHeadPosition(); pos != nullptr;) {
            auto* pChild = static_cast<CZaraOutlineNode*>(node.GetNodes().GetNext(pos));
            if (pChild->GetParentNode() != &node)
                throw std::logic_error("an outline node that does not point back to its parent");
            walk(*pChild);
        }
    };
    // The walk comes before the outcome is looked at, so the part of a tree left by a refused read
    // must have correct parents too. It runs outside LoadWith, and its exception leaves this
    // function.
    walk(root);
    // No view draws an outline here; what the editor does with a loaded one
    // is follow its text's changes.
    root.OnInsertText(4, 7);
    root.OnDeleteText(2, 20);
    // The text changes can alter the tree, so the parent links are checked again.
    walk(root);
    if (outcome == Outcome::Accepted) {
        CZaraOutlineNode again;
        // What is stored here is the tree after the insertion and deletion, not the one that was
        // read.
        StoreAndLoadAgain([&](CArchive& ar) { root.Serialize(ar); }, [&](CArchive& ar) { again.Serialize(ar); });
        walk(again);
    }
    return outcome;
}

// Puts one seed maker and one runner together with what the targets of this file share: the token
// dictionary and the archive shape.
Target ArchiveTarget(const char* name, std::function<std::vector<Bytes>()> seeds,
                     std::function<Outcome(const Bytes&)> run)
{
    Target target;
    target.name = name;
    target.seeds = std::move(seeds);
    target.run = std::move(run);
    target.dictionary = kArchiveTokens;
    target.shape = ShapeArchive;
    return target;
}

}  // namespace

// Appends to the list and leaves the targets already in it alone. Each entry pairs a seed maker
// with the loader that reads the same format.
void AddArchiveTargets(std::vector<Target>& targets)
{
    targets.push_back(ArchiveTarget("toolbar-buttons", ToolbarSeeds, LoadToolbar));
    targets.push_back(ArchiveTarget("usage-and-mouse", UsageSeeds, LoadUsage));
    targets.push_back(ArchiveTarget("planner-appointment", AppointmentSeeds, LoadAppointment));
    targets.push_back(ArchiveTarget("gantt-storage", GanttSeeds, LoadGantt));
    targets.push_back(ArchiveTarget("outline-nodes", OutlineSeeds, LoadOutline));
}

}  // namespace fuzz
