/*
 * Shows the employee registration, the pre-registration and the receipt that follows an accepted
 * registration. The two form pages go through TFormsPageSample with XML constants, while the
 * receipt sample creates a real filing, feeds it a prepared answer and displays the file its page
 * writes. Kinds are found in the family's table by identifier through RowKind. The registration
 * XML and the answer describe the same two employees and must be changed together.
 */
#include "tools/gallery/RegzecSamples.h"

#include "channels/RegisterChannels.h"
#include "channels/govtalk/TGovTalkResponse.h"
#include "filing/kinds/TKindList.h"
#include "foundation/object/Pure.h"
#include "kinds/social/regzec/RegzecKinds.h"
#include "kinds/social/regzec/TPrezecBlank2026.h"
#include "kinds/social/regzec/TRegzecBlank2026.h"
#include "kinds/social/regzec/TRegzecDocument2026.h"
#include "kinds/social/regzec/TRegzecReceiptPage2026.h"
#include "store/ChannelServices.h"
#include "store/TPvsSubmission.h"
#include "tools/gallery/FormsPageSample.h"
#include "ui/html/TPerfectWebBrowser.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Two employees, the first with nearly all details and the second with the bare minimum. Their
// meta_sqnr values 1 and 2 and their bno values come back in Answer.
const char* const Registration =
    "<REGZEC partialAccept=\"N\"><employees><employee act=\"1\" dep=\"220\" dat=\"2026-01-28\" meta_sqnr=\"1\">"
    "<client bno=\"9004011236\" ikmpsv=\"1234567890\"><name sur=\"Dvořák\" fir=\"Jan\" tit=\"Ing.\"/>"
    "<birth dat=\"1990-04-01\" cit=\"Brno\" nam=\"Dvořák\" stat=\"CZ\"/><stat cnt=\"CZ\" mal=\"M\"/>"
    "<adr str=\"Dlouhá\" num=\"12\" onum=\"3a\" cit=\"Brno\" pnu=\"60200\" cnt=\"CZ\"/>"
    "<cdr str=\"Krátká\" num=\"5\" cit=\"Praha\" pnu=\"11000\" cnt=\"CZ\"/><taxidrezid stat=\"CZ\"/>"
    "<proofid type=\"OP\" num=\"123456789\" stat=\"CZ\"/></client><comp nam=\"Modrá louka s.r.o.\" "
    "vs=\"1234567890\"/><job fro=\"2026-02-01\" rel=\"1\" relDetail=\"1\" contractplace=\"Brno, Dlouhá 12\" "
    "cit=\"Brno\" municode=\"582786\" contractfro=\"2026-01-20\" sme=\"N\" relat=\"1\" workmode=\"1\" cont=\"N\">"
    "<prof clas=\"21411\"/><position name=\"Technik provozu\" lead=\"N\"/></job><pens early=\"N\" "
    "reducedAge=\"N\"/><insh cnr=\"111\"/><unemplcomp avgmonear=\"32500\"><pensionperiod fro=\"2020-01-01\" "
    "to=\"2025-12-31\"/></unemplcomp><fact highedu=\"M\"/><forinreg juris=\"N\"/></employee>"
    "<employee act=\"1\" dep=\"220\" dat=\"2026-01-28\" meta_sqnr=\"2\"><client bno=\"9552011007\">"
    "<name sur=\"Kovářová\" fir=\"Eva\"/></client><comp nam=\"Modrá louka s.r.o.\" vs=\"1234567890\"/>"
    "<job fro=\"2026-02-01\" rel=\"10\"/></employee></employees></REGZEC>";

// Has a PREZEC root and a single employee, and is read by the same document class as the
// registration.
const char* const PreRegistration =
    "<PREZEC partialAccept=\"N\"><employees><employee act=\"9\" predat=\"2026-03-01\" "
    "idform=\"0F8FAD5B-D9CB-469F-A165-70867728950E\" dat=\"2026-01-05\"><client bno=\"9004011236\">"
    "<name sur=\"Malá\" fir=\"Eva\"/><birth nam=\"Nováková\" cit=\"Brno\"/><stat cnt=\"CZ\"/></client>"
    "<comp vs=\"1234567890\"/></employee></employees></PREZEC>";

