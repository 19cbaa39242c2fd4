#pragma once

#include "tests/support/gui/ChooseFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

// Answers the modal windows a run shows, one step each, in order: a step
// names the class of the window it expects (its meta-object's class name)
// and acts on it; windows of other classes are left to others. A modal
// window that nothing answers within five seconds fails the test and is
// closed, so that no run can hang.
class TWizardScript
{
public:
    using TAction = std::function<void(QWidget*)>;

    TWizardScript()
    {
        FTimer.setInterval(5);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
        FTimer.start();
        FIdle.start();
    }
    ~TWizardScript()
    {
        FTimer.stop();
        EXPECT_TRUE(FSteps.empty()) << FSteps.size() << " steps left, the next expects " << FSteps.front().first;
    }
    TWizardScript(const TWizardScript&) = delete;
    TWizardScript& operator=(const TWizardScript&) = delete;

    TWizardScript& Then(const char* className, TAction action)
    {
        FSteps.emplace_back(className, std::move(action));
        return *this;
    }

private:
    void Poll()
    {
        QWidget* window = QApplication::activeModalWidget();
        if (!window || !window->isVisible())
            return;
        const QString className = QString::fromLatin1(window->metaObject()->className());
        if (!window->property(HandledProperty).toBool() && !FSteps.empty() &&
            className == QLatin1String(FSteps.front().first)) {
            window->setProperty(HandledProperty, true);
            TAction action = std::move(FSteps.front().second);
            FSteps.pop_front();
            FIdle.restart();
            // Acted on from a timer of its own, so that the windows the
            // action opens are answered while it runs.
            QTimer::singleShot(0, [action = std::move(action), answered = QPointer<QWidget>(window)] {
                if (!answered)
                    return;
                action(answered);
                // The message dialog is one window shown again and again.
                if (answered && !answered->isVisible())
                    answered->setProperty(HandledProperty, QVariant());
            });
            return;
        }
        if (FIdle.elapsed() > 5000) {
            ADD_FAILURE() << "nothing answered " << className.toStdString()
                          << (FSteps.empty() ? std::string() : std::string(", expected ") + FSteps.front().first);
            window->close();
            FIdle.restart();
        }
    }

    static constexpr const char* HandledProperty = "wizardScriptHandled";
    std::deque<std::pair<const char*, TAction>> FSteps;
    QTimer FTimer;
    QElapsedTimer FIdle;
};

// Steps of a script, by the names of the windows' controls.
namespace WizardSteps {

template <class T>
T* Child(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

inline void Click(QWidget* window, const char* button)
{
    if (auto* target = Child<QPushButton>(window, button))
        target->click();
}

inline TWizardScript::TAction Press(const char* button)
{
    return [button](QWidget* window) { Click(window, button); };
}

// Checks the radio button, then presses the button.
inline TWizardScript::TAction Choose(const char* radio, const char* button = "btnNext")
{
    return [radio, button](QWidget* window) {
        if (auto* target = Child<QRadioButton>(window, radio))
            target->setChecked(true);
        Click(window, button);
    };
}

// Chooses the file in an open dialog.
inline TWizardScript::TAction OpenFile(const QString& fileName)
{
    return [fileName](QWidget* window) {
        ChooseFile(*static_cast<QFileDialog*>(window), fileName);
    };
}

// Types into "edtPassword" and presses "btnOK".
inline TWizardScript::TAction EnterPassword(const QString& password)
{
    return [password](QWidget* window) {
        if (auto* edit = Child<QLineEdit>(window, "edtPassword"))
            edit->setText(password);
        Click(window, "btnOK");
    };
}

} // namespace WizardSteps
