#include "kinds/tax/silda/TSildaSummaryBlank2022.h"

#include "formengine/TBlankBox.h"
#include "formengine/TBlankMemo.h"
#include "formengine/TBlankNumberEdit.h"
#include "kinds/tax/silda/TSildaDocument2022.h"

namespace {

// Message 1123's code: the field that computes or locks is still inside its
// own handler, so the page stores and reloads itself once that returned.
constexpr int ComputeCode = 1;
const QString ReasonsSection = QStringLiteral("D");

template <class T>
T& Control(TBlankBox& box, const QString& name)
{
    T* control = box.findChild<T*>(name);
    if (!control)
        throw EPureError(QStringLiteral("The page of section III has no ") + name);
    return *control;
}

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
    if (code == ComputeCode)
        Compute();
    else
        TBlank::HandleControlMessage(code, control);
}

void TSildaSummaryBlank2022::Compute()
{
    if (!CurrentLocation())
        return;
    SaveData();
    Box().LoadData(CurrentLocation()->GetNode(), false);
}

void TSildaSummaryBlank2022::PageBeforeLoadData()
{
    if (const TSildaDocument2022* document = GetDocument())
        Control<TBlankMemo>(Box(), QStringLiteral("mmDuvodyDodatecnehoPriznani"))
            .SetText(document->ReadTextAttachment(ReasonsSection));
}

void TSildaSummaryBlank2022::PageAfterSaveData()
{
    if (TSildaDocument2022* document = GetDocument())
        document->WriteTextAttachment(
            ReasonsSection, Control<TBlankMemo>(Box(), QStringLiteral("mmDuvodyDodatecnehoPriznani")).Text(), true);
}

void TSildaSummaryBlank2022::edtVysldanPoDataChange()
{
    TBlankBox& box = Box();
    auto& total = Control<TBlankNumberEdit>(box, QStringLiteral("edtVysldanPo"));
    auto& copy = Control<TBlankNumberEdit>(box, QStringLiteral("edtVysldanPoKopie"));
    const TSildaDocument2022* document = GetDocument();
    if (document && document->IsSupplementary() && total.IsFilledAndValid())
        copy.SetAsCurrency(total.GetAsCurrency());
    else
        copy.ClearData();
}

void TSildaSummaryBlank2022::PageBeforeVerifyData()
{
    const TSildaDocument2022* document = GetDocument();
    const bool supplementary = document && document->IsSupplementary();
    TBlankBox& box = Box();
    const QList<IBlankFillable*> block{&Control<TBlankNumberEdit>(box, QStringLiteral("edtKcPoznpopo")),
                                       &Control<TBlankNumberEdit>(box, QStringLiteral("edtKcRozdil")),
                                       &Control<TBlankMemo>(box, QStringLiteral("mmDuvodyDodatecnehoPriznani"))};
    for (IBlankFillable* item : block)
        if (supplementary)
            item->SetFilling(TFillingMode::fmMandatory, QString());
        else
            item->SetFilling(TFillingMode::fmEmpty, QStringLiteral("V řádném přiznání se položka %s nevyplňuje."));
}
