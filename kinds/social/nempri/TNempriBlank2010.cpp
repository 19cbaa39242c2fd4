/*
 * Adds two things to the page of 2015: the office's name shown beside its code, and a check that
 * items g) and h) agree. Both handlers call the base class first, so what the page of 2015
 * registers and reports stays in force.
 */
#include "kinds/social/nempri/TNempriBlank2010.h"

#include "filing/document/TBlankReportList.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"

void TNempriBlank2010::AddHandlers(TBlankHandlers& handlers)
{
    TNempriBlank2015::AddHandlers(handlers);
    handlers.Add("cbxKodOsszDataChange", TNotifyEvent([this](QObject*) { OfficeDataChange(); }));
}

void TNempriBlank2010::OfficeDataChange()
{
    auto& office = Named<TBlankDictionaryCombo>(QStringLiteral("cbxKodOssz"));
    // An emptied code also clears the name, so that of the previous office does not remain.
    Named<TBlankLabel>(QStringLiteral("lblNazevOsszValue"))
        .SetCaption(office.Text().isEmpty() ? QString() : office.GetEntryValue());
}

// Item h) belongs to item g)'s answer "nastupuje": the section asks for it
// there and refuses it otherwise.
void TNempriBlank2010::BeforeVerifyData(TBlankReportList& reports)
{
    TNempriBlank2015::BeforeVerifyData(reports);
    auto& transfer = Named<TBlankSection>(QStringLiteral("secPrevedenaNaJinouPraci"));
    // Either answer counts, yes or no; what matters is whether the question was answered at all.
    const bool answered =
        Ticked(QStringLiteral("mrkPrevedenaNaJinouPraciA")) || Ticked(QStringLiteral("mrkPrevedenaNaJinouPraciN"));
    // Two of the four combinations give a warning: g) marked "A" with h) unanswered, and h)
    // answered without that mark.
    if (Ticked(QStringLiteral("mrkNastupujePPMA"))) {
        if (!answered)
            reports.AddWarning(QStringLiteral("Musíte označit zda byla pojištěnka převedena na jinou práci."),
                               &transfer);
    } else if (answered) {
        reports.AddWarning(QStringLiteral("Převedení na jinou práci se označuje jen když pojištěnka nastupuje na "
                                          "peněžitou pomoc v mateřství - viz. bod g)."),
                           &transfer);
    }
}
