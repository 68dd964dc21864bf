#!/usr/bin/env bash
# The demo: the local test portal with its sample taxpayers, and the program pointed
# at it. Everything runs from a scratch folder of the build (build/demo), whose
# Tables/ holds the sample taxpayers' records; the user's own Tables/ is never touched.
# The portal stops when the program exits.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
shift || true
portal_exe="$build/tests/kerovan26-testportal"
if [ ! -x "$portal_exe" ]; then
  echo "Λείπει η δοκιμαστική πύλη ($portal_exe): χτίστε με -DKEROVAN_BUILD_TESTS=ON." >&2
  exit 1
fi

demo="$build/demo"
mkdir -p "$demo/Tables"
cd "$demo"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Δεν βρέθηκε οθόνη: το πρόγραμμα ξεκινά χωρίς παράθυρα (offscreen)." >&2
  export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
fi
# Chromium refuses to run as root without this.
if [ "$(id -u)" -eq 0 ]; then export QTWEBENGINE_DISABLE_SANDBOX=1; fi

bases="$demo/portal-bases.env"
rm -f "$bases"
# The sample records carry no password and neither the portal nor the program asks
# the system's credential store: the demo starts at once on any desktop (a store
# that is missing, locked, asks to be created or never answers) and leaves nothing
# in the user's own store. The portal lists the passwords to type.
"$portal_exe" --bases-file "$bases" --write-records "$demo/Tables" --list-taxpayers &
portal=$!
trap 'kill "$portal" 2>/dev/null || true; wait "$portal" 2>/dev/null || true' EXIT

for _ in $(seq 1 100); do
  [ -s "$bases" ] && break
  if ! kill -0 "$portal" 2>/dev/null; then
    echo "Η δοκιμαστική πύλη δεν ξεκίνησε (δείτε τα μηνύματά της παραπάνω)." >&2
    exit 1
  fi
  sleep 0.1
done
[ -s "$bases" ] || { echo "Η δοκιμαστική πύλη δεν απάντησε μέσα σε 10 δευτερόλεπτα." >&2; exit 1; }
# shellcheck disable=SC1090
. "$bases"

cat >&2 <<'GUIDE'

Επίδειξη: από το μενού «Ανάλωση κεφαλαίου» ανοίξτε το φύλλο, πατήστε «...» δίπλα
στο Α.Φ.Μ. και διαλέξτε έναν φορολογούμενο. Οι καρτέλες της επίδειξης δεν έχουν κωδικό και η επίδειξη
δεν χρησιμοποιεί την αποθήκη κωδικών του υπολογιστή σας: γράψτε στο πεδίο «Κωδικός»
τον κωδικό του φορολογουμένου από τον κατάλογο παραπάνω (π.χ. Demo-2026a) και πατήστε
«Άντληση στοιχείων» δίπλα σε ένα έτος.
GUIDE
echo "Η επίδειξη είναι έτοιμη: ξεκινά το πρόγραμμα." >&2
# Every address the program uses is the portal's on this machine: the tax portal's
# hosts, and the maker's (the update check, the promo and help pages), which the
# portal answers too. The demo contacts nothing outside the machine.
"$build/src/kerovan26" --no-password-store --portal-base "$PORTAL_BASE" --login-base "$LOGIN_BASE" \
  --newlogin-base "$NEWLOGIN_BASE" --update-base "$UPDATE_BASE" "$@"
