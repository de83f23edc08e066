#pragma once
// Makes diagrams part of saved visual containers: the visual-info
// collector and constructor reach diagram items and containers through
// the table this fills. The library fills it at start-up when it is
// linked whole ($<LINK_LIBRARY:WHOLE_ARCHIVE,ui_diagram>); a program that
// links it otherwise calls this once at start-up. Making a diagram item or
// container calls it too.

namespace zara {

void RegisterDiagramVisualInfo();

}  // namespace zara
