/*
 * Writes the pages of a filing as HTML files in temporary folders, shows and prints them in an
 * attached browser and answers clicks on their links. A page's WriteContent opens a folder, then
 * creates or adopts the file, then writes; text goes through WriteLine, which encodes it, to
 * WriteBytes and the single open stream. Close lets the virtual Finish add the page's ending
 * before the stream goes. Clicks come back from the browser through BeforeNavigate to HandleLink
 * and then OnLink. The order folder, file, lines, Close matters, since each step uses what the
 * previous one has set.
 */
#include "filing/document/TActivePage.h"

#include "filing/document/TDocument.h"
#include "filing/document/TLocation.h"
#include "filing/document/TPageBrowser.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/object/GuardedCall.h"
#include "foundation/object/Pure.h"
#include "foundation/system/TApplicationVersionInfo.h"
#include "foundation/system/TSafeSave.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/DateTime.h"
#include "foundation/text/PureFormat.h"
#include "store/AppPaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// One fixed name is enough because each WriteContent opens a new folder before it creates or
// adopts this file.
const QString HtmlFileName = QStringLiteral("Main.htm");
// In the browser's page-setup codes &p is the current page and &P the page count, so the second
// page of five reads 2 / 5.
const QString PrintFooter = QStringLiteral("&b &p / &P &b");

// The page's text in windows-1250; a character the code page lacks becomes
// its character reference, so that no value turns into a question mark.
QByteArray PageBytes(const QString& text)
{
    // The whole text is tried first; the slower loop below runs only when some character failed.
    QStringEncoder encoder("windows-1250", QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    // The failed pass has already put substitutes for the unencodable characters into the bytes,
    // so its result is dropped and the text encoded again piece by piece.
    bytes.clear();
    for (qsizetype i = 0; i < text.size();) {
        // A character beyond the basic plane takes two UTF-16 units and has to be encoded as one.
        // U+1F600 is taken with length 2 and becomes "&#128512;"; a high surrogate that ends the
        // text is taken alone.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = QStringView(text).mid(i, length);
        // An encoder remembers an error once it has met one, so each character gets a new one and
        // hasError speaks of that character only.
        QStringEncoder single("windows-1250", QStringConverter::Flag::Stateless);
        const QByteArray encoded = single.encode(character);
        bytes += single.hasError() ? "&#" + QByteArray::number(character.toUcs4().value(0)) + ';' : encoded;
        i += length;
    }
    return bytes;
}

// The XML indented, one element a line; the text as it stands when it does
// not read.
QString IndentedXml(const QString& xml)
{
    // Copies the XML token by token from reader to writer, which puts in its own line ends and
    // indents. A reading error ends the loop, and the partly written copy is then given up for the
    // original text.
    QString indented;
    QXmlStreamReader reader(xml);
    QXmlStreamWriter writer(&indented);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    while (!reader.atEnd()) {
        reader.readNext();
        // Whitespace between elements is dropped because the old indents would otherwise mix with
        // the writer's. The document start and end are skipped too, so the result carries no XML
        // declaration.
        if (reader.isWhitespace() || reader.isStartDocument() || reader.isEndDocument())
            continue;
        writer.writeCurrentToken(reader);
    }
    return reader.hasError() ? xml : indented.trimmed();
}

} // namespace

TActivePage::TActivePage() = default;

TActivePage::~TActivePage()
{
    // The browser's callbacks hold a bare pointer to this page, so they are removed before
    // anything else is torn down.
    DetachBrowser();
    // Close can throw, and an exception that leaves a destructor ends the program, hence the
    // guard. The derived part is already gone here, so Finish resolves to the empty base version;
    // a page that needs its ending in the file must be closed earlier.
    GuardedCall(QStringLiteral("TActivePage"), [&] {
        Close();
    });
    // Comes after Close so that the file is no longer open when its folder is deleted.
    DeleteOwnedFolder();
}

void TActivePage::NewFolder(QString folder, bool owned)
{
    // The old file is finished and closed while FFolder still names its folder; only then may that
    // folder be deleted and replaced. If Close throws, the page keeps its old folder and
    // ownership.
    Close();
    DeleteOwnedFolder();
    FFolder = std::move(folder);
    FOwnsFolder = owned;
    // With the name empty HasFile is false until CreateFile or AdoptFile names a file in the new
    // folder.
    FFileName.clear();
}

