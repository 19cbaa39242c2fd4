/*
 * Introduces the wizard with a title and an explanation chosen by the certificate's purpose. The
 * constructor asks Description for rich text and shows it in a label whose links go to
 * OpenWizardLink. The signature and authorization texts also end with the red InstallFirst notice,
 * while the encryption text carries a notice of its own.
 */
#include "channels/widgets/certwizard/TWelcomeInfoDlg.h"

#include "channels/widgets/certwizard/TCertificateWizard.h"
#include "channels/widgets/certwizard/WizardLinks.h"
#include "foundation/text/PureFormat.h"
#include "ui_TWelcomeInfoDlg.h"

namespace {

// A template with a single %s for the use of the certificate, so it must go through PureFormat
// before it is shown. The text opens with two line breaks because it is appended to a description.
const QString InstallFirst = QStringLiteral(
    "<br><br><font color=\"#B30404\">Kvalifikovaný certifikát, který jste obdrželi od certifikační autority, je "
    "nutné nejdříve nainstalovat do uložiště certikátů. Během instalace dojde ke spojení veřejné části "
    "certifikátu, kterou jste obdrželi od certifikační autority a soukromého klíče, který byl uložen ve vašem "
    "počítači při vytváření žádosti o certifikát. Jedině certifikát spojený se soukromým klíčem lze použít pro %s."
    "</font>");

QString Description(TCertificatePurpose purpose)
{
    switch (purpose) {
    case TCertificatePurpose::Signature:
        // The two parts are formatted separately, each with its own %s: the first takes the
        // escaped address for the href, the second the words for the use. A new placeholder needs
        // an argument in the matching call.
        return PureFormat(
                   QStringLiteral(
                       "Podpisový certifikát je certifikát vydaný na Vaše jméno, zajišťuje podepsání elektronického "
                       "podání Vaším elektronickým podpisem. Elektronický podpis umožňuje úřadu ověřit Vaši "
                       "identitu. Podpisový certifikát vydaný podle zákona o elektronickém podpisu se nazývá "
                       "<i>kvalifikovaný certifikát</i>. Kvalifikovaný certifikát si můžete vyřídit u některé z "
                       "certifikačních autorit. Podrobný postup najdete v <a href=\"%s\">Základních krocích pro "
                       "elektronické podávání</a>"),
                   {CertificateWizardLink(QStringLiteral("BasicStepsUrl")).toHtmlEscaped()}) +
               PureFormat(InstallFirst, {QStringLiteral("elektronický podpis")});
    case TCertificatePurpose::Authorization:
        // This first part is not passed through PureFormat, so a %s added to it would appear
        // literally on the page.
        return QStringLiteral(
                   "Přihlašovací certifikát zajišťuje vaše přihlášení na Portál veřejné správy při odesílání "
                   "podání. Přihlášování pomocí certifikátu je bezpečnější alternativou k výchozímu způsobu "
                   "přihlášování uživatelským identifikátorem a heslem. Pokud chcete používat přihlašování "
                   "certifikátem, musíte nejdříve nastavit tento způsob přihlašovaní u vašeho účtu na internetových "
                   "stránkách Portálu veřejné správy. ") +
               PureFormat(InstallFirst, {QStringLiteral("přihlášování")});
    // Leaves the switch for the return below, which gives the function a result on every path.
    // There is no default case, so compilers that check enum switches can report a newly added
    // purpose.
    case TCertificatePurpose::Encryption:
        break;
    }
    return QStringLiteral(
        "Šifrovací certifikát zajišťuje zašifrování dat elektronického podání tak, aby je mohl přečíst pouze úřad "
        "kterému podaní odevzdáváte. Šifrovací certifikát úřadu je pro všechny uživatele stejný a je volně "
        "dostupný. Abychom vám usnadnili práci, zahrnuli jsme šifrovací certifikát úřadu do instalace programu "
        "(nemusíte jej tedy nastavovat). <br><br><font color=\"#B30404\">Měnit šifrovací certifikát doporučujeme "
        "pouze v případě vypršení jeho platnosti.</font>");
}

} // namespace

TWelcomeInfoDlg::TWelcomeInfoDlg(TCertificateWizard& wizard, QWidget* parent)
    : TCertificateWizardDlg(wizard, parent), FUi(std::make_unique<Ui::TWelcomeInfoDlg>())
{
    FUi->setupUi(Content());
    SetFormTitle(QStringLiteral("Úvodní informace"));
    // The introduction offers no step back.
    EnableBack(false);
    const TCertificatePurpose purpose = wizard.Purpose();
    // The titles travel in one string, parted by bars in the order signature, authorization,
    // encryption; a new or moved title has to keep to the order PurposeText works with.
    FUi->lblTitle->setText(
        PurposeText(purpose, QStringLiteral("Podpisový certifikát|Přihlašovací certifikát|Šifrovací certifikát")));
    FUi->lblDescription->setText(Description(purpose));
    // QLabel emits linkActivated only while its openExternalLinks property is off; with it on, Qt
    // would open the address itself and bypass the scheme check in OpenWizardLink.
    connect(FUi->lblDescription, &QLabel::linkActivated, this, &OpenWizardLink);
}

TWelcomeInfoDlg::~TWelcomeInfoDlg() = default;
