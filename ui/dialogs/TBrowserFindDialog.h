#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTextBrowser;

// The find-text window of a browser: searches its page from the selection
// on, wrapping once round the end.
class TBrowserFindDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TBrowserFindDialog(QTextBrowser* browser);

    // False (with a note in the window) when the text is nowhere in the page.
    bool FindNext();

private:
    QTextBrowser* FBrowser;
    QLineEdit* FText;
    QCheckBox* FWholeWords;
    QCheckBox* FMatchCase;
    QLabel* FNotFound;
};
