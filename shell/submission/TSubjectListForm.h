#pragma once

#include "shell/submission/TDropDownForm.h"
#include "store/TSubjectList.h"

#include <functional>

class QStandardItemModel;
class TArtVirtualStringTree;

// How many rows the company list shows: half of the rows that fit below
// its anchor, at least 5 where they fit, never more than there are
// companies.
int SubjectListVisibleRows(int roomRows, int companyCount);

// The drop-down list of companies; the row under the mouse pointer is the
// selected one, and a click or Enter chooses it.
class TSubjectListForm : public TDropDownForm
{
    Q_OBJECT
    PURE_CLASS(TSubjectListForm, TDropDownForm)
public:
    static constexpr int RowHeight = 23;
    static constexpr int BorderWidth = 1;

    explicit TSubjectListForm(QObject* owner);

    const PureRef<YImmutableSubjectList>& GetSubjects() const { return FSubjects; }
    void SetSubjects(PureRef<YImmutableSubjectList> subjects);
    // Nil when no row is focused.
    PureRef<YImmutableSubject> GetSelected() const { return FSelected; }
    void SetSelected(PureRef<YImmutableSubject> subject);

    TArtVirtualStringTree* GetList() const { return FList; }

    std::function<void(QObject* sender)> OnSelect;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void ListFocusChanged(const QModelIndex& current);
    void Choose();

    TArtVirtualStringTree* FList;
    QStandardItemModel* FModel;
    PureRef<YImmutableSubjectList> FSubjects;
    PureRef<YImmutableSubject> FSelected;
};
