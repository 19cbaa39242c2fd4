/*
 * Lets one page serve two kinds by asking the shown return's kind at each load and office event
 * instead of keeping a flag, so the page can change from one kind to the other.
 */
#include "kinds/tax/dph/TDphBlank2011.h"

#include "formengine/edits/TBlankDictionaryCombo.h"
#include "kinds/tax/dph/DphHeaderTable.h"
#include "kinds/tax/dph/DphKinds.h"

namespace {

// The workplace and its label.
const QStringList& WorkplaceItems()
{
    static const QStringList items{QStringLiteral("cbxCPracufo"), QStringLiteral("lblCPracufo")};
    return items;
}

} // namespace

TDphBlank2011::TDphBlank2011() : TDphBlank2011(PureClassOf<TDphBlank2011>(), DphHeaderTable2011()) {}

TDphBlank2011::TDphBlank2011(const TPureObjectClass* pageClass, const TTaxHeaderTable& header)
    : TDphBlank2013(pageClass, header, TDphComputing::None)
{
}

bool TDphBlank2011::HasRegionalOffices() const
{
    // With no return shown KindId() is empty, so the answer is no.
    return KindId() == DphKind2011BInstance()->Id();
}

void TDphBlank2011::BeforeLoadData()
{
    const bool regional = HasRegionalOffices();
    // Set for both kinds at each load, or the group and the visible workplace of the return shown
    // before would remain.
    Rules()
        .Field<TBlankDictionaryCombo>(QStringLiteral("cbxCUfo"))
        .SetDictionaryGroup(regional ? QStringLiteral("ufo2013") : QStringLiteral("ufo2009"));
    for (const QString& name : WorkplaceItems())
        if (auto* item = FindItem<TBlankItem>(name))
            item->SetVisible(regional);
}

void TDphBlank2011::OfficeDataChange()
{
    if (HasRegionalOffices())
        TDphBlank2013::OfficeDataChange();
}

void TDphBlank2011::OfficeCompute()
{
    if (HasRegionalOffices())
        TDphBlank2013::OfficeCompute();
}
