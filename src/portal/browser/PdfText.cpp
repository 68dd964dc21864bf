/*
 * Extracts a PDF's text with Poppler. Data that does not load is Damaged, a password-locked
 * document is Locked, and otherwise the pages' texts are joined by newlines; PdfText keeps only
 * the Read case.
 */
#include "portal/browser/PdfText.h"

#include <poppler-qt6.h>

#include <QRectF>

PdfDocumentText pdfDocumentText(const QByteArray &data)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(data);
    if (!document)
        return { PdfDocumentText::State::Damaged, QString() };
    if (document->isLocked())
        return { PdfDocumentText::State::Locked, QString() };
    QStringList pages;
    for (int i = 0; i < document->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        // A page Poppler cannot open is skipped and leaves no empty line in its place.
        if (page)
            pages.append(page->text(QRectF()));
    }
    return { PdfDocumentText::State::Read, pages.join(QLatin1Char('\n')) };
}

std::optional<QString> PdfText(const QByteArray &data)
{
    PdfDocumentText document = pdfDocumentText(data);
    if (document.state != PdfDocumentText::State::Read)
        return std::nullopt;
    return std::move(document.text);
}
