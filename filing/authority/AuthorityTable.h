#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// One row of a table of public facts about the authorities: a named value
// and where it comes from.
struct TAuthorityFact
{
    QString Name;
    // Empty when the row's confidence is "not found": nothing was guessed.
    QString Value;
    QString Environment;
    // Ids of the sources, separated by ";".
    QString Sources;
    QString Confidence;
    // The setting, template or kind that takes the value.
    QString Setting;
};

// A table the program carries among its resources (":/authority/…"): the
// authorities' addresses and data-box ids, or the XML namespaces of their
// forms and envelopes. The carried tables are read once and never change.
class TAuthorityTable
{
public:
    // Tab-separated UTF-8 text: "#" lines are comments, the first other line
    // names the columns, which must include "name", "value" and
    // "confidence". Raises EPureError naming the table and the line for a
    // row of another width, a missing or repeated name, or a value in a row
    // whose confidence is "not found".
    static TAuthorityTable Parse(const QByteArray& text, const QString& title);
    // The carried tables.
    static const TAuthorityTable& Endpoints();
    static const TAuthorityTable& Namespaces();

    const QList<TAuthorityFact>& Facts() const { return FFacts; }
    // EPureError naming the table and the name when no row has it: the
    // program asked for a row the table was never meant to hold.
    const TAuthorityFact& Fact(const QString& name) const;
    QString Value(const QString& name) const { return Fact(name).Value; }

private:
    QString FTitle;
    QList<TAuthorityFact> FFacts;
    QHash<QString, qsizetype> FIndex;
};
