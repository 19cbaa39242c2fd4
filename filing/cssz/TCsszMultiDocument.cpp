/*
 * Keeps the forms of a multi-form document sorted, numbered and checked. Most methods start from
 * FormLocations, which copies the locations of the contents list. Loading and the end of editing
 * sort the forms by caption; saving and sending write the numbers from 1 in contents order.
 * Sending also copies each number into the meta attribute, where LocateFormBySequence later looks
 * for the form that an answer names. With an empty FOrderAttribute nothing is numbered and that
 * search finds nothing.
 */
#include "filing/cssz/TCsszMultiDocument.h"

#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "foundation/system/VexCommon.h"
#include "foundation/text/PureFormat.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

const QString NodeIdAttribute = QStringLiteral("meta_guid");

// Empty when the form lacks the item.
QString ValueAt(const TXmlNode& form, const QString& xpath)
{
    const TXmlNode node = form.SelectSingleNode(xpath);
    return node ? node.Text() : QString();
}

// Drops all white space, inside the value too, and ignores case: "12 ab" and "12AB" compare as
// equal.
QString Comparable(const QString& value)
{
    QString compact;
    compact.reserve(value.size());
    for (const QChar c : value)
        if (!c.isSpace())
            compact.append(c);
    return compact.toUpper();
}

} // namespace

std::vector<PureRef<YLocation>> TCsszMultiDocument::FormLocations()
{
    // The result is a vector of its own, so callers can move or remove forms in the tree while
    // they walk it.
    const PureRef<YLocationList> list = GetLocationList(lmContents, nullptr);
    std::vector<PureRef<YLocation>> forms;
    const int count = list->GetCount();
    forms.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        forms.push_back(list->GetItem(i)->CopyLocation());
    return forms;
}

void TCsszMultiDocument::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    TCsszDocument::VerifyDocument(location, pages, reports);
    const int count = static_cast<int>(FormLocations().size());
    // The limit itself passes: 1,500 forms give no report, 1,501 give the warning.
    if (count == 0)
        reports.Add(TDocumentReport::CreateMessage(rkError, QString(), nullptr,
                                                   QStringLiteral("Dokument neobsahuje žádný formulář.")));
    else if (count > MaxFormCount)
        reports.Add(TDocumentReport::CreateMessage(
            rkWarning, QString(), nullptr,
            PureFormat(QStringLiteral("Počet formulářů v dokumentu (%d) je větší než maximalní počet (%d) povolený úřadem."),
                       count, MaxFormCount)));
}

QString TCsszMultiDocument::GetSubtitle()
{
    const std::vector<PureRef<YLocation>> forms = FormLocations();
    if (forms.size() > 3)
        return CzechPlural(static_cast<int>(forms.size()),
                           QStringLiteral("%d zaměstnanec|%d zaměstnanci|%d zaměstnanců"), 1);
    QStringList words;
    // Captions "Alfa 1" and "Beta 2" give "Alfa, Beta". A document without forms gives an empty
    // subtitle.
    for (const PureRef<YLocation>& form : forms) {
        const QString caption = form->GetCaption().trimmed();
        words.append(caption.section(u' ', 0, 0).trimmed());
    }
    return words.join(QStringLiteral(", "));
}

void TCsszMultiDocument::NumberForSending()
{
    // The numbers must be written first, since KeepOrderInMeta copies them from the order
    // attribute.
    WriteOrder();
    KeepOrderInMeta();
    Changed(ChangeKeepsMarks);
}

void TCsszMultiDocument::PrepareOfficeMessage(YGovTalkRequest* request, YRequest* storedRequest)
{
    // Has to come before the base method, which builds the envelope: numbers written later would
    // be missing from the signed and encrypted content.
    NumberForSending();
    TCsszDocument::PrepareOfficeMessage(request, storedRequest);
    request->SetFormCount(static_cast<int>(FormLocations().size()));
}

TXmlDocument TCsszMultiDocument::GetDataBoxContent()
{
    NumberForSending();
    return TCsszDocument::GetDataBoxContent();
}

