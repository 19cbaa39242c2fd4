/*
 * Drives the 2025 page and adapts it to the kind of the return shown, on top of what TDphBlank
 * does at load, save and check. Before a load it chooses the activity code list and the non-payer
 * label; afterwards the file attachments go from the document's manager to the page, and back at a
 * save. A check first settles rows 14 and 48, then runs the shared rules in a fixed order.
 */
#include "kinds/tax/dph/TDphBlank2025.h"

#include "filing/kinds/TKindFactory.h"
#include "formengine/TBlankContainer.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TEmailValidator.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "kinds/tax/dph/DphHeaderTable.h"
#include "kinds/tax/dph/TDphDocument.h"

namespace {

// Rows 14 and 48: corrections that only a supplementary return reports.
const QStringList& SupplementaryOnlyRows()
{
    static const QStringList rows{QStringLiteral("edtOprDaneZd"), QStringLiteral("edtOprDaneDan"),
                                  QStringLiteral("edtKorOdpZd"), QStringLiteral("edtKorOdpPlne"),
                                  QStringLiteral("edtKorOdpKrac")};
    return rows;
}

} // namespace

TDphBlank2025::TDphBlank2025()
    : TDphBlank2025(PureClassOf<TDphBlank2025>(), DphHeaderTable(),
                    QStringLiteral("Položka %s musí být prázdná, pokud je zaškrtnuto, že neexistují údaje pro 2. "
                                   "stranu formuláře."))
{
}

// The message is a parameter so that an older page can word the same check its own way.
TDphBlank2025::TDphBlank2025(const TPureObjectClass* pageClass, const TTaxHeaderTable& header,
                             const QString& noDataMessage)
    : TDphBlank(pageClass, header, TDphComputing::ZerosWritten), FNoDataMessage(noDataMessage)
{
    Rules()
        .Field<TBlankValidatedEdit>(QStringLiteral("edtDic"))
        .SetValidator(new TEuroVatIdValidator(QStringLiteral("CZ"), &Box()));
    Rules().Field<TBlankValidatedEdit>(QStringLiteral("edtEmail")).SetValidator(new TEmailValidator(&Box()));
    // Without this page in the layout FAttachments stays null, and load and save pass over the
    // files.
    if (auto* files = FindItem<TBlankPage>(QStringLiteral("PageFileAttachments")))
        FAttachments = PureNew<TMfdsFileAttachmentController>(files);
}

void TDphBlank2025::BeforeLoadData()
{
    TDphDocument* document = GetDocument();
    const QString kind = document ? document->Kind()->Id() : QString();
    // Only MFDS_DPH_2025 gets nace2009; any other kind, and no document at all, gets nace2025.
    Rules()
        .Field<TBlankDictionaryCombo>(QStringLiteral("cbxCOkec"))
        .SetDictionaryGroup(kind == u"MFDS_DPH_2025" ? QStringLiteral("nace2009") : QStringLiteral("nace2025"));
    // Both ways: the editor may show another kind's return on the same page.
    Rules()
        .Field<TBlankLabel>(QStringLiteral("lblTypPlatceN"))
        .SetCaption(kind == u"MFDS_DPH_2026B" ? QStringLiteral("Neplátce § 19b nebo § 19c nebo § 108")
                                              : QStringLiteral("Neplátce daně § 19 nebo § 108"));
}

void TDphBlank2025::AfterLoadData()
{
    TDphBlank::AfterLoadData();
    if (TDphDocument* document = GetDocument(); document && FAttachments)
        FAttachments->ShowAttachments(document->GetFileAttachmentManager().get());
}

void TDphBlank2025::AfterSaveData()
{
    TDphBlank::AfterSaveData();
    if (TDphDocument* document = GetDocument(); document && FAttachments)
        FAttachments->SaveAttachments(document->GetFileAttachmentManager().get());
}

void TDphBlank2025::BeforeVerifyData(TBlankReportList& reports)
{
    TDphBlank::BeforeVerifyData(reports);
    // The first of the five fields stands for all: a layout without it, as on the pages that lack
    // rows 14 and 48, is left alone.
    if (!FindItem<TBlankItem>(SupplementaryOnlyRows().constFirst()))
        return;
    // The mode is set both ways, since the form type can change between checks. Here a 0 is
    // refused too, as the message says, while CheckNoData lets a 0 pass.
    if (IsSupplementary())
        Rules().SetFilling(SupplementaryOnlyRows(), TFillingMode::fmOptionally);
    else
        Rules().SetFilling(SupplementaryOnlyRows(), TFillingMode::fmEmpty,
                           QStringLiteral("Položku %s je možné vyplnit jen v dodatečném přiznání jinak musí být "
                                          "prázdná (nesmí obsahovat ani nulu)."));
}

void TDphBlank2025::AfterVerifyData(TBlankReportList& reports)
{
    Rules().CheckCancelledWorkplace(reports);
    Rules().CheckDicVariant(reports);
    Rules().CheckMonthOrQuarter(reports);
    // The filling date is checked against the period's end, which only a document can give.
    if (TDphDocument* document = GetDocument())
        Rules().CheckFillingDate(reports, document->GetPeriodEnd());
    CheckNoDataForPage2(reports, FNoDataMessage);
    Rules().CheckSigningCode(reports);
}
