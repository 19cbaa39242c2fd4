#include "kinds/social/nempri/TNempriOseBlank2025.h"

#include "formengine/TBlankMark.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriCareRules2025.h"

TNempriOseBlank2025::TNempriOseBlank2025() : TNempriObdobiBlank2025({{"PecovalVeDnech", PecovalVeDnechPath}})
{
    Prepare();
    PrepareObdobi();
}

void TNempriOseBlank2025::AfterLoadData(const TXmlNode& form)
{
    const TXmlNode claim = form.SelectSingleNode(QStringLiteral("davka/ose/zadostODavku"));
    bool school = false;
    if (claim && claim.SelectSingleNode(QStringLiteral("uzavrenaSkola"))) {
        school = true;
        for (const char* reason : {"onemocnela", "narizenaKarantena", "nemuzePecovatODite"})
            if (claim.SelectSingleNode(QLatin1String(reason)))
                school = false;
    }
    Named<TBlankMark>(QStringLiteral("mrkUzavrenaSkola")).SetChecked(school);
    TNempriObdobiBlank2025::AfterLoadData(form);
}

void TNempriOseBlank2025::BeforeSaveData(const TXmlNode& form)
{
    // The school fields save into a fresh element, or into none when another
    // reason is marked, so that nothing of a former school stays behind.
    RemoveNode(form, QLatin1String(UzavrenaSkolaPath));
    if (Named<TBlankMark>(QStringLiteral("mrkUzavrenaSkola")).Checked())
        XmlSelectNode(form, QLatin1String(UzavrenaSkolaPath), TXmlSelectMode::Create);
}

void TNempriOseBlank2025::CollectRules(const TNempriPageValues& values, TNempriPageRules& rules)
{
    // The payment section's own empty error would repeat what the rules say
    // about the way of payment.
    rules.EmptyErrors.append({QStringLiteral("secPlatebniSpojeni"), QString()});
    NempriOseRules2025(values, SavedEvents(), Obdobi().Lines().Table().GetLineCount(), rules);
}

TNempriOse2Blank2025::TNempriOse2Blank2025() : TNempriObdobiBlank2025({{"PraceVeDnech", PraceVeDnechPath}})
{
    Prepare();
    PrepareObdobi();
}

void TNempriOse2Blank2025::CollectRules(const TNempriPageValues& values, TNempriPageRules& rules)
{
    NempriOse2Rules2025(values, SavedEvents(), Obdobi().Lines().Table().GetLineCount(), rules);
}
