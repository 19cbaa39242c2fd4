#pragma once

#include <QString>


// "https://" and the EPO host of the run (the test host in the test build,
// "Endpoints/EpoTestHost", else "Endpoints/EpoHost") with the path
// "/dpr/epo_podani". A displayable error naming the setting when it is empty.
QString GetEpoUrl();
// An EPO answer may send a filing elsewhere only over HTTPS to a configured
// EPO host (production or test): the verified TLS peer is what the program
// trusts.
bool IsEpoRedirectTarget(const QString& url);

// The machine-wide setting "EpoSigningAlgorithm": the signature's algorithm
// identifier when the authority asks for another than sha256RSA; empty when
// the machine sets none.
QString ConfiguredEpoSigningAlgorithm();
// One of the three identifiers a filing may be signed with; sha256RSA for
// any other value and for none.
QString EpoHashAlgorithm(const QString& configured);
