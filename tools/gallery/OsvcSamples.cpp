/*
 * Shows the self-employed overview in two ways: as a filled page for a chosen year, and as the
 * dialog of its attachments. For the page, the year selects the XML, the document class, the page
 * class and the kind row, and these must agree. The loaded document supplies a location, the page
 * shows it and computes, and widgets are then built from the page's box. Both sample widgets hold
 * the kind and the document as members, since the objects refer to them while shown.
 */
#include "tools/gallery/OsvcSamples.h"

#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/osvc/OsvcKinds.h"
#include "kinds/social/osvc/TAttachmentsDlg.h"
#include "kinds/social/osvc/TOsvcBlank2007.h"
#include "kinds/social/osvc/TOsvcDocument2005.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

// The first arg fills %1, the second %2. For 2007 the form is for the year 2007 and is dated
// 2008-04-30, in the year after.
QString Overview(int year)
{
    const QString form = QStringLiteral(
        "<OSVC><prehledosvc dep=\"121\"><client rok=\"%1\" den=\"1978-01-01\" bno=\"7801010008\">"
        "<name sur=\"Nováková\" fir=\"Eva\" tel=\"+420123456789\"/><adr str=\"Dlouhá\" num=\"12\" cit=\"Praha\" "
        "pnu=\"15000\" cnt=\"CZ\"/><vs>12345678</vs><druc>H</druc><por>N</por><pov>A</pov><pau>N</pau><ucz>N</ucz>"
        "<zahc>2001-03-01</zahc></client><vedc zam=\"N\"/><pvv pri=\"300000\" vyd=\"180000\"><mesc h=\"12\"/>"
        "<mesv h=\"12\"/><zal>20000</zal></pvv><pre kam=\"U\"><m1>A</m1><bs cu=\"123456789\" kb=\"0100\"/></pre>"
        "<zal ved=\"H\" meta_data_unp=\"A\" pri=\"N\"/><dat dre=\"%2-04-30\"/></prehledosvc></OSVC>");
    return form.arg(year).arg(year + 1);
}

// 2005 and 2006 have classes of their own; any other year falls through to the 2007 document.
PureRef<TOsvcDocumentBase2005> MakeOverview(TKindFactory* kind, int year)
{
    if (year == 2005)
        return PureNew<TOsvcDocument2005>(kind);
    if (year == 2006)
        return PureNew<TOsvcDocument2006>(kind);
    return PureNew<TOsvcDocument2007>(kind);
}

// Chooses by the same years as MakeOverview, so a year added to one has to be added to the other.
PureRef<TOsvcBlank2007> MakePage(int year)
{
    if (year == 2005)
        return PureNew<TOsvcBlank2005>();
    if (year == 2006)
        return PureNew<TOsvcBlank2006>();
    return PureNew<TOsvcBlank2007>();
}

// Owns the overview, its kind and the page its box widget shows.
class TOsvcPageSample : public QWidget
{
public:
    TOsvcPageSample(int year, const char* paperPage)
    {
        setWindowTitle(QStringLiteral("Přehled o příjmech a výdajích OSVČ"));
        // The gallery's kind list holds its own sample kinds: the overview's
        // kind is made from its row outside the list.
        RegisterOsvcPages();
        // The rows run from the newest year back: 2007 gives index 0, 2006 gives 1 and 2005 gives
        // 2. A year above 2007 would wrap to a huge index, so callers must stay within 2005 to
        // 2007.
        FKind = PureNew<TOsvcKind>(OsvcKindRows()[static_cast<std::size_t>(2007 - year)]);
        TXmlDocument xml = GlobalMsXml().CreateDocument();
        xml.LoadXml(Overview(year));
        FDocument = MakeOverview(FKind.get(), year);
        FDocument->LoadXml(xml);
        FPage = MakePage(year);
        // The XML is already loaded at this point, so the page shows the filled form, and Compute
        // then works on those values.
        FPage->ShowLocation(FDocument->FormLocation().get());
        FPage->Compute();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        TBlankBoxWidget* box = CreateBlankWidgets(FPage->Box(), this);
        layout->addWidget(box);
        // Looks the paper page up by its object name, so the argument must match the name in the
        // page's box exactly.
        auto* page = FPage->Box().findChild<TBlankItem*>(QLatin1String(paperPage));
        // Scrolled once the widget has its size.
        QTimer::singleShot(0, box, [box, page] { box->ScrollIntoViewAll(page); });
        resize(780, 1180);
    }

private:
    // Declared before the document, which is constructed with a plain pointer to it, and so
    // destroyed after it.
    PureRef<TKindFactory> FKind;
    PureRef<TOsvcDocumentBase2005> FDocument;
    PureRef<TOsvcBlank2007> FPage;
};

// The dialog over an overview that it keeps alive.
class TOsvcAttachmentsSample : public TAttachmentsDlg
{
public:
    TOsvcAttachmentsSample()
    {
        FKind = PureNew<TOsvcKind>(OsvcKindRows()[0]);
        FDocument = PureNew<TOsvcDocument2007>(FKind.get());
        FDocument->InitNew();
        const PureRef<TLocation> formLocation = FDocument->FormLocation();
        YLocation* form = formLocation.get();
        for (const char* name : {"potvrzeni_o_prijmech.pdf", "sken_rozhodnuti.jpg", "plna_moc.doc"}) {
            // Add returns the index of the new attachment, under which the name and the data are
            // then stored.
            const int index = FDocument->Add(form);
            FDocument->SetFileName(form, index, QString::fromLatin1(name));
            FDocument->SetData(form, index, QByteArray(2048, 'x'));
        }
        Attachments = FDocument.get();
        SetLocation(form);
        FileMasks = QStringLiteral("*.jpg|*.doc|*.pdf|*.rtf");
        // Equals 585 × 1024 bytes. The three attached files of 2048 bytes come to 6144 together,
        // far below it.
        MaxFileSize = 599040;
    }

private:
    PureRef<TKindFactory> FKind;
    PureRef<TOsvcDocument2007> FDocument;
};

} // namespace

QWidget* CreateOsvcPageSample(int year, const char* paperPage)
{
    return new TOsvcPageSample(year, paperPage);
}

QWidget* CreateOsvcAttachmentsSample()
{
    return new TOsvcAttachmentsSample();
}
