#include "tests/kinds/tax/duhla/DuhlaPages.h"

#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "kinds/tax/duhla/TDuhlaDetailBlank2013.h"
#include "kinds/tax/duhla/TDuhlaHeaderBlank2013.h"
#include "kinds/tax/duhla/TDuhlaReportBlank2013.h"

const TXmlDictionary& DuhlaFixtureDictionary()
{
    static const TXmlDictionary dictionary = [] {
        TXmlDictionary made;
        made.LoadFromText(QString::fromUtf8(
            "<Dictionary version=\"1.0\">"
            "<Group name=\"ufo2013\"><Entry key=\"451\" value=\"Hlavní město Prahu\"/>"
            "<Entry key=\"452\" value=\"Středočeský kraj\"/></Group>"
            "<Group name=\"pracUfo2013\"><Entry key=\"2001\" foreignKey=\"451\" value=\"Prahu 1\"/>"
            "<Entry key=\"2108\" foreignKey=\"452\" value=\"Kladně\"/></Group>"
            "<Group name=\"MesiceRoku\"><Entry key=\"1\" value=\"leden\"/><Entry key=\"3\" value=\"březen\"/></Group>"
            "<Group name=\"ZastKod2010\"><Entry key=\"1\" value=\"zákonný zástupce\"/>"
            "<Entry key=\"4b\" value=\"fyzická osoba daňový poradce nebo advokát\"/>"
            "<Entry key=\"4c\" value=\"právnická osoba vykonávající daňové poradenství\"/></Group>"
            "<Group name=\"OznVz2014\"><Entry key=\"1\" value=\"\"/><Entry key=\"2\" value=\"\"/></Group>"
            "</Dictionary>"));
        return made;
    }();
    return dictionary;
}

void TypeInto(TBlankCustomEdit& field, const QString& text)
{
    field.SetText(text);
    field.WindowTextEdited();
    field.CommitEdit();
}

namespace {

template <class Page>
void UseFixture(Page& page)
{
    if constexpr (requires { page.SetDictionary(DuhlaFixtureDictionary()); })
        page.SetDictionary(DuhlaFixtureDictionary());
}

} // namespace

template <class Page>
TDuhlaPage<Page>::TDuhlaPage(PureRef<TDuhlaDocument2013> document, const PureRef<YLocation>& location)
    : Document(std::move(document))
{
    RegisterDuhlaKinds();
    Blank = PureNew<Page>();
    UseFixture(*Blank);
    Blank->ShowLocation(location.get());
}

template <class Page>
QStringList TDuhlaPage<Page>::Reports()
{
    TDocumentReportList reports;
    Blank->VerifyPage(reports, QString());
    QStringList texts;
    for (int i = 0; i < reports.GetCount(); ++i)
        texts << (reports.Items(i).Kind == rkError ? QStringLiteral("E: ") : QString()) + reports.Items(i).Text;
    return texts;
}

template struct TDuhlaPage<TDuhlaHeaderBlank2013>;
template struct TDuhlaPage<TDuhlaReportBlank2013>;
template struct TDuhlaPage<TDuhlaReportBlank2014>;
template struct TDuhlaPage<TDuhlaDetailBlank2013>;
