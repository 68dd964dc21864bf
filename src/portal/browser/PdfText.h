#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of a PDF document, page after page, lines separated by "\n"; no value
// when the data is not a readable PDF.
std::optional<QString> PdfText(const QByteArray &data);

// The same, telling a damaged document from one locked with a password.
struct PdfDocumentText
{
    enum class State { Read, Damaged, Locked };
    State state = State::Damaged;
    QString text;
};
PdfDocumentText pdfDocumentText(const QByteArray &data);
