#pragma once

#include "filing/cssz/TCsszKind.h"
#include "filing/kinds/TKindRow.h"

#include <functional>
#include <span>

struct TNempriPeriod;

// Answers the namespace of a row of the carried namespace table, raising a
// displayable error when the table holds none (RequiredFormNamespace).
using TNempriNamespaceLookup = std::function<QString(const QString& name)>;

// A kind of the attachment to a claim for a sickness-insurance benefit: the
// social-security kind over its row, recognised by the root "NEMPRI", its
// namespace and its version; the answer's results of 2009, the receipt's
// times in GMT and the list of forms as its summary.
class TNempriKind2017 : public TCsszKind
{
    PURE_CLASS(TNempriKind2017, TCsszKind)
public:
    // The lookup is the carried table's unless a suite gives its own.
    explicit TNempriKind2017(const TKindRow& row, TNempriNamespaceLookup lookup = {});

    const TNempriPeriod& Period() const { return *FPeriod; }
    // The period's namespace; raises a displayable error when it is unknown.
    QString FormNamespace() const;

    // TKind
    TKindRecognition Recognise(const TXmlDocument& document) override;
    // TKindFactory
    std::unique_ptr<TOutcomePage> CreateOutcomePage() override;
    std::unique_ptr<TReceiptPage> CreateReceiptPage() override;
    std::unique_ptr<TSummaryPage> CreateSummaryPage() override;

private:
    const TNempriPeriod* FPeriod;
    TNempriNamespaceLookup FLookup;
};

// The rows of the attachment, newest first.
std::span<const TKindRow> NempriKindRows();
PureRef<TKind> NempriKind2017Instance();

// The rows, the page classes and the family's resources; once per process.
void RegisterNempriKinds();
// The page classes and the family's resources alone, for a process whose kind
// list holds other kinds (the gallery).
void RegisterNempriPages();
