#include "kinds/social/onz/TOnzFormTables.h"

#include "filing/cssz/TXmlTemplate.h"
#include "formengine/TBlank.h"
#include "formengine/TBlankBox.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankFrame.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "foundation/object/Exception.h"
#include "kinds/social/common/TCsszFormsDocument.h"
#include "kinds/social/common/TCsszTemplateDocument.h"

namespace {

template <class T>
T& Named(TBlank& page, const char* name)
{
    T* item = page.Box().findChild<T*>(QLatin1String(name));
    if (!item)
        throw EPureError(QStringLiteral("The form page has no ") + QLatin1String(name));
    return *item;
}

// The frame ends below its button, which the table moves with its bottom.
void FitFrame(TBlankFrame& frame, const TBlankButton& button)
{
    frame.SetHeight(button.Top() + button.Height());
}

// The frame, the page's items of the table's group below it and the page
// follow the table's height.
void FollowTable(TBlankDynamicTable* table, int distance)
{
    auto* frame = qobject_cast<TBlankFrame*>(table->parent());
    TBlankItem* page = frame ? frame->ParentItem() : nullptr;
    if (!page)
        return;
    frame->SetHeight(frame->Height() + distance);
    for (TBlankItem* item : page->ChildItems())
        if (const IBlankGrouped* grouped = AsContract<IBlankGrouped>(item);
            item != frame && grouped && grouped->GetGroup() == table->MovingGroup())
            item->SetTop(item->Top() + distance);
    page->SetHeight(page->Height() + distance);
}

// Builds the frame's list from its layout; the list follows its table from
// then on.
TBlankDynamicTable& BuildFrame(TBlank& page, const char* frameName, const QString& layout, const char* tableName,
                               const char* buttonName)
{
    auto& frame = Named<TBlankFrame>(page, frameName);
    frame.BuildLayout(layout, BlankClasses(), TBlankHandlers());
    auto& table = Named<TBlankDynamicTable>(page, tableName);
    FitFrame(frame, Named<TBlankButton>(page, buttonName));
    table.OnAdjustHeight = FollowTable;
    return table;
}

} // namespace

TOnzFormTables::TOnzFormTables(TBlank& page, QString templateName, const QString& periodsLayout)
    : FTemplate(std::move(templateName))
{
    TBlankDynamicTable& periods = BuildFrame(page, "frmPensionPeriods", periodsLayout, "tblPensionPeriods",
                                             "btnPensionPeriodsNewLine");
    FPensionPeriods = std::make_unique<TOnzPensionPeriods>(periods, page.Box(),
                                                           Named<TBlankButton>(page, "btnPensionPeriodsNewLine"));
    TBlankDynamicTable& attachments = BuildFrame(page, "frmAttachments", QStringLiteral("TOnzAttachmentsFrame"),
                                                 "tblAttachments", "btnNewAttachment");
    FAttachments = std::make_unique<TOnzAttachments>(page, attachments, Named<TBlankButton>(page, "btnNewAttachment"));
}

TOnzFormTables::~TOnzFormTables() = default;

void TOnzFormTables::AddHandlers(TBlankHandlers& handlers, const std::unique_ptr<TOnzFormTables>& tables)
{
    handlers.Add("BlankBoxBeforeLoadData",
                 TBeforeStoreDataEvent([&tables](QObject*, const TXmlNode& parent, bool&, TXmlNode& node) {
                     if (tables)
                         tables->BeforeLoadData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxBeforePlaceData",
                 TBeforeStoreDataEvent([&tables](QObject*, const TXmlNode& parent, bool& process, TXmlNode& node) {
                     if (tables)
                         tables->BeforePlaceData(node ? node : parent, process);
                 }));
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([&tables](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     if (tables)
                         tables->AfterSaveData(node ? node : parent);
                 }));
}

void TOnzFormTables::BeforeLoadData(const TXmlNode& form)
{
    FPensionPeriods->Load(form);
    FAttachments->Load(form);
}

void TOnzFormTables::BeforePlaceData(const TXmlNode& form, bool& process)
{
    TXmlNode element = form;
    TXmlNode attachs = element.SelectSingleNode(QStringLiteral("attachs"));
    if (attachs)
        element.RemoveChild(attachs);
    TCsszTemplateDocument::ResetFromTemplate(
        TCsszFormsDocument::CarriedTemplate(FTemplate), element,
        TInvolvedElements::WithoutAnyOfTags({QStringLiteral("item"), QStringLiteral("attachs")}).get());
    if (attachs)
        element.AppendChild(attachs);
    process = false;
}

void TOnzFormTables::AfterSaveData(const TXmlNode& form)
{
    FPensionPeriods->Save(form);
    FAttachments->Save(form);
    TCsszFormsDocument::CarriedTemplate(FTemplate)
        .Prune(form, TInvolvedElements::WithoutAnyOfTags({QStringLiteral("mandatory"), QStringLiteral("item")}).get(),
               false);
}
