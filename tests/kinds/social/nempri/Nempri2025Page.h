#pragma once

#include "filing/document/TDocumentReportList.h"
#include "filing/document/TLocationList.h"
#include "formengine/TBlankMark.h"
#include "formengine/TBlankMemo.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/TNempriDocument2025.h"

#include <QStringList>
#include <gtest/gtest.h>

// "<NEMPRI …>" of 2025 around the forms.
inline QString Nempri2025File(const QString& forms)
{
    return QStringLiteral("<NEMPRI xmlns=\"http://schemas.cssz.cz/nem/NEMPRI25\" version=\"1.0\">") + forms +
           QStringLiteral("</NEMPRI>");
}

// A form of the benefit: its document part, the rest of it and the davka's own elements.
inline QString Nempri2025Form(const char* druh, const QString& davka, const QString& rest = QString())
{
    return QStringLiteral("<datovaVeta><dokument><kodOSSZ>220</kodOSSZ><druhDavky>%1</druhDavky></dokument>"
                          "<pojistenec><jmeno>Jana</jmeno><prijmeni>Nováková</prijmeni></pojistenec>"
                          "<davka>%2</davka>%3</datovaVeta>")
        .arg(QLatin1String(druh), davka, rest);
}

inline PureRef<TNempriDocument2025> LoadNempri2025(const QString& file)
{
    RegisterNempriKinds();
    static const PureRef<TNempriKind2017> kind = CreateNempriKind(NempriKindRow(QStringLiteral("CSSZ_NEMPRI_2025")));
    TXmlDocument xml = TXmlDocument::Create();
    EXPECT_TRUE(xml.LoadXml(file));
    const PureRef<TNempriDocument2025> document = PureNew<TNempriDocument2025>(kind.get());
    document->LoadXml(xml);
    return document;
}

// The filing as saved, less what changes from build to build or from one
// showing to the next: the provenance comment, the program's version in
// VENDOR and the identity a shown form gets.
inline QByteArray SavedNempri2025Bytes(TNempriDocument2025& document)
{
    document.PrepareForSave();
    document.RemoveProvenanceComments(QStringLiteral("Editor"));
    const TXmlNode root = document.Xml().DocumentElement();
    if (TXmlNode vendor = root.SelectSingleNode(QStringLiteral("VENDOR")))
        vendor.RemoveAttribute(QStringLiteral("productVersion"));
    for (TXmlNode form : root.SelectNodes(QStringLiteral("datovaVeta")))
        form.RemoveAttribute(QStringLiteral("meta_guid"));
    return document.Xml().SaveToBytes();
}

// A page of a form of a filing (page 2 unless told; -1 the last, the
// attachments), built without widgets and showing the form as the editor
// shows it.
template <class TPage>
struct TNempri2025Page
{
    TNempri2025Page(PureRef<TNempriDocument2025> document, int form, int page = 1) : Document(std::move(document))
    {
        const PureRef<YLocation> formLocation =
            Document->GetLocationList(lmContents, nullptr)->GetItem(form)->CopyLocation();
        const auto pages = Document->GetLocationList(lmContents, formLocation.get());
        Location = pages->GetItem(page < 0 ? pages->GetCount() + page : page)->CopyLocation();
        Blank = PureNew<TPage>();
        Blank->ShowLocation(Location.get());
    }
    explicit TNempri2025Page(const QString& form) : TNempri2025Page(LoadNempri2025(Nempri2025File(form)), 0) {}

    template <class T>
    T& Field(const QString& name)
    {
        return Blank->template Named<T>(name);
    }
    void Type(const QString& field, const QString& text)
    {
        auto& edit = Field<TBlankCustomEdit>(field);
        edit.SetText(text);
        edit.WindowTextEdited();
        edit.CommitEdit();
    }
    void Tick(const QString& mark) { Field<TBlankMark>(mark).SetChecked(true); }
    QStringList Reports()
    {
        TDocumentReportList reports;
        Blank->VerifyPage(reports, QString());
        QStringList texts;
        for (int i = 0; i < reports.GetCount(); ++i)
            texts << reports.Items(i).Text;
        return texts;
    }
    // The form's text at the path below it; "(none)" when missing.
    QString Value(const QString& path) const
    {
        const TXmlNode node = Location->GetNode().SelectSingleNode(path);
        return node ? node.Text() : QStringLiteral("(none)");
    }
    TXmlNode Form() const { return Location->GetNode(); }

    PureRef<TNempriDocument2025> Document;
    PureRef<YLocation> Location;
    PureRef<TPage> Blank;
};
