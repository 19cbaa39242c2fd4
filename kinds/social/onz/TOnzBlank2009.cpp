#include "kinds/social/onz/TOnzBlank2009.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "filing/document/TDocumentReportList.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDateTimeEdit.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "formengine/validators/TCzechPostCodeValidator.h"
#include "foundation/object/Exception.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/BirthNumberDate.h"

#include <algorithm>

template <class T>
T& TOnzBlank2009::Named(const QString& name)
{
    T* item = Box().findChild<T*>(name);
    if (!item)
        throw EPureError(QStringLiteral("The employment notice's page has no ") + name);
    return *item;
}

TOnzBlank2009::TOnzBlank2009()
{
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&CsszDictionary());
    FBirthNumber = new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box());
    Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno")).SetValidator(FBirthNumber);
    Named<TBlankValidatedEdit>(QStringLiteral("edtClientFdrPnu")).SetValidator(new TCzechPostCodeValidator(&Box()));
}

void TOnzBlank2009::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("BlankBoxAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode& parent, const TXmlNode& node) {
                     AfterSaveData(node ? node : parent);
                 }));
    handlers.Add("BlankBoxBeforeVerifyData",
                 TBeforeVerifyDataEvent([this](QObject*, bool&, TBlankReportList&) { BeforeVerifyData(); }));
    handlers.Add("BlankBoxAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { AfterVerifyData(reports); }));
    handlers.Add("cbxDepDataChange", TNotifyEvent([this](QObject*) { DepDataChange(); }));
}

void TOnzBlank2009::VerifyPage(TDocumentReportList& reports, const QString& place)
{
    ReportObsoleteForm(reports, place);
    TBlank::VerifyPage(reports, place);
}

void TOnzBlank2009::ReportObsoleteForm(TDocumentReportList& reports, const QString& place)
{
    reports.Add(TDocumentReport::CreateMessage(
        rkWarning, place, CurrentLocation() ? CurrentLocation()->CopyLocation() : nullptr,
        QStringLiteral("Tento formulář již Česká správa sociálního zabezpečení nepříjímá (použíjte novější vzor "
                       "formuláře).")));
}

void TOnzBlank2009::DepDataChange()
{
    Named<TBlankLabel>(QStringLiteral("lblDepValue"))
        .SetCaption(Named<TBlankDictionaryCombo>(QStringLiteral("cbxDep")).GetEntryValue());
}

void TOnzBlank2009::AfterSaveData(const TXmlNode& form)
{
    TXmlNode(form).SetAttribute(QStringLiteral("ver"), QStringLiteral("2"));
}

void TOnzBlank2009::BeforeVerifyData()
{
    Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno"))
        .SetFillingMode(Named<TBlankDictionaryCombo>(QStringLiteral("cbxClientStatCnt")).GetKey() == u"CZ"
                            ? TFillingMode::fmMandatory
                            : TFillingMode::fmOptionally);
}

int TOnzBlank2009::Action()
{
    auto& action = Named<TBlankDictionaryCombo>(QStringLiteral("cbxAct"));
    if (!action.IsFilledAndValid())
        return -1;
    bool number = false;
    const int key = action.GetKey().toInt(&number);
    return number && key >= 0 ? key : -1;
}

void TOnzBlank2009::RequireForActions(const QString& field, std::initializer_list<int> actions,
                                      TBlankReportList& reports)
{
    auto& edit = Named<TBlankCustomEdit>(field);
    const int action = Action();
    // Keys above 15 name no action of the rules.
    if (edit.IsFilled() || action < 0 || action > 15 ||
        std::find(actions.begin(), actions.end(), action) == actions.end())
        return;
    auto& combo = Named<TBlankDictionaryCombo>(QStringLiteral("cbxAct"));
    reports.AddWarningFmt(QStringLiteral("Pro akci %s (%s) musí být položka %s vyplněna."),
                          {combo.GetEntryValue(), combo.GetKey(), edit.GetFriendlyName()}, &edit);
}

