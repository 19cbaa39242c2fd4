/*
 * Sets up the 2020 page and takes a form through placing, checking and saving. Before the page
 * places its data, the form is laid out anew from the period's template, so the controls later
 * save into elements already in template order; after the save the same template prunes it. A
 * check has two halves: the rules computed from the page's values are put on the controls first,
 * and the decisive period is compared with its rows and totals afterwards. Sections and edits are
 * reached by name, and a name the page lacks raises an exception.
 */
#include "kinds/social/nempri/TNempriBlank2020.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankFrame.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/BlankClasses.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/TCsszTemplateDocument.h"
#include "kinds/social/nempri/NempriAttachmentStores.h"
#include "kinds/social/nempri/NempriPageValues.h"
#include "kinds/social/nempri/TNempriDocument2020.h"

namespace {

// Relative to the form. BeforePlaceData names the parent element again when it puts the files
// back, so the two paths have to agree.
const QString FilesPath = QStringLiteral("prilohaStrana2/prilohy");

// The month table's columns by their place in the checks of the period.
const char* const RozpisLocations[] = {"KalendarniMesic", "KalendarniRok", "ZapocitatelnyPrijem", "VylouceneDny"};

} // namespace

TNempriBlank2020::TNempriBlank2020() : TNempriBlank2018(TDerivedSheet{})
{
    // The base is constructed with TDerivedSheet and so leaves Prepare to this constructor, where
    // virtual calls reach this class's overrides. The payment frame gets its controls before that,
    // so Prepare finds them in the box too.
    Named<TBlankFrame>(QStringLiteral("frmPlatebniSpojeni"))
        .BuildLayout(QStringLiteral("TNempriPlatbaFrame2025"), BlankClasses(), TBlankHandlers());
    Prepare();
    Named<TBlankValidatedEdit>(QStringLiteral("edtPSC")).SetValidator(new TCzechPostCodeValidator(&Box()));
}

const TNempriAttachmentStore& TNempriBlank2020::AttachmentStore() const
{
    return NempriAttachmentStore2020();
}

void TNempriBlank2020::AddHandlers(TBlankHandlers& handlers)
{
    // The base registers its handlers first; this class only adds to them.
    TNempriBlank2018::AddHandlers(handlers);
    handlers.Add("BlankBoxBeforePlaceData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode& parent, bool& process, TXmlNode& node) {
                     // The form is the node when the event brings one, otherwise the parent.
                     BeforePlaceData(node ? node : parent);
                     process = false;
                 }));
}

// The form takes the template's elements in the template's order, the files
// kept; the controls then save into them.
void TNempriBlank2020::BeforePlaceData(const TXmlNode& form)
{
    // The files are taken out before the reset and held by this handle until they go back. A form
    // without files leaves it null, and both steps around the reset are skipped.
    TXmlNode files = XmlSelectNode(form, FilesPath, TXmlSelectMode::Find);
    if (files)
        files.ParentNode().RemoveChild(files);
    // Template elements tagged "dynamic" take no part in the reset.
    TCsszTemplateDocument::ResetFromTemplate(TNempriDocument2020::Template(), form,
                                             TInvolvedElements::WithoutAnyOfTags({QStringLiteral("dynamic")}).get());
    // Create mode supplies the parent if the reset left none; the files become its last child.
    if (files)
        XmlSelectNode(form, QStringLiteral("prilohaStrana2"), TXmlSelectMode::Create).AppendChild(files);
}

void TNempriBlank2020::AfterSaveData(const TXmlNode& form)
{
    // The base writes the attachments first; the loop below rearranges what it wrote, and pruning
    // waits until both are done.
    TNempriBlank2018::AfterSaveData(form);
    // The comment stands before the file's bytes.
    TXmlDocument owner = XmlOwnerDocument(form);
    for (const TXmlNode& file : AttachmentStore().Elements(form)) {
        // The text is read before the old elements are removed. Each file ends with exactly one
        // comment element, also when it had none or several.
        const QString comment = XmlGetText(file, QStringLiteral("komentar"));
        // A second handle to the same element, needed because the loop variable is const; changes
        // made through it reach the form.
        TXmlNode element = file;
        for (const TXmlNode& old : file.SelectNodes(QStringLiteral("komentar")))
            element.RemoveChild(old);
        TXmlNode created = owner.CreateElement(QStringLiteral("komentar"));
        created.SetText(comment);
        if (const TXmlNode bytes = file.SelectSingleNode(QStringLiteral("base64data")))
            element.InsertBefore(created, bytes);
        else
            element.AppendChild(created);
    }
    // Pruning involves only template elements tagged neither "mandatory" nor "position".
    TNempriDocument2020::Template().Prune(
        form, TInvolvedElements::WithoutAnyOfTags({QStringLiteral("mandatory"), QStringLiteral("position")}).get(),
        false);
}

