// The gallery shows the toolkit's message dialog, browser and HTML label and
// the program's own dialogs and the form engine's test page with sample
// content, for reviewing their look. With "--screenshot DIR" it grabs each
// sample into DIR as a PNG file and quits.

#include "foundation/object/Exception.h"
#include "tools/gallery/AttachmentSamples.h"
#include "tools/gallery/ButtonSamples.h"
#include "tools/gallery/CertificateWizardSamples.h"
#include "tools/gallery/EditSamples.h"
#include "tools/gallery/FilingWindowSamples.h"
#include "tools/gallery/CompanySamples.h"
#include "tools/gallery/FormPageSamples.h"
#include "tools/gallery/BomesSamples.h"
#include "tools/gallery/TaxFormSamples.h"
#include "tools/gallery/OsvcSamples.h"
#include "tools/gallery/SocialFormSamples.h"
#include "tools/gallery/NewerSocialSamples.h"
#include "tools/gallery/RegzecSamples.h"
#include "tools/gallery/GeneralSamples.h"
#include "tools/gallery/KindSamples.h"
#include "tools/gallery/ListingSamples.h"
#include "tools/gallery/MainWindowSamples.h"
#include "tools/gallery/MixedListingSamples.h"
#include "tools/gallery/NavigationSamples.h"
#include "tools/gallery/PanelSamples.h"
#include "kinds/tax/silda/SildaKinds.h"
#include "tools/gallery/SildaSamples.h"
#include "tools/gallery/EvdSamples.h"
#include "tools/gallery/ViesSamples.h"
#include "tools/gallery/JehlaPageSamples.h"
#include "tools/gallery/JehlaPreviewSamples.h"
#include "tools/gallery/JehlaProgressSamples.h"
#include "tools/gallery/UpgradeSamples.h"
#include "tools/gallery/SubmissionSamples.h"
#include "tools/gallery/UserSamples.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/html/THtmlLabel.h"
#include "ui/html/TPerfectWebBrowser.h"
#include "ui/theme/TAppVisage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>