void TActivePage::DeleteOwnedFolder()
{
    if (FOwnsFolder && !FFolder.isEmpty())
        DeleteFolder(FFolder);
    // Ownership is given up at once so that a second call, such as the destructor's, doesn't
    // delete the same path again. FFolder itself keeps its value.
    FOwnsFolder = false;
}

void TActivePage::OpenInSystemTemp()
{
    NewFolder(CreateTempFolder(), true);
}

void TActivePage::OpenInProgramTemp()
{
    NewFolder(AppPaths().CreateTempFolder(), false);
}

void TActivePage::CreateFile(const QString& name)
{
    // Ends the previous file, including its Finish, because a page has one stream at a time.
    Close();
    FFileName = name;
    auto stream = std::make_unique<QFile>(FFolder + name);
    if (!stream->open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(PureFormat(QStringLiteral("Soubor „%s“ nelze vytvořit. %s"), stream->fileName(),
                                       stream->errorString()));
    // The stream becomes the page's only after it has opened. When opening throws, FStream stays
    // null and a later Close has nothing to do.
    FStream = std::move(stream);
}

void TActivePage::AdoptFile(const QString& name)
{
    // Sets only the name, with no stream, so GetUrl and HasFile see the copied file while Close
    // neither runs Finish nor touches its content.
    Close();
    FFileName = name;
}

void TActivePage::Close()
{
    // Without a stream there is nothing to end, so Close may be called repeatedly; Show, SaveAs
    // and NewFolder rely on this.
    if (!FStream)
        return;
    // Must run while FStream is still set, since Finish writes its lines through WriteLine into
    // that stream.
    Finish();
    // Taking the stream out of the member first means that a failed flush leaves the page closed:
    // the local pointer releases the file, and the next Close doesn't write the ending a second
    // time.
    const std::unique_ptr<QFile> stream = std::move(FStream);
    if (!stream->flush())
        throw EStreamError(PureFormat(QStringLiteral("Do souboru „%s“ nelze zapisovat. %s"), stream->fileName(),
                                     stream->errorString()));
    stream->close();
}

void TActivePage::WriteLine(const QString& text, bool noLineEnd)
{
    // The line end is added before encoding. The text has to be HTML already, because nothing is
    // escaped here; callers pass values through HtmlEscape first.
    WriteBytes(PageBytes(noLineEnd ? text : text + QStringLiteral("\r\n")));
}

void TActivePage::WriteBytes(const QByteArray& bytes)
{
    // Needs an open file, so CreateFile must come before any writing. Both -1 and a short count
    // differ from the size and raise the error.
    if (FStream->write(bytes) != bytes.size())
        throw EStreamError(PureFormat(QStringLiteral("Do souboru „%s“ nelze zapisovat. %s"), FStream->fileName(),
                                     FStream->errorString()));
}

QString TActivePage::GetUrl() const
{
    return QStringLiteral("file://") + FFolder + FFileName;
}

void TActivePage::AttachBrowser(TPageBrowser* browser)
{
    // The earlier browser loses its callbacks first, so it can't go on calling a page that has
    // moved to another. Passing null therefore just unbinds.
    DetachBrowser();
    FBrowser = browser;
    if (!FBrowser)
        return;
    FBrowser->OnBeforeNavigate = [this](QString& url, bool& cancel) { BeforeNavigate(url, cancel); };
    FBrowser->OnDocumentComplete = [this](const QString& url) { DocumentComplete(url); };
}

void TActivePage::DetachBrowser()
{
    if (!FBrowser)
        return;
    FBrowser->OnBeforeNavigate = nullptr;
    FBrowser->OnDocumentComplete = nullptr;
    FBrowser = nullptr;
}

void TActivePage::Show(const QString& anchor)
{
    // Writes the page's ending and flushes the stream, so the browser reads a complete file.
    Close();
    // Set before navigating so that DocumentComplete finds it however soon the load ends.
    FJustShown = true;
    FBrowser->NavigateTo(anchor.isEmpty() ? GetUrl() : GetUrl() + u'#' + anchor);
}

void TActivePage::Print(bool withDialog)
{
    // A blank prints nothing where the browser would print its own default.
    FBrowser->Print(withDialog, Header.isEmpty() ? QStringLiteral(" ") : Header,
                    Footer.isEmpty() ? QStringLiteral(" ") : Footer);
}

QString TActivePage::GetLinkCommand(const QString& link)
{
    // Only the first colon divides the link: "show:Outcome" gives the command "show", and "a:b:c"
    // gives "a" with the argument "b:c". A link without a colon is all command, with an empty
    // argument.
    const qsizetype colon = link.indexOf(u':');
    return colon < 0 ? link : link.left(colon);
}

QString TActivePage::GetLinkArgument(const QString& link)
{
    const qsizetype colon = link.indexOf(u':');
    return colon < 0 ? QString() : link.mid(colon + 1);
}

void TActivePage::Finish()
{
}

// Leaves handled as it came, so an override can call this first and then look whether the link
// still needs an answer.
void TActivePage::HandleLink(QString&, bool&)
{
}

void TActivePage::Navigated(const QString&)
{
}

void TActivePage::BeforeNavigate(QString& url, bool& cancel)
{
    // A navigation that is already cancelled arrives at the handlers as handled. The page's own
    // HandleLink goes first, then OnLink, which is called even for a handled link and has the last
    // word. Whatever ends up handled is cancelled in the browser, and both may change the url on
    // the way.
    bool handled = cancel;
    HandleLink(url, handled);
    if (OnLink)
        OnLink(this, url, handled);
    cancel = handled;
}

void TActivePage::DocumentComplete(const QString& url)
{
    // A page the program showed leaves nothing to go back to.
    if (FJustShown && FBrowser && FBrowser->HasHistory())
        FBrowser->ClearHistory();
    // The mark covers one load only; pages reached later by links keep their history, so the user
    // can go back.
    FJustShown = false;
    Navigated(url);
    if (OnNavigated)
        OnNavigated(this, url);
}

// Writes everything up to the end of the head; the body tag is left to the caller. The kind's
// title is escaped here, while pageWord goes in as it is and must be valid HTML.
void TActivePage::WriteHead(const QString& kindTitle, const QString& pageWord, const QString& styleResource,
                            bool styleBeforeHeadEnd)
{
    const auto writeStyle = [&] {
        WriteLine(QStringLiteral("<style type=\"text/css\"><!--"));
        WriteLine(LoadResourceText(styleResource, QStringLiteral("FILE")));
        WriteLine(QStringLiteral("--></style>"));
    };
    WriteLine(QStringLiteral("<html>"));
    WriteLine(QStringLiteral("<head>"));
    WriteLine(QStringLiteral("<meta http-equiv=\"Content-Language\" content=\"cs\">"));
    WriteLine(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1250\">"));
    // Both values are given to one arg call, which fills the places in a single pass, so a title
    // that itself contains "%2" isn't filled again.
    WriteLine(QStringLiteral("<title>%1 - %2</title>").arg(HtmlEscape(kindTitle), pageWord));
    if (styleBeforeHeadEnd)
        writeStyle();
    WriteLine(QStringLiteral("</head>"));
    if (!styleBeforeHeadEnd)
        writeStyle();
}

