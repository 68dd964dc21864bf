#pragma once

#include <QString>

// The texts the update check shows.
namespace UpdateMessages {

inline const QString NoNewerVersion = QStringLiteral("Δεν υπάρχει νεότερη έκδοση της εφαρμογής");
inline const QString AskToDownload = QStringLiteral(
    "Υπάρχει νέα έκδοση της εφαρμογής.\r\n Η διαδικασία ενημέρωσης θα διαρκέσει πολύ λίγο χρόνο. "
    "Θέλετε να την κατεβάσετε τώρα;");
inline const QString Failed = QStringLiteral(
    "ΠΡΟΣΟΧΗ !! \r\n Δημιουργήθηκε κάποιο πρόβλημα με την εγγραφή των δεδομένων και η αναβάθμιση δεν έγινε.\r\n"
    " Προσπαθείστε πάλι εκτελώντας τη συντόμευση ως εξής : \r\n"
    " Κάνετε κλικ με το δεξί πλήκτρο του ποντικιού πάνω στο εικονίδιο και επιλέξτε την διαδικασία \r\n"
    " \"εκτέλεση ώς διαχειριστής\" (run as administrator) ");
inline const QString Downloading = QStringLiteral("Κατέβασμα των δεδομένων...");
inline const QString WritingInstaller = QStringLiteral("Δημιουργία του εκτελέσιμου αρχείου...");

} // namespace UpdateMessages