namespace {

// A named way to put up the toolkit's message dialog. The name doubles as the picture's file name
// and the caption of the gallery button. Show is expected to return once the dialog has been
// dismissed and not earlier, because TakeScreenshots moves on to the next sample as soon as it
// returns.
struct TDialogSample
{
    // Has no extension, as SaveGrab appends ".png". Windows and dialogs are saved into one folder,
    // so a name must be unique across both lists; otherwise the later picture replaces the earlier
    // one.
    QString Name;
    // A std::function and not a plain pointer, because the entries made by the helper in
    // DialogSamples carry their own kind, text and buttons with them.
    std::function<void()> Show;
};

// Fills the dialog through its individual setters, where the other samples use a ready-made call
// such as Execute. This is the way to get a details section with its own title below the message.
void ShowWarningWithDetails()
{
    TMessageDialog& dialog = MessageDialog();
    // MessageDialog() hands out the same dialog to every sample, so the reset has to come before
    // the setters: after them it would act on the content just set.
    dialog.Reset();
    dialog.SetKind(TMessageDialogKind::Warning);
    dialog.SetButtons(mbOK);
    // The link's address names mrRetry, a result with no button here, since mbOK is the one button
    // set. The sample thus shows a message that offers a further choice inside its text.
    dialog.SetMarkup(TMessageDialogText::Message,
                     QStringLiteral("<b>Podání se nepodařilo odeslat</b><br>Server finančního úřadu neodpověděl "
                                    "včas.<br>Zkuste to prosím později, nebo <a href=\"closedlg:mrRetry\">zkusit "
                                    "znovu hned</a>."));
    dialog.SetText(TMessageDialogText::DetailsTitle, QStringLiteral("Podrobnosti pro odborníky:"));
    // A two-column table, bold text, a long line that has to wrap and a bulleted list go into the
    // details together. The list's sentence is dense with Czech accented letters, so a font that
    // lacks them shows up in the picture.
    dialog.SetMarkup(TMessageDialogText::Details,
                     QStringLiteral("<table><tr><td>Třída:</td><td>EPureError</td></tr>"
                                    "<tr><td>Zpráva:</td><td>Spojení s adresou <b>podatelna.example.cz</b> bylo "
                                    "přerušeno po 30 s čekání.</td></tr></table>"
                                    "<ul><li>Příliš žluťoučký kůň úpěl ďábelské ódy.</li></ul>"));
    dialog.ShowModal();
}

// Shows a question with three buttons and a check box below the text. The answer is dropped, so
// nothing is deleted whichever button is pressed. The distinct tag and the "|" are the program's
// shorthand and not HTML, which is why the text goes through ExpandMarkup before the dialog gets
// it.
void ShowQuestionWithCheckBox()
{
    MessageDialog().ExecuteWithCheckBox(
        TAppVisage::ExpandMarkup(QStringLiteral("<distinct>Smazat načtený soubor?</distinct>|Soubor "
                                                "„přiznání DPH 2024.xml“ už je uložen v evidenci.")),
        TMessageDialogKind::Question, mbYes | mbNo | mbCancel, InGrayFont(QStringLiteral("Příště už se neptat")),
        QStringLiteral("GalleryDeleteSourceFile"), mrNone);
}

// Lists the dialog samples in the order in which they are photographed and in which their buttons
// appear. Building the list shows nothing; a dialog appears when an entry's Show is called.
// Screenshots and the gallery window each ask for a list of their own.
QList<TDialogSample> DialogSamples()
{
    // Turns a kind, a text and a set of buttons into a function that can be called later with no
    // arguments. The inner lambda copies all three, because it is called long after this helper
    // has returned; capturing the text by reference would leave it pointing at a string that no
    // longer exists.
    const auto simple = [](TMessageDialogKind kind, const QString& text, TMessageDialogButtons buttons) {
        // Execute takes the text first and the kind second, the reverse of this helper's own
        // parameters. The dialog's result is not passed on.
        return [kind, text, buttons] { MessageDialog().Execute(text, kind, buttons); };
    };
    // The error sample builds its EPureError in place and hands it to ShowError as an argument
    // without throwing it, so it shows the look of a reported exception without going through the
    // exception handler that main installs.
    return {
        {QStringLiteral("dialog-warning"), &ShowWarningWithDetails},
        {QStringLiteral("dialog-error"),
         [] {
             ShowError(QStringLiteral("Soubor nelze načíst.|<note>Zkontrolujte, zda soubor existuje a zda k němu "
                                      "máte přístup.</note>"),
                       EPureError(QStringLiteral("Soubor „/home/účetní/přiznání.xml“ nelze otevřít.")));
         }},
        {QStringLiteral("dialog-information"),
         simple(TMessageDialogKind::Information,
                QStringLiteral("Záloha dat byla úspěšně uložena.<br>Příště můžete data obnovit z nabídky "
                               "<font color=\"#007000\">Data › Obnovit data ze zálohy...</font>"),
                mbOK)},
        {QStringLiteral("dialog-question"), &ShowQuestionWithCheckBox},
        {QStringLiteral("dialog-custom"),
         simple(TMessageDialogKind::Custom, QStringLiteral("Vlastní zpráva bez ikony: ěščřžýáíé ůú ďťň ĚŠČŘŽÝÁÍÉ ŮÚ ĎŤŇ"),
                mbAbort | mbRetry | mbIgnore)},
    };
}

// Builds the page for the browser sample as one complete HTML document. Styles are inline and no
// image, script or style sheet is referred to, so the page looks the same without a network. The
// time and the transaction number are fixed text, which keeps pictures from different runs
// comparable.
QString SamplePage()
{
    return QStringLiteral(
        "<html><body style=\"font-family: 'Segoe UI'; font-size: 12px\">"
        "<h1>Doručenka</h1>"
        "<p>Elektronické podání bylo <b>přijato</b> podatelnou finančního úřadu.</p>"
        "<table border=\"1\" cellpadding=\"4\" style=\"border-collapse: collapse\">"
        "<tr><td>Druh podání</td><td><b>Přiznání k dani z přidané hodnoty</b></td></tr>"
        "<tr><td>Čas odeslání</td><td><b>7.3.2024 &nbsp;14:05:09</b></td></tr>"
        "<tr><td>Číslo transakce</td><td><b>5F3A-01D2-77C8</b></td></tr>"
        "</table>"
        "<p>Podrobnosti najdete na <a href=\"https://www.example.cz/podani\">stránkách úřadu</a>.</p>"
        "<ul><li>Příliš žluťoučký kůň úpěl ďábelské ódy.</li><li>Ďábelské ÓDY, ŽLUŤOUČKÝ KŮŇ.</li></ul>"
        "</body></html>");
}

// Makes a browser without a parent, so it is a window in its own right and belongs to the caller.
// TakeScreenshots deletes it itself, while the gallery window has it deleted when the user closes
// it.
QWidget* CreateBrowserWindow()
{
    auto* browser = new TPerfectWebBrowser;
    browser->setWindowTitle(QStringLiteral("Prohlížeč"));
    browser->LoadHtml(SamplePage());
    // A picture is as large as the widget it is taken from, so this fixes the screenshot at 560 by
    // 380 device-independent pixels whatever the page's content needs.
    browser->resize(560, 380);
    return browser;
}

// Puts one HTML label into a plain window, which gives the label a title bar and margins. The
// label and the layout belong to the window and go with it; the window belongs to the caller.
QWidget* CreateLabelWindow()
{
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("Popisek HTML"));
    auto* layout = new QVBoxLayout(window);
    auto* label = new THtmlLabel(window);
    // ExpandMarkup receives the whole joined string, including what the three colour helpers
    // return and the link at the end. The helpers' output must therefore be able to pass through
    // the expansion as well as the handwritten text.
    label->SetHtmlText(TAppVisage::ExpandMarkup(QStringLiteral(
        "<distinct>Nastavení podpisového certifikátu</distinct>|Vyberte certifikát, kterým budete podepisovat "
        "podání.|<note>Certifikát musí být vydán kvalifikovanou certifikační autoritou.</note>|") +
        InGreenFont(QStringLiteral("Zelený")) + u' ' + InBlueFont(QStringLiteral("modrý")) + u' ' +
        InRedFont(QStringLiteral("červený")) + QStringLiteral(" text a <a href=\"https://www.example.cz\">odkaz</a>.")));
    label->SetAutoSizing(true);
    layout->addWidget(label);
    window->resize(480, 140);
    return window;
}

