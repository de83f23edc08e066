#pragma once
// Makes diagrams part of saved visual containers: the visual-info
// collector and constructor reach diagram items and containers through
// the table this fills. Called once by the start-up of a program that
// saves or loads diagrams.

namespace zara {

void RegisterDiagramVisualInfo();

}  // namespace zara
