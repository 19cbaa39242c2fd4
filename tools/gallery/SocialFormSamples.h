#pragma once

class QString;
class QWidget;

// The employer premium report's sheet as the editor shows it, filled: 2016 a
// regular report for March 2017, 2015 a corrective report for November 2015
// with its note.
QWidget* CreatePvpojPageSample(int year);
// A report of a period from 2009 to 2014 ("CSSZ_PVPOJ_2013").
QWidget* CreatePvpojOlderPageSample(const QString& kindId);

// The attachment to a benefit claim as the editor shows it, filled: sheet 0
// Page1 with its twelve months, 1 Page2, 2 the attachments page with three
// files, of the period ("2017", "2016", "2015", "2010"); "2018" claims the
// long-term care allowance on the sheets from June 2017.
QWidget* CreateNempriPageSample(int sheet, const QString& period);
// A form of the attachment of 2020 on its sheet (0 to 2).
QWidget* CreateNempri2020PageSample(int sheet);
// The front page of a care form of the notice of 2025 with its event marks.
QWidget* CreateNempri2025PageSample();
// "Strana 2" of a filled form of the notice of 2025 of the benefit ("NEM",
// "VPM", "PPM" with ten children, "OPP").
QWidget* CreateNempri2025SecondPageSample(const QString& druh);
// A care form of the notice of 2025 at the start of the event, closed
// school: its "Strana 2" (page 1) or "Strana 3" (page 2).
QWidget* CreateNempri2025CareSample(int page);
// "Přílohy" of a form of 2025 with three files.
QWidget* CreateNempri2025AttachmentsSample();
// The notice's benefit dialog.
QWidget* CreateNempriDruhDialogSample();

// The premium report of 2025 for March 2025 with 45 employees: its main page
// with the computed rows and an unlocked row 16, or its employee page.
QWidget* CreatePvpoj2025PageSample(bool employees);
QWidget* CreatePvpoj2023PageSample(bool employees);

// A pension-insurance record of 2010 with five rows of periods, and a
// confirmation of study and a filled notice of a start of employment, as the
// editor shows them.
QWidget* CreateReldpPageSample();
// The record of 2004 to 2008 with both row lists; the registration of 2004 to 2008.
QWidget* CreateReldp2005PageSample();
QWidget* CreatePrihlPageSample();
QWidget* CreatePosPageSample();
QWidget* CreateOnzPageSample();
// The notice of 7.2024 with the sheet ("Page1", "Page2", "PageAttachments") in view.
QWidget* CreateOnz2024PageSample(const char* sheet);
QWidget* CreateOnz2022PageSample();
// The certificate notice of 2009, without certificates or showing both.
QWidget* CreateUsrCertPageSample(bool certificates);
// The certificate notice of 2015 with both certificates.
QWidget* CreateUsrCert2015PageSample();
