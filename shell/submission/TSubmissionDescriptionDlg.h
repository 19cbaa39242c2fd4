#pragma once

#include "ui/windows/TPerfectForm.h"

#include <memory>

namespace Ui {
class TSubmissionDescriptionDlg;
}

class QLineEdit;

// Asks for the private note of a submission, the note that is never sent.
class TSubmissionDescriptionDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TSubmissionDescriptionDlg(QWidget* parent = nullptr);
    ~TSubmissionDescriptionDlg() override;

    // True on OK, the note then trimmed (blanks alone give the empty note);
    // otherwise the note stays as it was.
    static bool Execute(const QString& caption, QString& note);

    QLineEdit* GetDescriptionEdit() const;

private:
    std::unique_ptr<Ui::TSubmissionDescriptionDlg> FUi;
};
