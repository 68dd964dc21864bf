/*
 * Builds the HTML of each page the local portal serves: the old and newer login forms, the year
 * chooser, the accountant's client page, the year pages with their print and report buttons, the
 * E1 print page or its 2005 frameset, and plain message pages. Each builder takes the viewer, the
 * year, the figures and the active faults, and returns a whole document, mostly through page(). A
 * fault only changes the markup, for example by leaving out or renaming a button. Years up to 2005
 * share one year page keyed by a YEAR query, while later years have a page each. The printed
 * fields come from one three-part layout, used whole by printPage and one part at a time by
 * printFramePart.
 */
#include "testportal/PortalPages.h"

#include "testportal/PortalFormat.h"

#include "portal/PortalRoutes.h"

#include <QList>

namespace PortalPages {

namespace {

// Qt's toHtmlEscaped escapes <, >, & and quotes; every taxpayer text, error and service value
// passes through it before it enters markup.
QString esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// Only the title is escaped here; the body is inserted as it stands, so callers escape their own
// texts.
QString page(const QString &title, const QString &body)
{
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"el\"><head><meta charset=\"utf-8\"><title>") + esc(title)
        + QStringLiteral("</title><style>"
                         "body{font-family:sans-serif;font-size:14px;margin:16px;color:#123}"
                         "h1,h2{color:#0b3d6e;font-size:18px}"
                         "table{border-collapse:collapse}td{border:1px solid #9ab;padding:2px 6px}"
                         ".menu{background:#0b3d6e;padding:6px;margin-bottom:12px}.menu a{color:#fff;margin-left:12px}"
                         ".error{color:#b00;font-weight:bold}.notice{color:#555}"
                         "</style></head><body>\n")
        + body + QStringLiteral("\n</body></html>\n");
}

bool has(const Faults &faults, PortalFault fault)
{
    return faults.contains(fault);
}

// The application's menu bar; its first button opens the year chooser (or, for an
// accountant, the client page).
QString applicationMenu(bool accountant, const Faults &faults)
{
    // A GET form, so submitting its button sends PB_EKKATH_PDF_SYZ in the query. An accountant is
    // sent to client selection and a taxpayer to login.do. Under NoApplicationButton the form has
    // no button left, but the logout link remains.
    QString html = QStringLiteral(
        "<div class=\"menu\"><form name=\"menuForm\" method=\"get\" action=\"%1\" style=\"display:inline\">")
                       .arg(accountant ? QStringLiteral("/webtax/incomefp/selectTaxpayer.do")
                                       : QStringLiteral("/webtax/incomefp/login.do"));
    if (!has(faults, PortalFault::NoApplicationButton))
        html += QStringLiteral("<input type=\"submit\" name=\"PB_EKKATH_PDF_SYZ\" value=\"Δηλώσεις - Εκκαθαριστικά\">");
    html += QStringLiteral("</form><a href=\"/webtax/incomefp/logout.do\">Αποσύνδεση</a></div>\n");
    return html;
}

QString taxpayerLine(const SampleTaxpayer &taxpayer)
{
    return QStringLiteral("<p>Α.Φ.Μ.: <b>%1</b> &nbsp; Ονοματεπώνυμο: <b>%2</b></p>\n")
        .arg(esc(taxpayer.afm), esc(taxpayer.fullName()));
}

// code gives the field its name "n<code>"; box chooses a checkbox instead of a text field.
struct Field
{
    int code;
    const char *label;
    bool box;
};

// The fields of the printed return, by frame of the 2005 print page.
const QList<QList<Field>> &layout()
{
    // Built once. Each of the three inner lists becomes one table on the print page and one frame
    // of the 2005 frameset.
    static const QList<QList<Field>> parts = {
        {
            { 211, "Κύρια κατοικία: κύριοι χώροι (τ.μ.)", false },
            { 212, "Κύρια κατοικία: βοηθητικοί χώροι (τ.μ.)", false },
            { 213, "Ποσοστό συνιδιοκτησίας υπόχρεου", false },
            { 214, "Ποσοστό συνιδιοκτησίας συζύγου", false },
            { 215, "Μήνες χρήσης", false },
            { 216, "Τιμή ζώνης", false },
            { 217, "Έτος κατασκευής", false },
            { 240, "Μονοκατοικία", true },
            { 241, "Δεύτερη κατοικία: μονοκατοικία", true },
        },
        {
            { 301, "Μισθωτές υπηρεσίες υπόχρεου", false },
            { 302, "Μισθωτές υπηρεσίες συζύγου", false },
            { 303, "Συντάξεις υπόχρεου", false },
            { 304, "Συντάξεις συζύγου", false },
            { 781, "Ποσά από πώληση περιουσιακών στοιχείων υπόχρεου", false },
            { 782, "Ποσά από πώληση περιουσιακών στοιχείων συζύγου", false },
            { 783, "Εισαγωγή κεφαλαίου από εξωτερικό υπόχρεου", false },
            { 784, "Εισαγωγή κεφαλαίου από εξωτερικό συζύγου", false },
        },
        {
            { 851, "Ετήσια δαπάνη αυτοκινήτου υπόχρεου", false },
            { 852, "Ετήσια δαπάνη αυτοκινήτου συζύγου", false },
            { 719, "Αγορά ακινήτων υπόχρεου", false },
            { 720, "Αγορά ακινήτων συζύγου", false },
            { 721, "Αγορά αυτοκινήτων υπόχρεου", false },
            { 722, "Αγορά αυτοκινήτων συζύγου", false },
            { 901, "Αριθμός προστατευόμενων τέκνων", false },
            { 903, "Αριθμός λογαριασμού επιστροφής", false },
        },
    };
    return parts;
}

// A code in tickedBoxes gives a checked box, and its onclick returning false keeps it from
// changing. A text field shows the formatted amount, or an empty value when the code has no
// amount. For example, code 301 with 15000 gives name "n301" and value "15.000,00".
QString fieldRow(int code, const QString &label, bool box, const YearReturn &figures)
{
    const QString name = QStringLiteral("n%1").arg(code);
    QString input;
    if (box) {
        input = QStringLiteral("<input type=\"checkbox\" name=\"%1\"%2 onclick=\"return false;\">")
                    .arg(name, figures.tickedBoxes.contains(code) ? QStringLiteral(" checked") : QString());
    } else {
        const auto found = figures.amounts.constFind(code);
        const QString value = found == figures.amounts.cend() ? QString() : PortalFormat::amount(found.value());
        input = QStringLiteral("<input type=\"text\" name=\"%1\" value=\"%2\" size=\"14\" readonly>").arg(name, value);
    }
    return QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n").arg(code).arg(esc(label), input);
}

QString fieldTable(int part, const YearReturn &figures)
{
    // Collects the codes of all parts, not just this one, so a code printed in another part is not
    // repeated among the extra rows.
    QSet<int> shown;
    QString rows;
    for (const QList<Field> &fields : layout()) {
        for (const Field &field : fields)
            shown.insert(field.code);
    }
    for (const Field &field : layout().at(part))
        rows += fieldRow(field.code, QString::fromUtf8(field.label), field.box, figures);
    // Figures outside the printed layout go at the end of the last part.
    if (part == layout().size() - 1) {
        for (auto it = figures.amounts.cbegin(); it != figures.amounts.cend(); ++it) {
            if (!shown.contains(it.key()))
                rows += fieldRow(it.key(), QStringLiteral("Λοιπά"), false, figures);
        }
        // A code outside the layout that appears both as an amount and as a ticked box gets two
        // rows, one text field and one checkbox.
        for (const int code : figures.tickedBoxes) {
            if (!shown.contains(code))
                rows += fieldRow(code, QStringLiteral("Λοιπά"), true, figures);
        }
    }
    return QStringLiteral("<table>\n") + rows + QStringLiteral("</table>\n");
}

// Fields that carry no E1 code: the reader passes over them.
QString headerFields(const SampleTaxpayer &taxpayer)
{
    // These names lack the "n" prefix, so none of them reads as an E1 field.
    return QStringLiteral("<p>Α.Φ.Μ. <input type=\"text\" name=\"afm\" value=\"%1\" readonly> "
                          "Επώνυμο <input type=\"text\" name=\"eponymo\" value=\"%2\" readonly> "
                          "Νομός <input type=\"text\" name=\"nomos\" value=\"ΑΤΤΙΚΗΣ\" readonly></p>\n")
        .arg(esc(taxpayer.afm), esc(taxpayer.surname));
}

// Empty under NoYearSelect. Options have no value attribute, so each option's text is what is
// submitted or read.
QString yearSelect(int year, const Faults &faults)
{
    if (has(faults, PortalFault::NoYearSelect))
        return QString();
    QString options;
    // Up to 2005 the options run upward from FirstYear and choosing one submits YEAR to the shared
    // 2005 page.
    if (year <= 2005) {
        for (int y = SampleTaxpayers::FirstYear; y <= 2005; ++y)
            options += QStringLiteral("<option%1>%2</option>")
                           .arg(y == year ? QStringLiteral(" selected") : QString())
                           .arg(y);
        return QStringLiteral(
            "<form name=\"yearForm\" method=\"get\" action=\"/webtax/incomefp/year2005-income-menu.do\">"
            "Οικονομικό έτος: <select name=\"YEAR\" onchange=\"if (this.selectedIndex >= 0) "
            "this.form.submit();\">%1</select></form>\n")
            .arg(options);
    }
    // From later years the options run downward and a script navigates instead: choosing 2004 goes
    // to "year2005-income-menu.do?YEAR=2004", and choosing 2010 goes to "year2010-income-menu.do".
    for (int y = SampleTaxpayers::LastYear; y >= SampleTaxpayers::FirstYear; --y)
        options
            += QStringLiteral("<option%1>%2</option>").arg(y == year ? QStringLiteral(" selected") : QString()).arg(y);
    return QStringLiteral("<form name=\"yearForm\" method=\"get\" action=\"#\" onsubmit=\"return false;\">"
                          "Οικονομικό έτος: <select name=\"YEAR\" onchange=\"goToYear(this)\">%1</select></form>\n"
                          "<script>function goToYear(select) {"
                          " if (select.selectedIndex < 0) return;"
                          " var y = parseInt(select.options[select.selectedIndex].text, 10);"
                          " location.href = y <= 2005 ? '/webtax/incomefp/year2005-income-menu.do?YEAR=' + y"
                          " : '/webtax/incomefp/year' + y + '-income-menu.do'; }</script>\n")
        .arg(options);
}

// The E1 print button: a pop-up named for the print page, a new pop-up each time, or
// the year page's own form sent in its own window.
QString printButton(int year, PrintPageWindow window)
{
    // The trailing space separates this button from the report button that follows it.
    const QString button
        = QStringLiteral("<input type=\"button\" name=\"PBE1_PRINT\" value=\"Εκτύπωση Ε1\" onclick=\"%1\"> ");
    // Named opens the window "e1print", which the next print reuses; New passes "_blank" for a
    // fresh window each time.
    if (window != PrintPageWindow::Same)
        return button.arg(
            QStringLiteral("window.open('%1', '%2', 'width=900,height=700,scrollbars=yes');")
                .arg(printAddress(year),
                    window == PrintPageWindow::New ? QStringLiteral("_blank") : QStringLiteral("e1print")));
    // A form sent by GET drops the query of its action: the year's print address is
    // made of the action and the form's fields.
    const QString address = printAddress(year);
    // For 2010 the address is "/webtax/incomefp/year2010-income-menu.do?print=E1", so the action
    // loses "?print=E1" and a hidden field print=E1 takes its place. Without '?', left(-1) keeps
    // the whole address and no fields are added.
    const qsizetype query = address.indexOf(QLatin1Char('?'));
    QString fields;
    if (query >= 0) {
        for (const QString &pair : address.mid(query + 1).split(QLatin1Char('&'))) {
            const qsizetype equals = pair.indexOf(QLatin1Char('='));
            fields += QStringLiteral("<input type=\"hidden\" name=\"%1\" value=\"%2\">")
                          .arg(pair.left(equals), pair.mid(equals + 1));
        }
    }
    // The form holds only the hidden fields; the button stands outside it and submits it by name
    // from its script.
    return QStringLiteral("<form name=\"printForm\" method=\"get\" action=\"%1\" style=\"display:inline\">%2</form>")
               .arg(address.left(query), fields)
        + button.arg(QStringLiteral("document.forms['printForm'].submit();"));
}

} // namespace

