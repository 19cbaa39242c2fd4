#pragma once

#include "filing/document/PageSources.h"
#include "store/TPvsSubmission.h"

#include <QString>
#include <functional>
#include <memory>

class QFile;
class TPageBrowser;
class TDocument;
class YLocation;
class YProgress;

// A page the program writes as a file and shows in a browser: the data
// sentence, the instructions for filling, the authority's results, the
// receipt, the summary. The page owns its folder and file, writes its text
// in windows-1250 with CR LF line ends, binds itself to a browser, shows and
// prints the file, and turns its own links ("command:argument") into calls.
//
// Screen pages live in a folder of their own in the user's private temporary
// folder, deleted with the page; pages for printing in a folder of the run's
// temporary folder, which lasts until the run ends, so that preview and
// printer can still read them.
class TActivePage
{
public:
    using TLinkEvent = std::function<void(TActivePage* sender, QString& link, bool& handled)>;
    using TNavigatedEvent = std::function<void(TActivePage* sender, const QString& url)>;

    TActivePage();
    virtual ~TActivePage();
    TActivePage(const TActivePage&) = delete;
    TActivePage& operator=(const TActivePage&) = delete;

    // "Main.htm" or "Main.xml"; empty until the page is written.
    const QString& FileName() const { return FFileName; }
    // With a trailing "/"; empty until the page is written.
    const QString& Folder() const { return FFolder; }
    bool OwnsFolder() const { return FOwnsFolder; }
    // In the browser's page-setup codes; empty prints nothing there.
    QString Header;
    QString Footer;

    TLinkEvent OnLink;
    TNavigatedEvent OnNavigated;

    // A new folder owned by the page (the previous one deleted).
    void OpenInSystemTemp();
    // A new folder of the run's temporary folder, not owned.
    void OpenInProgramTemp();
    void CreateFile(const QString& name);
    void Close();
    // The text and CR LF, or the text alone with noLineEnd.
    void WriteLine(const QString& text = QString(), bool noLineEnd = false);
    // Bytes already in the page's encoding.
    void WriteBytes(const QByteArray& bytes);

    // "file:///<folder><file>"
    QString GetUrl() const;
    bool HasFile() const { return !FFolder.isEmpty() && !FFileName.isEmpty(); }

    // The browser is not owned and must outlive the binding.
    void AttachBrowser(TPageBrowser* browser);
    void DetachBrowser();
    TPageBrowser* Browser() const { return FBrowser; }
    // Closes the file and shows it, at the anchor when one is given.
    void Show(const QString& anchor = QString());
    void Print(bool withDialog);

    // The part before the first ":" and the part after it.
    static QString GetLinkCommand(const QString& link);
    static QString GetLinkArgument(const QString& link);

protected:
    // Writes the end of the page just before its file is closed.
    virtual void Finish();
    virtual void HandleLink(QString& link, bool& handled);
    virtual void Navigated(const QString& url);

    // The head of the outcome, receipt and summary pages: the title of the
    // kind and the page's word, the style sheet of the program's resource
    // before or after "</head>", and "<body>" for the first two.
    void WriteHead(const QString& kindTitle, const QString& pageWord, const QString& styleResource,
                   bool styleBeforeHeadEnd);
    // The page's file is one copied into the folder, not written.
    void AdoptFile(const QString& name);
    // Writes a picture of the program's resources next to the page.
    void WriteImage(const QString& resourceName, const QString& fileName);

private:
    void NewFolder(QString folder, bool owned);
    void DeleteOwnedFolder();
    void BeforeNavigate(QString& url, bool& cancel);
    void DocumentComplete(const QString& url);

    QString FFileName;
    QString FFolder;
    bool FOwnsFolder = false;
    std::unique_ptr<QFile> FStream;
    TPageBrowser* FBrowser = nullptr;
    bool FJustShown = false;
};

// The data sentence of a document as readable text: the browser shows no XML
// tree, so the page is its indented XML, escaped.
class TSentencePage : public TActivePage
{
public:
    TDocument* Document = nullptr;
    bool ForPrint = false;

    virtual void WriteContent();
};

// The authority's instructions for filling a kind: a file of the program's
// "Manuals" folder, copied with its style sheet, whose anchors are the page
// texts of locations.
class TManualPage : public TActivePage
{
public:
    // The file in the instructions folder ("CsszPvpoj2009.htm").
    QString ManualFile;
    bool ForPrint = false;

    // Missing instructions make a notice page naming the file looked for;
    // for printing they raise EFOpenError naming it.
    void WriteContent();
    void ShowAt(YLocation* location);
    void ScrollTo(YLocation* location);
    void GoToContent();

protected:
    void HandleLink(QString& link, bool& handled) override;

private:
    void WriteMissingNotice(const QString& file);
};

// The authority's processing results of a filing.
class TOutcomePage : public TActivePage
{
public:
    TDocument* Document = nullptr;
    PureRef<YPvsSubmission> Submission;
    std::function<void(TActivePage* sender, YLocation* location)> OnLocation;

    virtual void WriteContent(YProgress* progress);
    virtual void ShowLocation(YLocation* location);

protected:
    // The authority's answer to a rejected filing; every kind writes its
    // own, and a kind without one raises EPureError.
    virtual void WriteResults(YProgress* progress);
    void DoLocation(YLocation* location);
    void WriteDataBoxFailure(int messageStatus);
    // The headline and advice of an error of the GovTalk envelope, and its
    // details for experts; advice and details only when there are some.
    void WriteGovTalkError(const TAuthorityError& error);
};

// What a filing's receipt is written for.
enum class TReceiptMode : std::uint8_t { Screen = 0, Print = 1, Export = 2 };

// The receipt of a sent filing.
class TReceiptPage : public TActivePage
{
public:
    TReceiptMode Mode = TReceiptMode::Screen;
    PureRef<YPvsSubmission> Submission;
    std::function<void(TActivePage* sender)> OnShowOutcome;

    virtual void WriteContent();
    // The written page copied to a file, replacing it.
    void SaveAs(const QString& fileName);

protected:
    void Finish() override;
    void HandleLink(QString& link, bool& handled) override;
    // The sections between the head and the end: the filing, its sender and
    // its data boxes. Kinds add the authority's own after them.
    virtual void WriteSections();
    void WriteSectionTitle(const QString& title);
    // "<tr><td nowrap>caption:</td> <td><b>value</b></td></tr>"; the value is
    // escaped here.
    void WriteRow(const QString& caption, const QString& value);
    // The rows naming a certificate: its holder, issuer and serial number; on
    // screen the caption is the link "show:<linkName>" to its details.
    void WriteCertificateRows(const QString& caption, const QString& linkName, const TPageCertificate& certificate);
    // The stored request when it holds what was sent; nil otherwise.
    PureRef<YSentRequest> SentRequest() const;

private:
    void WriteFilingSection(TDocument* document);
    void WriteSenderRow();
    void WriteStateRow();
    void WriteSenderSection();
    void WriteDataBoxSection();
};

// The summary of a multi-form filing; the kinds write its body.
class TSummaryPage : public TActivePage
{
public:
    TDocument* Document = nullptr;
    PureRef<YPvsSubmission> Submission;

    virtual void WriteContent();

protected:
    void WriteTitle(const QString& kindTitle);
    void WriteDescription();
};