// The windows of the gallery besides the dialogs, by screenshot name.
struct TWindowSample
{
    // Follows the same rules as a dialog sample's name: a bare file name, unique across both
    // lists.
    QString Name;
    // A plain function pointer, so a lambda in the list must capture nothing; its arguments are
    // written out in its body instead. Each call has to return a new widget without an owner,
    // because TakeScreenshots deletes what it gets and the gallery may call the same entry again
    // while an earlier window is still open.
    QWidget* (*Create)();
};

// Lists the window samples in the order of their screenshots and buttons. No widget exists until
// an entry's Create is called, so asking for the list is cheap. The order carries meaning at the
// end: the last entry depends on what creating the earlier ones may have done, so a new sample
// that adds a kind belongs above it.
QList<TWindowSample> WindowSamples()
{
    // Creators without parameters are listed by address, the others wrapped in a lambda. The
    // numbers in the lambdas mean what the particular creator says, not what the sample's name
    // says: "dph2019-page1" passes 21 and page 0, "dph2013-page1" passes 2014 and page 0, and
    // "dph2024-files" passes page 4, as its page index does not shift when pages are left out of
    // the list. Copy a neighbouring entry with the same creator when adding one.
    return {{QStringLiteral("browser"), &CreateBrowserWindow},
            {QStringLiteral("label"), &CreateLabelWindow},
            {QStringLiteral("buttons"), [] { return CreateButtonSamples(nullptr); }},
            {QStringLiteral("panels"), [] { return CreatePanelSamples(nullptr); }},
            {QStringLiteral("formpage"), [] { return CreateFormPageSample(nullptr); }},
            {QStringLiteral("linetable"), [] { return CreateLineTableSample(nullptr); }},
            {QStringLiteral("dph-page1"), [] { return CreateDphPageSample(0); }},
            {QStringLiteral("dph-page2"), [] { return CreateDphPageSample(1); }},
            {QStringLiteral("dph-reasons"), [] { return CreateDphPageSample(2); }},
            {QStringLiteral("dph-attachment"), [] { return CreateDphPageSample(3); }},
            {QStringLiteral("dph-files"), [] { return CreateDphPageSample(4); }},
            {QStringLiteral("dph2013-page1"), [] { return CreateOlderDphPageSample(2014, 0); }},
            {QStringLiteral("dph2013-page2"), [] { return CreateOlderDphPageSample(2014, 1); }},
            {QStringLiteral("dph2013-reasons"), [] { return CreateOlderDphPageSample(2014, 2); }},
            {QStringLiteral("dph2013-attachment"), [] { return CreateOlderDphPageSample(2014, 3); }},
            {QStringLiteral("dph2015-page1"), [] { return CreateOlderDphPageSample(2015, 0); }},
            {QStringLiteral("dph2015-page2"), [] { return CreateOlderDphPageSample(2015, 1); }},
            {QStringLiteral("dph2015-reasons"), [] { return CreateOlderDphPageSample(2015, 2); }},
            {QStringLiteral("dph2015-attachment"), [] { return CreateOlderDphPageSample(2015, 3); }},
            {QStringLiteral("dph2024-page1"), [] { return CreateVzor20To24DphPageSample(24, 0); }},
            {QStringLiteral("dph2024-page2"), [] { return CreateVzor20To24DphPageSample(24, 1); }},
            {QStringLiteral("dph2024-files"), [] { return CreateVzor20To24DphPageSample(24, 4); }},
            {QStringLiteral("dph2021-page1"), [] { return CreateVzor20To24DphPageSample(22, 0); }},
            {QStringLiteral("dph2019-page1"), [] { return CreateVzor20To24DphPageSample(21, 0); }},
            {QStringLiteral("dph2016-page1"), [] { return CreateVzor20To24DphPageSample(20, 0); }},
            {QStringLiteral("dph2016-page2"), [] { return CreateVzor20To24DphPageSample(20, 1); }},
            {QStringLiteral("dph2016-attachment"), [] { return CreateVzor20To24DphPageSample(20, 3); }},
            {QStringLiteral("dph2011-page1"), [] { return CreatePastDphPageSample(17, "Page1"); }},
            {QStringLiteral("dph2011-page2"), [] { return CreatePastDphPageSample(17, "Page2"); }},
            {QStringLiteral("dph2011-reasons"), [] { return CreatePastDphPageSample(17, "PageAppendixReasons"); }},
            {QStringLiteral("dph2011-attachment"), [] { return CreatePastDphPageSample(17, "PageGeneralAttachment"); }},
            {QStringLiteral("dph2010-page1"), [] { return CreatePastDphPageSample(16, "Page1"); }},
            {QStringLiteral("dph2010-page2"), [] { return CreatePastDphPageSample(16, "Page2"); }},
            {QStringLiteral("dph2009-page1"), [] { return CreatePastDphPageSample(15, "Page1"); }},
            {QStringLiteral("dph2009-page2"), [] { return CreatePastDphPageSample(15, "Page2"); }},
            {QStringLiteral("dph2005-page1"), [] { return CreatePastDphPageSample(14, "Page1"); }},
            {QStringLiteral("dph2005-page2"), [] { return CreatePastDphPageSample(14, "Page2"); }},
            {QStringLiteral("dph2005-page3"), [] { return CreatePastDphPageSample(14, "Page3"); }},
            {QStringLiteral("dph2005-page4"), [] { return CreatePastDphPageSample(14, "Page4"); }},
            {QStringLiteral("bomes2016-page1"), [] { return CreateBomesPageSample(2016, "Page1"); }},
            {QStringLiteral("bomes2016-page2"), [] { return CreateBomesPageSample(2016, "Page2"); }},
            {QStringLiteral("bomes2016-attachment"), [] { return CreateBomesPageSample(2016, "PageGeneralAttachment"); }},
            {QStringLiteral("bomes2016-files"), [] { return CreateBomesPageSample(2016, "PageFileAttachments"); }},
            {QStringLiteral("bomes2015-page1"), [] { return CreateBomesPageSample(2015, "Page1"); }},
            {QStringLiteral("bomes2015-page2"), [] { return CreateBomesPageSample(2015, "Page2"); }},
            {QStringLiteral("bomes2015-attachment"), [] { return CreateBomesPageSample(2015, "PageGeneralAttachment"); }},
            {QStringLiteral("pvpoj-2025"), [] { return CreatePvpoj2025PageSample(false); }},
            {QStringLiteral("pvpoj-2025-employees"), [] { return CreatePvpoj2025PageSample(true); }},
            {QStringLiteral("pvpoj-2023"), [] { return CreatePvpoj2023PageSample(false); }},
            {QStringLiteral("pvpoj-2023-employees"), [] { return CreatePvpoj2023PageSample(true); }},
            {QStringLiteral("pvpoj-2021"), [] { return CreatePvpojOlderPageSample(QStringLiteral("CSSZ_PVPOJ_2021")); }},
            {QStringLiteral("pvpoj-2020"), [] { return CreatePvpojOlderPageSample(QStringLiteral("CSSZ_PVPOJ_2020")); }},
            {QStringLiteral("pvpoj-2019"), [] { return CreatePvpojOlderPageSample(QStringLiteral("CSSZ_PVPOJ_2019")); }},
            {QStringLiteral("pvpoj-2016"), [] { return CreatePvpojPageSample(2016); }},
            {QStringLiteral("pvpoj-2015"), [] { return CreatePvpojPageSample(2015); }},
            {QStringLiteral("pvpoj-2013"), [] { return CreatePvpojOlderPageSample(QStringLiteral("CSSZ_PVPOJ_2013")); }},
            {QStringLiteral("pvpoj-2012"), [] { return CreatePvpojOlderPageSample(QStringLiteral("CSSZ_PVPOJ_2012")); }},
            {QStringLiteral("pvpoj-2012L"), [] { return CreatePvpojOlderPageSample(QStringLiteral("CSSZ_PVPOJ_2012L")); }},
            {QStringLiteral("pvpoj-2011"), [] { return CreatePvpojOlderPageSample(QStringLiteral("CSSZ_PVPOJ_2011")); }},
            {QStringLiteral("pvpoj-2010"), [] { return CreatePvpojOlderPageSample(QStringLiteral("CSSZ_PVPOJ_2010")); }},
            {QStringLiteral("pvpoj-2009"), [] { return CreatePvpojOlderPageSample(QStringLiteral("CSSZ_PVPOJ_2009")); }},
            {QStringLiteral("nempri-page1"), [] { return CreateNempriPageSample(0, QStringLiteral("2017")); }},
            {QStringLiteral("nempri-page2"), [] { return CreateNempriPageSample(1, QStringLiteral("2017")); }},
            {QStringLiteral("nempri-attachments"), [] { return CreateNempriPageSample(2, QStringLiteral("2017")); }},
            {QStringLiteral("nempri2018-page1"), [] { return CreateNempriPageSample(0, QStringLiteral("2018")); }},
            {QStringLiteral("nempri2016-page1"), [] { return CreateNempriPageSample(0, QStringLiteral("2016")); }},
            {QStringLiteral("nempri2015-page1"), [] { return CreateNempriPageSample(0, QStringLiteral("2015")); }},
            {QStringLiteral("nempri2015-page2"), [] { return CreateNempriPageSample(1, QStringLiteral("2015")); }},
            {QStringLiteral("nempri2010-page1"), [] { return CreateNempriPageSample(0, QStringLiteral("2010")); }},
            {QStringLiteral("nempri2010-page2"), [] { return CreateNempriPageSample(1, QStringLiteral("2010")); }},
            {QStringLiteral("nempri2020-page1"), [] { return CreateNempri2020PageSample(0); }},
            {QStringLiteral("nempri2020-page2"), [] { return CreateNempri2020PageSample(1); }},
            {QStringLiteral("nempri2020-attachments"), [] { return CreateNempri2020PageSample(2); }},
            {QStringLiteral("nempri2025-front-ose"), &CreateNempri2025PageSample},
            {QStringLiteral("nempri2025-nem"), [] { return CreateNempri2025SecondPageSample(QStringLiteral("NEM")); }},
            {QStringLiteral("nempri2025-vpm"), [] { return CreateNempri2025SecondPageSample(QStringLiteral("VPM")); }},
            {QStringLiteral("nempri2025-ppm"), [] { return CreateNempri2025SecondPageSample(QStringLiteral("PPM")); }},
            {QStringLiteral("nempri2025-opp"), [] { return CreateNempri2025SecondPageSample(QStringLiteral("OPP")); }},
            {QStringLiteral("nempri2025-ose"), [] { return CreateNempri2025CareSample(1); }},
            {QStringLiteral("nempri2025-ose2"), [] { return CreateNempri2025CareSample(2); }},
            {QStringLiteral("nempri2025-dlo"), [] { return CreateNempri2025SecondPageSample(QStringLiteral("DLO")); }},
            {QStringLiteral("nempri2025-dlo3"), [] { return CreateNempri2025SecondPageSample(QStringLiteral("DLO3")); }},
            {QStringLiteral("nempri2025-attachments"), &CreateNempri2025AttachmentsSample},
            {QStringLiteral("nempri2025-benefit-dialog"), &CreateNempriDruhDialogSample},
            {QStringLiteral("reldp2005"), &CreateReldp2005PageSample},
            {QStringLiteral("prihl2005"), &CreatePrihlPageSample},
            {QStringLiteral("reldp2009"), &CreateReldpPageSample},
            {QStringLiteral("pos2009"), &CreatePosPageSample},
            {QStringLiteral("onz2009"), &CreateOnzPageSample},
            {QStringLiteral("onz2024-page1"), [] { return CreateOnz2024PageSample("Page1"); }},
            {QStringLiteral("onz2024-page2"), [] { return CreateOnz2024PageSample("Page2"); }},
            {QStringLiteral("onz2024-attachments"), [] { return CreateOnz2024PageSample("PageAttachments"); }},
            {QStringLiteral("onz2022-page1"), &CreateOnz2022PageSample},
            {QStringLiteral("usrcert2009"), [] { return CreateUsrCertPageSample(false); }},
            {QStringLiteral("usrcert2009-certificates"), [] { return CreateUsrCertPageSample(true); }},
            {QStringLiteral("usrcert2015"), [] { return CreateUsrCert2015PageSample(); }},
            {QStringLiteral("hzupn2021-employer"), [] { return CreateHzupnPageSample(false); }},
            {QStringLiteral("hzupn2021-insured"), [] { return CreateHzupnPageSample(true); }},
            {QStringLiteral("hzupn2020-employer"), &CreateHzupn2020PageSample},
            {QStringLiteral("ozuspoj2023"), &CreateOzuspojPageSample},
            {QStringLiteral("vpdpp2024"), &CreateVpdppPageSample},
            {QStringLiteral("regzec2026-page1"), [] { return CreateRegzecPageSample("Page1"); }},
            {QStringLiteral("regzec2026-page2"), [] { return CreateRegzecPageSample("Page2"); }},
            {QStringLiteral("regzec2026-page3"), [] { return CreateRegzecPageSample("Page3"); }},
            {QStringLiteral("prezec2026"), &CreatePrezecPageSample},
            {QStringLiteral("osvc2007-page1"), [] { return CreateOsvcPageSample(2007, "Page1"); }},
            {QStringLiteral("osvc2007-page2"), [] { return CreateOsvcPageSample(2007, "Page2"); }},
            {QStringLiteral("osvc2006-page1"), [] { return CreateOsvcPageSample(2006, "Page1"); }},
            {QStringLiteral("osvc2005-page1"), [] { return CreateOsvcPageSample(2005, "Page1"); }},
            {QStringLiteral("osvc-attachments"), &CreateOsvcAttachmentsSample},
            {QStringLiteral("silda-header"), [] { return CreateSildaPageSample(0); }},
            {QStringLiteral("silda-vehicles"), [] { return CreateSildaPageSample(1); }},
            {QStringLiteral("silda-summary"), [] { return CreateSildaPageSample(2); }},
            {QStringLiteral("silda-files"), [] { return CreateSildaPageSample(3); }},
            {QStringLiteral("silda2021-header"), [] { return CreateOlderSildaPageSample(Silda2021, 0); }},
            {QStringLiteral("silda2021-vehicles"), [] { return CreateOlderSildaPageSample(Silda2021, 1); }},
            {QStringLiteral("silda2021-summary"), [] { return CreateOlderSildaPageSample(Silda2021, 2); }},
            {QStringLiteral("silda2015-header"), [] { return CreateOlderSildaPageSample(Silda2015, 0); }},
            {QStringLiteral("silda2015-vehicles"), [] { return CreateOlderSildaPageSample(Silda2015, 1); }},
            {QStringLiteral("vies-header2010"), [] { return CreateViesPageSample(0); }},
            {QStringLiteral("vies-header2005"), [] { return CreateViesPageSample(1); }},
            {QStringLiteral("vies-lines"), [] { return CreateViesPageSample(2); }},
            {QStringLiteral("vies2020-subject"), [] { return CreateVies2020PageSample(0); }},
            {QStringLiteral("vies2020-section-b"), [] { return CreateVies2020PageSample(1); }},
            {QStringLiteral("vies2020-section-c"), [] { return CreateVies2020PageSample(2); }},
            {QStringLiteral("vies2015-subject"), [] { return CreateVies2015PageSample(0); }},
            {QStringLiteral("vies2015-lines1"), [] { return CreateVies2015PageSample(1); }},
            {QStringLiteral("vies2015-lines2"), [] { return CreateVies2015PageSample(2); }},
            {QStringLiteral("jmhz-receipt"), [] { return CreateJehlaPageSample(0); }},
            {QStringLiteral("jmhz-validation-protocol"), [] { return CreateJehlaPageSample(1); }},
            {QStringLiteral("jmhz-raw-protocol"), [] { return CreateJehlaPageSample(2); }},
            {QStringLiteral("jmhz-preview-document"), [] { return CreateJehlaPreviewSample(0); }},
            {QStringLiteral("jmhz-preview-check"), [] { return CreateJehlaPreviewSample(1); }},
            {QStringLiteral("jmhz-preview-receipt"), [] { return CreateJehlaPreviewSample(2); }},
            {QStringLiteral("jmhz-progress"), &CreateJehlaProgressSample},
            {QStringLiteral("evd-header2012B"), [] { return CreateEvdPageSample(0); }},
            {QStringLiteral("evd-header2015"), [] { return CreateEvdPageSample(1); }},
            {QStringLiteral("evd-table2011"), [] { return CreateEvdPageSample(2); }},
            {QStringLiteral("evd-table2012"), [] { return CreateEvdPageSample(3); }},
            {QStringLiteral("evd-table2015"), [] { return CreateEvdPageSample(4); }},
            {QStringLiteral("edits"), [] { return CreateEditSamples(nullptr); }},
            {QStringLiteral("kind-dialog"), &CreateKindDialogSample},
            {QStringLiteral("new-form-dialog"), &CreateNewFormDialogSample},
            {QStringLiteral("company-select"), &CreateSubjectSelectSample},
            {QStringLiteral("company-name"), &CreateSubjectNameSample},
            {QStringLiteral("companies-join"), &CreateSubjectsJoinSample},
            {QStringLiteral("send-setup"), &CreateSendSetupSample},
            {QStringLiteral("login"), &CreateLoginSample},
            {QStringLiteral("user-account"), &CreateUserAccountSample},
            {QStringLiteral("user-certificate"), &CreateUserCertificateSample},
            {QStringLiteral("proxy-login"), &CreateProxyLoginSample},
            {QStringLiteral("setup-cssz"), [] { return CreateSetupSample(0); }},
            {QStringLiteral("setup-open"), [] { return CreateSetupSample(1); }},
            {QStringLiteral("setup-internet"), [] { return CreateSetupSample(2); }},
            {QStringLiteral("setup-users"), [] { return CreateSetupSample(3); }},
            {QStringLiteral("about"), &CreateAboutSample},
            {QStringLiteral("release-notes"), &CreateReleaseNotesSample},
            {QStringLiteral("certwizard-welcome"), [] { return CreateCertificateWizardPage(0); }},
            {QStringLiteral("certwizard-storetype"), [] { return CreateCertificateWizardPage(1); }},
            {QStringLiteral("certwizard-picker"), [] { return CreateCertificateWizardPage(2); }},
            {QStringLiteral("certwizard-confirm"), [] { return CreateCertificateWizardPage(3); }},
            {QStringLiteral("certwizard-install"), [] { return CreateCertificateWizardPage(4); }},
            {QStringLiteral("certwizard-register"), [] { return CreateCertificateWizardPage(5); }},
            {QStringLiteral("certwizard-password"), [] { return CreateCertificateWizardPage(6); }},
            {QStringLiteral("certificate-setup"), &CreateCertificateSetupFrameSample},
            {QStringLiteral("certificate-details"), &CreateCertificateDetailsSample},
            {QStringLiteral("communicator"), &CreateCommunicatorSample},
            {QStringLiteral("filing-editor"), &CreateFilingEditorSample},
            {QStringLiteral("filing-sentence"), &CreateFilingSentenceSample},
            {QStringLiteral("filing-receipt"), &CreateFilingReceiptSample},
            {QStringLiteral("filing-outcome"), &CreateFilingOutcomeSample},
            {QStringLiteral("filing-wide"), &CreateFilingWideSample},
            {QStringLiteral("progress"), &CreateProgressSample},
            {QStringLiteral("attachments-files"), &CreateFileAttachmentsSample},
            {QStringLiteral("attachments-text"), &CreateTextAttachmentSample},
            {QStringLiteral("listing-marked"), &CreateListingMarkedSample},
            {QStringLiteral("listing-empty"), &CreateListingEmptySample},
            {QStringLiteral("navigation-none"), [] { return CreateNavigationSample(0); }},
            {QStringLiteral("navigation-one"), [] { return CreateNavigationSample(1); }},
            {QStringLiteral("navigation-three"), [] { return CreateNavigationSample(3); }},
            {QStringLiteral("main-none"), [] { return CreateMainWindowSample(TMainWindowScene::NoCompany); }},
            {QStringLiteral("main-one"), [] { return CreateMainWindowSample(TMainWindowScene::OneCompany); }},
            {QStringLiteral("main-three"), [] { return CreateMainWindowSample(TMainWindowScene::ThreeCompanies); }},
            {QStringLiteral("main-marked"), [] { return CreateMainWindowSample(TMainWindowScene::MarkedRows); }},
            {QStringLiteral("main-options"), [] { return CreateMainWindowSample(TMainWindowScene::OptionsMenu); }},
            {QStringLiteral("main-empty"), [] { return CreateMainWindowSample(TMainWindowScene::EmptyPanel); }},
            {QStringLiteral("upgrade-promotion-cz"), [] { return CreateUpgradePromotionSample(true); }},
            {QStringLiteral("upgrade-promotion-sk"), [] { return CreateUpgradePromotionSample(false); }},
            {QStringLiteral("submission-new"), &CreateNewSubmissionSample},
            {QStringLiteral("submission-stored"), &CreateStoredSubmissionSample},
            {QStringLiteral("submission-companies"), &CreateCompanyListSample},
            {QStringLiteral("submission-recipient"), &CreateRecipientSample},
            {QStringLiteral("submission-note"), &CreateNoteDialogSample},
            {QStringLiteral("general-filing"), &CreateGeneralFilingSample},
            {QStringLiteral("general-recipient"), &CreateGeneralRecipientSample},
            {QStringLiteral("general-receipt"), &CreateGeneralReceiptSample},
            {QStringLiteral("general-progress"), &CreateGeneralProgressSample},
            {QStringLiteral("main-listing"), &CreateMainWindowListingSample},
            {QStringLiteral("main-jmhz-listing"), &CreateMainWindowJehlaListingSample},
            // It reads the kind list, which the samples above may still add to.
            {QStringLiteral("regzec2026-receipt"), &CreateRegzecReceiptSample}};
}

