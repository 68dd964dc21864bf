#pragma once

#include "base/E1Values.h"

#include <QString>

// What one press of a year's fetch button hands to the fetch.
struct FetchRequest
{
    int year = 0;
    // Whether the year's box is ticked (the worksheet shows the year).
    bool yearSelected = false;
    QString afm;
    QString userName;
    QString password;
    bool accountant = false;
    // Extra seconds to wait for the print page or the assessment report.
    int extraSeconds = 10;
};

// Where a fetch stands, for the busy panel.
enum class FetchStep { Login, YearPage, PrintPage, Report, Reading, Logout, Computing };

// The busy panel's text of a step.
QString fetchStepText(FetchStep step, int year);

enum class FetchOutcome {
    Refused, // a check of the request failed, or another fetch runs: nothing done
    LoginFailed,
    YearPageMissing,
    YearSelectMissing,
    ButtonMissing,
    PrintPageMissing, // the E1 print page (up to 2013) never showed its fields
    NoReportWindow,
    OtherTaxpayer,
    Read, // the year was read and computed
    BrowserFailed, // a browser call failed; the fetch ended there
    Cancelled, // the window went away during the fetch, or the user stopped it
    SessionEnded, // the portal showed its login form again before the year was read
    BeyondRange, // the year was read, but its computation left the amount range: nothing written
};

// Where the E1 values of a year were read.
enum class E1Source { None, PrintPage, AssessmentReport };

// "print page" / "assessment report".
QString e1SourceName(E1Source source);

// What a year's fetch hands back: how it ended and, once read, the year's E1 values.
// Applying them to a worksheet is up to the caller (applyYear).
struct FetchResult
{
    FetchOutcome outcome = FetchOutcome::Refused;
    // Why the fetch did not reach the reading of the year, in the user's words.
    QString reason;
    E1Values values;
    E1Source source = E1Source::None;

    bool reachedReading() const { return outcome == FetchOutcome::Read; }
    // A fetch that ended without values.
    static FetchResult ended(FetchOutcome outcome, const QString &reason)
    {
        FetchResult result;
        result.outcome = outcome;
        result.reason = reason;
        return result;
    }
};

// Thrown out of a portal session's steps once the run has been stopped; the run that
// started them catches it.
struct FetchCancelled
{
};

// The texts a fetch shows or hands back.
namespace FetchMessages {

inline const QString YearNotSelected = QStringLiteral("Δεν έχετε επιλέξει το αντίστοιχο έτος για άντληση στοιχείων.");
inline const QString AfmMissing = QStringLiteral("Δεν έχετε συμπληρώσει τον Α.Φ.Μ. του φορολογούμενου.");
inline const QString CredentialsMissing = QStringLiteral("Δεν έχετε συμπληρώσει τα στοιχεία εισόδου στην Α.Α.Δ.Ε.");
inline const QString NoReportWindow = QStringLiteral("Προσωρινή αδυναμία άντλησης στοιχείων. Δοκιμάστε αργότερα.");
inline const QString OtherTaxpayer = QStringLiteral("Ο ΑΦΜ που έχετε δηλώσει δεν είναι ο ίδιος με του υπόχρεου");
inline const QString Busy = QStringLiteral(
    "Η άντληση στοιχείων ενός έτους βρίσκεται σε εξέλιξη. Περιμένετε να ολοκληρωθεί και δοκιμάστε ξανά.");
inline const QString Counter = QStringLiteral("ΟΚ");
inline const QString LoginFailed = QStringLiteral("Η σύνδεση στην πύλη απέτυχε: %1");
inline const QString SessionEnded
    = QStringLiteral("Η πύλη τερμάτισε τη σύνδεση (εμφανίστηκε ξανά η φόρμα σύνδεσης) πριν διαβαστεί το έτος %1.");
inline const QString Cancelled = QStringLiteral("Η άντληση διακόπηκε.");

} // namespace FetchMessages
