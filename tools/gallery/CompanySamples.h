#pragma once

class QWidget;

// The company dialogs over three sample companies.
QWidget* CreateSubjectSelectSample();
QWidget* CreateSubjectNameSample();
QWidget* CreateSubjectsJoinSample();
QWidget* CreateSendSetupSample();