void TCsszMultiDocument::PrepareForSave()
{
    TCsszDocument::PrepareForSave();
    // Only the order attribute is renewed. The meta twin keeps the numbers of the last sending, so
    // saving a re-sorted document does not break the search for an answer's form.
    WriteOrder();
}

void TCsszMultiDocument::FinishEditing()
{
    TCsszDocument::FinishEditing();
    SortForms();
}

void TCsszMultiDocument::LoadXml(const TXmlDocument& document)
{
    TCsszDocument::LoadXml(document);
    // Sorting moves the forms but leaves their number attributes alone; these follow the new order
    // at the next save or sending.
    SortForms();
}

void TCsszMultiDocument::LocateFormBySequence(const QString& sequence, YLocation* location)
{
    // Cleared first, so that a sequence matching no form leaves an empty location and not the
    // caller's old one.
    location->Clear();
    if (FOrderAttribute.isEmpty())
        return;
    const QString meta = MetaOrderAttribute();
    // The meta twin is compared, not the current number: a form sent as 3 and since sorted to the
    // first place is still found under "3".
    for (const PureRef<YLocation>& form : FormLocations())
        if (form->GetNode().GetAttribute(meta) == sequence) {
            location->Assign(form.get());
            return;
        }
}

void TCsszMultiDocument::AddForm(const TXmlNode& form)
{
    Xml().DocumentElement().AppendChild(form);
}

void TCsszMultiDocument::RemoveForm(const TXmlNode& form)
{
    Xml().DocumentElement().RemoveChild(form);
}

void TCsszMultiDocument::AddFormLocations(const QString& xpath, std::uint8_t flags, YLocationList* list)
{
    list->Clear();
    const TXmlNode root = Xml().DocumentElement();
    if (!root)
        return;
    for (const TXmlNode& node : root.SelectNodes(xpath)) {
        const PureRef<TLocation> location = PureNew<TLocation>(this);
        CreateFormLocation(node, location.get());
        location->SetFlags(flags);
        list->Add(location.get());
    }
}

PureRef<YLocation> TCsszMultiDocument::DuplicateForm(YLocation* location)
{
    TXmlDocument xml = Xml();
    TXmlNode copy = xml.ImportNode(location->GetNode(), true);
    // The copy is a form of its own and must not share the identifier of its source.
    copy.RemoveAttribute(NodeIdAttribute);
    if (!FOrderAttribute.isEmpty()) {
        copy.RemoveAttribute(FOrderAttribute);
        // With the kept number left in, two forms would answer to the same sequence in
        // LocateFormBySequence.
        copy.RemoveAttribute(MetaOrderAttribute());
    }
    AddForm(copy);
    // No sorting happens here: the copy stays where AddForm put it until SortForms next runs, at
    // the end of editing or on loading.
    Changed(0);
    const PureRef<TLocation> result = PureNew<TLocation>(this);
    CreateFormLocation(copy, result.get());
    return result;
}

PureRef<YLocation> TCsszMultiDocument::DeleteForm(YLocation* location)
{
    const std::vector<PureRef<YLocation>> forms = FormLocations();
    const TXmlNode node = location->GetNode();
    // The neighbour has to be found before the removal, while the node still has its place among
    // the forms. Of A, B and C, deleting B answers C, deleting C answers B, and deleting an only
    // form answers an empty location. A node that is not among the forms also answers an empty
    // one.
    const auto it = std::find_if(forms.begin(), forms.end(),
                                 [&node](const PureRef<YLocation>& form) { return form->GetNode() == node; });
    PureRef<YLocation> neighbour = PureNew<TLocation>();
    if (it != forms.end()) {
        if (it + 1 != forms.end())
            neighbour = (*(it + 1))->CopyLocation();
        else if (it != forms.begin())
            neighbour = (*(it - 1))->CopyLocation();
    }
    RemoveForm(node);
    Changed(0);
    return neighbour;
}