void TNempriBlank2020::BeforeVerifyData(TBlankReportList& reports)
{
    auto& state = Named<TBlankDictionaryCombo>(QStringLiteral("cbxCiziBankaStat"));
    TNempriPageRules rules;
    // The callback ignores the name it is given and answers with the entry chosen in the foreign
    // bank's state combo.
    NempriPageRules2020(NempriPageValuesOf(Box()), [&state](const QString&) { return state.GetEntryValue(); }, rules);
    for (const auto& [control, filling] : rules.Fillings)
        Named<TBlankCustomEdit>(control).SetFilling(filling.Mode, filling.EmptyText);
    for (const auto& [section, text] : rules.EmptyErrors)
        Named<TBlankSection>(section).SetEmptyError(text);
    for (const TNempriWarning& warning : rules.Warnings)
        reports.AddWarning(warning.Text, &Named<QObject>(warning.Target));
}

// Takes a snapshot of the page for the period's steps. A date that is empty or invalid is not
// copied, which AfterVerifyData recognises by isValid.
TNempriPeriodInput TNempriBlank2020::PeriodInput()
{
    TNempriPeriodInput input;
    auto& from = Named<TBlankDateTimeEdit>(QStringLiteral("edtRozhodneObdobiOd"));
    auto& to = Named<TBlankDateTimeEdit>(QStringLiteral("edtRozhodneObdobiDo"));
    if (from.IsFilledAndValid())
        input.From = DateOf(from.GetAsDateTime());
    if (to.IsFilledAndValid())
        input.To = DateOf(to.GetAsDateTime());
    const int used = GetFilledRowCount();
    for (int row = 0; row < used; ++row) {
        std::array<TNempriPeriodCell, 4> cells;
        // Cells follow the order of RozpisLocations, and a report's Column is turned back into a
        // location name through the same array.
        for (std::size_t column = 0; column < cells.size(); ++column)
            cells[column] = NempriPeriodCellOf(GetRowEdit(row, QLatin1String(RozpisLocations[column])));
        input.Rows.push_back(cells);
    }
    input.IncomeTotal = NempriPeriodCellOf(Named<TBlankNumberEdit>(QStringLiteral("edtZapocPrijemCelkem")));
    input.DaysTotal = NempriPeriodCellOf(Named<TBlankNumberEdit>(QStringLiteral("edtVyloucDnyCelkem")));
    input.Probable = NempriPeriodCellOf(Named<TBlankNumberEdit>(QStringLiteral("edtPravVysePrijmu")));
    return input;
}

// The steps of 2025 in their order; the totals' step compares whole numbers.
void TNempriBlank2020::AfterVerifyData(TBlankReportList& reports)
{
    // The base's version is not called: these steps take the place of its check of the period.
    const TNempriPeriodInput input = PeriodInput();
    // Without both dates the steps are skipped, but the hidden rows are still checked below.
    if (input.From.isValid() && input.To.isValid()) {
        for (const TNempriPeriodReport& report : CheckNempriDecisivePeriod(input)) {
            switch (report.Target) {
            case TNempriPeriodTarget::Dates:
                reports.AddWarning(report.Text, &Named<TBlankSection>(QStringLiteral("secRozhodneObdobiOdDo")));
                break;
            case TNempriPeriodTarget::Period:
                reports.AddWarning(report.Text, &Named<TBlankSection>(QStringLiteral("secRozhodneObdobi")));
                break;
            case TNempriPeriodTarget::Totals:
                reports.AddWarning(report.Text, &Named<TBlankSection>(QStringLiteral("secRozhodneObdobiCelkem")));
                break;
            case TNempriPeriodTarget::Row:
                // A report about a whole row is attached to its first cell, the month.
                reports.AddWarning(report.Text, &GetRowEdit(report.Row, QLatin1String(RozpisLocations[0])));
                break;
            case TNempriPeriodTarget::Cell:
                reports.AddWarning(report.Text,
                                   &GetRowEdit(report.Row, QLatin1String(RozpisLocations[report.Column])));
                break;
            case TNempriPeriodTarget::IncomeTotal:
            case TNempriPeriodTarget::DaysTotal: {
                const bool income = report.Target == TNempriPeriodTarget::IncomeTotal;
                auto& total = Named<TBlankNumberEdit>(income ? QStringLiteral("edtZapocPrijemCelkem")
                                                             : QStringLiteral("edtVyloucDnyCelkem"));
                // The sum is taken again for the message, with no box shown. For a total of 1200
                // over rows adding up to 1100, the text gives 1200 and then 1100; a missing sum is
                // written as 0.
                const std::optional<std::int64_t> sum =
                    SumColumn(QLatin1String(RozpisLocations[income ? npcPrijem : npcDny]), false);
                reports.AddWarningFmt(QStringLiteral("Zadaná hodnota položky %s (%d) neodpovídá součtu řádků (%d)."),
                                      {total.FriendlyName(), static_cast<long long>(total.GetAsInteger()),
                                       static_cast<long long>(sum.value_or(0))},
                                      &total);
                break;
            }
            }
        }
    }
    CheckHiddenRows(reports);
}
