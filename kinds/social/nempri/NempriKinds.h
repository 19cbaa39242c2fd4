#pragma once

#include "filing/cssz/TCsszKind.h"
#include "filing/kinds/TKindRow.h"
#include "foundation/object/TServiceSlot.h"

#include <functional>
#include <span>

struct TNempriPeriod;

// The namespace of a row of the namespace table. Unset, the carried table
// answers, raising a displayable error for a row without a value
// (RequiredFormNamespace); a suite sets a fixture while the table has none.
using TNempriNamespaceLookup = std::function<QString(const QString& name)>;
inline TServiceSlot<TNempriNamespaceLookup> NempriNamespaceService("No namespace lookup is set.");

// A kind of the attachment to a claim for a sickness-insurance benefit: the
// social-security kind over its row, recognised by the root "NEMPRI", its
// namespace and its version; the answer's results of 2009, the receipt's
// times in GMT and the list of forms as its summary.
class TNempriKind2017 : public TCsszKind
{
    PURE_CLASS(TNempriKind2017, TCsszKind)
public:
    explicit TNempriKind2017(const TKindRow& row);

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
};

// The rows of the attachment, newest first.
std::span<const TKindRow> NempriKindRows();
PureRef<TKind> NempriKind2017Instance();

// The rows, the page classes and the family's resources; once per process.
void RegisterNempriKinds();
// The page classes and the family's resources alone, for a process whose kind
// list holds other kinds (the gallery).
void RegisterNempriPages();