void TCsszMultiDocument::VerifySameOnAllForms(const QStringList& items, const TItemCaptionQuery& itemCaption,
                                              TDocumentReportList& reports)
{
    const std::vector<PureRef<YLocation>> forms = FormLocations();
    if (forms.size() < 2)
        return;
    struct TItem
    {
        QString XPath;
        QString PagePath;
        QString FirstValue;
    };
    std::vector<TItem> checked;
    const TXmlNode first = forms.front()->GetNode();
    for (const QString& line : items) {
        // The line is split at its first comma, so the XPath itself must not contain one. A line
        // without a comma is all XPath, with an empty page path.
        const qsizetype comma = line.indexOf(u',');
        const QString xpath = (comma < 0 ? line : line.left(comma)).trimmed();
        const QString pagePath = comma < 0 ? QString() : line.mid(comma + 1).trimmed();
        checked.push_back({xpath, pagePath, ValueAt(first, xpath)});
    }
    for (std::size_t i = 1; i < forms.size(); ++i)
        for (const TItem& item : checked) {
            // A missing item reads as empty text, so a form that lacks the item equals one where
            // it is blank.
            if (Comparable(ValueAt(forms[i]->GetNode(), item.XPath)) == Comparable(item.FirstValue))
                continue;
            const QString caption = itemCaption(item.PagePath);
            // A copy, because the page path and caption set below would otherwise change the
            // form's own location, whose caption heads this report and those for later items.
            const PureRef<YLocation> at = forms[i]->CopyLocation();
            TParametrizedPath pagePath;
            pagePath.SetText(item.PagePath);
            at->SetPagePath(pagePath);
            at->SetCaption(caption);
            reports.Add(TDocumentReport::CreateMessage(
                rkWarning, forms[i]->GetCaption(), at,
                PureFormat(QStringLiteral("Položka %s je vyplněna jinak než na prvním formuláři \"%s\" (všechny "
                                          "formuláře v podání musí mít tuto položku stejnou)."),
                           caption, item.FirstValue)));
        }
}

void TCsszMultiDocument::WriteOrder()
{
    if (FOrderAttribute.isEmpty())
        return;
    int number = 0;
    // The numbers run from 1 without gaps and replace what the attribute held before.
    for (const PureRef<YLocation>& form : FormLocations())
        form->GetNode().SetAttribute(FOrderAttribute, QString::number(++number));
}

void TCsszMultiDocument::KeepOrderInMeta()
{
    if (FOrderAttribute.isEmpty())
        return;
    const QString meta = MetaOrderAttribute();
    for (const PureRef<YLocation>& form : FormLocations()) {
        TXmlNode node = form->GetNode();
        node.SetAttribute(meta, node.GetAttribute(FOrderAttribute));
    }
}

void TCsszMultiDocument::SortForms()
{
    std::vector<PureRef<YLocation>> forms = FormLocations();
    TXmlNode root = Xml().DocumentElement();
    if (!root)
        return;
    // One collator, each caption's key made once: a filing holds up to 1,500
    // forms.
    QCollator collator(QLocale(QLocale::Czech, QLocale::Czechia));
    // Must be set before the first sortKey, since a key is made with the collator's settings of
    // that moment. The locale is fixed to Czech, so the order does not depend on the system's
    // language.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A kind may keep its forms in an element below the root: each goes back
    // to the element it came from.
    struct TKeyed
    {
        QCollatorSortKey Key;
        TXmlNode Node;
        TXmlNode Parent;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(forms.size());
    for (const PureRef<YLocation>& form : forms) {
        const TXmlNode node = form->GetNode();
        // Read before the removal, after which the node has no parent to return to.
        TXmlNode parent = node.ParentNode();
        keyed.push_back({collator.sortKey(form->GetCaption()), node, parent});
        parent.RemoveChild(node);
    }
    // Stable, so forms with equal captions keep their order and repeated sorting does not swap
    // them.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const TKeyed& a, const TKeyed& b) { return a.Key.compare(b.Key) < 0; });
    for (TKeyed& form : keyed)
        form.Parent.AppendChild(form.Node);
    Changed(ChangeKeepsMarks);
}