void TOnzBlank2009::CheckNotAfter(const QString& field, const QString& limit, TBlankReportList& reports)
{
    auto& date = Named<TBlankDateTimeEdit>(field);
    auto& bound = Named<TBlankDateTimeEdit>(limit);
    if (date.IsFilledAndValid() && bound.IsFilledAndValid() && date.GetAsDateTime() > bound.GetAsDateTime())
        reports.AddWarningFmt(QStringLiteral("%s musí být dřívější nebo stejné jako %s."),
                              {date.GetFriendlyName(), bound.GetFriendlyName()}, &date);
}

void TOnzBlank2009::CheckNotBefore(const QString& field, const QString& limit, TBlankReportList& reports)
{
    auto& date = Named<TBlankDateTimeEdit>(field);
    auto& bound = Named<TBlankDateTimeEdit>(limit);
    if (date.IsFilledAndValid() && bound.IsFilledAndValid() && date.GetAsDateTime() < bound.GetAsDateTime())
        reports.AddWarningFmt(QStringLiteral("%s nesmí být dřívější než %s."),
                              {date.GetFriendlyName(), bound.GetFriendlyName()}, &date);
}

void TOnzBlank2009::CheckNewVs(TBlankReportList& reports)
{
    auto& newVs = Named<TBlankCustomEdit>(QStringLiteral("edtCompNvs"));
    auto& action = Named<TBlankDictionaryCombo>(QStringLiteral("cbxAct"));
    if (newVs.IsFilled() && action.IsFilledAndValid() && action.GetKey() != u"6")
        reports.AddWarningFmt(
            QStringLiteral("Položka %s se vyplňuje pouze při převodu k jiné mzdové účtárně (Typ akce 6)."),
            {newVs.GetFriendlyName()}, &newVs);
    else
        RequireForActions(QStringLiteral("edtCompNvs"), {6}, reports);
}

void TOnzBlank2009::AfterVerifyData(TBlankReportList& reports)
{
    RequireForActions(QStringLiteral("edtFro"), {3, 5, 6, 7, 8, 9, 10}, reports);
    CheckNotAfter(QStringLiteral("edtJobFro"), QStringLiteral("edtDat"), reports);
    RequireForActions(QStringLiteral("edtJobTo"), {2}, reports);
    CheckNotBefore(QStringLiteral("edtJobTo"), QStringLiteral("edtJobFro"), reports);
    CheckNotAfter(QStringLiteral("edtJobTo"), QStringLiteral("edtDat"), reports);
    CheckBirthNumberDate(*FBirthNumber, Named<TBlankValidatedEdit>(QStringLiteral("edtClientBno")),
                         Named<TBlankDateTimeEdit>(QStringLiteral("edtClientBirthDat")), reports);
    for (const char* field : {"edtClientAdrNum", "edtClientAdrCit"})
        RequireForActions(QLatin1String(field), {1}, reports);
    if (Named<TBlankDictionaryCombo>(QStringLiteral("cbxClientAdrCnt")).GetKey() == u"CZ")
        RequireForActions(QStringLiteral("edtClientAdrPos"), {1}, reports);
    for (const char* field :
         {"edtClientAdrPnu", "cbxClientAdrCnt", "cbxClientStatMal", "edtClientBirthCit", "cbxClientStatCnt"})
        RequireForActions(QLatin1String(field), {1}, reports);
    CheckNewVs(reports);
    RequireForActions(QStringLiteral("cbxJobPer"), {1}, reports);
    for (const char* field : {"edtForinNam", "cbxForinCur", "cbxForinCnt"})
        RequireForActions(QLatin1String(field), {9, 10}, reports);
    RequireForActions(QStringLiteral("edtForinId"), {10}, reports);
    RequireForActions(QStringLiteral("cbxInshCnr"), {1}, reports);
}
