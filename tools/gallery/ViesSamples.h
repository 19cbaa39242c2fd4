#pragma once

class QWidget;

// The recapitulative statements' pages as the editor shows them: 0 the header
// of 2010B (a subsequent statement filed with a workplace), 1 the header of
// 2004 to 2009, 2 the first lines page of a statement of 40 lines.
QWidget* CreateViesPageSample(int page);
// The statement from 2020: 0 the subject page, 1 a section B page with its
// footer, 2 the section C page.
QWidget* CreateVies2020PageSample(int page);
// The statement of 2015 to 2019 of 45 rows: 0 the subject page, 1 and 2 its
// two lines pages.
QWidget* CreateVies2015PageSample(int page);
