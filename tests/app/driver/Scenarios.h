#pragma once
// The driver's scenarios, one CTest entry each (run alone: one Ardmoor.exe
// per Wine server). Each fails through driver::Check/Fail.

namespace driver {

// The driver's own window helpers on a sample window of its own.
void RunSelfTest();
// The wizard's window tree, frame rectangle and colours; the close question.
void RunShell();
// Two merges through the real dialogs, the report, the targets read back.
void RunEndToEnd();
// The start-up program starts the wizard and shows nothing of its own.
void RunStarter();
// The search dialog on a generated tree and the About box.
void RunSearchAndAbout();

// The sample window of the self-test (the driver started with --sample).
int RunSampleWindow();


}  // namespace driver
