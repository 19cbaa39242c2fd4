/*
 * Shows groups of kinds as a two-level tree and gives back the kind chosen. The constructor turns
 * each group into a heading with entries below it and gathers the kinds in the flat list FKinds.
 * Each entry carries its place in that list, which leads SelectedKind from the selected row back
 * to the kind. The OK button and the double-clicks end in Accept, the one place that sets mrOk.
 */
#include "shell/dialogs/TSelectKindDlg.h"

#include "ui/dialogs/TMessageDialog.h"
#include "ui/windows/TBaseForm.h"
#include "ui_TSelectKindDlg.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardItemModel>

namespace {

// The item data that holds the place of an entry's kind in FKinds.
constexpr int KindRole = Qt::UserRole + 1;

} // namespace

TSelectKindDlg::TSelectKindDlg(const std::vector<TNewFormGroup>& groups, QWidget* parent)
    : TPerfectForm(parent), FUi(std::make_unique<Ui::TSelectKindDlg>()), FModel(new QStandardItemModel(this))
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    setFixedSize(size());

    QFont headingFont = formFont;
    headingFont.setBold(true);
    for (const TNewFormGroup& group : groups) {
        auto* heading = new QStandardItem(group.Caption);
        heading->setFont(headingFont);
        // Leaving out ItemIsSelectable keeps headings out of the selection, so SelectedKind can
        // count on finding KindRole in whatever is selected.
        heading->setFlags(Qt::ItemIsEnabled);
        for (const PureRef<TKind>& kind : group.Kinds) {
            auto* entry = new QStandardItem(kind->GetFullTitle());
            entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            // Taken before the push, the size is the place the kind is about to get. The count
            // runs on across groups: after a first group of two kinds, the next group starts at 2.
            entry->setData(static_cast<int>(FKinds.size()), KindRole);
            FKinds.push_back(kind);
            heading->appendRow(entry);
        }
        FModel->appendRow(heading);
    }
    FUi->TreeView->setModel(FModel);
    FUi->TreeView->expandAll();

    connect(FUi->TreeView, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        // Both double-click handlers test for a kind themselves, so a double-click with nothing
        // chosen is ignored instead of bringing up the warning in Accept.
        if (!TSelectKindTree::IsHeading(index) && SelectedKind())
            Accept();
    });
    connect(FUi->TreeView, &TSelectKindTree::HeadingDoubleClicked, this, [this] {
        if (SelectedKind())
            Accept();
    });
    connect(FUi->btnOK, &QPushButton::clicked, this, &TSelectKindDlg::Accept);
    connect(FUi->btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    SetCancelButton(FUi->btnCancel);
    // The difference of the centres is the window's top left corner: an area of 1920 by 1040 at
    // the origin and a window of 400 by 300 give 760, 370.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TSelectKindDlg::~TSelectKindDlg() = default;

PureRef<TKind> TSelectKindDlg::SelectedKind() const
{
    const QModelIndexList selected = FUi->TreeView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return nullptr;
    return FKinds.at(selected.front().data(KindRole).toUInt());
}

void TSelectKindDlg::Accept()
{
    if (!SelectedKind()) {
        MessageDialog().Execute(QStringLiteral("Musíte vybrat druh formuláře."), TMessageDialogKind::Warning, mbOK);
        return;
    }
    SetModalResult(mrOk);
}

void TSelectKindDlg::showEvent(QShowEvent* event)
{
    TPerfectForm::showEvent(event);
    // Each showing starts with nothing chosen, the top of the list in view
    // and the keys in the tree.
    TSelectKindTree* tree = FUi->TreeView;
    tree->clearSelection();
    // The keys need a current row to start from. NoUpdate makes the first heading current without
    // selecting it, so SelectedKind stays null.
    tree->selectionModel()->setCurrentIndex(FModel->index(0, 0), QItemSelectionModel::NoUpdate);
    tree->scrollToTop();
    tree->setFocus();
}

PureRef<YKind> ExecuteSelectKindDlg()
{
    TSelectKindDlg dialog(NewFormGroups(GetKindList().get()), QApplication::activeWindow());
    if (dialog.ShowModal() != mrOk)
        return nullptr;
    return dialog.SelectedKind();
}