void TActivePage::WriteImage(const QString& resourceName, const QString& fileName)
{
    // The resource is opened before the target, so a missing one raises its error without leaving
    // an empty picture in the folder. The page's folder must already be open.
    QFile resource(QStringLiteral(":/FILE/") + resourceName);
    if (!resource.open(QIODevice::ReadOnly))
        throw EResNotFound(PureFormat(QStringLiteral("Resource %s not found"), resourceName));
    QFile image(FFolder + fileName);
    if (!image.open(QIODevice::WriteOnly | QIODevice::Truncate) || image.write(resource.readAll()) < 0)
        throw EFCreateError(PureFormat(QStringLiteral("Soubor „%s“ nelze vytvořit. %s"), image.fileName(),
                                       image.errorString()));
}

// The data sentence

void TSentencePage::WriteContent()
{
    if (ForPrint)
        OpenInProgramTemp();
    else
        OpenInSystemTemp();
    CreateFile(HtmlFileName);
    // The program's marks are part of what a test build shows on screen.
    const bool withMarks = !ForPrint && ApplicationVersionInfo()->GetFlags().test(vfDebug);
    const TXmlDocument xml = withMarks ? Document->Xml().Clone() : Document->GetSentence();
    WriteLine(QStringLiteral("<html>"));
    WriteLine(QStringLiteral("<head>"));
    WriteLine(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1250\">"));
    WriteLine(QStringLiteral("<title>%1 - datová věta</title>").arg(HtmlEscape(Document->Kind()->Title())));
    WriteLine(QStringLiteral("</head>"));
    WriteLine(QStringLiteral("<body>"));
    // Line ends inside preformatted text are visible, so this line and the next are written
    // without one.
    WriteLine(QStringLiteral("<pre>"), true);
    // The order matters: the XML must be read raw to be indented, then escaped so that its tags
    // show as text. Character references from PageBytes come last, so their ampersands aren't
    // escaped again.
    WriteLine(HtmlEscape(IndentedXml(xml.Xml())), true);
    WriteLine(QStringLiteral("</pre>"));
    WriteLine(QStringLiteral("</body>"));
    WriteLine(QStringLiteral("</html>"));
    Close();
    Footer = PrintFooter;
}

