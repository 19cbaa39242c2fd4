#pragma once

#include "channels/certificates/CertificateTypes.h"

#include <QPixmap>

// The picture of a certificate of the purpose: a sheet with a seal, its
// colour telling the purpose (green signing, blue login, amber encryption).
QPixmap CertificatePurposePixmap(TCertificatePurpose purpose, int size = 32);
