#include "portal/browser/PdfText.h"

#include <poppler-qt6.h>

#include <QRectF>

std::optional<QString> PdfText(const QByteArray &data)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(data);
    if (!document || document->isLocked())
        return std::nullopt;
    QStringList pages;
    for (int i = 0; i < document->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        if (page)
            pages.append(page->text(QRectF()));
    }
    return pages.join(QLatin1Char('\n'));
}