// The instructions for filling

void TManualPage::WriteContent()
{
    QString style;
    if (ForPrint) {
        OpenInProgramTemp();
        style = QStringLiteral("StylePrint.css");
        Footer = PrintFooter;
    } else {
        OpenInSystemTemp();
        style = QStringLiteral("StyleSideBar.css");
    }
    const QString manuals = AppPaths().GetManualsFolder();
    // Whichever style sheet was chosen is copied as Style.css, so the same instructions file
    // serves both screen and print.
    for (const auto& [source, target] : {std::pair{ManualFile, HtmlFileName}, std::pair{style, QStringLiteral("Style.css")}}) {
        const QString file = manuals + source;
        if (!QFile::exists(file)) {
            // The instructions are data the installation may lack; the pane
            // says so in its own place rather than stopping the form.
            if (ForPrint)
                throw EFOpenError(PureFormat(
                    QStringLiteral("Pokyny k vyplnění nelze vytisknout: soubor „%s“ nebyl nalezen."), file));
            // This also happens when only the style sheet is missing. The instructions are then
            // already copied as Main.htm, and the notice, created under the same name, truncates
            // and replaces them.
            WriteMissingNotice(file);
            return;
        }
        // QFile::copy refuses to overwrite, so it depends on the new folder opened above being
        // empty.
        if (!QFile::copy(file, Folder() + target))
            throw EFCreateError(PureFormat(QStringLiteral("Pokyny k vyplnění se nepodařilo zkopírovat do složky „%s“."),
                                           Folder()));
    }
    AdoptFile(HtmlFileName);
}

void TManualPage::WriteMissingNotice(const QString& file)
{
    CreateFile(HtmlFileName);
    WriteLine(QStringLiteral("<html>"));
    WriteLine(QStringLiteral("<head>"));
    WriteLine(QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=windows-1250\">"));
    WriteLine(QStringLiteral("<title>Pokyny k vyplnění</title>"));
    WriteLine(QStringLiteral("</head>"));
    WriteLine(QStringLiteral("<body style=\"font-family: Tahoma, sans-serif; font-size: 11px\">"));
    WriteLine(QStringLiteral("<p><b>Pokyny k vyplnění tohoto formuláře nejsou k dispozici.</b></p>"));
    WriteLine(QStringLiteral("<p>Program je hledal v souboru:<br>%1</p>").arg(HtmlEscape(QDir::toNativeSeparators(file))));
    WriteLine(QStringLiteral("</body>"));
    WriteLine(QStringLiteral("</html>"));
    Close();
}

void TManualPage::ShowAt(YLocation* location)
{
    // The location's page text serves as the anchor; when it is empty, the page is shown without
    // one.
    Show(location->GetPageText());
}

void TManualPage::ScrollTo(YLocation* location)
{
    const QString anchor = location->GetPageText();
    // Moves within the page already loaded, unlike ShowAt, which loads it again. A location
    // without page text leaves the view where it is.
    if (!anchor.isEmpty())
        Browser()->GoToAnchor(anchor);
}

void TManualPage::GoToContent()
{
    Browser()->GoToAnchor(QStringLiteral("Content"));
}

void TManualPage::HandleLink(QString& link, bool& handled)
{
    TActivePage::HandleLink(link, handled);
    // Web links open outside the pane and are marked handled, which cancels the navigation, so the
    // instructions stay in view. Other links, such as anchors within the page, are left to the
    // browser.
    if (!handled && (link.startsWith(QStringLiteral("http:")) || link.startsWith(QStringLiteral("https:")))) {
        Browser()->OpenExternal(link);
        handled = true;
    }
}

// The processing results

