#pragma once

#include <QString>
#include <QUrl>

// The texts the update check shows.
namespace UpdateMessages {

inline const QString NoNewerVersion = QStringLiteral("Δεν υπάρχει νεότερη έκδοση της εφαρμογής");
inline const QString AskToDownload
    = QStringLiteral("Υπάρχει νέα έκδοση της εφαρμογής.\r\n Η διαδικασία ενημέρωσης θα διαρκέσει πολύ λίγο χρόνο. "
                     "Θέλετε να την κατεβάσετε τώρα;");
inline const QString Failed = QStringLiteral(
    "ΠΡΟΣΟΧΗ !! \r\n Δημιουργήθηκε κάποιο πρόβλημα με την εγγραφή των δεδομένων και η αναβάθμιση δεν έγινε.\r\n"
    " Προσπαθείστε πάλι εκτελώντας τη συντόμευση ως εξής : \r\n"
    " Κάνετε κλικ με το δεξί πλήκτρο του ποντικιού πάνω στο εικονίδιο και επιλέξτε την διαδικασία \r\n"
    " \"εκτέλεση ώς διαχειριστής\" (run as administrator) ");
inline const QString Downloading = QStringLiteral("Κατέβασμα των δεδομένων...");
inline const QString WritingInstaller = QStringLiteral("Δημιουργία του εκτελέσιμου αρχείου...");
inline const QString BadSignature
    = QStringLiteral("Η ενημέρωση δεν έχει έγκυρη ψηφιακή υπογραφή και δεν εγκαταστάθηκε.");

// A build without the maker's key cannot check an installer, so it offers the
// maker's download page instead of downloading.
inline QString offerDownloadPage(const QUrl &page)
{
    return QStringLiteral("Υπάρχει νέα έκδοση της εφαρμογής.\r\n Αυτή η έκδοση του προγράμματος δεν μπορεί να "
                          "την εγκαταστήσει αυτόματα. Θέλετε να ανοίξει η σελίδα λήψης του κατασκευαστή;\r\n %1")
        .arg(page.toString());
}
// The service's installer is for Windows: elsewhere the check names the new version
// and offers the maker's download page.
inline QString newVersionForThisSystem(const QString &version, const QUrl &page)
{
    return QStringLiteral("Υπάρχει νέα έκδοση της εφαρμογής: %1.\r\n Θέλετε να ανοίξει η σελίδα λήψης του "
                          "κατασκευαστή για να την κατεβάσετε;\r\n %2")
        .arg(version, page.toString());
}
inline QString downloadPageNotOpened(const QUrl &page)
{
    return QStringLiteral("Η σελίδα λήψης δεν άνοιξε. Ανοίξτε τη διεύθυνση %1 σε ένα πρόγραμμα περιήγησης "
                          "για να κατεβάσετε τη νέα έκδοση.")
        .arg(page.toString());
}

} // namespace UpdateMessages
