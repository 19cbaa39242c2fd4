#include "tools/gallery/FormPageSamples.h"

#include "formengine/TBlankSection.h"
#include "formengine/widgets/TBlankBoxWidget.h"
#include "formengine/widgets/TBlankWidgets.h"
#include "tests/support/formengine/TestPage.h"

#include <QVBoxLayout>
#include <memory>

namespace {

// Owns the page its box widget shows.
class TFormPageSample : public QWidget
{
public:
    explicit TFormPageSample(QWidget* parent) : QWidget(parent)
    {
        setWindowTitle(QStringLiteral("Testovací formulář"));
        FDocument = TestPageDocument();
        FPage.LoadDocument(FDocument.DocumentElement());
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(CreateBlankWidgets(FPage.Box(), this));
        FPage.Box().SelectControl(FPage.Box().findChild<TBlankSection*>(QStringLiteral("SectionA")));
        // Tall enough for both A4 pages at one form unit per pixel.
        resize(880, 2340);
    }

private:
    TTestFormPage FPage;
    TXmlDocument FDocument;
};

} // namespace

QWidget* CreateFormPageSample(QWidget* parent)
{
    return new TFormPageSample(parent);
}