void TOutcomePage::WriteContent(YProgress* progress)
{
    OpenInSystemTemp();
    CreateFile(HtmlFileName);
    const PureRef<TKind> kind(PureRef<YKind>(Submission->GetKind())->AsObject<TKind>());
    WriteHead(kind->Title(), QStringLiteral("výsledky zpracování"), QStringLiteral("OutcomePageCss"), false);
    WriteLine(QStringLiteral("<body>"));
    const TSubmissionState state = Submission->GetState();
    // An unfinished submission gets a note that results will come. A finished one is detailed only
    // when rejected; any other finished state leaves the body empty.
    if (Submission->GetPhase() != TSubmissionPhase::Finished) {
        WriteLine(QStringLiteral("<div class=\"StatusInfo\">%1</div>")
                      .arg(QStringLiteral("Po odeslání zde bude popis případných chyb, nalezených při zpracování "
                                          "formuláře na úřadu.")));
    } else if (state.StateClass == TSubmissionStateClass::Rejected) {
        const int messageStatus = Submission->GetIsdsMessageStatus();
        // A data box failure needs both a message id and status 3 or 8. With an id and status 5,
        // or with no id at all, the results come from WriteResults.
        if (!Submission->GetIsdsMessageId().isEmpty() && (messageStatus == 3 || messageStatus == 8))
            WriteDataBoxFailure(messageStatus);
        else
            WriteResults(progress);
    }
    WriteLine(QStringLiteral("</body>"));
    WriteLine(QStringLiteral("</html>"));
    Close();
}

void TOutcomePage::ShowLocation(YLocation*)
{
}

void TOutcomePage::WriteResults(YProgress*)
{
    // An override writes only the content of the body, because WriteContent writes the tags around
    // it and closes the file. This exception leaves WriteContent before its Close, so the stream
    // stays open until the next Close or the destructor.
    throw EPureError(QStringLiteral("Method TOutcomePage.WriteResults is not implemented."));
}

void TOutcomePage::DoLocation(YLocation* location)
{
    if (OnLocation)
        OnLocation(this, location);
}

void TOutcomePage::WriteDataBoxFailure(int messageStatus)
{
    WriteLine(QStringLiteral("<h1>%1</h1>").arg(QStringLiteral("Při podání přes systém datových schránek došlo k chybě")));
    // Status 3 gets the antivirus text and every other value the undeliverable one, so the
    // caller's condition has to be extended together with this choice.
    WriteLine(QStringLiteral("<h2>%1</h2>")
                  .arg(messageStatus == 3 ? QStringLiteral("Zpráva neprošla antivirovou kontrolou systému datových schránek.")
                                          : QStringLiteral("Zprávu nebylo možné doručit do schránky úřadu.")));
}

// Headline, advice and details are written without escaping, so they have to arrive as HTML.
void TOutcomePage::WriteGovTalkError(const TAuthorityError& error)
{
    WriteLine(QStringLiteral("<h1>%1</h1>").arg(QStringLiteral("Při zpracování podání došlo k chybě")));
    WriteLine(QStringLiteral("<h2>%1</h2>").arg(error.Headline));
    if (!error.Advice.isEmpty())
        WriteLine(error.Advice);
    if (error.DetailsHtml.isEmpty())
        return;
    WriteLine(QStringLiteral("<div class=\"ExpertsDetails\">"));
    WriteLine(QStringLiteral("<h2>%1</h2>").arg(QStringLiteral("Podrobnosti pro odborníky")));
    WriteLine(error.DetailsHtml);
    WriteLine(QStringLiteral("</div>"));
}

// The receipt

void TReceiptPage::WriteContent()
{
    // Only printing needs a folder that outlives the page. Export shares the page's own folder
    // with the screen, as SaveAs reads the file while the page still exists.
    if (Mode == TReceiptMode::Print)
        OpenInProgramTemp();
    else
        OpenInSystemTemp();
    CreateFile(HtmlFileName);
    const PureRef<TKind> kind(PureRef<YKind>(Submission->GetKind())->AsObject<TKind>());
    WriteHead(kind->Title(), QStringLiteral("doručenka"), QStringLiteral("ReceiptPageCss"), false);
    // The picture belongs to the copy link, which WriteFilingSection writes in screen mode only.
    if (Mode == TReceiptMode::Screen)
        WriteImage(QStringLiteral("CopyGif"), QStringLiteral("Copy.gif"));
    WriteLine(QStringLiteral("<body>"));
    WriteLine(QStringLiteral("<div class=\"BaseFace\">"));
    WriteSections();
    // Finish closes the div opened above along with the body, so WriteSections and its overrides
    // must close every tag they open themselves.
    Close();
}

