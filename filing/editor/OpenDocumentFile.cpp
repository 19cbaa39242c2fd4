/*
 * Opens a form file as a submission: the XML is loaded, a prefix on its root is stripped, the kind
 * is recognised from the content, and a new submission of that kind loads the document. Each step
 * that fails ends in a report. Without interaction a report raises EDocumentError; with it, the
 * user sees a dialog, may save a copy of the file or start the update wizard, and EAbort then
 * unwinds to Open, which answers nil. Stripping prefixes is only an attempt: when it fails, the
 * document goes on unchanged.
 */
#include "filing/editor/OpenDocumentFile.h"

#include "filing/editor/ApplicationUpgrade.h"
#include "filing/editor/FilingDialogs.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/controls/WaitCursor.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The mrNo link is the way to save a copy: the report shows only an OK button, and
// ReportUnreadableDocument tests for mrNo.
const QString UnreadableText = QStringLiteral(
    "<b>Dokument nelze otevřít.</b><br>Program Dokalis nemůže načíst tento dokument.<br><br>Možné důvody:<br><br>- "
    "<ind x=\"10\">Soubor který chcete načíst není určen pro elektronické podání. Program Dokalis umí načíst</ind><br>"
    "<ind x=\"10\">pouze soubory, které obsahují údaje formulářů ve speciálním formátu určeném pro elektronické "
    "podání.</ind><br><br>- <ind x=\"10\">Načítaný soubor s údaji formulářů byl chybně vygenerován a nesplňuje "
    "základní standardy formátu XML</ind><br><ind x=\"10\">nebo obsahuje závažné chyby ve struktůře dat. Načítaný "
    "soubor můžete <a href=\"closedlg:mrNo\">uložit</a> a předat výrobci vašeho</ind><br><ind x=\"10\">účetního "
    "systému, aby jej mohl analyzovat a zjistit v čem je problém.</ind>");

const QString TooLargeText = QStringLiteral("<b>Dokument nelze otevřít.</b><br>Program Dokalis nemůže načíst podání "
                                            "protože jeho obsah přesahuje možnosti programu.");

// The links and the code of ReportUnknownKind belong together: mrOK starts the update wizard just
// like the OK button, and mrNo, which no button gives, saves a copy.
const QString UnknownKindText = QStringLiteral(
    "<b>Neznámý druh dokumentu</b><br>Program Dokalis nezná tento druh dokumentu.<br><br>Možné důvody:<br><br>- "
    "<ind x=\"10\">Jedná se o nový druh formuláře, který vaše současná verze programu Dokalis ještě nezná.</ind><br>"
    "<ind x=\"10\">Pokud jde o nový formulář je pravděpodobné, že již byla vydána nová verze programu, která ho "
    "podporuje.</ind><br><ind x=\"10\">Nejjednodušší způsob jak to ověřit je <a href=\"closedlg:mrOK\">spustit "
    "průvodce aktualizací</a>, který vám umožní případnou novou verzi</ind><br><ind x=\"10\">Dokalis stáhnout a "
    "nainstalovat.</ind><br><br>- <ind x=\"10\">Soubor který chcete načíst není určen pro elektronické podání. "
    "Program Dokalis umí načíst</ind><br><ind x=\"10\">pouze soubory, které obsahují údaje formulářů ve speciálním "
    "formátu určeném pro elektronické podání.</ind><br>"
    "<br>- <ind x=\"10\">Načítaný soubor s údaji formulářů byl chybně vygenerován a neobsahuje základní údaje, podle "
    "kterých</ind><br><ind x=\"10\">program Dokalis rozpoznává jednotlivé druhy formulářů. Načítaný soubor můžete "
    "<a href=\"closedlg:mrNo\">uložit</a> do</ind><br><ind x=\"10\">souboru a předat výrobci vašeho účetního "
    "systému, aby jej mohl analyzovat a zjistit v čem je problém.</ind>");