// For example, 2010 gives "/webtax/incomefp/year2010-income-menu.do?print=E1".
QString printAddress(int year)
{
    // 2003..2005 print at pages of their own, the later years at their year page.
    if (year <= 2005)
        return PortalRoutes::printPage(year);
    return yearPageAddress(year) + QStringLiteral("?print=E1");
}

QString reportAddress(int year, bool atMenuPrint)
{
    // Chosen when ReportAtMenuPrintAddress is active; otherwise the report comes from the report
    // servlet with the year in p_year.
    if (atMenuPrint)
        return QStringLiteral("/webtax/incomefp/year%1-income-menuPrint.do").arg(year);
    return QStringLiteral(
        "/reports/rwservlet?server=rep_taxis&report=E1_EKKATH.rdf&p_year=%1&destype=cache&desformat=PDF")
        .arg(year);
}

// Years up to 2005 share one page told apart by YEAR, so 2004 gives
// "...year2005-income-menu.do?YEAR=2004".
QString yearPageAddress(int year)
{
    if (year <= 2005)
        return QStringLiteral("/webtax/incomefp/year2005-income-menu.do?YEAR=%1").arg(year);
    return QStringLiteral("/webtax/incomefp/year%1-income-menu.do").arg(year);
}

// newer chooses the form's action, heading and title. If both login button faults are set,
// NoLoginButton takes precedence. The service value travels back in a hidden field.
QString loginPage(bool newer, const QString &service, const QString &error, const Faults &faults)
{
    const QString action = newer ? QStringLiteral("/mylogin/pages/login.jsp") : QStringLiteral("/mylogin/login.jsp");
    QString button;
    if (has(faults, PortalFault::NoLoginButton))
        button = QStringLiteral("<input type=\"submit\" name=\"btn_enter\" value=\"Σύνδεση\">");
    else if (has(faults, PortalFault::LoginButtonMixedCase))
        button = QStringLiteral("<input type=\"Submit\" name=\"btn_login\" value=\"Σύνδεση\">");
    else
        button = QStringLiteral("<input type=\"submit\" name=\"btn_login\" value=\"Σύνδεση\">");
    QString body = QStringLiteral("<h1>%1</h1>\n")
                       .arg(newer ? QStringLiteral("Σύνδεση στις ψηφιακές υπηρεσίες της ΑΑΔΕ")
                                  : QStringLiteral("Είσοδος στις εφαρμογές του TAXISnet"));
    if (!error.isEmpty())
        body += QStringLiteral("<p class=\"error\">%1</p>\n").arg(esc(error));
    body += QStringLiteral(
        "<form name=\"loginForm\" method=\"post\" action=\"%1\">"
        "<input type=\"hidden\" name=\"service\" value=\"%2\">"
        "<p>Όνομα χρήστη <input type=\"text\" id=\"username\" name=\"username\" autocomplete=\"off\"></p>"
        "<p>Κωδικός <input type=\"password\" id=\"password\" name=\"password\" autocomplete=\"off\"></p>"
        "<p>%3</p></form>\n")
                .arg(action, esc(service), button);
    return page(newer ? QStringLiteral("ΑΑΔΕ - Σύνδεση") : LoginTitle, body);
}

