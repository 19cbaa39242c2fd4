#pragma once

#include "shell/listing/SubmissionNames.h"

#include <QFrame>

class QLabel;
class THtmlLabel;

// What covers an empty listing: its title and text, and a smile once the
// work in progress has been finished.
class TDumpEmptyPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TDumpEmptyPanel(QWidget* parent);

    void ShowInfo(YDumpEmptyInfo* info);

    QLabel* GetPicture() const { return FPicture; }
    THtmlLabel* GetLabel() const { return FLabel; }

    // The program's smile, drawn for the panel.
    static QPixmap SmilePicture();

private:
    void ArrangeContent();

    QLabel* FPicture;
    THtmlLabel* FLabel;
};