// A tax form whose root stands in a namespace, as some programs write it; the
// authority takes its forms without one.
const QString NamespacedFormText = QStringLiteral(
    "<b>Formulář v nepřijatelné podobě</b><br>Soubor obsahuje formulář %s, ale je zapsán v podobě, kterou "
    "finanční správa nepřijímá:<br>jeho prvky stojí ve jmenném prostoru „%s“.<br><br>Uložte formulář v programu, "
    "ve kterém vznikl, bez jmenného prostoru, nebo soubor předejte<br>výrobci tohoto programu, aby chybu opravil.");

const QString DetailsTitle = QStringLiteral("Podrobnosti pro odborníky");

// Empty until SetSaveCopyQuery fills it. Being local to the function, it is constructed on first
// use, whoever comes first.
TSaveCopyQuery& SaveCopyQuery()
{
    static TSaveCopyQuery query;
    return query;
}

// An empty answer means that the user gave up; SaveDocumentCopy then copies nothing.
QString AskSaveCopyName(const QString& folder, const QString& fileName)
{
    if (const TSaveCopyQuery& query = SaveCopyQuery())
        return query(folder, fileName);
    QFileDialog dialog(QApplication::activeWindow(), QString(), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Všechny soubory (*)"));
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// The user answers with the ordinary pointer, not the hourglass.
template <class F>
auto ShowInDialog(F show)
{
    // Must be a named object: it lasts until show has returned, and its end gives back the
    // hourglass set by Open.
    const TWaitCursor pointer(Qt::ArrowCursor);
    return show();
}

void CopyAttributes(const TXmlNode& source, TXmlNode& target)
{
    for (const TXmlNode& attribute : source.Attributes()) {
        // The declaration of a prefixed attribute's namespace may have been on
        // the root, which keeps only the default one.
        const QString prefix = attribute.Prefix();
        // The prefix "xml" is bound by the XML standard itself and needs no declaration. An
        // attribute with the stripped prefix keeps it and is declared here, because a default
        // namespace does not apply to attributes.
        if (!prefix.isEmpty() && prefix != u"xml")
            target.SetAttribute(QStringLiteral("xmlns:") + prefix, attribute.NamespaceUri());
        target.SetAttribute(attribute.NodeName(), attribute.Text());
    }
}

// The declarations of other prefixes stay where they were: a prefix may be
// used only inside attribute values ("xsi:type"), where no name shows it. The
// stripped prefix and default namespaces give way to the root's default one.
void CopyNamespaceDeclarations(const TXmlNode& source, TXmlNode& target, const QString& prefix)
{
    for (const TXmlNamespace& declaration : source.NamespaceDeclarations())
        if (!declaration.Prefix.isEmpty() && declaration.Prefix != prefix)
            target.SetAttribute(QStringLiteral("xmlns:") + declaration.Prefix, declaration.Uri);
}

// Copies recursively and accepts only elements that carry the one prefix and namespace being
// stripped. Anything else raises, and StripNamespacePrefixes then gives up the whole copy rather
// than keep a partly converted one.
TXmlNode CopyNodeWithoutPrefix(TXmlDocument& target, const TXmlNode& node, const QString& prefix,
                               const QString& namespaceUri)
{
    switch (node.NodeType()) {
    case TXmlNodeType::Element:
        break;
    case TXmlNodeType::Text:
        return target.CreateTextNode(node.Text());
    case TXmlNodeType::CDataSection:
        return target.CreateCDataSection(node.Text());
    case TXmlNodeType::Comment:
        return target.CreateComment(node.Text());
    case TXmlNodeType::ProcessingInstruction:
        return target.CreateProcessingInstruction(node.NodeName(), node.Text());
    default:
        throw EConvertError(PureFormat(QStringLiteral("Unexpected node \"%s\"."), node.NodeName()));
    }
    const QString name = node.NodeName();
    const qsizetype colon = name.indexOf(u':');
    // An element without a prefix would slip into the default namespace that the new root
    // receives, and so change its meaning.
    if (colon < 0)
        throw EConvertError(PureFormat(QStringLiteral("Missing prefix at element \"%s\"."), name));
    if (QStringView(name).left(colon) != prefix)
        throw EConvertError(PureFormat(QStringLiteral("Unexpected prefix at element \"%s\"."), name));
    // The same prefix may be declared again deeper down for another namespace, so comparing the
    // prefix is not enough.
    if (node.NamespaceUri() != namespaceUri)
        throw EConvertError(PureFormat(QStringLiteral("Unexpected namespace \"%s\" at element \"%s\"."),
                                       node.NamespaceUri(), name));
    // For "ns:Form" the colon is at 2 and the name from position 3 on is "Form". The element gets
    // its namespace only when the finished text is read back.
    TXmlNode copy = target.CreateElement(name.mid(colon + 1));
    CopyNamespaceDeclarations(node, copy, prefix);
    CopyAttributes(node, copy);
    for (TXmlNode child = node.FirstChild(); child; child = child.NextSibling())
        copy.AppendChild(CopyNodeWithoutPrefix(target, child, prefix, namespaceUri));
    return copy;
}

// Elements, attributes and texts without their namespaces: the form as the
// authority's own programs would write it.
TXmlNode CopyWithoutNamespaces(TXmlDocument& target, const TXmlNode& node)
{
    // Treats whatever is not an element as text. That holds because the loop below passes on only
    // elements and texts, and the first call starts at the document element.
    if (node.NodeType() != TXmlNodeType::Element)
        return target.CreateTextNode(node.Text());
    TXmlNode copy = target.CreateElement(node.LocalName());
    // Prefixed attributes are dropped, as they could not stand without a namespace declaration.
    for (const TXmlNode& attribute : node.Attributes())
        if (attribute.Prefix().isEmpty())
            copy.SetAttribute(attribute.NodeName(), attribute.Text());
    // Comments, processing instructions and CDATA sections are left out; the copy serves only to
    // recognise the kind and is never loaded into a submission.
    for (TXmlNode child = node.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element || child.NodeType() == TXmlNodeType::Text)
            copy.AppendChild(CopyWithoutNamespaces(target, child));
    return copy;
}

// One opening of a file, with the reports it may end in.
class TDocumentFileOpener
{
public:
    TDocumentFileOpener(const QString& fileName, bool interactive) : FFileName(fileName), FInteractive(interactive) {}

    PureRef<YPvsSubmission> Open()
    {
        // Covers the whole opening; the dialogs in between put the arrow over it through
        // ShowInDialog.
        const TWaitCursor hourglass(Qt::WaitCursor);
        try {
            TXmlDocument document = LoadXmlFile();
            // Looks at the root alone: a document whose root has no prefix, with or without a
            // default namespace, goes on as it was read.
            if (!document.DocumentElement().Prefix().isEmpty())
                document = StripNamespacePrefixes(document);
            // The reference returned by RecogniseKind lives until the end of this statement, so
            // the bare pointer stays good throughout the load.
            return CreateAndLoadSubmission(RecogniseKind(document).get(), document);
        } catch (const EAbort&) {
            // EAbort stands for an ending the user already knows of, a report that was shown or a
            // kind dialog closed without a choice, so the caller gets nil and no further message.
            return nullptr;
        }
    }

private:
    TXmlDocument LoadXmlFile()
    {
        // The parse error is turned into HTML here, because ReportUnreadableDocument takes its
        // details as markup. That report does not return, so an unread document never reaches the
        // recognition.
        TXmlDocument document = GlobalMsXml().CreateDocument();
        if (!document.Load(FFileName))
            ReportUnreadableDocument(XmlParseErrorToHtml(document.ParseError()));
        return document;
    }

    // One candidate is taken without asking; with several the user decides, and without a user the
    // ambiguity is an error.
    PureRef<YKind> RecogniseKind(const TXmlDocument& document)
    {
        std::vector<PureRef<YKind>> candidates;
        DetectKinds(GetKindList().get(), document, candidates);
        if (candidates.empty()) {
            // The order matters: ReportNamespacedForm returns when its case does not apply, while
            // ReportUnknownKind never does. Swapped, the more exact message would never appear.
            ReportNamespacedForm(document);
            ReportUnknownKind();
        }
        if (candidates.size() == 1)
            return candidates.front();
        if (!FInteractive)
            throw EDocumentError::Create(QStringLiteral("Cannot open document (multivalent structure)."));
        PureRef<YKind> kind = ShowInDialog([&] { return ShowSpecifyKindDialog(candidates); });
        if (!kind)
            throw EAbort(QString());
        return kind;
    }

    PureRef<YPvsSubmission> CreateAndLoadSubmission(YKind* kind, const TXmlDocument& document)
    {
        const PureRef<TPvsSubmission> submission = TPvsSubmission::CreateNew(kind);
        // Both reports leave by an exception, so a submission whose load failed in one of these
        // two ways is not returned. Other exceptions pass through untouched.
        try {
            submission->GetDocument()->LoadXml(document);
        } catch (const EDocumentStructureError& e) {
            // Escaped because the details are shown as markup and a "<" in the message would be
            // read as a tag. The limits message below goes out as it is, since it is shown as
            // plain text.
            ReportUnreadableDocument(HtmlEscape(e.Message()));
        } catch (const EDocumentLimitsExceeded& e) {
            ReportDocumentTooLarge(e.Message());
        }
        return submission;
    }

    [[noreturn]] void ReportUnreadableDocument(const QString& detailsMarkup)
    {
        if (!FInteractive)
            throw EDocumentError::CreateWithDetails(UnreadableText, detailsMarkup, true);
        // The copy is made before EAbort ends the opening; after it there is no way back here.
        if (ShowReport(UnreadableText, detailsMarkup, true, mbOK) == mrNo)
            SaveDocumentCopy();
        throw EAbort(QString());
    }

    // The form engine's message is shown as plain text: it may quote the
    // document, which must not become markup.
    [[noreturn]] void ReportDocumentTooLarge(const QString& details)
    {
        if (!FInteractive)
            throw EDocumentError::CreateWithDetails(TooLargeText, details);
        // The result is of no interest: the text has no link and the only button is OK.
        ShowReport(TooLargeText, details, false, mbOK);
        throw EAbort(QString());
    }

    [[noreturn]] void ReportUnknownKind()
    {
        if (!FInteractive)
            throw EDocumentError::Create(UnknownKindText, true);
        // Closing the dialog with its cancel button leads to neither branch below. The opening
        // ends in EAbort in any case, even after the wizard has run, and the file is not tried
        // again.
        const TModalResult result = ShowInDialog([] {
            TMessageDialog& dialog = PrepareDialog(UnknownKindText, mbOK | mbCancel);
            dialog.SetButtonCaption(mbOK, QStringLiteral("Zkontrolovat &aktualizace"));
            dialog.SetButtonCaption(mbCancel, QStringLiteral("&Zavřít"));
            return dialog.ShowModal();
        });
        if (result == mrOk) {
            // Find answers empty when no update check is registered; then the dialog simply
            // closes.
            if (const PureRef<YApplicationUpgrade>& upgrade = ApplicationUpgradeService.Find())
                upgrade->StartWizard();
        } else if (result == mrNo) {
            SaveDocumentCopy();
        }
        throw EAbort(QString());
    }

    // Returns when the document is no tax form in a namespace that a kind
    // would take without it.
    void ReportNamespacedForm(const TXmlDocument& document)
    {
        const TXmlNode root = document.DocumentElement();
        // Without a namespace the recognition has already seen the form as it is, and a second
        // attempt could find nothing new.
        if (root.LocalName() != u"Pisemnost" || root.NamespaceUri().isEmpty())
            return;
        // Tries the recognition again on a copy without namespaces. If a kind now takes it, the
        // namespace is what stood in the way; if none does, the caller goes on to the general
        // report.
        TXmlDocument plain = GlobalMsXml().CreateDocument();
        plain.AsNode().AppendChild(CopyWithoutNamespaces(plain, root));
        std::vector<PureRef<YKind>> candidates;
        DetectKinds(GetKindList().get(), plain, candidates);
        if (candidates.empty())
            return;
        // Kinds sharing a short title are named once. Two different titles A and B come out as „A“
        // nebo „B“; titles and namespace are escaped because the message is markup.
        QStringList titles;
        for (const PureRef<YKind>& kind : candidates)
            if (const QString title = u'„' + HtmlEscape(kind->GetShortTitle()) + u'“'; !titles.contains(title))
                titles.append(title);
        const QString message = PureFormat(NamespacedFormText, {titles.join(QStringLiteral(" nebo ")),
                                                                 HtmlEscape(root.NamespaceUri())});
        if (!FInteractive)
            throw EDocumentError::Create(message, true);
        ShowInDialog([&] { return PrepareDialog(message, mbOK).ShowModal(); });
        throw EAbort(QString());
    }

    // Copies the file itself, not the parsed document, so a file that could not be parsed still
    // reaches its analyst unchanged. A failed copy raises its own exception in place of the EAbort
    // that would have followed.
    void SaveDocumentCopy()
    {
        const QString target =
            ShowInDialog([this] { return AskSaveCopyName(DocumentsFolder(), QFileInfo(FFileName).fileName()); });
        if (target.isEmpty())
            return;
        if (!CopyFileTo(FFileName, target, true))
            throw EDisplaingException::CreateWithDetails(
                QStringLiteral("Soubor se nepodařilo uložit."),
                PureFormat(QStringLiteral("Soubor „%s“ nelze zkopírovat do souboru „%s“."), FFileName, target));
    }

    // Resets the dialog before setting it up, so callers must add button captions and details to
    // the returned dialog afterwards, not before.
    static TMessageDialog& PrepareDialog(const QString& message, TMessageDialogButtons buttons)
    {
        TMessageDialog& dialog = MessageDialog();
        dialog.Reset();
        dialog.SetKind(TMessageDialogKind::Warning);
        dialog.SetButtons(buttons);
        dialog.SetMarkup(TMessageDialogText::Message, message);
        return dialog;
    }

    // Answers the modal result, which may also come from a link in the message and not only from
    // one of the buttons.
    static TModalResult ShowReport(const QString& message, const QString& details, bool detailsAreMarkup,
                                   TMessageDialogButtons buttons)
    {
        return ShowInDialog([&] {
            TMessageDialog& dialog = PrepareDialog(message, buttons);
            dialog.SetText(TMessageDialogText::DetailsTitle, DetailsTitle);
            if (detailsAreMarkup)
                dialog.SetMarkup(TMessageDialogText::Details, details);
            else
                dialog.SetText(TMessageDialogText::Details, details);
            return dialog.ShowModal();
        });
    }

    const QString FFileName;
    const bool FInteractive;
};

} // namespace

PureRef<YPvsSubmission> OpenDocumentFile(const QString& fileName, bool interactive)
{
    return TDocumentFileOpener(fileName, interactive).Open();
}

// Rewrites a root such as "p:A" with p bound to a namespace as "A" with that namespace as the
// default, and its elements likewise. It raises nothing of its own to the caller: on failure the
// document comes back as it was given.
TXmlDocument StripNamespacePrefixes(const TXmlDocument& document)
{
    const TXmlNode root = document.DocumentElement();
    const QString prefix = root.Prefix();
    try {
        const QString defaultNamespace = root.GetAttribute(QStringLiteral("xmlns"));
        // The root can have only one default namespace, and elements may already rely on the
        // existing one.
        if (!defaultNamespace.isEmpty())
            throw EConvertError(
                PureFormat(QStringLiteral("Unexpected existing default namespace \"%s\"."), defaultNamespace));
        TXmlDocument stripped = GlobalMsXml().CreateDocument();
        TXmlNode newRoot =
            stripped.AsNode().AppendChild(CopyNodeWithoutPrefix(stripped, root, prefix, root.NamespaceUri()));
        newRoot.SetAttribute(QStringLiteral("xmlns"), root.NamespaceUri());
        // Read back from its text, the copy puts its elements in the default
        // namespace exactly as the same file written without prefixes would.
        const QString text = stripped.Xml();
        // CheckXmlParseError raises here, which leads to the handler below and thus to the
        // unchanged document.
        if (!stripped.LoadXml(text))
            CheckXmlParseError(stripped.ParseError(), QStringLiteral("%s"));
        return stripped;
    } catch (const Exception&) {
        // Prefixes are then still present, and the recognition decides what becomes of the
        // document.
        return document;
    }
}

// A query that is set replaces the file dialog for later copies; setting an empty one brings the
// dialog back.
void SetSaveCopyQuery(TSaveCopyQuery query)
{
    SaveCopyQuery() = std::move(query);
}
