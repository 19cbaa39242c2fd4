/*
 * Builds the header page on a TTaxHeaderRules made from the 2005 field table; fields are reached
 * by name through it, and it checks the period at verification.
 */
#include "kinds/tax/vies/TViesHeaderBlank2005.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/TBlankBox.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "kinds/tax/common/TTaxHeaderRules.h"
#include "kinds/tax/vies/ViesHeaderTable.h"

TViesHeaderBlank2005::TViesHeaderBlank2005()
{
    // Must come first, since the dictionary and the validator are set on fields looked up through
    // FRules.
    FRules = std::make_unique<TTaxHeaderRules>(Box(), ViesHeaderTable2005());
    SetDictionary(MfdsDictionary());
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtPsc")).SetValidator(new TCzechPostCodeValidator(&Box()));
}

// Defined here because the header only declares TTaxHeaderRules, and unique_ptr needs the full
// type to delete it.
TViesHeaderBlank2005::~TViesHeaderBlank2005() = default;

void TViesHeaderBlank2005::SetDictionary(const TXmlDictionary& dictionary)
{
    FRules->Field<TBlankDictionaryCombo>(QStringLiteral("cbxCUfo")).SetDictionary(&dictionary);
}

void TViesHeaderBlank2005::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("PageBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     FRules->ApplyFillingModes();
                     FRules->CheckPeriod(reports);
                 }));
}
