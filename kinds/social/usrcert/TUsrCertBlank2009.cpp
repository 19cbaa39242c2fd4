/*
 * Runs the certificate notice's page: it places two certificate frames on the layout and moves
 * certificates between them and the notice. Loading fills three certificate objects from the
 * document, and ShowCertificates then paints the frames from them. The choose buttons replace
 * those objects and report a change; saving writes two of them back, since the document derives
 * the signing certificate's copy from its reference. Checking works on the objects, not on the
 * document's XML, so it judges what the page holds at that moment.
 */
#include "kinds/social/usrcert/TUsrCertBlank2009.h"

#include "channels/certificates/TStoredCertificate.h"
#include "channels/crypto/OpenSsl.h"
#include "channels/data/TDeliveredCertificate.h"
#include "channels/widgets/certwizard/TCertificateWizard.h"
#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TBlankReportList.h"
#include "filing/document/TLocation.h"
#include "filing/kinds/NewFormCaption.h"
#include "formengine/TBlankBox.h"
#include "formengine/TBlankButton.h"
#include "formengine/TBlankContainer.h"
#include "formengine/TBlankSection.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/edits/TBlankDictionaryCombo.h"
#include "formengine/edits/TBlankValidatedEdit.h"
#include "formengine/layout/TBlankHandlers.h"
#include "formengine/validators/TCzechBirthNumberValidator.h"
#include "foundation/object/Exception.h"
#include "kinds/social/common/TSignCertificateFrame.h"
#include "kinds/social/usrcert/TUsrCertDocument2009.h"

#include <QApplication>

namespace {

// Where each frame stands in its section, left of its two buttons.
constexpr int FrameLeft = 40;
// Counted from the section's top edge, since PlaceFrame adds the section's own position to it.
constexpr int FrameTopInSection = 28;

// The frame becomes a child of the page, not of the section, so its top is the section's top plus
// the offset: a section at 100 puts the frame at 128. The page, as Qt parent, also deletes it; the
// returned pointer is a plain observer.
TSignCertificateFrame* PlaceFrame(TBlankContainer& page, TBlankSection& section, const char* name)
{
    auto* frame = new TSignCertificateFrame();
    frame->setObjectName(QLatin1String(name));
    frame->setParent(&page);
    frame->SetBounds(FrameLeft, section.Top() + FrameTopInSection, frame->Width(), frame->Height());
    frame->SetSection(&section);
    return frame;
}

} // namespace

// Looks the control up by type and object name together, so a control of the right name but
// another class also raises EPureError. Callers can therefore use the reference without a null
// test.
template <class T>
T& TUsrCertBlank2009::Named(const QString& name)
{
    T* item = Box().findChild<T*>(name);
    if (!item)
        throw EPureError(QStringLiteral("The certificate notice's page has no ") + name);
    return *item;
}

TUsrCertBlank2009::TUsrCertBlank2009() : TUsrCertBlank2009(QStringLiteral("TUsrCertBlank2009")) {}

// A virtual call made while this constructor runs cannot reach a derived override, so a derived
// page hands its layout name in as an argument. FLayoutName is declared first among the members
// and is thus set before the body touches the box.
TUsrCertBlank2009::TUsrCertBlank2009(QString layoutName)
    : FLayoutName(std::move(layoutName)), FNewCertificate(PureNew<TDeliveredCertificate>(TCertificatePurpose::Signature)),
      FSigningCertificate(PureNew<TDeliveredCertificate>(TCertificatePurpose::Signature)),
      FSigningCertificateRef(PureNew<TStoredCertificate>(TCertificatePurpose::Signature))
{
    for (TBlankDictionaryCombo* combo : Box().findChildren<TBlankDictionaryCombo*>())
        combo->SetDictionary(&CsszDictionary());
    // The box is handed over as the validator's owner, so no member keeps it.
    Named<TBlankValidatedEdit>(QStringLiteral("edtCertEmpBno"))
        .SetValidator(new TCzechBirthNumberValidator(TCzechBirthNumberValidator::DayPlus40Allowed, &Box()));
    auto& page = Named<TBlankContainer>(QStringLiteral("Page"));
    FNewFrame = PlaceFrame(page, Named<TBlankSection>(QStringLiteral("Section2")), "frmNewCert");
    FSignFrame = PlaceFrame(page, Named<TBlankSection>(QStringLiteral("Section3")), "frmSignCert");
    // Must come after both PlaceFrame calls: it uses the frame pointers without a test. The
    // certificates are still empty here.
    ShowCertificates();
}

