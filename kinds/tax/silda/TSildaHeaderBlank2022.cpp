/*
 * Prepares and checks the first page of the return around one shared rules object, which the
 * constructor makes first because the dictionary, the validators and the checks find their fields
 * through it. Registered handlers pass office and workplace changes to those rules and route
 * verification through two virtual methods. The step before verification sets which dates must,
 * may or must not be filled; the step after it adds warnings about the entered values. A change
 * that has to reach the other pages posts a message to the page, which then saves itself, and a
 * save ends by removing one attribute from the stored subject.
 */
#include "kinds/tax/silda/TSildaHeaderBlank2022.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankNumberEdit.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankTextEdit.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TCzechCompanyIdValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "formengine/validators/TEmailValidator.h"
#include "formengine/validators/TEuroVatIdValidator.h"
#include "foundation/xml/MsXml.h"
#include "kinds/tax/silda/SildaHeaderTable.h"
#include "kinds/tax/silda/TSildaDocument2022.h"

namespace {

// Message 1123's code: the combo is still inside its own handler, so the
// page stores itself once that returned.
constexpr int SaveCode = 1;
constexpr int LastYearOfOlderForms = 2021;
constexpr qsizetype DataBoxIdLength = 7;

const QString ReturnForm = QStringLiteral("cbxDapDslForma");
const QString ReturnType = QStringLiteral("cbxTypDapdsl");

} // namespace

TSildaHeaderBlank2022::TSildaHeaderBlank2022()
    : TSildaHeaderBlank2022(SildaHeaderTable(), QStringLiteral("TSildaHeaderBlank2022"))
{
}

TSildaHeaderBlank2022::TSildaHeaderBlank2022(const TTaxHeaderTable& table, QString layoutName)
    : FLayoutName(std::move(layoutName))
{
    // FLayoutName has to be set before this first Box() call, because LayoutName() returns it.
    // FRules in turn has to exist before SetDictionary and the validator lines, which look up
    // their fields through it.
    FRules = std::make_unique<TTaxHeaderRules>(Box(), table);
    SetDictionary(MfdsDictionary());
    TBlankBox& box = Box();
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtDic"))
        .SetValidator(new TEuroVatIdValidator(QStringLiteral("CZ"), &box));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtRodC"))
        .SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::FormOptions, &box));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtPsc")).SetValidator(new TCzechPostCodeValidator(&box));
    // The returns up to 2015 have no e-mail.
    if (auto* email = box.findChild<TBlankValidatedEdit*>(QStringLiteral("edtEmail")))
        email->SetValidator(new TEmailValidator(&box));
    FRules->Field<TBlankValidatedEdit>(QStringLiteral("edtZastIc")).SetValidator(new TCzechCompanyIdValidator(&box));
}

TSildaHeaderBlank2022::~TSildaHeaderBlank2022() = default;

void TSildaHeaderBlank2022::SetDictionary(const TXmlDictionary& dictionary)
{
    for (const char* combo : {"cbxCUfoCil", "cbxCPracufo", "cbxDapDslForma", "cbxTypDapdsl", "cbxStat", "cbxZastKod"})
        FRules->Field<TBlankDictionaryCombo>(QLatin1String(combo)).SetDictionary(&dictionary);
}

TSildaDocument2022* TSildaHeaderBlank2022::GetDocument() const
{
    // Null has two causes here: the page has no location, or the location's document is of another
    // class.
    return CurrentLocation() ? dynamic_cast<TSildaDocument2022*>(CurrentLocation()->GetDocument()) : nullptr;
}

