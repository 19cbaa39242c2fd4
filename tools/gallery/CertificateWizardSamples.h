#pragma once

class QWidget;

// The certificate wizard's pages, the settings' certificate frame and the
// details window over certificates of the test PKI, made at start in a
// scratch folder.
// Page 0 welcome, 1 store type, 2 store picker, 3 confirmation, 4 install,
// 5 register, 6 the password of a file.
QWidget* CreateCertificateWizardPage(int page);
QWidget* CreateCertificateSetupFrameSample();
// The details window of the user's signing certificate.
QWidget* CreateCertificateDetailsSample();
