/*
 * Keeps the overview as an XML document and offers it to the program as a form with pages, subject
 * data and attachments. Form() finds the form element anew on each call, and the locations built
 * from it carry that node. The attachment methods work on the node of the given location, or on
 * Form() if there is none, and address images by their position in the form. Adding and deleting
 * go through UpdateCount, which keeps the stored count in step with the images. PrepareForSave
 * puts the elements in order before the base class does its part. The yearly classes supply just a
 * year and a page class.
 */
#include "kinds/social/osvc/TOsvcDocument2005.h"

#include "filing/dictionaries/OfficeDictionaries.h"
#include "filing/document/TDocumentReport.h"
#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocation.h"
#include "filing/document/TLocationList.h"
#include "filing/kinds/TKindFactory.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/osvc/Base64Size.h"
#include "kinds/social/osvc/TOsvcBlank2007.h"

#include <QDate>
#include <utility>

namespace {

const QString FormPath = QStringLiteral("OSVC/prehledosvc");
const QString Attachments = QStringLiteral("pri");
// Lies below Attachments; UpdateCount also spells out that element's name in its own path, so the
// three must change together.
const QString Images = QStringLiteral("pri/img");

// The authority's order of the form's elements; what no list names keeps its
// place behind the named ones.
struct TElementOrder
{
    // Relative to the form element, from which PrepareForSave resolves it.
    QString Path;
    QStringList Children;
};

const QList<TElementOrder>& ElementOrder()
{
    static const QList<TElementOrder> order{
        {QString(), {"client", "vedc", "pvv", "pre", "zal", "spo", "dat", "pri"}},
        {"client", {"name", "adr", "vs", "druc", "por", "pov", "pau", "ucz", "uck", "zahc", "melozn", "meldat"}},
        {"vedc", {"du", "du1", "rp", "rp1", "vs", "vs1", "nd", "nd1", "vt", "vt1"}},
        {"pvv", {"mesc", "mesv", "mesp", "pov", "vvz", "dvz", "mvz", "uvz", "poj", "zal", "ned"}},
        {"pre", {"m1", "m2", "m3", "m4", "m5", "m6", "m7", "m8", "m9", "m10", "m11", "m12", "iban", "bs", "name", "adr"}},
        {"spo", {"name", "adr"}},
    };
    return order;
}

// Collects the elements first and moves them afterwards, so the child list does not change while
// it is being walked. Children zal, mesc, pov under the list mesc, pov, zal come out as mesc, pov,
// zal; elements that share a name keep their order among themselves.
void OrderChildren(TXmlNode parent, const QStringList& names)
{
    QList<TXmlNode> ordered;
    for (const QString& name : names)
        for (const TXmlNode& child : parent.ChildNodes())
            if (child.NodeType() == TXmlNodeType::Element && child.NodeName() == name)
                ordered.append(child);
    // Appending moves each named element behind the others in turn.
    for (TXmlNode& child : ordered)
        parent.AppendChild(parent.RemoveChild(child));
}

// The index counts from 0, one less than the section number in the page path; whatever lies beyond
// 7 gets the caption for signatures.
QString SectionCaption(int index, int year)
{
    switch (index) {
    case 0:
        return QStringLiteral("Identifikace osoby samostatně výdělečně činné");
    case 1:
        return QStringLiteral("Údaje o samostatné výdělečné činnosti a daňovém přiznání");
    case 2:
        return QStringLiteral("Vedlejší samostatná výdělečná činnost");
    case 3:
        return QStringLiteral("Údaje o příjmech a výdajích OSVČ za rok %1").arg(year);
    case 4:
        return QStringLiteral("Způsob použití přeplatku");
    // The advances apply to the following year: a 2007 overview names 2008 here.
    case 5:
        return QStringLiteral("Výše zálohy na důchochodové pojištění, příspěvek na státní politiku zaměstnanosti a "
                              "nemocenské pojištění na rok %1")
            .arg(year + 1);
    case 6:
        return QStringLiteral("Údaje o OSVČ, se kterou je vykonávána spolupráce");
    case 7:
        return QStringLiteral("Přihláška k účasti na důchodovém pojištění OSVČ v roce %1").arg(year);
    default:
        return QStringLiteral("Podpisy a razítka");
    }
}

} // namespace

TOsvcDocumentBase2005::TOsvcDocumentBase2005(TKindFactory* kind, QString year, const TPureObjectClass* pageClass)
    : TCsszDocument(kind), FYear(std::move(year)), FPageClass(pageClass)
{
    FMessageClass = QStringLiteral("CSSZ_OSVC_PRE");
}

// Find mode creates nothing, so the result may be an empty node and callers test it before use.
TXmlNode TOsvcDocumentBase2005::Form() const
{
    return XmlSelectNode(Xml().AsNode(), FormPath, TXmlSelectMode::Find);
}