void TSildaHeaderBlank2022::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("cbxCUfoCilDataChange", TNotifyEvent([this](QObject*) { FRules->OfficeDataChange(); }));
    handlers.Add("cbxCUfoCilCompute", TNotifyEvent([this](QObject*) { FRules->OfficeCompute(); }));
    handlers.Add("cbxCPracufoCompute", TNotifyEvent([this](QObject*) { FRules->WorkplaceCompute(); }));
    // The other pages follow the form and type of the return at once.
    handlers.Add("SaveOnChange", TNotifyEvent([](QObject* sender) { PostToBlank(SaveCode, sender); }));
    // Both verification handlers call virtual methods, so a descendant changes the checks by
    // overriding them and needs no registration of its own. The bool that the event offers is left
    // untouched.
    handlers.Add("PageBeforeVerifyData", TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList& reports) {
                     PageBeforeVerifyData(reports);
                 }));
    handlers.Add("PageAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { PageAfterVerifyData(reports); }));
    handlers.Add("PageAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterSaveData(); }));
}

void TSildaHeaderBlank2022::HandleControlMessage(int code, QObject* control)
{
    // Without a location there is nothing to save into, so the message then goes to the base class
    // like any other code.
    if (code == SaveCode && CurrentLocation())
        SaveData();
    else
        TBlank::HandleControlMessage(code, control);
}

QString TSildaHeaderBlank2022::TypeKey() const
{
    // An empty combo and an invalid entry both give an empty key, so the callers treat an unusable
    // type as no type.
    auto& type = FRules->Field<TBlankDictionaryCombo>(ReturnType);
    return type.IsFilledAndValid() ? type.GetKey() : QString();
}

void TSildaHeaderBlank2022::CheckPeriodEdge(const QString& field, int year, int month, int day,
                                            const QString& message, TBlankReportList& reports)
{
    auto& date = FRules->Field<TBlankDateTimeEdit>(field);
    // A date that is filled but invalid does not count as wrong here; it takes the mandatory
    // branch and gets no warning from this method.
    const bool wrongDate =
        date.IsEmpty() || (date.IsFilledAndValid() && date.GetAsDateTime() != EncodeDateTime(year, month, day));
    // The whole key must be "A", unlike the checks that look at its first letter. For year 2023
    // and the start edge, 1.2.2023 or an empty field gives the warning naming 1.1.2023, and the
    // field becomes optional so that an empty date is not demanded as well. With 1.1.2023, or with
    // another type, the field is mandatory.
    if (TypeKey() == u"A" && wrongDate) {
        date.SetFilling(TFillingMode::fmOptionally, QString());
        reports.AddWarningFmt(message, {year, year}, &date);
    } else {
        date.SetFilling(TFillingMode::fmMandatory, QString());
    }
}

// Sets the filling modes that verification then applies. Each date gets a mode in every branch
// reached, so a mode left from an earlier form or type does not linger.
void TSildaHeaderBlank2022::PageBeforeVerifyData(TBlankReportList& reports)
{
    const QString form = FRules->Field<TBlankDictionaryCombo>(ReturnForm).GetKey();
    auto& discovered = FRules->Field<TBlankDateTimeEdit>(QStringLiteral("edtDZjist"));
    if (form == u"D" || form == u"E")
        discovered.SetFilling(TFillingMode::fmMandatory, QString());
    else
        discovered.SetFilling(TFillingMode::fmEmpty, QStringLiteral("V řádném přiznání se položka %s nevyplňuje."));

    auto& yearEdit = FRules->Field<TBlankNumberEdit>(QStringLiteral("edtRok"));
    // The period dates are compared with the year, so they are checked only once the year is
    // usable and YearWarning has nothing against it. Otherwise the year's own warning stands
    // alone.
    if (yearEdit.IsFilledAndValid()) {
        const auto year = static_cast<int>(yearEdit.GetAsInteger());
        const QString warning = YearWarning(year);
        if (warning.isEmpty()) {
            CheckPeriodEdge(QStringLiteral("edtZdobdOd"), year, 1, 1,
                            QStringLiteral("Pro zvolený typ přiznání \"A\" a zadaný rok %d by měl být počátek "
                                           "zdaňovacího období 1.1.%d."),
                            reports);
            CheckPeriodEdge(QStringLiteral("edtZdobdDo"), year, 12, 31,
                            QStringLiteral("Pro zvolený typ přiznání \"A\" a zadaný rok %d by měl být konec "
                                           "zdaňovacího období 31.12.%d."),
                            reports);
        } else {
            reports.AddWarning(warning, &yearEdit);
        }
    }

    auto& factDate = FRules->Field<TBlankDateTimeEdit>(QStringLiteral("edtDLku"));
    // Only the first letter of the key decides, so longer keys that begin with the same letter
    // share one rule. No type leaves the date optional, "A" and "R" forbid it, and the rest
    // require it.
    const QString type = TypeKey().left(1);
    if (type.isEmpty())
        factDate.SetFilling(TFillingMode::fmOptionally, QString());
    else if (type == u"A" || type == u"R")
        factDate.SetFilling(TFillingMode::fmEmpty,
                            QStringLiteral("Pro zvolený typ přiznání \"%1\" se datum nevyplňuje.").arg(type));
    else
        factDate.SetFilling(TFillingMode::fmMandatory, FactDateMessage().arg(type));

    // The shared rules come after the page's own modes, so where both set the same field, the
    // shared rules have the last word.
    FRules->ApplyFillingModes();
}

QString TSildaHeaderBlank2022::YearWarning(int year) const
{
    // 2022 gives an empty text, which lets the caller go on to the period dates; 2021 gives the
    // warning, and the caller skips them.
    if (year > LastYearOfOlderForms)
        return {};
    return QStringLiteral("Tento formulář lze použít pouze pro období od roku 2022 (pro jiné období zvolte odpovídající "
                          "formulář).");
}

QString TSildaHeaderBlank2022::FactDateMessage() const
{
    return QStringLiteral("Pro zvolený typ přiznání \"%1\" musí být vyplněno datum skutečnosti dle typu přiznání.");
}

void TSildaHeaderBlank2022::PageAfterVerifyData(TBlankReportList& reports)
{
    FRules->CheckCancelledWorkplace(reports);
    FRules->CheckDicVariant(reports);
    FRules->CheckSigningCode(reports);
    CheckDataBoxId(reports);
    CheckTypeAgainstSubject(reports);
}

void TSildaHeaderBlank2022::CheckDataBoxId(TBlankReportList& reports)
{
    auto& id = FRules->Field<TBlankTextEdit>(QStringLiteral("edtIdDats"));
    if (!id.IsFilledAndValid())
        return;
    const qsizetype length = id.GetValue().length();
    if (length == DataBoxIdLength)
        return;
    // This text serves values that are too long as well: 9 characters get it just as 5 do.
    const QString tooShort = PureFormat(QStringLiteral("Položka %s musí mít délku 7 znaků"), {id.FriendlyName()});
    // Exactly 6 characters get the extra hint that a login name may have been entered in place of
    // the box ID; other wrong lengths get the plain sentence.
    if (length == DataBoxIdLength - 1)
        reports.AddWarningFmt(QStringLiteral("%s (%s)."),
                              {tooShort, QStringLiteral("ověřte zda není chybně, místo ID datové schránky, vyplněno "
                                                        "uživatelské jméno pro přihlášování do datové schránky")},
                              &id);
    else
        reports.AddWarningFmt(QStringLiteral("%s."), {tooShort}, &id);
}

void TSildaHeaderBlank2022::CheckTypeAgainstSubject(TBlankReportList& reports)
{
    const QString type = TypeKey().left(1);
    // This return is needed because QString::contains is true for an empty string, so a missing
    // type would otherwise be reported as forbidden.
    if (type.isEmpty())
        return;
    const TTaxHeaderMarks marks = FRules->Marks();
    auto& combo = FRules->Field<TBlankDictionaryCombo>(ReturnType);
    // The two sets of letters do not overlap, so one type gives at most one warning even if both
    // marks are set. A type "I" is reported for a legal person and a type "B" for a natural
    // person, while "A" passes for both.
    if (marks.LegalPerson && QStringLiteral("INO").contains(type))
        reports.AddWarningFmt(
            QStringLiteral("Typ daňového přiznání nesmí být \"%s\" pokud je daňovým subjektem právnická osoba."),
            {type}, &combo);
    else if (marks.NaturalPerson && QStringLiteral("BCDGH").contains(type))
        reports.AddWarningFmt(
            QStringLiteral("Typ daňového přiznání nesmí být \"%s\" pokud je daňovým subjektem fyzická osoba."), {type},
            &combo);
}

void TSildaHeaderBlank2022::PageAfterSaveData()
{
    const TSildaDocument2022* document = GetDocument();
    if (!document)
        return;
    // A document without VetaP is left as it is; the test below guards the removal.
    TXmlNode subject = XmlSelectNode(document->GetFormElement(), QStringLiteral("VetaP"), TXmlSelectMode::Find);
    if (subject)
        subject.RemoveAttribute(QStringLiteral("c_obce"));
}
