#pragma once

class QWidget;

// The extract's pages as the editor shows them: 0 the header of 2012B (filed
// with a workplace), 1 the header of 2015, 2 to 4 the first table page of
// 2011, 2012B and 2015, each with 45 lines.
QWidget* CreateEvdPageSample(int page);
