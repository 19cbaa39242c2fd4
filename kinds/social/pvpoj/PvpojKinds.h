#pragma once

#include "filing/cssz/TCsszKind.h"
#include "filing/kinds/TKindRow.h"

#include <span>

struct TPvpojPeriod;

// A premium report kind: the social-security kind over its row, with the
// answer's results of 2009 and the receipt's times in GMT. The periods that
// share a version are told apart by the report's year.
class TPvpojKind : public TCsszKind
{
    PURE_CLASS(TPvpojKind, TCsszKind)
public:
    explicit TPvpojKind(const TKindRow& row);

    std::unique_ptr<TOutcomePage> CreateOutcomePage() override;
    std::unique_ptr<TReceiptPage> CreateReceiptPage() override;

protected:
    TKindRecognition Recognise(const TXmlDocument& document) override;

private:
    const TPvpojPeriod* FPeriod;
};

// The rows of the premium report, newest first.
std::span<const TKindRow> PvpojKindRows();
// The row of the identifier; EPureError for none.
const TKindRow& PvpojKindRow(const QString& identifier);
PureRef<TKind> PvpojKind2025Instance();
PureRef<TKind> PvpojKind2023Instance();
PureRef<TKind> PvpojKind2021Instance();
PureRef<TKind> PvpojKind2019BInstance();
PureRef<TKind> PvpojKind2020Instance();
PureRef<TKind> PvpojKind2019Instance();
PureRef<TKind> PvpojKind2016Instance();
PureRef<TKind> PvpojKind2015Instance();
PureRef<TKind> PvpojKind2013Instance();
PureRef<TKind> PvpojKind2012Instance();
PureRef<TKind> PvpojKind2012LInstance();
PureRef<TKind> PvpojKind2011Instance();
PureRef<TKind> PvpojKind2010Instance();
PureRef<TKind> PvpojKind2009Instance();

// The rows, the page classes and the family's resources; once per process.
void RegisterPvpojKinds();
// The page classes and the family's resources alone, for a process whose kind
// list holds other kinds (the gallery).
void RegisterPvpojPages();
