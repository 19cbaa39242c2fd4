#pragma once

#include "store/FilingServices.h"
#include "ui/windows/TPerfectForm.h"

#include <memory>
#include <vector>

namespace Ui {
class TSpecifyKindDlg;
}

// "Upřesnění druhu dokumentu": asks which of several kinds whose structure
// fits an opened document it is. One row per candidate, a radio each;
// focusing a row checks it. The dialog can only be left by accepting a
// checked row (OK, or a double-click on a checked row).
class TSpecifyKindDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TSpecifyKindDlg(std::vector<PureRef<YKind>> candidates, QWidget* parent = nullptr);
    ~TSpecifyKindDlg() override;

    // The kind of the first checked row; nil while none is checked.
    PureRef<YKind> CheckedKind() const;
    // Ends with OK when a row is checked; otherwise warns and stays open.
    void Accept();

private:
    void CheckOnly(int row);

    std::unique_ptr<Ui::TSpecifyKindDlg> FUi;
    std::vector<PureRef<YKind>> FCandidates;
};

// Shows the dialog modally and answers the kind the user picked; nil when the
// dialog was closed without accepting.
PureRef<YKind> ExecuteSpecifyKindDlg(const std::vector<PureRef<YKind>>& candidates);
