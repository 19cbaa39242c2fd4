#pragma once

#include <QString>

// The section of resources/SOURCES.md on the carried public facts about the
// authorities (the folder resources/authority): every entry of its tables
// with its confidence and sources, then the sources by id.
QString AuthoritySourcesMarkdown(const QString& folder);
