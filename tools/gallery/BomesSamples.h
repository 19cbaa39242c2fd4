#pragma once

class QWidget;

// The bonus application's page of 2016 (year 2016) or 2015 as the editor
// shows it, filled with a return, transfers, a text attachment and (2016) the
// file attachments' page, scrolled to one of its paper pages ("Page1",
// "Page2", "PageGeneralAttachment", "PageFileAttachments").
QWidget* CreateBomesPageSample(int year, const char* paperPage);
