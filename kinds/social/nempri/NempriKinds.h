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
    // The period's namespace; empty when it is unknown.
    QString KnownNamespace() const;

    // TKind
    TKindRecognition Recognise(const TXmlDocument& document) override;
    // TKindFactory
    std::unique_ptr<TOutcomePage> CreateOutcomePage() override;
    std::unique_ptr<TReceiptPage> CreateReceiptPage() override;
    std::unique_ptr<TSummaryPage> CreateSummaryPage() override;

private:
    const TNempriPeriod* FPeriod;
};

// The employer's notice of an employee's claim for a benefit from 2025: the
// attachment's kind with the notice's own action set and, in the list of
// forms, the employee's birth number beside the employer.
class TNempriKind2025 : public TNempriKind2017
{
    PURE_CLASS(TNempriKind2025, TNempriKind2017)
public:
    explicit TNempriKind2025(const TKindRow& row) : TNempriKind2017(row) {}

    std::unique_ptr<TSummaryPage> CreateSummaryPage() override;
};

// The rows of the family, newest first.
std::span<const TKindRow> NempriKindRows();
// Raises EPureError for an identifier of no row.
const TKindRow& NempriKindRow(const QString& identifier);
// The family's kind of the row: the notice's for 2025, else the attachment's.
PureRef<TNempriKind2017> CreateNempriKind(const TKindRow& row);
PureRef<TKind> NempriKind2017Instance();
PureRef<TKind> NempriKind2018Instance();
PureRef<TKind> NempriKind2020Instance();
PureRef<TKind> NempriKind2025Instance();

// The rows, the page classes and the family's resources; once per process.
void RegisterNempriKinds();
// The page classes and the family's resources alone, for a process whose kind
// list holds other kinds (the gallery).
void RegisterNempriPages();
