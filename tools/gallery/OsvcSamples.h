#pragma once

class QWidget;

// The self-employed overview as the editor shows it, filled, scrolled to the
// paper page ("Page1", "Page2") of the year's page.
QWidget* CreateOsvcPageSample(int year, const char* paperPage);
// The attachments dialog of an overview with three attached files.
QWidget* CreateOsvcAttachmentsSample();