TUsrCertBlank2009::~TUsrCertBlank2009() = default;

// Ties the handlers to their names as strings: renaming a method does not change the key, and a
// key must be kept equal to the name the layout uses. The lambdas capture this page and drop the
// sender and the XML nodes, which the methods do not need.
void TUsrCertBlank2009::AddHandlers(TBlankHandlers& handlers)
{
    handlers.Add("PageAfterLoadData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterLoadData(); }));
    handlers.Add("PageAfterSaveData",
                 TAfterStoreDataEvent([this](QObject*, const TXmlNode&, const TXmlNode&) { PageAfterSaveData(); }));
    handlers.Add("PageAfterVerifyData",
                 TAfterVerifyDataEvent([this](QObject*, TBlankReportList& reports) { PageAfterVerifyData(reports); }));
    handlers.Add("btnChooseNewCertClick", TNotifyEvent([this](QObject*) { btnChooseNewCertClick(); }));
    handlers.Add("btnChooseSignCertClick", TNotifyEvent([this](QObject*) { btnChooseSignCertClick(); }));
    handlers.Add("btnDisplayNewCertClick", TNotifyEvent([this](QObject*) { btnDisplayNewCertClick(); }));
    handlers.Add("btnDisplaySignCertClick", TNotifyEvent([this](QObject*) { btnDisplaySignCertClick(); }));
    handlers.Add("cbxCertCompDepDataChange", TNotifyEvent([this](QObject*) { cbxCertCompDepDataChange(); }));
}

// Raises both when the page has no current location and when the location belongs to another kind
// of document. The 2015 notice passes the cast because it derives from this document class.
TUsrCertDocument2009& TUsrCertBlank2009::Document()
{
    auto* document = CurrentLocation() ? dynamic_cast<TUsrCertDocument2009*>(CurrentLocation()->GetDocument())
                                       : nullptr;
    if (!document)
        throw EPureError(QStringLiteral("The certificate notice's page shows no notice."));
    return *document;
}

// Only the new certificate's text is read under the catch; an exception from the two signing
// certificate reads leaves before ShowCertificates.
void TUsrCertBlank2009::PageAfterLoadData()
{
    TUsrCertDocument2009& document = Document();
    try {
        document.LoadCertificate(FNewCertificate.get());
    } catch (const ECryptoApiError&) {
        // A damaged certificate text shows as none; saving writes what the
        // page then holds.
        FNewCertificate->Clear();
    }
    document.LoadSigningCertificate(FSigningCertificate.get());
    document.LoadSigningCertificateRef(FSigningCertificateRef.get());
    ShowCertificates();
}

// The reference is passed, not FSigningCertificate: the document makes the public copy from it and
// keeps its old copy when the certificate cannot be had.
void TUsrCertBlank2009::PageAfterSaveData()
{
    TUsrCertDocument2009& document = Document();
    document.SetCertificate(FNewCertificate.get());
    document.SetSigningCertificate(FSigningCertificateRef.get());
}

void TUsrCertBlank2009::ShowCertificates()
{
    FNewFrame->ShowCertificate(FNewCertificate.get());
    FSignFrame->ShowCertificate(FSigningCertificate.get());
    Named<TBlankButton>(QStringLiteral("btnDisplayNewCert")).SetEnabled(FNewCertificate->IsAvailable());
    Named<TBlankButton>(QStringLiteral("btnDisplaySignCert")).SetEnabled(FSigningCertificate->IsAvailable());
}

// The frames are refreshed before the box hears of the change, so whoever reacts to it finds the
// page already showing the new choice.
void TUsrCertBlank2009::CertificatesChanged()
{
    ShowCertificates();
    Box().DataChanged(nullptr, true);
}

// The wizard works on a temporary reference, so any result but mrOk leaves the page untouched.
// Only the certificate is kept; where it is stored does not matter for the new one.
void TUsrCertBlank2009::btnChooseNewCertClick()
{
    const PureRef<TStoredCertificate> chosen = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    if (RunCertificateWizard(chosen.get(), 0) != mrOk)
        return;
    FNewCertificate->AssignFrom(chosen.get(), 0);
    CertificatesChanged();
}

// Here the wizard gets the member itself, because the place of the signing certificate is saved
// with the notice. The displayed copy is then taken from it.
void TUsrCertBlank2009::btnChooseSignCertClick()
{
    if (RunCertificateWizard(FSigningCertificateRef.get(), 0) != mrOk)
        return;
    FSigningCertificate->AssignFrom(FSigningCertificateRef.get(), 0);
    CertificatesChanged();
}

void TUsrCertBlank2009::btnDisplayNewCertClick()
{
    FNewCertificate->Display(QApplication::activeWindow());
}

void TUsrCertBlank2009::btnDisplaySignCertClick()
{
    FSigningCertificate->Display(QApplication::activeWindow());
}

void TUsrCertBlank2009::cbxCertCompDepDataChange()
{
    Named<TBlankLabel>(QStringLiteral("lblCertCompDepValue"))
        .SetCaption(Named<TBlankDictionaryCombo>(QStringLiteral("cbxCertCompDep")).GetEntryValue());
}

// A missing new certificate is only a warning, a missing previous one an error. The previous one
// is tested in steps: empty, then whether its reference opens, then its status, so one run gives
// at most one report about it. For example, a filled copy whose reference does not open yields the
// store error and no status error.
void TUsrCertBlank2009::PageAfterVerifyData(TBlankReportList& reports)
{
    if (FNewCertificate->IsEmpty())
        reports.AddWarning(QStringLiteral("Nový podpisový certifikát není nastaven."),
                           &Named<TBlankSection>(QStringLiteral("Section2")));
    auto& previous = Named<TBlankSection>(QStringLiteral("Section3"));
    if (FSigningCertificate->IsEmpty()) {
        reports.AddError(QStringLiteral("Předchozí podpisový certifikát není nastaven."), &previous);
    } else if (SigningCertificateRefOpens()) {
        // Asked only after the reference has opened, so the status describes a certificate that
        // was really found.
        const TCertStatus status = FSigningCertificateRef->GetStatus();
        if (!status.Ok)
            reports.AddErrorFmt(QStringLiteral("Předchozí podpisový certifikát je v chybném stavu: %s"), {status.Text},
                                &previous);
    } else {
        reports.AddErrorFmt(QStringLiteral("Předchozí podpisový certifikát nebyl nalezen v uložišti \"%s\"."),
                            {FSigningCertificateRef->GetLocation()}, &previous);
    }
    AddClosingReports(reports);
}

// Turns ECryptoError into false, which the check reports as not found in its location; exceptions
// of other types pass through to the caller.
bool TUsrCertBlank2009::SigningCertificateRefOpens()
{
    // Used, not only looked at: a certificate file the notice names without
    // its password asks the user for it.
    try {
        FSigningCertificateRef->GetCertificate();
        return true;
    } catch (const ECryptoError&) {
        return false;
    }
}

// Passes no section with the error, as it concerns the whole form. A later period's page overrides
// this to drop it.
void TUsrCertBlank2009::AddClosingReports(TBlankReportList& reports)
{
    reports.AddErrorFmt(QStringLiteral("Tento formulář již nelze podávat, byl nahrazen novým vzorem. Pro vyplnění "
                                       "nového vzoru zvolte tlačítko %s v hlavním okně."),
                        {NewFormButtonCaption}, nullptr);
}
