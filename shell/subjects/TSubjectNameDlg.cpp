/*
 * Asks for a company name and returns only one that CheckSubjectName accepts. The static Execute
 * creates the dialog, puts the current name in the field and runs it. OK leads to Accept, which
 * sets mrOk only after the check has passed.
 */
#include "shell/subjects/TSubjectNameDlg.h"

#include "shell/subjects/SubjectNameCheck.h"
#include "ui/windows/TBaseForm.h"
#include "ui/windows/TValidityTest.h"
#include "ui_TSubjectNameDlg.h"

#include <QApplication>

TSubjectNameDlg::TSubjectNameDlg(QWidget* parent)
    : TPerfectForm(parent), FUi(std::make_unique<Ui::TSubjectNameDlg>())
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    QPalette grey = FUi->lblNote->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    FUi->lblNote->setPalette(grey);
    setFixedSize(size());
    connect(FUi->btnOK, &QPushButton::clicked, this, &TSubjectNameDlg::Accept);
    connect(FUi->btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

TSubjectNameDlg::~TSubjectNameDlg() = default;

bool TSubjectNameDlg::Execute(const QString& caption, QString& name)
{
    TSubjectNameDlg dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.FUi->edtName->setText(name);
    // On Cancel the caller's string keeps its old value.
    if (dialog.ShowModal() != mrOk)
        return false;
    name = dialog.Name();
    return true;
}

QString TSubjectNameDlg::Name() const
{
    return FUi->edtName->text().trimmed();
}

void TSubjectNameDlg::Accept()
{
    // The trimmed text goes back into the field, so the user sees exactly what is checked and
    // returned.
    FUi->edtName->setText(Name());
    try {
        // A refusal is thrown with edtName attached, which lets ShowValidityError focus the field.
        TValidityTest::FailIfText(CheckSubjectName(Name()), FUi->edtName);
    } catch (const EValidityError& error) {
        ShowValidityError(error);
        return;
    }
    SetModalResult(mrOk);
}
