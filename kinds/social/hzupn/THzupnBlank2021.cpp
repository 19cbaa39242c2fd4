/*
 * Runs one page of the report: sets up its controls, moves data between them and the form's XML,
 * and checks fields that depend on each other. On saving, the form is rebuilt from the template,
 * the controls place their elements, and the page then writes the office name, the shared return
 * date and the work rows before it prunes the form. Loading takes the date and the rows back into
 * the edits. Verification first adjusts the rules of the fields to the marks. Controls are looked
 * up by name, so the names here must match those of the page's layout.
 */
#include "kinds/social/hzupn/THzupnBlank2021.h"

#include "filing/cssz/TXmlTemplate.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/TBlankSection.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/BirthDateCheck.h"
#include "kinds/social/common/TCsszTemplateDocument.h"
#include "kinds/social/hzupn/HzupnKinds.h"

namespace {

const QString ReturnDatePath = QStringLiteral("potvrzeniZamestnavatele/datumNavratDoPrace");
const QString IntervalElement = QStringLiteral("interval");
const QString EmptyIntervalElement = QStringLiteral("meta_empty_interval");
// VerifyReturnToWork picks these by index: 0 the date, 1 the reason, 2 the hours worked, 3 the
// length of the shift. A new order here must be followed there.
const QString ReturnFields[] = {QStringLiteral("edtZamestnanecDatumNavratDoPrace"),
                                QStringLiteral("edtDuvodNavratDoPrace"),
                                QStringLiteral("edtPocetOdpracHodinPoslDenPD"),
                                QStringLiteral("edtPracovniDobaPoslDenPD")};

// Rows count from zero, so the ten rows end in _0 to _9: row 3 of "edtPracovalOd" is
// "edtPracovalOd_3".
QString RowName(const char* field, int row)
{
    return QLatin1String(field) + u'_' + QString::number(row);
}

// A filled but invalid entry does not count as zero; its value is not even read.
bool CountsAsZero(const TBlankNumberEdit& edit)
{
    return edit.IsEmpty() || (edit.IsFilledAndValid() && edit.GetAsExtended().IsZero());
}

} // namespace

template <class T>
T& THzupnBlank2021::Named(const QString& name)
{
    // The search filters by type as well as by name, so a control of another class under this name
    // also ends in the exception. Callers can therefore use the reference without a test.
    T* item = Box().findChild<T*>(name);
    if (!item)
        throw EPureError(QStringLiteral("The end-of-incapacity page has no ") + name);
    return *item;
}

bool THzupnBlank2021::Checked(const QString& mark)
{
    return Named<TBlankMark>(mark).Checked();
}

// The box is built on first use from the class's layout and handlers: only
// the final class may touch it.
THzupnBlank2021::THzupnBlank2021()
{
    // Virtual calls made while a base constructor runs do not reach the derived class.
    // THzupnBlank2020 therefore uses the TDerivedPage constructor and calls Prepare in its own
    // body.
    Prepare();
}

void THzupnBlank2021::Prepare()
{
    Named<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz")).SetDictionary(&CsszDictionary());
    Named<TBlankValidatedEdit>(QStringLiteral("edtRodCislo"))
        .SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box()));
}

void THzupnBlank2021::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("BlankBoxBeforePlaceData",
                 TBeforeStoreDataEvent([this](QObject*, const TXmlNode& parent, bool&, TXmlNode& node) {
                     // When the event brings no node, the parent is taken as the form; the load
                     // and save handlers below do the same.
                     BeforePlaceData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxAfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterLoadData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterSaveData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     BeforeVerifyData(reports);
                 }));
}

QString THzupnBlank2021::TemplateName() const
{
    return HzupnTemplate2021;
}

// The form is rebuilt in the template's order before the controls place
// their elements; its work rows are the page's to write after saving.
void THzupnBlank2021::BeforePlaceData(const TXmlNode& form)
{
    // TemplateName is virtual, so the page of 1.2020 is rebuilt from its own template. Parts
    // tagged "dynamic" are left out of the rebuilding.
    TCsszTemplateDocument::ResetFromTemplate(TCsszTemplateDocument::Template(TemplateName()), form,
                                             TInvolvedElements::WithoutAnyOfTags({QStringLiteral("dynamic")}).get());
}

