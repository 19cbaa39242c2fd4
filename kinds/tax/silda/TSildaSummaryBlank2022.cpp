/*
 * Moves the reasons text between a memo and the document's attachment on load and save, and
 * recomputes the page by saving it and loading it back. Field handlers only post a message, and
 * HandleControlMessage turns it into Compute. Load, save and verify handlers call virtual methods,
 * so a descendant replaces those steps by overriding them.
 */
#include "kinds/tax/silda/TSildaSummaryBlank2022.h"

#include "formengine/TBlankBox.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "kinds/tax/silda/TSildaDocument2022.h"

namespace {

const QString ReasonsSection = QStringLiteral("D");

} // namespace

TSildaDocument2022* TSildaSummaryBlank2022::GetDocument() const
{
    return CurrentLocation() ? dynamic_cast<TSildaDocument2022*>(CurrentLocation()->GetDocument()) : nullptr;
}

void TSildaSummaryBlank2022::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("Compute", TNotifyEvent([](QObject* sender) { PostToBlank(ComputeCode, sender); }));
    handlers.Add("edtVysldanPoDataChange", TNotifyEvent([this](QObject*) { edtVysldanPoDataChange(); }));
    handlers.Add("PageBeforeLoadData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode&, bool&, TXmlNode&) { PageBeforeLoadData(); }));
    handlers.Add("PageAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterSaveData(); }));
    handlers.Add("PageBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList&) {
                     PageBeforeVerifyData();
                 }));
}

void TSildaSummaryBlank2022::HandleControlMessage(int code, QObject* control)
{
    // Compute itself tests for a location, so the message needs no test here.
    if (code == ComputeCode)
        Compute();
    else
        TBlank::HandleControlMessage(code, control);
}

void TSildaSummaryBlank2022::Compute()
{
    if (!CurrentLocation())
        return;
    // The save has to come first: loading first would overwrite what the user has just typed with
    // the stored values.
    SaveData();
    Box().LoadData(CurrentLocation()->GetNode(), false);
}

void TSildaSummaryBlank2022::PageBeforeLoadData()
{
    if (const TSildaDocument2022* document = GetDocument())
        Control<TBlankMemo>(QStringLiteral("mmDuvodyDodatecnehoPriznani"))
            .SetText(document->ReadTextAttachment(ReasonsSection));
}

void TSildaSummaryBlank2022::PageAfterSaveData()
{
    if (TSildaDocument2022* document = GetDocument())
        document->WriteTextAttachment(
            ReasonsSection, Control<TBlankMemo>(QStringLiteral("mmDuvodyDodatecnehoPriznani")).Text(), true);
}

void TSildaSummaryBlank2022::edtVysldanPoDataChange()
{
    auto& total = Control<TBlankNumberEdit>(QStringLiteral("edtVysldanPo"));
    auto& copy = Control<TBlankNumberEdit>(QStringLiteral("edtVysldanPoKopie"));
    const TSildaDocument2022* document = GetDocument();
    // The copy is filled only for a supplementary return with a usable total. In other cases it is
    // cleared, so no earlier amount stays on show.
    if (document && document->IsSupplementary() && total.IsFilledAndValid())
        copy.SetAsCurrency(total.GetAsCurrency());
    else
        copy.ClearData();
}

void TSildaSummaryBlank2022::PageBeforeVerifyData()
{
    const TSildaDocument2022* document = GetDocument();
    // Without a document the return counts as regular, so the block must stay empty.
    const bool supplementary = document && document->IsSupplementary();
    const QList<IBlankFillable*> block{&Control<TBlankNumberEdit>(QStringLiteral("edtKcPoznpopo")),
                                       &Control<TBlankNumberEdit>(QStringLiteral("edtKcRozdil")),
                                       &Control<TBlankMemo>(QStringLiteral("mmDuvodyDodatecnehoPriznani"))};
    // Each item gets a mode in both cases, which undoes the one set for the other kind of return.
    for (IBlankFillable* item : block)
        if (supplementary)
            item->SetFilling(TFillingMode::fmMandatory, QString());
        else
            item->SetFilling(TFillingMode::fmEmpty, QStringLiteral("V řádném přiznání se položka %s nevyplňuje."));
}
