/*
 * Gives the header page of 2021 the table, layout and checks of the returns of 2015 to 2020. One
 * class serves two kinds, so the year check asks the document for its kind. The page check adds a
 * test of the two bank accounts to the shared rules.
 */
#include "kinds/tax/silda/TSildaHeaderBlank2015.h"

#include "filing/document/TBlankReportList.h"
#include "filing/kinds/TKindFactory.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankSection.h"
#include "formengine/TBlankCustomEdit.h"
#include "kinds/tax/common/TTaxHeaderRules.h"
#include "kinds/tax/silda/SildaHeaderTable.h"
#include "kinds/tax/silda/SildaKinds.h"
#include "kinds/tax/silda/TSildaDocument2022.h"

TSildaHeaderBlank2015::TSildaHeaderBlank2015()
    : TSildaHeaderBlank2021(SildaHeaderTable2015(), QStringLiteral("TSildaHeaderBlank2015"))
{
}

void TSildaHeaderBlank2015::PageAfterVerifyData(TBlankReportList& reports)
{
    // The inherited check is not called, since it also tests the data box, which this page does
    // not have.
    Rules().CheckDicVariant(reports);
    Rules().CheckSigningCode(reports);
    CheckAccount(QStringLiteral("secUcet"), reports);
    CheckAccount(QStringLiteral("secUcet2"), reports);
}

QString TSildaHeaderBlank2015::YearWarning(int year) const
{
    const TSildaDocument2022* document = GetDocument();
    // With no document at hand the range of 2016 to 2020 applies.
    if (document && document->Kind()->Id() == Silda2015) {
        if (year == 2015)
            return {};
        return QStringLiteral("Tento formulář lze použít pouze pro rok 2015 (pro jiné období zvolte odpovídající "
                              "formulář).");
    }
    if (year >= 2016 && year <= 2020)
        return {};
    return QStringLiteral("Tento formulář lze použít pouze pro období od roku 2016 do 2020 (pro jiné období zvolte "
                          "odpovídající formulář).");
}

void TSildaHeaderBlank2015::CheckAccount(const QString& section, TBlankReportList& reports)
{
    TBlankCustomEdit* filled = nullptr;
    TBlankCustomEdit* empty = nullptr;
    // Searches the whole box and keeps the fields of the named section. Filled and empty each
    // remember the last such field, so one warning names one pair however many fields are empty.
    for (TBlankCustomEdit* field : Box().findChildren<TBlankCustomEdit*>()) {
        if (!field->Section() || field->Section()->objectName() != section)
            continue;
        if (field->IsEmpty()) {
            empty = field;
        } else if (!field->IsFilledAndValid()) {
            // The field's own report says what is wrong.
            return;
        } else {
            filled = field;
        }
    }
    // An account with a number but no bank code gets the warning; one left wholly empty or filled
    // whole has just one of the two pointers set and passes.
    if (filled && empty)
        reports.AddWarningFmt(QStringLiteral("Je vyplněna položka %s a není vyplněna položka %s."),
                              {filled->FriendlyName(), empty->FriendlyName()},
                              &Rules().Field<TBlankSection>(section));
}
