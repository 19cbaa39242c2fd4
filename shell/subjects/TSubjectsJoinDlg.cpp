/*
 * Collects the companies to merge and the name of the resulting one; the merge itself is left to
 * the caller. Rows follow the order of FSubjects, so a row number finds its company.
 * CheckedSubjects and NewName read the controls at the moment of the call, so they serve both the
 * checks in Accept and a caller after the dialog has closed, as long as the dialog object exists.
 */
#include "shell/subjects/TSubjectsJoinDlg.h"

#include "shell/subjects/SubjectNameCheck.h"
#include "ui/windows/TBaseForm.h"
#include "ui/windows/TValidityTest.h"
#include "ui_TSubjectsJoinDlg.h"

TSubjectsJoinDlg::TSubjectsJoinDlg(PureRef<YImmutableSubjectList> subjects, QWidget* parent)
    : TPerfectForm(parent), FUi(std::make_unique<Ui::TSubjectsJoinDlg>()), FSubjects(std::move(subjects))
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    QFont italic = FUi->lblDescription->font();
    italic.setItalic(true);
    FUi->lblDescription->setFont(italic);
    QPalette grey = FUi->lblDescription->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    FUi->lblDescription->setPalette(grey);
    for (int i = 0; i < FSubjects->GetCount(); ++i) {
        auto* row = new QListWidgetItem(FSubjects->GetItem(i)->GetName(), FUi->vtOfferedSubjects);
        // ItemIsUserCheckable lets each box be toggled by itself, so several companies can be
        // checked at once.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
    connect(FUi->btnOK, &QPushButton::clicked, this, &TSubjectsJoinDlg::Accept);
    connect(FUi->btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

TSubjectsJoinDlg::~TSubjectsJoinDlg() = default;

PureRef<YImmutableSubjectList> TSubjectsJoinDlg::CheckedSubjects() const
{
    // Each call builds a new list, so a result already handed out does not follow later changes of
    // the boxes.
    const PureRef<TSubjectList> checked = PureNew<TSubjectList>();
    for (int row = 0; row < FUi->vtOfferedSubjects->count(); ++row)
        if (FUi->vtOfferedSubjects->item(row)->checkState() == Qt::Checked)
            checked->Add(FSubjects->GetItem(row).get());
    return checked->ToImmutable();
}

QString TSubjectsJoinDlg::NewName() const
{
    return FUi->edtNewSubjectName->text().trimmed();
}

void TSubjectsJoinDlg::Accept()
{
    FUi->edtNewSubjectName->setText(NewName());
    const int checked = CheckedSubjects()->GetCount();
    // Shared by both messages about the count; only the sentence before the bar differs between
    // none and one checked.
    const QString needTwo = QStringLiteral("|<note>Musíte označit dvě nebo více firem které chcete sloučit.</note>");
    try {
        // The first failing check throws and skips the rest. With one company checked and no name
        // typed, only the count is reported and the focus goes to the list.
        TValidityTest::FailIf(checked == 0, QStringLiteral("Nejsou označeny žádné firmy.") + needTwo,
                              FUi->vtOfferedSubjects);
        TValidityTest::FailIf(checked == 1, QStringLiteral("Máte označenu jen jednu firmu.") + needTwo,
                              FUi->vtOfferedSubjects);
        // Tested ahead of CheckSubjectName, so that an empty field gets a message about the merged
        // company rather than a general one.
        TValidityTest::FailIf(NewName().isEmpty(),
                              QStringLiteral("Název nové firmy není vyplněn.|<note>Musíte vyplnit název firmy která "
                                             "vznikne sloučením označených firem.</note>"),
                              FUi->edtNewSubjectName);
        TValidityTest::FailIfText(CheckSubjectName(NewName()), FUi->edtNewSubjectName);
    } catch (const EValidityError& error) {
        ShowValidityError(error);
        return;
    }
    SetModalResult(mrOk);
}
