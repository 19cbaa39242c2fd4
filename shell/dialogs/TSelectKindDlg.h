#pragma once

#include "shell/dialogs/NewFormGroups.h"
#include "ui/windows/TPerfectForm.h"

#include <memory>

namespace Ui {
class TSelectKindDlg;
}
class QStandardItemModel;

// "Nový formulář": which kind a new filing is of, the free-form filing
// included. The groups are bold headings, always expanded; only a kind can
// be selected. It opens with nothing selected; OK (or a double-click on a
// kind) needs a selected kind, Storno always closes.
class TSelectKindDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TSelectKindDlg(const std::vector<TNewFormGroup>& groups, QWidget* parent = nullptr);
    ~TSelectKindDlg() override;

    // Nil while no kind is selected.
    PureRef<TKind> SelectedKind() const;
    // Ends with OK when a kind is selected; otherwise warns and stays open.
    void Accept();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TSelectKindDlg> FUi;
    QStandardItemModel* FModel;
    // The kinds of the entries, in the tree's order.
    std::vector<PureRef<TKind>> FKinds;
};

// Shows the dialog over the groups of the registered kinds and answers the
// kind chosen; nil when cancelled.
PureRef<YKind> ExecuteSelectKindDlg();