void TReceiptPage::WriteSections()
{
    const PureRef<TDocument> document(PureRef<YDocument>(Submission->GetDocument())->AsObject<TDocument>());
    WriteFilingSection(document.get());
    WriteSenderSection();
    WriteDataBoxSection();
}

PureRef<YSentRequest> TReceiptPage::SentRequest() const
{
    // Gives null when there is no request or it isn't assigned, so callers check the result before
    // using it.
    const PureRef<YRequest> request = Submission->GetRequest();
    return request && request->IsAssigned() ? request->TryAs<YSentRequest>() : PureRef<YSentRequest>();
}

void TReceiptPage::Finish()
{
    WriteLine(QStringLiteral("</div>"));
    WriteLine(QStringLiteral("</body>"));
    WriteLine(QStringLiteral("</html>"));
}

void TReceiptPage::WriteSectionTitle(const QString& title)
{
    WriteLine(QStringLiteral("<div class=\"SectionTitle\">%1</div>").arg(title));
}

void TReceiptPage::WriteRow(const QString& caption, const QString& value)
{
    // Only the value is escaped. A caption that isn't a fixed text must be escaped by the caller,
    // as WriteFilingSection does with the subject id's label.
    WriteLine(QStringLiteral("<tr><td nowrap>%1:</td> <td><b>%2</b></td></tr>").arg(caption, HtmlEscape(value)));
}

void TReceiptPage::WriteFilingSection(TDocument* document)
{
    const bool screen = Mode == TReceiptMode::Screen;
    WriteSectionTitle(QStringLiteral("Elektronické podání"));
    WriteLine(QStringLiteral("<div class=\"SectionContent\"><table>"));
    WriteRow(QStringLiteral("Druh podání"), document->Kind()->Title());
    const QString subjectName = document->GetSubjectName();
    if (!subjectName.isEmpty())
        WriteRow(QStringLiteral("Subjekt"), subjectName);
    const QString subjectId = document->GetSubjectId();
    if (!subjectId.isEmpty())
        WriteRow(HtmlEscape(document->GetSubjectIdLabel()), subjectId);
    const QDateTime sent = DateTimeToQDateTime(Submission->GetMasterTime());
    // Date and time are formatted apart to put a fixed space between them: five past nine on 5
    // March 2024 gives "5.3.2024" and "09:05:00".
    WriteLine(QStringLiteral("<tr><td nowrap>%1:</td> <td><b>%2 &nbsp;%3</b></td></tr>")
                  .arg(QStringLiteral("Čas odeslání"), sent.toString(QStringLiteral("d.M.yyyy")),
                       sent.toString(QStringLiteral("hh:mm:ss"))));
    const QString correlationId = Submission->GetCorrelationId();
    if (!correlationId.isEmpty()) {
        WriteLine(QStringLiteral("<tr><td nowrap>%1: &nbsp;</td>").arg(QStringLiteral("Číslo transakce")));
        WriteLine(QStringLiteral("<td><b>%1</b>&nbsp;").arg(HtmlEscape(correlationId)));
        WriteLine(QStringLiteral("<span class=\"GreyText\">(CorrelationID)</span>&nbsp;"));
        if (screen)
            WriteLine(QStringLiteral("<a href=\"%1:%2\" title=\"%3\"><img src=\"%4\" align=\"absmiddle\" border=\"0\"></a>")
                          .arg(QStringLiteral("copy"), QStringLiteral("CorrelationId"),
                               QStringLiteral("Kliknutím zkopírujete číslo transakce do schránky"),
                               QStringLiteral("Copy.gif")));
        WriteLine(QStringLiteral("</td></tr>"));
    }
    WriteSenderRow();
    WriteStateRow();
    WriteLine(QStringLiteral("</table></div>"));
}

void TReceiptPage::WriteSenderRow()
{
    // A submission without a sent request gets no row. One whose request lacks a version still
    // gets the row, with the number left empty.
    const PureRef<YSentRequest> request = SentRequest();
    if (!request)
        return;
    const PureRef<YPureVersion> version = request->GetSenderVersion();
    WriteLine(QStringLiteral("<tr><td nowrap>%1: &nbsp;</td> <td><b>%2</b> %3 <b>%4</b>")
                  .arg(QStringLiteral("Komunikátor"), QStringLiteral("Dokalis"), QStringLiteral("verze"),
                       version ? version->FormatVersion(QStringLiteral("%d.%.2d.%.3d")) : QString()),
              true);
    WriteLine(QStringLiteral("</td></tr>"));
}

