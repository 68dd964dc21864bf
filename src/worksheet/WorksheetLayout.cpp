#include "worksheet/WorksheetLayout.h"

namespace WorksheetLayout {

const QStringList &rowCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Έτος υποβολής δήλωσης"),
        QStringLiteral(" "),
        QStringLiteral(" "),
        QStringLiteral("Εισοδήματα που φορολογήθηκαν"),
        QStringLiteral("Εισοδήματα Αφορολόγητα ή φορολογητέα με ειδικό τρόπο"),
        QStringLiteral("Εισοδήματα από Επαναπατριζόμενα Κεφάλαια"),
        QStringLiteral("Εισοδήματα από Πωλήσεις περ. στ., Δάνεια, Δωρεές κλπ."),
        QStringLiteral("Εισοδήματα που προέκυψαν με οποιονδήποτε άλλο τρόπο"),
        QStringLiteral("Εισοδήματα που προέκυψαν μετά από έλεγχο"),
        QStringLiteral("Σ ύ ν ο λ α   Ε ι σ ο δ η μ ά τ ω ν"),
        QStringLiteral("Τεκμήρια Ακινήτων"),
        QStringLiteral("Τεκμήρια Αυτοκινήτων"),
        QStringLiteral("Τεκμήρια Σκαφών και Αμοιβές των Πληρωμάτων τους"),
        QStringLiteral("Τεκμήρια Αεροσκαφών κλπ."),
        QStringLiteral("Τεκμήρια Δεξαμενές Κολύμβησης (Πισίνες)"),
        QStringLiteral("Τεκμήρια Διδάκτρων Ιδιωτικών Σχολείων"),
        QStringLiteral("Τεκμήρια Οικιακού Προσωπικού κλπ."),
        QStringLiteral("Επιπλέον Αξία Τεκμηρίων (προσαύξηση)"),
        QStringLiteral("Αγορά ή Μίσθωση Μηχανοκίνητων μέσων "),
        QStringLiteral("Αγορά Πλοίων, Αεροσκαφών κλπ."),
        QStringLiteral("Αγορά Κινητών Αξιών άνω των 5.000€"),
        QStringLiteral("Αγορά Ακινήτων ή χρονομεριστική μίσθωση"),
        QStringLiteral("Δαπάνες για Ανέγερση Οικοδομών κλπ."),
        QStringLiteral("Αγορα Επιχειρήσεων, Εταιρικών Μεριδίων, κλπ."),
        QStringLiteral("Δωρεές, Γονικές Παροχές, Χορηγίες κλπ."),
        QStringLiteral("Τοκοχρεωλυτική Απόσβεση Δανείων ή Πιστώσεων"),
        QStringLiteral("Ελάχιστο Ετήσιο Ποσό Διαβίωσης"),
        QStringLiteral("Σ ύ ν ο λ α  Τ ε κ μ η ρ ί ω ν - Δ α π α ν ώ ν "),
        QStringLiteral("Διαθέσιμο Υπόλοιπο Εισόδημα στη χρήση"),
        QStringLiteral("Ποσό προς μεταφορά στο Τελικό Διαθέσιμο Υπόλοιπο"),
        QStringLiteral("Ανάλωση Κεφαλαίου που δηλώθηκε στο Ε1"),
        QStringLiteral("Ανάλωση Κεφαλαίου που χρησιμοποιήθηκε"),
        QStringLiteral("Τραπεζικές Μεταφορές Χρηματικών Ποσών"),
        QStringLiteral("Τ ε λ ι κ ό   Δ ι α θ έ σ ι μ ο   Υ π ό λ ο ι π ο"),
        QString(),
        QString(),
    };
    return captions;
}

bool isEmphasisedRow(int row)
{
    return row == YearHeadingRow || row == TotalIncomeRow || row == TotalPresumptionsRow
        || row == UsedCapitalConsumptionRow || row == FinalBalanceRow;
}

QString yearHeading(int year)
{
    if (year >= 2000 && year <= 2099)
        return QStringLiteral("_20%1_").arg(year - 2000, 2, 10, QLatin1Char('0'));
    return QStringLiteral("_%1_").arg(year);
}

} // namespace WorksheetLayout
