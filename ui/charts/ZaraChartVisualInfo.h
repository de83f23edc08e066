#pragma once
// Makes charts part of saved visual containers: the visual-info collector
// and constructor reach the chart through the table this fills. Called
// once by the start-up of a program that saves or loads containers with
// charts.

namespace zara {

void RegisterChartVisualInfo();

}  // namespace zara