QString yearChooserPage(const Viewer &viewer, const Faults &faults)
{
    QString body = applicationMenu(viewer.accountant, faults);
    body += QStringLiteral("<h2>Δηλώσεις Φορολογίας Εισοδήματος Φυσικών Προσώπων</h2>\n");
    if (viewer.taxpayer)
        body += taxpayerLine(*viewer.taxpayer);
    if (!has(faults, PortalFault::NoYearSelect)) {
        // A placeholder comes first, and the onchange script submits only when selectedIndex is
        // above 0, so picking the placeholder goes nowhere.
        QString options = QStringLiteral("<option value=\"\">-- επιλέξτε --</option>");
        for (int y = SampleTaxpayers::FirstYear; y <= 2005; ++y)
            options += QStringLiteral("<option>%1</option>").arg(y);
        body += QStringLiteral(
            "<form name=\"yearForm\" method=\"get\" action=\"/webtax/incomefp/year2005-income-menu.do\">"
            "Οικονομικό έτος 2003 - 2005: <select name=\"YEAR\" "
            "onchange=\"if (this.selectedIndex > 0) this.form.submit();\">%1</select></form>\n")
                    .arg(options);
    }
    body += QStringLiteral("<p>Νεότερα έτη:</p><ul>\n");
    // Years after 2005 are plain links, from LastYear down to 2006.
    for (int y = SampleTaxpayers::LastYear; y > 2005; --y)
        body += QStringLiteral("<li><a href=\"%1\">Οικονομικό έτος %2</a></li>\n").arg(yearPageAddress(y)).arg(y);
    body += QStringLiteral("</ul>\n");
    return page(QStringLiteral("Φορολογία Εισοδήματος"), body);
}