// The body of a reply, without the envelope that TRegzecReceiptSample puts around it. An
// identifier has three parts divided by semicolons: item 1 has all of them, item 2 just the first,
// with the other two empty.
const char* const Answer =
    "<Message xmlns=\"http://schemas.cssz.cz/VREP/answer\"><Header/><Body><ProcessingResult><Details>"
    "<Item sqnr=\"1\" result=\"OK\" identifier=\"9004011236;1234567890;202600000123\"/>"
    "<Item sqnr=\"2\" result=\"OK\" identifier=\"9552011007;;\"/></Details></ProcessingResult></Body></Message>";

// Goes through the rows until the identifier matches exactly; an unknown one yields an empty
// reference, which callers do not test. The identifiers passed here must therefore be in the
// table.
PureRef<TKindFactory> RowKind(const QString& id)
{
    for (const TKindRow& row : RegzecKindRows())
        if (row.Id == id)
            return MakeRegzecKind(row);
    return {};
}

// The receipt page of a registration whose answer assigned identifiers,
// written for the screen and shown as the filing window shows it.
class TRegzecReceiptSample : public QWidget
{
public:
    TRegzecReceiptSample()
    {
        setWindowTitle(QStringLiteral("Registrace zaměstnance: doručenka s identifikátory"));
        // Channels may already have been registered by other code; then they are kept and this
        // sample's temporary folder goes unused.
        if (!ChannelServices.Find())
            RegisterChannels(FFolder.path());
        const PureRef<TPvsSubmission> filing = TPvsSubmission::CreateNew(RegzecKind2026Instance().get());
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(QString::fromUtf8(Registration));
        // The filing gets its form before it gets the answer, so that the answer's items 1 and 2
        // have employees to refer to.
        filing->GetDocument()->LoadXml(xml);
        // The answer is set into an envelope marked as the response to a submit, then parsed as
        // text like a received message. Nothing is sent for this.
        const PureRef<TGovTalkResponse> reply = PureNew<TGovTalkResponse>();
        reply->LoadFromText(QStringLiteral("<GovTalkMessage><Header><MessageDetails><Qualifier>response</Qualifier>"
                                           "<Function>submit</Function></MessageDetails></Header><Body>%1</Body>"
                                           "</GovTalkMessage>")
                                .arg(QString::fromUtf8(Answer)));
        filing->ProcessResponse(reply.get());
        // The page must know its filing before it writes, and the file must be written before the
        // browser is pointed at it: the address is put together from the page's folder and file
        // name.
        FPage.Submission = filing;
        FPage.WriteContent();
        auto* browser = new TPerfectWebBrowser(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        browser->NavigateTo(QUrl::fromLocalFile(FPage.Folder() + FPage.FileName()));
        resize(780, 700);
    }

private:
    QTemporaryDir FFolder;
    TRegzecReceiptPage2026 FPage;
};

} // namespace

// The initializer of the local static runs on the first call alone, so calling this again does not
// register the kind twice. What is registered is a function: the kind is looked up when that
// function is called, not here.
void RegisterRegzecSampleKind()
{
    static const bool registered = [] {
        RegisterKind(RegzecKind2026Id, [] { return PureRef<TKind>(RowKind(RegzecKind2026Id)); });
        return true;
    }();
    (void)registered;
}

// The sheet name is handed on to the sample unchanged. Pages are registered first, as in the other
// two functions that build samples here.
QWidget* CreateRegzecPageSample(const char* sheet)
{
    RegisterRegzecPages();
    return new TFormsPageSample<TRegzecDocument2026, TRegzecBlank2026>(QStringLiteral("Registrace zaměstnance"),
                                                                       RowKind(RegzecKind2026Id),
                                                                       QString::fromUtf8(Registration), sheet);
}

QWidget* CreateRegzecReceiptSample()
{
    RegisterRegzecPages();
    return new TRegzecReceiptSample;
}

// Differs from the registration page in its page class, kind and XML, while the document class is
// the same. No sheet is given, so the default of TFormsPageSample applies.
QWidget* CreatePrezecPageSample()
{
    RegisterRegzecPages();
    return new TFormsPageSample<TRegzecDocument2026, TPrezecBlank2026>(QStringLiteral("Předregistrace zaměstnance"),
                                                                       RowKind(PrezecKind2026Id),
                                                                       QString::fromUtf8(PreRegistration));
}
