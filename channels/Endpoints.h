#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>

class QSettings;

// Whether the channels talk to the authorities' test endpoints: the test
// build of the program does, nothing else switches it.
bool IsTestMode();

// The hosts of the authorities' endpoints: settings of the machine
// ("Endpoints/<Name>": a host name with an optional port, or several
// separated by commas) whose defaults are the carried public facts. The
// first host is the one the program sends to; the others are the same
// service under other names, accepted as redirect targets beside it.
enum class TEndpointHost : std::uint8_t {
    // The ČSSZ gateway (VREP), production and test.
    CsszGateway,
    CsszGatewayTest,
    // The tax administration's EPO, production and test.
    Epo,
    EpoTest,
    // The ČSSZ validation service of employer reports: no carried host, the
    // administrator sets it.
    CsszValidation,
};

QString EndpointHostSetting(TEndpointHost host);
// The hosts the program carries for the endpoint, the one to use first.
QStringList CarriedEndpointHosts(TEndpointHost host);
// The hosts in force, with their ports.
QStringList ConfiguredEndpointHosts(TEndpointHost host);
// The first of them; empty when the setting is.
QString ConfiguredEndpointHost(TEndpointHost host);
// Takes the hosts the settings hold; a setting that is present wins, even
// an empty one, and a missing one gives the carried hosts.
void LoadEndpointHosts(const QSettings& settings);
// "https://", the first host and the path. A displayable error naming the
// setting when the setting is empty or its first entry holds more than a
// host and a port.
QString EndpointUrl(TEndpointHost host, const QString& path);
// An HTTPS URL without user information on one of the endpoints' hosts as
// configured (host and port): where an authority's answer may send the
// program next.
bool IsConfiguredEndpoint(const QString& url, std::initializer_list<TEndpointHost> hosts);