QString clientPage(const QString &error, const Faults &faults)
{
    QString body = QStringLiteral("<h2>Επιλογή φορολογούμενου</h2>\n<p>Δώστε τον Α.Φ.Μ. του φορολογούμενου για τον "
                                  "οποίο έχετε εξουσιοδότηση.</p>\n");
    if (!error.isEmpty())
        body += QStringLiteral("<p class=\"error\">%1</p>\n").arg(esc(error));
    body += QStringLiteral("<form name=\"clientForm\" method=\"post\" action=\"/webtax/incomefp/selectTaxpayer.do\">");
    // The taxpayer number is typed into a field named "username", up to nine characters long.
    if (!has(faults, PortalFault::NoClientField))
        body += QStringLiteral("<p>Α.Φ.Μ. <input type=\"text\" name=\"username\" maxlength=\"9\"></p>");
    if (!has(faults, PortalFault::NoClientButton))
        body += QStringLiteral("<p><input type=\"submit\" name=\"PBIn\" value=\"Είσοδος\"></p>");
    body += QStringLiteral("</form>\n");
    return page(QStringLiteral("Επιλογή φορολογούμενου"), body);
}

// With no taxpayer chosen, the page ends after the menu with a notice. With no return for the
// year, it ends after the year select. Only a return that exists gets the print and report
// buttons.
QString yearPage(const Viewer &viewer, int year, const Faults &faults, PrintPageWindow printWindow)
{
    QString body = applicationMenu(viewer.accountant, faults);
    body += QStringLiteral("<h2>Δήλωση Φορολογίας Εισοδήματος (Ε1) - Οικονομικό έτος %1</h2>\n").arg(year);
    if (!viewer.taxpayer) {
        body += QStringLiteral(
            "<p class=\"notice\">Δεν έχει επιλεγεί φορολογούμενος. Πατήστε «Δηλώσεις - Εκκαθαριστικά».</p>\n");
        return page(QStringLiteral("Φορολογία Εισοδήματος"), body);
    }
    body += taxpayerLine(*viewer.taxpayer);
    body += yearSelect(year, faults);
    if (!viewer.taxpayer->returns.contains(year)) {
        body += QStringLiteral("<p class=\"notice\">Δεν βρέθηκε υποβληθείσα δήλωση για το έτος %1.</p>\n").arg(year);
        return page(QStringLiteral("Φορολογία Εισοδήματος %1").arg(year), body);
    }
    body += QStringLiteral("<p>Η δήλωση έχει υποβληθεί και εκκαθαριστεί.</p>\n<p>");
    if (!has(faults, PortalFault::NoPrintButton))
        body += printButton(year, printWindow);
    if (!has(faults, PortalFault::NoReportButton)) {
        // Under NoReportWindow the button only writes a message into the reportMessage paragraph
        // added below, and opens no window.
        if (has(faults, PortalFault::NoReportWindow))
            body += QStringLiteral("<input type=\"button\" name=\"PB_EKKATH_PDF\" value=\"Εκκαθαριστικό σημείωμα\" "
                                   "onclick=\"document.getElementById('reportMessage').textContent = "
                                   "'Η εκτύπωση του εκκαθαριστικού δεν είναι διαθέσιμη αυτή τη στιγμή.';\">");
        else
            body += QStringLiteral("<input type=\"button\" name=\"PB_EKKATH_PDF\" value=\"Εκκαθαριστικό σημείωμα\" "
                                   "onclick=\"window.open('%1', '%2', 'width=900,height=700');\">")
                        .arg(reportAddress(year, has(faults, PortalFault::ReportAtMenuPrintAddress)),
                            has(faults, PortalFault::LateReport) ? QStringLiteral("_blank") : QStringLiteral("ekkath"));
    }
    body += QStringLiteral("</p><p id=\"reportMessage\" class=\"error\"></p>\n");
    return page(QStringLiteral("Φορολογία Εισοδήματος %1").arg(year), body);
}

