#pragma once

#include <QTranslator>

// Greek names for the print preview's own window title and buttons, which Qt ships
// only in English.
class PreviewTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }
    QString translate(
        const char *context, const char *sourceText, const char *disambiguation = nullptr, int n = -1) const override;
};
