#pragma once

#include <QList>
#include <QString>

// One group of a dictionary and where its entries come from.
struct GroupSource
{
    QString Dictionary;
    QString Name;
    // Empty for a group that public facts do not give: it is carried empty.
    QString File;
    QString Status;
    QString Date;
    QString Source;
};

// The file "groups.tsv" of the dictionaries folder: the groups of both
// dictionaries in the order the program carries them.
QList<GroupSource> ReadGroupList(const QString& folder);

// The groups of one dictionary, in order.
QList<GroupSource> GroupsOf(const QList<GroupSource>& groups, const QString& dictionary);

// The other groups fed by the same file, for the group's comment.
QStringList SharingGroups(const QList<GroupSource>& groups, const GroupSource& group);