void TReceiptPage::WriteStateRow()
{
    const bool screen = Mode == TReceiptMode::Screen;
    const TSubmissionState state = Submission->GetState();
    const bool rejected = state.StateClass == TSubmissionStateClass::Rejected;
    if (screen && rejected)
        WriteLine(QStringLiteral("<tr><td nowrap style=\"padding-top:1ex\">%1:</td><td style=\"padding-top:1ex\">")
                      .arg(QStringLiteral("Stav podání")),
                  true);
    else
        WriteLine(QStringLiteral("<tr><td nowrap>%1:</td><td>").arg(QStringLiteral("Stav podání")), true);
    const QString bold = QStringLiteral("<b>%1</b>").arg(HtmlEscape(state.Text));
    QString spanClass;
    // Colour is for the screen only. In print and export, and for ReadyToSend, spanClass stays
    // empty and the state is written just in bold.
    if (screen) {
        switch (state.StateClass) {
        case TSubmissionStateClass::InProgress:
            spanClass = QStringLiteral("ProcessingText");
            break;
        case TSubmissionStateClass::Rejected:
            spanClass = QStringLiteral("ErrorText");
            break;
        case TSubmissionStateClass::Accepted:
            spanClass = QStringLiteral("OkText");
            break;
        case TSubmissionStateClass::ReadyToSend:
            break;
        }
    }
    WriteLine(spanClass.isEmpty() ? bold : QStringLiteral("<span class=\"%1\">%2</span>").arg(spanClass, bold), true);
    // Only the screen offers the link "show:Outcome", which HandleLink turns into OnShowOutcome.
    if (screen && rejected)
        WriteLine(QStringLiteral("<br><a href=\"%1:%2\" title=\"%3\">%4</a>")
                      .arg(QStringLiteral("show"), QStringLiteral("Outcome"),
                           QStringLiteral("Přepne na záložku Dokument a zobrazí Výsledky zpracování"),
                           QStringLiteral("Zobrazit výsledky zpracování s podrobným popisem chyb")),
                  true);
    WriteLine(QStringLiteral("</td></tr>"));
}

void TReceiptPage::WriteSenderSection()
{
    const PureRef<YSentRequest> request = SentRequest();
    // Without a request or without a certificate in it the whole section is left out, title
    // included.
    const std::optional<TPageCertificate> certificate = request ? request->GetSenderCertificate() : std::nullopt;
    if (!certificate)
        return;
    WriteSectionTitle(QStringLiteral("Odesilatel"));
    WriteLine(QStringLiteral("<div class=\"SectionContent\"><table>"));
    WriteCertificateRows(QStringLiteral("Podpisový certifikát"), QStringLiteral("SenderCert"), *certificate);
    WriteLine(QStringLiteral("</table></div>"));
}

void TReceiptPage::WriteCertificateRows(const QString& caption, const QString& linkName,
                                        const TPageCertificate& certificate)
{
    WriteLine(QStringLiteral("<tr><td nowrap style=\"padding-top: 1ex\">"), true);
    // On screen the caption becomes the link "show:" plus linkName. HandleLink here knows only
    // "SenderCert", so a derived page that passes another name has to answer it in its own
    // override.
    if (Mode == TReceiptMode::Screen)
        WriteLine(QStringLiteral("<a href=\"%1:%2\" title=\"%3\">%4</a>: &nbsp;")
                      .arg(QStringLiteral("show"), linkName, QStringLiteral("Zobrazit certifikát"), caption),
                  true);
    else
        WriteLine(QStringLiteral("%1: &nbsp;").arg(caption), true);
    WriteLine(QStringLiteral("</td>"));
    WriteLine(QStringLiteral("<td style=\"padding-top: 1ex\">"));
    WriteLine(QStringLiteral("<table style=\"border-collapse: collapse\">"));
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("Vystaven pro"), certificate.SubjectCommonName},
        {QStringLiteral("Vystavitel"), certificate.IssuerOrganization},
        {QStringLiteral("Seriové číslo"), certificate.SerialNumber},
    };
    // All three rows are written even when a value is empty, unlike the subject rows of the filing
    // section.
    for (const auto& [name, value] : rows)
        WriteLine(QStringLiteral("<tr style=\"line-height: 100%\"><td nowrap>%1: &nbsp;</td> <td><b>%2</b></td></tr>")
                      .arg(name, HtmlEscape(value)));
    WriteLine(QStringLiteral("</table>"));
    WriteLine(QStringLiteral("</td></tr>"));
}

