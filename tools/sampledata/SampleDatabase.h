#pragma once

#include <QString>
#include <QStringList>

// What a sample database holds: companies and form filings of one kind,
// spread over the storages, flows, tags and several years.
struct TSampleDatabaseSpec
{
    QString FileName;
    int Filings = 50000;
    QStringList Companies{QStringLiteral("Novák a syn s.r.o."), QStringLiteral("Pekárna Křupka"),
                          QStringLiteral("Účetnictví Dvořáková")};
    QString KindId = QStringLiteral("DPH");
    // The newest filings of each company are in progress.
    int InProgressPerCompany = 20;
    // The filings half an hour apart when 0, else spread evenly over this
    // many years, so that folders of different sizes show the same tree.
    int Years = 0;
};

// Writes a new database file with the program's schema, the companies and
// the filings. The filing of rank A by age (0 the newest) belongs to company
// A mod n and is half an hour older than the one of rank A - 1 (or spread
// evenly over the spec's years); after those
// in progress every tenth is in the bin and the rest archived, every seventh
// incoming, the tags taking turns. The rows go in with one statement in one
// transaction, with the trigger that counts filter changes held off
// meanwhile, so that 50,000 filings take seconds. Raises when the file
// exists already.
void WriteSampleDatabase(const TSampleDatabaseSpec& spec);
