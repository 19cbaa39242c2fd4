#pragma once

// Registers the signing and encryption of the social-security envelopes
// with the channels' certificates and OpenSSL.
void RegisterCsszEnvelopeCrypto();
