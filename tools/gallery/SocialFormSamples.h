#pragma once

class QWidget;

// The employer premium report's sheet as the editor shows it, filled: 2016 a
// regular report for March 2017, 2015 a corrective report for November 2015
// with its note.
QWidget* CreatePvpojPageSample(int year);

// The attachment to a benefit claim as the editor shows it, filled: sheet 0
// Page1 with its twelve months, 1 Page2, 2 the attachments page with three
// files.
QWidget* CreateNempriPageSample(int sheet);
// The front page of a care form of the notice of 2025 with its event marks.
QWidget* CreateNempri2025PageSample();
// The notice's benefit dialog.
QWidget* CreateNempriDruhDialogSample();

// The premium report of 2025 for March 2025 with 45 employees: its main page
// with the computed rows and an unlocked row 16, or its employee page.
QWidget* CreatePvpoj2025PageSample(bool employees);

// A pension-insurance record of 2010 with five rows of periods, and a
// confirmation of study and a filled notice of a start of employment, as the
// editor shows them.
QWidget* CreateReldpPageSample();
QWidget* CreatePosPageSample();
QWidget* CreateOnzPageSample();
// The certificate notice of 2009, without certificates or showing both.
QWidget* CreateUsrCertPageSample(bool certificates);