QString printPage(const SampleTaxpayer &taxpayer, int year, const YearReturn &figures, const Faults &faults)
{
    QString body = QStringLiteral("<h2>%1 - ΟΙΚΟΝΟΜΙΚΟ ΕΤΟΣ %2</h2>\n").arg(PrintTitle).arg(year);
    body += headerFields(taxpayer);
    // Under NoPrintFields the header fields stay but no "n" field is written.
    if (has(faults, PortalFault::NoPrintFields)) {
        body += QStringLiteral("<p class=\"error\">Η εκτύπωση της δήλωσης δεν είναι διαθέσιμη.</p>\n");
    } else {
        for (int part = 0; part < layout().size(); ++part)
            body += fieldTable(part, figures);
    }
    return page(PrintTitle, body);
}

// Loads parts 1 to 3 of the 2005 print page into frames at 20%, 40% and 40% of the height. It does
// not go through page(), because a frameset has no body.
QString printFrameset()
{
    QString frames;
    for (int part = 1; part <= 3; ++part)
        frames += QStringLiteral(
            "<frame name=\"part%1\" src=\"/webtax/incomefp/Year_2005/income/e1/e1_print_part_mm_2005.jsp?part=%1\">")
                      .arg(part);
    return QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\">\n<html "
                          "lang=\"el\"><head><meta charset=\"utf-8\"><title>")
        + PrintTitle + QStringLiteral("</title></head>\n<frameset rows=\"20%,40%,40%\">") + frames
        + QStringLiteral("</frameset></html>\n");
}