// Renders the widget into a picture, paints any open pop-ups over it and writes the result as a
// PNG. On failure it reports to stderr and returns false without stopping, which leaves the caller
// to go on with the remaining samples.
bool SaveGrab(QWidget& widget, const QDir& folder, const QString& name)
{
    // Joins the folder and the name without touching the disk: "label" in "out" becomes
    // "out/label.png". The extension also chooses the format, because save below is given none.
    const QString file = folder.filePath(name + QStringLiteral(".png"));
    // A sample with drop-down windows opens them only now, as the screen is
    // taken: a virtual screen without a window manager closes pop-ups soon.
    QPixmap picture = widget.grab();
    // Looks the method up by name at run time, so this serves as both the test and the call: it
    // returns false for a widget that has no such slot or invokable method, which leaves the plain
    // grab as it is. Renaming ShowPopups in a sample would still compile, but its pop-ups would
    // vanish from the picture.
    if (QMetaObject::invokeMethod(&widget, "ShowPopups")) {
        // The painter lives just for this block, so its drawing has ended before the picture is
        // saved.
        QPainter painter(&picture);
        // A pop-up is a top-level window and not part of the widget's own grab, so it is searched
        // for among all top-level widgets and drawn at its distance from the widget's corner. With
        // the widget at (100, 100) on the screen and the pop-up at (340, 260), it lands at (240,
        // 160). The picture keeps the widget's size, so whatever part of a pop-up hangs over the
        // edge is cut off.
        for (QWidget* popup : QApplication::topLevelWidgets())
            if (popup->isVisible() && popup->windowType() == Qt::Popup)
                painter.drawPixmap(popup->mapToGlobal(QPoint(0, 0)) - widget.mapToGlobal(QPoint(0, 0)), popup->grab());
    }
    // An existing file of the same name is overwritten, so a second run into the same folder
    // refreshes the pictures.
    if (picture.save(file))
        return true;
    // Names the full file, since the exit code tells just that something failed and not which
    // sample.
    std::fprintf(stderr, "dokalis_gallery: cannot write %s\n", qPrintable(file));
    return false;
}

