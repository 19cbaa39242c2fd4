/*
 * Supplies the template document class with the layout of the income report and adds one check
 * across the forms of a filing. The layout names the elements, the page class and the paths from
 * which the base class works. Verification runs the inherited checks first and compares the
 * employer's items between forms only when nothing has been reported.
 */
#include "kinds/social/vpdpp/TVpdppDocument2024.h"

#include "filing/document/TDocumentReportList.h"
#include "filing/kinds/FormPages.h"
#include "formengine/TBlank.h"
#include "kinds/social/vpdpp/TVpdppBlank2024.h"
#include "kinds/social/vpdpp/VpdppKinds.h"

namespace {

TCsszTemplateLayout Layout2024()
{
    TCsszTemplateLayout layout;
    layout.Root = QStringLiteral("podaniVpdpp");
    layout.FormElement = QStringLiteral("formularVpdpp");
    layout.NamespaceName = QStringLiteral("VPDPP 2024");
    layout.TemplateName = VpdppTemplate2024;
    layout.EnvelopeType = QStringLiteral("VPDPP24");
    layout.MessageClass = QStringLiteral("CSSZ_VPDPP");
    layout.SenderMode = smDataBoxReport;
    layout.OrderAttribute = QStringLiteral("poradoveCislo");
    layout.PageClass = PureClassOf<TVpdppBlank2024>();
    layout.SurnamePath = QStringLiteral("zamestnanec/prijmeni");
    layout.FirstNamePath = QStringLiteral("zamestnanec/jmeno");
    layout.SubjectNamePath = QStringLiteral("zamestnavatel/nazev");
    // The subject is identified by the variable symbol here, not by the IČ.
    layout.SubjectIdPath = QStringLiteral("zamestnavatel/vs");
    layout.OfficePath = QStringLiteral("hlavicka/kodOssz");
    // Holds every item of SameOnAllForms besides the office code, so a new form starts out
    // agreeing with the one it is copied from.
    layout.CopiedToNewForm = {QStringLiteral("hlavicka/kodOssz"), QStringLiteral("zamestnavatel/nazev"),
                              QStringLiteral("zamestnavatel/ico"), QStringLiteral("zamestnavatel/vs")};
    return layout;
}

} // namespace

const QStringList& TVpdppDocument2024::SameOnAllForms()
{
    static const QStringList items{
        QStringLiteral("zamestnavatel/nazev, Page/edtZamestnavatelNazev"),
        QStringLiteral("zamestnavatel/ico, Page/edtZamestnavatelICO"),
        QStringLiteral("zamestnavatel/vs, Page/edtZamestnavatelVS"),
    };
    return items;
}

TVpdppDocument2024::TVpdppDocument2024(TKindFactory* kind) : TCsszTemplateDocument(kind, Layout2024()) {}

void TVpdppDocument2024::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    TCsszTemplateDocument::VerifyDocument(location, pages, reports);
    // Any entry already in the list ends the verification here, including one that was there
    // before this call.
    if (reports.GetCount() != 0)
        return;
    VerifySameOnAllForms(
        SameOnAllForms(),
        [&pages](const QString& pagePath) {
            // Messages name an item by its caption on the page; if the page is not a TBlank, the
            // raw page path serves instead.
            auto* blank = dynamic_cast<TBlank*>(&pages.PageOf(PureClassOf<TVpdppBlank2024>()));
            return blank ? blank->GetItemCaption(pagePath) : pagePath;
        },
        reports);
}
