#pragma once

#include "filing/document/TDocument.h"
#include "filing/document/TDocumentReportList.h"

#include <QWidget>
#include <functional>

class QTreeView;
class TReportModel;

// The reports of the last check of a document, one row each. A report whose
// place is gone is struck out; after a change of the document such reports
// are dropped while the list is short, and the focused report stays focused.
class TVerifyFrame : public QWidget
{
    Q_OBJECT
public:
    // Longer lists keep their unreachable reports until the next check: one
    // change must not look up every report's place.
    static constexpr int DropUnreachableLimit = 300;

    explicit TVerifyFrame(QWidget* parent = nullptr);
    ~TVerifyFrame() override;

    void Attach(TDocument* document);
    void Detach();
    // Checks the document, the page of the location first; answers the
    // highest severity found.
    TReportKind Check(YLocation* location, YProgress* progress);
    TDocumentReportList& Reports() { return FReports; }
    // The location of the focused report; empty when none is focused or its
    // place is gone.
    YLocation* Location() const { return FLocation.get(); }
    // Focuses the first report and hands the keyboard to the page.
    void FocusFirst();
    QTreeView& Tree() const { return *FTree; }
    // The focused report's row; -1 when none.
    int FocusedRow() const;

    std::function<void(TVerifyFrame* sender)> OnBeforeVerify;
    std::function<void(TVerifyFrame* sender)> OnLocationChange;
    std::function<void(TVerifyFrame* sender, bool focusFirst)> OnGoToPage;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DocumentChanged(TDocument* document);
    void FocusChanged(int row);
    void Refresh();

    TDocumentReportList FReports;
    TReportModel* FModel;
    QTreeView* FTree;
    TDocument* FDocument = nullptr;
    PureRef<YLocation> FLocation;
    int FUpdateCount = 0;
};