void THzupnBlank2021::AfterLoadData(const TXmlNode& form)
{
    const QString date = XmlGetText(form, ReturnDatePath);
    // The one stored date goes to the edit of the marked report type, so this has to run after the
    // marks are loaded. An empty date leaves both edits untouched.
    if (!date.isEmpty())
        Named<TBlankCustomEdit>(Checked(QStringLiteral("mrkHlasOsoby")) ? QStringLiteral("edtOsobaDatumNavratDoPrace")
                                                                      : QStringLiteral("edtZamestnanecDatumNavratDoPrace"))
            .SetValue(date);

    // Both element names are collected because an empty row keeps its position: interval,
    // meta_empty_interval, interval fills rows 0 and 2 and clears row 1.
    QList<TXmlNode> rows;
    if (const TXmlNode table = XmlSelectNode(form, QStringLiteral("praceVeDnech"), TXmlSelectMode::Find))
        for (TXmlNode child = table.FirstChild(); child; child = child.NextSibling())
            if (child.NodeType() == TXmlNodeType::Element &&
                (child.LocalName() == IntervalElement || child.LocalName() == EmptyIntervalElement))
                rows.append(child);
    // Runs over all ten rows, not just those found, so rows missing from this form are cleared of
    // earlier values. An eleventh element would not be shown, which is why
    // THzupnDocument2021::LoadXml refuses such a file.
    for (int row = 0; row < IntervalCount; ++row)
        for (const char* field : {"edtPracovalOd", "edtPracovalDo"}) {
            auto& edit = Named<TBlankCustomEdit>(RowName(field, row));
            if (row < rows.size() && rows.at(row).LocalName() == IntervalElement)
                edit.LoadData(rows.at(row), true);
            else
                edit.ClearData();
        }
}

