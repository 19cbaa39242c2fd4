#pragma once

class QWidget;

// The VAT return's page as the editor shows it, filled as a supplementary
// corrective return with its reasons and a text attachment, scrolled to one
// of its five paper pages (0 to 4): the taxpayer and signing person, section
// C, the reasons, the text attachment and the file attachments.
QWidget* CreateDphPageSample(int paperPage);
// The four pages of a supplementary return of the 2013 form (year 2014) or
// of the 2015 form.
QWidget* CreateOlderDphPageSample(int year, int paperPage);
// A page ("Page1" ...) of a return of form version 14, 15, 16 or 17 (the
// last as the 2011B kind).
QWidget* CreatePastDphPageSample(int version, const char* paperPage);
// A page (0 to 4, as above) of a supplementary return of form version 20 to
// 24, each in a year of its period.
QWidget* CreateVzor20To24DphPageSample(int vzor, int paperPage);