// Photographs the dialogs first and then the windows, one at a time, and returns the process exit
// code: 0 when every picture was written, 1 when at least one was not. A failed picture does not
// end the run.
int TakeScreenshots(const QDir& folder)
{
    // The timers below hold references to this variable and to the folder, so each must have fired
    // before the function returns. The modal dialogs see to that, as each stays open until its
    // timer closes it.
    bool ok = true;
    for (const TDialogSample& sample : DialogSamples()) {
        // Started before Show, because Show does not return while the dialog is open. The timer
        // fires inside the dialog's own event loop after 300 ms, which gives the dialog time to be
        // laid out and painted. The name is copied into the lambda.
        QTimer::singleShot(300, [&ok, &folder, name = sample.Name] {
            // SaveGrab stands on the left so that it runs even after an earlier failure. Written
            // the other way round, the first false would skip every later picture, since && does
            // not evaluate its right side then.
            ok = SaveGrab(MessageDialog(), folder, name) && ok;
            // Ends the modal loop so that Show returns and the next sample can start. Without it
            // the run would wait for somebody to press a button.
            MessageDialog().done(mrOk);
        });
        // Blocks until the timer above has taken the picture and dismissed the dialog.
        sample.Show();
    }
    for (const TWindowSample& sample : WindowSamples()) {
        // Windows are made, photographed and deleted one by one. SaveGrab paints every visible
        // pop-up of the application, so one left over from another sample would end up in this
        // picture.
        QWidget* window = sample.Create();
        const QString& name = sample.Name;
        window->show();
        // A loop of its own: quitting the application would first ask every
        // window to close, and a page that turns closing into its Cancel
        // refuses, so the run would never go on.
        QEventLoop settle;
        // Set before the loop starts, as exec returns through this timer. The 300 ms let pending
        // layout, painting and the samples' own short timers take place before the grab.
        QTimer::singleShot(300, &settle, &QEventLoop::quit);
        settle.exec();
        // Saves before combining with the earlier result, for the same reason as with the dialogs.
        ok = SaveGrab(*window, folder, name) && ok;
        // Closed first: a main window logs out and leaves the program's
        // services only when it closes, and may not be freed while they hold it.
        window->close();
        // The result of close is not looked at: a window that refuses to close is deleted all the
        // same, and the run goes on.
        delete window;
    }
    return ok ? 0 : 1;
}

