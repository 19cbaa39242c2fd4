#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>

class QSettings;

// Whether the channels talk to the authorities' test endpoints: the test
// build of the program does, nothing else switches it.
bool IsTestMode();

// The hosts of the authorities' endpoints. They are settings of the machine
// ("Endpoints/<Name>", a host name with an optional port) without defaults:
// the program does not guess where to send a filing.
enum class TEndpointHost : std::uint8_t {
    // The ČSSZ gateway (VREP), production and test.
    CsszGateway,
    CsszGatewayTest,
    // The tax administration's EPO, production and test.
    Epo,
    EpoTest,
};

QString EndpointHostSetting(TEndpointHost host);
// The host as set, with its port; empty when the setting is.
QString ConfiguredEndpointHost(TEndpointHost host);
// Takes the host names the settings hold; missing ones become empty.
void LoadEndpointHosts(const QSettings& settings);
// "https://", the host and the path. A displayable error naming the setting
// when the setting is empty or holds more than a host and a port.
QString EndpointUrl(TEndpointHost host, const QString& path);
// An HTTPS URL without user information on one of the hosts as configured
// (host and port): where an authority's answer may send the program next.
bool IsConfiguredEndpoint(const QString& url, std::initializer_list<TEndpointHost> hosts);