// Each call makes a new object, which is why CollectLocations compares locations by their path
// text and not by pointer.
PureRef<TLocation> TOsvcDocumentBase2005::FormLocation()
{
    PureRef<TLocation> location = PureNew<TLocation>(this);
    location->GetDocumentPath().Assign(RootLocation()->GetDocumentPath());
    location->SetCaption(Kind()->Title());
    location->SetPageClass(FPageClass);
    location->SetNode(Form());
    location->SetFlags(LocationHasChildren | LocationExpanded);
    return location;
}

void TOsvcDocumentBase2005::CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list)
{
    if (!Form())
        return;
    // The parent's path decides the level: the root receives the form, the form receives its pages
    // or sections, and other parents receive nothing.
    const QString parentPath = parent->GetFullPath().GetText();
    PureRef<TLocation> form = FormLocation();
    if (parentPath == RootLocation()->GetFullPath().GetText()) {
        list->Add(form.get());
        return;
    }
    if (parentPath != form->GetFullPath().GetText())
        return;
    const auto add = [&](const QString& pagePath, const QString& caption) {
        PureRef<TLocation> location = TLocation::CreateCopy(form.get());
        location->GetPagePath().SetText(pagePath);
        location->SetCaption(caption);
        // Drops the flags for children and expansion taken over from the form, since pages and
        // sections are the last level.
        location->SetFlags(0);
        list->Add(location.get());
    };
    // The contents list shows nine sections, the other modes two whole pages.
    if (mode != lmContents) {
        add(QStringLiteral("Page1"), QStringLiteral("Strana 1"));
        add(QStringLiteral("Page2"), QStringLiteral("Strana 2"));
        return;
    }
    const int year = FYear.toInt();
    // Index 3 becomes Page1/Section4 and index 4 becomes Page2/Section5.
    for (int i = 0; i < 9; ++i)
        add(QStringLiteral("Page%1/Section%2").arg(i < 4 ? 1 : 2).arg(i + 1), SectionCaption(i, year));
}

void TOsvcDocumentBase2005::VerifyDocument(YLocation* location, TFormPageList& pages, TDocumentReportList& reports)
{
    TCsszDocument::VerifyDocument(location, pages, reports);
    if (!Form())
        return;
    // Compares decoded sizes, not the longer base64 text, and adds a warning to whatever the base
    // class has reported.
    if (AttachmentsTotal(FormLocation().get()) > MaxAttachmentsTotal)
        reports.Add(TDocumentReport::CreateMessage(
            rkWarning, QString(), nullptr,
            QStringLiteral("Celková velikost všech příloh dokumentu nesmí přesáhnout 3 MB.")));
}

std::int64_t TOsvcDocumentBase2005::AttachmentsTotal(YLocation* location)
{
    std::int64_t total = 0;
    const int count = GetCount(location);
    // A negative size, which marks unusable text, counts as 0 and so cannot lower the total: 1000,
    // -1 and 500 add up to 1500.
    for (int i = 0; i < count; ++i)
        total += std::max<std::int64_t>(0, DecodedBase64Size(Image(location, i).GetAttribute(QStringLiteral("base64data"))));
    return total;
}

QString TOsvcDocumentBase2005::GetOfficeName()
{
    return CsszDictionary().FormatEntry(QStringLiteral("Ossz2005"), ReadValue(FormPath + QStringLiteral("/@dep")),
                                        QString(), QStringLiteral("OSSZ %1:s"));
}

// Only the first letter of the whole text is raised, so "ABC DEF" becomes "Abc def".
QString TOsvcDocumentBase2005::GetSubtitle()
{
    QString surname = ReadValue(FormPath + QStringLiteral("/client/name/@sur")).trimmed().toLower();
    // An empty surname has no first character to change.
    if (!surname.isEmpty())
        surname[0] = surname[0].toUpper();
    return surname;
}

QString TOsvcDocumentBase2005::GetSubjectName()
{
    return ReadValue(FormPath + QStringLiteral("/client/name/@sur")) + u' ' +
           ReadValue(FormPath + QStringLiteral("/client/name/@fir"));
}

QString TOsvcDocumentBase2005::GetSubjectId()
{
    return ReadValue(FormPath + QStringLiteral("/client/vs"));
}

void TOsvcDocumentBase2005::GetSubjectKey(QString& name, QString& value)
{
    name = QStringLiteral("vars");
    // Trimmed here because GetSubjectId returns the text as stored, and stray spaces would give
    // the same person another key.
    value = GetSubjectId().trimmed();
}

void TOsvcDocumentBase2005::InitNew()
{
    TCsszDocument::InitNew();
    // Create mode builds the missing elements of the path, so the lines below have a form to write
    // into.
    const TXmlNode form = XmlSelectNode(Xml().AsNode(), FormPath, TXmlSelectMode::Create);
    XmlSelectNode(form, QStringLiteral("client/@rok"), TXmlSelectMode::Create).SetText(FYear);
    XmlSelectNode(form, QStringLiteral("dat/@dre"), TXmlSelectMode::Create)
        .SetText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    Changed(ChangeKeepsEdited);
}

void TOsvcDocumentBase2005::PrepareForSave()
{
    if (const TXmlNode form = Form())
        for (const TElementOrder& order : ElementOrder())
            if (const TXmlNode parent = XmlSelectNode(form, order.Path, TXmlSelectMode::Find))
                OrderChildren(parent, order.Children);
    TCsszDocument::PrepareForSave();
}

