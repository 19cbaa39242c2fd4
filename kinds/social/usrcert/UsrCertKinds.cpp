/*
 * Describes the two periods of the certificate notice as table rows and turns either row into a
 * kind object. Everything that differs between the periods lives in the row: identifier, offer,
 * manual, answer prefixes, recognised version and the maker of the document. The kind class is
 * therefore the same for both and supplies the outcome and receipt pages. RegisterUsrCertKinds has
 * to run before the two Instance functions, since these look the kinds up in the master list.
 */
#include "kinds/social/usrcert/UsrCertKinds.h"

#include "channels/cssz/TCsszOutcomePage2009.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "filing/kinds/TKindList.h"
#include "formengine/BlankPageClasses.h"
#include "kinds/social/common/TSignCertificateFrame.h"
#include "kinds/social/usrcert/TUsrCertBlank2009.h"
#include "kinds/social/usrcert/TUsrCertBlank2015.h"
#include "kinds/social/usrcert/TUsrCertDocument2015.h"

#include <vector>

namespace {

// The row for opening old notices: Offered is false here, while the recognition still claims files
// whose version is "2009.1".
TKindRow Row2009()
{
    TKindRow row;
    row.Id = QStringLiteral("CSSZ_USRCERT_2009");
    row.Family = TKindFamily::UsrCert;
    row.Authority = TKindAuthority::Social;
    row.Title = QStringLiteral("Oznámení kvalifikovaného certifikátu");
    row.Period = QStringLiteral(" (od 2009 do 7.2020)");
    row.ShortTitle = QStringLiteral("Oznámení certifikátu");
    row.OwnSigningCertificate = true;
    row.Offered = false;
    row.Manual = QStringLiteral("CsszUsrCert2009.htm");
    row.AnswerPrefixes = QStringLiteral("USRCERT:|USRCERT09:");
    row.Recognition = TSocialRecognition{QStringLiteral("usrcert"), QStringLiteral("version"),
                                         QStringLiteral("2009.1"), TKindRecognition::NotThisForm};
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> {
        return PureNew<TUsrCertDocument2009>(kind);
    };
    return row;
}

TKindRow Row2015()
{
    // Starts from the 2009 row, so family, authority, titles and the OwnSigningCertificate flag
    // carry over, and a change to them there changes this row too. Whatever differs must be set
    // again below.
    TKindRow row = Row2009();
    row.Id = QStringLiteral("CSSZ_USRCERT_2020");
    row.Period = QStringLiteral(" (od 2015)");
    row.Offered = true;
    row.Manual = QStringLiteral("CsszUsrCert2015.htm");
    row.AnswerPrefixes = QStringLiteral("USRCERT:|USRCERT15:");
    // Both periods share the root and the attribute, so only the version value tells their files
    // apart.
    row.Recognition = TSocialRecognition{QStringLiteral("usrcert"), QStringLiteral("version"),
                                         QStringLiteral("2015.1"), TKindRecognition::NotThisForm};
    // Must replace the copied maker, or notices of this row would be made as 2009 documents.
    row.DocumentMaker = [](TKindFactory* kind) -> PureRef<YDocument> {
        return PureNew<TUsrCertDocument2015>(kind);
    };
    return row;
}

} // namespace

std::unique_ptr<TOutcomePage> TUsrCertKind2009::CreateOutcomePage()
{
    return std::make_unique<TCsszOutcomePage2009>();
}

std::unique_ptr<TReceiptPage> TUsrCertKind2009::CreateReceiptPage()
{
    return std::make_unique<TCsszReceiptPage>(true);
}

std::span<const TKindRow> UsrCertKindRows()
{
    // The span only views the rows, so they are static and stay alive after the return.
    static const std::vector<TKindRow> rows{Row2009(), Row2015()};
    return rows;
}

PureRef<TKind> UsrCertKind2009Instance()
{
    return MasterKindList()->KindById(QStringLiteral("CSSZ_USRCERT_2009"));
}

PureRef<TKind> UsrCertKind2015Instance()
{
    // The identifier ends in 2020 although the period starts in 2015; it has to equal the one set
    // in Row2015.
    return MasterKindList()->KindById(QStringLiteral("CSSZ_USRCERT_2020"));
}

PureRef<TKindFactory> MakeUsrCertKind(const TKindRow& row)
{
    return PureNew<TUsrCertKind2009>(row);
}

void RegisterUsrCertPages()
{
    // The initialiser of a local static runs once, so later calls do nothing; if it throws, the
    // next call tries again.
    static const bool registered = [] {
        Q_INIT_RESOURCE(usrcert);
        RegisterSignCertificateFrame();
        RegisterBlankClass<TUsrCertBlank2009>();
        RegisterBlankClass<TUsrCertBlank2015>();
        return true;
    }();
    (void)registered;
}

void RegisterUsrCertKinds()
{
    static const bool registered = [] {
        RegisterKindFamily(UsrCertKindRows(), MakeUsrCertKind);
        RegisterUsrCertPages();
        return true;
    }();
    (void)registered;
}
