#pragma once

#include "store/TSubject.h"
#include "ui/windows/TPerfectForm.h"

#include <memory>

namespace Ui {
class TSendSetupForm;
}

// "Nastavení odesílání" of one company: how its tax and social-security forms
// are sent and its data-box login. OK writes the choices into the company.
class TSendSetupForm : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TSendSetupForm(PureRef<YSubject> subject, QWidget* parent = nullptr);
    ~TSendSetupForm() override;

    // True when closed with OK; the company then holds the choices.
    bool Execute();

private:
    void WriteChoices();

    std::unique_ptr<Ui::TSendSetupForm> FUi;
    PureRef<YSubject> FSubject;
};
