#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The text of a PDF document, page after page, lines separated by "\n"; no value
// when the data is not a readable PDF.
std::optional<QString> PdfText(const QByteArray &data);
