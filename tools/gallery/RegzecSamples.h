#pragma once

class QWidget;

// The registration of employees from 2026: its pages ("Page1" to "Page3",
// "PageAttachments") over a filled form, the receipt of an answer that
// assigned identifiers, and the pre-registration's page.
QWidget* CreateRegzecPageSample(const char* sheet);
QWidget* CreateRegzecReceiptSample();
QWidget* CreatePrezecPageSample();
// The registration's kind in the gallery's kind list, for its receipt; before
// the list is first read.
void RegisterRegzecSampleKind();
