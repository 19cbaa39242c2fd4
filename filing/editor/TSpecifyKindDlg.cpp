/*
 * Lists candidate kinds as radio rows and answers the checked one. Rows are added in the order of
 * FCandidates and CheckedKind uses the row number as index, so the list must not be sorted or
 * filtered. CheckOnly follows the current row and leaves at most one row checked, and Accept
 * depends on that check.
 */
#include "filing/editor/TSpecifyKindDlg.h"

#include "filing/kinds/TKind.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/listing/TRadioItemDelegate.h"
#include "ui/windows/TBaseForm.h"
#include "ui_TSpecifyKindDlg.h"

#include <QApplication>
#include <QScreen>

namespace {

const QString NothingCheckedText = QStringLiteral(
    "<b>Není vybrán druh dokumentu</b><br>Musíte označit druh dokumentu který chcete načíst.");

} // namespace

TSpecifyKindDlg::TSpecifyKindDlg(std::vector<PureRef<YKind>> candidates, QWidget* parent)
    : TPerfectForm(parent), FUi(std::make_unique<Ui::TSpecifyKindDlg>()), FCandidates(std::move(candidates))
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    QFont captionFont = FUi->lblCaption->font();
    captionFont.setBold(true);
    FUi->lblCaption->setFont(captionFont);
    setFixedSize(size());
    SetBorderCloseEnabled(false);

    FUi->vtKinds->setItemDelegate(new TRadioItemDelegate(FUi->vtKinds));
    for (const PureRef<YKind>& kind : FCandidates) {
        auto* row = new QListWidgetItem(kind->AsObject<TKind>()->GetFullTitle(), FUi->vtKinds);
        // Leaving out Qt::ItemIsUserCheckable keeps Qt's stock handling from toggling a row, so
        // the checks are left to CheckOnly.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        row->setCheckState(Qt::Unchecked);
    }
    connect(FUi->vtKinds, &QListWidget::currentRowChanged, this, &TSpecifyKindDlg::CheckOnly);
    connect(FUi->vtKinds, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* row) {
        if (row->checkState() == Qt::Checked)
            Accept();
    });
    connect(FUi->btnOK, &QPushButton::clicked, this, &TSpecifyKindDlg::Accept);
    // Nothing is checked until the user moves to a row.
    FUi->btnOK->setFocus();
    // Centres the form by its own middle: a 400 by 300 form has its centre at (199, 149), and in a
    // 1920 by 1080 area centred at (959, 539) it is moved to (760, 390).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TSpecifyKindDlg::~TSpecifyKindDlg() = default;

PureRef<YKind> TSpecifyKindDlg::CheckedKind() const
{
    for (int row = 0; row < FUi->vtKinds->count(); ++row)
        if (FUi->vtKinds->item(row)->checkState() == Qt::Checked)
            return FCandidates[static_cast<std::size_t>(row)];
    return nullptr;
}

void TSpecifyKindDlg::Accept()
{
    if (!CheckedKind()) {
        MessageDialog().Execute(NothingCheckedText, TMessageDialogKind::Warning, mbOK);
        return;
    }
    SetModalResult(mrOk);
}

void TSpecifyKindDlg::CheckOnly(int checked)
{
    // Qt reports row -1 when there is no current row; it matches no row, so all are unchecked.
    for (int row = 0; row < FUi->vtKinds->count(); ++row)
        FUi->vtKinds->item(row)->setCheckState(row == checked ? Qt::Checked : Qt::Unchecked);
}

PureRef<YKind> ExecuteSpecifyKindDlg(const std::vector<PureRef<YKind>>& candidates)
{
    TSpecifyKindDlg dialog(candidates, QApplication::activeWindow());
    // The kind is fetched while the dialog still exists; the returned reference does not depend on
    // it.
    return dialog.ShowModal() == mrOk ? dialog.CheckedKind() : nullptr;
}
