#pragma once

class QWidget;

// The shell's dialogs of users and settings over two sample accounts.
QWidget* CreateLoginSample();
QWidget* CreateUserAccountSample();
QWidget* CreateUserCertificateSample();
QWidget* CreateProxyLoginSample();
// The setup dialog showing its page of the node (0 to 3).
QWidget* CreateSetupSample(int node);
QWidget* CreateAboutSample();
QWidget* CreateReleaseNotesSample();
