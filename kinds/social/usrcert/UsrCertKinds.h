#pragma once

#include "filing/cssz/TCsszKind.h"
#include "filing/kinds/TKindRow.h"
#include "foundation/object/PureRef.h"

#include <span>

class TKind;

// The notice of a renewed signing certificate, of 2009 to 7.2020 (only
// opened, never filed anew) and since 2015. Its answers are those of 2009
// with times in GMT; one notice needs no list of forms.
class TUsrCertKind2009 : public TCsszKind
{
    PURE_CLASS(TUsrCertKind2009, TCsszKind)
public:
    explicit TUsrCertKind2009(const TKindRow& row) : TCsszKind(row) {}

    std::unique_ptr<TOutcomePage> CreateOutcomePage() override;
    std::unique_ptr<TReceiptPage> CreateReceiptPage() override;
};

// The rows of 2009 and 2015.
std::span<const TKindRow> UsrCertKindRows();
PureRef<TKind> UsrCertKind2015Instance();
PureRef<TKind> UsrCertKind2009Instance();
// The kind of the row, outside the kind list (the gallery makes its own).
PureRef<TKindFactory> MakeUsrCertKind(const TKindRow& row);

// The row, the page class and the family's resources; once per process.
void RegisterUsrCertKinds();
// The page class and the family's resources alone, for a process whose kind
// list holds other kinds (the gallery).
void RegisterUsrCertPages();
