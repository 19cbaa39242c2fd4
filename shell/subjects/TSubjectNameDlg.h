#pragma once

#include "ui/windows/TPerfectForm.h"

#include <memory>

namespace Ui {
class TSubjectNameDlg;
}

// The name of a new or renamed company. OK keeps the dialog open while the
// trimmed name is refused.
class TSubjectNameDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TSubjectNameDlg(QWidget* parent = nullptr);
    ~TSubjectNameDlg() override;

    // True when confirmed; name then holds the trimmed name.
    static bool Execute(const QString& caption, QString& name);

    QString Name() const;
    void Accept();

private:
    std::unique_ptr<Ui::TSubjectNameDlg> FUi;
};
