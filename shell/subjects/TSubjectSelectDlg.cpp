/*
 * Lets the user choose one company from a list whose check marks behave like radio buttons. Rows
 * are added in the order of FSubjects, so a row number is also the index of its company. Moving to
 * a row runs CheckOnly, and OK or a double click runs Accept, which looks for the checked row
 * through CheckedSubject.
 */
#include "shell/subjects/TSubjectSelectDlg.h"

#include "ui/dialogs/TMessageDialog.h"
#include "ui/listing/TRadioItemDelegate.h"
#include "ui/windows/TBaseForm.h"
#include "ui_TSubjectSelectDlg.h"

#include <QGuiApplication>
#include <QScreen>

TSubjectSelectDlg::TSubjectSelectDlg(PureRef<YImmutableSubjectList> subjects, QWidget* parent)
    : TPerfectForm(parent), FUi(std::make_unique<Ui::TSubjectSelectDlg>()), FSubjects(std::move(subjects))
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    QFont captionFont = FUi->lblCaption->font();
    captionFont.setBold(true);
    FUi->lblCaption->setFont(captionFont);
    setFixedSize(size());

    FUi->Listing->setItemDelegate(new TRadioItemDelegate(FUi->Listing));
    for (int i = 0; i < FSubjects->GetCount(); ++i) {
        auto* row = new QListWidgetItem(FSubjects->GetItem(i)->GetName(), FUi->Listing);
        // Leaving out ItemIsUserCheckable keeps Qt's own click handling from toggling a mark,
        // which could leave two rows checked.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        row->setCheckState(Qt::Unchecked);
    }
    // Connected after the rows are added, so nothing the list emits while being filled can check
    // one.
    connect(FUi->Listing, &QListWidget::currentRowChanged, this, &TSubjectSelectDlg::CheckOnly);
    connect(FUi->Listing, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* row) {
        if (row->checkState() == Qt::Checked)
            Accept();
    });
    connect(FUi->btnOK, &QPushButton::clicked, this, &TSubjectSelectDlg::Accept);
    connect(FUi->btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // Nothing is checked until the user moves to a row.
    FUi->btnOK->setFocus();
    // Centres the window in the primary screen's area free of taskbars. A window of 400 by 300
    // gets its corner about 200 left of and 150 above that centre.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TSubjectSelectDlg::~TSubjectSelectDlg() = default;

PureRef<YImmutableSubject> TSubjectSelectDlg::CheckedSubject() const
{
    for (int row = 0; row < FUi->Listing->count(); ++row)
        if (FUi->Listing->item(row)->checkState() == Qt::Checked)
            return FSubjects->GetItem(row);
    return nullptr;
}

void TSubjectSelectDlg::Accept()
{
    if (!CheckedSubject()) {
        MessageDialog().Execute(
            QStringLiteral("<b>Není vybrána firma</b><br>Musíte označit firmu pod kterou bude formulář zařazen."),
            TMessageDialogKind::Warning, mbOK);
        return;
    }
    SetModalResult(mrOk);
}

void TSubjectSelectDlg::CheckOnly(int checked)
{
    // Row -1, which Qt sends when no row is current, matches nothing and so clears all the marks.
    for (int row = 0; row < FUi->Listing->count(); ++row)
        FUi->Listing->item(row)->setCheckState(row == checked ? Qt::Checked : Qt::Unchecked);
}
