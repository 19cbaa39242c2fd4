#pragma once

#include "filing/cssz/TCsszKind.h"
#include "filing/kinds/TKindRow.h"

#include <span>

// A premium report kind: the social-security kind over its row, with the
// answer's results of 2009 and the receipt's times in GMT.
class TPvpojKind : public TCsszKind
{
    PURE_CLASS(TPvpojKind, TCsszKind)
public:
    explicit TPvpojKind(const TKindRow& row) : TCsszKind(row) {}

    std::unique_ptr<TOutcomePage> CreateOutcomePage() override;
    std::unique_ptr<TReceiptPage> CreateReceiptPage() override;
};

// The rows of the premium report, newest first.
std::span<const TKindRow> PvpojKindRows();
// The row of the identifier; EPureError for none.
const TKindRow& PvpojKindRow(const QString& identifier);
PureRef<TKind> PvpojKind2025Instance();
PureRef<TKind> PvpojKind2016Instance();
PureRef<TKind> PvpojKind2015Instance();

// The rows, the page classes and the family's resources; once per process.
void RegisterPvpojKinds();
// The page classes and the family's resources alone, for a process whose kind
// list holds other kinds (the gallery).
void RegisterPvpojPages();