// A document without a form behaves like one with no images: each index is out of range and
// throws.
TXmlNode TOsvcDocumentBase2005::Image(YLocation* location, int index)
{
    const TXmlNode form = location && location->GetNode() ? location->GetNode() : Form();
    const QList<TXmlNode> images = form ? form.SelectNodes(Images) : QList<TXmlNode>();
    if (index < 0 || index >= images.size())
        throw EPureError(QStringLiteral("The form has no attachment %1.").arg(index));
    return images[index];
}

int TOsvcDocumentBase2005::GetCount(YLocation* location)
{
    // Chooses the node just as Image does, so an index below this count is valid there.
    const TXmlNode form = location && location->GetNode() ? location->GetNode() : Form();
    return form ? static_cast<int>(form.SelectNodes(Images).size()) : 0;
}

void TOsvcDocumentBase2005::SetFileName(YLocation* location, int index, const QString& fileName)
{
    TXmlNode image = Image(location, index);
    // The type is what follows the last dot: "a.tar.gz" gives "gz", a name without a dot gives an
    // empty type.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    image.SetAttribute(QStringLiteral("nazev"), fileName);
    image.SetAttribute(QStringLiteral("typ"), dot < 0 ? QString() : fileName.mid(dot + 1).remove(u'.'));
    Changed(0);
}

QString TOsvcDocumentBase2005::GetFileName(YLocation* location, int index)
{
    return Image(location, index).GetAttribute(QStringLiteral("nazev"));
}

void TOsvcDocumentBase2005::SetData(YLocation* location, int index, const QByteArray& data)
{
    Image(location, index).SetAttribute(QStringLiteral("base64data"), QString::fromLatin1(data.toBase64()));
    Changed(0);
}

QByteArray TOsvcDocumentBase2005::GetData(YLocation* location, int index)
{
    const QString text = Image(location, index).GetAttribute(QStringLiteral("base64data"));
    // Damaged data come back as an empty array, the same as an empty file; HasReadableData tells
    // the two apart.
    if (DecodedBase64Size(text) < 0)
        return {};
    // The strict option makes a foreign character an error; by default Qt would skip it and return
    // altered bytes.
    const QByteArray::FromBase64Result result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return result ? result.decoded : QByteArray();
}

bool TOsvcDocumentBase2005::HasReadableData(YLocation* location, int index)
{
    const QString text = Image(location, index).GetAttribute(QStringLiteral("base64data"));
    // Applies the same two tests as GetData, and they must stay alike or a file reported as
    // readable could come back empty.
    return DecodedBase64Size(text) >= 0 &&
           QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors).decodingStatus ==
               QByteArray::Base64DecodingStatus::Ok;
}

int TOsvcDocumentBase2005::Add(YLocation* location)
{
    const TXmlNode form = location && location->GetNode() ? location->GetNode() : Form();
    TXmlNode attachments = XmlSelectNode(form, Attachments, TXmlSelectMode::Create);
    TXmlNode image = XmlCreateElement(attachments, QStringLiteral("img"), true);
    // The new image starts with empty attributes; SetFileName and SetData fill them in, using the
    // index returned below.
    for (const char* name : {"nazev", "typ", "base64data"})
        image.SetAttribute(QString::fromLatin1(name), QString());
    UpdateCount(form);
    Changed(0);
    return GetCount(location) - 1;
}

void TOsvcDocumentBase2005::Delete(YLocation* location, int index)
{
    // A bad index throws here, before the document is touched.
    TXmlNode image = Image(location, index);
    // Later images move down by one: after deleting 1, the former image 2 answers to index 1.
    image.ParentNode().RemoveChild(image);
    UpdateCount(location && location->GetNode() ? location->GetNode() : Form());
    Changed(0);
}

void TOsvcDocumentBase2005::UpdateCount(TXmlNode form)
{
    const auto count = form.SelectNodes(Images).size();
    // Without images the whole element goes, its count included, so no empty list remains in the
    // form.
    if (count == 0)
        RemoveNode(form, Attachments);
    else
        XmlSelectNode(form, QStringLiteral("pri/@poc"), TXmlSelectMode::Create).SetText(QString::number(count));
}

// The year given here ends up in the new form's client/@rok and in the section captions; the page
// class decides which constants compute the form.
TOsvcDocument2005::TOsvcDocument2005(TKindFactory* kind)
    : TOsvcDocumentBase2005(kind, QStringLiteral("2005"), PureClassOf<TOsvcBlank2005>())
{
}

TOsvcDocument2006::TOsvcDocument2006(TKindFactory* kind)
    : TOsvcDocumentBase2005(kind, QStringLiteral("2006"), PureClassOf<TOsvcBlank2006>())
{
}

TOsvcDocument2007::TOsvcDocument2007(TKindFactory* kind)
    : TOsvcDocumentBase2005(kind, QStringLiteral("2007"), PureClassOf<TOsvcBlank2007>())
{
}
