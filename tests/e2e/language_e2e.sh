#!/usr/bin/env bash
# The interface in each of its languages, as a screen reader reads it (AT-SPI,
# on a session bus of its own): every menu caption and a message box, with
# LANGUAGE=fr (French, exactly as it has always read) and LANGUAGE=en.
# Usage: language_e2e.sh OMBRELIS
set -euo pipefail
[ -n "${E2E_OWN_BUS:-}" ] || exec env E2E_OWN_BUS=1 dbus-run-session -- bash "$0" "$@"
app=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e_lib.sh"

# Debian's Python, which has pyatspi (python3-pyatspi).
reader() { /usr/bin/python3 "$here/atspi_read.py" "$@" 2>/dev/null; }
menus_shown() { reader menus >/dev/null; }

# Starts the application in language $1, checks that every line of $2 is among
# its menu items ("Menu > Item"), chooses the item $3, which shows the message
# $4, and quits.
check_language() {
  local language=$1 expected=$2 item=$3 message=$4 menus dialog chooser
  step "LANGUAGE=$language"
  app_language=$language
  start_app "$app"
  wait_for 100 menus_shown || fail "the menus never reached the accessibility bus"
  menus=$(reader menus)
  while IFS= read -r line; do
    grep -Fxq -- "$line" <<<"$menus" || fail "no menu item '$line' in $language; the menus read:
$menus"
  done <<<"$expected"
  # Choosing the item runs a modal message box, which holds the reply back
  # until the box is closed.
  reader press "$item" &
  chooser=$!
  wait_for 50 has_windows 2 || fail "'$item' showed no message"
  dialog=$(reader dialog)
  grep -Fxq -- "$message" <<<"$dialog" || fail "the message box reads '$dialog', not '$message'"
  accept_dialog
  wait "$chooser" || fail "'$item' could not be chosen"
  quit_app
}

start_xvfb
# The accessibility bus starts on first use; the application joins it only
# when it is already there as it starts.
reader menus || true
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

check_language fr "Fichier
Fichier > Ouvrir un fichier TEXTE...
Fichier > Enregistrer...
Fichier > Quitter
Fichier > A propos de Ombrelis
Fichier > Faire un don...
Fichier > Rechercher les mises à jour...
Édition
Édition > Annuler
Édition > Rétablir
Édition > Couper
Édition > Copier
Édition > Coller
Édition > Supprimer
Édition > Tout sélectionner
Édition > Empêcher les modifications
Édition > Copier un message secret
Édition > Coller un message secret
Options
Options > Générer un texte LOREM IPSUM...
Options > Masquer le message caché   Alt
Options > Protéger par une phrase secrète...
Options > Énoncer le message caché
Options > Sélectionner une voix
Options > Sélectionner une voix > Homme
Options > Sélectionner une voix > Homme > Thomas
Options > Sélectionner une voix > Femme
Options > Sélectionner une voix > Femme > Flo
Options > Nettoyer...
Options > Broyeur de fichiers...
Options > Inspecter les caractères invisibles...
Fenêtre
Fenêtre > Centrer
Fenêtre > Réduire la fenêtre
Fenêtre > Agrandir la fenêtre
Aide
Aide > Guide d'Ombrelis" "Options > Énoncer le message caché" "Je n'ai rien à dire !"

check_language en "File
File > Open Text File…
File > Save…
File > Quit
File > About Ombrelis
Edit
Edit > Undo
Edit > Copy Secret Message
Edit > Paste Secret Message
Options
Options > Generate Lorem Ipsum Text…
Options > Protect with Passphrase…
Options > Speak Secret Message
Options > Select Voice > Male > Thomas
Options > File Shredder…
Window
Window > Center
Help
Help > Ombrelis User Guide" "Options > Speak Secret Message" "I have nothing to say!"

echo "the interface in French and in English: all checks passed"
