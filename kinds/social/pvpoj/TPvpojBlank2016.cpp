/*
 * Gives the premium sheets their shared behaviour: it wires page events to methods, places a fresh
 * report from the template, computes the totals, trims the saved XML and verifies the entries.
 * Older sheets derive from it in a chain and override single steps, while the virtual Period()
 * supplies the data in which they differ, such as the template, the filling rules and the first
 * and last month. Before verification the filling modes are set for the ticked report type; the
 * period is checked after it.
 */
#include "kinds/social/pvpoj/TPvpojBlank2016.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "formengine/BlankInterfaces.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/numbers/TBlankExpression.h"
#include "formengine/validators/TEmailValidator.h"
#include "foundation/text/DateTime.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/TCsszTemplateDocument.h"

namespace {

const QString ReportElement = QStringLiteral("prehled");
const QString OfficeName = QStringLiteral("okres/nazevOSSZ");
const QString DateOfFillingMessage = QStringLiteral(
    "Datum vyplnění musí být vyšší než poslední den kalendářního měsíce za který je přehled podáván.");

} // namespace

// The box is built on first use from the class's layout and handlers: only
// the final class may touch it.
TPvpojBlank2016::TPvpojBlank2016()
{
    // Virtual calls made while this constructor runs stop at this class, so derived sheets pass
    // TDerivedSheet down instead and call Prepare() in their own constructors.
    Prepare();
}

void TPvpojBlank2016::Prepare()
{
    SetDictionary(CsszDictionary());
    // A layout without this edit simply goes without the validator.
    if (auto* email = Box().findChild<TBlankValidatedEdit*>(QStringLiteral("edtKontaktEmail")))
        email->SetValidator(new TEmailValidator(&Box()));
}

const TPvpojPeriod& TPvpojBlank2016::Period() const
{
    return PvpojPeriod(QStringLiteral("CSSZ_PVPOJ_2016"));
}

void TPvpojBlank2016::SetDictionary(const TXmlDictionary& dictionary)
{
    // The combos are handed a pointer, so the dictionary has to outlive their use of it.
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&dictionary);
}

TPvpojReportType TPvpojBlank2016::ReportType()
{
    // The first ticked mark wins, in the order regular, corrective, cancelling.
    if (Named<TBlankMark>(QStringLiteral("mrkRadny")).Checked())
        return TPvpojReportType::Regular;
    if (Named<TBlankMark>(QStringLiteral("mrkOprava")).Checked())
        return TPvpojReportType::Corrective;
    if (Named<TBlankMark>(QStringLiteral("mrkStorno")).Checked())
        return TPvpojReportType::Cancelling;
    return TPvpojReportType::None;
}

void TPvpojBlank2016::AddHandlers(TBlankHandlers& handlers)
{
    // The lambdas call methods that derived sheets can override, such as Compute() and
    // AfterVerifyData(), so a sheet changes such a step without registering its handler again.
    handlers.Add("Compute", TNotifyEvent([this](QObject*) { Compute(); }));
    handlers.Add("PageBeforePlaceData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode& parent, bool& process, TXmlNode& node) {
                     BeforePlaceData(parent, process, node);
                 }));
    handlers.Add("PageAfterSaveData", TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode& report) {
                     AfterSaveData(report);
                 }));
    handlers.Add("PageBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     BeforeVerifyData(reports);
                 }));
    handlers.Add("PageAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { AfterVerifyData(reports); }));
}

void TPvpojBlank2016::Compute()
{
    // The employer's premium is set first because the total reads its field. Bases of 10001 give
    // 2500.25, rounded up to 2501; with 1000 from the employees the total is 3501.
    auto& employer = Named<TBlankNumberEdit>(QStringLiteral("edtPojistneZamestnavatele"));
    const TBlankNumberRef bases =
        BlankNumberOfEdit(Named<TBlankNumberEdit>(QStringLiteral("edtUhrnVymerovacichZakladu")), QStringLiteral("ř.1"));
    employer.SetComputed(
        bases->PercentOf(TDecimal(25), false, QStringLiteral("z toho procentuelně"))->Round(drRndPos, 0));
    const TBlankNumberRef employees =
        BlankNumberOfEdit(Named<TBlankNumberEdit>(QStringLiteral("edtPojistneZamestanance")), QStringLiteral("ř.2"));
    Named<TBlankNumberEdit>(QStringLiteral("edtPojistneCelkem"))
        .SetComputed(employees->Plus(BlankNumberOfEdit(employer, QStringLiteral("ř.3")), QStringLiteral("ř.4")));
}

void TPvpojBlank2016::BeforePlaceData(const TXmlNode& parent, bool& process, TXmlNode& node)
{
    // The report element is put in place here, so process is switched off and node returns that
    // element.
    process = false;
    if (Period().TaggedTemplate) {
        TCsszTemplateDocument::ResetFromTemplate(TCsszTemplateDocument::Template(Period().Template), parent,
                                                 TInvolvedElements::All().get());
        node = XmlSelectNode(parent, ReportElement, TXmlSelectMode::Find);
        return;
    }
    RemoveNode(parent, ReportElement);
    const TXmlDocument source = PvpojTemplate(Period());
    TXmlNode owner = parent;
    // The template is another document, so its node has to be imported as a deep copy before it
    // can be appended here.
    node = owner.AppendChild(XmlOwnerDocument(parent).ImportNode(
        source.DocumentElement().SelectSingleNode(ReportElement), true));
}