// part counts from 1 and must be 1 to 3, because fieldTable indexes the layout with part - 1. Only
// part 1 carries the heading and the header fields.
QString printFramePart(int part, const SampleTaxpayer &taxpayer, const YearReturn &figures, const Faults &faults)
{
    QString body;
    if (part == 1)
        body += QStringLiteral("<h2>%1 - ΟΙΚΟΝΟΜΙΚΟ ΕΤΟΣ 2005</h2>\n").arg(PrintTitle) + headerFields(taxpayer);
    if (!has(faults, PortalFault::NoPrintFields))
        body += fieldTable(part - 1, figures);
    return page(QStringLiteral("Ε1 2005 - μέρος %1").arg(part), body);
}

QString withHangingImage(const QString &html)
{
    // The image goes right after the first "<body>" (six characters long). A document without one,
    // such as the frameset, is returned unchanged.
    const int body = html.indexOf(QLatin1String("<body>"));
    if (body < 0)
        return html;
    QString page = html;
    page.insert(body + 6, QStringLiteral("<img src=\"%1\" alt=\"\" width=\"1\" height=\"1\">").arg(HangingImagePath));
    return page;
}

QString homePage()
{
    return page(QStringLiteral("myTAXISnet"),
        QStringLiteral("<h1>myTAXISnet</h1>\n<p>Έχετε αποσυνδεθεί.</p>\n"
                       "<p><a href=\"/webtax/incomefp/index.jsp\">Φορολογία Εισοδήματος</a></p>\n"));
}

// The login address is escaped before it becomes the link's href.
QString welcomePage(const QString &loginAddress)
{
    return page(QStringLiteral("Τοπική δοκιμαστική πύλη"),
        QStringLiteral(
            "<h1>Τοπική δοκιμαστική πύλη</h1>\n<p>Μιμείται τις σελίδες της πύλης που χρησιμοποιεί το πρόγραμμα.</p>\n"
            "<p><a href=\"/webtax/incomefp/index.jsp\">Φορολογία Εισοδήματος</a> &middot; <a "
            "href=\"%1\">Σύνδεση</a></p>\n")
            .arg(esc(loginAddress)));
}

// Both the title and the text are escaped, because page() inserts the body as it stands.
QString messagePage(const QString &title, const QString &text)
{
    return page(title, QStringLiteral("<h2>%1</h2>\n<p>%2</p>\n").arg(esc(title), esc(text)));
}

} // namespace PortalPages
