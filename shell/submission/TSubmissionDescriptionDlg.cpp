/*
 * Edits one line of text in a small modal dialog. The buttons just set the modal result; Execute
 * puts the note into the edit, waits for ShowModal and takes the text back on mrOk.
 */
#include "shell/submission/TSubmissionDescriptionDlg.h"

#include "ui/theme/TAppVisage.h"
#include "ui/windows/TBaseForm.h"
#include "ui_TSubmissionDescriptionDlg.h"

#include <QApplication>

TSubmissionDescriptionDlg::TSubmissionDescriptionDlg(QWidget* parent)
    : TPerfectForm(parent)
    , FUi(std::make_unique<Ui::TSubmissionDescriptionDlg>())
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    QFont noteFont = FUi->lblNote->font();
    noteFont.setFamily(QStringLiteral("Segoe UI"));
    TAppVisage::SetFontHeight(noteFont, -10);
    ApplyVisageFont(noteFont);
    FUi->lblNote->setFont(noteFont);
    QPalette grey = FUi->lblNote->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    FUi->lblNote->setPalette(grey);
    // Comes after setupUi, which sets the designed size that is fixed here.
    setFixedSize(size());
    connect(FUi->btnOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(FUi->btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

TSubmissionDescriptionDlg::~TSubmissionDescriptionDlg() = default;

bool TSubmissionDescriptionDlg::Execute(const QString& caption, QString& note)
{
    TSubmissionDescriptionDlg dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.FUi->edtDescription->setText(note);
    if (dialog.ShowModal() != mrOk)
        return false;
    // The dialog is a local object, so its edit can still be read after it has closed. Text such
    // as "  call back " comes out as "call back".
    note = dialog.FUi->edtDescription->text().trimmed();
    return true;
}

QLineEdit* TSubmissionDescriptionDlg::GetDescriptionEdit() const
{
    return FUi->edtDescription;
}
