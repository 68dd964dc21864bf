#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <poppler-qt6.h>

#include <memory>

// A PDF read back with poppler: its pages' text and size in points.
struct PdfPages
{
    std::unique_ptr<Poppler::Document> document;
    QStringList texts;
    QList<QSizeF> sizes;

    int count() const { return int(texts.size()); }

    // False, with the reason, when the file is not a readable PDF.
    bool load(const QString &fileName, QString *error);
};