// Builds the interactive gallery: one column with a button for each sample, dialogs above windows.
// The buttons are children of the window, and the connections use it as their context, so all of
// them end when the caller deletes it.
QWidget* CreateGalleryWindow()
{
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("Galerie ovládacích prvků"));
    auto* layout = new QVBoxLayout(window);
    for (const TDialogSample& sample : DialogSamples()) {
        auto* button = new QPushButton(sample.Name, window);
        // The connection keeps its own copy of the function, because the list being walked is a
        // temporary that is gone once the loop ends.
        QObject::connect(button, &QPushButton::clicked, window, sample.Show);
        layout->addWidget(button);
    }
    for (const TWindowSample& sample : WindowSamples()) {
        auto* button = new QPushButton(sample.Name, window);
        // Captures just the function pointer and not the sample, which is gone after the loop.
        // Each click creates another window, so several copies of one sample can stand side by
        // side.
        QObject::connect(button, &QPushButton::clicked, window, [create = sample.Create] {
            QWidget* sample = create();
            // Nothing keeps the pointer after this lambda, so the window has to delete itself when
            // closed. The attribute is set here and not in the creators, because in a screenshot
            // run TakeScreenshots does the deleting.
            sample->setAttribute(Qt::WA_DeleteOnClose);
            sample->show();
        });
        layout->addWidget(button);
    }
    return window;
}

} // namespace

