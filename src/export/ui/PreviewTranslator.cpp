#include "export/ui/PreviewTranslator.h"

#include <QHash>

QString PreviewTranslator::translate(const char *context, const char *sourceText, const char *, int) const
{
    static const QHash<QByteArray, QString> greek = {
        { "Print Preview", QStringLiteral("Προεπισκόπηση εκτύπωσης") },
        { "Next page", QStringLiteral("Επόμενη σελίδα") },
        { "Previous page", QStringLiteral("Προηγούμενη σελίδα") },
        { "First page", QStringLiteral("Πρώτη σελίδα") },
        { "Last page", QStringLiteral("Τελευταία σελίδα") },
        { "Fit width", QStringLiteral("Προσαρμογή στο πλάτος") },
        { "Fit page", QStringLiteral("Προσαρμογή στη σελίδα") },
        { "Zoom in", QStringLiteral("Μεγέθυνση") },
        { "Zoom out", QStringLiteral("Σμίκρυνση") },
        { "Portrait", QStringLiteral("Κατακόρυφος προσανατολισμός") },
        { "Landscape", QStringLiteral("Οριζόντιος προσανατολισμός") },
        { "Show single page", QStringLiteral("Μία σελίδα") },
        { "Show facing pages", QStringLiteral("Δύο σελίδες") },
        { "Show overview of all pages", QStringLiteral("Όλες οι σελίδες") },
        { "Print", QStringLiteral("Εκτύπωση...") },
        { "Page setup", QStringLiteral("Διαμόρφωση σελίδας") },
        { "Close", QStringLiteral("Κλείσιμο") },
    };
    if (!context || !QByteArray(context).startsWith("QPrintPreview"))
        return QString();
    return greek.value(QByteArray(sourceText));
}
