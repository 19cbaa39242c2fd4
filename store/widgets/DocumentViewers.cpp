/*
 * Keeps a table of factories by class name and builds a document's viewer with the one found under
 * its class.
 */
#include "store/widgets/DocumentViewers.h"

#include "foundation/text/PureFormat.h"

#include <QHash>

namespace {

QHash<QString, TDocumentViewerFactory>& DocumentViewers()
{
    // Created on first use, so even a registration made during static initialisation finds it
    // ready.
    static QHash<QString, TDocumentViewerFactory> viewers;
    return viewers;
}

} // namespace

void RegisterDocumentViewer(const QString& className, TDocumentViewerFactory factory)
{
    DocumentViewers().insert(className, std::move(factory));
}

QWidget* CreateDocumentViewer(YGeneralDocument* document, QWidget* owner)
{
    const QString className = document->ClassName();
    const auto viewer = DocumentViewers().constFind(className);
    // Tested before the call, since the end iterator must not be dereferenced.
    if (viewer == DocumentViewers().cend())
        throw EPureError(PureFormat(QStringLiteral("No viewer is registered for documents of class %s."), className));
    return (*viewer)(document, owner);
}
