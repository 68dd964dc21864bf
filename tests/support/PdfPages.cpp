/*
 * Loads a PDF with poppler and collects each page's full text and its size in points, keeping the
 * document open in the struct.
 */
#include "support/PdfPages.h"

#include <poppler-qt6.h>

bool PdfPages::load(const QString &fileName, QString *error)
{
    texts.clear();
    sizes.clear();
    document = Poppler::Document::load(fileName);
    if (!document || document->isLocked()) {
        *error = QStringLiteral("not a readable PDF: ") + fileName;
        return false;
    }
    for (int index = 0; index < document->numPages(); ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        // An empty rectangle asks poppler for the text of the whole page.
        texts.append(page->text(QRectF()));
        sizes.append(page->pageSizeF());
    }
    return true;
}
