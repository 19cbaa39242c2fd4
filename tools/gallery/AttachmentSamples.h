#pragma once

class QWidget;

// The pages of a tax filing's attachments over a sample VAT return: the file
// attachments with three files, and the text attachment.
QWidget* CreateFileAttachmentsSample();
QWidget* CreateTextAttachmentSample();
