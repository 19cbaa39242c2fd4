#pragma once

#include "store/TSubjectList.h"
#include "ui/windows/TPerfectForm.h"

#include <memory>

namespace Ui {
class TSubjectsJoinDlg;
}

// "Sloučení firem": which companies are merged, and the new company's name.
// OK keeps the dialog open while fewer than two are checked or the name is
// refused.
class TSubjectsJoinDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TSubjectsJoinDlg(PureRef<YImmutableSubjectList> subjects, QWidget* parent = nullptr);
    ~TSubjectsJoinDlg() override;

    // The checked companies in list order.
    PureRef<YImmutableSubjectList> CheckedSubjects() const;
    QString NewName() const;
    void Accept();

private:
    std::unique_ptr<Ui::TSubjectsJoinDlg> FUi;
    PureRef<YImmutableSubjectList> FSubjects;
};
