#pragma once

#include "formengine/TBlankCustomEdit.h"
#include "kinds/social/nempri/NempriKinds.h"
#include "kinds/social/nempri/TNempriBlank2017.h"
#include "kinds/social/nempri/TNempriDocument2017.h"

#include <QHash>
#include <QStringList>

// The carried namespace table has no NEMPRI 2017 value: the suite's kinds
// answer this fixture instead (NempriNamespaceService, set for the suite).
inline const QString NempriTestNamespace = QStringLiteral("urn:test:cssz:nempri17");
// Nor for the periods before it: namespace table row → fixture.
inline const QHash<QString, QString>& NempriOlderTestNamespaces()
{
    static const QHash<QString, QString> fixtures{
        {QStringLiteral("NEMPRI 2016"), QStringLiteral("urn:test:cssz:nempri16")},
        {QStringLiteral("NEMPRI 2015 (2.0.0)"), QStringLiteral("urn:test:cssz:nempri2.0.0")},
        {QStringLiteral("NEMPRI 2010 (1.0.0)"), QStringLiteral("urn:test:cssz:nempri1.0.0")},
    };
    return fixtures;
}

// The 2017 kind as the suite makes it, outside the kind list.
PureRef<TNempriKind2017> NempriTestKind();
PureRef<TNempriDocument2017> NewNempriDocument();
// A file's text, loaded as a document of the kind.
PureRef<TNempriDocument2017> LoadNempriDocument(const QString& text);
// A form whose every field outside the decisive period is filled as the
// rules want, so that a test sees only what it sets up: the decisive
// period's XML, the benefit and its decision number ("" none).
QString NempriCompleteForm(const QString& rows = QString(), const QString& benefit = QStringLiteral("PPM"),
                           const QString& decision = QString());
// "<NEMPRI xmlns=… version="2017.0">" around the forms' XML.
QString NempriFile(const QString& forms);
// The form locations in contents order.
std::vector<PureRef<YLocation>> NempriForms(TNempriDocument2017& document);

// A form's page, built without widgets and showing the form, as the editor
// shows it.
struct TNempriTestPage
{
    // The form of the document on the sheets of the 2017 class, or of the
    // one given.
    explicit TNempriTestPage(PureRef<TNempriDocument2017> document, int form = 0,
                             PureRef<TNempriBlank2017> blank = {});

    template <class T>
    T& Field(const QString& name)
    {
        T* field = Blank->Box().template findChild<T*>(name);
        if (!field)
            throw EPureError(QStringLiteral("The page has no ") + name);
        return *field;
    }
    // Types text into a field as the user does.
    void Type(const QString& field, const QString& text);
    void Tick(const QString& mark);
    // Fills row i of the monthly table: month, year, income, days ("" leaves
    // a cell empty).
    void Row(int row, const QString& month, const QString& year, const QString& income, const QString& days);
    // The page's reports; errors marked "E: ".
    QStringList Reports();
    // The form's text at the path below it; "(none)" when missing.
    QString Value(const QString& path) const;

    PureRef<TNempriDocument2017> Document;
    PureRef<YLocation> Location;
    PureRef<TNempriBlank2017> Blank;
};