void THzupnBlank2021::AfterSaveData(const TXmlNode& form)
{
    // Written at each save from the combo's current entry, so the stored office name follows the
    // selection.
    XmlSelectNode(form, QStringLiteral("dokument/nazevOSSZ"), TXmlSelectMode::Create)
        .SetText(Named<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz")).GetEntryValue());

    // With neither report type marked the date stays empty, and the element is emptied even if one
    // of the edits holds a value.
    QString date;
    if (Checked(QStringLiteral("mrkHlasOsoby")))
        date = Named<TBlankCustomEdit>(QStringLiteral("edtOsobaDatumNavratDoPrace")).GetValue();
    else if (Checked(QStringLiteral("mrkHlasZamest")))
        date = Named<TBlankCustomEdit>(QStringLiteral("edtZamestnanecDatumNavratDoPrace")).GetValue();
    XmlSelectNode(form, ReturnDatePath, TXmlSelectMode::Create).SetText(date);

    // One past the last row with any entry: with rows 0 and 2 filled it is 3, so row 1 is written
    // as an empty row and rows 3 to 9 are not written. With nothing filled it stays 0 and no row
    // is written.
    int last = 0;
    for (int row = 0; row < IntervalCount; ++row)
        if (!Named<TBlankCustomEdit>(RowName("edtPracovalOd", row)).IsEmpty() ||
            !Named<TBlankCustomEdit>(RowName("edtPracovalDo", row)).IsEmpty())
            last = row + 1;
    TXmlNode table = XmlSelectNode(form, QStringLiteral("praceVeDnech"), TXmlSelectMode::Create);
    // The table is written anew each time; without this a second save would append the rows again.
    XmlRemoveChildElements(table);
    TXmlDocument owner = XmlOwnerDocument(form);
    for (int row = 0; row < last; ++row) {
        auto& from = Named<TBlankCustomEdit>(RowName("edtPracovalOd", row));
        auto& to = Named<TBlankCustomEdit>(RowName("edtPracovalDo", row));
        // Only a row with both edits empty becomes a placeholder. A half-filled row is saved as an
        // interval, so the entry is kept.
        if (from.IsEmpty() && to.IsEmpty()) {
            table.AppendChild(owner.CreateElement(EmptyIntervalElement));
            continue;
        }
        const TXmlNode interval = table.AppendChild(owner.CreateElement(IntervalElement));
        // Each edit's element is placed in the new interval before its value is saved, the start
        // before the end.
        for (TBlankCustomEdit* edit : {&from, &to}) {
            edit->PlaceData(interval, true);
            edit->SaveData(interval, true);
        }
    }
    // Pruning comes last, when the date and the rows have their final content. Elements tagged
    // "mandatory" or "position" are not involved in it.
    TCsszTemplateDocument::Template(TemplateName())
        .Prune(form,
               TInvolvedElements::WithoutAnyOfTags({QStringLiteral("mandatory"), QStringLiteral("position")}).get(),
               false);
}

void THzupnBlank2021::BeforeVerifyData(TBlankReportList& reports)
{
    // This runs before the box verifies its data, so the filling modes and character rules set
    // from here on can apply in the same verification.
    VerifyDecisionNumber();
    CheckBirthDateOfNumber(Named<TBlankDateTimeEdit>(QStringLiteral("edtDatumNar")),
                           Named<TBlankValidatedEdit>(QStringLiteral("edtRodCislo")),
                           &Named<TBlankSection>(QStringLiteral("secPojistenecNarozeni")), reports);
    // The name and the variable symbol are demanded in an employer's report. Otherwise they are
    // set back to optional, which undoes the demand after the mark has changed.
    const TFillingMode employer =
        Checked(QStringLiteral("mrkHlasZamest")) ? TFillingMode::fmMandatory : TFillingMode::fmOptionally;
    for (const char* field : {"edtNazevZamestnavatel", "edtVariabilniSymbol"})
        Named<TBlankCustomEdit>(QLatin1String(field)).SetFilling(employer, QString());
    VerifyReturnToWork(reports);
    VerifyIntervals(reports);
}

void THzupnBlank2021::VerifyDecisionNumber()
{
    auto& number = Named<TBlankTextEdit>(QStringLiteral("edtCisloPotvrzeni"));
    // Both branches set the same four rules, because the control keeps them between verifications:
    // setting the mark must lower the minimum length from 7 to 0, and removing it must bring the 7
    // back.
    if (Checked(QStringLiteral("mrkZahranicni"))) {
        number.SetFilling(TFillingMode::fmOptionally, QString());
        number.SetEnabledCharsGroups({TCharsGroup::cgAlpha, TCharsGroup::cgDiacritic, TCharsGroup::cgSpace,
                                      TCharsGroup::cgDigits, TCharsGroup::cgSeparators});
        number.SetCustomEnabledChars(QString());
        number.SetMinEnabledLength(0);
        return;
    }
    number.SetFilling(TFillingMode::fmMandatory, QString());
    number.SetEnabledCharsGroups({TCharsGroup::cgDigits, TCharsGroup::cgCustom});
    // Letters are allowed as custom characters and not as a group, so the set holds capitals and Č
    // but no lower case and no other accented letter.
    number.SetCustomEnabledChars(QStringLiteral("ČABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    number.SetMinEnabledLength(7);
}

// Puts the fields back to optional, then tightens them by the report type and by the answer on the
// return to work. In the insured person's report the employer's four fields must be empty and the
// person's own date is mandatory. In the employer's report "yes" demands the date, hours and shift
// and forbids the reason, while "no" demands the reason and forbids the date. With no report type
// marked, the fields stay optional.
void THzupnBlank2021::VerifyReturnToWork(TBlankReportList& reports)
{
    auto& section = Named<TBlankSection>(QStringLiteral("secNavratDoPrace"));
    auto& workSection = Named<TBlankSection>(QStringLiteral("secPracePoslDen"));
    auto& date = Named<TBlankCustomEdit>(ReturnFields[0]);
    auto& reason = Named<TBlankCustomEdit>(ReturnFields[1]);
    auto& hours = Named<TBlankNumberEdit>(ReturnFields[2]);
    auto& shift = Named<TBlankNumberEdit>(ReturnFields[3]);
    auto& personDate = Named<TBlankCustomEdit>(QStringLiteral("edtOsobaDatumNavratDoPrace"));
    const bool yes = Checked(QStringLiteral("mrkNavratDoPraceA"));
    const bool no = Checked(QStringLiteral("mrkNavratDoPraceN"));
    // The modes and the section's error text stay on the controls, so without this reset a change
    // from "yes" to "no" would leave the hours and the shift mandatory.
    section.SetEmptyError(QString());
    for (const QString& field : ReturnFields)
        Named<TBlankCustomEdit>(field).SetFilling(TFillingMode::fmOptionally, QString());
    personDate.SetFilling(TFillingMode::fmOptionally, QString());

    if (Checked(QStringLiteral("mrkHlasOsoby"))) {
        const QString onlyEmployer = QStringLiteral("Položka %s se vyplňuje jen v hlášení zaměstnavatele.");
        // The filling modes below cover the four edits but not the yes and no marks, so an answer
        // given there gets its own warning.
        if (yes || no)
            reports.AddWarningFmt(onlyEmployer, {section.FriendlyName()}, &section);
        for (const QString& field : ReturnFields)
            Named<TBlankCustomEdit>(field).SetFilling(TFillingMode::fmEmpty, onlyEmployer);
        personDate.SetFilling(TFillingMode::fmMandatory, QString());
        return;
    }
    if (!Checked(QStringLiteral("mrkHlasZamest")))
        return;
    personDate.SetFilling(TFillingMode::fmEmpty,
                          QStringLiteral("Položka %s se vyplňuje jen v hlášení osoby dobrovolně nemocensky pojištěné."));
    section.SetEmptyError(QStringLiteral("Musíte označit zda zaměstnanec začal vykonávat zaměstnání."));
    if (yes) {
        // The casts give the braced list one pointer type; with mixed types the loop would not
        // compile.
        for (TBlankCustomEdit* field : {&date, static_cast<TBlankCustomEdit*>(&hours), static_cast<TBlankCustomEdit*>(&shift)})
            field->SetFilling(TFillingMode::fmMandatory, QString());
        reason.SetFilling(TFillingMode::fmEmpty,
                          QStringLiteral("Položka %s se vyplňuje jen pokud zaměstnanec nezačal vykonávat zaměstnání."));
        // Only zero against non-zero matters: 0 hours of a shift of 8 warns, while 4 of 8 and 0 of
        // 0 pass. Empty or invalid entries are left to the mandatory mode set above.
        if (hours.IsFilledAndValid() && shift.IsFilledAndValid() &&
            hours.GetAsExtended().IsZero() != shift.GetAsExtended().IsZero())
            reports.AddWarningFmt(QStringLiteral("Položky %s a %s musí být obě nulové nebo obě nenulové."),
                                  {hours.FriendlyName(), shift.FriendlyName()}, &workSection);
    } else if (no) {
        reason.SetFilling(TFillingMode::fmMandatory, QString());
        date.SetFilling(TFillingMode::fmEmpty,
                        QStringLiteral("Položka %s se vyplňuje jen pokud zaměstnanec začal vykonávat zaměstnání."));
        // The hours and the shift are optional here, so empty equals zero: empty with 0 passes,
        // empty with 8 warns.
        if (CountsAsZero(hours) != CountsAsZero(shift))
            reports.AddWarningFmt(
                QStringLiteral("Položky %s a %s musí být obě prázdné (případně nulové) nebo obě nenulové."),
                {hours.FriendlyName(), shift.FriendlyName()}, &workSection);
    }
}

void THzupnBlank2021::VerifyIntervals(TBlankReportList& reports)
{
    for (int row = 0; row < IntervalCount; ++row) {
        auto& from = Named<TBlankDateTimeEdit>(RowName("edtPracovalOd", row));
        auto& to = Named<TBlankDateTimeEdit>(RowName("edtPracovalDo", row));
        auto& section = Named<TBlankSection>(RowName("secInterval", row));
        // A half-filled row gets this warning alone; the order is compared only when both dates
        // are valid. Equal dates pass, so work on a single day can be entered with the same date
        // twice.
        if (from.IsEmpty() != to.IsEmpty())
            reports.AddWarningFmt(QStringLiteral("Musí být vyplněny obě položky %s a %s nebo žádná z nich."),
                                  {from.FriendlyName(), to.FriendlyName()}, &section);
        else if (from.IsFilledAndValid() && to.IsFilledAndValid() && to.GetAsDateTime() < from.GetAsDateTime())
            reports.AddWarningFmt(
                QStringLiteral("Položky Pracoval od-do jsou vyplněny chybně (%s má pozdější datum než %s)."),
                {from.FriendlyName(), to.FriendlyName()}, &section);
    }
}
