/*
 * Connects the events of a form page's box to its two tables, the pension periods and the
 * attachments. The layout binds handlers by name; each finds the tables through the page's pointer
 * and passes on the form element. Loading fills the tables. Storing takes two steps around the
 * controls' own saving: first the form is rebuilt from the template, then the tables write their
 * lines into it and the form is pruned.
 */
#include "kinds/social/onz/TOnzFormTables.h"

#include "filing/cssz/TXmlTemplate.h"
#include "formengine/TBlank.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankButton.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "foundation/object/Exception.h"
#include "kinds/social/common/TCsszFormsDocument.h"
#include "kinds/social/common/TCsszTemplateDocument.h"

namespace {

// Throws when the page has no such child or it is of another type, so a layout that lost a control
// fails while the page is being made.
template <class T>
T& Named(TBlank& page, const char* name)
{
    T* item = page.Box().findChild<T*>(QLatin1String(name));
    if (!item)
        throw EPureError(QStringLiteral("The form page has no ") + QLatin1String(name));
    return *item;
}

// The page grows and shrinks with the table.
void GrowPage(TBlankDynamicTable* table, int distance)
{
    // The distance is signed, so a negative one shrinks the page. A table whose parent is no
    // TBlankItem changes nothing.
    if (auto* page = qobject_cast<TBlankItem*>(table->parent()))
        page->SetHeight(page->Height() + distance);
}

} // namespace

TOnzFormTables::TOnzFormTables(TBlank& page, QString templateName)
    : FTemplate(std::move(templateName)),
      FPensionPeriods(Named<TBlankDynamicTable>(page, "tblPensionPeriods"), page.Box(),
                      Named<TBlankButton>(page, "btnPensionPeriodsNewLine")),
      FAttachments(page, Named<TBlankDynamicTable>(page, "tblAttachments"), Named<TBlankButton>(page, "btnNewAttachment"))
{
}

void TOnzFormTables::AddHandlers(TBlankHandlers& handlers, const std::unique_ptr<TOnzFormTables>& tables)
{
    // The lambdas hold a reference to the caller's pointer, which may still be empty here; it must
    // outlive the handlers, and each event tests it anew.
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
    handlers.Add("tblPensionPeriodsAdjustHeight", TAdjustHeightEvent(GrowPage));
    handlers.Add("tblAttachmentsAdjustHeight", TAdjustHeightEvent(GrowPage));
}

void TOnzFormTables::BeforeLoadData(const TXmlNode& form)
{
    FPensionPeriods.Load(form);
    FAttachments.Load(form);
}

void TOnzFormTables::BeforePlaceData(const TXmlNode& form, bool& process)
{
    TXmlNode element = form;
    TXmlNode attachs = element.SelectSingleNode(QStringLiteral("attachs"));
    // The attachments are taken out before the reset and appended again after it, so the rebuilt
    // form ends with the same element.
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
    FPensionPeriods.Save(form);
    FAttachments.Save(form);
    // Pruning comes last, so that it judges the form with the lines of both tables already in it.
    TCsszFormsDocument::CarriedTemplate(FTemplate)
        .Prune(form, TInvolvedElements::WithoutAnyOfTags({QStringLiteral("mandatory"), QStringLiteral("item")}).get(),
               false);
}