// Prepares the application once and then goes one of two ways: it takes the screenshots and quits,
// or shows the gallery until its windows are closed. It returns 1 when the folder cannot be made
// or a picture cannot be written; otherwise it returns 0 after screenshots, or the event loop's
// own exit code.
int main(int argc, char** argv)
{
    // Must exist before the first widget, pixmap or timer, and outlive them all, which is why the
    // windows below are deleted before main returns.
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    // The third argument makes this an option with a value, so "--screenshot out" gives "out"; the
    // option without a folder is an error that the parser reports.
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Saves each sample as a PNG file into <folder> and quits."),
                                        QStringLiteral("folder"));
    parser.addOption(screenshot);
    // Does not return when the user asks for help or gives an unknown option: it prints its text
    // and ends the process. It therefore comes before the look, the handler and the sample kinds
    // are set up.
    parser.process(app);

    // Held in a local so that this reference to the look lasts through both ways out of main.
    const PureRef<TAppVisage> visage = PureNew<TAppVisage>();
    // Applied before any sample is created, so the widgets are built with the program's look
    // already in place.
    visage->ApplyToApplication();
    InstallMessageDialogExceptionHandler();
    // Both sample kinds are registered here, ahead of either mode, so they are in place whichever
    // sample is created first. In the gallery the user decides that order, not the list.
    RegisterMainWindowSampleKind();
    RegisterRegzecSampleKind();

    if (parser.isSet(screenshot)) {
        // A relative path is taken from the directory in which the program was started.
        const QDir folder(parser.value(screenshot));
        // An existing folder is used as it is, and mkpath creates missing parents too, so
        // "out/new/run" works when none of the three exists. A file already bearing that name
        // counts as a missing folder and makes mkpath fail, which ends the run with 1.
        if (!folder.exists() && !QDir().mkpath(folder.path())) {
            std::fprintf(stderr, "dokalis_gallery: cannot create %s\n", qPrintable(folder.path()));
            return 1;
        }
        // Kept in a variable because the database may be closed only after the last sample window
        // is gone, which is the case once this call returns.
        const int result = TakeScreenshots(folder);
        CloseSampleDatabase();
        return result;
    }
    QWidget* window = CreateGalleryWindow();
    window->show();
    // By default Qt leaves this loop when the last window is closed, so sample windows still open
    // keep the program running after the gallery window itself has been closed.
    const int result = QApplication::exec();
    // Deleted while the application object and the sample database still exist. The window has no
    // parent and no delete-on-close attribute, so nothing else frees it.
    delete window;
    CloseSampleDatabase();
    return result;
}
