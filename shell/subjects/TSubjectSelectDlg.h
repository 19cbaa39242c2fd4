#pragma once

#include "store/TSubjectList.h"
#include "ui/windows/TPerfectForm.h"

#include <memory>

namespace Ui {
class TSubjectSelectDlg;
}

// "Výběr firmy": under which company a filing is filed. One row per company
// with a radio; focusing a row checks it; OK needs a checked row.
class TSubjectSelectDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TSubjectSelectDlg(PureRef<YImmutableSubjectList> subjects, QWidget* parent = nullptr);
    ~TSubjectSelectDlg() override;

    // Nil while no row is checked.
    PureRef<YImmutableSubject> CheckedSubject() const;
    // Ends with OK when a row is checked; otherwise warns and stays open.
    void Accept();

private:
    void CheckOnly(int row);

    std::unique_ptr<Ui::TSubjectSelectDlg> FUi;
    PureRef<YImmutableSubjectList> FSubjects;
};
