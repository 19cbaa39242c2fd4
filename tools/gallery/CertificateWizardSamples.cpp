/*
 * Sets up a scratch folder with certificate stores and a wizard that already has a renewal chosen,
 * then creates single wizard pages, the setup frame and the details window over it. Everything
 * hangs on one TWizardSamples object, made when a sample first needs it. Its constructor points
 * the application's services at the scratch folder, copies test certificates there and loads the
 * wizard's target and candidates. The pages are looked up by number in a table of functions.
 */
#include "tools/gallery/CertificateWizardSamples.h"

#include "channels/certificates/TCertificateFolderStore.h"
#include "channels/widgets/TCertificateDetailsDlg.h"
#include "channels/widgets/certwizard/TCertFromStoreDlg.h"
#include "channels/widgets/certwizard/TCertificateSetupFrame.h"
#include "channels/widgets/certwizard/TCertificateWizard.h"
#include "channels/widgets/certwizard/TConfirmCertificateDlg.h"
#include "channels/widgets/certwizard/TInstallCertificateDlg.h"
#include "channels/widgets/certwizard/TPrivateKeyPasswordDlg.h"
#include "channels/widgets/certwizard/TRegisterCertificateDlg.h"
#include "channels/widgets/certwizard/TSelectStoreTypeDlg.h"
#include "channels/widgets/certwizard/TWelcomeInfoDlg.h"
#include "store/AppPaths.h"
#include "tests/support/TestPki.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>

namespace {

// The run's paths in the scratch folder; only the carried certificates'
// folder is asked for.
class TSamplePaths : public YAppPaths
{
public:
    // The folder comes without a trailing slash. The getters add the separators, and those that
    // name folders also end with one.
    explicit TSamplePaths(const QString& folder) : FFolder(folder) {}
    QString CreateTempFolder() override { return FFolder + QStringLiteral("/temp/"); }
    QString GetManualsFolder() const override { return FFolder + QStringLiteral("/Manuals/"); }
    QString GetCertificatesFolder() const override { return FFolder + QStringLiteral("/Certificates/"); }
    QString GetDocumentSetupFile() const override { return FFolder + QStringLiteral("/DocumentSetup.xml"); }
    QString GetDataFolder() const override { return FFolder + u'/'; }

private:
    QString FFolder;
};

// The user's signing certificate in the personal store beside an expired
// one, and a renewal of it in a file: the wizard stands where the user
// picked the renewal from the file.
struct TWizardSamples
{
    TWizardSamples()
    {
        // A QString, not the builder of one, which would outlive its operands.
        CertificateStoresFolderService.Set(
            [folder = Folder.path()]() -> QString { return folder + QStringLiteral("/Stores"); });
        // The service gets a pointer to a member, so this object has to live as long as the
        // service may be asked. Samples keeps it until the program ends.
        AppPathsService.Set(&Paths);
        TTestPki& pki = TTestPki::Instance();
        const QString store = Folder.path() + QStringLiteral("/Stores/MY/");
        // QFile::copy does not create folders, so the path must exist first. It lies under the
        // stores folder that the service above returns.
        QDir().mkpath(store);
        for (const TTestIdentity* identity : {&pki.User(), &pki.Expired()}) {
            QFile::copy(identity->CertificateFile, store + QFileInfo(identity->CertificateFile).fileName());
            QFile::copy(identity->Pkcs12File, store + QFileInfo(identity->Pkcs12File).fileName());
        }
        TTestCertificateSpec renewal;
        renewal.Subject = {{QStringLiteral("C"), QStringLiteral("CZ")}, {QStringLiteral("O"), QStringLiteral("Firma, s.r.o.")},
                           {QStringLiteral("CN"), QStringLiteral("Jan Novák")}};
        // The renewal is valid from day 0 for 730 days, two years of 365 days.
        renewal.ValidFromDays = 0;
        renewal.ValidToDays = 730;
        // The target is the certificate in use at present, while the renewal goes to the file
        // candidate.
        Target->LoadFromFile(pki.User().Pkcs12File, TTestPki::Password());
        Wizard.Position().Reset();
        Wizard.FileCandidate()->LoadFromFile(pki.Issue(QStringLiteral("renewal"), renewal).Pkcs12File,
                                             TTestPki::Password());
        // The wizard's choice is set by hand in two matching parts: the candidate taken from the
        // file and the store type File. They should be changed together.
        Wizard.Candidate()->Assign(Wizard.FileCandidate().get());
        Wizard.StoreTypeChoice = TStoreType::File;
    }

    // The order of these members matters: Paths is initialized from Folder, and Wizard from
    // Target. Destruction runs the other way, so the scratch folder is removed last.
    QTemporaryDir Folder;
    TSamplePaths Paths{Folder.path()};
    PureRef<TStoredCertificate> Target = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
    TCertificateWizard Wizard{Target.get(), cwoAll};
};

// Made at the first call and not while the program loads. All samples share this one object and
// its wizard.
TWizardSamples& Samples()
{
    static TWizardSamples samples;
    return samples;
}

// Gives the page classes that take the wizard a common function type, so that they fit into the
// table below.
template <class TPage>
QWidget* Page()
{
    return new TPage(Samples().Wizard);
}

// The position is the page number callers use, so a new page in the middle shifts those after it.
// The password page takes no wizard and needs its own lambda; the cast makes its return type fit
// the table.
const std::array<QWidget* (*)(), 7> Pages{
    &Page<TWelcomeInfoDlg>,        &Page<TSelectStoreTypeDlg>,     &Page<TCertFromStoreDlg>,
    &Page<TConfirmCertificateDlg>, &Page<TInstallCertificateDlg>, &Page<TRegisterCertificateDlg>,
    [] { return static_cast<QWidget*>(new TPrivateKeyPasswordDlg); },
};

} // namespace

QWidget* CreateCertificateWizardPage(int page)
{
    // The checked access throws std::out_of_range for a number outside 0 to 6. A negative number
    // becomes a huge index in the cast and is refused the same way.
    return Pages.at(static_cast<std::size_t>(page))();
}

QWidget* CreateCertificateSetupFrameSample()
{
    auto* frame = new TCertificateSetupFrame;
    frame->SetCertificate(Samples().Target.get());
    frame->resize(460, 150);
    return frame;
}

QWidget* CreateCertificateDetailsSample()
{
    return PureNew<TCertificateDetailsDlg>(nullptr, Samples().Target.get()).get();
}