void TReceiptPage::WriteDataBoxSection()
{
    const QString messageId = Submission->GetIsdsMessageId();
    if (messageId.isEmpty())
        return;
    WriteSectionTitle(QStringLiteral("Systém datových schránek"));
    WriteLine(QStringLiteral("<div class=\"SectionContent\"><table>"));
    const PureRef<YSentRequest> request = SentRequest();
    // Without a sent request the parties are default ones; both box rows are still written, since
    // the message id alone decides on the section.
    const TIsdsParties parties = request ? request->GetIsdsParties() : TIsdsParties();
    const std::pair<QString, std::pair<QString, QString>> boxes[] = {
        {QStringLiteral("Odesilatel"), {parties.SenderName, parties.SenderId}},
        {QStringLiteral("Příjemce"), {parties.RecipientName, parties.RecipientId}},
    };
    for (const auto& [caption, box] : boxes)
        WriteLine(QStringLiteral("<tr><td nowrap>%1:</td> <td><b>%2</b> (%3: %4)</td></tr>")
                      .arg(caption, HtmlEscape(box.first), QStringLiteral("schránka"), HtmlEscape(box.second)));
    WriteRow(QStringLiteral("Identifikátor zprávy"), messageId);
    const TDateTime delivered = Submission->GetDeliveryTime();
    // A zero time counts as not delivered yet and gets no row. The hour has no leading zero here:
    // "5.3.2024 9:05:00".
    if (delivered != 0)
        WriteRow(QStringLiteral("Čas doručení"),
                 DateTimeToQDateTime(delivered).toString(QStringLiteral("d.M.yyyy H:mm:ss")));
    WriteLine(QStringLiteral("</table></div>"));
}

void TReceiptPage::HandleLink(QString& link, bool& handled)
{
    TActivePage::HandleLink(link, handled);
    if (handled)
        return;
    const QString command = GetLinkCommand(link);
    const QString argument = GetLinkArgument(link);
    if (command == QStringLiteral("copy") && argument == QStringLiteral("CorrelationId")) {
        Browser()->CopyText(Submission->GetCorrelationId());
        handled = true;
    } else if (command == QStringLiteral("show") && argument == QStringLiteral("Outcome")) {
        if (OnShowOutcome)
            OnShowOutcome(this);
        // Handled even when nobody listens, because "show:Outcome" is no address the browser could
        // open. The certificate branch does the same when there is no certificate to display.
        handled = true;
    } else if (command == QStringLiteral("show") && argument == QStringLiteral("SenderCert")) {
        const PureRef<YSentRequest> request = SentRequest();
        const std::optional<TPageCertificate> certificate = request ? request->GetSenderCertificate() : std::nullopt;
        if (certificate)
            certificate->Display(Browser()->Window());
        handled = true;
    }
}

void TReceiptPage::SaveAs(const QString& fileName)
{
    // Ends the page if it is still open, so the copy includes what Finish writes. WriteContent
    // must have run before, as it sets the folder and file name read here.
    Close();
    QFile page(Folder() + FileName());
    if (!page.open(QIODevice::ReadOnly))
        throw EFOpenError(
            PureFormat(QStringLiteral("Soubor „%s“ nelze otevřít. %s"), page.fileName(), page.errorString()));
    // The earlier file stays until the copy is whole.
    SaveFileSafely(fileName, page.readAll());
}

// The summary

void TSummaryPage::WriteContent()
{
    // Only prepares the file and leaves it open: a derived page calls this first, writes the head
    // and body itself and then closes, or lets Show do so.
    OpenInProgramTemp();
    CreateFile(HtmlFileName);
    Footer = PrintFooter;
}

void TSummaryPage::WriteTitle(const QString& kindTitle)
{
    WriteLine(QStringLiteral("<h1>%1</h1>").arg(HtmlEscape(kindTitle)));
}

void TSummaryPage::WriteDescription()
{
    const QString description = Submission->GetDescription();
    if (description.isEmpty())
        return;
    // Written only when there is a description, so a summary without one has no unused picture in
    // its folder.
    WriteImage(QStringLiteral("DescriptionGif"), QStringLiteral("Description.gif"));
    WriteLine(QStringLiteral("<p>"));
    WriteLine(QStringLiteral("<img align=\"absmiddle\" src=\"%1\"> ").arg(QStringLiteral("Description.gif")), true);
    WriteLine(HtmlEscape(description));
    WriteLine(QStringLiteral("</p>"));
}