void TPvpojBlank2016::AfterSaveData(const TXmlNode& report)
{
    const QString office = Named<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz")).GetEntryValue();
    // A name from an earlier save must not stay once no office is chosen, unless the period wants
    // the element written even when empty.
    if (office.isEmpty() && !Period().OfficeNameAlwaysWritten)
        RemoveNode(report, OfficeName);
    else
        XmlSelectNode(report, OfficeName, TXmlSelectMode::Create).SetText(office);
    if (ReportType() != TPvpojReportType::Cancelling)
        return;
    if (Period().TaggedTemplate) {
        TCsszTemplateDocument::Template(Period().Template)
            .Prune(report, TInvolvedElements::WithAnyOfTags({QStringLiteral("RadneOpravneOnly")}).get(), true);
        return;
    }
    // A blank section name counts as empty, so a rule without a second section depends on the
    // first alone.
    const auto empty = [this](const QString& section) {
        return section.isEmpty() || Named<TBlankSection>(section).GetMembers().IsEmpty();
    };
    for (const TPvpojDropped& dropped : Period().DroppedWhenEmpty)
        if (empty(dropped.Section) && empty(dropped.AlsoEmpty))
            RemoveNode(report, dropped.Element);
}

void TPvpojBlank2016::BeforeVerifyData(TBlankReportList&)
{
    SetSectionFilling(ReportType());
}

void TPvpojBlank2016::SetSectionFilling(TPvpojReportType type)
{
    for (const TPvpojFilling& filling : Period().Filling) {
        // The report type's numeric value is the index, so the enum's order and the order of Modes
        // have to agree.
        const TFillingMode mode = filling.Modes[static_cast<std::size_t>(type)];
        auto* section = Box().findChild<TBlankSection*>(filling.Section);
        // A name that is no section must belong to a single item that can be filled; anything else
        // throws.
        if (!section) {
            auto* field = AsContract<IBlankFillable>(&Named<QObject>(filling.Section));
            if (!field)
                throw EPureError(QStringLiteral("The premium report's item is filled by no rule: ") + filling.Section);
            field->SetFilling(mode, PvpojFillingMessage(mode, type));
            continue;
        }
        const TBlankControlList& members = section->GetMembers();
        if (filling.Group.isEmpty())
            members.SetFilling(mode, PvpojFillingMessage(mode, type));
        else
            members.SetGroupFilling(filling.Group, mode, PvpojFillingMessage(mode, type));
    }
}

void TPvpojBlank2016::AfterVerifyData(TBlankReportList& reports)
{
    CheckPeriod(reports);
}

// On false the output is left as it was, so callers must test the result before using it.
bool TPvpojBlank2016::EnteredMonth(TPvpojMonth& entered)
{
    auto& month = Named<TBlankNumberEdit>(QStringLiteral("edtMesic"));
    auto& year = Named<TBlankNumberEdit>(QStringLiteral("edtRok"));
    if (!month.IsFilledAndValid() || !year.IsFilledAndValid())
        return false;
    entered = {static_cast<int>(year.GetAsInteger()), static_cast<int>(month.GetAsInteger())};
    return true;
}

void TPvpojBlank2016::CheckDateOfFilling(TBlankReportList& reports, const QObject* at)
{
    auto& month = Named<TBlankNumberEdit>(QStringLiteral("edtMesic"));
    auto& year = Named<TBlankNumberEdit>(QStringLiteral("edtRok"));
    auto& filling = Named<TBlankDateTimeEdit>(QStringLiteral("edtDatumVyplneni"));
    if (!month.IsFilledAndValid() || !year.IsFilledAndValid() || !filling.IsFilledAndValid())
        return;
    const QDate first(static_cast<int>(year.GetAsInteger()), static_cast<int>(month.GetAsInteger()), 1);
    // For February 2016 this goes from 1 February to 1 March and back to the 29th; a filling date
    // of the 29th warns, 1 March does not.
    const QDate lastDay = first.addMonths(1).addDays(-1);
    if (DateOf(filling.GetAsDateTime()) <= lastDay)
        reports.AddWarning(DateOfFillingMessage, at ? at : &filling);
}

// True means that a report was added; false covers both a month within the inclusive limits and
// one not entered.
bool TPvpojBlank2016::CheckPeriod(TBlankReportList& reports)
{
    TPvpojMonth period;
    if (!EnteredMonth(period))
        return false;
    if (period.Index() >= Period().First.Index() && period.Index() <= Period().Last.Index())
        return false;
    auto& section = Named<TBlankSection>(QStringLiteral("secObdobi"));
    if (Period().PeriodReportKind == rkError)
        reports.AddError(Period().PeriodMessage, &section);
    else
        reports.AddWarning(Period().PeriodMessage, &section);
    return true;
}
