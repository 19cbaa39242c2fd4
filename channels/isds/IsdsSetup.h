#pragma once

#include <QString>
#include <cstdint>

// The environment of the data-box service: the test build talks to the test one.
enum class TIsdsEnvironment : std::uint8_t { Production = 0, Test = 1 };

// The service's addresses and identities are settings of the machine
// ("Software\Orbo\Dokalis\Isds") whose defaults are the carried public
// facts. A setting that is present wins, even an empty one; where the value
// is needed, an empty one is a displayable error naming it.

// "https://..." of the web services, without a trailing "/".
QString IsdsBaseUrl(TIsdsEnvironment environment);
// The namespace of the services' interface version 20.
QString IsdsNamespace();
// The ČSSZ's own data box, seven characters.
QString IsdsCsszDataBoxId(TIsdsEnvironment environment);
// The data box of the employer reports; in the test environment the ČSSZ's
// own test box stands in for it.
QString IsdsJmhzDataBoxId(TIsdsEnvironment environment);
// How many messages one list request asks for ("ListPageSize", by default
// the service's page of 1000); a list longer than that is read page by page.
// A value that is no positive number is a displayable error naming it.
int IsdsListPageSize();
// The public web portal named in the login and rights messages; empty when
// not set, and the messages then name the portal without a link.
QString IsdsPortalUrl();
// The setting's full name, for messages and tests ("Isds/TestUrl" ...).
QString IsdsSettingName(const QString& valueName);
