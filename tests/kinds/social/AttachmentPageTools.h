#pragma once

// What the tests of the social forms put in place of the desktop and the user:
// the desktop's "open", the file dialogs and the message boxes.

#include "tests/support/gui/ChooseFile.h"
#include "tests/support/gui/UrlRecorder.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

// Answers every file dialog of the test with the next name of the list (an
// empty list cancels); counts the dialogs. The watch outlives the object by
// a timer's turn, so what it works on is shared.
class TFileDialogs
{
public:
    explicit TFileDialogs(QStringList answers) : FState(std::make_shared<TState>())
    {
        FState->Answers = std::move(answers);
        Watch(FState);
    }
    ~TFileDialogs() { FState->Stopped = true; }
    TFileDialogs(const TFileDialogs&) = delete;
    TFileDialogs& operator=(const TFileDialogs&) = delete;

    int Shown() const { return FState->Shown; }

private:
    struct TState
    {
        QStringList Answers;
        int Shown = 0;
        bool Stopped = false;
    };

    static void Watch(const std::shared_ptr<TState>& state)
    {
        QTimer::singleShot(5, [state] {
            if (state->Stopped)
                return;
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                ++state->Shown;
                if (state->Answers.isEmpty())
                    dialog->reject();
                else
                    ChooseFile(*dialog, state->Answers.takeFirst());
            }
            Watch(state);
        });
    }

    std::shared_ptr<TState> FState;
};

// The text of the message box the action shows, which is then closed.
inline QString MessageOf(const std::function<void()>& action)
{
    const auto shown = std::make_shared<QString>();
    WhenShown([shown](TMessageDialog& dialog) {
        *shown = dialog.Texts(TMessageDialogText::Message);
        dialog.done(mrOk);
    });
    action();
    return *shown;
}

inline int Mode(const QString& path)
{
    struct stat status
    {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return static_cast<int>(status.st_mode & 07777);
}
