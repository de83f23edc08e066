#pragma once
// Makes charts part of saved visual containers: the visual-info collector
// and constructor reach the chart through the table this fills. The
// library fills it at start-up when it is linked whole
// ($<LINK_LIBRARY:WHOLE_ARCHIVE,ui_charts>); a program that links it
// otherwise calls this once at start-up. Making a chart calls it too.

namespace zara {

void RegisterChartVisualInfo();

}  // namespace zara
